// Tile heights of the home feed: picture posts by the field their kind picks, the corrections
// written back into the item (and stable on a second ask), letter-paper posts measured on their
// paper, and items of another class.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "UI/Main/Controller/HomeFeedTileHeights.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/TMQuiltView/TextView.h"

namespace home_feed_tile_heights_test {
namespace {

struct Fields {
  const char* thumb;
  const char* smW;
  const char* smH;
  const char* mdW;
  const char* mdH;
  int titleHeight;
  const char* attachment;
};

std::shared_ptr<News> item(const Fields& f) {
  auto n = base::make<News>();
  n->setThumbnailHeight(f.thumb);
  n->sm_w = f.smW;
  n->sm_h = f.smH;
  n->md_w = f.mdW;
  n->md_h = f.mdH;
  n->titleHeight = f.titleHeight;
  n->attachmentType = f.attachment;
  return n;
}

class HomeFeedTileHeightsTest : public ::testing::Test {
 protected:
  void TearDown() override { gfx::Screen::setHeight(gfx::Screen::kTallHeight); }
  base::test::TaskEnvironment env_;
};

TEST_F(HomeFeedTileHeightsTest, PicturePostsByTheirField) {
  gfx::Screen::setHeight(gfx::Screen::kTallHeight);  // limit 456
  struct Case {
    const char* name;
    Fields fields;
    double height;
  };
  const Case cases[] = {
      {"thumbnail height", {"300", "", "", "", "", 20, ""}, 368},
      {"channel footer", {"300", "", "", "", "", 20, "29"}, 398},
      {"thumbnail 0: small, wide", {"0", "200", "120", "143", "250", 0, ""}, 168},
      {"thumbnail empty: small, wide", {"", "200", "120", "999", "250", 0, ""}, 168},
      {"medium when small <= 143 and medium 143", {"", "100", "120", "143", "250", 0, ""}, 298},
      {"small when medium is 144", {"", "100", "120", "144", "250", 0, ""}, 168},
      {"non-numeric counts as 0", {"abc", "", "", "", "", 0, ""}, 48},
      {"negative thumbnail stays", {"-30", "", "", "", "", 0, ""}, 18},
      {"exactly the limit", {"456", "", "", "", "", 0, ""}, 504},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(HomeFeedTileHeights::heightForItem(item(c.fields)), c.height);
  }
}

TEST_F(HomeFeedTileHeightsTest, CorrectionsAreWrittenBackOnce) {
  auto negative = item({"", "100", "1", "143", "-5", 0, ""});
  EXPECT_DOUBLE_EQ(HomeFeedTileHeights::heightForItem(negative), 148);
  EXPECT_EQ(negative->md_h, "100");

  gfx::Screen::setHeight(gfx::Screen::kShortHeight);  // limit 368
  auto tall = item({"", "200", "900", "", "", 10, ""});
  EXPECT_DOUBLE_EQ(HomeFeedTileHeights::heightForItem(tall), 368 + 10 + 48);
  EXPECT_EQ(tall->sm_h, "368.000000");
  EXPECT_DOUBLE_EQ(HomeFeedTileHeights::heightForItem(tall), 368 + 10 + 48);
  EXPECT_EQ(tall->sm_h, "368.000000");
  // The corrected text follows the screen: a taller one writes its own limit.
  gfx::Screen::setHeight(gfx::Screen::kTallHeight);  // limit 456
  auto taller = item({"", "200", "900", "", "", 10, ""});
  EXPECT_DOUBLE_EQ(HomeFeedTileHeights::heightForItem(taller, 50), 456 + 10 + 50);
  EXPECT_EQ(taller->sm_h, "456.000000");

  EXPECT_EQ(HomeFeedTileHeights::heightForItem(base::make<ContentInfo>()), 0);
  EXPECT_EQ(HomeFeedTileHeights::heightForItem(nullptr), 0);
}

TEST_F(HomeFeedTileHeightsTest, LetterPaperPostsAreMeasuredAndCapped) {
  gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  auto post = item({"", "", "", "", "", 500, ""});
  post->disPlayType = News::kLetterPaperDisplay;
  post->title = "短短一句";
  const double measured = TextView::getViewHeight(post->title, 134, nullptr);
  // The title block does not count.
  EXPECT_DOUBLE_EQ(HomeFeedTileHeights::heightForItem(post), std::min(measured, 456.0) + 48);
  post->title = std::string(3000, 'x');
  EXPECT_DOUBLE_EQ(HomeFeedTileHeights::heightForItem(post), 456 + 48);
}

}  // namespace
// A field's number is read without making a Value, so it must agree with Value's reading of
// the same text on every shape a server text takes: blanks, signs, decimals, junk and numbers
// beyond 32 and 64 bits.
TEST(HomeFeedTileHeightsFieldNumber, ReadsAsAValueWould) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"", 0}, {"abc", 0}, {"0", 0}, {"456", 456}, {"456.000000", 456}, {"456.9", 456},
      {"-456.9", -456}, {"  \t\n\v\f\r12", 12}, {"+7", 7}, {"-7", -7}, {"+-5", 0}, {"-+5", 0},
      {"--5", 0}, {"- 5", 0}, {"+", 0}, {"-", 0}, {" ", 0}, {"12abc", 12}, {"1 2", 1},
      {".5", 0}, {"1e3", 1}, {"0x10", 0}, {"007", 7}, {"-0", 0},
      {"2147483647", 2147483647}, {"2147483648", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"-2147483649", -2147483647 - 1}, {"9223372036854775807", 2147483647},
      {"9223372036854775808", 2147483647}, {"-9223372036854775808", -2147483647 - 1},
      {"99999999999999999999999999", 2147483647}, {"-99999999999999999999999999", -2147483647 - 1},
      {"\xe4\xb8\x80", 0}, {"\xc2\xa0" "5", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(News::intOf(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(News::intOf(c.text), base::Value(std::string(c.text)).intValue()) << '"' << c.text << '"';
  }
  // A text is read only as far as its own length: a view into a longer text stops at its end.
  const std::string longer = "12345";
  EXPECT_EQ(News::intOf(std::string_view(longer).substr(0, 2)), 12);
}

}  // namespace home_feed_tile_heights_test
