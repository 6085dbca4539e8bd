#include "Platform/Base/Bundle.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace base {
namespace bundle_test {
namespace {

namespace fs = std::filesystem;

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/bundle-test-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
    res_ = dir_ + "/Resources";
    fs::create_directories(res_ + "/LetterPager");
    write(res_ + "/icon.png", "png");
    write(res_ + "/school_list.txt", "list");
    write(res_ + "/LetterPager/blue.jpg", "jpg");
    write(dir_ + "/outside.txt", "secret");
    write(res_ + "/Info.json",
          R"({"CFBundleVersion":"999","CFBundleShortVersionString":"9.9.9",)"
          R"("CFBundleName":"Test","CFBundleIdentifier":"com.example.test",)"
          R"("CFBundleDisplayName":"测试","Extra":{"a":1}})");
    Bundle::setResourcePathForTesting(res_);
  }
  void TearDown() override {
    Bundle::setResourcePathForTesting("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static void write(const std::string& path, const std::string& content) {
    std::ofstream(path) << content;
  }
  std::string dir_;
  std::string res_;
};

TEST_F(BundleTest, FindsResourcesByNameAndType) {
  EXPECT_EQ(Bundle::pathForResource("icon", "png"), res_ + "/icon.png");
  EXPECT_EQ(Bundle::pathForResource("icon", ".png"), res_ + "/icon.png");
  EXPECT_EQ(Bundle::pathForResource("school_list.txt", ""), res_ + "/school_list.txt");
  EXPECT_EQ(Bundle::pathForResource("blue", "jpg", "LetterPager"), res_ + "/LetterPager/blue.jpg");
  EXPECT_EQ(Bundle::pathForResource("icon", "jpg"), std::nullopt);
  EXPECT_EQ(Bundle::pathForResource("missing", "png"), std::nullopt);
}

TEST_F(BundleTest, RefusesNamesThatCouldLeaveTheResourceFolder) {
  struct Case {
    const char* name;
    const char* type;
    const char* subdirectory;
  } cases[] = {
      {"../outside", "txt", ""},
      {"..", "", ""},
      {"outside", "txt", ".."},
      {"outside.txt", "", "LetterPager/../.."},
      {"LetterPager/blue", "jpg", ""},
      {"icon", "png/../../outside.txt", ""},
      {"..\\outside", "txt", ""},
      {"/etc/passwd", "", ""},
      {"", "png", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bundle::pathForResource(c.name, c.type, c.subdirectory), std::nullopt)
        << c.name << " " << c.type << " " << c.subdirectory;
  }
  EXPECT_EQ(Bundle::pathForResource(std::string_view("icon\0.txt", 9), "png"), std::nullopt);
}

TEST_F(BundleTest, InfoValuesComeFromInfoJson) {
  EXPECT_EQ(Bundle::version(), "999");
  EXPECT_EQ(Bundle::shortVersion(), "9.9.9");
  EXPECT_EQ(Bundle::name(), "Test");
  EXPECT_EQ(Bundle::identifier(), "com.example.test");
  EXPECT_EQ(Bundle::displayName(), "测试");
  EXPECT_EQ(Bundle::objectForInfoDictionaryKey("Extra")["a"].intValue(), 1);
  EXPECT_TRUE(Bundle::objectForInfoDictionaryKey("Missing").isNil());

  // Callers get copies: changing one does not change the bundle.
  Bundle::infoDictionary().set("CFBundleVersion", "0");
  Bundle::objectForInfoDictionaryKey("Extra").set("a", 2);
  EXPECT_EQ(Bundle::version(), "999");
  EXPECT_EQ(Bundle::objectForInfoDictionaryKey("Extra")["a"].intValue(), 1);
}

TEST_F(BundleTest, BrokenOrMissingInfoFallsBackToBuiltInValues) {
  write(res_ + "/Info.json", "{not json");
  Bundle::setResourcePathForTesting(res_);
  EXPECT_EQ(Bundle::identifier(), "com.quadhaven.campus");
  EXPECT_EQ(Bundle::version(), "320");

  Bundle::setResourcePathForTesting(dir_ + "/nowhere");
  EXPECT_EQ(Bundle::shortVersion(), "3.2.0");
  EXPECT_EQ(Bundle::pathForResource("icon", "png"), std::nullopt);
}

TEST(BundleShippedTest, TheRepositoryResourcesCarryThisReleasesInfo) {
  // TABRIN_SOURCE_DIR is set for every test; the lookup finds <source>/Resources.
  Bundle::setResourcePathForTesting("");
  ASSERT_FALSE(Bundle::resourcePath().empty());
  EXPECT_EQ(Bundle::identifier(), "com.quadhaven.campus");
  EXPECT_EQ(Bundle::version(), "320");
  EXPECT_EQ(Bundle::shortVersion(), "3.2.0");
  EXPECT_EQ(Bundle::name(), "QuadHaven");
  EXPECT_FALSE(Bundle::displayName().empty());
}

}  // namespace
}  // namespace bundle_test
}  // namespace base
