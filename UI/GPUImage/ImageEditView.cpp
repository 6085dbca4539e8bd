/*
 * Runs a picture through one swappable filter into an on-screen view, and reads the filtered,
 * turned and cropped result back for the delegate. The turns are not drawn into the still picture:
 * the view's input rotation shows them and the read-back in actionFinish applies them again. Two
 * fields record them and must move together: currentOrientation_ picks the rotation, and
 * xoyRotate_ counts quarter turns for the crop geometry. Filter, turn and crop actions set dirty_,
 * which makes actionCancel ask before leaving. didInit has to run before loadImage or any action,
 * since it creates the views and the first filter.
 */
#include "UI/GPUImage/ImageEditView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/ImageFilter.h"
#include "Platform/Graphics/ImageProcessingQueue.h"
#include "Platform/Graphics/PassThroughFilter.h"
#include "Platform/Graphics/SketchFilter.h"
#include "Platform/Graphics/SmoothToonFilter.h"
#include "Platform/Graphics/StillPicture.h"
#include "Platform/Graphics/StretchDistortionFilter.h"
#include "Platform/Graphics/ToneCurveFilter.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/FilterImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ShapeLayer.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/ImageAdditions.h"
#include "UI/Common/Views/TinyAlertView.h"
#include "UI/GPUImage/ImageEditViewDelegate.h"
#include "UI/GPUImage/ImgSelecteRect.h"

BASE_REGISTER_CLASS(ImageEditView, ImageDisplayView)

