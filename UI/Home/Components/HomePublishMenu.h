// The three pop-ups the home lays over itself: the publish menu opened by its title (the kinds
// of post a user can write), the first-entry cover tip with its "下次不再显示" box kept per user,
// and the carrier's free-data offer. The home owns one and answers the few things it asks of
// the home (open the composer for a kind, show or hide the title bar, whether it is appearing).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Geometry.h"

class BaseViewController;
class DMTelecomInfo;
class NaviBarAlertView;
class PanMenu;
class PointerView;
namespace ui {
class Button;
class NavigationController;
}

class HomePublishMenu : public base::Object {
  BASE_DECLARE_CLASS(HomePublishMenu)

 public:
  static constexpr const char* kFirstEnterKey = "kIsFirstEnterHomePage";

  struct Home {
    std::weak_ptr<BaseViewController> screen;            // the argument of 700050
    std::weak_ptr<ui::NavigationController> navigation;  // where the topic composer goes
    // Opens the show-post composer for a kind (0 photo, 2 music, 4 video, 5 text); true: a
    // challenge in the players' arena.
    std::function<void(int kind, bool uploadPlace)> handleShowMainPageWithIndex;
    std::function<void(bool show)> showTitle;
    std::function<void()> hideTitleAfterDelay;
    std::function<bool()> isAppearing;
    // Where the title the cover tip points at lies, in the window (the camera and "Show帖");
    // without it the tip points under the middle of the title bar.
    std::function<gfx::Rect()> titleFrame;
  };

  HomePublishMenu();
  ~HomePublishMenu() override;
  void setHome(Home home) { home_ = std::move(home); }

  // ---- the publish menu ----
  // accountFlag 1 (no first post yet) puts the 40-point tip strip on top.
  void showPanMenu(int accountFlag);
  void publishTopic();
  const std::shared_ptr<PanMenu>& panMenu() const { return panMenu_; }

  // ---- the cover tip ----
  bool shouldShowCoverTip() const { return shouldShowCoverTip_; }
  void setShouldShowCoverTip(bool show) { shouldShowCoverTip_ = show; }
  bool hadShownCoverTip() const { return hadShownCoverTip_; }
  void addNavigationTipViewIfNeeded();
  void addNavigationTipView();
  void checkFirstEnterHome(ui::Button& box);
  void removeTipView();
  const std::shared_ptr<ui::Button>& coverTipView() const { return coverTipView_; }
  static constexpr const char* kCoverTipWords = "点击标题发帖";
  // The callout that says what the title does, its pointer rising to the title.
  const std::shared_ptr<PointerView>& coverTipCallout() const { return coverTipCallout_; }

  // ---- the carrier's offer ----
  void showTelecomFlowTip(std::shared_ptr<DMTelecomInfo> dmtele);
  void showMessageComposeViewController();
  const std::shared_ptr<NaviBarAlertView>& tipView() const { return tipView_; }
  // The date line of the offer: the record's time (milliseconds) when set, else the network's.
  static std::string offerDateText(const DMTelecomInfo* dmtele);

 private:
  std::shared_ptr<PointerView> makeCoverTipCallout(double screenWidth) const;
  bool refuseGuest();

  Home home_;
  std::shared_ptr<PanMenu> panMenu_;
  std::shared_ptr<ui::Button> coverTipView_;
  std::shared_ptr<PointerView> coverTipCallout_;
  bool hadShownCoverTip_ = false;
  bool shouldShowCoverTip_ = false;
  std::shared_ptr<NaviBarAlertView> tipView_;
  std::shared_ptr<DMTelecomInfo> dmtele_;
};
