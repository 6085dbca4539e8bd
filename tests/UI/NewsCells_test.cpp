// The news list's rows and its head banner: the time lines (relative, "来自网络" alone, a pair's
// missing time as 1970), the summary's blanks, which pairs show pictures, the touched side of a
// pair row driven by a finger, and the banner's channel words and its re-layout for a taller
// banner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMNews.h"
#include "Toolkit/DateExtends.h"
#include "UI/News/Views/HeadNewsView.h"
#include "UI/News/Views/HybridContentCell.h"
#include "UI/News/Views/PicContentCell.h"
#include "UI/News/Views/TextContentCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace news_cells_test {
namespace {

// Title and summary end in the id, so a label's text shows which item filled it: id "l" gives
// "标题l". The cid is "30" whatever the id, which the banner test relies on.
std::shared_ptr<DMNews> item(const std::string& id, const std::string& showType, const std::string& time = "",
                             const std::string& image = "") {
  auto n = base::make<DMNews>();
  n->newsId = id;
  n->cid = "30";
  n->title = "标题" + id;
  n->summary = "摘要" + id;
  n->time = time;
  n->showType = showType;
  n->setImage(image);
  return n;
}

// The clock counts seconds and a news time is whole milliseconds as text, so the difference is
// multiplied by 1000 and then cut to an integer. With the clock at 1000.5, millisAgo(60) gives
// "940500".
std::string millisAgo(double seconds) {
  return base::format("%lld", static_cast<long long>((base::Clock::now() - seconds) * 1000));
}

// A missing part gives false before its parent is read. Only a direct child of the content view
// counts; a part nested one level deeper gives false too.
bool inContent(const ui::TableViewCell& cell, const std::shared_ptr<ui::View>& part) {
  return part && part->superview() == &cell.contentView();
}

class NewsCellsTest : public controls_test::ControlsTest {};

TEST_F(NewsCellsTest, TimeLinesAndSummaries) {
  const double now = base::Clock::now();
  // The expected wording comes from the formatter itself, so the test fixes the prefix and which
  // time is used, not the phrases for relative times.
  const std::string minute = DateExtends::prettyDateWithReference(now - 60, now);
  ASSERT_NE(minute, DateExtends::prettyDateWithReference(now - 30, now)) << "a minute is not 'just now'";
  // Time 0 is what a half of a pair falls back to when its item has none, so this is the text of
  // 1970 seen from now.
  const std::string epoch = DateExtends::prettyDateWithReference(0, now);

  auto text = base::make<TextContentCell>(ui::TableViewCellStyle::Default, TextContentCell::kReuseIdentifier);
  auto pair = base::make<HybridContentCell>(ui::TableViewCellStyle::Default, HybridContentCell::kReuseIdentifier, 0);
  struct Case {
    const char* what;
    std::string time;
    std::string textLine;  // a row of its own
    std::string halfLine;  // a half of a text pair
  };
  // The second row is where the two layouts part: with an empty time the single row drops the time
  // altogether, while the pair's half reads it as 0. Text that is no number counts as 0 in both.
  const Case cases[] = {
      {"a minute ago", millisAgo(60), "来自网络 " + minute, "来自网络 " + minute},
      {"no time", "", "来自网络", "来自网络 " + epoch},
      {"unreadable time", "soon", "来自网络 " + epoch, "来自网络 " + epoch},
  };
  // Both cells are reused for every case, so each load also has to overwrite the line the case
  // before it left behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    text->LoadNewsData(item("a", "1", c.time));
    EXPECT_EQ(text->updateTime()->text(), c.textLine);
    // The right half gets a good time in every case, which shows that a bad time on the left does
    // not spill over to it.
    pair->loadHybridData({item("l", "2", c.time), item("r", "2", millisAgo(60))}, 0);
    EXPECT_EQ(pair->leftUpdateTime()->text(), c.halfLine);
    EXPECT_EQ(pair->rightUpdateTime()->text(), "来自网络 " + minute);
  }
  EXPECT_EQ(text->titleLabel()->text(), "标题a");
  EXPECT_EQ(text->contentLabel()->text(), "    摘要a");
  auto bare = item("b", "1");
  // item() fills the summary whatever the id, so the empty one has to be made by hand.
  bare->summary.clear();
  text->LoadNewsData(bare);
  EXPECT_EQ(text->contentLabel()->text(), "    ") << "the four blanks alone";
}