namespace {

// The values kept in currentOrientation_. Their numbers do not follow the order of turning, so the
// next turn comes from nextOrientatione and not from adding one.
enum Orientation { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

constexpr double kFilterButtonSide = 60;
constexpr double kFilterButtonPitch = 70;
constexpr double kFilterCornerRadius = 7;
constexpr double kBarButtonWidth = 80;
constexpr double kStripAnimation = 0.25;

// The read-back counterpart of gpuRotationMode. The two must map each value to the same turn, or
// the finished picture would be turned differently from the one on screen.
gfx::ImageOrientation imageOrientationOf(int orientation) {
  switch (orientation) {
    case kDown: return gfx::ImageOrientation::Down;
    case kLeft: return gfx::ImageOrientation::Left;
    case kRight: return gfx::ImageOrientation::Right;
    default: return gfx::ImageOrientation::Up;
  }
}

gfx::Color barTitleColor() { return gfx::Color::fromRGB255(81, 85, 102); }

}  // namespace

ImageEditView::ImageEditView() = default;

ImageEditView::ImageEditView(const gfx::Rect& frame, bool useLibrary, float whRatio)
    : ImageDisplayView(frame), useLibrary_(useLibrary), whRatio_(whRatio) {}

ImageEditView::~ImageEditView() {
  // The chain is taken apart before its pieces go.
  auto picture = staticPicture_;
  auto filter = filter_;
  // The call returns only when the block has run, so the members are released after the links are
  // gone. The picture is null here if none was ever loaded.
  gfx::ImageProcessingQueue::runSynchronously([picture, filter] {
    if (picture) picture->removeAllTargets();
    if (filter) filter->removeAllTargets();
  });
}

std::shared_ptr<ImageEditView> ImageEditView::create(const gfx::Rect& frame, bool useLibrary,
                                                     float whRatio) {
  return base::make<ImageEditView>(frame, useLibrary, whRatio);
}

void ImageEditView::didInit() {
  // Must come first: the bars and the middle view used below are created there.
  ImageDisplayView::didInit();
  configTopBar();
  configBottomBar();

  const gfx::Rect middle = middleView()->bounds();
  gpuImageView_ = ui::FilterImageView::create(middle);
  gpuImageView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  middleView()->addSubview(gpuImageView_);

  // Pass-through matches the initial filterIndex_ of 0 and the first thumbnail, which loadFilters
  // marks as selected.
  filter_ = base::make<gfx::PassThroughFilter>();

  selectRectView_ = ImgSelecteRect::create(gpuImageView_->bounds());
  // Hidden to agree with isShowSelectView_, which starts false; showSelectRect flips the two
  // together.
  selectRectView_->setAlpha(0);
  gpuImageView_->addSubview(selectRectView_);
  selectRectView_->setRestrictRect(gpuImageView_->bounds());

  // The strip starts just below the middle view's lower edge, and actionShowFilterView slides it
  // up into view. It has to exist before loadFilters adds the buttons to it.
  filterScrollView_ = base::make<ui::ScrollView>(
      gfx::Rect(0, middle.height(), middle.width(), kFilterStripHeight));
  middleView()->addSubview(filterScrollView_);
  loadFilters();
  filterScrollView_->setAlpha(0);

  // showSelectRect is a toggle, so this single call turns the rectangle on. It stays on because
  // configTopBar builds no crop button in this mode.
  if (fixedWHRatio()) {
    selectRectView_->setIsFixedRatio(true);
    selectRectView_->setWhRatio(whRatio_);
    showSelectRect();
  }
}

void ImageEditView::configTopBar() {
  const double w = topBar()->bounds().width(), h = topBar()->bounds().height();
  std::weak_ptr<base::Object> weak = weak_from_this();
  auto self = [weak]() -> ImageEditView* {
    auto strong = weak.lock();
    return strong ? static_cast<ImageEditView*>(strong.get()) : nullptr;
  };
  // Crop and rotate meet at the centre of the bar: at width 320 they span 80 to 160 and 160 to
  // 240. With a fixed ratio the rotate button stands alone, centred at 120 to 200.
  if (!fixedWHRatio()) {
    cropButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(w / 2 - kBarButtonWidth, 0, kBarButtonWidth, h));
    cropButton_->setImage(gfx::Image::named("imagepicker_crop"), ui::kControlStateNormal);
    cropButton_->addTarget(weak, [self](ui::Control&) {
      if (auto* view = self()) view->actionCrop();
    }, ui::kControlEventTouchUpInside);
    topBar()->addSubview(cropButton_);
  }
  const double rotateX = fixedWHRatio() ? (w - kBarButtonWidth) / 2 : w / 2;
  rotateButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(rotateX, 0, kBarButtonWidth, h));
  rotateButton_->setImage(gfx::Image::named("imagepicker_rotate"), ui::kControlStateNormal);
  rotateButton_->addTarget(weak, [self](ui::Control&) {
    if (auto* view = self()) view->actionSpin();
  }, ui::kControlEventTouchUpInside);
  topBar()->addSubview(rotateButton_);
}

void ImageEditView::configBottomBar() {
  const double w = bottomBar()->bounds().width(), h = bottomBar()->bounds().height();
  std::weak_ptr<base::Object> weak = weak_from_this();
  auto self = [weak]() -> ImageEditView* {
    auto strong = weak.lock();
    return strong ? static_cast<ImageEditView*>(strong.get()) : nullptr;
  };
  auto styled = [](const std::shared_ptr<ui::Button>& button) {
    button->setTitleColor(barTitleColor(), ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
  };

  leftButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, (h - 30) / 2, kBarButtonWidth, 30));
  styled(leftButton_);
  // The mode decides both the look and the action of this one button: opening the library, or
  // leaving at once without the dialog of actionCancel.
  if (useLibrary_) {
    leftButton_->setImage(gfx::Image::named("imagepicker_library"), ui::kControlStateNormal);
    leftButton_->setTitle("相册", ui::kControlStateNormal);
    ControlAdditions::centerImageAndTitleWithSpacing(*leftButton_, 5);
    leftButton_->addTarget(weak, [self](ui::Control&) {
      if (auto* view = self()) view->actionOpenPhotoLibrary();
    }, ui::kControlEventTouchUpInside);
  } else {
    leftButton_->setTitle("取消", ui::kControlStateNormal);
    leftButton_->addTarget(weak, [self](ui::Control&) {
      if (auto* view = self()) view->actionCancelDiscard();
    }, ui::kControlEventTouchUpInside);
  }
  bottomBar()->addSubview(leftButton_);

  filterButton_ = ui::Button::create(ui::ButtonType::Custom,
                                     gfx::Rect(w - kBarButtonWidth, (h - 30) / 2, kBarButtonWidth, 30));
  styled(filterButton_);
  filterButton_->setImage(gfx::Image::named("imagepicker_filter"), ui::kControlStateNormal);
  filterButton_->setTitle("滤镜", ui::kControlStateNormal);
  ControlAdditions::centerImageAndTitleWithSpacing(*filterButton_, 5);
  filterButton_->addTarget(weak, [self](ui::Control&) {
    if (auto* view = self()) view->actionShowFilterView();
  }, ui::kControlEventTouchUpInside);
  bottomBar()->addSubview(filterButton_);
}

