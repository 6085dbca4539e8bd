// The app's folders by name: where each lands, what is refused, the bundle copy that keeps an
// existing file, the listings, and the once-per-run date refresh of cached files.
#include "Toolkit/PersistentDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace persistent_directory_test {
namespace {

using base::AppFolders;
using base::FileUtil;

// Each folder name is checked twice over: the returned string must match a path built from
// caches(), and the disk must show whether a folder was made.
TEST(PersistentDirectory, NamedFoldersLiveUnderCachesAndAreCreated) {
  base::test::TaskEnvironment env;
  const std::string voice = PersistentDirectory::persistentDirectory("voice");
  EXPECT_EQ(voice, AppFolders::caches() + "/voice");
  EXPECT_TRUE(FileUtil::isDirectory(voice));
  // A repeat call on a folder that now exists gives the same path, so callers can ask by name each
  // time instead of storing the result.
  EXPECT_EQ(PersistentDirectory::persistentDirectory("voice"), voice);
  EXPECT_EQ(PersistentDirectory::persistentDirectory("LetterPager/default0"),
            AppFolders::caches() + "/LetterPager/default0");
  // Here the name is the last component inside "cache"; the next check covers only the parent
  // folder, not an entry called "weather".
  EXPECT_EQ(PersistentDirectory::cachePath("weather"), AppFolders::caches() + "/cache/weather");
  EXPECT_TRUE(FileUtil::isDirectory(AppFolders::caches() + "/cache"));
  // Download staging follows the same rule: it can always be fetched again.
  EXPECT_EQ(PersistentDirectory::createTmpFilePath(), AppFolders::caches() + "/downloadTmp");
  // The path form names the same folder and makes nothing.
  EXPECT_EQ(PersistentDirectory::persistentDirectoryPath("voice"), voice);
  EXPECT_EQ(PersistentDirectory::persistentDirectoryPath("pages/7/new"),
            AppFolders::caches() + "/pages/7/new");
  // Looking at the topmost component, "pages", rather than the full path also catches a lookup
  // that made only the parent folders.
  EXPECT_FALSE(FileUtil::exists(AppFolders::caches() + "/pages"));
}

// The file name comes from the id, and the asset path contributes at most its extension.
TEST(PersistentDirectory, ExportedSongsAreNamedByTheirLibraryIdAndAPlainExtension) {
  base::test::TaskEnvironment env;
  const std::string folder = AppFolders::caches() + "/Export";
  struct Case {
    const char* id;
    const char* asset;
    std::string path;
  };
  // The extension is read from the last path component, so the dot in "/music.d/song" doesn't
  // count. One with a space ("m 4a") or of ten letters ("waytoolong") is dropped whole, not
  // trimmed, leaving the bare id.
  const Case cases[] = {
      {"00aa11bb", "/music/晴天.m4a", folder + "/00aa11bb.m4a"},
      {"00aa11bb", "/music/no-extension", folder + "/00aa11bb"},
      {"00aa11bb", "/music.d/song", folder + "/00aa11bb"},
      {"00aa11bb", "/music/x.m 4a", folder + "/00aa11bb"},
      {"00aa11bb", "/music/x.waytoolong", folder + "/00aa11bb"},
      // An id that is no plain token never becomes a path of its own.
      {"../../etc", "/music/a.mp3", folder + "/" + AppFolders::safeFileName("../../etc") + ".mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asset);
    EXPECT_EQ(PersistentDirectory::exportedSongPath(c.id, c.asset), c.path);
  }
  // The test makes no folder itself, so this relies on the exportedSongPath calls in the loop
  // above having run first.
  EXPECT_TRUE(FileUtil::isDirectory(folder));
  EXPECT_NE(PersistentDirectory::exportedSongPath("song-1", "/a.mp3"),
            PersistentDirectory::exportedSongPath("song-2", "/a.mp3"))
      << "two songs of one title stay two files";
}

TEST(PersistentDirectory, NamesThatWouldLeaveTheirFolderAreRefused) {
  base::test::TaskEnvironment env;
  // "a/../../b" starts inside but climbs one level too far. "a//b", "./a" and "a/" would stay
  // inside, yet they are refused as well: an empty or "." component is enough to reject a name.
  for (const char* name : {"", "/etc", "..", "../x", "a/../../b", "a//b", "./a", "a/"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PersistentDirectory::persistentDirectory(name), "");
    EXPECT_EQ(PersistentDirectory::persistentDirectoryPath(name), "");
    // "/etc" is left out because the typed form accepts a single leading slash, as checked after
    // the loop. The empty name still gets here, since its first character is the terminator, and
    // it must be refused.
    if (name[0] != '/') {
      EXPECT_FALSE(PersistentDirectory::pathWithSubpath(name, PersistentDirectory::kLibrary));
    }
    EXPECT_FALSE(PersistentDirectory::moveFilesBuddleToDocs(name, "LetterPager"));
  }
  // cachePath takes a single component, unlike persistentDirectory, which accepts nested names
  // such as "LetterPager/default0".
  EXPECT_EQ(PersistentDirectory::cachePath("a/b"), "");
  // Typed subpaths are written with a leading "/"; it never makes them absolute.
  EXPECT_EQ(PersistentDirectory::pathWithSubpath("/etc", PersistentDirectory::kLibrary),
            AppFolders::library() + "/etc");
  // Just one leading slash is tolerated; with a second one the subpath is refused.
  EXPECT_FALSE(PersistentDirectory::pathWithSubpath("//etc", PersistentDirectory::kLibrary));
}

// Types 0 to 2 select a root folder, and a number on either side of that range gives no value.
TEST(PersistentDirectory, TypedPaths) {
  base::test::TaskEnvironment env;
  EXPECT_EQ(PersistentDirectory::pathForType(0), AppFolders::documents());
  EXPECT_EQ(PersistentDirectory::pathForType(1), AppFolders::library());
  EXPECT_EQ(PersistentDirectory::pathForType(2), AppFolders::tmp());
  EXPECT_FALSE(PersistentDirectory::pathForType(3));
  EXPECT_FALSE(PersistentDirectory::pathForType(-1));
  // The subpath is well formed, so the refusal can come only from the type.
  EXPECT_FALSE(PersistentDirectory::createPathWithSubpath("Caches/u/x", 3));

  auto page = PersistentDirectory::pathWithSubpath("/Caches/42/novel_news/3", 1);
  ASSERT_TRUE(page);
  EXPECT_EQ(*page, AppFolders::library() + "/Caches/42/novel_news/3");
  // This must run before createPathWithSubpath below, which makes the same folder with its missing
  // parents and returns an equal path.
  EXPECT_FALSE(FileUtil::exists(*page));
  EXPECT_EQ(PersistentDirectory::createPathWithSubpath("/Caches/42/novel_news/3", 1), page);
  EXPECT_TRUE(FileUtil::isDirectory(*page));
}

TEST(PersistentDirectory, BundleCopyKeepsAnExistingFile) {
  base::test::TaskEnvironment env;
  auto resource = base::Bundle::pathForResource("Info.json", "");
  ASSERT_TRUE(resource);
  const std::string copied = AppFolders::caches() + "/Papers/Info.json";
  EXPECT_TRUE(PersistentDirectory::moveFilesBuddleToDocs("Info.json", "Papers"));
  EXPECT_EQ(FileUtil::readFile(copied), FileUtil::readFile(*resource));
  // Despite "move" in the method's name, the bundle's own file has to remain after the copy.
  EXPECT_TRUE(FileUtil::exists(*resource));

  // The copy gets content that differs from the resource; otherwise a second copy over it would go
  // unnoticed.
  ASSERT_TRUE(FileUtil::writeFile(copied, "mine"));
  // The list form returns nothing that is checked here, so the outcome is read from disk: the
  // existing file is kept and a name with no resource leaves no file behind.
  PersistentDirectory::moveFilesArrBuddleToDocs({"Info.json", "no-such-resource.png"}, "Papers");
  EXPECT_EQ(FileUtil::readFile(copied), "mine");
  EXPECT_FALSE(FileUtil::exists(AppFolders::caches() + "/Papers/no-such-resource.png"));
}

// Both listings are recursive, give full paths and leave out the starting folder. The vectors are
// compared in order, so a parent has to come before its contents.
TEST(PersistentDirectory, ListsEverythingOrFoldersOnly) {
  base::test::TaskEnvironment env;
  const std::string top = PersistentDirectory::persistentDirectory("walk");
  ASSERT_TRUE(FileUtil::createDirectory(top + "/a/b"));
  ASSERT_TRUE(FileUtil::writeFile(top + "/a/b/p.png", "x"));
  EXPECT_EQ(PersistentDirectory::readAllDocs(top),
            (std::vector<std::string>{top + "/a", top + "/a/b"}));
  EXPECT_EQ(PersistentDirectory::readAllFilesOfDoc(top),
            (std::vector<std::string>{top + "/a", top + "/a/b", top + "/a/b/p.png"}));
  EXPECT_TRUE(PersistentDirectory::readAllDocs(top + "/missing").empty());
}

TEST(PersistentDirectory, RenameReportsFailure) {
  base::test::TaskEnvironment env;
  const std::string dir = PersistentDirectory::persistentDirectory("rename");
  ASSERT_TRUE(FileUtil::writeFile(dir + "/old", "x"));
  EXPECT_TRUE(PersistentDirectory::reNameOldPath(dir + "/old", dir + "/new"));
  EXPECT_EQ(FileUtil::readFile(dir + "/new"), "x");
  // The first rename took "old" away, so this one fails for want of a source.
  EXPECT_FALSE(PersistentDirectory::reNameOldPath(dir + "/old", dir + "/other"));
}

// Ages are in seconds. A file 30 seconds old keeps its date and one 120 seconds old is brought up
// to now, so the threshold lies somewhere between them.
TEST(PersistentDirectory, RefreshesAnOldCachedFileOncePerRun) {
  base::test::TaskEnvironment env;
  const std::string dir = PersistentDirectory::persistentDirectory("refresh");
  const double now = base::Clock::now();
  struct Case {
    const char* name;
    double age;
    bool refreshed;
  } cases[] = {{"recent.png", 30, false}, {"old.png", 120, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    ASSERT_TRUE(FileUtil::writeFile(path, "x"));
    ASSERT_TRUE(FileUtil::setModificationDate(path, now - c.age));
    PersistentDirectory::updateModifiedDateForPath(path);
    const double after = *FileUtil::modificationDate(path);
    if (c.refreshed) {
      // The clock is read again because the refresh happens after "now" was taken; the tolerance
      // absorbs the time between the two.
      EXPECT_NEAR(after, base::Clock::now(), 2.0);
    } else {
      EXPECT_NEAR(after, now - c.age, 1.0);
    }
    // The second consideration of the same path in this run changes nothing.
    ASSERT_TRUE(FileUtil::setModificationDate(path, now - 600));
    // At 600 seconds the file is well past the age that triggered a refresh for "old.png", so only
    // the memory of the earlier call can hold it back. For "recent.png" this shows that a call
    // which refreshed nothing still uses up the path's turn.
    PersistentDirectory::updateModifiedDateForPath(path);
    EXPECT_NEAR(*FileUtil::modificationDate(path), now - 600, 1.0);
  }
  // A path with no file is passed over without creating one.
  PersistentDirectory::updateModifiedDateForPath(dir + "/missing.png");
  EXPECT_FALSE(FileUtil::exists(dir + "/missing.png"));
}

}  // namespace
}  // namespace persistent_directory_test
