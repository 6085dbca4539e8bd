// SingerVoteMainController: "投票抽奖", one zone's players in the server's order, twenty a
// page, each row with a vote and a canvass button (the viewer's own row is short and cannot
// vote for itself). Voting fetches the zone's two gifts and raises the support popup: a free
// vote is the credits action ".../campus/activity/0/<zone>/vote/<player>?type=1", a flower or a
// kiss a gift sent with its count type. Canvassing asks for a way (SMS to a contact, or the
// linked friends), fetches the invitation text of that way and player once, and hands it on.
// Votes, gifts and follows from any screen keep the rows current. Opened by name with
// {"telecomActivity", "activityType", "activityTemplate"}.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/SingerCompetition/Views/SingerMainLogoView.h"

class DMTelecomActivity;
class DMTelecomUser;
namespace ui {
class Button;
class Control;
class ImageView;
}  // namespace ui

class SingerVoteMainController : public TabrinContainerController,
                                 public LoadMoreTableFooterDelegate,
                                 public MaskViewDelegate,
                                 public ui::ActionSheetDelegate,
                                 public SingerMainLogoViewDelegate {
  BASE_DECLARE_CLASS(SingerVoteMainController)

 public:
  static constexpr const char* kTitle = "投票抽奖";
  static constexpr int kRowTagBase = 8400;
  static constexpr int kItemType = 1;
  static constexpr double kCompleteReloadDelay = 1.0;
  // The ways of inviting, as the invitation-text request names them.
  static constexpr int kWayLinkedFriends = 3;
  static constexpr int kWaySms = 4;
  static constexpr int kWeiboSina = 2;

  SingerVoteMainController();
  ~SingerVoteMainController() override;

  void initWithActivity(std::shared_ptr<DMTelecomActivity> activity, int activityType, std::string activityTemplate);
  void initWithActivityData(std::shared_ptr<DMTelecomActivity> activity) { initWithActivity(std::move(activity), 208, ""); }
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The header's operations for the zone's state bits and level (never the vote itself).
  static std::vector<int> operationTypes(const DMTelecomActivity& zone);
  void didSelectOperationType(int type) override;
  void didSelectLogoPhoto() override;

  void requestItemData();
  void requestMoreItemData();
  std::string listURL() const;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void setPullTableIsLoadingMore(bool loading);

  // Row buttons (tag kRowTagBase + row).
  void voteUser(int tag);
  void actionCanvass(int tag);
  // The support popup's answer.
  void okClick(const base::Value& data, MaskView& view) override;
  // The way of canvassing: 0 SMS to a contact, 1 linked friends, anything else nothing.
  void didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<DMTelecomUser>>& singerArray() const { return singerArray_; }
  const std::shared_ptr<DMTelecomActivity>& dmActivity() const { return dmActivity_; }
  int dataIndex() const { return dataIndex_; }
  bool isAll() const { return isAll_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  const std::shared_ptr<DMTelecomUser>& selectUser() const { return selectUser_; }
  const std::shared_ptr<DMTelecomUser>& canvassUser() const { return canvassUser_; }
  int usingTelecomMessageFlag() const { return usingTelecomMessageFlag_; }
  // The invitation text held for a way and a player, "" when none is held.
  std::string heldTelecomMessage(int way, const std::string& playerUserId) const;
  SingerMainLogoView* logoView() const { return logoView_.get(); }

 private:
  std::string zoneId() const;
  bool isOwnRow(std::size_t row) const;
  void parseVoteList(const base::Value& reply);
  void giftOperation(const base::Value& reply);
  void actionEnroll();
  void didRequestTelecomMessage();
  void showPeoplePicker();
  void showThirdPartyFriends();
  void pushScreen(const char* className, const base::Value& argument);
  bool guestRefused();
  std::string canvassKey() const;

  std::shared_ptr<DMTelecomActivity> dmActivity_;
  int activityType_ = 208;
  std::string activityTemplate_;
  std::vector<std::shared_ptr<DMTelecomUser>> singerArray_;
  int dataIndex_ = 0;
  bool isAll_ = false;
  bool pullTableIsLoadingMore_ = false;
  std::shared_ptr<DMTelecomUser> selectUser_;
  std::shared_ptr<DMTelecomUser> canvassUser_;
  int usingTelecomMessageFlag_ = 0;
  // Finished invitation texts by (way, player's user id): each names its own player.
  std::map<std::pair<int, std::string>, std::string> telecomMessageDict_;
  std::shared_ptr<SingerMainLogoView> logoView_;
};
