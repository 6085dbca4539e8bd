#include "UI/Browser/View/PhotoPage.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/ProgressHUD.h"
#include "UI/Browser/Controller/VXResourceBrowser.h"
#include "UI/Browser/Model/PhotoResource.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Browser/View/PrivScrollView.h"

BASE_REGISTER_CLASS(PhotoPage, VXResourcePage)

namespace {
constexpr double kMaxZoomOfOrdinaryPictures = 3;
}  // namespace

PhotoPage::PhotoPage() = default;

PhotoPage::~PhotoPage() = default;

void PhotoPage::addSubviews() {
  scrollView_ = base::make<PrivScrollView>(bounds());
  // The page is both touch receiver and delegate of its scroll view, so taps reach
  // didReceiveDoubleTap() and zooming asks the page for its image view.
  scrollView_->setTouchReceiver(std::static_pointer_cast<ui::View>(shared_from_this()));
  scrollView_->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  scrollView_->setBackgroundColor(gfx::Color::black());
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setDecelerationRate(ui::ScrollView::kDecelerationRateFast);
  scrollView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  addSubview(scrollView_);
  photoImageView_ = ui::ImageView::create(gfx::Rect());
  photoImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  photoImageView_->setBackgroundColor(gfx::Color::black());
  scrollView_->addSubview(photoImageView_);
}

std::shared_ptr<PhotoResource> PhotoPage::photoResource() const {
  return std::dynamic_pointer_cast<PhotoResource>(resource());
}

void PhotoPage::displayResource() {
  if (!resource() || displayed_) return;
  // The zoom goes back to 1 before the image view gets its new frame, so the last picture's scale
  // does not distort the new size.
  scrollView_->setMaximumZoomScale(1);
  scrollView_->setMinimumZoomScale(1);
  scrollView_->setZoomScale(1);
  scrollView_->setContentSize(gfx::Size(0, 0));
  auto browser = resourceBrowser();
  std::shared_ptr<gfx::Image> picture = browser ? browser->contentForResource(resource()) : resource()->content();
  gfx::Size size;
  if (!picture) {
    progressHUB()->show(true);
    auto photo = photoResource();
    if (photo && photo->thumbnail()) {
      picture = photo->thumbnail();
      const base::Value& meta = photo->item()->meta_data;
      const double w = meta.isDictionary() ? meta["srcWidth"].doubleValue() : 0;
      const double h = meta.isDictionary() ? meta["srcHeight"].doubleValue() : 0;
      const gfx::Size thumb = picture->size();
      // The thumbnail is stretched to the photo's real size, so the layout does not jump when the
      // photo replaces it. A 200 x 150 thumbnail of a 1600 x 1200 photo is laid out as 1600 x
      // 1200. Missing dimensions read as 0, which is below the thumbnail's, so its own size is
      // used.
      size = (w < thumb.width || h < thumb.height) ? thumb : gfx::Size(w, h);
    } else {
      picture = gfx::Image::named("load_image_default.jpg");
      if (picture) size = picture->size();
    }
  } else {
    progressHUB()->hide(true);
    size = picture->size();
    // From here on further calls return at the top, which keeps the user's zoom, until
    // prepareForReuse() clears the flag.
    displayed_ = true;
  }
  photoImageView_->setImage(picture);
  photoImageView_->setFrame(gfx::Rect(0, 0, size.width, size.height));
  scrollView_->setContentSize(size);
  layoutPage();
  scrollView_->setNeedsLayout();
}