TEST_F(NewsCellsTest, OnlyTwoPictureHalvesShowPictures) {
  struct Case {
    const char* left;
    const char* right;
    int display;  // as the list chooses it
    bool pictures;
  };
  const Case cases[] = {
      {"4", "4", 1, true}, {"4", "2", 0, false}, {"2", "2", 0, false}, {"5", "4", 0, false}, {"2", "5", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + "+" + c.right);
    // Each case needs a new cell, because the checks below expect the halves of the other kind not
    // to exist at all, and a reused cell could still hold them from an earlier load.
    auto cell = base::make<HybridContentCell>(ui::TableViewCellStyle::Default, HybridContentCell::kReuseIdentifier,
                                              c.display);
    // Both items carry a picture address in every case, so a text pair without pictures follows
    // from the display type and not from a missing address.
    cell->loadHybridData({item("l", c.left, "", "/files/c1.jpg"), item("r", c.right, "", "/files/c2.jpg")}, c.display);
    EXPECT_EQ(cell->displayType(), c.display);
    if (c.pictures) {
      ASSERT_TRUE(inContent(*cell, cell->leftPic()) && inContent(*cell, cell->rightPic()));
      EXPECT_FALSE(cell->leftTitle()) << "no text halves";
      EXPECT_EQ(cell->leftPicTitle()->text(), "标题l");
      EXPECT_EQ(cell->rightPicTitle()->text(), "标题r");
      EXPECT_EQ(cell->leftPic()->image(), gfx::Image::named("common_pic_default")) << "until the picture comes";
      // The right picture runs from 144 to 144 + 142 = 286, the full row width used elsewhere in
      // these tests.
      EXPECT_EQ(cell->rightPic()->frame(), gfx::Rect(144, 2, 142, 98));
    } else {
      ASSERT_TRUE(inContent(*cell, cell->leftTitle()) && inContent(*cell, cell->rightTitle()));
      EXPECT_FALSE(cell->leftPic()) << "no picture halves";
      EXPECT_EQ(cell->leftTitle()->text(), "标题l");
      EXPECT_EQ(cell->rightTitle()->text(), "标题r");
      EXPECT_EQ(cell->rightTitle()->frame(), gfx::Rect(148, 12, 133, 40));
    }
  }

  // One item: the halves are built, nothing is filled.
  auto lone = base::make<HybridContentCell>(ui::TableViewCellStyle::Default, HybridContentCell::kReuseIdentifier, 0);
  // The item has a readable time, "1". The empty time label therefore means that filling was
  // skipped, since even a missing time would have put the 1970 line there.
  lone->loadHybridData({item("l", "2", "1")}, 0);
  ASSERT_TRUE(inContent(*lone, lone->leftTitle()));
  EXPECT_EQ(lone->leftTitle()->text(), "");
  EXPECT_EQ(lone->leftUpdateTime()->text(), "");

  // A reload after the owner emptied the content view builds the same parts once more, no more.
  for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(lone->contentView().subviews())) sub->removeFromSuperview();
  // The cell has already built its halves once, so this load must notice that they have left the
  // content view. Taking them as present would leave the row empty, and adding a second set would
  // push the count above seven.
  lone->loadHybridData({item("a", "2"), item("b", "2")}, 0);
  EXPECT_EQ(lone->contentView().subviews().size(), 7u) << "two lines, a divider and the four labels";
}

TEST_F(NewsCellsTest, APairRowRemembersTheTouchedHalf) {
  auto cell = base::make<HybridContentCell>(ui::TableViewCellStyle::Default, HybridContentCell::kReuseIdentifier, 0);
  cell->setFrame(gfx::Rect(0, 40, 286, HybridContentCell::kCellHeight));
  // No table view lays this cell out, so the content view is sized by hand; taps could otherwise
  // miss the halves.
  cell->contentView().setFrame(cell->bounds());
  cell->loadHybridData({item("l", "2"), item("r", "2")}, 0);
  window_->addSubview(cell);
  // 143 and 144 are the last point of the left half and the first of the right. The expected sides
  // alternate, so a value left over from the previous tap fails the next check.
  const struct {
    double x;
    int side;
  } cases[] = {{200, HybridContentCell::kRight}, {143, HybridContentCell::kLeft}, {144, HybridContentCell::kRight},
               {20, HybridContentCell::kLeft}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // The row starts at y 40, so a tap at 90 lands 50 points down inside it.
    driver_->tap(gfx::Point(c.x, 90));
    EXPECT_EQ(cell->clickType(), c.side);
  }
}

