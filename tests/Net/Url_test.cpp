/*
 * Pins down how URLs are taken apart, compared and encoded. `parse` gives an owning Url or
 * nothing, `scan` fills a Parts struct with the pieces as written, and the static encoders and
 * decoder work on bare text. Where two routes answer the same question, such as `scan` and
 * `userInfoEnd` on user info, the tests hold them to one answer. Case is the recurring rule:
 * scheme and host are folded by `parse`, while path, query and the full text keep theirs.
 */
#include "Platform/Net/Url.h"

#include <gtest/gtest.h>

namespace net {
namespace url_test {
namespace {

// A '%' needs two hex digits after it, so "%zz" and "%4" both fail. Spaces, quotes, angle
// brackets, '|' and non-ASCII text must arrive already escaped; nothing is repaired. A port is
// digits up to 65535, and a second '#' is refused.
TEST(UrlParse, StrictAboutWhatMakesAUrl) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"https://127.0.0.1:8443/20001/notice?after=0&limit=20", true},
      {"http://dl.example.com/a%20b.jpg", true},
      {"http://[::1]:8080/x", true},
      {"file:///var/mobile/voice/1.amr", true},
      {"20001/notice", true},  // a relative reference
      {"http://example.com/a b.jpg", false},
      {"http://example.com/学校", false},
      {"http://example.com/%zz", false},
      {"http://example.com/%4", false},
      {"http://example.com/<x>", false},
      {"http://example.com/a\"b", false},
      {"http://example.com/a|b", false},
      {"http://example.com:99999/", false},
      {"http://example.com:80a/", false},
      {"http:///path", false},
      {"HTTP:///path", false},  // http in any case needs a host
      {"Https:foo", false},
      {"http://a/b#c#d", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Url::parse(c.text).has_value(), c.valid);
  }
}

TEST(UrlParse, ComponentsAndUnchangedText) {
  const char* text = "HTTPS://User:pw@Api.Example.com:8443/20001/photo/a%20b.JPG?x=1&y=%E5%AD%A6#top";
  auto url = Url::parse(text);
  ASSERT_TRUE(url);
  // Scheme and host are lowercased in their own accessors, yet the full text keeps the case it was
  // given, so two spellings of one address stay two different strings.
  EXPECT_EQ(url->absoluteString(), text);  // the cache key never changes
  EXPECT_EQ(url->scheme(), "https");
  EXPECT_EQ(url->host(), "api.example.com");
  EXPECT_EQ(url->port(), 8443);
  EXPECT_EQ(url->encodedPath(), "/20001/photo/a%20b.JPG");
  EXPECT_EQ(url->path(), "/20001/photo/a b.JPG");
  EXPECT_EQ(url->lastPathComponent(), "a b.JPG");
  EXPECT_EQ(url->pathExtension(), "JPG");
  EXPECT_EQ(url->query(), "x=1&y=%E5%AD%A6");
  EXPECT_EQ(url->fragment(), "top");
  EXPECT_EQ(url->queryValue("y"), "学");
  // An absent key gives nullopt, which callers can tell from a key with an empty value.
  EXPECT_EQ(url->queryValue("z"), std::nullopt);
  EXPECT_EQ((std::vector<std::string>{"20001", "photo", "a b.JPG"}), url->pathSegments());

  // The look without copies sees the same pieces, as written.
  Url::Parts parts;
  ASSERT_TRUE(Url::scan(text, parts));
  EXPECT_EQ(parts.scheme, "HTTPS");
  // `isHttp` covers both web schemes and `isHttps` the encrypted one, so both hold here, whatever
  // the scheme's case.
  EXPECT_TRUE(parts.isHttp() && parts.isHttps());
  EXPECT_EQ(parts.host, "Api.Example.com");
  EXPECT_EQ(parts.port, 8443);
  EXPECT_TRUE(parts.hasUserInfo);
  EXPECT_EQ(parts.path, "/20001/photo/a%20b.JPG");
  EXPECT_EQ(parts.query, "x=1&y=%E5%AD%A6");
  EXPECT_EQ(parts.fragment, "top");

  // A trailing slash adds no empty last component. With no port written, `effectivePort` falls
  // back to the scheme's own, 80 for http.
  auto plain = Url::parse("http://h/dir/");
  EXPECT_EQ(plain->effectivePort(), 80);
  EXPECT_EQ(plain->lastPathComponent(), "dir");
  EXPECT_EQ(plain->pathExtension(), "");
}

// Only an '@' of the authority ends user info: one in the path, query or fragment does not.
TEST(UrlParse, UserInfoEndsAtTheAuthoritysLastAt) {
  const std::size_t none = std::string_view::npos;
  const struct {
    const char* url;
    std::size_t end;
  } cases[] = {
      {"http://u:p@h/x", 11}, {"http://a@b@h:80", 11}, {"http://h/p@q", none},
      {"http://h?q=@", none}, {"http://h#@", none},    {"mailto:a@b", none},
      {"http://@h", 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Url::userInfoEnd(c.url), c.end) << c.url;
    // The look at a web URL's pieces says the same of its authority.
    if (Url::Parts parts; Url::scan(c.url, parts) && parts.isHttp()) {
      EXPECT_EQ(parts.hasUserInfo, c.end != none) << c.url;
    }
  }
}

