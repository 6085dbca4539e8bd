// The side menu of the main page, behind the home screen in the reveal container: the signed-in
// user's header, then the app's components in four colour-coded groups (a bar of group buttons
// on the left, the selected group's board on the right). A chosen component goes to the home
// (RearViewControllerDelegate), which opens it while the menu closes. The menu follows the
// container's movements with a slight zoom and a dimming overlay, and has a second mode in
// which a chosen component replaces an entry of the home's quick-launch grid.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Common/Views/TabrinMusicDataSource.h"
#include "UI/Home/RevealRearSide.h"
#include "UI/Home/SideMenu/RearMenuBoardDataSource.h"

class RearMenuBoard;
class RearMenuItem;
class RearSubMenuItem;
class RearViewControllerDelegate;
class TabrinMusicControl;
class TinySheet;
class TopHeaderView;
namespace ui {
class Button;
class ImageView;
}

class RearViewController : public BaseViewController,
                           public RearMenuBoardDataSource,
                           public RevealRearSide,
                           public AudioDataSource,
                           public TabrinMusicDataSource {
  BASE_DECLARE_CLASS(RearViewController)

 public:
  static constexpr double kRevealWidth = 260;
  static constexpr double kFollowDistance = 259.5;
  static constexpr double kClosedScale = 0.98;
  static constexpr double kClosedAlpha = 0.8;

  RearViewController();
  ~RearViewController() override;
  void didInit() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  bool handleMessage(int type, int result, base::Value arg) override;

  // The home screen; and the reveal container's closing of the menu (recoverFrontView).
  void setM_delegate(std::weak_ptr<RearViewControllerDelegate> delegate) { m_delegate_ = std::move(delegate); }
  void setRecoverFrontView(std::function<void()> recover) { recoverFrontView_ = std::move(recover); }
  // RevealRearSide: the home's launcher answers the menu's choices; the container closes it.
  void attachToMainPage(const std::weak_ptr<HomePageViewController>& home,
                        const std::weak_ptr<RearViewToRevealDelegate>& container) override;

  // ---- board data source ----
  int numberOfItemsInMenuBoard(RearMenuBoard& board) override;
  void configMenuCell(RearMenuCell& cell, int index) override;
  void didSelectItemInMenuBoard(RearMenuBoard& board, int index) override;

  void updatePersonInfo();
  void refreshNotice();
  void fillComponents();
  void reloadSubMenusWithMainTag(int tag);
  void fixMenuBoardRowHeight();
  void actionMenuBarButton(ui::Button& button);
  void toggleVerticalMode(bool vertical);
  static std::string verticalText(const std::string& text);
  static std::string twoLineText(const std::string& text);
  static bool shouldDisplayNewTip(std::uint16_t type);
  static bool shouldDisplayTipWithItem(const RearMenuItem& item);
  void updateNewTips();

  void refreshStatus();
  void setOnline(bool online);
  void changeOnlineStatus();
  void onLine();
  void away();
  void goToCredits();

  void willRevealRearViewController();
  void revealingViewWith(const base::Value& progress);
  void didRevealRearViewController();
  void RevealRearViewAnimation();
  void willConcealRearViewController();
  void concealingViewWith(const base::Value& progress);
  void ConcealRearViewAnimation();
  void didConcealRearViewController();
  void willRevealRearViewControllerWithSelectQuickLaunchMode();
  void showTopCover();
  void hideTopCover();

  // ---- the music bar: the song started anywhere, with a stop button ----
  void playMusicNotification(const base::Value& userInfo);
  void showBottomView(bool show);
  void actionStopPlay();
  void replayMusic();
  // AudioDataSource: the song the bar is bound to.
  std::string identifier() const override;
  void playStateChanged(AudioPlayerManager& player) override { (void)player; }
  void playFinished(AudioPlayerManager& player, bool successfully, float duration) override;
  // TabrinMusicDataSource
  std::string musicName(TabrinMusicControl& control) override;
  std::string musicURL(TabrinMusicControl& control) override;
  const std::shared_ptr<TabrinMusicControl>& musicControl() const { return musicControl_; }
  const base::Value& musicInfo() const { return musicInfo_; }
  const std::shared_ptr<ui::View>& menuPartView() const { return menuPartView_; }

  // ---- what tests and the container look at ----
  std::shared_ptr<ui::View> rightView() override { return rightView_; }
  const std::shared_ptr<ui::View>& alphaView() const { return alphaView_; }
  const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<TopHeaderView>& topHeaderView() const { return topHeaderView_; }
  const std::shared_ptr<RearMenuBoard>& subMenuBoard() const { return subMenuBoard_; }
  const std::vector<std::shared_ptr<ui::Button>>& leftBarBtns() const { return leftBarBtns_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& leftBarNewTips() const { return leftBarNewTips_; }
  const std::vector<std::shared_ptr<RearMenuItem>>& leftBarItems() const { return leftBarItems_; }
  const std::vector<std::shared_ptr<RearSubMenuItem>>& curSubMenuItems() const { return curSubMenuItems_; }
  ui::Button* selectedMenuBtn() const { return selectedMenuBtn_; }
  const std::shared_ptr<ui::ImageView>& statusImage() const { return statusImage_; }
  const std::shared_ptr<ui::ImageView>& pointerView() const { return pointerView_; }
  bool selectQuickLaunchMode() const { return selectQuickLaunchMode_; }
  const std::shared_ptr<ui::ImageView>& selectQuickLaunchTopView() const { return selectQuickLaunchTopView_; }
  const std::shared_ptr<TinySheet>& statusSheet() const { return statusSheet_; }
  double contentScale() const { return scale_; }

 private:
  void loadMenuBar(ui::View& bar);
  void selectGroupButton(ui::Button* button);
  void applyFollow(double scale, double alpha);
  void appComponentDataChanged();
  void sendGuestRefused();

  std::weak_ptr<RearViewControllerDelegate> m_delegate_;
  std::function<void()> recoverFrontView_;
  base::Value dmStudent_;
  std::shared_ptr<ui::View> contentView_;
  std::shared_ptr<TopHeaderView> topHeaderView_;
  std::shared_ptr<ui::View> menuPartView_;
  std::shared_ptr<RearMenuBoard> subMenuBoard_;
  std::vector<std::shared_ptr<RearMenuItem>> leftBarItems_;
  std::vector<std::shared_ptr<ui::Button>> leftBarBtns_;
  std::vector<std::shared_ptr<ui::ImageView>> leftBarNewTips_;
  ui::Button* selectedMenuBtn_ = nullptr;
  std::shared_ptr<ui::ImageView> pointerView_;
  std::vector<std::shared_ptr<RearSubMenuItem>> curSubMenuItems_;
  std::shared_ptr<ui::ImageView> statusImage_;
  std::shared_ptr<ui::View> alphaView_;
  std::shared_ptr<ui::View> rightView_;
  bool selectQuickLaunchMode_ = false;
  std::shared_ptr<ui::ImageView> selectQuickLaunchTopView_;
  std::shared_ptr<TinySheet> statusSheet_;
  double scale_ = 1;
  double lastBoardHeight_ = -1;
  base::NotificationCenter::ObserverToken dataObserver_;
  base::NotificationCenter::ObserverToken musicObserver_;
  std::shared_ptr<TabrinMusicControl> musicControl_;
  base::Value musicInfo_;
};