TEST_F(NewsCellsTest, APictureRowShowsThePlaceholderFirst) {
  auto cell = base::make<PicContentCell>(ui::TableViewCellStyle::Default, PicContentCell::kReuseIdentifier);
  // The red swatch plays the picture of the row's earlier use; loading an item without a picture
  // address must still replace it.
  cell->picImage()->setImage(controls_test::swatch(10, 10, gfx::Color::red()));
  cell->loadPicContentData(item("p", "3", "", ""));
  EXPECT_EQ(cell->picImage()->image(), gfx::Image::named("common_pic_default")) << "the old picture is gone";
  EXPECT_EQ(cell->titleLabel()->text(), "标题p");
  EXPECT_EQ(cell->picImage()->frame(), gfx::Rect(0, 2, 320, 148)) << "as wide as the cell when made";
}

TEST_F(NewsCellsTest, TheBannerNamesItsChannelAndFollowsItsSize) {
  struct Case {
    const char* catalog;
    const char* badge;
    const char* word;
  };
  // The order matters: one banner loads all the rows, and "35" expects the words that "631" left.
  // Moving either row changes what the last one should show.
  const Case cases[] = {
      {"30", "娱乐八卦", "HOT TOPIC"}, {"31", "体坛快讯", "SPORTS"},        {"32", "开心一刻", "JOKES"},
      {"33", "星语星愿", "CONSTELLATION"}, {"34", "天下大事", "HOT TOPICS"}, {"631", "校园新闻", "SCHOOL NEWS"},
      {"35", "校园新闻", "SCHOOL NEWS"},  // another catalog keeps the words before it
  };
  auto banner = HeadNewsView::create(gfx::Rect(0, 0, 286, 200));
  EXPECT_EQ(banner->newsType()->text(), "") << "a new banner has no words";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.catalog);
    // The item's own cid is "30" in every round, so the words can only match if they follow the
    // second argument.
    banner->loadData(item(c.catalog, "6"), c.catalog);
    EXPECT_EQ(banner->newsType()->text(), c.badge);
    EXPECT_EQ(banner->titleLabel()->text(), c.word);
    EXPECT_EQ(banner->newsTitle()->text(), std::string("标题") + c.catalog);
  }
  // Not a news item: nothing changes.
  banner->loadData(base::make<base::Object>(), "30");
  // Catalog "30" has words of its own, yet the ones from the last real item stay: an object of the
  // wrong type stops the load before the channel is looked at.
  EXPECT_EQ(banner->newsType()->text(), "校园新闻");
  EXPECT_EQ(banner->newsTitle()->text(), "标题35");

  // Made 200 high, then 310 before loading: the picture and strip follow, the words stay.
  EXPECT_EQ(banner->mainImage()->frame(), gfx::Rect(0, 20, 286, 180));
  banner->setFrame(gfx::Rect(0, 0, 286, 310));
  EXPECT_EQ(banner->mainImage()->frame().height(), 180) << "until an item is loaded";
  banner->loadData(item("n", "6"), "34");
  // The picture starts 20 points down and fills the rest, 310 - 20 = 290, and the strip takes the
  // last 30 points, 310 - 30 = 280.
  EXPECT_EQ(banner->mainImage()->frame(), gfx::Rect(0, 20, 286, 290));
  EXPECT_EQ(banner->titlebgView()->frame(), gfx::Rect(0, 280, 286, 30));
  EXPECT_EQ(banner->enterDetailBtn()->frame(), gfx::Rect(0, 0, 286, 310));
  EXPECT_EQ(banner->newsType()->frame(), gfx::Rect(15, -5, 86, 30));
  EXPECT_EQ(banner->mainImage()->image(), gfx::Image::named("common_pic_default")) << "no picture URL";
  EXPECT_FALSE(banner->clipsToBounds()) << "the badge above the top edge shows whole";

  // A tap on the title strip reaches the button under it.
  window_->addSubview(banner);
  int taps = 0;
  banner->enterDetailBtn()->addTarget(banner, [&taps](ui::Control&) { ++taps; }, ui::kControlEventTouchUpInside);
  // y 295 lies in the strip, which covers 280 to 310, while the button spans the whole banner. The
  // tap is counted only if the strip lets it through.
  driver_->tap(gfx::Point(100, 295));
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace news_cells_test
