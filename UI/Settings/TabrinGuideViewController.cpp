/*
 * Lays the guide pictures side by side in a paging scroll view and watches its offset to decide
 * when the guide is over. Reaching the last page closes it by one of two ways: a fade for the
 * first-use overlay, a pop for a pushed guide. The navigation bar is hidden on appearing and
 * brought back on disappearing, and the fade restores the bars itself because it pops nothing.
 */
#include "UI/Settings/TabrinGuideViewController.h"

#include <cmath>

#include "Platform/Base/Bundle.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"

BASE_REGISTER_CLASS(TabrinGuideViewController, ui::ViewController)

TabrinGuideViewController::TabrinGuideViewController() = default;
TabrinGuideViewController::~TabrinGuideViewController() = default;

void TabrinGuideViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::clear());
  // The length of this list sets the number of pages, the content width (6 × 320 = 1920) and the
  // page that closes the guide.
  imgePages_ = {"nav_1", "nav_2", "nav_3", "nav_4", "nav_5", "nav_6"};
  scrollVew_ = ui::ScrollView::create(gfx::Rect(0, 0, kPageWidth, kPageHeight));
  view()->addSubview(scrollVew_);
  for (std::size_t i = 0; i < imgePages_.size(); ++i) {
    auto page = ui::ImageView::create(gfx::Rect(static_cast<double>(i) * kPageWidth, 0, kPageWidth, kPageHeight));
    // Read from the file each time: six screen-sized pictures need not stay in the image cache.
    std::optional<std::string> path = base::Bundle::pathForResource(imgePages_[i] + "@2x", "jpg");
    // The plain file name is the fallback when there is no "@2x" file. With neither, the page
    // keeps its place but has no picture.
    if (!path) path = base::Bundle::pathForResource(imgePages_[i], "jpg");
    page->setImage(path ? gfx::Image::fromFile(*path) : nullptr);
    page->setUserInteractionEnabled(true);
    scrollVew_->addSubview(page);
  }
  scrollVew_->setContentSize(gfx::Size(static_cast<double>(imgePages_.size()) * kPageWidth, kPageHeight));
  scrollVew_->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(
      std::static_pointer_cast<TabrinGuideViewController>(shared_from_this())));
  scrollVew_->setPagingEnabled(true);
}

void TabrinGuideViewController::viewWillAppear(bool animated) {
  if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
  ui::ViewController::viewWillAppear(animated);
}

void TabrinGuideViewController::viewWillDisappear(bool animated) {
  // The status bar is always upright here; it only has to come back.
  ui::Application::sharedApplication().setStatusBarHidden(false, false);
  if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
  ui::ViewController::viewWillDisappear(animated);
}

bool TabrinGuideViewController::shouldAutorotateToInterfaceOrientation(int orientation) const {
  return orientation == ui::kInterfaceOrientationPortrait;
}

void TabrinGuideViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double width = scrollView.frame().width();
  // Scrolling can go on while the guide is closing, and closed_ keeps those calls from starting a
  // second fade or pop. The width is a divisor below, so zero has to stop here.
  if (closed_ || width <= 0) return;
  // The page nearest to the current offset. With a width of 320, offset 1439 gives page 4 and
  // offset 1440 gives page 5, the last of six: the guide closes as soon as half of the last
  // picture is in view, without waiting for the scroll to settle.
  const double page = std::floor((scrollView.contentOffset().x - width / 2) / width) + 1;
  if (page < static_cast<double>(imgePages_.size()) - 1) return;
  closed_ = true;
  if (isFirstUse_) {
    fateOutanimate();
    return;
  }
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void TabrinGuideViewController::fateOutanimate() {
  auto guide = view();
  // Gives the zoom a known start at normal size.
  guide->setTransform(gfx::AffineTransform::identity());
  // The completion step keeps no hold on the view; if it is already gone by then, there is nothing
  // left to remove.
  std::weak_ptr<ui::View> weakView = guide;
  ui::View::animate(
      kFadeDuration,
      [guide] {
        guide->setTransform(gfx::AffineTransform::makeScale(2, 2));
        guide->setAlpha(0);
      },
      [weakView](bool) {
        if (auto v = weakView.lock()) v->removeFromSuperview();
      });
  auto& app = ui::Application::sharedApplication();
  app.setStatusBarHidden(false, false);
  if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}
