// The pull-to-refresh header above a list's content: a status text, a last-update line, an
// arrow that turns with the pull and a spinner. The owner places it at y = -its height in its
// scroll view, forwards the scroll view's scroll and end-of-drag events, and reports the end of
// each load. A release 65 points or more above the top starts a refresh; while it runs the
// content stays pushed down by 60 points (less while the list is scrolled back up).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
class EGORefreshTableHeaderView;

class EGORefreshTableHeaderDelegate {
 public:
  virtual ~EGORefreshTableHeaderDelegate() = default;
  virtual void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) = 0;
  // True while the owner's own refresh runs; a release then starts nothing.
  virtual bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) {
    (void)view;
    return false;
  }
  // The time (seconds since 1970) of the owner's last update; none: no last-update line.
  virtual std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(
      EGORefreshTableHeaderView& view) {
    (void)view;
    return std::nullopt;
  }
};

class EGORefreshTableHeaderView : public ui::View {
  BASE_DECLARE_CLASS(EGORefreshTableHeaderView)

 public:
  enum State : std::int32_t { kPulling = 0, kNormal = 1, kLoading = 2, kLoadFailed = 3 };
  static constexpr double kPullThreshold = 65;
  static constexpr double kLoadingInset = 60;
  static constexpr double kArrowTurnDuration = 0.18;
  static constexpr double kStartDuration = 0.2;
  static constexpr double kEndDuration = 0.3;
  static constexpr const char* kLastRefreshKey = "EGORefreshTableView_LastRefresh";

  EGORefreshTableHeaderView();
  explicit EGORefreshTableHeaderView(const gfx::Rect& frame);
  ~EGORefreshTableHeaderView() override;
  static std::shared_ptr<EGORefreshTableHeaderView> create(const gfx::Rect& frame);

  using ui::View::setBackgroundColor;
  // Null arguments take the defaults: RGB (226, 231, 237), grey 88 text, "grayArrow.png".
  void setBackgroundColor(const gfx::Color* background, const gfx::Color* text,
                          std::shared_ptr<gfx::Image> arrow);

  std::int32_t state() const { return state_; }
  void setState(std::int32_t state);
  void refreshLastUpdatedDate();

  void egoRefreshScrollViewDidScroll(ui::ScrollView& scrollView);
  void egoRefreshScrollViewDidEndDragging(ui::ScrollView& scrollView);
  void startAnimatingWithScrollView(ui::ScrollView& scrollView);
  void egoRefreshScrollViewDataSourceDidFinishedLoading(ui::ScrollView& scrollView);
  bool isLoading() const { return isLoading_; }

  std::shared_ptr<EGORefreshTableHeaderDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  ui::Label* statusLabel() const { return statusLabel_.get(); }
  ui::Label* lastUpdatedLabel() const { return lastUpdatedLabel_.get(); }
  ui::ImageView* arrowView() const { return arrowImage_.get(); }
  ui::ActivityIndicatorView* activityView() const { return activityView_.get(); }

 private:
  void build();
  void turnArrow(double radians, bool animated);

  std::weak_ptr<EGORefreshTableHeaderDelegate> delegate_;
  std::int32_t state_ = kNormal;
  std::shared_ptr<ui::Label> lastUpdatedLabel_;
  std::shared_ptr<ui::Label> statusLabel_;
  std::shared_ptr<ui::ImageView> arrowImage_;
  std::shared_ptr<ui::ActivityIndicatorView> activityView_;
  bool isLoading_ = false;
};
