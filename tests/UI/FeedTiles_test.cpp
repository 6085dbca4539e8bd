// The feed's tiles: the letter-paper text view, the tile footer and the tile, alone and as the
// cells of a waterfall of fifty items that is scrolled, tapped and looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include "Platform/Base/StdRegex.h"
#include <set>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/EditMenuView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Pasteboard.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Main/Controller/HomeFeedTileHeights.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/SingleItemView.h"
#include "UI/Main/View/TMQuiltView/TMPKQuiltViewCell.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "UI/Main/View/TMQuiltView/TMQuiltView.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace feed_tiles_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;

std::shared_ptr<DMLetterPager> paper(const std::string& name, const std::string& size = "14",
                                     const std::string& color = "333333") {
  auto p = base::make<DMLetterPager>();
  p->name = name;
  p->fontsize = size;
  p->colorvalue = color;
  return p;
}

std::shared_ptr<News> pictureItem(const std::string& id, double height) {
  auto item = base::make<News>();
  item->newsId = id;
  item->sm_w = "290";
  item->sm_h = std::to_string(static_cast<int>(height));
  item->md_w = "290";
  item->md_h = item->sm_h;
  item->realtimeInfo = base::make<RealTimeInfo>();
  item->realtimeInfo->commendation_count = "12";
  item->realtimeInfo->comment_count = "3";
  item->spaceContent = base::make<CampusSpaceContent>();
  item->spaceContent->publisher = "77";
  item->spaceContent->name = "小红";
  return item;
}

bool isBuiltIn(const std::string& name) {
  return std::regex_match(name, std::regex("default([0-9]|1[01])"));
}

// Geometry with the deterministic measurer.
class FeedTilesTest : public ControlsTest {
 protected:
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
};

TEST_F(FeedTilesTest, LetterPaperMeasuresWhatItShows) {
  // At 14 points a line is 17 high: one line at width 320 is 130 + 17.
  EXPECT_EQ(147, TextView::getViewHeight("你好", 320, paper("default0")));
  auto view = TextView::create(gfx::Rect(0, 0, 134, 0), paper("default0"));
  EXPECT_DOUBLE_EQ(0.41875, view->ratio());
  view->setText("一段比较长的文字，写在信纸上，看看它有多高。");
  EXPECT_EQ(TextView::getViewHeight("一段比较长的文字，写在信纸上，看看它有多高。", 134,
                                    paper("default0")),
            view->frame().height());
  view->layoutIfNeeded();
  EXPECT_EQ(gfx::Rect(10, 70 * 0.41875, 114, view->frame().height() - 130 * 0.41875),
            view->textLB()->frame());
  EXPECT_EQ("     一段比较长的文字，写在信纸上，看看它有多高。", view->textLB()->text());
  // Limits: the lower one is tested first.
  EXPECT_EQ(200, TextView::getViewHeight(std::string(2000, 'x'), 320, paper("default0"), 200, 30));
  EXPECT_EQ(500, TextView::getViewHeight("x", 320, paper("default0"), 400, 500));
  EXPECT_EQ(400, TextView::getViewHeight(std::string(2000, 'x'), 320, paper("default0"), 400, 500));
}

