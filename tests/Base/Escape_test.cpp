/*
 * Checks percent, HTML and JavaScript escaping with tables of inputs and exact outputs. Each
 * percent row runs one text through four encoders, which differ in the characters they leave alone
 * and in how they write a space. Decoders are then tried on malformed input, and round trips tie
 * them to the encoders. Texts holding a NUL byte are built with an explicit length, since a plain
 * literal would end there.
 */
#include "Platform/Base/Escape.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace escape_test {
namespace {

TEST(EscapeTest, PercentEncoders) {
  struct Case {
    std::string text, query, form, path, legal;
  };
  // Columns follow the order of the calls below. Form writes a space as a plus, path keeps the
  // slash, and legal keeps reserved characters such as ?, = and &. All four escape the percent
  // sign, so 100% becomes 100%25 and decodes back.
  const Case cases[] = {
      {"abc-._~XYZ09", "abc-._~XYZ09", "abc-._~XYZ09", "abc-._~XYZ09", "abc-._~XYZ09"},
      {"a b", "a%20b", "a+b", "a%20b", "a%20b"},
      {"中", "%E4%B8%AD", "%E4%B8%AD", "%E4%B8%AD", "%E4%B8%AD"},
      {"a/b?c=d&e#f", "a%2Fb%3Fc%3Dd%26e%23f", "a%2Fb%3Fc%3Dd%26e%23f", "a/b%3Fc%3Dd%26e%23f",
       "a/b?c=d&e#f"},
      {"100%", "100%25", "100%25", "100%25", "100%25"},
      {"+@:;,", "%2B%40%3A%3B%2C", "%2B%40%3A%3B%2C", "%2B%40%3A%3B%2C", "+@:;,"},
      {"<\"|\\^`{}>", "%3C%22%7C%5C%5E%60%7B%7D%3E", "%3C%22%7C%5C%5E%60%7B%7D%3E",
       "%3C%22%7C%5C%5E%60%7B%7D%3E", "%3C%22%7C%5C%5E%60%7B%7D%3E"},
      {"\t\n", "%09%0A", "%09%0A", "%09%0A", "%09%0A"},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escapeQueryComponent(c.text), c.query) << c.text;
    EXPECT_EQ(escapeFormComponent(c.text), c.form) << c.text;
    EXPECT_EQ(escapePath(c.text), c.path) << c.text;
    EXPECT_EQ(escapeUrlLegal(c.text), c.legal) << c.text;
  }
  // The second argument names extra characters to leave alone: the comma stays, the semicolon
  // becomes %3B.
  EXPECT_EQ(percentEscape("a,b;c", ","), "a,b%3Bc");
}

TEST(EscapeTest, PercentDecoding) {
  EXPECT_EQ(unescapePercent("a%20b.jpg"), "a b.jpg");
  EXPECT_EQ(unescapePercent("%e4%b8%ad"), "中");
  EXPECT_EQ(unescapePercent("a+b"), "a+b");
  // Only a literal plus turns into a space; one that comes from %2B stays a plus.
  EXPECT_EQ(unescapeForm("a+b%2B"), "a b+");
  // Malformed sequences are kept as they stand.
  EXPECT_EQ(unescapePercent("100%"), "100%");
  EXPECT_EQ(unescapePercent("%4"), "%4");
  EXPECT_EQ(unescapePercent("%zz%41"), "%zzA");
  // The first percent sign has no two hex digits after it and is kept alone; decoding resumes at
  // the second, where %41 gives A.
  EXPECT_EQ(unescapePercent("%%41"), "%A");

  EXPECT_EQ(unescapePercentStrict("a%20b"), "a b");
  EXPECT_EQ(unescapePercentStrict("%zz"), std::nullopt);
  EXPECT_EQ(unescapePercentStrict("%FF"), std::nullopt);  // not UTF-8
}

