// The product has one name wherever a student reads it: the launch screen, the window, the
// about page, the guide and the share sheet alike. Texts written for a phone program ("iPhone版")
// have no place in a desktop one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"

namespace product_name_test {

namespace fs = std::filesystem;

// Each file under the folders whose texts a user reads (the app's sources, its bundle, the
// demo's pages and records) that holds one of the words, with the word.
std::vector<std::string> filesHolding(const std::string& root, const std::vector<std::string>& words) {
  std::vector<std::string> found;
  for (const char* folder : {"App", "UI", "TabrinFoundation", "TabrinData", "TabrinUtilities", "Toolkit", "Resources",
                             "tools/demo-server/fixtures"}) {
    const fs::path dir = fs::path(root) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() ||
          (ext != ".cpp" && ext != ".h" && ext != ".json" && ext != ".html" && ext != ".txt" && ext != ".js")) {
        continue;
      }
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const std::string& word : words) {
        if (text.find(word) != std::string::npos) found.push_back(entry.path().string() + ": " + word);
      }
    }
  }
  return found;
}

TEST(ProductNameTest, EveryTextNamesTheProductAsTheWindowDoes) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const std::string name = base::Bundle::displayName();
  ASSERT_EQ(name, "四方校园");
  EXPECT_FALSE(filesHolding(root, {name}).empty()) << "the scan reads the texts";
  // The name the texts had before the product had one, its short form, and the phone's edition.
  // A phone's words in a desktop program: the phone's edition, and a jailbroken phone as the
  // way to privileged features.
  for (const std::string& found : filesHolding(root, {"塔柏园地", "塔柏好友", "iPhone版", "越狱"})) ADD_FAILURE() << found;
}

}  // namespace product_name_test
