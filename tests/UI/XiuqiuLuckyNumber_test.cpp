// The lucky range as the server's text gives it, and the draw within it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "UI/Xiuqiu/Models/XiuqiuLuckyNumber.h"

namespace xiuqiu_lucky_number_test {
namespace {

using xiuqiu::LuckyRange;

// The right-hand column is the whole contract of the parser: one number stands for both ends ("8"
// gives 8 to 8), a third number is ignored, blanks around numbers are allowed. Anything else, a
// reversed pair such as "5,4" included, yields no range rather than a corrected one.
TEST(XiuqiuLuckyRangeTest, ReadsOneOrTwoWholeNumbersInOrder) {
  const struct {
    const char* text;
    std::optional<LuckyRange> range;
  } cases[] = {
      {"5,60", LuckyRange{5, 60}},
      {"8", LuckyRange{8, 8}},
      {"3,9,12", LuckyRange{3, 9}},
      {" 1 , 100 ", LuckyRange{1, 100}},
      {"-5,5", LuckyRange{-5, 5}},
      {"", std::nullopt},
      {"5,4", std::nullopt},
      {"5,", std::nullopt},
      {",5", std::nullopt},
      {"abc", std::nullopt},
      {"7x,9", std::nullopt},
      {"1.5,9", std::nullopt},
      {"1,99999999999", std::nullopt},  // past what an int holds
  };
  for (const auto& c : cases) EXPECT_EQ(xiuqiu::parseLuckyRange(c.text), c.range) << '"' << c.text << '"';
}

class XiuqiuLuckyDrawTest : public ::testing::Test {
 protected:
  // The random source is shared by the whole process, so a fed sequence would otherwise leak into
  // the next test; the system source test relies on this reset.
  void TearDown() override { xiuqiu::setRandomSource(nullptr); }
  // A source handing out `values` in turn.
  void feed(std::vector<std::uint32_t> values) {
    // The index wraps round, so the source never runs dry, but `values` must not be empty or the
    // modulo divides by zero. A value the draw rejects uses up a turn as well.
    xiuqiu::setRandomSource([values, i = size_t{0}]() mutable { return values[i++ % values.size()]; });
  }
};

TEST_F(XiuqiuLuckyDrawTest, StaysWithinTheRangeAndReachesBothEnds) {
  feed({0, 99, 100, 4294967295u, 12345});
  const LuckyRange range{1, 100};
  std::vector<int> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(xiuqiu::drawLuckyNumber(range));
  // 0 -> 1, 99 -> 100, 100 -> 1 again; 4294967295 lies past the last whole run of 100 and is
  // drawn again (12345 -> 46).
  EXPECT_EQ(drawn, (std::vector<int>{1, 100, 1, 46}));
}

TEST_F(XiuqiuLuckyDrawTest, ARangeOfOneAndTheWidestRangeNeverOverflow) {
  feed({77});
  EXPECT_EQ(xiuqiu::drawLuckyNumber({7, 7}), 7);
  // This range holds 2^32 numbers, one more than a 32-bit count can express. The raw value then
  // serves as the offset itself: 0 gives INT_MIN and 0xffffffff gives INT_MAX.
  feed({0, 0xffffffffu});
  EXPECT_EQ(xiuqiu::drawLuckyNumber({INT_MIN, INT_MAX}), INT_MIN);
  EXPECT_EQ(xiuqiu::drawLuckyNumber({INT_MIN, INT_MAX}), INT_MAX);
  feed({0xffffffffu});
  EXPECT_EQ(xiuqiu::drawLuckyNumber({-1, 0}), 0);
}

TEST_F(XiuqiuLuckyDrawTest, TheSystemSourceDrawsWithinTheRange) {
  for (int i = 0; i < 1000; ++i) {
    const int n = xiuqiu::drawLuckyNumber({3, 9});
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 9);
  }
}

}  // namespace
}  // namespace xiuqiu_lucky_number_test
