/*
 * Runs FileUtil against real files in a temporary folder made for each test and removed
 * afterwards. Paths are built relative to that folder by path(), and touch() makes one-byte files
 * with a chosen age. The tests cover atomic, in-place and private writes with their permission
 * bits, then reading, attributes, listing, clean-up by age or extension, unique names, links and
 * moves. Failures are expected as false, nullopt or an empty list, and where it matters a test
 * also checks that nothing was changed on disk.
 */
#include "Platform/Base/FileUtil.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace base {
namespace file_util_test {
namespace {

namespace fs = std::filesystem;

class FileUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/fileutil-test-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    // Gives the owner full rights on the folder first, because removing its entries needs write
    // and search permission. Errors go to ec so that tear-down does not throw.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& relative) const { return dir_ + "/" + relative; }
  // An mtime of 0 leaves the time of writing in place. A failed ASSERT here returns from this
  // helper only; the calling test is marked failed but carries on.
  void touch(const std::string& relative, double mtime = 0) {
    ASSERT_TRUE(FileUtil::writeFile(path(relative), "x", false));
    if (mtime > 0) {
      ASSERT_TRUE(FileUtil::setModificationDate(path(relative), mtime));
    }
  }
  std::string dir_;
};

TEST_F(FileUtilTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  const std::string file = path("data.bin");
  // The length of 4 keeps the bytes after the NUL, so the test covers content that is neither a C
  // string nor valid UTF-8.
  const std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(FileUtil::writeFile(file, binary));
  EXPECT_EQ(FileUtil::readFile(file), binary);

  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(FileUtil::writeFile(file, "second, longer content"));
  EXPECT_EQ(FileUtil::readFile(file), "second, longer content");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "overwrite keeps the file's permissions";

  EXPECT_EQ(FileUtil::contentsOfDirectory(dir_), std::vector<std::string>{"data.bin"});
}

// An atomic write makes a new file as open() would under the process's mask, keeps a replaced
// file's mode as it was (bits the mask would take included), and a private file is 0600 under
// any mask; no temporary file is left beside them.
TEST_F(FileUtilTest, AtomicWritesTakeTheMaskForNewFilesAndKeepAReplacedFilesMode) {
  // New files start from 0644 less the mask: 022 leaves 0644, 077 leaves 0600, 027 leaves 0640,
  // and 0 still gives 0644, not 0666. The replaced modes include bits the mask would remove, such
  // as 0640 under 077.
  struct Case {
    mode_t mask;
    mode_t newFile;
    mode_t replacedFile;  // chmod before the write, kept after it
  } cases[] = {{022, 0644, 0640}, {077, 0600, 0640}, {027, 0640, 0604}, {0, 0644, 0666}};
  // The mask belongs to the whole process and can be read only by setting it, so the old value is
  // kept here and put back after the loop.
  const mode_t previous = ::umask(022);
  auto modeOf = [](const std::string& path) {
    struct stat st {};
    // If stat fails this gives 07777, a mode no row expects, so the comparison fails instead of
    // passing by accident.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    ::umask(c.mask);
    const std::string fresh = path("new-" + std::to_string(c.mask));
    ASSERT_TRUE(FileUtil::writeFile(fresh, "new"));
    EXPECT_EQ(modeOf(fresh), c.newFile);
    const std::string kept = path("kept-" + std::to_string(c.mask));
    // The file is made first and then given its mode by chmod, which ignores the mask; the later
    // atomic write has to carry that mode over.
    ASSERT_TRUE(FileUtil::writeFile(kept, "old", false));
    ::chmod(kept.c_str(), c.replacedFile);
    ASSERT_TRUE(FileUtil::writeFile(kept, "replaced"));
    EXPECT_EQ(modeOf(kept), c.replacedFile);
    EXPECT_EQ(FileUtil::readFile(kept), "replaced");
    const std::string secret = path("secret-" + std::to_string(c.mask));
    ASSERT_TRUE(FileUtil::writePrivateFile(secret, "mine"));
    EXPECT_EQ(modeOf(secret), 0600u);
  }
  ::umask(previous);
  // Three files for each of the four rows make 12; a temporary file left behind would raise the
  // count.
  EXPECT_EQ(FileUtil::contentsOfDirectory(dir_).size(), std::size(cases) * 3);
}

TEST_F(FileUtilTest, NonAtomicWriteTruncatesInPlaceKeepingTheInode) {
  const std::string file = path("plain.txt");
  ASSERT_TRUE(FileUtil::writeFile(file, "long long content", false));
  auto before = FileUtil::attributes(file);
  ASSERT_TRUE(FileUtil::writeFile(file, "short", false));
  EXPECT_EQ(FileUtil::readFile(file), "short");
  // The same file number means the old file was truncated and rewritten. Other hard links and open
  // descriptors therefore see the new content, which a replacement by rename would not give them.
  EXPECT_EQ(FileUtil::attributes(file)->fileNumber, before->fileNumber);
}

TEST_F(FileUtilTest, PrivateFileIsOwnerOnlyEvenWhenReplacingAWiderOne) {
  const std::string file = path("secret");
  ASSERT_TRUE(FileUtil::writeFile(file, "old", false));
  ::chmod(file.c_str(), 0644);
  // Unlike writeFile, this does not take over the mode of the file it replaces: 0644 becomes 0600.
  ASSERT_TRUE(FileUtil::writePrivateFile(file, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(FileUtil::readFile(file), "new");
}

TEST_F(FileUtilTest, WriteIntoAMissingFolderFailsCleanly) {
  // Neither way of writing creates missing parent folders; callers have to make them first.
  EXPECT_FALSE(FileUtil::writeFile(path("no/such/file"), "x"));
  EXPECT_FALSE(FileUtil::writeFile(path("no/such/file"), "x", false));
  EXPECT_FALSE(FileUtil::writeFile("", "x"));
}

TEST_F(FileUtilTest, ReadingMissingUnreadableOrNonFilesGivesNothing) {
  EXPECT_EQ(FileUtil::readFile(path("missing")), std::nullopt);
  // A folder gives nullopt, not an empty string, so callers can tell an unreadable path from an
  // empty file.
  EXPECT_EQ(FileUtil::readFile(dir_), std::nullopt);
  EXPECT_EQ(FileUtil::readFile(""), std::nullopt);
  touch("locked");
  ::chmod(path("locked").c_str(), 0);
  if (::geteuid() != 0) {  // root reads anything
    EXPECT_EQ(FileUtil::readFile(path("locked")), std::nullopt);
  }

  ASSERT_TRUE(FileUtil::writeFile(path("text"), "校园 ok"));
  EXPECT_EQ(FileUtil::readText(path("text")), "校园 ok");
  ASSERT_TRUE(FileUtil::writeFile(path("bad"), "ab\xc3"));  // truncated sequence
  // readText checks for valid UTF-8: C3 opens a two-byte sequence that never ends. readFile
  // returns the same bytes untouched, as the last check shows.
  EXPECT_EQ(FileUtil::readText(path("bad")), std::nullopt);
  // These bytes would encode U+D800, a surrogate, which UTF-8 does not allow even though the
  // sequence is complete.
  ASSERT_TRUE(FileUtil::writeFile(path("surrogate"), "\xed\xa0\x80"));
  EXPECT_EQ(FileUtil::readText(path("surrogate")), std::nullopt);
  EXPECT_EQ(FileUtil::readFile(path("bad")), "ab\xc3");
}

TEST_F(FileUtilTest, AttributesAndModificationDate) {
  ASSERT_TRUE(FileUtil::writeFile(path("f"), "12345"));
  auto a = FileUtil::attributes(path("f"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->size, 5u);
  EXPECT_FALSE(a->isDirectory);
  EXPECT_EQ(FileUtil::fileSize(path("f")), 5u);
  EXPECT_TRUE(FileUtil::attributes(dir_)->isDirectory);

  // The half second shows that fractions survive, and .5 is exact in binary, so the comparison
  // does not depend on rounding.
  ASSERT_TRUE(FileUtil::setModificationDate(path("f"), 1400000000.5));
  EXPECT_DOUBLE_EQ(*FileUtil::modificationDate(path("f")), 1400000000.5);

  EXPECT_EQ(FileUtil::attributes(path("missing")), std::nullopt);
  EXPECT_EQ(FileUtil::fileSize(path("missing")), std::nullopt);
  EXPECT_FALSE(FileUtil::setModificationDate(path("missing"), 1.0));
  // Neither 1e300 nor NaN can be turned into a file time. Both are refused, and the date set
  // earlier must still be there afterwards.
  EXPECT_FALSE(FileUtil::setModificationDate(path("f"), 1e300));
  EXPECT_FALSE(FileUtil::setModificationDate(path("f"), std::nan("")));
  EXPECT_DOUBLE_EQ(*FileUtil::modificationDate(path("f")), 1400000000.5);
}

TEST_F(FileUtilTest, CreateDirectoryAndExistence) {
  // With false as second argument missing parents are not created, so a/b/c fails here; the
  // default on the next line creates them.
  EXPECT_FALSE(FileUtil::createDirectory(path("a/b/c"), false));
  EXPECT_TRUE(FileUtil::createDirectory(path("a/b/c")));
  EXPECT_TRUE(FileUtil::createDirectory(path("a/b/c")));  // existing is fine
  EXPECT_TRUE(FileUtil::isDirectory(path("a/b")));
  touch("file");
  EXPECT_TRUE(FileUtil::exists(path("file")));
  EXPECT_FALSE(FileUtil::isDirectory(path("file")));
  // A regular file stands where the parent folder should be, so this fails even with parents
  // allowed.
  EXPECT_FALSE(FileUtil::createDirectory(path("file/sub")));
  EXPECT_FALSE(FileUtil::exists(path("nothing")));
}

TEST_F(FileUtilTest, EnumerateIsDeepAndSortedByPath) {
  FileUtil::createDirectory(path("b/inner"));
  FileUtil::createDirectory(path("a"));
  touch("b/inner/z.txt");
  touch("b/2.txt");
  touch("a/1.txt");
  touch("c.txt");
  // A link to a folder is listed, never followed (no loops, no escape).
  ASSERT_TRUE(FileUtil::symlink(dir_, path("a/loop")));

  // Paths come back relative to the folder, and folders are listed as well as files. Sorting by
  // the full path puts each folder directly before its contents here.
  EXPECT_EQ(FileUtil::enumerate(dir_),
            (std::vector<std::string>{"a", "a/1.txt", "a/loop", "b", "b/2.txt", "b/inner",
                                      "b/inner/z.txt", "c.txt"}));
  // The link a/loop is left out although it points to a folder: a link does not count as a
  // directory here.
  EXPECT_EQ(FileUtil::enumerateDirectories(dir_),
            (std::vector<std::string>{"a", "b", "b/inner"}));
  EXPECT_EQ(FileUtil::contentsOfDirectory(dir_), (std::vector<std::string>{"a", "b", "c.txt"}));
  EXPECT_TRUE(FileUtil::enumerate(path("missing")).empty());
  EXPECT_TRUE(FileUtil::contentsOfDirectory(path("missing")).empty());
}

TEST_F(FileUtilTest, RemoveOlderThanDeletesOldestFirstWithinThePerPassLimit) {
  // The current time is passed in, so the ages below are exact and do not depend on the clock.
  const double now = 1'700'000'000;
  const double week = 604800;
  touch("oldest", now - 3 * week);
  touch("older", now - 2 * week);
  // One second past the limit, while the next file is ten seconds short of it; together they pin
  // the cut-off closely.
  touch("old", now - week - 1);
  touch("fresh", now - week + 10);
  touch("new", now - 5);
  FileUtil::createDirectory(path("folder"));
  FileUtil::setModificationDate(path("folder"), now - 10 * week);  // folders are not files

  // Three files are overdue but the limit is 2, so the two oldest go and the third waits for the
  // next pass, which returns 1. The pass after that finds nothing and returns 0.
  EXPECT_EQ(FileUtil::removeOlderThan(dir_, week, 2, now), 2u);
  EXPECT_FALSE(FileUtil::exists(path("oldest")));
  EXPECT_FALSE(FileUtil::exists(path("older")));
  EXPECT_TRUE(FileUtil::exists(path("old")));

  EXPECT_EQ(FileUtil::removeOlderThan(dir_, week, 2, now), 1u);
  EXPECT_EQ(FileUtil::removeOlderThan(dir_, week, 2, now), 0u);
  EXPECT_EQ(FileUtil::contentsOfDirectory(dir_),
            (std::vector<std::string>{"folder", "fresh", "new"}));
  EXPECT_EQ(FileUtil::removeOlderThan(path("missing"), week, 2, now), 0u);
}

TEST_F(FileUtilTest, DeleteFilesWithExtensionMatchesTheWholeExtension) {
  for (const char* n : {"a.txt", "b.txt", "c.txtx", "d.TXT", "txt", ".txt", "e.jpg"}) touch(n);
  FileUtil::createDirectory(path("sub"));
  touch("sub/f.txt");
  // Only a.txt and b.txt count. The match is case-sensitive, a name that is only .txt has no
  // extension, and subfolders are not searched, so sub/f.txt stays.
  EXPECT_EQ(FileUtil::deleteFilesWithExtension(dir_, "txt"), 2u);
  EXPECT_EQ(FileUtil::contentsOfDirectory(dir_),
            (std::vector<std::string>{".txt", "c.txtx", "d.TXT", "e.jpg", "sub", "txt"}));
  EXPECT_TRUE(FileUtil::exists(path("sub/f.txt")));
}

TEST_F(FileUtilTest, UniqueFilesNeverReplaceExistingOnes) {
  ASSERT_TRUE(FileUtil::writeFile(path("20140514113320.jpg"), "keep me"));
  // The plain name is taken, so a number is added. The file is created empty at once, which
  // reserves the name and makes the second call move on to _2.
  auto first = FileUtil::createUniqueFile(dir_, "20140514113320", "jpg");
  auto second = FileUtil::createUniqueFile(dir_, "20140514113320", "jpg");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, path("20140514113320_1.jpg"));
  EXPECT_EQ(*second, path("20140514113320_2.jpg"));
  EXPECT_EQ(FileUtil::readFile(path("20140514113320.jpg")), "keep me");
  EXPECT_EQ(FileUtil::readFile(*first), "");

  // With an empty extension no dot is added.
  EXPECT_EQ(FileUtil::createUniqueFile(dir_, "T", ""), path("T"));
  // A slash in the name or in the extension is refused, so the new file cannot land outside the
  // given folder.
  EXPECT_EQ(FileUtil::createUniqueFile(dir_, "../escape", "jpg"), std::nullopt);
  EXPECT_EQ(FileUtil::createUniqueFile(dir_, "x", "a/b"), std::nullopt);
  EXPECT_EQ(FileUtil::createUniqueFile(path("missing"), "x", "jpg"), std::nullopt);
}

TEST_F(FileUtilTest, HardLinkSharesTheInodeAndSymlinkResolves) {
  ASSERT_TRUE(FileUtil::writeFile(path("clip.mp4"), "video"));
  FileUtil::createDirectory(path("AVLink"));
  ASSERT_TRUE(FileUtil::hardLink(path("clip.mp4"), path("AVLink/clip.mp4")));
  // Both names share one file number, so this is a second name for the same data and not a copy.
  EXPECT_EQ(FileUtil::attributes(path("AVLink/clip.mp4"))->fileNumber,
            FileUtil::attributes(path("clip.mp4"))->fileNumber);
  EXPECT_FALSE(FileUtil::hardLink(path("clip.mp4"), path("AVLink/clip.mp4")));  // exists
  EXPECT_FALSE(FileUtil::hardLink(path("missing"), path("x")));

  ASSERT_TRUE(FileUtil::symlink(path("AVLink"), path("link")));
  auto real = FileUtil::realPath(path("link/./clip.mp4"));
  // The expected path is resolved too, because the temporary folder may itself lie behind a link.
  auto expected = FileUtil::realPath(path("AVLink/clip.mp4"));
  ASSERT_TRUE(real && expected);
  EXPECT_EQ(*real, *expected);
  EXPECT_EQ(FileUtil::realPath(path("missing")), std::nullopt);
}

TEST_F(FileUtilTest, MoveCopyAndRemove) {
  FileUtil::createDirectory(path("tree/sub"));
  ASSERT_TRUE(FileUtil::writeFile(path("tree/sub/f"), "content"));

  EXPECT_TRUE(FileUtil::copyItem(path("tree"), path("copy")));
  EXPECT_EQ(FileUtil::readFile(path("copy/sub/f")), "content");
  EXPECT_FALSE(FileUtil::copyItem(path("tree"), path("copy")));  // destination exists

  ASSERT_TRUE(FileUtil::writeFile(path("other"), "other"));
  // Returns true although nothing was copied: an existing destination counts as success here,
  // while copyItem reports it as a failure.
  EXPECT_TRUE(FileUtil::copyIfAbsent(path("other"), path("copy/sub/f")));
  EXPECT_EQ(FileUtil::readFile(path("copy/sub/f")), "content");  // left alone
  EXPECT_TRUE(FileUtil::copyIfAbsent(path("other"), path("copy/g")));
  EXPECT_EQ(FileUtil::readFile(path("copy/g")), "other");

  EXPECT_TRUE(FileUtil::moveItem(path("copy"), path("moved")));
  EXPECT_FALSE(FileUtil::exists(path("copy")));
  EXPECT_FALSE(FileUtil::moveItem(path("other"), path("moved")));  // destination exists
  EXPECT_FALSE(FileUtil::moveItem(path("missing"), path("x")));
  // A refused move leaves the source where it was.
  EXPECT_TRUE(FileUtil::exists(path("other")));

  EXPECT_TRUE(FileUtil::removeItem(path("moved")));
  EXPECT_FALSE(FileUtil::exists(path("moved")));
  // Success means the item is gone afterwards, so removing it twice is fine; an empty path is
  // still refused.
  EXPECT_TRUE(FileUtil::removeItem(path("moved")));  // absent is fine
  EXPECT_FALSE(FileUtil::removeItem(""));
}

}  // namespace
}  // namespace file_util_test
}  // namespace base
