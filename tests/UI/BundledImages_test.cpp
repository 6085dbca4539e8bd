// Every picture the code asks the bundle for by name exists there: the names written in the
// sources as arguments of gfx::Image::named, and those the code forms at run time (the side
// menu's level badges, the number glyphs), each loaded through the app's own lookup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "Platform/Base/StdRegex.h"
#include <set>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"

namespace bundled_images_test {

namespace fs = std::filesystem;

// The names written as string literals between the parentheses of Image::named(...) in the
// app's sources (a literal with a format mark or a leading "_" is a piece of a formed name).
std::set<std::string> namesInSources(const std::string& root) {
  static const std::regex call(R"(Image::named\(([^;{]*)\))");
  static const std::regex literal(R"re("([^"\\]+)")re");
  std::set<std::string> names;
  for (const char* folder : {"App", "UI", "TabrinFoundation", "TabrinData", "TabrinUtilities",
                             "TabrinCampusDatabase", "Toolkit", "Platform"}) {
    const fs::path dir = fs::path(root) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        const std::string args = (*it)[1];
        for (std::sregex_iterator lit(args.begin(), args.end(), literal); lit != end; ++lit) {
          const std::string name = (*lit)[1];
          if (name.find('%') != std::string::npos || name.front() == '_') continue;
          names.insert(name);
        }
      }
    }
  }
  return names;
}

TEST(BundledImagesTest, EveryNameTheSourcesAskForIsInTheBundle) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const std::set<std::string> names = namesInSources(root);
  ASSERT_GT(names.size(), 100u) << "the scan found the calls";
  for (const char* known : {"defaultAvatar", "navibar_back", "pm_countCircle", "default_image"}) {
    EXPECT_TRUE(names.count(known)) << known << " is asked for in the sources";
  }
  gfx::Image::clearNamedCache();
  for (const std::string& name : names) EXPECT_TRUE(gfx::Image::named(name)) << name;
}

TEST(BundledImagesTest, EveryNameFormedAtRunTimeIsInTheBundle) {
  std::set<std::string> names;
  // The side menu's level badges: "level_icon_%d" for each badge of every level.
  for (int level = 0; level <= DMCreditsInfo::kTopLevel + 1; ++level) {
    DMCreditsInfo info;
    info.level = level;
    for (int badge : info.levelRepresentations()) names.insert(base::format("level_icon_%d", badge));
  }
  EXPECT_TRUE(names.count("level_icon_0"));
  // The number glyphs ("TabrinNumber%@" with one digit).
  for (char c = '0'; c <= '9'; ++c) names.insert(std::string("TabrinNumber") + c);
  // The photo editor's filter thumbnails ("%d.jpg" of 1 to 10).
  for (int i = 1; i <= 10; ++i) names.insert(base::format("%d.jpg", i));
  gfx::Image::clearNamedCache();
  for (const std::string& name : names) EXPECT_TRUE(gfx::Image::named(name)) << name;
}

}  // namespace bundled_images_test
