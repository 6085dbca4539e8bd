// The tag panel of the show-post composer: the grid's button frames and content heights by the
// number of tags, a choice reporting its index and closing the panel, a tap outside closing it
// without a choice, and a render of the open panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "UI/Main/View/MainPageTagView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace main_page_tag_view_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using Strings = std::vector<std::string>;

// Records each choice as the index and the title found at that index in the panel's own tagArr. A
// shifted index would therefore show up as a different text: the fourth button must give "3 标签3".
class Writer : public MainPageTagViewDelegate {
 public:
  void didSelected(int index, MainPageTagView& view) override {
    chosen.push_back(base::format("%d %s", index, view.tagArr()[static_cast<std::size_t>(index)].c_str()));
  }
  Strings chosen;
};

// The number in each title equals its index, and n = 0 gives an empty list.
Strings tags(int n) {
  Strings out;
  for (int i = 0; i < n; ++i) out.push_back(base::format("标签%d", i));
  return out;
}

class MainPageTagViewTest : public ControlsTest {
 protected:
  // Runs the clock on before the base teardown, so that whatever a closing panel still has timed
  // happens while the fixture's window and delegate exist.
  void TearDown() override {
    env_.fastForwardBy(1);
    ControlsTest::TearDown();
  }
  // Title, tags and delegate are set before show(), and the clock then moves 0.3 s so that callers
  // tap a panel whose opening has had time to run.
  std::shared_ptr<MainPageTagView> open(int n) {
    auto panel = MainPageTagView::create(window_->bounds());
    panel->setTitle("选择标签");
    panel->setTagArr(tags(n));
    panel->setMainPageDelegate(writer_);
    panel->show();
    env_.fastForwardBy(0.3);
    return panel;
  }
  // Tells the buttons from other subviews by tag alone, and the cast is unchecked, so only buttons
  // may carry a tag of kFirstTag or more. The result keeps subview order, which the tests use as
  // the tag index.
  static std::vector<ui::Button*> grid(MainPageTagView& panel) {
    std::vector<ui::Button*> out;
    for (const auto& v : panel.contentView().subviews()) {
      if (v->tag() >= MainPageTagView::kFirstTag) out.push_back(static_cast<ui::Button*>(v.get()));
    }
    return out;
  }

  std::shared_ptr<Writer> writer_ = std::make_shared<Writer>();
};

TEST_F(MainPageTagViewTest, GridFramesAndContentHeights) {
  struct Case {
    int count;
    double height;
    gfx::Rect last;
  };
  // Three buttons fill a row and each row adds 37, so from one tag up the height is 14 + 37 *
  // rows. Ten tags need four rows: 14 + 148 = 162, with the last button alone in the fourth row at
  // y = 7 + 3 * 37 = 118. No tags at all has a height of its own, 49.
  const Case cases[] = {
      {0, 49, {}},
      {1, 51, {12, 7, 80, 29}},
      {3, 51, {188, 7, 80, 29}},
      {4, 88, {12, 44, 80, 29}},
      {9, 125, {188, 81, 80, 29}},
      {10, 162, {12, 118, 80, 29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(c.height, MainPageTagView::contentHeight(c.count));
    auto panel = MainPageTagView::create(window_->bounds());
    panel->setTagArr(tags(c.count));
    auto content = ui::ImageView::create(gfx::Rect(0, 0, 280, 300));
    // The pass both fills the given view and returns its height, so it can be checked without
    // showing the panel. The second call must replace the first one's buttons: nine tags leave 9
    // subviews, not 18.
    EXPECT_EQ(c.height, panel->LayOutContentView(*content));
    EXPECT_EQ(c.height, panel->LayOutContentView(*content)) << "laid out again";
    ASSERT_EQ(static_cast<std::size_t>(c.count), content->subviews().size()) << "no stacked buttons";
    // With no tags there is no last button, and back() on an empty list is undefined.
    if (c.count == 0) continue;
    auto* last = static_cast<ui::Button*>(content->subviews().back().get());
    EXPECT_EQ(c.last, last->frame());
    EXPECT_EQ(MainPageTagView::kFirstTag + c.count - 1, last->tag());
    EXPECT_EQ(tags(c.count).back(), last->titleForState(ui::kControlStateNormal));
  }
}

TEST_F(MainPageTagViewTest, AChoiceReportsItsIndexAndCloses) {
  auto panel = open(9);
  ASSERT_TRUE(BaseAlertView::isShow());
  EXPECT_EQ(gfx::Image::named("main_tag_title_tip"), panel->leftImage().image());
  auto buttons = grid(*panel);
  ASSERT_EQ(9u, buttons.size());
  ASSERT_TRUE(driver_->tap(*buttons[3]));
  EXPECT_EQ(Strings{"3 标签3"}, writer_->chosen);
  EXPECT_FALSE(BaseAlertView::isShow()) << "closed with the choice";
  EXPECT_FALSE(panel->mainPageDelegate()) << "done with its owner";
}

TEST_F(MainPageTagViewTest, ATapOutsideClosesWithoutAChoice) {
  auto panel = open(4);
  driver_->tap(gfx::Point(5, 5));
  EXPECT_FALSE(BaseAlertView::isShow());
  EXPECT_TRUE(writer_->chosen.empty());
}

TEST_F(MainPageTagViewTest, RendersTheOpenPanel) {
  auto panel = open(10);
  auto image = controls_test::renderScreen("main_page_tag_panel");
  ASSERT_TRUE(image);
  auto buttons = grid(*panel);
  ASSERT_EQ(10u, buttons.size());
  // The first button, the end of the second row and the lone button of the fourth. Their frames go
  // through window coordinates because the image is of the whole screen.
  for (std::size_t i : {0u, 5u, 9u}) {
    const gfx::Rect frame = buttons[i]->convertRectToView(buttons[i]->bounds(), window_.get());
    SCOPED_TRACE(i);
    EXPECT_TRUE(probe(*image, frame.minX() + 3, frame.minY() + 3).near(58, 130, 108)) << "the tag's green";
    EXPECT_TRUE(controls_test::hasInk(*image, frame.insetBy(4, 4), 255, 255, 255, 40)) << "its name";
  }
}

}  // namespace
}  // namespace main_page_tag_view_test
