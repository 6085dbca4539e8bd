/*
 * Drives the refresh header as a small state machine fed by the scroll view's events. A drag moves
 * it between kNormal and kPulling, and a release far enough up, or a call of
 * startAnimatingWithScrollView, puts it in kLoading until the owner reports the end of the load.
 * setState keeps the text, arrow and spinner in step with state_, while the scroll methods adjust
 * the top inset that holds the header in view. isLoading_ marks only the loads begun by
 * startAnimatingWithScrollView; a load begun by a release shows in state_ alone.
 */
#include "UI/Main/View/EGORefreshTableHeaderView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/Main/View/PullViewParts.h"

BASE_REGISTER_CLASS(EGORefreshTableHeaderView, ui::View)

EGORefreshTableHeaderView::EGORefreshTableHeaderView() { build(); }
EGORefreshTableHeaderView::EGORefreshTableHeaderView(const gfx::Rect& frame) : ui::View(frame) {
  build();
}
EGORefreshTableHeaderView::~EGORefreshTableHeaderView() = default;

std::shared_ptr<EGORefreshTableHeaderView> EGORefreshTableHeaderView::create(const gfx::Rect& frame) {
  return base::make<EGORefreshTableHeaderView>(frame);
}

void EGORefreshTableHeaderView::build() {
  const double w = bounds().width();
  const double h = bounds().height();
  // The parts are placed from the bottom edge, next to the list's content, so extra height adds
  // empty space above them. With a height of 65 the arrow starts at 0, the status text at 17 and
  // the update line at 35.
  lastUpdatedLabel_ =
      PullViewParts::addLabel(*this, gfx::Rect(0, h - 30, w, 20), gfx::Font::systemFont(12));
  statusLabel_ =
      PullViewParts::addLabel(*this, gfx::Rect(0, h - 48, w, 20), gfx::Font::boldSystemFont(13));
  arrowImage_ = PullViewParts::addArrow(*this, gfx::Rect(25, h - 65, 30, 55));
  activityView_ = PullViewParts::addSpinner(*this, gfx::Rect(25, h - 38, 20, 20));

  // Needs all four parts in place. No delegate is set yet, so the update line starts empty and is
  // filled by a later refreshLastUpdatedDate or return to kNormal.
  setState(kNormal);
  setBackgroundColor(nullptr, nullptr, nullptr);
}

void EGORefreshTableHeaderView::setBackgroundColor(const gfx::Color* background,
                                                   const gfx::Color* text,
                                                   std::shared_ptr<gfx::Image> arrow) {
  PullViewParts::applyColors(*this, background, text,
                             {statusLabel_.get(), lastUpdatedLabel_.get()}, *arrowImage_,
                             std::move(arrow));
}

void EGORefreshTableHeaderView::turnArrow(double radians, bool animated) {
  PullViewParts::turnArrow(arrowImage_, radians, animated);
}

void EGORefreshTableHeaderView::setState(std::int32_t state) {
  switch (state) {
    case kPulling:
      statusLabel_->setText("释放刷新...");
      turnArrow(M_PI, true);
      break;
    case kNormal:
      // Both turns depend on the state being left, so state_ is assigned only after them. From
      // kPulling the arrow turns back visibly; after a load, during which it was hidden, it is
      // reset without animation.
      if (state_ == kPulling) turnArrow(0, true);
      statusLabel_->setText("亲,下拉刷新");
      activityView_->stopAnimating();
      arrowImage_->setHidden(false);
      if (state_ != kPulling) turnArrow(0, false);
      // Set before the date is refreshed, so a delegate that reads state() during that call
      // already sees the new state.
      state_ = state;
      refreshLastUpdatedDate();
      break;
    case kLoading:
      statusLabel_->setText("努力加载中...");
      activityView_->startAnimating();
      arrowImage_->setHidden(true);
      break;
    case kLoadFailed:
      statusLabel_->setText("亲,加载失败");
      break;
    default:
      break;
  }
  state_ = state;
}