void ImageEditView::loadFilters() {
  std::weak_ptr<base::Object> weak = weak_from_this();
  // Button i shows the image numbered i + 1 and carries i as its tag, which filterClicked passes
  // to setFilter. The order of the thumbnails therefore has to match the cases in filterForIndex.
  for (int i = 0; i < kFilterCount; ++i) {
    auto button = ui::Button::create(
        ui::ButtonType::Custom,
        gfx::Rect(i * kFilterButtonPitch + 10, 5, kFilterButtonSide, kFilterButtonSide));
    button->setBackgroundImage(gfx::Image::named(base::format("%d.jpg", i + 1)), ui::kControlStateNormal);
    button->layer().setCornerRadius(kFilterCornerRadius);
    auto mask = ui::ShapeLayer::create();
    mask->setFrame(button->bounds());
    mask->setPath(ui::BezierPath::withRoundedRect(button->bounds(), kFilterCornerRadius));
    button->layer().setMask(mask);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(gfx::Color::black());
    button->setTag(i);
    button->setSelected(i == 0);
    button->addTarget(weak, [weak](ui::Control& control) {
      auto strong = weak.lock();
      auto* tapped = dynamic_cast<ui::Button*>(&control);
      if (strong && tapped) static_cast<ImageEditView*>(strong.get())->filterClicked(*tapped);
    }, ui::kControlEventTouchUpInside);
    filterScrollView_->addSubview(button);
  }
  // Ten buttons at a pitch of 70 give a width of 710. The last one spans 640 to 700, which leaves
  // the same 10-point margin as on the left.
  filterScrollView_->setContentSize(
      gfx::Size(kFilterCount * kFilterButtonPitch + 10, kFilterStripHeight));
}

// The six indexes named here are the ones filterForIndex sends to ToneCurveFilter::named, so a
// change to one switch needs the same change in the other.
std::string ImageEditView::curveNameForIndex(int index) {
  switch (index) {
    case 2: return "crossprocess";
    case 3: return "02";
    case 6: return "aqua";
    case 7: return "yellow-red";
    case 8: return "06";
    case 9: return "purple-green";
    default: return {};
  }
}

std::shared_ptr<gfx::ImageFilter> ImageEditView::filterForIndex(int index) {
  switch (index) {
    case 1: return base::make<gfx::SketchFilter>();
    case 4: return base::make<gfx::SmoothToonFilter>();
    case 5: return base::make<gfx::StretchDistortionFilter>();
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 9: return gfx::ToneCurveFilter::named(curveNameForIndex(index));
    default: return base::make<gfx::PassThroughFilter>();
  }
}

