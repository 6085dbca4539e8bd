// The video cover area: its two states, what the add, change and play buttons tell the
// delegate, the reading of a cover file, and a render with a cover.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "UI/Main/View/VideoCoverView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace video_cover_view_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using Strings = std::vector<std::string>;

// Notes each call and, by the tag 7 set in the fixture, whether the view passed along is the one
// under test; another view would leave a question mark and fail the comparison.
class Owner : public VideoCoverViewDelegate {
 public:
  void addVideoForView(VideoCoverView& view) override { calls.push_back(view.tag() == 7 ? "add" : "add?"); }
  void playVideoForView(VideoCoverView& view) override { calls.push_back(view.tag() == 7 ? "play" : "play?"); }
  Strings calls;
};

class VideoCoverViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    view_ = VideoCoverView::create(gfx::Rect(10, 80, 300, 180));
    view_->setTag(7);
    view_->setDelegate(owner_);
    window_->addSubview(view_);
  }
  // The view leaves the window first, as the window would otherwise still hold it as a subview
  // after this pointer is reset.
  void TearDown() override {
    view_->removeFromSuperview();
    view_.reset();
    ControlsTest::TearDown();
  }
  // A cover picture file of one colour.
  std::string coverFile(const std::string& name, const gfx::Color& color) {
    // The name alone decides the path, so a second call with the same name replaces the picture
    // behind a path already in use.
    const std::string path = env_.appRoot() + "/" + name + ".png";
    EXPECT_TRUE(controls_test::swatch(160, 90, color)->writePng(path));
    return path;
  }
  // This and showsEmpty() each test the image and all three buttons. They are not opposites: a
  // half-switched view satisfies neither, so the path test checks both.
  bool showsCover() const {
    return view_->image() && view_->addBtn()->isHidden() && !view_->playBtn()->isHidden() &&
           !view_->resetBtn()->isHidden();
  }
  bool showsEmpty() const {
    return !view_->image() && !view_->addBtn()->isHidden() && view_->playBtn()->isHidden() &&
           view_->resetBtn()->isHidden();
  }

  // The test holds the owner itself, so that resetting this pointer can leave the view without a
  // delegate.
  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
  std::shared_ptr<VideoCoverView> view_;
};

// The add button is the 300 by 180 view less 10 on each side. The two 60-wide buttons leave 300 -
// 120 = 180, split into three gaps of 60, which puts them at x 60 and 180; vertically (180 - 60) /
// 2 = 60.
TEST_F(VideoCoverViewTest, ButtonFramesFollowTheViewWidth) {
  EXPECT_EQ(gfx::Rect(10, 10, 280, 160), view_->addBtn()->frame());
  EXPECT_EQ(gfx::Rect(60, 60, 60, 60), view_->playBtn()->frame());
  EXPECT_EQ(gfx::Rect(180, 60, 60, 60), view_->resetBtn()->frame());
  EXPECT_EQ("添加视频", view_->addBtn()->titleForState(ui::kControlStateNormal));
}

TEST_F(VideoCoverViewTest, CoverPathsDecideTheState) {
  const std::string red = coverFile("red", gfx::Color::red());
  struct Case {
    const char* name;
    std::string path;
    bool cover;
  };
  // The cases run in order on one view, each starting from the state the last one left. So the
  // missing file must clear a cover already shown, and the red one must load again after two
  // failures.
  const Case cases[] = {
      {"a readable cover", red, true},
      {"a missing file", env_.appRoot() + "/none.png", false},
      {"not a picture", env_.appRoot() + "/bad.png", false},
      {"the cover again", red, true},
      {"no path", "", false},
  };
  // The table holds only the path, so it is enough that the file exists before the loop reaches
  // it.
  base::FileUtil::writeFile(env_.appRoot() + "/bad.png", "not a png");
  EXPECT_TRUE(showsEmpty()) << "a new view is empty";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_->setVideoCoverPath(c.path);
    // The path is kept as given even when no picture can be read from it.
    EXPECT_EQ(c.path, view_->videoCoverPath());
    EXPECT_EQ(c.cover, showsCover());
    EXPECT_EQ(!c.cover, showsEmpty());
  }
}

TEST_F(VideoCoverViewTest, TheSamePathIsNotReadAgain) {
  const std::string path = coverFile("cover", gfx::Color::red());
  view_->setVideoCoverPath(path);
  const auto first = view_->image();
  ASSERT_TRUE(first);
  coverFile("cover", gfx::Color::blue());
  view_->setVideoCoverPath(path);
  // Compares the pointers, not the pixels: reading the file again would have produced a new image
  // object.
  EXPECT_EQ(first, view_->image());
  view_->updateWithImage(nullptr);
  EXPECT_TRUE(showsEmpty()) << "a cleared image empties the view, whatever the path";
}

TEST_F(VideoCoverViewTest, TapsReachTheDelegate) {
  // The add button is tapped while the view is empty and the other two after a cover is set,
  // because each state hides the buttons of the other.
  EXPECT_TRUE(driver_->tap(*view_->addBtn()));
  view_->setVideoCoverPath(coverFile("cover", gfx::Color::red()));
  EXPECT_TRUE(driver_->tap(*view_->resetBtn()));
  EXPECT_TRUE(driver_->tap(*view_->playBtn()));
  EXPECT_EQ((Strings{"add", "add", "play"}), owner_->calls) << "the change button adds, as the add button does";
  owner_.reset();
  EXPECT_TRUE(driver_->tap(*view_->playBtn())) << "without a delegate a tap does nothing";
}

TEST_F(VideoCoverViewTest, RendersBothStates) {
  env_.runUntilIdle();  // a layout pass, as on screen
  auto empty = controls_test::render(*view_, "video_cover_empty");
  ASSERT_TRUE(empty);
  // Points are in the view's own coordinates: (150, 20) is inside the add button, which starts at
  // 10, and (4, 90) further down is in the margin left of it.
  EXPECT_TRUE(probe(*empty, 150, 20).near(0, 0, 0)) << "the add button is black";
  EXPECT_TRUE(controls_test::hasInk(*empty, gfx::Rect(120, 50, 80, 35), 255, 255, 255)) << "the icon above";
  EXPECT_TRUE(controls_test::hasInk(*empty, gfx::Rect(100, 95, 120, 35), 255, 255, 255)) << "the title below";
  EXPECT_FALSE(controls_test::hasInk(*empty, gfx::Rect(20, 80, 60, 20), 255, 255, 255));
  EXPECT_TRUE(probe(*empty, 4, 90).near(255, 255, 255)) << "white around it";
  view_->setVideoCoverPath(coverFile("cover", gfx::Color::fromRGB255(40, 160, 90)));
  env_.runUntilIdle();
  auto cover = controls_test::render(*view_, "video_cover_with_cover");
  ASSERT_TRUE(cover);
  EXPECT_TRUE(probe(*cover, 150, 20).near(40, 160, 90)) << "the cover fills the view";
  EXPECT_TRUE(probe(*cover, 20, 170).near(40, 160, 90));
  // (90, 90) is the middle of the play button, which spans 60 to 120 both ways.
  EXPECT_FALSE(probe(*cover, 90, 90).near(40, 160, 90)) << "the play button over it";
}

}  // namespace
}  // namespace video_cover_view_test
