// The photo editor: the crop mapping of both worked examples, the picture always upright on
// every road (orientation of the loaded picture, turns, crop), turns and loads starting the
// crop over inside the picture, a crop that hangs off the picture read back only where it
// lies on it, the unsaved-changes dialog, the fixed-ratio mode, and a render with the crop
// rectangle and the filter strip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Graphics/StillPicture.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/FilterImageView.h"
#include "Platform/Kit/ModalPanel.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/GPUImage/ImageEditView.h"
#include "UI/GPUImage/ImageEditViewDelegate.h"
#include "UI/GPUImage/ImgSelecteRect.h"
#include "tests/UI/ControlsTestSupport.h"

namespace image_edit_view_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;

// 320 × 500 points: a middle area, and so a picture view, of 320 × 416.
const gfx::Rect kFrame(0, 0, 320, 500);

class RecordingDelegate : public ImageEditViewDelegate {
 public:
  void cancelEdit(bool cancelled) override { calls.push_back(cancelled ? "cancel YES" : "cancel NO"); }
  void finishEditingPhoto(const gfx::ImagePtr& image) override {
    calls.push_back("finish");
    result = image;
  }
  void openPhotoLibrary() override { calls.push_back("library"); }
  std::vector<std::string> calls;
  gfx::ImagePtr result;
};

// w × h pixels in four quarters: red top-left, green top-right, blue bottom-left, white
// bottom-right.
gfx::ImagePtr quarters(int w, int h) {
  gfx::ImageContext context(gfx::Size(w, h), false, 1.0);
  const gfx::Color colours[4] = {gfx::Color::red(), gfx::Color::green(), gfx::Color::blue(),
                                 gfx::Color::white()};
  for (int i = 0; i < 4; ++i) {
    context.setFillColor(colours[i]);
    context.fillRect(gfx::Rect((i % 2) * w / 2.0, (i / 2) * h / 2.0, w / 2.0, h / 2.0));
  }
  return context.image();
}

// The same picture as a camera would store it with `orientation`: pixels that show `upright`
// once the orientation is applied.
gfx::ImagePtr storedAs(const gfx::ImagePtr& upright, gfx::ImageOrientation orientation) {
  gfx::ImageOrientation inverse = gfx::ImageOrientation::Up;
  if (orientation == gfx::ImageOrientation::Right) inverse = gfx::ImageOrientation::Left;
  if (orientation == gfx::ImageOrientation::Left) inverse = gfx::ImageOrientation::Right;
  if (orientation == gfx::ImageOrientation::Down) inverse = gfx::ImageOrientation::Down;
  return upright->withOrientation(inverse)->uprightImage()->withOrientation(orientation);
}

class ImageEditViewTest : public ControlsTest {
 protected:
  std::shared_ptr<ImageEditView> editor(float ratio = 0, bool useLibrary = false) {
    auto view = ImageEditView::create(kFrame, useLibrary, ratio);
    view->setDelegate(delegate_);
    window_->addSubview(view);
    return view;
  }
  // Puts the selection at `rect` (in the picture view's coordinates) as a finger could, by
  // restricting it there with the rectangle's own ratio; the fixed-ratio flag is kept.
  static void placeSelection(ImageEditView& view, const gfx::Rect& rect) {
    auto& crop = *view.selectRectView();
    const bool fixed = crop.isFixedRatio();
    crop.setWhRatio(static_cast<float>(rect.width() / rect.height()));
    crop.setRestrictRect(rect);
    ASSERT_EQ(rect, crop.getResultRect());
    crop.setIsFixedRatio(fixed);
  }

  std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
};

void expectRectNear(const gfx::Rect& expected, const gfx::Rect& got, double tolerance, const char* what) {
  EXPECT_TRUE(gfx::rectsNearlyEqual(expected, got, tolerance))
      << what << ": got (" << got.minX() << ", " << got.minY() << ", " << got.width() << ", "
      << got.height() << ")";
}