TEST_F(FeedTilesTest, PaperNamesFromPostsAreOnlyPlainNamesOfPapersThatExist) {
  struct Case {
    std::string name;
    bool keeps;
  };
  const Case cases[] = {{"default3", true},    {"default11", true}, {"../default3", false},
                        {"default3/..", false}, {"/etc", false},     {"", false},
                        {"   ", false},         {"nosuchpaper", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = TextView::create(gfx::Rect(0, 0, 320, 0), paper(c.name, "18", "ff0000"));
    if (c.keeps) {
      EXPECT_EQ(c.name, view->shownPaperName());
    } else {
      EXPECT_TRUE(isBuiltIn(view->shownPaperName())) << view->shownPaperName();
    }
    // The paper's own font and colour stay whatever its name.
    EXPECT_EQ(18, view->textLB()->font().pointSize());
    EXPECT_EQ(gfx::Color::fromRGB255(255, 0, 0), view->textLB()->textColor());
  }
  auto none = TextView::create(gfx::Rect(0, 0, 320, 0), nullptr);
  EXPECT_TRUE(isBuiltIn(none->letterPaper()->name));
  EXPECT_EQ(14, none->textLB()->font().pointSize());
}

TEST_F(FeedTilesTest, AReusedViewKeepsNothingOfTheEarlierPaper) {
  auto view = TextView::create(gfx::Rect(0, 0, 320, 200), paper("default4"));  // a top band
  ASSERT_TRUE(view->topView());
  EXPECT_EQ(gfx::Size(), view->leftStartSize());
  view->setLetterPaper(paper("default3"));  // a corner
  EXPECT_FALSE(view->topView());
  ASSERT_TRUE(view->leftTopCornerView());
  EXPECT_EQ(gfx::Size(48, 48), view->leftStartSize());
  EXPECT_EQ(2u, view->subviews().size()) << "the text and the corner only";
  view->setLetterPaper(paper("default2"));  // a bottom band
  EXPECT_FALSE(view->leftTopCornerView());
  ASSERT_TRUE(view->bottomView());
  EXPECT_EQ(2u, view->subviews().size());
  EXPECT_EQ(view->textLB(), view->subviews().back().get()) << "the text is in front";
}

TEST_F(FeedTilesTest, FooterCountsDuelsChannelsAndPublishers) {
  auto footer = SingleItemView::create(gfx::Rect(0, 0, 134, 38));
  auto item = pictureItem("1", 100);
  footer->setItemInfo(item);
  // Both counts take the width of "12" (10 at 10 points) and end at 129.
  EXPECT_EQ(gfx::Rect(134 - 10 - 5, 6, 10, 20), footer->loveNum()->frame());
  EXPECT_EQ(gfx::Rect(134 - 10 - 5, 21, 10, 20), footer->commentNum()->frame());
  EXPECT_EQ(footer->loveNum()->frame().minX() - 15, footer->loveImage()->frame().minX());
  EXPECT_EQ(27, footer->commentImage()->frame().minY());
  // All of it within the footer's 38 points.
  for (ui::View* part : {static_cast<ui::View*>(footer->commentImage()), static_cast<ui::View*>(footer->publisherAvator())})
    EXPECT_LE(part->frame().maxY(), 38);
  EXPECT_EQ("12", footer->loveNum()->text());
  EXPECT_EQ("3", footer->commentNum()->text());

  // A duel shows its record's status and counts; the item itself is not changed.
  item->message_type = "4000";
  item->pkSpace = base::make<DMPKSpace>();
  item->pkSpace->pk_status = 2;
  auto duelInfo = base::make<RealTimeInfo>();
  duelInfo->comment_count = "9";
  item->pkSpace->setRealtimeInfo(duelInfo);
  const auto own = item->realtimeInfo;
  footer->setItemInfo(item);
  EXPECT_EQ("PK中", footer->loveNum()->text());
  EXPECT_EQ("9", footer->commentNum()->text());
  EXPECT_EQ(own, item->realtimeInfo);
  item->pkSpace->pk_status = 4;
  footer->setItemInfo(item);
  EXPECT_EQ("", footer->loveNum()->text());

  // A theater channel: one count at the top left in 14 points.
  auto channel = pictureItem("2", 100);
  channel->attachmentType = "29";
  footer->setItemInfo(channel);
  EXPECT_EQ(gfx::Rect(9, 2, 100, 20), footer->loveNum()->frame());
  EXPECT_EQ(14, footer->loveNum()->font().pointSize());
  EXPECT_TRUE(footer->commentNum()->isHidden());
  EXPECT_EQ(40, footer->publisherAvator()->frame().minY());

  // An item without a publisher: a default name; the record stays without one.
  auto anonymous = pictureItem("3", 100);
  anonymous->spaceContent->publisher.clear();
  footer->setItemInfo(anonymous);
  EXPECT_EQ("", anonymous->spaceContent->publisher);
  EXPECT_FALSE(footer->publisherName()->title().empty());

  // Anything but a feed item changes nothing.
  const std::string before = footer->loveNum()->text();
  footer->setItemInfo(base::make<RealTimeInfo>());
  EXPECT_EQ(before, footer->loveNum()->text());
}

TEST_F(FeedTilesTest, TileHeightsAndMarks) {
  auto tile = TMPhotoQuiltViewCell::create("tile");
  const double M = TMPhotoQuiltViewCell::maxMediaHeight();
  EXPECT_EQ(gfx::Screen::height() - 112, M);

  auto item = pictureItem("1", 200);
  item->titleHeight = 32;
  item->title = "标题";
  // The tile is as tall as the row the feed gives it, and its footer ends inside the frame.
  EXPECT_EQ(280, tile->loadData(item));
  EXPECT_EQ(HomeFeedTileHeights::heightForItem(item), tile->height());
  EXPECT_EQ(237, tile->singleItemView()->frame().minY());
  EXPECT_LT(tile->singleItemView()->frame().maxY(), tile->height() - 3);
  EXPECT_TRUE(tile->photoJuCiImage()->isHidden());

  // Over-tall pictures are cut, with the strip at the cut.
  auto tall = pictureItem("2", M + 132);
  tall->titleHeight = 0;
  tile->loadData(tall);
  EXPECT_EQ(M, tile->photoView()->frame().height());
  EXPECT_FALSE(tile->photoJuCiImage()->isHidden());
  EXPECT_EQ(M - 5, tile->photoJuCiImage()->frame().minY());

  // Which picture height counts.
  struct Case {
    std::string smW, mdW, mdH, smH, thumb;
    double h;
  };
  for (const Case& c : {Case{"290", "145", "210", "420", "", 210}, Case{"291", "145", "210", "420", "", 250},
                        Case{"290", "145", "210", "420", "0", 210},
                        Case{"290", "145", "210", "420", "180", 180}}) {
    auto picked = pictureItem("3", 0);
    picked->sm_w = c.smW;
    picked->md_w = c.mdW;
    picked->md_h = c.mdH;
    picked->sm_h = c.smW == "291" ? "250" : c.smH;
    picked->setThumbnailHeight(c.thumb);
    tile->loadData(picked);
    EXPECT_EQ(c.h, tile->photoView()->frame().height()) << c.smW << " " << c.thumb;
  }

  // A text post: its text view's height plus 48 (its row's), no title line.
  auto text = pictureItem("4", 0);
  text->disPlayType = News::kLetterPaperDisplay;
  text->letterPaper = paper("default1");
  text->title = "写在信纸上的一段话";
  const int H = tile->loadData(text);
  EXPECT_EQ(static_cast<int>(std::trunc(tile->textView()->frame().height() + 48)), H);
  EXPECT_EQ(static_cast<int>(HomeFeedTileHeights::heightForItem(text)), H);
  EXPECT_EQ(0, tile->titleLabel()->frame().height());

  // Ball toss with its number: the ball icon wins over the music icon.
  auto ball = pictureItem("5", 200);
  ball->message_type = "14";
  ball->attachmentType = "4";
  ball->novelSpaceDic = base::Value::dictionary(
      {{"messageInfo", base::Value::dictionary({{"19", "true"}})},
       {"content", base::Value::dictionary({{"content", base::Value::array({base::Value::dictionary(
                                                            {{"type", 40}, {"item", "8"}})})}})}});
  tile->loadData(ball);
  EXPECT_EQ(gfx::Image::named("activity_xiuqiu"), tile->contentTypeView()->image());
  EXPECT_EQ(1u, tile->contentTypeView()->subviews().size());
  // A duel's icon over the attachment's; a GIF over both.
  auto duel = pictureItem("6", 200);
  duel->attachmentType = "4";
  duel->pk_status = 2;
  tile->loadData(duel);
  EXPECT_EQ(gfx::Image::named("common_main_page_pk_image"), tile->contentTypeView()->image());
  EXPECT_TRUE(tile->contentTypeView()->subviews().empty()) << "the earlier badge is gone";
  duel->setLocalURL("/tmp/a.gif");
  tile->loadData(duel);
  EXPECT_EQ(gfx::Image::named("common_home_page_gif_image"), tile->contentTypeView()->image());

  // Theater channels: a taller or shorter footer.
  auto channel = pictureItem("7", 200);
  channel->attachmentType = "29";
  channel->title = "影院";
  tile->loadData(channel);
  EXPECT_EQ(68, tile->singleItemView()->frame().height());
  channel->title.clear();
  tile->loadData(channel);
  EXPECT_EQ(38, tile->singleItemView()->frame().height());

  // No id: height 0 and the strip hidden.
  tile->loadData(tall);
  EXPECT_EQ(0, tile->loadData(base::make<News>()));
  EXPECT_TRUE(tile->photoJuCiImage()->isHidden());
}

// A page of fifty tiles in a 320 x 460 waterfall.
class TilePage : public TMQuiltViewDataSource, public TMQuiltViewDelegate {
 public:
  std::int32_t quiltViewNumberOfCells(TMQuiltView&) override {
    return static_cast<std::int32_t>(items.size());
  }
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quilt,
                                                   const ui::IndexPath& path) override {
    auto cell = std::dynamic_pointer_cast<TMPhotoQuiltViewCell>(
        quilt.dequeueReusableCellWithReuseIdentifier("tile"));
    if (!cell) {
      cell = TMPhotoQuiltViewCell::create("tile");
      ++made;
    }
    cell->setTag(static_cast<int>(path.row));
    cell->loadData(items[path.row]);
    return cell;
  }
  double heightForCellAtIndexPath(TMQuiltView&, const ui::IndexPath& path) override {
    return measuring->loadData(items[path.row]);
  }
  void didSelectCellAtIndexPath(TMQuiltView&, const ui::IndexPath& p) override {
    calls.push_back("did " + std::to_string(p.row));
  }
  void didSelectSpecialCellAtIndexPath(TMQuiltView&, const ui::IndexPath& p) override {
    calls.push_back("did special " + std::to_string(p.row));
  }

  std::vector<std::shared_ptr<News>> items;
  std::shared_ptr<TMPhotoQuiltViewCell> measuring = TMPhotoQuiltViewCell::create("measure");
  int made = 0;
  std::vector<std::string> calls;
};

class TilePageTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    page_ = std::make_shared<TilePage>();
    for (int i = 0; i < 50; ++i) {
      auto item = pictureItem(std::to_string(i + 1), 90 + (i * 53) % 160);
      item->title = i % 3 == 0 ? "" : "第" + std::to_string(i + 1) + "条动态";
      item->titleHeight = TMPhotoQuiltViewCell::getLableHeight(item->title);
      if (i % 4 == 1) {
        item->disPlayType = News::kLetterPaperDisplay;
        item->letterPaper = paper("default" + std::to_string(i % 12));
        item->title = "今天的天气真好，和朋友们一起去图书馆看书。";
      }
      page_->items.push_back(item);
    }
    quilt_ = TMQuiltView::create(gfx::Rect(0, 0, 320, 460));
    quilt_->setDataSource(page_);
    quilt_->setDelegate(page_);
    quilt_->setM_delegate(page_);
    quilt_->setBackgroundColor(gfx::Color::fromRGB255(244, 241, 234));
    window_->addSubview(quilt_);
    quilt_->reloadData();
    quilt_->layoutIfNeeded();
  }
  std::shared_ptr<TilePage> page_;
  std::shared_ptr<TMQuiltView> quilt_;
};

TEST_F(TilePageTest, FiftyTilesScrollWithOnlyTheCellsInTheWindow) {
  const double content = quilt_->contentSize().height;
  for (double y = 0; y <= content - 460; y += 41) {
    SCOPED_TRACE(y);
    quilt_->setContentOffset(gfx::Point(0, y));
    quilt_->layoutIfNeeded();
    for (const auto& cell : quilt_->visibleCells()) {
      EXPECT_TRUE(TMQuiltView::isRectPartiallyInScrollView(cell->frame(), *quilt_));
    }
    EXPECT_LE(quilt_->reusableViewsWithReuseIdentifier("tile").size(), TMQuiltView::kPoolLimit);
    EXPECT_EQ(content, quilt_->loadMoreView()->frame().minY());
  }
  EXPECT_LE(page_->made, 24);
  // Each tile shows the item of its row.
  for (const auto& cell : quilt_->visibleCells()) {
    auto tile = std::dynamic_pointer_cast<TMPhotoQuiltViewCell>(cell);
    ASSERT_TRUE(tile);
    EXPECT_EQ(page_->measuring->loadData(page_->items[tile->tag()]), tile->height());
  }
}

