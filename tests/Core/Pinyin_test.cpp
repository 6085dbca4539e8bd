// Pinyin from the tables the build makes out of the Unihan readings, the search key built on
// it, the loader's failures, and the block allocator under the tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Toolkit/FullPinyin.h"
#include "Toolkit/MemoryPool.h"
#include "Toolkit/PinyinTable.h"

namespace pinyin_test {
namespace {

using Strings = std::vector<std::string>;

TEST(FullPinyin, NamesReadWithTheirMainReadings) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"张三", "zhangsan"},   {"重庆", "zhongqing"}, {"银行", "yinxing"},
      {"a1张", "a1zhang"},    {"〇", "ling"},        {"绿", "lv"},
      {"", ""},               {"北京大学", "beijingdaxue"},
  };
  for (const auto& [text, pinyin] : cases) EXPECT_EQ(FullPinyin::pinyinForString(text), pinyin) << text;
  EXPECT_EQ(FullPinyin::pinyinForChar(u'A'), "A");
}

// A name is read from its UTF-8 bytes; whatever the bytes, the result is that of reading each
// UTF-16 character of the text (an invalid sequence being U+FFFD), as the heteronym road does.
TEST(FullPinyin, NamesOfAnyBytesReadAsTheirUtf16Characters) {
  const std::string replacement = "\xEF\xBF\xBD";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Lucy张小雨12", "Lucyzhangxiaoyu12"},
      {"é张ß", "ézhangß"},                          // two-byte characters have no reading
      {"笑😀a", "xiao😀a"},                         // a character outside the BMP stays whole
      {std::string("a\0张", 5), std::string("a\0zhang", 7)},
      {"a\xFF张", "a" + replacement + "zhang"},     // a byte that starts nothing
      {"张\xE5\xBC", "zhang" + replacement},        // a character cut short at the end
      {"\xE5\xBC" "a", replacement + "a"},          // ... and before another
      {"\xED\xA0\x80张", replacement + replacement + replacement + "zhang"},  // an encoded surrogate
      {"\xC0\x80", replacement + replacement},       // an overlong form
      {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // past U+10FFFF
  };
  for (const auto& [text, pinyin] : cases) {
    EXPECT_EQ(FullPinyin::pinyinForString(text), pinyin) << text;
    EXPECT_EQ(FullPinyin::pinyinForString(text), FullPinyin::multiPinyinForString(text)[0]) << text;
  }
}

TEST(FullPinyin, HeteronymsGiveEveryReadingFirstCharacterSlowest) {
  const Strings chongqing = FullPinyin::multiPinyinForString("重庆");
  ASSERT_GE(chongqing.size(), 2u);
  EXPECT_EQ(chongqing[0], "zhongqing");
  EXPECT_EQ(chongqing[1], "chongqing");

  const Strings bank = FullPinyin::multiPinyinForString("银行");
  ASSERT_GE(bank.size(), 2u);
  EXPECT_EQ(bank[0], "yinxing") << "the main reading first";
  EXPECT_NE(std::find(bank.begin(), bank.end(), "yinhang"), bank.end());

  const std::string combined = FullPinyin::combinedMultiPinyinForString("重庆");
  EXPECT_EQ(combined.rfind("zhongqing,chongqing", 0), 0u) << combined;
  EXPECT_EQ(FullPinyin::combinedMultiPinyinForString("重庆", "|").rfind("zhongqing|chongqing", 0), 0u);

  EXPECT_EQ(FullPinyin::multiPinyinForChar(u'A'), Strings{"A"});
  EXPECT_EQ(FullPinyin::multiPinyinForString(""), Strings{""});
  EXPECT_EQ(FullPinyin::multiPinyinForString("张A"), Strings{"zhangA"});
}

TEST(FullPinyin, SearchKeyMixesInitialsFullPinyinAndCharacters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"张三", " zs zhangsan zhang 张san 三 "},
      {"", "    "},
      {"A张", " Az Azhang Azhang 张 "},
      {"笑😀", " x😀 xiao😀 xiao 笑😀 "},  // a character outside the BMP stays whole
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(FullPinyin::stringByMixingWithPinyin(name), key) << name;
}