TEST_F(ImageEditViewTest, BothWorkedCropExamplesMapToTheirPixels) {
  auto view = editor();
  view->loadImage(quarters(1000, 500));
  ASSERT_EQ(gfx::Rect(0, 0, 320, 416), view->gpuImageView()->bounds());
  EXPECT_EQ(gfx::Rect(0, 128, 320, 160), view->selectRectView()->restrictRect());
  view->actionCrop();
  ASSERT_TRUE(view->isShowSelectView());

  placeSelection(*view, gfx::Rect(10, 138, 100, 50));
  expectRectNear(gfx::Rect(31.25, 31.25, 312.5, 156.25), view->cropRectInPixels(), 1e-9, "unturned");
  view->actionFinish();
  ASSERT_TRUE(delegate_->result);
  EXPECT_EQ(313, delegate_->result->pixelWidth()) << "the crop made integral outwards";
  EXPECT_EQ(157, delegate_->result->pixelHeight());
  EXPECT_EQ(gfx::ImageOrientation::Up, delegate_->result->orientation());

  view->actionSpin();
  EXPECT_EQ(gfx::Rect(56, 0, 208, 416), view->selectRectView()->restrictRect());
  placeSelection(*view, gfx::Rect(66, 10, 100, 50));
  expectRectNear(gfx::Rect(24.04, 235.58, 120.19, 240.38), view->cropRectInPixels(), 0.01, "one turn");
  view->actionFinish();
  ASSERT_TRUE(delegate_->result);
  EXPECT_EQ(241, delegate_->result->pixelWidth()) << "turned: the crop's height is the width";
  EXPECT_EQ(121, delegate_->result->pixelHeight());
  EXPECT_EQ(gfx::ImageOrientation::Up, delegate_->result->orientation());
}

TEST_F(ImageEditViewTest, TheResultIsUprightOnEveryRoad) {
  // What the top-left corner shows after t clockwise quarter turns of the quarters picture.
  const std::uint32_t corner[4] = {0xffff0000u, 0xff0000ffu, 0xffffffffu, 0xff00ff00u};
  const gfx::ImagePtr upright = quarters(40, 20);
  for (auto orientation : {gfx::ImageOrientation::Up, gfx::ImageOrientation::Right,
                           gfx::ImageOrientation::Down, gfx::ImageOrientation::Left}) {
    const gfx::ImagePtr stored = storedAs(upright, orientation);
    ASSERT_EQ(0xffff0000u, stored->uprightImage()->pixelAt(2, 2));
    for (int turns = 0; turns < 4; ++turns) {
      for (bool crop : {false, true}) {
        auto view = editor();
        view->loadImage(stored);
        EXPECT_EQ(0, view->currentOrientation()) << "shown upright as loaded";
        for (int t = 0; t < turns; ++t) view->actionSpin();
        if (crop) view->actionCrop();
        delegate_->result.reset();
        view->actionFinish();
        const auto& result = delegate_->result;
        ASSERT_TRUE(result);
        const std::string what = "orientation " + std::to_string(static_cast<int>(orientation)) +
                                 ", " + std::to_string(turns) + " turns" + (crop ? ", cropped" : "");
        EXPECT_EQ(gfx::ImageOrientation::Up, result->orientation()) << what;
        if (!crop) {
          EXPECT_EQ(turns % 2 ? 20 : 40, result->pixelWidth()) << what;
          EXPECT_EQ(turns % 2 ? 40 : 20, result->pixelHeight()) << what;
        }
        // The crop is a centred square inside the turned picture: its corners keep the
        // quarters in the same places.
        EXPECT_EQ(corner[turns], result->pixelAt(1, 1)) << what;
        EXPECT_EQ(corner[(turns + 2) % 4], result->pixelAt(result->pixelWidth() - 2, result->pixelHeight() - 2))
            << what;
        view->removeFromSuperview();
      }
    }
  }
}

TEST_F(ImageEditViewTest, TurnsAndLoadsStartTheCropOverInsideThePicture) {
  auto view = editor();
  view->loadImage(quarters(1000, 500));
  const gfx::Rect unturned(0, 128, 320, 160);
  const gfx::Rect turned(56, 0, 208, 416);
  const gfx::Rect frames[5] = {unturned, turned, unturned, turned, unturned};
  for (int t = 0; t <= 4; ++t) {
    if (t > 0) view->actionSpin();
    EXPECT_EQ(t % 4, view->xoyRotate());
    EXPECT_EQ(frames[t], view->selectRectView()->restrictRect()) << t << " turns";
    EXPECT_TRUE(frames[t].contains(view->selectRectView()->getResultRect())) << t << " turns";
  }
  EXPECT_EQ(0, view->currentOrientation()) << "four turns show the picture as loaded";
  EXPECT_TRUE(view->dirty());

  view->actionSpin();
  ASSERT_EQ(1, view->xoyRotate());
  view->loadImage(quarters(300, 600));
  EXPECT_EQ(0, view->xoyRotate()) << "a new picture starts with no turns";
  EXPECT_EQ(0, view->currentOrientation());
  EXPECT_EQ(0, view->originalOrientation());
  EXPECT_EQ(gfx::RotationMode::NoRotation, view->gpuImageView()->inputRotation());
  EXPECT_EQ(gfx::Rect(56, 0, 208, 416), view->selectRectView()->restrictRect());

  // A null picture changes nothing.
  auto before = view->staticPicture();
  view->loadImage(nullptr);
  EXPECT_EQ(before, view->staticPicture());
}