TEST_F(TilePageTest, TapsOnATileAndItsFooterBand) {
  auto first = quilt_->cellAtIndexPath(ui::IndexPath::forRow(0, 0));
  ASSERT_TRUE(first);
  const gfx::Rect f = first->frame();
  driver_->tap(gfx::Point(f.midX(), f.minY() + 20));
  driver_->tap(gfx::Point(f.midX(), f.maxY() - 20));
  EXPECT_EQ((std::vector<std::string>{"did 0", "did special 0"}), page_->calls);
}

TEST_F(FeedTilesTest, ADuelTileWritesTheDuelsStatusOnABandAlongThePicture) {
  auto tile = TMPKQuiltViewCell::create("pk");
  struct Case {
    int itemStatus;
    std::optional<int> recordStatus;  // the duel record's, when the item has one
    const char* shown;
  };
  const Case cases[] = {{1, std::nullopt, "等待"}, {2, std::nullopt, "PK中"}, {3, std::nullopt, "结束"},
                        {0, std::nullopt, ""},     {7, std::nullopt, ""},     {1, 3, "结束"},
                        {2, 0, ""}};
  double height = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.itemStatus << "/" << c.recordStatus.value_or(-1));
    auto item = pictureItem("9", height);
    item->pk_status = c.itemStatus;
    if (c.recordStatus) {
      item->pkSpace = base::make<DMPKSpace>();
      item->pkSpace->pk_status = *c.recordStatus;
    }
    tile->statusLabel()->setText("old");
    tile->loadData(item);
    tile->layoutIfNeeded();
    EXPECT_EQ(tile->statusLabel()->text(), c.shown);
    // The band lies along the bottom of the picture, whatever its height; the tag at its right
    // end, the text growing with it.
    const gfx::Rect band(0, height - 20, 134, 20);
    EXPECT_EQ(tile->statusBgView()->frame(), band);
    EXPECT_EQ(tile->statusView()->frame(), band);
    EXPECT_EQ(tile->statusView()->superview(), tile->photoView());
    EXPECT_EQ(tile->tagView()->frame(), gfx::Rect(134 - 32, 0, 22, 20));
    EXPECT_EQ(tile->statusLabel()->frame(), gfx::Rect(10, 0, 80 + 34, 20));
    height += 37;
  }
  EXPECT_DOUBLE_EQ(tile->statusBgView()->alpha(), 0.5);
  // The tile itself is the photo tile: same height, same marks.
  auto item = pictureItem("10", 200);
  item->titleHeight = 32;
  item->pk_status = 2;
  EXPECT_EQ(280, tile->loadData(item));
  EXPECT_FALSE(tile->contentTypeView()->isHidden()) << "the duel mark";
}