class PinyinLoading : public ::testing::Test {
 protected:
  // The bundled tables load first, so that the conversions below use the tables a test loads.
  void SetUp() override { FullPinyin::initialize(); }
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "pinyin_" + name;
    std::ofstream(path) << text;
    files_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const auto& f : files_) std::remove(f.c_str());
    // Back to the bundled tables for the other tests of this run.
    const auto index = base::Bundle::pathForResource("pinyin_index", "txt");
    const auto syllables = base::Bundle::pathForResource("pinyin", "txt");
    ASSERT_TRUE(index && syllables);
    ASSERT_EQ(init_pinyin(index->c_str(), syllables->c_str()), 1);
  }
  std::vector<std::string> files_;
};

TEST_F(PinyinLoading, FailuresKeepNoTablesAndCharactersStandForThemselves) {
  const std::string syllables = write("ok.txt", "ling yi");
  const std::string missing = ::testing::TempDir() + "pinyin_missing.txt";
  struct Case {
    const char* name;
    std::string index;
    std::string syllables;
    int result;
  };
  const std::vector<Case> cases = {
      {"no index file", missing, syllables, -1},
      {"no syllable file", write("index1.txt", "12295:0\n"), missing, -2},
      {"first record is not U+3007", write("index2.txt", "19968:1\n12295:0\n"), syllables, -3},
      {"no record at all", write("index3.txt", "garbage"), syllables, -3},
      {"a syllable longer than a block", write("index4.txt", "12295:0\n"),
       write("long.txt", std::string(3000, 'a')), -4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(init_pinyin(c.index.c_str(), c.syllables.c_str()), c.result) << c.name;
    EXPECT_EQ(hanzi2handle(0x3007), nullptr) << c.name;
    EXPECT_EQ(FullPinyin::pinyinForString("张三"), "张三") << c.name;
  }
}

TEST_F(PinyinLoading, ReadingsWithoutSyllablesFallBackToTheCharacter) {
  // 一 has a valid reading and one past the syllable table; 丁 a record cut short by text that
  // is no record, which ends the loading there; a code point outside the table is skipped.
  const std::string index = write("index.txt", "12295:0\n65:1\n19968:1,500\n19969:1,x\n19970:1\n");
  ASSERT_EQ(init_pinyin(index.c_str(), write("syl.txt", "ling\nyi\n").c_str()), 1);
  EXPECT_STREQ(hanzi2pinyin(0x3007), "ling");
  EXPECT_STREQ(hanzi2pinyin(0x4E00), "yi");
  EXPECT_EQ(pinyin_at(1, hanzi2handle(0x4E00)), nullptr);
  EXPECT_EQ(pinyin_at(2, hanzi2handle(0x4E00)), nullptr) << "past the count";
  EXPECT_EQ(FullPinyin::multiPinyinForChar(0x4E00), (Strings{"yi", "一"}));
  EXPECT_STREQ(hanzi2pinyin(0x4E01), "yi");
  EXPECT_EQ(hanzi2handle(0x4E02), nullptr) << "after the text that is no record";
  EXPECT_EQ(hanzi2handle(u'A'), nullptr);
}

TEST(MemoryPool, HandsOutBlocksOfAtMost2046Bytes) {
  mpool* pool = mpool_create();
  EXPECT_EQ(mpool_alloc(2047, pool), nullptr);
  auto* whole = static_cast<unsigned char*>(mpool_alloc(2046, pool));
  ASSERT_NE(whole, nullptr);
  auto* next = static_cast<unsigned char*>(mpool_alloc(1, pool));
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next > whole && next < whole + 2046) << "a full block sends the next request to a new one";
  auto* a = static_cast<unsigned char*>(mpool_alloc(3, pool));
  auto* b = static_cast<unsigned char*>(mpool_alloc(5, pool));
  EXPECT_EQ(a, next + 1) << "packed without alignment";
  EXPECT_EQ(b, a + 3);
  mpool_destroy(pool);

  pool = mpool_create();
  int granted = 0;
  while (mpool_alloc(2046, pool)) ++granted;
  EXPECT_EQ(granted, 255);
  mpool_destroy(pool);
}

}  // namespace
}  // namespace pinyin_test
