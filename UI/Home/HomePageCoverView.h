// The block at the top of the home screen over the feed pages: the campus blackboard, the
// quick-launch grid under it between two dashed lines, a stretched blackboard picture behind,
// and a tip strip that appears at the top (the cover then grows by 30 points and tells its
// delegate) while the network is unreachable or the server is being updated.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/View.h"

class HomePageCoverTipView;
class HomePageCoverViewDelegate;
class MainBlackBoardView;
namespace ui {
class ImageView;
}

class HomePageCoverView : public ui::View {
  BASE_DECLARE_CLASS(HomePageCoverView)

 public:
  static constexpr double kTipHeight = 30;
  static constexpr double kTipDuration = 0.25;
  static constexpr const char* kUnreachableTip = "无法连接到服务器，请检查您的网络~";
  static constexpr const char* kServerUpdatingTip = "服务器正在更新中，亲，稍后哦~";

  HomePageCoverView();
  explicit HomePageCoverView(const gfx::Rect& frame);
  ~HomePageCoverView() override;
  // Builds the cover, applies the tip state without animation and observes the session's
  // server state and the reachability changes.
  static std::shared_ptr<HomePageCoverView> create(const gfx::Rect& frame);
  void didInit() override;

  // The cover's height without the tip strip.
  static double viewNormalHeight() { return 290.0; }

  const std::shared_ptr<MainBlackBoardView>& blackBoardView() const { return blackBoardView_; }
  // The quick-launch grid (a stand-in view until the grid is set).
  const std::shared_ptr<ui::View>& quickLaunchView() const { return quickLaunchView_; }
  // Puts a grid in the stand-in's place, with the grid's frame.
  void setQuickLaunchView(const std::shared_ptr<ui::View>& grid);
  const std::shared_ptr<HomePageCoverTipView>& topTipView();
  bool isShowingTopTip() const { return isShowingTopTip_; }

  HomePageCoverViewDelegate* delegate() const { return delegate_.lock().get(); }
  void setDelegate(std::weak_ptr<HomePageCoverViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void updateTopTip(bool animated);
  void showTopTipView(bool show, bool animated);
  void relayoutWithOffsetY(double dy);

  // What the cover knows of the network (from the reachability notices; reachable until told).
  bool networkReachable() const { return networkReachable_; }
  void setNetworkReachable(bool reachable);

 private:
  void build();

  std::shared_ptr<ui::ImageView> backgroundView_;
  std::shared_ptr<MainBlackBoardView> blackBoardView_;
  std::shared_ptr<ui::View> quickLaunchView_;
  std::shared_ptr<HomePageCoverTipView> topTipView_;
  std::weak_ptr<HomePageCoverViewDelegate> delegate_;
  bool isShowingTopTip_ = false;
  bool networkReachable_ = true;
  base::NotificationCenter::ObserverToken serverObserver_;
  base::NotificationCenter::ObserverToken reachabilityObserver_;
};
