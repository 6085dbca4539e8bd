#include "Platform/Base/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "Platform/Base/Value.h"

namespace base {
namespace format_test {
namespace {

// Integer directives: sizing by length modifier, flags, widths, precision.
TEST(FormatTest, IntegerDirectives) {
  struct Case {
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {format("%d", 42), "42"},
      {format("%i", -7), "-7"},
      {format("%5d|%-5d|", 42, 42), "   42|42   |"},
      {format("%05d", -42), "-0042"},
      {format("%+d % d", 5, 5), "+5  5"},
      {format("%.3d", 7), "007"},
      {format("%02d:%02d", 3, 7), "03:07"},
      {format("%u", -1), "4294967295"},
      {format("%u", 7u), "7"},
      {format("%hu", 65537), "1"},
      {format("%hu", -1), "65535"},
      {format("%hd", 40000), "-25536"},
      {format("%hhd", 255), "-1"},
      {format("%lld", INT64_MIN), "-9223372036854775808"},
      {format("%llu", UINT64_MAX), "18446744073709551615"},
      {format("%lu", 4294967296ULL), "4294967296"},
      {format("%ld", -5000000000LL), "-5000000000"},
      // No modifier keeps the low 32 bits, as a 64-bit ABI would in practice.
      {format("%d", 5000000000LL), "705032704"},
      {format("%d", INT64_C(4294967295)), "-1"},
      {format("%x", 255), "ff"},
      {format("%X", 255), "FF"},
      {format("%02x", 10), "0a"},
      {format("%02X", 171), "AB"},
      {format("%08x", 0xBEEF), "0000beef"},
      {format("%#x", 255), "0xff"},
      {format("%#o", 8), "010"},
      {format("%#d", 5), "5"},  // "#" means nothing for %d and is dropped
      {format("%o", 8), "10"},
      {format("%x", -1), "ffffffff"},
      {format("%llx", -1LL), "ffffffffffffffff"},
      {format("%qd", 12LL), "12"},
      {format("%zu", std::size_t{3}), "3"},
      {format("%D", -3), "-3"},
      {format("%d", true), "1"},
      {format("%d", 'A'), "65"},
      {format("%d", 2.9), "2"},
      {format("%d", -2.9), "-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, FloatingDirectives) {
  struct Case {
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {format("%f", 1.5), "1.500000"},
      {format("%f", 1400000000.0), "1400000000.000000"},
      {format("%.0f", 2.5), "2"},  // printf rounds half to even
      {format("%.0f", 3.5), "4"},
      {format("%.0f", 0.4), "0"},
      {format("%.2f", 1.005), "1.00"},  // 1.005 is below 1.005 in binary
      {format("%.2f", 2.675), "2.67"},
      {format("%.2f", 3.14159), "3.14"},
      {format("%8.2f|", 3.14159), "    3.14|"},
      {format("%-8.2f|", 3.14159), "3.14    |"},
      {format("%08.2f", -3.14159), "-0003.14"},
      {format("%+.1f", 2.0), "+2.0"},
      {format("%F", 1.0), "1.000000"},
      {format("%e", 12345.678), "1.234568e+04"},
      {format("%E", 0.5), "5.000000E-01"},
      {format("%g", 0.0001), "0.0001"},
      {format("%g", 1e20), "1e+20"},
      {format("%g", 100000.0), "100000"},
      {format("%G", 1e-10), "1E-10"},
      {format("%#.3g", 1.0), "1.00"},
      {format("%f", 3), "3.000000"},  // an integer argument converts
      {format("%f", 2.5f), "2.500000"},
      {format("%Lf", 1.25), "1.250000"},
      {format("%.1f", -0.04), "-0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, StarWidthAndPrecision) {
  EXPECT_EQ(format("%*d|", 5, 42), "   42|");
  EXPECT_EQ(format("%*d|", -5, 42), "42   |");  // a negative width left-aligns
  EXPECT_EQ(format("%.*f", 2, 3.14159), "3.14");
  EXPECT_EQ(format("%*.*f|", 7, 1, 2.25), "    2.2|");
  EXPECT_EQ(format("%.*f", -1, 1.0), "1.000000");  // negative precision: as if omitted
  EXPECT_EQ(format("%.*s", 3, "abcdef"), "abc");
  // A star that receives text does not fit: the directive stands, arguments are used up.
  EXPECT_EQ(format("%*d %d", "x", 1, 2), "%*d 2");
}

TEST(FormatTest, ObjectDirective) {
  EXPECT_EQ(format("%@", Value()), "(null)");
  EXPECT_EQ(format("%@", Value::null()), "<null>");
  EXPECT_EQ(format("%@", Value("abc")), "abc");
  EXPECT_EQ(format("%@", Value(12)), "12");
  EXPECT_EQ(format("%@", Value(1.5)), "1.5");
  EXPECT_EQ(format("%@", 1.5), "1.5");  // a number passed to %@ prints its description
  EXPECT_EQ(format("%@", 7), "7");
  EXPECT_EQ(format("%@", std::string("text")), "text");
  EXPECT_EQ(format("%@", std::string_view("view")), "view");
  EXPECT_EQ(format("%@", "literal"), "literal");
  EXPECT_EQ(format("%@", static_cast<const char*>(nullptr)), "(null)");
  EXPECT_EQ(format("%@", Value::array({Value(1), Value("a")})), Value::array({Value(1), Value("a")}).description());
  EXPECT_EQ(format("%@/ios/%@", "https://api", 42), "https://api/ios/42");
  EXPECT_EQ(format("[%6@][%-6@]", "ab", "ab"), "[    ab][ab    ]");
  // Precision counts bytes but never splits a character: "中" is three bytes.
  EXPECT_EQ(format("%.4@", "中文"), "中");
  EXPECT_EQ(format("%.1@", "中文"), "");
  EXPECT_EQ(format("%5@|", "中"), "  中|");  // width counts bytes, like printf
}

TEST(FormatTest, TextCharacterAndPointerDirectives) {
  EXPECT_EQ(format("%s", "abc"), "abc");
  EXPECT_EQ(format("%s", std::string("abc")), "abc");
  EXPECT_EQ(format("%s", static_cast<const char*>(nullptr)), "(null)");
  EXPECT_EQ(format("%5s|%-5s|", "ab", "ab"), "   ab|ab   |");
  EXPECT_EQ(format("%.2s", "abcdef"), "ab");
  EXPECT_EQ(format("%s", Value("v")), "v");

  EXPECT_EQ(format("%c", 'A'), "A");
  EXPECT_EQ(format("%c", 0xE9), "\xC3\xA9");  // Latin-1 é written as UTF-8
  EXPECT_EQ(format("%3c|", 'x'), "  x|");
  EXPECT_EQ(format("%C", 0x4E2D), "中");
  EXPECT_EQ(format("%C", char16_t(0x41)), "A");
  EXPECT_EQ(format("%C", 0xD83D), "\xEF\xBF\xBD");  // a lone surrogate becomes U+FFFD
  EXPECT_EQ(format("%C", 0x1F600), "\xEF\x98\x80");  // one UTF-16 unit: the low 16 bits

  int x = 0;
  const void* p = &x;
  EXPECT_EQ(format("%p", p).rfind("0x", 0), 0u);
  EXPECT_EQ(format("%p", static_cast<const void*>(nullptr)), "0x0");
  EXPECT_EQ(format("100%%"), "100%");
  EXPECT_EQ(format("%%d", 5), "%d");
}

TEST(FormatTest, ValueArgumentsConvertWithFoundationRules) {
  EXPECT_EQ(format("%d", Value("12")), "12");
  EXPECT_EQ(format("%d", Value("12abc")), "12");
  EXPECT_EQ(format("%d", Value()), "0");
  EXPECT_EQ(format("%d", Value(3.9)), "3");
  EXPECT_EQ(format("%d", Value(INT64_C(5000000000))), "2147483647");  // intValue saturates
  EXPECT_EQ(format("%lld", Value(INT64_C(5000000000))), "5000000000");
  EXPECT_EQ(format("%u", Value(-1)), "4294967295");
  EXPECT_EQ(format("%.2f", Value("1.239")), "1.24");
  EXPECT_EQ(format("%f", Value(2)), "2.000000");
}

// Whatever the caller passes, the output is text and never undefined behaviour.
TEST(FormatTest, MismatchesAreWrittenAsTheyStand) {
  struct Case {
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {format("%d"), "%d"},                          // missing argument
      {format("%d and %@", 1), "1 and %@"},          // missing second argument
      {format("%k", 1), "%k"},                       // unknown directive keeps the argument
      {format("%k %d", 1), "%k 1"},
      {format("%n", 1), "%n"},                       // never honoured
      {format("%S", 1), "%S"},
      {format("50%"), "50%"},                        // cut off at the end
      {format("%-08.3l"), "%-08.3l"},
      {format("%d", "text"), "%d"},                  // a string does not fit an integer
      {format("%f", std::string("1.5")), "%f"},
      {format("%s", 5), "%s"},                       // a number does not fit %s
      {format("%p", 5), "%p"},
      {format("%c", 1.5), "%c"},
      {format("no directives"), "no directives"},
      {format(""), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, PositionalArguments) {
  EXPECT_EQ(format("%2$@ %1$@", "a", "b"), "b a");
  EXPECT_EQ(format("%1$d-%1$d", 7), "7-7");
  EXPECT_EQ(format("%3$@", "a"), "%3$@");
}

TEST(FormatTest, EnumsAndWideValues) {
  enum class Kind : std::uint8_t { A = 3 };
  EXPECT_EQ(format("%d", Kind::A), "3");
  EXPECT_EQ(format("%d", static_cast<short>(-3)), "-3");
  EXPECT_EQ(format("%huld", static_cast<unsigned short>(65535)), "65535ld");
  const int big = 4096 * 4;
  EXPECT_EQ(format("%*d", big, 1).size(), 4096u);  // widths are clamped
}

}  // namespace
}  // namespace format_test
}  // namespace base