TEST_F(ImageEditViewTest, ACropHangingOffThePictureIsReadBackOnlyWhereItLiesOnIt) {
  auto view = editor();
  view->loadImage(quarters(1000, 500));
  view->actionCrop();
  // Freed from the picture's frame, the selection reaches above and below the picture.
  view->selectRectView()->setRestrictRect(view->gpuImageView()->bounds());
  ASSERT_EQ(gfx::Rect(40, 88, 240, 240), view->selectRectView()->getResultRect());
  expectRectNear(gfx::Rect(125, 0, 750, 500), view->cropRectInPixels(), 1e-9, "clipped");
  view->actionFinish();
  ASSERT_TRUE(delegate_->result);
  EXPECT_EQ(750, delegate_->result->pixelWidth());
  EXPECT_EQ(500, delegate_->result->pixelHeight());
  // Wholly off the picture: nothing is handed back.
  view->selectRectView()->setBestSize(gfx::Size(20, 20));
  placeSelection(*view, gfx::Rect(10, 10, 40, 40));
  delegate_->calls.clear();
  view->actionFinish();
  EXPECT_TRUE(delegate_->calls.empty());
}

TEST_F(ImageEditViewTest, UnsavedChangesAreGuardedByTheDialog) {
  struct Case {
    const char* change;
    const char* answer;  // null: back without a dialog
    std::vector<std::string> calls;
  } cases[] = {
      {"", nullptr, {"cancel YES"}},
      {"filter 0", "忽略", {"cancel YES"}},
      {"crop twice", "保存", {"finish"}},
      {"turn", "继续修改", {}},
  };
  for (const Case& c : cases) {
    auto view = editor();
    view->loadImage(quarters(100, 100));
    delegate_->calls.clear();
    const std::string change = c.change;
    if (change == "filter 0") {
      auto* first = static_cast<ui::Button*>(view->filterScrollView()->subviews()[0].get());
      view->filterClicked(*first);
    } else if (change == "crop twice") {
      view->actionCrop();
      view->actionCrop();
    } else if (change == "turn") {
      view->actionSpin();
    }
    view->backButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    if (c.answer) {
      env_.runUntilIdle();
      ASSERT_TRUE(ui::AlertPresenter::tapAlertButton(c.answer)) << c.change;
      env_.fastForwardBy(ui::ModalPanel::kAnimationDuration + 0.01);
    }
    EXPECT_EQ(c.calls, delegate_->calls) << c.change;
    EXPECT_EQ(change.empty() ? false : true, view->dirty()) << c.change;
    view->removeFromSuperview();
  }
  // The cancel and library buttons leave at once, changes or not.
  auto cancelling = editor(0, false);
  cancelling->actionSpin();
  delegate_->calls.clear();
  cancelling->leftButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  auto library = editor(0, true);
  library->actionSpin();
  library->leftButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ((std::vector<std::string>{"cancel YES", "library"}), delegate_->calls);
}

TEST_F(ImageEditViewTest, FixedRatioShowsTheCropFromTheStartAndAlwaysCrops) {
  auto fixed = editor(3.0f);
  EXPECT_FALSE(fixed->cropButton());
  EXPECT_EQ(gfx::Rect(120, 0, 80, 44), fixed->rotateButton()->frame());
  EXPECT_TRUE(fixed->isShowSelectView());
  EXPECT_EQ(1.0, fixed->selectRectView()->alpha());
  fixed->loadImage(quarters(1000, 500));
  const gfx::Rect sel = fixed->selectRectView()->getResultRect();
  EXPECT_DOUBLE_EQ(3.0, sel.width() / sel.height());
  fixed->actionFinish();
  ASSERT_TRUE(delegate_->result);
  EXPECT_NEAR(3.0, double(delegate_->result->pixelWidth()) / delegate_->result->pixelHeight(), 0.03);
  fixed->actionSpin();
  const gfx::Rect turnedSel = fixed->selectRectView()->getResultRect();
  EXPECT_NEAR(3.0, turnedSel.width() / turnedSel.height(), 0.05) << "the ratio outlives a turn";

  auto free = editor(0);
  EXPECT_EQ(gfx::Rect(80, 0, 80, 44), free->cropButton()->frame());
  EXPECT_EQ(gfx::Rect(160, 0, 80, 44), free->rotateButton()->frame());
  EXPECT_FALSE(free->isShowSelectView());
  EXPECT_EQ(0.0, free->selectRectView()->alpha());
  free->loadImage(quarters(1000, 500));
  free->actionFinish();
  ASSERT_TRUE(delegate_->result);
  EXPECT_EQ(1000, delegate_->result->pixelWidth()) << "no crop shown: the whole picture";
  EXPECT_EQ(500, delegate_->result->pixelHeight());
}

