// The screen of one campus-wide event: the event runs at several stations, each an activity of
// its own, and the screen always shows one of them (the current station). Everything lies in one
// scrolling waterfall: the event's picture (back button, donation button for events that take
// donations), the menu panel (station name with a switch, six entries chosen by the station's
// attribute bits, the share and refresh spots) and the station's post wall (ActivityWallFeed).
//
// Opened with initWithActivityData, or by name with {"activity": DMActivity}. The station list
// hands a chosen station back through refreshMajorActivityViewWithData.
//
// Results: a reply is this screen's when its address names the current station (a late reply
// for a station left behind is dropped); a sign-up reply is shown only by the screen that sent
// it, once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "UI/Activity/Controllers/MajorActivityStationController.h"
#include "TabrinFoundation/BaseViewController.h"

class ActivityWallFeed;
class DMActivity;
class FileData;
class MajorActivityQuiltView;
class PanMenu;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class MajorActivityController : public BaseViewController, public MajorActivityStationDelegate {
  BASE_DECLARE_CLASS(MajorActivityController)

 public:
  // The attribute bits the menu reads.
  static constexpr std::int32_t kAttrDetail = 0x1;
  static constexpr std::int32_t kAttrResult = 0x2;
  static constexpr std::int32_t kAttrComments = 0x4;
  static constexpr std::int32_t kAttrSignUp = 0x8;
  static constexpr std::int32_t kAttrSupport = 0x10;
  static constexpr std::int32_t kAttrPlayers = 0x40;
  static constexpr std::int32_t kAttrLottery = 0x80;
  static constexpr std::int32_t kAttrDonation = 0x100;

  static constexpr int kMenuTagBase = 7200;
  static constexpr int kPanelTag = 9600;
  static constexpr int kSlotCount = 6;
  static constexpr double kHeaderHeight = 180;
  // The back button: over the wall, its top this far below the status bar.
  static constexpr double kBackLeft = 10;
  static constexpr double kBackGap = 4;
  static constexpr double kBackSide = 38;
  static constexpr double kDimmed = 0.3;
  static constexpr const char* kHeaderPlaceholder = "my_group_select_wallpage_01";
  static constexpr const char* kOtherStations = "其他站";
  static constexpr const char* kPostingClosed = "亲,活动发布内容时间已过!";

  // What one menu slot shows for a station's bits and the user's support state.
  struct SlotLook {
    std::string text;
    std::string icon;
    bool enabled = false;
    double iconAlpha = kDimmed;
  };
  static SlotLook slotLook(int slot, std::int32_t attribute, bool hasSupport);

  MajorActivityController();
  ~MajorActivityController() override;
  void didInit() override;

  // The station; the wall's first page and the station's live values are asked at once.
  void initWithActivityData(std::shared_ptr<DMActivity> station);
  // {"activity": DMActivity}.
  void initWithJS(const base::Value& argument) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void createMajorMenuView();
  void refreshMajorActivityMenuView();
  void requestMajorActivityRealTimeInfo();
  void clickToActionMenu(const ui::Button& button);
  void clickDonationAction();
  void clickSharePic();
  void showPanMenu();
  void showMainWithType(int kind, const std::string& title);
  // The picker's file: the composer opens with it.
  void passSyncFile(const std::string& path, int itemType, double duration);
  void changeActivityStation();
  void backToMainPage();
  void refreshMajorActivityViewWithData(std::shared_ptr<DMActivity> station) override;

  const std::shared_ptr<DMActivity>& dmActivity() const { return dmActivity_; }
  std::int32_t attributeMask() const;
  bool hasSupport() const { return hasSupport_; }
  const std::shared_ptr<ActivityWallFeed>& wall() const { return wall_; }
  const std::shared_ptr<MajorActivityQuiltView>& quiltView() const { return quiltView_; }
  const std::shared_ptr<ui::ImageView>& headMainImage() const { return headMainImage_; }
  const std::shared_ptr<ui::Label>& activityStation() const { return activityStation_; }
  const std::shared_ptr<ui::Button>& donationBtn() const { return donationBtn_; }
  const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<ui::Label>& donationTitle() const { return donationTitle_; }
  const std::shared_ptr<ui::ImageView>& updateImage() const { return updateImage_; }
  const std::shared_ptr<PanMenu>& panMenu() const { return panMenu_; }
  // The panel and its entries (tags 7200 + slot) as built last.
  ui::ImageView* menuPanel() const { return menuPanel_.get(); }
  ui::Button* menuButton(int slot) const;
  ui::Label* menuLabel(int slot) const;

 private:
  std::shared_ptr<MajorActivityController> self();
  bool refuseGuest();
  void clickRefreshSpot();
  void pushNamed(const char* className, const base::Value& argument);
  base::Value stationArgument(bool titled) const;
  std::string stationText(const base::Value& field) const;
  std::string schoolGroupId() const;
  bool isOwnStationReply(const base::Value& arg) const;
  void handleRealtime(const base::Value& arg);
  void handleSupport(int result, const base::Value& arg);
  void handleSignUp(int result);
  void handleDonation(int result);
  bool handlePublished(int type, int result, const base::Value& arg);
  void sendCreditsAction(int type, const std::string& url);
  void openComposer(std::shared_ptr<FileData> file, int kind, const std::string& title, bool titled);
  std::shared_ptr<ui::Button> transparentSpot(const gfx::Rect& frame, void (MajorActivityController::*action)());

  std::shared_ptr<ui::ImageView> headMainImage_;
  std::shared_ptr<ui::Label> activityStation_;
  std::shared_ptr<ui::ImageView> updateImage_;
  std::shared_ptr<MajorActivityQuiltView> quiltView_;
  std::shared_ptr<ActivityWallFeed> wall_;
  std::shared_ptr<DMActivity> dmActivity_;
  bool hasSupport_ = false;
  std::shared_ptr<ui::Button> donationBtn_;
  std::shared_ptr<ui::Button> backButton_;
  std::shared_ptr<ui::Label> donationTitle_;
  std::shared_ptr<ui::ImageView> menuPanel_;
  std::shared_ptr<PanMenu> panMenu_;
  // The sign-up sent and not yet answered, and the donation's address.
  bool signUpPending_ = false;
  std::string donationURL_;
};