TEST(UrlParse, FileUrlsRoundTrip) {
  // The '#' has to be escaped, or the rest of the name would be read as a fragment and lost from
  // `filePath`.
  auto url = Url::fileUrl("/tmp/my voice/1#2.amr");
  EXPECT_TRUE(url.isFileUrl());
  EXPECT_EQ(url.absoluteString(), "file:///tmp/my%20voice/1%232.amr");
  EXPECT_EQ(url.filePath(), "/tmp/my voice/1#2.amr");
}

TEST(UrlQuery, LookupAndAppend) {
  auto url = Url::parse("https://h/list?After=5&limit=20&name=a+b");
  ASSERT_TRUE(url);
  // The plain lookup matches case exactly, so "after" misses "After"; callers that accept either
  // must use the ignoring-case form.
  EXPECT_EQ(url->queryValue("after"), std::nullopt);
  EXPECT_EQ(url->queryValueIgnoringCase("after"), "5");
  EXPECT_TRUE(url->hasQueryKeyIgnoringCase("LIMIT"));
  EXPECT_EQ(url->queryValue("name"), "a b");

  // The separator depends on what is there: '?' with no query, '&' after an existing one, nothing
  // after a bare '?'. The addition goes before any fragment, since text after '#' would not be
  // part of the query.
  EXPECT_EQ(Url::parse("https://h/a")->appendingQuery("v=1"), "https://h/a?v=1");
  EXPECT_EQ(Url::parse("https://h/a?x=1")->appendingQuery("v=1"), "https://h/a?x=1&v=1");
  EXPECT_EQ(Url::parse("https://h/a?")->appendingQuery("v=1"), "https://h/a?v=1");
  EXPECT_EQ(Url::parse("https://h/a#f")->appendingQuery("v=1"), "https://h/a?v=1#f");
}

TEST(UrlPolicy, UnderTheApiBaseBySegmentAndOrigin) {
  // Being under the base takes the same scheme, host and port, and a path that is equal or
  // continues at a '/'. "/apix/1" begins with "/api" but goes on with 'x', so a plain prefix test
  // would wrongly accept it. The host is compared whole, which rules out a longer name that merely
  // starts with it.
  auto base = *Url::parse("https://api.example.com:8443/api");
  struct Case {
    const char* url;
    bool under;
  } cases[] = {
      {"https://api.example.com:8443/api/20001/notice", true},
      {"https://API.example.com:8443/api", true},
      {"https://api.example.com:8443/apix/1", false},   // not a whole segment
      {"http://api.example.com:8443/api/1", false},     // plain HTTP
      {"https://api.example.com/api/1", false},         // other port
      {"https://evil.example.com:8443/api/1", false},
      {"https://api.example.com.evil.com:8443/api/1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Url::parse(c.url)->isUnder(base), c.under);
  }
}

TEST(UrlEncoding, EncodersAndDecoder) {
  // The encoders differ in two places: `form` writes a space as '+', and `path` leaves '/' alone
  // so that segments survive.
  struct Case {
    const char* in;
    const char* form;
    const char* value;
    const char* path;
  } cases[] = {
      {"a b", "a+b", "a%20b", "a%20b"},
      {"A-z_0.9~", "A-z_0.9~", "A-z_0.9~", "A-z_0.9~"},
      {"&+,/:;=?@#", "%26%2B%2C%2F%3A%3B%3D%3F%40%23", "%26%2B%2C%2F%3A%3B%3D%3F%40%23",
       "%26%2B%2C/%3A%3B%3D%3F%40%23"},
      {"<>\"\t\n", "%3C%3E%22%09%0A", "%3C%3E%22%09%0A", "%3C%3E%22%09%0A"},
      {"学校", "%E5%AD%A6%E6%A0%A1", "%E5%AD%A6%E6%A0%A1", "%E5%AD%A6%E6%A0%A1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Url::formEncode(c.in), c.form);
    EXPECT_EQ(Url::encodeQueryValue(c.in), c.value);
    EXPECT_EQ(Url::encodePath(c.in), c.path);
    EXPECT_EQ(Url::percentDecode(c.value), c.in);
    // The flag makes '+' read as a space. That loses nothing, because the encoder writes a real
    // plus as %2B.
    EXPECT_EQ(Url::percentDecode(c.form, true), c.in);
  }
  EXPECT_EQ(Url::percentDecode("a%20b.jpg"), "a b.jpg");
  EXPECT_EQ(Url::percentDecode("a+b"), "a+b");
  // Bad escapes fail the whole text instead of passing through as literal characters, so callers
  // must handle nullopt.
  EXPECT_EQ(Url::percentDecode("%"), std::nullopt);
  EXPECT_EQ(Url::percentDecode("%G0"), std::nullopt);
  EXPECT_EQ(Url::percentDecode("%FF"), std::nullopt);  // not UTF-8
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
  for (const char* bad : {"%C0%AF", "%C0%80", "%E0%80%AF", "%ED%A0%80", "%F4%90%80%80", "%E4%B8"})
    EXPECT_EQ(Url::percentDecode(bad), std::nullopt) << bad;
  EXPECT_EQ(Url::percentDecode("%F0%9F%98%80"), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace url_test
}  // namespace net