void ImageEditView::loadImage(const gfx::ImagePtr& image) {
  if (!image) return;
  // Every picture is shown upright, so the turns below are the only ones the crop maps back.
  gfx::ImagePtr upright = ImageAdditions::convertImgOrientation(image);
  // The turn count and the picture are both replaced before the crop is restricted, because
  // shownPictureFrame reads them. The orientation goes back to Up along with the count, which
  // keeps the two in step.
  xoyRotate_ = 0;
  staticPicture_ = gfx::StillPicture::create(upright, true);
  originalOrientation_ = kUp;
  setOrientation(kUp);
  restrictCropToShownPicture();
  prepareStaticFilter();
}

void ImageEditView::setFilter(int index) {
  // An index out of range is recorded as 0, and filterForIndex gives pass-through for it, so
  // record and filter agree: 12 leaves index 0 with no effect applied.
  filterIndex_ = index >= 0 && index < kFilterCount ? index : 0;
  std::shared_ptr<gfx::ImageFilter> next;
  // The filter is made on the processing queue like the other chain work. Capturing next by
  // reference works because the call waits for the block to end.
  gfx::ImageProcessingQueue::runSynchronously([&next, index] { next = filterForIndex(index); });
  filter_ = std::move(next);
}

void ImageEditView::removeAllTargets() {
  auto picture = staticPicture_;
  auto filter = filter_;
  gfx::ImageProcessingQueue::runSynchronously([picture, filter] {
    if (picture) picture->removeAllTargets();
    if (filter) filter->removeAllTargets();
  });
}

// Links picture to filter to view and draws once. The rotation is set first so that this draw
// already has the right turn. Without a picture only the rotation is set, and the chain is linked
// by the next loadImage.
void ImageEditView::prepareStaticFilter() {
  auto picture = staticPicture_;
  auto filter = filter_;
  auto view = gpuImageView_;
  const gfx::RotationMode rotation = gpuRotationMode(currentOrientation_);
  gfx::ImageProcessingQueue::runSynchronously([picture, filter, view, rotation] {
    view->setInputRotation(rotation);
    if (!picture || !filter) return;
    picture->addTarget(filter);
    filter->addTarget(view);
    picture->processImage();
  });
}

void ImageEditView::filterClicked(ui::Button& button) {
  // The cast skips any subview of the scroll view that is not a button.
  for (const auto& sub : filterScrollView_->subviews())
    if (auto* each = dynamic_cast<ui::Button*>(sub.get())) each->setSelected(false);
  button.setSelected(true);
  // The order matters: removeAllTargets works on the filter_ held at that moment, so it must run
  // before setFilter replaces it. Otherwise the old filter would stay linked to the picture and
  // the view.
  removeAllTargets();
  setFilter(button.tag());
  prepareStaticFilter();
  dirty_ = true;
}

void ImageEditView::actionShowFilterView() {
  isShowFilterView_ = !isShowFilterView_;
  auto strip = filterScrollView_;
  const bool shown = isShowFilterView_;
  ui::View::animate(kStripAnimation, [strip, shown] {
    strip->setAlpha(shown ? 1 : 0);
    // The offset is relative to the strip's frame below the middle view: −75 lays it along the
    // lower edge inside, and +75 moves it a full strip height further down.
    strip->setTransform(gfx::AffineTransform::makeTranslation(0, shown ? -kFilterStripHeight : kFilterStripHeight));
  });
}

// Stores the value and sets the view's rotation but draws nothing; the callers run processImage
// afterwards to show it.
void ImageEditView::setOrientation(int orientation) {
  gpuImageView_->setInputRotation(gpuRotationMode(orientation));
  currentOrientation_ = orientation;
}

// Steps clockwise through Up, Right, Down, Left and back to Up, so after a load xoyRotate_ values
// 0, 1, 2 and 3 stand for these in that order.
int ImageEditView::nextOrientatione() const {
  switch (currentOrientation_) {
    case kUp: return kRight;
    case kRight: return kDown;
    case kDown: return kLeft;
    default: return kUp;
  }
}

