/*
 * Exercises RandomAccessFile against real files in a fresh temporary folder that the fixture makes
 * before each test and removes after it. The tests open a file, write at offsets, and read back to
 * pin down lengths, zero-filled gaps and short reads. The last test drives two handles on one path
 * from separate threads.
 */
#include "Platform/Base/RandomAccessFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace base {
namespace random_access_file_test {
namespace {

namespace fs = std::filesystem;

class RandomAccessFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char templ[] = "/tmp/rafile-test-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    // With an error_code, remove_all reports a failed cleanup through ec instead of throwing out
    // of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
};

TEST_F(RandomAccessFileTest, NewFileHasItsLengthAndUnwrittenBytesReadAsZero) {
  auto file = RandomAccessFile::open(dir_ + "/media.cache", 1000);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->length(), 1000u);
  ASSERT_TRUE(file->writeAt(500, "hello"));
  ASSERT_TRUE(file->flush());
  // Bytes 498 to 506: two zeros, "hello" at 500 to 504, two zeros. The explicit 9 is needed
  // because a plain C string would end at the first NUL.
  EXPECT_EQ(file->readAt(498, 9), std::string("\0\0hello\0\0", 9));
  EXPECT_EQ(file->length(), 1000u);
}

TEST_F(RandomAccessFileTest, ReopeningNeverTruncatesNorResizes) {
  const std::string path = dir_ + "/media.cache";
  {
    auto file = RandomAccessFile::open(path, 100);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->writeAt(0, "abc"));
  }
  auto again = RandomAccessFile::open(path, 5);  // the length is only for a new file
  ASSERT_TRUE(again);
  EXPECT_EQ(again->length(), 100u);
  EXPECT_EQ(again->readAt(0, 3), "abc");
}

TEST_F(RandomAccessFileTest, ReadsAreShortAtTheEndAndEmptyPastIt) {
  auto file = RandomAccessFile::open(dir_ + "/f", 0);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->writeAt(0, "0123456789"));
  EXPECT_EQ(file->readAt(7, 100), "789");
  EXPECT_EQ(file->readAt(10, 5), "");
  EXPECT_EQ(file->readAt(1u << 30, 5), "");
  EXPECT_EQ(file->readAt(0, 0), "");
  // A huge request on a small file allocates only what is there.
  EXPECT_EQ(file->readAt(0, static_cast<std::size_t>(-1)), "0123456789");
}

TEST_F(RandomAccessFileTest, WritingPastTheEndGrowsTheFile) {
  auto file = RandomAccessFile::open(dir_ + "/f", 4);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->writeAt(8, "xy"));
  EXPECT_EQ(file->length(), 10u);
  // Offsets 4 to 7 were neither in the original length nor written, yet read as zero. Cutting to 9
  // then drops "y" at offset 9.
  EXPECT_EQ(file->readAt(0, 10), std::string("\0\0\0\0\0\0\0\0xy", 10));
  ASSERT_TRUE(file->setLength(9));
  EXPECT_EQ(file->readAt(8, 5), "x");
}

TEST_F(RandomAccessFileTest, OpenFailsCleanly) {
  EXPECT_EQ(RandomAccessFile::open(dir_ + "/missing/dir/f", 10), nullptr);
  EXPECT_EQ(RandomAccessFile::open(dir_, 10), nullptr);  // a folder
  EXPECT_EQ(RandomAccessFile::open("", 10), nullptr);
}

TEST_F(RandomAccessFileTest, ConcurrentWritersThroughTwoHandlesNeverTear) {
  const std::string path = dir_ + "/shared";
  constexpr std::size_t kBlock = 4096;
  // Opening with kBlock gives a file of zeros, so a read that comes before either writer still
  // sees one uniform block.
  auto a = RandomAccessFile::open(path, kBlock);
  auto b = RandomAccessFile::open(path, kBlock);
  ASSERT_TRUE(a && b);
  const std::string blockA(kBlock, 'a');
  const std::string blockB(kBlock, 'b');
  std::thread writerA([&] {
    for (int i = 0; i < 200; ++i) a->writeAt(0, blockA);
  });
  std::thread writerB([&] {
    for (int i = 0; i < 200; ++i) b->writeAt(0, blockB);
  });
  bool torn = false;
  for (int i = 0; i < 200 && !torn; ++i) {
    auto got = a->readAt(0, kBlock);
    ASSERT_TRUE(got);
    // A whole block repeats its first byte, so a different byte means the read mixed two writes.
    torn = got->find_first_not_of((*got)[0]) != std::string::npos;
  }
  writerA.join();
  writerB.join();
  EXPECT_FALSE(torn);
}

}  // namespace
}  // namespace random_access_file_test
}  // namespace base