// With the app's own measurer and font: a page of tiles and a letter-paper post as people see them.
TEST_F(TilePageTest, RendersAScreenOfTiles) {
  auto image = render(*quilt_, "feed-tiles");
  ASSERT_TRUE(image);
  auto first = quilt_->cellAtIndexPath(ui::IndexPath::forRow(0, 0));
  ASSERT_TRUE(first);
  const gfx::Rect f = first->frame();
  // The grey ground behind the (not yet loaded) picture, the footer's line and counts.
  EXPECT_TRUE(probe(*image, f.minX() + 20, f.minY() + 20).near(235, 235, 235, 6))
      << probe(*image, f.minX() + 20, f.minY() + 20);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(f.maxX() - 40, f.maxY() - 45, 36, 30), 202, 133, 134, 60))
      << "the praise count";
  // Between the columns the page's ground shows.
  EXPECT_TRUE(probe(*image, 161.5, 30).near(244, 241, 234, 6)) << probe(*image, 161.5, 30);
}

TEST_F(ControlsTest, RendersALetterPaperPost) {
  auto view = TextView::create(gfx::Rect(0, 0, 320, 0), paper("default3", "16", "5a3e2b"));
  view->setText("今天的天气真好，和朋友们一起去图书馆看书，回来的路上看见了满天的晚霞。");
  view->layoutIfNeeded();
  auto image = render(*view, "letter-paper-post");
  ASSERT_TRUE(image);
  // The corner ornament (paper 3: a b8c4b4 disc), the ruled ground (e6f6e2) and the brown text.
  EXPECT_TRUE(probe(*image, 24, 24).near(0xb8, 0xc4, 0xb4, 12)) << probe(*image, 24, 24);
  EXPECT_TRUE(probe(*image, 315, 5).near(0xe6, 0xf6, 0xe2, 8)) << probe(*image, 315, 5);
  EXPECT_TRUE(hasInk(*image, view->textLB()->frame(), 0x5a, 0x3e, 0x2b, 50));
}

