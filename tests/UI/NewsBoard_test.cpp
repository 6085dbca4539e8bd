// The browse board "淘帖": its fifteen tiles open their waterfall pages (or the duel list) and a
// tag outside the table opens nothing; the tile panel's rows, separators and height; the home
// grid opens it and its home button returns; the rendered board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/NovelThings/Controllers/NovelNewsPageController.h"
#include "UI/NovelThings/Controllers/NovelThingsViewController.h"
#include "UI/PK/Controllers/PKPageController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace news_board_test {
namespace {

// Which waterfall page a tile opened: its kind with the number it asks for, and its title.
std::string pageKindOf(const NovelNewsPageController& page) {
  const int number = page.type == 0 ? page.mainPageType : page.newsType;
  return std::string(page.type == 0 ? "main " : "topic ") + std::to_string(number) + " " + page.title();
}

class NewsBoardTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<NovelThingsViewController> openBoard() {
    // Created by class name, so a board missing from the registry would be noticed here.
    auto board = std::dynamic_pointer_cast<NovelThingsViewController>(
        base::Class::named("NovelThingsViewController")->createInstance());
    EXPECT_TRUE(board) << "registered under its name";
    if (!board) return nullptr;
    app.navigation()->pushViewController(board, false);
    settle();
    return board;
  }
  std::shared_ptr<ui::ViewController> top() { return app.navigation()->topViewController(); }
  // Lines of the panel by their picture.
  static std::vector<gfx::Rect> lines(const NovelThingsViewController& board, const char* name) {
    std::vector<gfx::Rect> out;
    for (const auto& sub : board.novelThingsView()->subviews()) {
      auto* picture = dynamic_cast<ui::ImageView*>(sub.get());
      if (picture && picture->image() && picture->image() == gfx::Image::named(name)) out.push_back(sub->frame());
    }
    return out;
  }
};

TEST_F(NewsBoardTest, EveryTileOpensItsPageAndATagOutsideTheTableNothing) {
  auto board = openBoard();
  ASSERT_TRUE(board);
  // Tags 0 to 5 are the six tiles of the first section and 300 to 308 the nine of the second. Tag
  // 4 is the one tile that opens the duel list instead of a waterfall page.
  struct Case {
    int tag;
    const char* opens;  // a waterfall page's creation, or "duels"
  };
  const std::vector<Case> cases = {
      {0, "main 3 图片帖子"},    {1, "main 4 音乐帖子"},    {2, "main 6 语音帖子"},   {3, "main 5 视频帖子"},
      {4, "duels"},            {5, "main 28 文字帖子"},   {300, "topic 11 情感"},  {301, "topic 12 新事"},
      {302, "topic 13 生活"},   {303, "topic 14 求助"},    {304, "topic 15 跳蚤市场"}, {305, "topic 16 吃货"},
      {306, "topic 17 自拍"},   {307, "topic 18 学习职场"}, {308, "topic 19 搞笑"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    ui::Button* tile = board->tileButton(c.tag);
    ASSERT_TRUE(tile);
    // The action is sent to the button directly, so tiles below the visible part of the scroll
    // view can be tried without scrolling.
    tile->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    if (std::string(c.opens) == "duels") {
      EXPECT_TRUE(std::dynamic_pointer_cast<PKPageController>(top())) << top()->className();
    } else {
      auto page = std::dynamic_pointer_cast<NovelNewsPageController>(top());
      ASSERT_TRUE(page) << top()->className();
      EXPECT_EQ(pageKindOf(*page), c.opens);
    }
    app.navigation()->popViewControllerAnimated(false);
    settle();
    // The board must be on top again, or the next round would be checking a page left over from
    // this one.
    ASSERT_EQ(top(), board);
  }
  // Another section, or an index past a section's last tile.
  for (int tag : {6, 309, 600, 900, -1}) {
    SCOPED_TRACE(tag);
    // The button is never placed on the board: the handler gets it as the sender and goes by its
    // tag.
    auto stray = ui::Button::create();
    stray->setTag(tag);
    board->actionCellBtn(*stray);
    settle();
    EXPECT_EQ(top(), board);
  }
}

TEST_F(NewsBoardTest, ThePanelLaysItsRowsAndSeparatorsOutAt640Points) {
  auto board = openBoard();
  ASSERT_TRUE(board);
  auto* scroll = board->mainScrollView();
  const auto& panel = board->novelThingsView();
  ASSERT_EQ(panel->superview(), scroll);
  // The panel starts at 44 and is 640 high, which gives the content height 44 + 640 = 684 checked
  // next.
  EXPECT_EQ(panel->frame(), gfx::Rect(0, 44, scroll->frame().width(), 640));
  EXPECT_EQ(scroll->contentSize().height, 684) << "the panel below the bar's inset: the board scrolls";
  EXPECT_FALSE(scroll->showsVerticalScrollIndicator());
  // The bar stays on the screen's own view, above the scroll view, when the panel scrolls.
  EXPECT_EQ(board->topBar()->superview(), board->view().get());
  EXPECT_EQ(board->topBar()->frame().height(), 64);
  EXPECT_EQ(board->homeButton()->frame(), gfx::Rect(0, 25, 48, 34));

  std::vector<double> horizontal;
  for (const auto& r : lines(*board, "taotie_line_h")) {
    EXPECT_EQ(r.height(), 2);
    horizontal.push_back(r.minY());
  }
  // A heading takes 50 and each row 106. The first section has two rows, 50, 156, 262; after the
  // next heading three rows start at 312 and end at 630.
  EXPECT_EQ(horizontal, (std::vector<double>{50, 156, 262, 312, 418, 524, 630}));
  std::vector<gfx::Rect> vertical = lines(*board, "taotie_line_v");
  // Two column lines per section, running from its first separator to its last: 50 + 212 = 262 and
  // 312 + 318 = 630. The headings are left uncrossed.
  EXPECT_EQ(vertical, (std::vector<gfx::Rect>{{106, 50, 2, 212}, {212, 50, 2, 212}, {106, 312, 2, 318}, {212, 312, 2, 318}}));

  // Tiles: a third of the width each, the button centred 10 below the row's top, the caption 80.
  const double third = scroll->frame().width() / 3;
  struct Tile {
    int tag;
    int column;
    double rowTop;
    const char* caption;
  };
  // Row and column follow from the index in the section, three to a row: 304 is index 4, so column
  // 1 of the second row, at 312 + 106 = 418.
  for (const Tile& t : {Tile{0, 0, 50, "美 图"}, Tile{4, 1, 156, "PK"}, Tile{5, 2, 156, "文字帖"},
                        Tile{300, 0, 312, "情 感"}, Tile{304, 1, 418, "跳蚤市场"}, Tile{308, 2, 524, "搞 笑"}}) {
    SCOPED_TRACE(t.tag);
    ui::Button* button = board->tileButton(t.tag);
    ASSERT_TRUE(button);
    // The button lies in a tile view of its own, so its frame has to be converted before it can be
    // compared with positions in the panel.
    const gfx::Rect inPanel = button->convertRectToView(button->bounds(), panel.get());
    EXPECT_NEAR(inPanel.minX(), t.column * third + (third - 60) / 2, 1e-9);
    EXPECT_NEAR(inPanel.minY(), t.rowTop + 10, 1e-9);
    EXPECT_NEAR(inPanel.width(), 60, 1e-9);
    EXPECT_NEAR(inPanel.height(), 60, 1e-9);
    // The caption is the label that shares the button's parent; if there were several, the last
    // would be taken.
    ui::Label* caption = nullptr;
    for (const auto& sibling : button->superview()->subviews())
      if (auto* label = dynamic_cast<ui::Label*>(sibling.get())) caption = label;
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), t.caption);
    EXPECT_EQ(caption->frame(), gfx::Rect(0, 80, third, 20));
  }
}