void PhotoPage::layoutPage() {
  VXResourcePage::layoutPage();
  if (scrollView_->frame() != bounds()) scrollView_->setFrame(bounds());
  // Each layout starts again from scale 1, so a zoom made by the user is lost when the page is
  // laid out anew.
  scrollView_->setMaximumZoomScale(1);
  scrollView_->setMinimumZoomScale(1);
  scrollView_->setZoomScale(1);
  if (!photoImageView_->image()) return;
  const gfx::Size bounds = scrollView_->bounds().size;
  const gfx::Size size = photoImageView_->bounds().size;
  // Sizes of zero would divide by zero below; the scale then simply stays at 1.
  if (size.width <= 0 || size.height <= 0 || bounds.width <= 0 || bounds.height <= 0) return;
  const double xScale = bounds.width / size.width;
  const double yScale = bounds.height / size.height;
  // The smaller scale fits the whole picture and the larger one fills the view. For 1600 x 1200 in
  // a 320 x 480 view these are 0.2 and 0.4.
  double minScale = std::min(xScale, yScale);
  double maxScale = std::max(xScale, yScale);
  // A picture smaller than the view is shown at its own size and not enlarged to fit.
  if (minScale > 1) minScale = 1;
  const double ratio = size.width / size.height;
  // Pictures of ordinary shape may zoom to 3. Long ones keep the filling scale: 400 x 4000 in 320
  // x 480 has a ratio of 0.1, so it runs from 0.12 to 0.8, where its width fills the view.
  if (ratio > 0.5 && ratio < 2) maxScale = kMaxZoomOfOrdinaryPictures;
  scrollView_->setMaximumZoomScale(maxScale);
  scrollView_->setMinimumZoomScale(minScale);
  // The scale is set last, when the limits that contain it are in place, and the page opens with
  // the picture at its smallest.
  scrollView_->setZoomScale(minScale);
  scrollView_->setNeedsLayout();
}

void PhotoPage::displayLoadingProgress(float progress) {
  progressHUB()->setLabelText("正在载入...");
  progressHUB()->setDetailsLabelText(base::format("%d%%", static_cast<int>(std::round(progress * 100))));
}

void PhotoPage::displayResourceFailure() {
  progressHUB()->setCustomView(ui::ImageView::create(gfx::Image::named("tip_operate_fail")));
  progressHUB()->setMode(ui::ProgressHUD::Mode::CustomView);
  progressHUB()->setLabelText("载入失败!");
  progressHUB()->setDetailsLabelText({});
  // A failure can arrive when the overlay is not on screen, and the mark would then go unseen.
  if (!progressHUB()->isShowing()) progressHUB()->show(true);
}

void PhotoPage::prepareForReuse() {
  VXResourcePage::prepareForReuse();
  photoImageView_->setImage(nullptr);
  // Left true, this would make displayResource() skip the next photo.
  displayed_ = false;
}

bool PhotoPage::shouldReceiveTap(const std::shared_ptr<ui::Touch>& touch) const {
  // Touches on other views of the page, such as its overlay, are not taken as taps on the photo.
  return touch && (touch->view() == this || touch->view() == scrollView_.get());
}

void PhotoPage::didReceiveDoubleTap(const std::shared_ptr<ui::Touch>& touch) {
  // At full zoom a double tap goes back to the smallest scale; at any other scale it zooms in.
  if (scrollView_->zoomScale() == scrollView_->maximumZoomScale()) {
    scrollView_->setZoomScale(scrollView_->minimumZoomScale(), true);
  } else if (touch && touch->view() == scrollView_.get()) {
    const gfx::Point p = touch->locationInView(photoImageView_.get());
    // A rectangle of one point asks for more zoom than is allowed, so the maximum scale decides
    // and the tapped spot is brought into view.
    scrollView_->zoomToRect(gfx::Rect(p.x, p.y, 1, 1), true);
  }
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

ui::View* PhotoPage::viewForZoomingInScrollView(ui::ScrollView& scrollView) {
  (void)scrollView;
  return photoImageView_.get();
}

void PhotoPage::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  (void)scrollView;
  // Controls stay while a finger drags the photo; the end of the drag starts the hiding delay
  // again.
  if (auto browser = resourceBrowser()) browser->cancelControlHiding();
}

void PhotoPage::scrollViewWillBeginZooming(ui::ScrollView& scrollView, ui::View* view) {
  (void)scrollView;
  (void)view;
  if (auto browser = resourceBrowser()) browser->cancelControlHiding();
}

void PhotoPage::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  (void)scrollView;
  (void)willDecelerate;
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}