TEST_F(ControlsTest, RendersADuelTile) {
  auto tile = TMPKQuiltViewCell::create("pk");
  auto item = pictureItem("11", 180);
  item->title = "周末篮球赛，谁来应战？";
  item->titleHeight = TMPhotoQuiltViewCell::getLableHeight(item->title);
  // The duel record's status (the item's own is what puts the tile's duel mark on).
  item->pkSpace = base::make<DMPKSpace>();
  item->pkSpace->pk_status = 2;
  const double h = tile->loadData(item);
  // The downloaded picture, as the image cache would set it: a green pitch.
  gfx::ImageContext picture(gfx::Size(134, 180), true, 2.0);
  picture.setFillColor(gfx::Color::fromRGB255(76, 160, 90));
  picture.fillRect(gfx::Rect(0, 0, 134, 180));
  tile->photoView()->setImage(picture.image());
  tile->setFrame(gfx::Rect(0, 0, 142, h));
  tile->layoutIfNeeded();
  auto image = render(*tile, "duel-tile");
  ASSERT_TRUE(image);
  // Picture (4, 3, 134, 180): green above the band, the darker band over its last 20 points
  // (83, 39, 39 at half over the green), the white status text and the orange tag in it.
  EXPECT_TRUE(probe(*image, 60, 100).near(76, 160, 90, 6)) << probe(*image, 60, 100);
  EXPECT_TRUE(probe(*image, 95, 3 + 180 - 2).near((76 + 83) / 2, (160 + 39) / 2, (90 + 39) / 2, 10))
      << probe(*image, 95, 181);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(4 + 10, 3 + 160, 60, 20), 251, 249, 250, 30)) << "the status";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(4 + 102, 3 + 160, 22, 20), 0xf5, 0xa6, 0x23, 40)) << "the tag";
  EXPECT_FALSE(hasInk(*image, gfx::Rect(4 + 10, 3 + 100, 60, 40), 251, 249, 250, 30)) << "nothing above it";
  EXPECT_EQ(tile->statusLabel()->text(), "PK中");
  EXPECT_TRUE(tile->contentTypeView()->isHidden());
}

TEST_F(ControlsTest, ALongPressOnALetterPaperPostOffersCopyOfTheTextAsShown) {
  const std::string text = "今天的天气真好，和朋友们一起去图书馆看书。";
  auto view = TextView::create(gfx::Rect(0, 100, 320, 0), paper("default3", "16", "5a3e2b"));
  view->setText(text);
  window_->addSubview(view);
  view->layoutIfNeeded();
  ui::Pasteboard::general().setString("on the pasteboard before");
  auto& menu = ui::EditMenu::shared();
  const gfx::Point middle = view->convertRectToView(view->bounds(), nullptr).center();

  driver_->longPress(middle, 0.8);
  ASSERT_TRUE(menu.isMenuVisible());
  EXPECT_EQ(menu.visibleActions(), std::vector<std::string>{"copy:"}) << "copy only: paste never";
  EXPECT_TRUE(menu.menuItems().empty());
  EXPECT_EQ(menu.targetView(), view.get());
  EXPECT_EQ(menu.targetRect(), view->textLB()->frame());
  EXPECT_TRUE(view->isFirstResponder());
  auto* bar = menu.menuView();
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->itemButtons().size(), 1u);
  EXPECT_EQ(bar->itemButtons()[0]->titleForState(ui::kControlStateNormal), "拷贝");
  const gfx::Rect textOnScreen = view->convertRectToView(view->textLB()->frame(), nullptr);
  EXPECT_EQ(bar->frame().maxY(), textOnScreen.minY()) << "the bar sits over the text, pointing at it";
  EXPECT_FALSE(bar->pointsUp());

  auto image = controls_test::renderScreen("letter-paper-copy-menu");
  ASSERT_TRUE(image);
  const gfx::Rect b = bar->frame();
  EXPECT_TRUE(probe(*image, b.minX() + 8, b.minY() + 4).near(30, 30, 30, 16)) << probe(*image, b.minX() + 8, b.minY() + 4);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(b.minX(), b.minY(), b.width(), ui::EditMenuView::kBarHeight), 255, 255, 255, 30))
      << "the item's title";
  EXPECT_TRUE(probe(*image, b.minX() + bar->arrowX(), b.maxY() - 3).near(30, 30, 30, 16)) << "the arrow";
  EXPECT_TRUE(hasInk(*image, textOnScreen, 0x5a, 0x3e, 0x2b, 50)) << "the text still shows";

  ASSERT_TRUE(driver_->tap(*bar->itemButtons()[0]));
  EXPECT_EQ(ui::Pasteboard::general().string(), "     " + text) << "as shown, five spaces first";
  EXPECT_FALSE(menu.isMenuVisible());
  EXPECT_FALSE(menu.menuView());

  // A touch on the text takes the menu down without copying.
  ui::Pasteboard::general().setString("kept");
  driver_->longPress(middle, 0.8);
  ASSERT_TRUE(menu.menuView());
  driver_->tap(middle);
  EXPECT_FALSE(menu.isMenuVisible());
  EXPECT_FALSE(menu.menuView());
  EXPECT_EQ(ui::Pasteboard::general().string(), "kept");
  // A press too short for the menu shows nothing.
  driver_->longPress(middle, 0.2);
  EXPECT_FALSE(menu.isMenuVisible());
}

}  // namespace
}  // namespace feed_tiles_test