TEST_F(NewsBoardTest, TheHomeGridOpensTheBoardAndItsHomeButtonReturns) {
  // Uses the app's own home page and its navigation stack, so the way in and the way back are
  // those of the running app.
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto nav = home->navigationController();
  ASSERT_TRUE(nav);
  home->launcher()->launchAppComponent(28);
  // The stack is watched until the board is on top, and settling afterwards lets the transition
  // end before a finger goes down.
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<NovelThingsViewController>(nav->topViewController()) != nullptr; }));
  settle();
  auto board = std::dynamic_pointer_cast<NovelThingsViewController>(nav->topViewController());
  EXPECT_TRUE(nav->isNavigationBarHidden()) << "the board draws its own bar";

  // A visible tile opens its page under a finger.
  tap(*board->tileButton(301));
  auto page = std::dynamic_pointer_cast<NovelNewsPageController>(nav->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(pageKindOf(*page), "topic 12 新事");
  nav->popViewControllerAnimated(false);
  // The opened page must be gone before the render, which has to show the board at rest.
  settle();

  auto image = controls_test::renderScreen("news-board");
  ASSERT_TRUE(image);
  auto onScreen = [](const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); };
  EXPECT_TRUE(controls_test::probe(*image, 300, 40).near(0x2f, 0x3a, 0x45)) << "the bar";
  // The panel starts on the screen at 64, right under the bar, so 25 further down is the middle of
  // the 50-point heading.
  EXPECT_TRUE(controls_test::probe(*image, 300, 64 + 25).near(229, 229, 229)) << "the panel beside the heading";
  const gfx::Rect pictures = onScreen(*board->tileButton(0));
  // Looks for the tile's colour in a strip 40 wide about the button's centre, starting 4 below its
  // top edge.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(pictures.midX() - 20, pictures.minY() + 4, 40, 20), 0x3b, 0x9f, 0xc4))
      << "a tile";
  // The button ends 70 below the row's top and the caption starts at 80, so the search begins 10
  // under the button.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(pictures.minX() - 10, pictures.maxY() + 10, 80, 20), 124, 124, 124))
      << "its caption";
  // The first separator lies at 50 in the panel, so at 114 on the screen, and is 2 high.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(0, 64 + 50, 320, 2), 0xc8, 0xc8, 0xc8, 8)) << "a separator";

  // Pressed last, since it leaves the board, and the render needs the board on top.
  tap(*board->homeButton());
  EXPECT_EQ(nav->topViewController(), home);
}

}  // namespace
}  // namespace news_board_test
