// The find-friend home "校海找TA": a header picture, a panel with one random page of up to 20
// people the user may know (the server's "state" of each page goes back with the next request)
// and a menu of five ways to find friends. A row opens the person's space; its add button opens
// the friend-request popup, and the popup's answer is sent as a friend request (700305, and
// 700469 for a close friend). A new random page is asked for after a request went out well and
// whenever a student profile was stored (700040).
//
// The screen acts only on the results of its own requests: a 700299 whose request URL is the
// one it sent, a 700305 for a friend id it asked for. It never claims a result, so older screens
// and the root still see them. A guest who taps the search item or a menu entry gets 700050.
//
// Opened by class name (app component 1); it takes no argument.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"

class DMStudent;
class InviteFriendMaskView;
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class FindFriendController : public TabrinContainerController, public InviteFriendMaskViewDelegate {
  BASE_DECLARE_CLASS(FindFriendController)

 public:
  static constexpr int kPageLimit = 20;
  static constexpr int kIndexRange = 20;
  static constexpr double kRowHeight = 60;
  static constexpr double kHeadPictureHeight = 158;
  static constexpr double kInitialPanelHeight = 435;
  static constexpr double kTableTop = 35;
  static constexpr double kMenuButtonHeight = 40;
  static constexpr double kMenuGap = 5;
  static constexpr const char* kTitle = "校海找TA";
  static constexpr const char* kCellIdentifier = "PairedFieldCell";
  static constexpr const char* kPath = "/campus/student/recommend/user";
  static constexpr const char* kSendingToast = "正在发送好友请求...";
  static constexpr const char* kSentToast = "亲,请求发送成功,等待对方确认";
  static constexpr const char* kTimeoutToast = "亲,网络超时,请稍后再试!";
  static constexpr const char* kNetworkToast = "亲,网络异常,请稍后再试!";
  // The menu's entries, by tag.
  enum MenuTag { kSchoolmates = 0, kNearby = 1, kCommonFriends = 2, kOutsideFriends = 3, kPreciseSearch = 4 };
  static const char* menuTitle(int tag);

  FindFriendController();
  ~FindFriendController() override;

  bool isFreeTopStyle() const override { return true; }
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- requests ----
  void requestRecommondFriendData();
  // The page request: index, limit, the last state (left out while it is -1) and the device key.
  std::string recommendURL() const;
  void parseRecommondFriendData(const base::Value& reply);
  void updateViewsWithResponse(const std::string& response);

  // ---- menu and bar ----
  double addCellStyleButton(const std::string& title, double y, int tag);
  void actionButton(int tag);
  void launchRecommandControllerWithRecommandType(int type);
  void searchHadle();
  void searchFriendInSchool();

  // ---- friend requests ----
  void addThePerson(int row);
  void sendInviteFriendData(const base::Value& data) override;

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<base::Value>& mayFriendArray() const { return mayFriendArray_; }
  int requestIndex() const { return requestIndex_; }
  int requestState() const { return requestState_; }
  const std::string& requestURL() const { return requestURL_; }
  const std::shared_ptr<DMStudent>& addingStudent() const { return addingStudent_; }
  const std::shared_ptr<ui::TableView>& friendTableView() const { return friendTableView_; }
  const std::shared_ptr<ui::View>& menuView() const { return menuView_; }
  const std::shared_ptr<ui::ImageView>& headPicture() const { return headPicture_; }
  const std::shared_ptr<InviteFriendMaskView>& invitePopup() const { return invitePopup_; }
  std::shared_ptr<ui::Button> menuButton(int tag) const;

 private:
  bool guestRefused();
  void handleRecommendations(int result, const base::Value& arg);
  void handleFriendRequest(int result, const base::Value& arg);
  gfx::Rect contentArea() const;

  std::shared_ptr<ui::View> menuView_;
  std::shared_ptr<ui::TableView> friendTableView_;
  std::shared_ptr<ui::ImageView> headPicture_;
  std::shared_ptr<InviteFriendMaskView> invitePopup_;
  std::vector<base::Value> mayFriendArray_;
  int requestIndex_ = 0;
  int requestState_ = -1;
  // The last page request sent: only its result is taken.
  std::string requestURL_;
  // Friend ids of the requests sent and not answered yet, with how many are on their way.
  std::map<std::string, int> pendingFriendIds_;
  std::shared_ptr<DMStudent> addingStudent_;
};
