// The pieces of the multi-pick screen on their own: the strip cell's geometry, the picked
// photo's images, the arrow strip, the preview's buttons and its zooming container.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/CollectionView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "UI/GPUImage/AlbumAsset.h"
#include "UI/GPUImage/AssetThumbnailCell.h"
#include "UI/GPUImage/AssetThumbnailView.h"
#include "UI/GPUImage/AssetWrapper.h"
#include "UI/GPUImage/ImagePreviewView.h"
#include "UI/GPUImage/PreviewScrollView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace picker_parts_test {
namespace {

std::string writePicture(const std::string& path, int w, int h, const gfx::Color& colour) {
  // With a scale of 1.0 a point is a pixel, so the width and height asked for are the pixel sizes
  // the tests read back later.
  gfx::ImageContext context(gfx::Size(w, h), true, 1.0);
  context.setFillColor(colour);
  context.fillRect(gfx::Rect(0, 0, w, h));
  const auto bytes = context.image()->jpegData(0.9);
  // A fatal ASSERT cannot be used in a function that returns a value, so a failed write is
  // reported here and the caller carries on.
  EXPECT_TRUE(base::FileUtil::writeFile(path, std::string(bytes.begin(), bytes.end())));
  return path;
}

// Keeps the calls as words in one list, so a single comparison checks which button reported, in
// what order, and that none reported twice.
class Taps : public ImagePreviewViewDelegate {
 public:
  void cancelPreview() override { calls.push_back("cancel"); }
  void openPhotoLibrary() override { calls.push_back("library"); }
  void editCurrentPhoto() override { calls.push_back("edit"); }
  void finishPickingPhoto() override { calls.push_back("finish"); }
  std::vector<std::string> calls;
};

// The test changes `count` directly, and the strip is told through reloadData. Cells are dequeued
// by identifier, so the cell class has to be registered under that identifier before the strip
// asks for an item.
class Strip : public ui::CollectionViewDataSource {
 public:
  std::size_t numberOfItemsInSection(ui::CollectionView&, std::size_t) override { return count; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& p) override {
    return view.dequeueReusableCellWithReuseIdentifier(AssetThumbnailCell::kReuseIdentifier, p);
  }
  std::size_t count = 0;
};

class PickerPartsTest : public controls_test::ControlsTest {};

TEST_F(PickerPartsTest, TheStripCellIsASquareWithAFrameAndACornerButton) {
  // The content is a square as high as the cell and centred across it: for 84 x 80 the left edge
  // is (84 - 80) / 2 = 2. The thumbnail is inset by 4 on each side, 80 - 8 = 72, and the 20-point
  // button ends at its lower right corner, 72 - 20 = 52. The wider 100 x 60 cell gives 20, 52 and
  // 32 in the same way.
  struct Case {
    gfx::Size cell;
    gfx::Rect content, thumbnail, button;
  } cases[] = {
      {{84, 80}, {2, 0, 80, 80}, {4, 4, 72, 72}, {52, 52, 20, 20}},
      {{100, 60}, {20, 0, 60, 60}, {4, 4, 52, 52}, {32, 32, 20, 20}},
  };
  for (const auto& c : cases) {
    auto cell = base::make<AssetThumbnailCell>(gfx::Rect(gfx::Point(), c.cell));
    cell->layoutIfNeeded();
    EXPECT_EQ(c.content, cell->contentView().frame()) << c.cell.width;
    EXPECT_EQ(c.content, cell->backgroundView()->frame()) << c.cell.width;
    EXPECT_EQ(c.thumbnail, cell->thumbnailView()->frame()) << c.cell.width;
    EXPECT_EQ(c.button, cell->delBtn()->frame()) << c.cell.width;
    // The button sits in the thumbnail, which takes touches, so its owner finds the item.
    EXPECT_EQ(cell->thumbnailView().get(), cell->delBtn()->superview());
    EXPECT_TRUE(cell->thumbnailView()->isUserInteractionEnabled());
  }
  // White around an unselected thumbnail, red around the selected one.
  auto cell = base::make<AssetThumbnailCell>(gfx::Rect(0, 0, 84, 80));
  cell->layoutIfNeeded();
  auto plain = controls_test::render(*cell, "picker-strip-cell");
  // The content begins at x 2 and the thumbnail at 2 + 4 = 6, so x 4 falls in the middle of the
  // frame's left side, not on the picture.
  EXPECT_TRUE(controls_test::probe(*plain, 4, 40).near(255, 255, 255));
  cell->setSelected(true);
  cell->layoutIfNeeded();
  auto selected = controls_test::render(*cell, "picker-strip-cell-selected");
  EXPECT_TRUE(controls_test::probe(*selected, 4, 40).near(255, 0, 0));
}

TEST_F(PickerPartsTest, AnEditedPhotoShowsOnlyItsOwnFiles) {
  const std::string dir = env_.appRoot();
  auto asset = std::make_shared<AlbumAsset>(writePicture(dir + "/album.jpg", 80, 60, gfx::Color::fromRGB255(0, 200, 0)),
                                            AlbumAsset::Kind::Photo, 0, 0);
  AssetWrapper wrapper;
  wrapper.setAsset(asset);
  ASSERT_TRUE(wrapper.thumbnail());
  ASSERT_TRUE(wrapper.fullResolutionImage());
  // Only the album picture is 80 pixels wide, so this width shows that the asset is the source
  // while no local path is set.
  EXPECT_EQ(80, wrapper.fullResolutionImage()->pixelWidth());
  // An edit at "x.jpg" has its thumbnail at "x.jpg_thumbnail".
  wrapper.setLocalPath(writePicture(dir + "/edit.jpg", 30, 40, gfx::Color::black()));
  writePicture(dir + "/edit.jpg_thumbnail", 10, 12, gfx::Color::black());
  EXPECT_EQ(10, wrapper.thumbnail()->pixelWidth());
  EXPECT_EQ(30, wrapper.fullResolutionImage()->pixelWidth());
  // Without that file there is no thumbnail, though the asset still has one.
  wrapper.setLocalPath(writePicture(dir + "/other.jpg", 30, 40, gfx::Color::black()));
  EXPECT_FALSE(wrapper.thumbnail());
}

TEST_F(PickerPartsTest, TheArrowsBringTheNextHiddenItemToTheirEdge) {
  auto view = AssetThumbnailView::create(gfx::Rect(0, 0, 200, 50));
  auto source = std::make_shared<Strip>();
  auto strip = view->collectionView();
  strip->registerClass<AssetThumbnailCell>(AssetThumbnailCell::kReuseIdentifier);
  strip->setDataSource(source);
  window_->addSubview(view);
  // The arrows take 10 points at either end of the 200, which leaves the strip 180 points, or
  // three items of 60.
  EXPECT_EQ(gfx::Rect(10, 0, 180, 50), strip->frame());
  EXPECT_EQ(gfx::Rect(0, 0, 10, 50), view->leftBtn()->frame());
  EXPECT_EQ(gfx::Rect(190, 0, 10, 50), view->rightBtn()->frame());
  EXPECT_TRUE(view->leftBtn()->isHidden() && view->rightBtn()->isHidden());
  view->scrollToLeft();
  view->scrollToRight();  // no items: nothing
  EXPECT_EQ(0, strip->contentOffset().x);
  source->count = 10;  // 60-point items: three fit
  strip->reloadData();
  view->scrollToLeft();  // the first is visible already
  EXPECT_EQ(0, strip->contentOffset().x);
  // Item 3 spans 180 to 240, so its right edge meets the strip's at offset 240 - 180 = 60. The
  // offset is read only after the pending tasks have run.
  view->scrollToRight();  // item 3 to the right edge
  env_.fastForwardUntilNoTasksRemain(5);
  EXPECT_EQ(60, strip->contentOffset().x);
  // Ten items are 600 points wide, so 600 - 180 = 420 is the far end, with items 7 to 9 in view.
  // Item 6 starts at 6 x 60 = 360, the offset expected after the step back.
  strip->setContentOffset({420, 0});
  view->scrollToRight();  // the last is visible: nothing
  EXPECT_EQ(420, strip->contentOffset().x);
  view->scrollToLeft();  // item 6 to the left edge
  env_.fastForwardUntilNoTasksRemain(5);
  EXPECT_EQ(360, strip->contentOffset().x);
}

TEST_F(PickerPartsTest, ThePreviewReportsEachTapAndShowsItsPhoto) {
  auto preview = ImagePreviewView::create(gfx::Rect(0, 0, 320, 480));
  auto taps = std::make_shared<Taps>();
  preview->setDelegate(taps);
  window_->addSubview(preview);
  // Laying out first gives the buttons their frames before the driver taps them.
  window_->layoutIfNeeded();
  for (auto* button : {preview->backButton().get(), preview->libraryButton().get(), preview->editButton().get(),
                       preview->finishButton().get()})
    EXPECT_TRUE(driver_->tap(*button));
  EXPECT_EQ((std::vector<std::string>{"cancel", "library", "edit", "finish"}), taps->calls);
  preview->setTitle("1 / 2");
  auto photo = controls_test::swatch(10, 10, gfx::Color::fromRGB255(0, 0, 255));
  preview->loadImage(photo);
  EXPECT_EQ(photo, preview->photoView()->image());
  // The strip keeps its size; the photo follows the view's.
  const gfx::Rect strip = preview->thumbListView()->frame();
  const gfx::Rect before = preview->photoView()->frame();
  preview->setFrame(gfx::Rect(0, 0, 320, 568));
  preview->layoutIfNeeded();
  EXPECT_EQ(strip, preview->thumbListView()->frame());
  // The view grows from 480 to 568, and the photo takes up the whole difference of 88.
  EXPECT_EQ(before.height() + 88, preview->photoView()->frame().height());
  preview->loadImage(nullptr);
  EXPECT_FALSE(preview->photoView()->image());
}

TEST_F(PickerPartsTest, TheZoomingContainerHoldsOneContentView) {
  auto scroll = PreviewScrollView::create(gfx::Rect(0, 0, 100, 100));
  auto first = ui::View::create(gfx::Rect(0, 0, 10, 10));
  auto second = ui::View::create(gfx::Rect(0, 0, 10, 10));
  scroll->setContentView(first);
  EXPECT_EQ(scroll.get(), first->superview());
  // Setting the same view again must leave it attached. A setter that added the new view and then
  // removed the old one would detach it here.
  scroll->setContentView(first);
  EXPECT_EQ(scroll.get(), first->superview());
  EXPECT_EQ(first.get(), scroll->viewForZoomingInScrollView(*scroll));
  scroll->setContentView(second);
  EXPECT_FALSE(first->superview());
  EXPECT_EQ(scroll.get(), second->superview());
  scroll->setContentView(nullptr);
  EXPECT_FALSE(second->superview());
  EXPECT_FALSE(scroll->contentView());
  scroll->setContentView(first);
  // The test still holds `first`, so the view outlives its container and must not be left pointing
  // at a superview that is gone.
  scroll.reset();
  EXPECT_FALSE(first->superview());
}

}  // namespace
}  // namespace picker_parts_test