void EGORefreshTableHeaderView::refreshLastUpdatedDate() {
  auto delegate = delegate_.lock();
  const std::optional<double> date =
      delegate ? delegate->egoRefreshTableHeaderDataSourceLastUpdated(*this) : std::nullopt;
  // Without a delegate or a date the line is cleared, and the text stored earlier stays as it is.
  if (!date) {
    lastUpdatedLabel_->setText("");
    return;
  }
  base::DateFormatter formatter("MM/dd/yyyy hh:mm");
  formatter.setAmSymbol("上午");
  formatter.setPmSymbol("下午");
  const std::string line = base::format("最新更新: %@", formatter.stringFromDate(*date));
  lastUpdatedLabel_->setText(line);
  auto& defaults = base::UserDefaults::standard();
  defaults.setObject(kLastRefreshKey, base::Value(line));
  // Stored at once; the file's write (a temporary file, two syncs and a rename) goes to a
  // worker, so neither the home's first build nor a pull waits for the disk. The store is
  // thread-safe and writes whatever it holds when the worker runs.
  base::DispatchQueue::global()->async([&defaults] { defaults.synchronize(); });
}

void EGORefreshTableHeaderView::egoRefreshScrollViewDidScroll(ui::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  if (state_ == kLoading) {
    gfx::EdgeInsets insets = scrollView.contentInset();
    // The inset follows the pull between 0 and 60: y = -80 gives 60, y = -25 gives 25 and y = 10
    // gives 0.
    insets.top = std::min(std::max(-y, 0.0), kLoadingInset);
    scrollView.setContentInset(insets);
    return;
  }
  if (!scrollView.isDragging()) return;
  // Both comparisons with the threshold are strict, so at exactly -65 the state stays as it is.
  // Crossing it back and forth in one drag switches the text and the arrow each time.
  if (state_ == kPulling && y > -kPullThreshold && y < 0 && !isLoading_) {
    setState(kNormal);
  } else if (state_ == kNormal && y < -kPullThreshold && !isLoading_) {
    setState(kPulling);
  }
  gfx::EdgeInsets insets = scrollView.contentInset();
  if (insets.top != 0) {
    insets.top = 0;
    scrollView.setContentInset(insets);
  }
}

void EGORefreshTableHeaderView::egoRefreshScrollViewDidEndDragging(ui::ScrollView& scrollView) {
  auto delegate = delegate_.lock();
  const bool loading = delegate ? delegate->egoRefreshTableHeaderDataSourceIsLoading(*this) : false;
  if (scrollView.contentOffset().y <= -kPullThreshold && !loading) {
    // The delegate is called before the state becomes kLoading. The end of the load must therefore
    // be reported after this method has returned; a report from inside the callback would be
    // overwritten by kLoading.
    if (delegate) delegate->egoRefreshTableHeaderDidTriggerRefresh(*this);
    setState(kLoading);
    ui::View::animate(kStartDuration, [&scrollView] {
      scrollView.setContentInset(gfx::EdgeInsets(kLoadingInset, 0, 0, 0));
    });
  }
}

void EGORefreshTableHeaderView::startAnimatingWithScrollView(ui::ScrollView& scrollView) {
  isLoading_ = true;
  // Set before the offset moves, so the scroll events that follow take the loading branch, which
  // caps the inset at 60 even at an offset of -65.
  setState(kLoading);
  ui::View::animate(kStartDuration, [&scrollView] {
    gfx::EdgeInsets insets = scrollView.contentInset();
    insets.top = kLoadingInset;
    scrollView.setContentInset(insets);
  });
  const gfx::Point offset = scrollView.contentOffset();
  // A list at its top is scrolled to reveal the header; one scrolled further down keeps its place.
  if (offset.y <= 0) scrollView.setContentOffset(gfx::Point(offset.x, -kPullThreshold), true);
}

void EGORefreshTableHeaderView::egoRefreshScrollViewDataSourceDidFinishedLoading(
    ui::ScrollView& scrollView) {
  isLoading_ = false;
  ui::View::animate(kEndDuration, [&scrollView] {
    gfx::EdgeInsets insets = scrollView.contentInset();
    insets.top = 0;
    scrollView.setContentInset(insets);
  });
  // Going back to kNormal asks the delegate for the date again, so the owner should record its new
  // update time before reporting the end.
  setState(kNormal);
}