TEST_F(ImageEditViewTest, RendersThePictureWithItsCropRectangleAndFilterStrip) {
  gfx::ScopedTextMeasurer realText(nullptr);  // the bundled font draws the bar titles
  gfx::ImageContext context(gfx::Size(1000, 500), false, 1.0);
  context.setFillColor(gfx::Color::fromRGB255(230, 120, 40));
  context.fillRect(gfx::Rect(0, 0, 1000, 500));
  auto view = editor();
  view->loadImage(context.image());
  view->actionCrop();
  view->actionShowFilterView();
  env_.fastForwardBy(0.3);
  ASSERT_TRUE(view->isShowFilterView());
  auto image = controls_test::render(*view, "photo-editor-crop-and-filters");
  ASSERT_TRUE(image);
  // The bars are dark grey; the black around the picture lies under the crop's grey bands.
  EXPECT_TRUE(probe(*image, 300, 10).near(85, 85, 85, 6)) << probe(*image, 300, 10);
  EXPECT_TRUE(probe(*image, 210, 480).near(85, 85, 85, 6)) << probe(*image, 210, 480);
  EXPECT_TRUE(probe(*image, 160, 100).near(89, 89, 89, 8)) << probe(*image, 160, 100);
  // The picture fills (0, 172, 320, 160); the selection is the centred 160-point square in it.
  const gfx::Rect sel = view->selectRectView()->getResultRect();
  ASSERT_EQ(gfx::Rect(80, 128, 160, 160), sel);
  EXPECT_TRUE(probe(*image, 160, 252).near(230, 120, 40, 6)) << "inside, clear: " << probe(*image, 160, 252);
  const auto dimmed = probe(*image, 40, 252);
  EXPECT_TRUE(dimmed.near(159, 125, 101, 10)) << "outside, under the grey band: " << dimmed;
  EXPECT_TRUE(probe(*image, 81, 252).near(255, 255, 255, 10)) << "the white border: " << probe(*image, 81, 252);
  // The strip has come up over the bottom of the middle area, its first thumbnail at
  // (10, 390) with a black rim.
  const double stripTop = 44 + 416 - 75;
  EXPECT_EQ(gfx::Rect(0, 416 - 75, 320, 75), view->filterScrollView()->frame());
  const auto thumb = probe(*image, 40, stripTop + 35);
  EXPECT_FALSE(thumb.near(0, 0, 0, 30)) << "thumbnail 1.jpg: " << thumb;
  EXPECT_FALSE(thumb.near(230, 120, 40, 20)) << thumb;
  EXPECT_TRUE(view->filterScrollView()->subviews()[0]->tag() == 0);
  EXPECT_TRUE(static_cast<ui::Button*>(view->filterScrollView()->subviews()[0].get())->isSelected());
}

TEST_F(ImageEditViewTest, RendersATurnedPictureThroughTheChosenFilter) {
  auto view = editor();
  view->loadImage(quarters(1000, 500));
  // The thumbnail of the curve "02" by finger, then a quarter turn.
  view->actionShowFilterView();
  env_.fastForwardBy(0.3);
  auto* thumb = view->filterScrollView()->subviews()[3].get();
  ASSERT_TRUE(driver_->tap(*thumb));
  EXPECT_EQ(3, view->selectedFilterIndex());
  view->rotateButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  env_.runUntilIdle();
  auto image = controls_test::render(*view, "photo-editor-turned-curve");
  ASSERT_TRUE(image);
  // Turned clockwise the picture stands in (56, 44, 208, 416): the red quarter is now top
  // right, the blue one top left, the green one bottom right; the curve "02" lifts red's
  // missing channels nowhere (0 stays 0) and keeps 255.
  EXPECT_EQ(gfx::Rect(56, 0, 208, 416), view->gpuImageView()->shownFrameRect());
  EXPECT_TRUE(probe(*image, 56 + 156, 44 + 50).near(255, 0, 0, 6)) << probe(*image, 212, 94);
  EXPECT_TRUE(probe(*image, 56 + 52, 44 + 50).near(0, 0, 255, 6)) << probe(*image, 108, 94);
  EXPECT_TRUE(probe(*image, 56 + 156, 44 + 300).near(0, 255, 0, 6)) << probe(*image, 212, 344);
  EXPECT_TRUE(probe(*image, 30, 200).near(0, 0, 0, 4)) << "black beside the picture";
}

}  // namespace
}  // namespace image_edit_view_test
