// ImageEditView: the photo editor on the display frame: ten filters shown as thumbnails,
// quarter turns, an optional crop rectangle with a free or fixed width/height ratio, a dialog
// guarding unsaved changes, and the outcome handed to an ImageEditViewDelegate.
//
// The chain is a still picture feeding one filter feeding the picture view (aspect fit, with
// the input rotation of the orientation shown). Changes of the chain run synchronously on the
// image-processing queue; everything else belongs to the main thread.
//
// Every picture loaded is made upright first, so the orientation state only counts the
// user's quarter turns; a load starts over with no turns. Each turn restricts the crop
// rectangle to the frame the turned picture fills, and the crop is clipped to the picture
// before it is read back.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/GPUImage/ImageDisplayView.h"

namespace gfx {
class ImageFilter;
class StillPicture;
enum class RotationMode;
}  // namespace gfx
namespace ui {
class Button;
class FilterImageView;
}  // namespace ui
class ImageEditViewDelegate;
class ImgSelecteRect;

class ImageEditView : public ImageDisplayView, public ui::ScrollViewDelegate {
  BASE_DECLARE_CLASS(ImageEditView)

 public:
  static constexpr int kFilterCount = 10;
  static constexpr double kFilterStripHeight = 75;

  ImageEditView();
  ImageEditView(const gfx::Rect& frame, bool useLibrary, float whRatio);
  ~ImageEditView() override;

  // `useLibrary`: the bottom-left button opens the photo library (else it cancels);
  // `whRatio` > 0: the crop is fixed to that width/height ratio and always shown.
  static std::shared_ptr<ImageEditView> create(const gfx::Rect& frame, bool useLibrary,
                                               float whRatio);
  void didInit() override;

  // Shows a picture (null is ignored): upright, no turns, the crop restricted to the
  // picture's aspect-fit frame; the chosen filter stays.
  void loadImage(const gfx::ImagePtr& image);

  std::shared_ptr<ImageEditViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ImageEditViewDelegate> delegate) { delegate_ = std::move(delegate); }

  bool fixedWHRatio() const { return whRatio_ > 0; }
  float whRatio() const { return whRatio_; }
  bool useLibrary() const { return useLibrary_; }

  // ---- Button actions -------------------------------------------------------------------
  void actionCancel() override;
  void actionFinish() override;
  void actionCrop();
  void actionSpin();
  void actionOpenPhotoLibrary();
  void actionCancelDiscard();
  void actionShowFilterView();
  void filterClicked(ui::Button& button);

  // ---- The processing chain ------------------------------------------------------------
  // The filter of the strip's index; any other index gives the pass-through filter.
  void setFilter(int index);
  void prepareStaticFilter();
  void removeAllTargets();
  // The filter of the strip's index, made fresh (pass-through outside 0 to 9).
  static std::shared_ptr<gfx::ImageFilter> filterForIndex(int index);
  // The tone-curve resource of an index ("crossprocess", "02", ...), empty for the others.
  static std::string curveNameForIndex(int index);

  // ---- Geometry (orientation values: Up 0, Down 1, Left 2, Right 3) ----------------------
  void setOrientation(int orientation);
  int nextOrientatione() const;
  static gfx::RotationMode gpuRotationMode(int orientation);
  // A point of the picture as shown (shown size `size`) on the unturned picture, by the
  // quarter turns made.
  gfx::Point pointRotatedFrom(gfx::Point point, gfx::Size size) const;
  gfx::Rect rectRotatedFrom(gfx::Rect rect, gfx::Size size) const;
  void showSelectRect();
  // The crop in pixels of the unturned output, clipped to the picture (what finishing reads).
  gfx::Rect cropRectInPixels() const;

  // ---- Scroll-view zoom callbacks ------------------------------------------------------
  ui::View* viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
  void scrollViewDidEndZooming(ui::ScrollView& scrollView, ui::View* view, double scale) override;

  // ---- State, for the screens and tests -------------------------------------------------
  int originalOrientation() const { return originalOrientation_; }
  int currentOrientation() const { return currentOrientation_; }
  int xoyRotate() const { return xoyRotate_; }
  bool isShowSelectView() const { return isShowSelectView_; }
  bool isShowFilterView() const { return isShowFilterView_; }
  bool dirty() const { return dirty_; }
  int selectedFilterIndex() const { return filterIndex_; }
  const std::shared_ptr<ui::FilterImageView>& gpuImageView() const { return gpuImageView_; }
  const std::shared_ptr<ImgSelecteRect>& selectRectView() const { return selectRectView_; }
  const std::shared_ptr<ui::ScrollView>& filterScrollView() const { return filterScrollView_; }
  const std::shared_ptr<gfx::StillPicture>& staticPicture() const { return staticPicture_; }
  const std::shared_ptr<gfx::ImageFilter>& filter() const { return filter_; }
  // The buttons of the bars (null when the mode has none).
  const std::shared_ptr<ui::Button>& cropButton() const { return cropButton_; }
  const std::shared_ptr<ui::Button>& rotateButton() const { return rotateButton_; }
  const std::shared_ptr<ui::Button>& leftButton() const { return leftButton_; }
  const std::shared_ptr<ui::Button>& filterButton() const { return filterButton_; }

 private:
  void configTopBar();
  void configBottomBar();
  void loadFilters();
  // The aspect-fit frame of the picture as now shown inside the picture view.
  gfx::Rect shownPictureFrame() const;
  void restrictCropToShownPicture();

  std::weak_ptr<ImageEditViewDelegate> delegate_;
  std::shared_ptr<ui::FilterImageView> gpuImageView_;
  std::shared_ptr<gfx::StillPicture> staticPicture_;
  std::shared_ptr<gfx::ImageFilter> filter_;
  std::shared_ptr<ImgSelecteRect> selectRectView_;
  std::shared_ptr<ui::ScrollView> filterScrollView_;
  std::shared_ptr<ui::Button> cropButton_;
  std::shared_ptr<ui::Button> rotateButton_;
  std::shared_ptr<ui::Button> leftButton_;
  std::shared_ptr<ui::Button> filterButton_;
  int originalOrientation_ = 0;
  int currentOrientation_ = 0;
  int xoyRotate_ = 0;
  int filterIndex_ = 0;
  bool isShowSelectView_ = false;
  bool isShowFilterView_ = false;
  bool useLibrary_ = false;
  bool dirty_ = false;
  float whRatio_ = 0;
};
