// The load-more footer under a paged list: a status text, an arrow that turns with the pull
// and a spinner. The owner forwards its scroll view's scroll and end-of-drag events; a release
// 65 points or more past the end of the list asks the delegate for the next page, and the
// owner reports the end of that load. With no more data a pull only shows a series of texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

namespace gfx {
class Color;
class Image;
}
namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
class ScrollView;
}
class LoadMoreTableFooterView;

class LoadMoreTableFooterDelegate {
 public:
  virtual ~LoadMoreTableFooterDelegate() = default;
  virtual void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) = 0;
  // Whether a next page may be asked for now; yes unless answered otherwise.
  virtual bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) {
    (void)footer;
    return true;
  }
};

class LoadMoreTableFooterView : public ui::View {
  BASE_DECLARE_CLASS(LoadMoreTableFooterView)

 public:
  enum State : std::int32_t { kPulling = 0, kNormal = 1, kLoading = 2, kNoMoreData = 4 };
  static constexpr double kPullThreshold = 65;
  static constexpr double kLoadingInset = 65;
  static constexpr double kArrowTurnDuration = 0.18;
  static constexpr double kInsetDuration = 0.3;

  LoadMoreTableFooterView();
  explicit LoadMoreTableFooterView(const gfx::Rect& frame);
  ~LoadMoreTableFooterView() override;
  static std::shared_ptr<LoadMoreTableFooterView> create(const gfx::Rect& frame);

  using ui::View::setBackgroundColor;
  // Null arguments take the defaults: RGB (226, 231, 237), grey 88 text, "grayArrow.png".
  void setBackgroundColor(const gfx::Color* background, const gfx::Color* text,
                          std::shared_ptr<gfx::Image> arrow);

  std::int32_t state() const { return state_; }
  void setState(std::int32_t state);

  void egoRefreshScrollViewDidScroll(ui::ScrollView& scrollView);
  void egoRefreshScrollViewDidEndDragging(ui::ScrollView& scrollView);
  void startAnimatingWithScrollView(ui::ScrollView& scrollView);
  void egoRefreshScrollViewDataSourceDidFinishedLoading(ui::ScrollView& scrollView);
  // Negative by the distance the list is pulled past its end.
  static double scrollViewOffsetFromBottom(const ui::ScrollView& scrollView);

  bool noMoreData() const { return noMoreData_; }
  void setNoMoreData(bool on) { noMoreData_ = on; }
  // Loads are allowed again; the no-more-data series keeps its place.
  void resetStates();
  bool isLoading() const { return isLoading_; }

  std::shared_ptr<LoadMoreTableFooterDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::shared_ptr<ui::ImageView>& loadMoreBg() const { return loadMoreBg_; }
  void setLoadMoreBg(std::shared_ptr<ui::ImageView> view);
  ui::Label* statusLabel() const { return statusLabel_.get(); }
  ui::ImageView* arrowView() const { return arrowImage_.get(); }
  ui::ActivityIndicatorView* activityView() const { return activityView_.get(); }
  const std::vector<std::string>& textArrayEggs() const { return textArrayEggs_; }

 private:
  void build();
  void turnArrow(double radians, bool animated);

  std::weak_ptr<LoadMoreTableFooterDelegate> delegate_;
  std::int32_t state_ = kNormal;
  std::shared_ptr<ui::ImageView> loadMoreBg_;
  std::shared_ptr<ui::Label> statusLabel_;
  std::shared_ptr<ui::ImageView> arrowImage_;
  std::shared_ptr<ui::ActivityIndicatorView> activityView_;
  std::vector<std::string> textArrayEggs_;
  std::uint32_t textArrayEggsCount_ = 0;
  bool isLoading_ = false;
  bool noMoreData_ = false;
};
