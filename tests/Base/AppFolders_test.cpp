/*
 * Runs the app's folder functions against real directories on disk. Each test gets a fresh
 * temporary directory, with the root set to a folder inside it that does not exist yet, so the
 * getters have to make what they return. The root is shared by the process, which is why the
 * fixture empties it again after each test.
 */
#include "Platform/Base/AppFolders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace base {
namespace app_folders_test {
namespace {

namespace fs = std::filesystem;

// The root lies one level below dir_, which leaves room beside it for other roots, blocking files
// and symlink targets that all go when dir_ is deleted.
class AppFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char templ[] = "/tmp/appfolders-test-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
    root_ = dir_ + "/root";
    AppFolders::setRoot(root_);
  }
  void TearDown() override {
    AppFolders::setRoot("");
    std::error_code ec;
    // The error_code form keeps a failed deletion from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
  std::string root_;
};

TEST_F(AppFoldersTest, FoldersAreCreatedUnderTheRootWithTheirNames) {
  struct Case {
    std::string (*get)();
    const char* relative;
  } cases[] = {
      {&AppFolders::documents, "Documents"},
      {&AppFolders::library, "Library"},
      {&AppFolders::caches, "Library/Caches"},
      {&AppFolders::applicationSupport, "Library/Application Support"},
      {&AppFolders::preferences, "Library/Preferences"},
      {&AppFolders::tmp, "tmp"},
  };
  for (const auto& c : cases) {
    std::string path = c.get();
    EXPECT_EQ(path, root_ + "/" + c.relative);
    EXPECT_TRUE(fs::is_directory(path)) << path;
  }
}

TEST_F(AppFoldersTest, SetRootSwitchesAndEmptyReturnsToTheEnvironmentRoot) {
  std::string other = dir_ + "/other";
  AppFolders::setRoot(other + "/");
  EXPECT_EQ(AppFolders::root(), other);
  EXPECT_EQ(AppFolders::documents(), other + "/Documents");

  ::setenv("TABRIN_APP_ROOT", (dir_ + "/from-env").c_str(), 1);
  // With the root emptied, root() answers from TABRIN_APP_ROOT; the variable is unset afterwards
  // so that later tests do not inherit it.
  AppFolders::setRoot("");
  EXPECT_EQ(AppFolders::root(), dir_ + "/from-env");
  ::unsetenv("TABRIN_APP_ROOT");
}

TEST_F(AppFoldersTest, SecureFolderIsOwnerOnlyAndNeverLocal) {
  std::string secure = AppFolders::secure();
  ASSERT_FALSE(secure.empty());
  struct stat st {};
  ASSERT_EQ(::stat(secure.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(AppFolders::isLocalPath(secure));
  EXPECT_FALSE(AppFolders::isLocalPath(secure + "/items.dat"));
  // This path begins with the documents folder and reaches the secure one only through "..", so a
  // plain prefix comparison would take it for local.
  EXPECT_FALSE(AppFolders::isLocalPath(AppFolders::documents() + "/../Secure/items.dat"));
}

TEST_F(AppFoldersTest, FallsBackToTheSystemTemporaryFolderWhenTheRootCannotBeMade) {
  // A file where the root should be: no folder can be made beneath it.
  std::string blocker = dir_ + "/blocker";
  std::FILE* f = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  AppFolders::setRoot(blocker);
  std::string docs = AppFolders::documents();
  EXPECT_TRUE(fs::is_directory(docs));
  // rfind with position 0 looks at the start only, so any result but 0 means the folder does not
  // lie under the blocker.
  EXPECT_NE(docs.rfind(blocker, 0), 0u);
}

TEST_F(AppFoldersTest, IsLocalPathOnlyForCanonicalPathsUnderTheRoot) {
  std::string docs = AppFolders::documents();
  fs::create_directories(dir_ + "/outside");
  std::error_code ec;
  fs::create_directory_symlink(dir_ + "/outside", docs + "/escape", ec);
  ASSERT_FALSE(ec);

  struct Case {
    std::string path;
    bool local;
  } cases[] = {
      {docs + "/a.png", true},                     // need not exist yet
      {docs + "/new/deeper/a.png", true},
      {AppFolders::caches() + "/./x/../y.jpg", true},
      {root_, true},
      {docs + "/../../outside/a.png", false},      // climbs out
      {docs + "/escape/a.png", false},             // symlink out of the root
      {root_ + "-sibling/a.png", false},           // shares the prefix only
      {"Documents/a.png", false},                  // relative
      {"", false},
      {"/var/mobile/a.png", false},
      {"http://host/" + docs, false},
  };
  for (const auto& c : cases) EXPECT_EQ(AppFolders::isLocalPath(c.path), c.local) << c.path;
}

TEST_F(AppFoldersTest, SafeFileNameKeepsPlainTokensAndHashesTheRest) {
  // An id of 64 characters is kept and one of 65 is hashed. "h_0123" has plain characters only but
  // is hashed too, so a kept id cannot pass for the hashed name of another.
  struct Case {
    const char* id;
    bool kept;
  } cases[] = {
      {"12345", true}, {"user_1.name-x", true}, {"a", true},
      {"..", false}, {".", false}, {"", false}, {"a/b", false}, {"../etc", false},
      {"名字", false}, {"a b", false}, {"h_0123", false},
      {"0123456789012345678901234567890123456789012345678901234567890123", true},
      {"01234567890123456789012345678901234567890123456789012345678901234", false},
  };
  std::set<std::string> seen;
  for (const auto& c : cases) {
    std::string name = AppFolders::safeFileName(c.id);
    if (c.kept) {
      EXPECT_EQ(name, c.id);
    } else {
      // 34 is the "h_" prefix plus the 32 hex digits of an MD5.
      EXPECT_EQ(name.size(), 34u) << c.id;
      EXPECT_EQ(name.rfind("h_", 0), 0u) << c.id;
      EXPECT_EQ(name.find_first_not_of("h_0123456789abcdef"), std::string::npos) << name;
    }
    // The set spans the whole table, so kept and hashed names are checked against each other as
    // well.
    EXPECT_TRUE(seen.insert(name).second) << "collision for " << c.id;
  }
  // Stable: the same id always gives the same name (and it is the MD5 of the id).
  EXPECT_EQ(AppFolders::safeFileName("a/b"), AppFolders::safeFileName("a/b"));
  EXPECT_EQ(AppFolders::safeFileName(""), "h_d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(AppFoldersTest, EnsureSubfolderCreatesNestedFolders) {
  std::string path = AppFolders::ensureSubfolder(AppFolders::caches(), "LetterPager/blue");
  EXPECT_EQ(path, AppFolders::caches() + "/LetterPager/blue");
  EXPECT_TRUE(fs::is_directory(path));
  // An empty parent gives an empty path, not "/x" at the top of the file system.
  EXPECT_EQ(AppFolders::ensureSubfolder("", "x"), "");
}

}  // namespace
}  // namespace app_folders_test
}  // namespace base
