/*
 * Tests a manager that keeps a partly downloaded file on disk together with a ".rangelist" text
 * naming the spans still missing. Filling a range takes it off that list, and the list reaches
 * zero spans when the file is complete. Ranges are half-open byte offsets, so 0-2 covers bytes 0
 * and 1. A new manager on the same path picks up where the last one stopped, because the list on
 * disk is the state they share. The last test covers the proxy server's registry, which hands out
 * one shared manager per path and has to be told when each user is finished.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Platform/Base/FileUtil.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/Proxy/TabrinFileRangeManager.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"

namespace range_cache_file_test {
namespace {

using Spans = std::vector<TabrinRange>;

class RangeCacheFileTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return env_.appRoot() + "/" + name; }
  static std::string read(const std::string& p) {
    return base::FileUtil::readFile(p).value_or("<missing>");
  }
  // A manager whose list is `list` for a file of `size` bytes.
  std::shared_ptr<TabrinFileRangeManager> managerWith(const std::string& name, std::uint32_t size,
                                                      const Spans& list) {
    // Both files must be in place before the manager is made, since it takes its list from disk at
    // that point.
    base::FileUtil::writeFile(path(name), std::string(size, '\0'));
    base::FileUtil::writeFile(path(name) + ".rangelist",
                              TabrinFileRangeManager::formatRangelist(size, list));
    return base::make<TabrinFileRangeManager>(path(name));
  }

  // Supplies the app root under which path() places the test files.
  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
};

TEST_F(RangeCacheFileTest, FillsTakeSpansOffTheListAndWriteItOut) {
  struct Case {
    const char* name;
    Spans before;
    // Half-open, like the spans: filling 0-2 of 0-1000 leaves 2-1000, and 20-20 is empty and
    // changes nothing.
    TabrinRange fill;
    Spans after;
    const char* file;  // the range-list file afterwards; nullptr: not written
  } cases[] = {
      {"first two bytes", {{0, 1000}}, {0, 2}, {{2, 1000}}, "1000\n2-1000"},
      {"a hole in the middle", {{2, 1000}}, {500, 600}, {{2, 500}, {600, 1000}}, "1000\n2-500\n600-1000"},
      {"the rest", {{2, 500}, {600, 1000}}, {0, 1000}, {}, "1000"},
      {"already there", {{2, 500}}, {0, 2}, {{2, 500}}, nullptr},
      // Covers one span whole and stops short of the next: the emptied span must not stay.
      {"covers one, stops before the next", {{2, 500}, {600, 1000}}, {0, 550}, {{600, 1000}},
       "1000\n600-1000"},
      {"inside one span", {{0, 1000}}, {10, 20}, {{0, 10}, {20, 1000}}, "1000\n0-10\n20-1000"},
      {"empty fill", {{0, 1000}}, {20, 20}, {{0, 1000}}, nullptr},
  };
  // Numbers the files, so that no case meets the data or list of an earlier one.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "f" + std::to_string(n++);
    auto m = managerWith(name, 1000, c.before);
    // With the list file gone, finding one afterwards proves that the fill wrote it, and
    // "<missing>" proves that it did not. The manager goes on working from the list it has already
    // read.
    base::FileUtil::removeItem(path(name) + ".rangelist");
    m->fillRange(c.fill);
    EXPECT_EQ(m->rangelist(), c.after);
    std::uint32_t missing = 0;
    for (const auto& s : c.after) missing += s.length();
    // filledSize() is held against the total length of the spans still listed: after 500-600 is
    // filled in 2-1000 it is 498 + 400 = 898.
    EXPECT_EQ(m->filledSize(), missing);
    // The manager is still alive here, so a changed list must be on disk without waiting for its
    // destruction.
    EXPECT_EQ(read(path(name) + ".rangelist"), c.file ? c.file : "<missing>");
    EXPECT_EQ(m->fileFullDownloaded(), c.after.empty());
  }
}

TEST_F(RangeCacheFileTest, MissingPartsAndReadability) {
  auto m = managerWith("a", 1000, {{2, 500}, {600, 1000}});
  EXPECT_EQ(m->rangelistClippedByRange({100, 700}), (Spans{{100, 500}, {600, 700}}));
  // 500-600 touches a missing span at both ends but shares no byte with either, so nothing is
  // clipped out.
  EXPECT_EQ(m->rangelistClippedByRange({500, 600}), Spans{});
  EXPECT_TRUE(m->readableForRange({0, 2}));
  EXPECT_TRUE(m->readableForRange({500, 600}));
  // Byte 2 is the first missing one, and a single missing byte makes the whole range unreadable.
  // In the same way 550-601 fails on byte 600 alone.
  EXPECT_FALSE(m->readableForRange({0, 3}));
  EXPECT_FALSE(m->readableForRange({550, 601}));
  // Nothing known yet: everything is missing, nothing is readable.
  auto unknown = base::make<TabrinFileRangeManager>(path("none"));
  EXPECT_EQ(unknown->rangelistClippedByRange({100, 700}), (Spans{{100, 700}}));
  EXPECT_FALSE(unknown->readableForRange({0, 1}));
}

TEST_F(RangeCacheFileTest, RangeListTextsAreCheckedWhole) {
  struct Case {
    // The total size, then one "start-end" per line. Spans must be non-empty, rising, within the
    // size and apart from each other: 0-10 followed by 10-20 is refused because they touch and
    // should be one span.
    const char* text;
    bool valid;
  } cases[] = {
      {"1000\n100-300\n400-1000", true}, {"1000", true},          {"0", true},
      {"1000\n", false},                 {"abc\n0-10", false},    {"", false},
      {"1000\n300-100", false},          {"1000\n0-2000", false}, {"1000\n400-1000\n100-300", false},
      {"1000\n5-5", false},              {"1000\n0-10\n10-20", false},
      {"99999999999", false},            {"1000\n-5-10", false},  {"1000\n0-10-20", false},
      {"+1000", false},                  {"1000\r\n0-10", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TabrinFileRangeManager::parseRangelist(c.text).has_value(), c.valid);
  }
  // A manager whose range-list file is damaged treats the file as wholly missing.
  base::FileUtil::writeFile(path("bad"), std::string(1000, 'x'));
  base::FileUtil::writeFile(path("bad") + ".rangelist", "1000\n");
  auto m = base::make<TabrinFileRangeManager>(path("bad"));
  // The trailing newline alone invalidates the list, although the size in it is right.
  EXPECT_FALSE(m->hasRangelist());
  m->beginFillWithFileSize(1000);
  EXPECT_EQ(m->rangelist(), (Spans{{0, 1000}}));
}

TEST_F(RangeCacheFileTest, DataSurvivesTheManagerAndAChangedLengthStartsAfresh) {
  std::string bytes(1000, '\0');
  // The bytes differ from one offset to another, 0 at offset 0 but 2100 mod 256 = 52 at offset
  // 300, so a chunk written to or read from the wrong place shows up.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  {
    auto m = base::make<TabrinFileRangeManager>(path("clip.streaming"));
    m->beginFillWithFileSize(1000);
    struct stat st {};
    ASSERT_EQ(::stat(path("clip.streaming").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 1000);  // the data file has its full length at once
    m->fillWithData(std::string_view(bytes).substr(0, 100), 0);
    m->fillWithData(std::string_view(bytes).substr(300, 100), 300);
  }
  EXPECT_EQ(read(path("clip.streaming.rangelist")), "1000\n100-300\n400-1000");
  {
    auto m = base::make<TabrinFileRangeManager>(path("clip.streaming"));
    EXPECT_EQ(m->rangelist(), (Spans{{100, 300}, {400, 1000}}));
    EXPECT_EQ(m->readDataForRange({300, 400}), bytes.substr(300, 100));
    // Runs over 300-400, which is already present; refilling known bytes is allowed and the two
    // remaining spans both go.
    m->fillWithData(std::string_view(bytes).substr(100), 100);
    EXPECT_EQ(m->readDataAtOffset(990, 100), bytes.substr(990));  // short at the end
    EXPECT_TRUE(m->fileFullDownloaded());
  }
  // A complete file keeps a list holding just its size, which tells it apart from a file with no
  // list.
  EXPECT_EQ(read(path("clip.streaming.rangelist")), "1000");
  {
    // The remote file now has another length: what was cached belongs to the old one.
    auto m = base::make<TabrinFileRangeManager>(path("clip.streaming"));
    m->beginFillWithFileSize(2000);
    EXPECT_EQ(m->rangelist(), (Spans{{0, 2000}}));
  }
  // A complete ".tmp" file takes its final name and loses its range list.
  {
    auto m = base::make<TabrinFileRangeManager>(path("song.mp3.tmp"));
    m->beginFillWithFileSize(10);
    m->fillWithData("0123456789", 0);
  }
  EXPECT_EQ(read(path("song.mp3")), "0123456789");
  EXPECT_EQ(read(path("song.mp3.tmp.rangelist")), "<missing>");
  EXPECT_EQ(read(path("song.mp3.tmp")), "<missing>");
}

// Every use of a cached file takes a manager and lets it go; its list is written (a write
// with two fsyncs) only when it changed since it was read or last written.
TEST_F(RangeCacheFileTest, AManagerLetGoRewritesItsListOnlyWhenItChanged) {
  // Tells a rewrite from an untouched file even when the text is the same. This relies on a write
  // putting a new file in place of the old one, which changes the inode.
  auto inodeOf = [](const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const std::string list = path("c.streaming.rangelist");
  managerWith("c.streaming", 1000, {{100, 1000}}).reset();
  const auto written = inodeOf(list);
  // 0 stands for a failed stat; without this check two missing files would compare as equal below.
  ASSERT_NE(written, 0u);
  {
    auto m = base::make<TabrinFileRangeManager>(path("c.streaming"));
    m->beginFillWithFileSize(1000);  // the same file: nothing changes
    EXPECT_TRUE(m->readableForRange({0, 100}));
    EXPECT_EQ(m->readDataForRange({0, 100}).size(), 100u);
  }
  EXPECT_EQ(inodeOf(list), written);
  EXPECT_EQ(read(list), "1000\n100-1000");
  {
    auto m = base::make<TabrinFileRangeManager>(path("c.streaming"));
    m->beginFillWithFileSize(1000);
    // Bytes 100-200 were missing, so this fill does change the list, from 100-1000 to 200-1000.
    m->fillWithData(std::string(100, 'x'), 100);
  }
  EXPECT_NE(inodeOf(list), written);
  EXPECT_EQ(read(list), "1000\n200-1000");
}

TEST_F(RangeCacheFileTest, TheRegistrySharesOneManagerPerFile) {
  auto proxy = TabrinProxyServer::create(0, 0);
  auto a = proxy->createFileRangeManager(path("x.streaming"));
  auto b = proxy->createFileRangeManager(path("x.streaming"));
  auto other = proxy->createFileRangeManager(path("y.streaming"));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other);
  std::weak_ptr<TabrinFileRangeManager> weak = a;
  // The path was asked for twice, so the first release leaves the manager registered and the count
  // at 2, one for x and one for y.
  proxy->destroyFileRangeManager(a);
  EXPECT_EQ(proxy->rangeManagerCount(), 2);
  a.reset();
  proxy->destroyFileRangeManager(b);
  b.reset();
  // Both local pointers are gone, so expiry shows that the registry has dropped its own reference
  // too.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(proxy->rangeManagerCount(), 1);
  proxy->destroyFileRangeManager(other);
  proxy->destroyFileRangeManager(other);  // one too many: nothing happens
  EXPECT_EQ(proxy->rangeManagerCount(), 0);
}

}  // namespace
}  // namespace range_cache_file_test
