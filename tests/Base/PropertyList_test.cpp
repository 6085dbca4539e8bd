#include "Platform/Base/PropertyList.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Object.h"

namespace base {
namespace {

// Collects logged lines for the life of the fixture and keeps a private folder.
class PropertyListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/plist-test-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
    Logger::setSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    Logger::setSink({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool logged(const std::string& fragment) const {
    for (const auto& line : lines_) {
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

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
    EXPECT_EQ(back.dictionaryRef()->keys(), sample().dictionaryRef()->keys());
    EXPECT_TRUE(back["alpha"].isInteger());
    EXPECT_TRUE(back["real"].isDouble());
    EXPECT_TRUE(back["yes"].isBool());
    EXPECT_TRUE(back["blob"].isData());
    EXPECT_TRUE(back["when"].isDate());
    EXPECT_EQ(back["when"].description(), "2014-05-14 03:33:20 +0000");
  }
}

TEST_F(PropertyListTest, BinaryKeepsFractionalDates) {
  Value v = Value::array({Value::date(1400038400.25), Value::date(-100.5)});
  Value back = PropertyList::read(PropertyList::write(v, PropertyList::Format::Binary));
  ASSERT_EQ(back.count(), 2u);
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
  EXPECT_EQ(v["at"].dateValue(), 978307200.0);
  EXPECT_EQ(v["raw"].bytes(), (Bytes{0, 1, 2}));
}

TEST_F(PropertyListTest, MalformedInputGivesNilAndALoggedLine) {
  Bytes binary = PropertyList::write(sample(), PropertyList::Format::Binary);
  ASSERT_FALSE(binary.empty());
  Bytes truncated(binary.begin(), binary.begin() + static_cast<std::ptrdiff_t>(binary.size() / 2));
  Bytes badTrailer = binary;
  for (std::size_t i = badTrailer.size() - 26; i < badTrailer.size(); ++i) badTrailer[i] = 0xff;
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
    lines_.clear();
    EXPECT_TRUE(PropertyList::read(std::string_view(text)).isNil());
    EXPECT_TRUE(logged("property list")) << "no logged line";
  }
}

class Opaque : public Object {};

TEST_F(PropertyListTest, ValuesWithoutPlistFormAreRefused) {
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
    bool ok = true;
    EXPECT_TRUE(PropertyList::write(c.value, PropertyList::Format::Binary, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(PropertyList::writeFile(c.value, dir_ + "/x.plist", PropertyList::Format::Xml));
  }
  EXPECT_FALSE(FileUtil::exists(dir_ + "/x.plist"));
}

TEST_F(PropertyListTest, FilesAreWrittenWholeAndReadBack) {
  const std::string path = dir_ + "/realname.plist";
  ASSERT_TRUE(PropertyList::writeFile(sample(), path, PropertyList::Format::Xml));
  EXPECT_EQ(PropertyList::readFile(path), sample());
  ASSERT_TRUE(PropertyList::writeFile(Value::array({1}), path, PropertyList::Format::Binary));
  EXPECT_EQ(PropertyList::readFile(path), Value::array({1}));
  EXPECT_EQ(FileUtil::contentsOfDirectory(dir_), std::vector<std::string>{"realname.plist"});
  EXPECT_TRUE(PropertyList::readFile(dir_ + "/missing.plist").isNil());
  EXPECT_TRUE(logged("missing.plist"));
}

}  // namespace
}  // namespace base
