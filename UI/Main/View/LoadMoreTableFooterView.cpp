/*
 * Drives a pull-up footer as a state machine fed by the owner's scroll view events. Scrolling
 * during a drag switches between normal and pulling by the distance past the bottom; releasing far
 * enough starts a load, tells the delegate and opens a bottom inset for the spinner. The owner
 * must report the end of the load through egoRefreshScrollViewDataSourceDidFinishedLoading, since
 * isLoading_ blocks further loads until then. Once noMoreData_ is set, pulls load nothing and step
 * through a list of messages instead.
 */
#include "UI/Main/View/LoadMoreTableFooterView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/Main/View/PullViewParts.h"

BASE_REGISTER_CLASS(LoadMoreTableFooterView, ui::View)

LoadMoreTableFooterView::LoadMoreTableFooterView() { build(); }
LoadMoreTableFooterView::LoadMoreTableFooterView(const gfx::Rect& frame) : ui::View(frame) {
  build();
}
LoadMoreTableFooterView::~LoadMoreTableFooterView() = default;

std::shared_ptr<LoadMoreTableFooterView> LoadMoreTableFooterView::create(const gfx::Rect& frame) {
  return base::make<LoadMoreTableFooterView>(frame);
}

// The background goes in first so that it lies behind the label, arrow and spinner. These must all
// exist before setState and setBackgroundColor, which use them.
void LoadMoreTableFooterView::build() {
  const double w = bounds().width();
  loadMoreBg_ = ui::ImageView::create(gfx::Rect(0, 0, w, bounds().height()));
  if (auto bg = gfx::Image::named("main_page_bg_view")) {
    loadMoreBg_->setImage(bg->resizable(gfx::EdgeInsets(), gfx::ImageResizingMode::Stretch));
  }
  loadMoreBg_->setBackgroundColor(gfx::Color::clear());
  loadMoreBg_->setUserInteractionEnabled(true);
  loadMoreBg_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  addSubview(loadMoreBg_);

  statusLabel_ = PullViewParts::addLabel(*this, gfx::Rect(0, 20, w, 20), gfx::Font::boldSystemFont(13));
  arrowImage_ = PullViewParts::addArrow(*this, gfx::Rect(50, 10, 30, 55));
  activityView_ = PullViewParts::addSpinner(*this, gfx::Rect(50, 22, 20, 20));

  textArrayEggs_ = {"没有更多数据", "亲~木有更多数据了", "真的木有拉~", "不要再拉人家了啦～！",
                    "你肿么还拉啊！！！"};
  setState(kNormal);
  setBackgroundColor(nullptr, nullptr, nullptr);
}

void LoadMoreTableFooterView::setBackgroundColor(const gfx::Color* background,
                                                 const gfx::Color* text,
                                                 std::shared_ptr<gfx::Image> arrow) {
  PullViewParts::applyColors(*this, background, text, {statusLabel_.get()}, *arrowImage_,
                             std::move(arrow));
}

void LoadMoreTableFooterView::setLoadMoreBg(std::shared_ptr<ui::ImageView> view) {
  // Returning early avoids taking the current background out and putting it back. A null view
  // simply removes the background.
  if (view == loadMoreBg_) return;
  if (loadMoreBg_) loadMoreBg_->removeFromSuperview();
  loadMoreBg_ = std::move(view);
  // Index 0 keeps a new background behind the other parts.
  if (loadMoreBg_) insertSubview(loadMoreBg_, 0);
}

void LoadMoreTableFooterView::turnArrow(double radians, bool animated) {
  PullViewParts::turnArrow(arrowImage_, radians, animated);
}

void LoadMoreTableFooterView::setState(std::int32_t state) {
  switch (state) {
    case kPulling:
      statusLabel_->setText("释放加载更多...");
      turnArrow(0, true);
      break;
    case kNormal:
      // state_ still holds the previous state here, because it is assigned after the switch.
      // Coming back from pulling turns the arrow with animation.
      if (state_ == kPulling) turnArrow(M_PI, true);
      statusLabel_->setText("上拉加载更多...");
      activityView_->stopAnimating();
      arrowImage_->setHidden(false);
      // The arrow points up at rest; a turn still under way ends there too.
      if (state_ != kPulling) turnArrow(M_PI, false);
      break;
    case kLoading:
      statusLabel_->setText("加载中...");
      activityView_->startAnimating();
      arrowImage_->setHidden(true);
      break;
    case kNoMoreData:
      // The counter may stand one past the last message; it is brought back so the last one
      // repeats.
      if (textArrayEggsCount_ > textArrayEggs_.size() - 1) {
        textArrayEggsCount_ = static_cast<std::uint32_t>(textArrayEggs_.size() - 1);
      }
      statusLabel_->setText(textArrayEggs_[textArrayEggsCount_]);
      arrowImage_->setHidden(true);
      break;
    default:
      break;
  }
  state_ = state;
}

