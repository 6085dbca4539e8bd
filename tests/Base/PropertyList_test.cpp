/*
 * Tests PropertyList in both directions: a Value tree is written as XML or binary and read back,
 * and hand-made documents go straight to the reader. The fixture catches log lines and owns a
 * temporary folder, so a refusal can be checked as a nil or empty result, often with a logged
 * line. Helpers assemble binary lists byte by byte to get structures such as cycles, very deep
 * nesting and heavily shared objects. Limits are tried from both sides: input past them is
 * refused, and input within them still reads.
 */
#include "Platform/Base/PropertyList.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Object.h"

namespace base {
namespace property_list_test {
namespace {

// Collects logged lines for the life of the fixture and keeps a private folder.
class PropertyListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place with the name of the
    // folder it creates.
    char templ[] = "/tmp/plist-test-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
    Logger::setSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it must be replaced before the fixture is
    // destroyed; a later log line would otherwise reach a dead vector.
    Logger::setSink({});
    // With an error code, remove_all reports a failed cleanup without throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Searches whatever was logged since the test began or since lines_ was last cleared.
  bool logged(const std::string& fragment) const {
    for (const auto& line : lines_) {
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  // The keys stand in no sorted order, so sorting on either side would fail the key comparison.
  // The date is a whole second because XML dates carry no fraction, and "big" does not fit in 32
  // bits.
  static Value sample() {
    return Value::dictionary({
        {"zeta", "中文 <&> \"quoted\""},
        {"alpha", 42},
        {"negative", -7},
        {"big", 1400000000123LL},
        {"real", 2.5},
        {"yes", true},
        {"no", false},
        {"blob", Value::data({0, 1, 2, 0xff})},
        {"when", Value::date(1400038400)},
        {"list", Value::array({1, "two", Value::array(), Value::dictionary()})},
        {"nested", Value::dictionary({{"k", "v"}, {"a", Value::array({3.25})}})},
        {"empty", ""},
    });
  }

  std::string dir_;
  std::vector<std::string> lines_;
};

TEST_F(PropertyListTest, RoundTripsInBothFormsKeepingKindsAndOrder) {
  for (auto format : {PropertyList::Format::Xml, PropertyList::Format::Binary}) {
    SCOPED_TRACE(format == PropertyList::Format::Xml ? "xml" : "binary");
    bool ok = false;
    Bytes bytes = PropertyList::write(sample(), format, &ok);
    ASSERT_TRUE(ok);
    Value back = PropertyList::read(bytes);
    EXPECT_EQ(back, sample());
    // Comparing the key lists pins the order, whatever dictionary equality covers. The kind checks
    // below do the same for numbers: 42 has to return as an integer, not as a double or a bool.
    EXPECT_EQ(back.dictionaryRef()->keys(), sample().dictionaryRef()->keys());
    EXPECT_TRUE(back["alpha"].isInteger());
    EXPECT_TRUE(back["real"].isDouble());
    EXPECT_TRUE(back["yes"].isBool());
    EXPECT_TRUE(back["blob"].isData());
    EXPECT_TRUE(back["when"].isDate());
    EXPECT_EQ(back["when"].description(), "2014-05-14 03:33:20 +0000");
  }
}

TEST_F(PropertyListTest, StringsThatLookLikeDateTagsRoundTrip) {
  // The check of XML dates must not look into a binary list's strings.
  const Value v = Value::array({Value("<date>soon</date>"), Value("<date>")});
  // Binary stores these strings unescaped, so a plain search of its bytes for date tags would hit
  // them; in XML the brackets are escaped.
  for (auto format : {PropertyList::Format::Xml, PropertyList::Format::Binary}) {
    SCOPED_TRACE(format == PropertyList::Format::Xml ? "xml" : "binary");
    bool ok = false;
    Bytes bytes = PropertyList::write(v, format, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(PropertyList::read(bytes), v);
  }
}

TEST_F(PropertyListTest, BinaryKeepsFractionalDates) {
  Value v = Value::array({Value::date(1400038400.25), Value::date(-100.5)});
  Value back = PropertyList::read(PropertyList::write(v, PropertyList::Format::Binary));
  ASSERT_EQ(back.count(), 2u);
  // Binary dates count seconds from 2001, so the value is shifted by 978307200 on the way out and
  // back. The tolerance leaves room for rounding.
  EXPECT_NEAR(back[0].dateValue(), 1400038400.25, 1e-6);
  EXPECT_NEAR(back[1].dateValue(), -100.5, 1e-6);
}

TEST_F(PropertyListTest, ReadsHandWrittenXmlInFileOrder) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>emo001</key><string>[smile]</string>
  <key>[smile]</key><string>emo001</string>
  <key>count</key><integer>2</integer>
  <key>ratio</key><real>0.5</real>
  <key>on</key><true/>
  <key>at</key><date>2001-01-01T00:00:00Z</date>
  <key>raw</key><data>AAEC</data>
</dict>
</plist>)";
  Value v = PropertyList::read(std::string_view(xml));
  ASSERT_TRUE(v.isDictionary());
  EXPECT_EQ(v.dictionaryRef()->keys(),
            (std::vector<std::string>{"emo001", "[smile]", "count", "ratio", "on", "at", "raw"}));
  EXPECT_EQ(v["[smile]"], Value("emo001"));
  EXPECT_EQ(v["count"], Value(2));
  // Midnight at the start of 2001 in UTC, counted in seconds from 1970, the epoch Value uses.
  EXPECT_EQ(v["at"].dateValue(), 978307200.0);
  EXPECT_EQ(v["raw"].bytes(), (Bytes{0, 1, 2}));
}

TEST_F(PropertyListTest, MalformedInputGivesNilAndALoggedLine) {
  Bytes binary = PropertyList::write(sample(), PropertyList::Format::Binary);
  ASSERT_FALSE(binary.empty());
  Bytes truncated(binary.begin(), binary.begin() + static_cast<std::ptrdiff_t>(binary.size() / 2));
  Bytes badTrailer = binary;
  // A binary list ends in a 32-byte trailer whose first six bytes are unused. The other 26 hold
  // two one-byte widths and three eight-byte numbers (object count, top object, table position),
  // so this overwrites all the fields.
  for (std::size_t i = badTrailer.size() - 26; i < badTrailer.size(); ++i) badTrailer[i] = 0xff;
  // The two damaged binaries are built from iterator pairs because they contain zero bytes, at
  // which a C string would end.
  const std::string cases[] = {
      "",
      "garbage",
      "<?xml version=\"1.0\"?><plist><dict><key>a</key>",
      "<plist><dict><key>a</key><integer>1</integer>",
      "bplist00",
      std::string(truncated.begin(), truncated.end()),
      std::string(badTrailer.begin(), badTrailer.end()),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    // Without this, a line logged for an earlier case would satisfy the check for all later ones.
    lines_.clear();
    EXPECT_TRUE(PropertyList::read(std::string_view(text)).isNil());
    EXPECT_TRUE(logged("property list")) << "no logged line";
  }
}

// A binary property list from encoded objects (references of `refSize` bytes), object 0 on top.
std::string binaryPlist(const std::vector<std::string>& objects, int refSize = 1) {
  // The layout is an eight-byte header, the objects, the table of their offsets, then the trailer.
  std::string out = "bplist00";
  std::vector<std::uint32_t> offsets;
  for (const std::string& object : objects) {
    // Taken before the object is appended, so it marks the object's first byte; object 0 starts at
    // 8.
    offsets.push_back(static_cast<std::uint32_t>(out.size()));
    out += object;
  }
  // Writes the most significant byte first: 0x0102 in four bytes becomes 00 00 01 02.
  auto appendBig = [&out](std::uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  const std::uint64_t table = out.size();
  for (std::uint32_t offset : offsets) appendBig(offset, 4);
  // The trailer: six unused bytes, the width of a table entry (4, as written by the loop above),
  // the width of a reference, then the object count, the top object's index and the table's
  // position. That is 6 + 1 + 1 + 3 * 8 = 32 bytes.
  out.append(6, '\0');
  out.push_back(4);
  out.push_back(static_cast<char>(refSize));
  appendBig(objects.size(), 8);
  appendBig(0, 8);
  appendBig(table, 8);
  return out;
}

// Big-endian, like the rest of the format. For references, size must equal the refSize given to
// binaryPlist, or the reader would split the bytes wrongly; ref(1, 4) gives 00 00 00 01.
std::string ref(std::uint64_t index, int size) {
  std::string out;
  for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<char>((index >> (8 * i)) & 0xff));
  return out;
}

// `levels` arrays, each holding the next; the innermost is empty.
std::string nestedArrays(int levels) {
  std::vector<std::string> objects;
  // A1 marks an array of one element and is followed by the reference to it. With 3 levels, object
  // 0 holds 1, 1 holds 2, and 2 is the empty A0. References take four bytes because 90000 objects
  // are more than two bytes can number.
  for (int i = 0; i < levels - 1; ++i) objects.push_back("\xA1" + ref(i + 1, 4));
  objects.push_back("\xA0");
  return binaryPlist(objects, 4);
}

// `levels` arrays, each holding the next one twice: 2^levels leaves once copied out.
std::string sharedPairs(int levels) {
  std::vector<std::string> objects;
  // A2 marks an array of two, here the same object twice. The file grows by one small object a
  // level while the copied tree doubles: 10 levels make 11 objects but 1024 leaves.
  for (int i = 0; i < levels; ++i) objects.push_back("\xA2" + ref(i + 1, 4) + ref(i + 1, 4));
  // The leaf is the integer 0. The explicit length keeps its second byte, which is zero.
  objects.push_back(std::string("\x10\x00", 2));
  return binaryPlist(objects, 4);
}

// Builds a date object: marker 33, then the eight bytes of the double. memcpy takes the bit
// pattern, where a cast would convert the number. The argument counts from 2001, unlike that of
// Value::date.
std::string date(double secondsSince2001) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &secondsSince2001, sizeof bits);
  return "\x33" + ref(bits, 8);
}

TEST_F(PropertyListTest, HostileBinaryInputIsRefusedWithoutHarm) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The s suffix keeps the zero bytes inside the literals. "\x53" stands apart from the text after
  // it because a hex escape would take the following "a" as one more digit.
  std::vector<Case> cases = {
      {"UTF-16 string with U+0000", binaryPlist({"\x62\x00\x61\x00\x00"s})},
      {"ASCII string with NUL", binaryPlist({"\x53" "a\0b"s})},
      {"dictionary key with U+0000",
       binaryPlist({"\xD1\x01\x02"s, "\x62\x00\x6B\x00\x00"s, "\x10\x01"s})},
      {"90000 levels", nestedArrays(90000)},
      {"one level past the limit", nestedArrays(514)},
      {"array holding itself", binaryPlist({"\xA1\x00"s})},
      {"200 levels of shared pairs", sharedPairs(200)},
      {"two arrays holding each other", binaryPlist({"\xA1\x01"s, "\xA1\x00"s})},
      {"reference past the objects", binaryPlist({"\xA1\x07"s})},
      {"NaN date", binaryPlist({date(std::nan(""))})},
      {"date 1e300", binaryPlist({date(1e300)})},
      {"date -1e300", binaryPlist({date(-1e300)})},
      {"date past the int range", binaryPlist({date(4e9)})},
  };
  // Puts the text into an otherwise complete document, so the date is the only possible reason for
  // a refusal.
  auto xmlDate = [](const char* text) {
    return std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>when</key><date>") +
           text + "</date></dict></plist>";
  };
  // This and the next are well-formed dates, but too far from 2001: a signed 32-bit count of
  // seconds reaches about 68 years either way.
  cases.push_back({"XML date in 9869", xmlDate("9869-05-14T00:00:00Z")});
  cases.push_back({"XML date in 1900", xmlDate("1900-01-01T00:00:00Z")});
  // Text libplist cannot read would come back as its earliest date, not as an error.
  for (const char* text : {"2zeta05-1\xCF\xAB""00:00:00Z", "T00:00zeta", "yesterday", "",
                           "2020-01-01T00:00:00.5Z", "2020-01-01 00:00:00", "01957-5-14T0:0:0Z"})
    cases.push_back({text, xmlDate(text)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    EXPECT_TRUE(PropertyList::read(std::string_view(c.bytes)).isNil());
    EXPECT_TRUE(logged("property list")) << "no logged line";
  }
}

TEST_F(PropertyListTest, BinaryInputWithinTheLimitsStillReads) {
  using namespace std::string_literals;
  Value deep = PropertyList::read(std::string_view(nestedArrays(500)));
  ASSERT_TRUE(deep.isArray());
  // This is the third array of the chain, so it still holds one element.
  EXPECT_EQ(deep[0][0].count(), 1u);
  // Objects shared by several containers are read as copies, within a bound.
  EXPECT_EQ(PropertyList::read(std::string_view(sharedPairs(10)))[1][0][1].intValue(), 0);
  EXPECT_EQ(PropertyList::read(std::string_view(binaryPlist({date(-1.5)}))).dateValue(),
            978307200.0 - 1.5);
  // The ends of the span the writer takes read back.
  for (double edge : {-2147483648.0, 2147483647.5}) {
    SCOPED_TRACE(edge);
    // The low edge is the smallest 32-bit int; the high one is half a second above the largest, so
    // a fraction there does not put a date out of range. Writing the result again shows that the
    // writer accepts both edges too.
    const Value read = PropertyList::read(std::string_view(binaryPlist({date(edge)})));
    ASSERT_TRUE(read.isDate());
    EXPECT_TRUE(PropertyList::read(PropertyList::write(read, PropertyList::Format::Binary)).isDate());
  }
  // Marker 62 means two UTF-16 units, not two bytes: 4E2D and 6587, high byte first.
  EXPECT_EQ(PropertyList::read(std::string_view(binaryPlist({"\x62\x4E\x2D\x65\x87"s}))).string(),
            "中文");
  const std::string xml2060 =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><date>2060-01-01T00:00:00Z</date></plist>";
  // Counted from 1970 this exceeds a signed 32-bit int, but from 2001 it is 1861833600, which
  // fits.
  EXPECT_EQ(PropertyList::read(std::string_view(xml2060)).dateValue(), 2840140800.0);
}

class Opaque : public Object {};

TEST_F(PropertyListTest, ValuesWithoutPlistFormAreRefused) {
  // Some refused values sit inside a container, so the check has to reach nested values. The last
  // string is given its length of 3, since it would otherwise stop after "a" and be acceptable.
  struct Case {
    const char* name;
    Value value;
  } cases[] = {
      {"nil", Value()},
      {"null", Value::null()},
      {"null inside", Value::dictionary({{"a", Value::null()}})},
      {"object", Value::array({Value(std::make_shared<Opaque>())})},
      {"nan", Value(std::nan(""))},
      {"date out of range", Value::date(1e12)},
      {"invalid UTF-8", Value(std::string("\xff"))},
      {"embedded NUL", Value(std::string("a\0b", 3))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as true, so the write has to clear it for the check to pass.
    bool ok = true;
    EXPECT_TRUE(PropertyList::write(c.value, PropertyList::Format::Binary, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(PropertyList::writeFile(c.value, dir_ + "/x.plist", PropertyList::Format::Xml));
  }
  // A refused value must not leave even an empty file behind, in any of the cases.
  EXPECT_FALSE(FileUtil::exists(dir_ + "/x.plist"));
}

TEST_F(PropertyListTest, FilesAreWrittenWholeAndReadBack) {
  const std::string path = dir_ + "/realname.plist";
  ASSERT_TRUE(PropertyList::writeFile(sample(), path, PropertyList::Format::Xml));
  EXPECT_EQ(PropertyList::readFile(path), sample());
  // Replaces the XML file with a binary one under the same name; readFile is told no format, so it
  // has to recognise the form from the content.
  ASSERT_TRUE(PropertyList::writeFile(Value::array({1}), path, PropertyList::Format::Binary));
  EXPECT_EQ(PropertyList::readFile(path), Value::array({1}));
  // A single entry shows that neither write left a temporary file beside the target.
  EXPECT_EQ(FileUtil::contentsOfDirectory(dir_), std::vector<std::string>{"realname.plist"});
  EXPECT_TRUE(PropertyList::readFile(dir_ + "/missing.plist").isNil());
  EXPECT_TRUE(logged("missing.plist"));
}

}  // namespace
}  // namespace property_list_test
}  // namespace base