gfx::RotationMode ImageEditView::gpuRotationMode(int orientation) {
  switch (orientation) {
    case kRight: return gfx::RotationMode::RotateRight;
    case kDown: return gfx::RotationMode::Rotate180;
    case kLeft: return gfx::RotationMode::RotateLeft;
    default: return gfx::RotationMode::NoRotation;
  }
}

// Undoes the turns for one point. A 400 by 300 picture turned once is shown as 300 by 400, so W is
// 300 and the shown top-left (0, 0) becomes (0, 300), the bottom-left of the unturned picture.
gfx::Point ImageEditView::pointRotatedFrom(gfx::Point p, gfx::Size size) const {
  const double W = size.width, H = size.height;
  switch (xoyRotate_) {
    case 1: return gfx::Point(p.y, W - p.x);
    case 2: return gfx::Point(W - p.x, H - p.y);
    case 3: return gfx::Point(H - p.y, p.x);
    default: return p;
  }
}

// A turn changes which corner is the top-left, so two opposite corners are mapped and the
// rectangle is rebuilt from their minima and distances, which keeps width and height from going
// negative.
gfx::Rect ImageEditView::rectRotatedFrom(gfx::Rect rect, gfx::Size size) const {
  const gfx::Point a = pointRotatedFrom(gfx::Point(rect.minX(), rect.minY()), size);
  const gfx::Point b = pointRotatedFrom(gfx::Point(rect.maxX(), rect.maxY()), size);
  return gfx::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

void ImageEditView::showSelectRect() {
  isShowSelectView_ = !isShowSelectView_;
  selectRectView_->setAlpha(isShowSelectView_ ? 1 : 0);
}

void ImageEditView::actionCrop() {
  dirty_ = true;
  showSelectRect();
}

void ImageEditView::actionSpin() {
  dirty_ = true;
  // The count moves on before restrictCropToShownPicture, which needs it to know whether width and
  // height are swapped.
  xoyRotate_ = (xoyRotate_ + 1) % 4;
  setOrientation(nextOrientatione());
  // The turned picture fills another frame: the crop starts over inside it.
  restrictCropToShownPicture();
  auto picture = staticPicture_;
  gfx::ImageProcessingQueue::runSynchronously([picture] {
    if (picture) picture->processImage();
  });
}

gfx::Rect ImageEditView::shownPictureFrame() const {
  if (!staticPicture_) return gpuImageView_->bounds();
  gfx::Size size = staticPicture_->outputImageSize();
  // outputImageSize is that of the unturned picture, so an odd number of quarter turns swaps the
  // sides: 4000 by 3000 is fitted as 3000 by 4000.
  if (xoyRotate_ % 2 == 1) std::swap(size.width, size.height);
  const gfx::Rect view = gpuImageView_->bounds();
  if (size.width <= 0 || size.height <= 0 || view.width() <= 0 || view.height() <= 0) return view;
  return ImageAdditions::getCropFrame(view, size);
}

void ImageEditView::restrictCropToShownPicture() { selectRectView_->setRestrictRect(shownPictureFrame()); }

// Takes the crop from view points to picture points, undoes the turns, then scales to pixels. The
// result is empty without a picture, with a zero size, or with a crop wholly off the picture.
gfx::Rect ImageEditView::cropRectInPixels() const {
  if (!staticPicture_) return gfx::Rect();
  const gfx::Size output = staticPicture_->outputImageSize();
  double pw = output.width, ph = output.height;
  if (xoyRotate_ % 2 == 1) std::swap(pw, ph);
  const double vw = gpuImageView_->bounds().width(), vh = gpuImageView_->bounds().height();
  if (pw <= 0 || ph <= 0 || vw <= 0 || vh <= 0) return gfx::Rect();
  const double r = ph / pw;
  double dw, dh;
  // A picture relatively taller than the view fills its height and leaves bars at the sides;
  // otherwise it fills the width. A 3000 by 4000 picture in a 320 by 400 view is drawn 300 by 400.
  if (r > vh / vw) {
    dh = vh;
    dw = vh / r;
  } else {
    dw = vw;
    dh = vw * r;
  }
  gfx::Rect c = selectRectView_->getResultRect();
  // Removes the bars, so that (0, 0) is the corner of the drawn picture: in that example x drops
  // by 10 and y stays.
  c.origin.x -= (vw - dw) / 2;
  c.origin.y -= (vh - dh) / 2;
  // Only what lies on the picture is read back.
  c = c.intersection(gfx::Rect(0, 0, dw, dh));
  if (c.isNull() || c.isEmpty()) return gfx::Rect();
  c = rectRotatedFrom(c, gfx::Size(dw, dh));
  // One scale serves both axes because the fit keeps the ratio, and pw and dw both belong to the
  // turned picture. In the example it is 10, so a shown crop of (0, 0, 150, 200) turns back to (0,
  // 150, 200, 150) and ends as (0, 1500, 2000, 1500).
  const double s = pw / dw;
  return gfx::Rect(c.origin.x * s, c.origin.y * s, c.size.width * s, c.size.height * s);
}

void ImageEditView::actionFinish() {
  auto picture = staticPicture_;
  // Draws again before reading, so that the filter's framebuffer holds the current picture with
  // the current filter.
  gfx::ImageProcessingQueue::runSynchronously([picture] {
    if (picture) picture->processImage();
  });
  const gfx::ImageOrientation orientation = imageOrientationOf(currentOrientation_);
  // Read back with the orientation shown and made upright, in one pass.
  gfx::ImagePtr result;
  // The crop counts only while its rectangle is shown; hiding it finishes with the whole picture.
  if (!isShowSelectView_) {
    result = filter_->uprightImageFromCurrentFramebuffer(orientation);
  } else {
    const gfx::Rect crop = cropRectInPixels();
    if (!crop.isEmpty()) result = filter_->uprightImageFromCurrentFramebuffer(orientation, crop);
  }
  if (!result) {
    // No picture (none loaded, or a crop wholly off it): nothing to hand back.
    TLOG_WARN("photo editor: nothing to finish with");
    // The delegate is not called, so the editor stays open.
    return;
  }
  if (auto target = delegate()) target->finishEditingPhoto(result);
}

void ImageEditView::actionCancel() {
  if (!dirty_) {
    if (auto target = delegate()) target->cancelEdit(true);
    return;
  }
  auto alert = TinyAlertView::create("提醒", "当前修改尚未保存，是否忽略所有修改?", "继续修改", {"忽略", "保存"});
  std::weak_ptr<base::Object> weak = weak_from_this();
  // The alert can outlast the editor, so the handler holds it weakly and does nothing once it is
  // gone.
  alert->setDidDismissWithButtonIndex([weak](int index) {
    auto strong = weak.lock();
    if (!strong) return;
    auto* self = static_cast<ImageEditView*>(strong.get());
    // Index 0 drops the edits and 1 saves them through actionFinish. Any other index falls through
    // and leaves the editor as it was.
    if (index == 0) {
      if (auto target = self->delegate()) target->cancelEdit(true);
    } else if (index == 1) {
      self->actionFinish();
    }
  });
  alert->show();
}

// Leaves without asking, even when dirty_ is set.
void ImageEditView::actionCancelDiscard() {
  if (auto target = delegate()) target->cancelEdit(true);
}

void ImageEditView::actionOpenPhotoLibrary() {
  if (auto target = delegate()) target->openPhotoLibrary();
}

ui::View* ImageEditView::viewForZoomingInScrollView(ui::ScrollView& scrollView) {
  (void)scrollView;
  // The caller gets a borrowed pointer; gpuImageView_ keeps the ownership.
  return gpuImageView_.get();
}

void ImageEditView::scrollViewDidEndZooming(ui::ScrollView& scrollView, ui::View* view, double scale) {
  (void)scrollView;
  (void)view;
  (void)scale;
  TLOG_DEBUG("scrollViewDidEndZooming");
}