double LoadMoreTableFooterView::scrollViewOffsetFromBottom(const ui::ScrollView& scrollView) {
  const double c = scrollView.contentSize().height;
  const double b = scrollView.bounds().height();
  const double y = scrollView.contentOffset().y;
  // Negative once pulled past the end: content 1000, view 400 and offset 650 give -50. For content
  // shorter than the view the min makes the resting value 0, not a negative one.
  return c - (y + std::min(b, c));
}

void LoadMoreTableFooterView::egoRefreshScrollViewDidScroll(ui::ScrollView& scrollView) {
  const double d = scrollViewOffsetFromBottom(scrollView);
  if (state_ == kLoading) {
    // While loading, the inset follows the overscroll but never drops below kLoadingInset, so the
    // spinner keeps its room.
    const double bottom = std::max(std::max(-d, 0.0) - 1, kLoadingInset);
    scrollView.setContentInset(gfx::EdgeInsets(0, 0, bottom, 0));
    return;
  }
  if (!scrollView.isDragging()) return;
  if (noMoreData_) {
    setState(kNoMoreData);
  } else if (state_ == kPulling && d > -kPullThreshold && d < 0 && !isLoading_) {
    // Both comparisons with the threshold are strict, so a pull resting exactly on it keeps its
    // current state.
    setState(kNormal);
  } else if (state_ == kNormal && d < -kPullThreshold && !isLoading_) {
    setState(kPulling);
  }
  gfx::EdgeInsets insets = scrollView.contentInset();
  if (insets.bottom != 0) {
    insets.bottom = 0;
    scrollView.setContentInset(insets);
  }
}

void LoadMoreTableFooterView::egoRefreshScrollViewDidEndDragging(ui::ScrollView& scrollView) {
  const double d = scrollViewOffsetFromBottom(scrollView);
  // Each full pull without more data advances the message by one, stopping at one past the last
  // index.
  if (noMoreData_ && d <= -kPullThreshold && !isLoading_) {
    const auto last = static_cast<std::uint32_t>(textArrayEggs_.size() - 1);
    textArrayEggsCount_ = textArrayEggsCount_ > last ? last + 1 : textArrayEggsCount_ + 1;
  }
  auto delegate = delegate_.lock();
  // Without a delegate a load may begin; noMoreData_ overrides either answer.
  bool may = delegate ? delegate->LoadMoreTableShouldBegin(*this) : true;
  if (noMoreData_) may = false;
  if (may && d <= -kPullThreshold && !isLoading_) {
    // Set before the delegate is told, so scroll events arriving during that call cannot trigger a
    // second load.
    isLoading_ = true;
    if (delegate) delegate->loadMoreTableFooterDidTriggerLoadMore(*this);
    startAnimatingWithScrollView(scrollView);
  }
}

void LoadMoreTableFooterView::startAnimatingWithScrollView(ui::ScrollView& scrollView) {
  // Repeated here for callers that start the animation directly, without a drag.
  isLoading_ = true;
  setState(kLoading);
  ui::View::animate(kInsetDuration, [&scrollView] {
    scrollView.setContentInset(gfx::EdgeInsets(0, 0, kLoadingInset, 0));
  });
}

void LoadMoreTableFooterView::egoRefreshScrollViewDataSourceDidFinishedLoading(
    ui::ScrollView& scrollView) {
  // A finish report with no load running is ignored, so the insets are not touched.
  if (!isLoading_) return;
  isLoading_ = false;
  state_ = kNormal;
  ui::View::animate(kInsetDuration, [&scrollView] { scrollView.setContentInset(gfx::EdgeInsets()); });
  setState(kNormal);
}

// The message counter is kept, so the next time the data ends the messages go on from where they
// stopped.
void LoadMoreTableFooterView::resetStates() {
  noMoreData_ = false;
  setState(kNormal);
}