TEST(EscapeTest, PercentRoundTrips) {
  const std::string texts[] = {"", "plain", "a b&c=d/e?f#g", "中文 😀", "100% +x", "\x01\x7F"};
  for (const auto& t : texts) {
    EXPECT_EQ(unescapePercent(escapeQueryComponent(t)), t);
    EXPECT_EQ(unescapeForm(escapeFormComponent(t)), t);
    EXPECT_EQ(unescapePercent(escapePath(t)), t);
    EXPECT_EQ(unescapePercent(escapeUrlLegal(t)), t);
  }
}

TEST(EscapeTest, HtmlEscapeAndUnescape) {
  EXPECT_EQ(escapeHtml("<a href=\"x\">Tom & 'Jerry'</a>"),
            "&lt;a href=&quot;x&quot;&gt;Tom &amp; &#39;Jerry&#39;&lt;/a&gt;");
  EXPECT_EQ(escapeHtml("中文"), "中文");
  // What no XML parser accepts is left out; tab, line feed and carriage return stay.
  EXPECT_EQ(escapeHtml(std::string("a\0b\x07" "c\x1F\td\ne\rf\x7F", 13)), "abc\td\ne\rf\x7F");
  // The dropped sequences are U+FFFE and U+FFFF, which XML does not allow. U+FFFD right before
  // them is allowed and stays.
  EXPECT_EQ(escapeHtml("x\xEF\xBF\xBEy\xEF\xBF\xBFz\xEF\xBF\xBD"), "xyz\xEF\xBF\xBD");

  struct Case {
    const char* in;
    const char* out;
  };
  // Numeric references work in hex and decimal: x4E2D and 20013 are the same character.
  // Surrogates, zero, values above 10FFFF and bad digits leave the text as it was.
  const Case cases[] = {
      {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
      {"a&nbsp;b", "a\xC2\xA0" "b"},
      {"&copy;&reg;&hellip;&mdash;&ndash;", "©®…—–"},
      {"&lsquo;&rsquo;&ldquo;&rdquo;", "‘’“”"},
      {"&middot;&times;&divide;&yen;&laquo;&raquo;", "·×÷¥«»"},
      {"&#39;&#x4E2D;&#X4e2d;&#20013;", "'中中中"},
      {"&#x1F600;", "😀"},
      {"&unknown; &AMP; & &;", "&unknown; &AMP; & &;"},  // unknown, wrong case, bare
      {"&amp", "&amp"},                                   // no terminator
      {"&#xD800; &#0; &#x110000; &#12a;", "&#xD800; &#0; &#x110000; &#12a;"},
      {"&amp;lt;", "&lt;"},                               // decoded once only
      {"AT&T and a long run; then", "AT&T and a long run; then"},
  };
  for (const auto& c : cases) EXPECT_EQ(unescapeHtml(c.in), c.out) << c.in;

  const std::string texts[] = {"", "<b>&amp;</b>", "'\"", "中 & 😀"};
  for (const auto& t : texts) EXPECT_EQ(unescapeHtml(escapeHtml(t)), t);
}

TEST(EscapeTest, JavaScriptStringLiteral) {
  struct Case {
    std::string in;
    const char* out;
  };
  // Angle brackets are escaped so that a closing script tag inside the text cannot end the
  // surrounding block. U+2028 and U+2029 count as line ends in older JavaScript, and a byte that
  // is not UTF-8 becomes U+FFFD.
  const Case cases[] = {
      {"plain 中文", "plain 中文"},
      {"a\"b'c\\d", "a\\\"b\\'c\\\\d"},
      {"l1\nl2\r\t", "l1\\nl2\\r\\t"},
      {std::string("\x01\x1F", 2), "\\u0001\\u001F"},
      {std::string("a\0b", 3), "a\\u0000b"},
      {"\xE2\x80\xA8\xE2\x80\xA9", "\\u2028\\u2029"},
      {"</script>", "\\u003C/script\\u003E"},
      {"😀", "😀"},
      {"\xFF", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(escapeJavaScriptString(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace escape_test
}  // namespace base
