// MajorActivityUserController ("选手列表"): the players board of a campus-wide event's current
// station. The whole list comes in one request (up to 2000 players), is grouped by entry day
// (newest day first, each day by votes) and rebuilt from scratch on every successful reply.
// A vote is a credits action through the core; a successful one reads the list again. Tapping
// a row opens that player's posts in the event. It answers NO to every result, so older
// screens and the root see them too. The hub opens it by name with {"activity"}.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "UI/Activity/Views/MajorActivUserCell.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class DMActivity;
class MajorActivityUser;

class MajorActivityUserController : public TabrinContainerController, public MajorActivUserCellDelegate {
  BASE_DECLARE_CLASS(MajorActivityUserController)

 public:
  static constexpr const char* kTitle = "选手列表";
  static constexpr const char* kCellIdentifier = "topCell";
  static constexpr int kPostsMessageType = 1707;
  static constexpr int kListLimit = 2000;

  MajorActivityUserController();
  ~MajorActivityUserController() override;

  // `type` 1: the activity's players, 2: its sign-ups; any other value its competition list.
  void initWithActivity(std::shared_ptr<DMActivity> activity, int type);
  void initWithActivity(std::shared_ptr<DMActivity> activity);
  // Opened by name: {"activity": a DMActivity}.
  void initWithJS(const base::Value& argument) override;

  // The event is over once the current time (whole seconds, in milliseconds) reaches its end.
  static bool activeOverAt(const std::string& endTime, long long nowMillis);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestMajorActivityUsers();
  void voteUserWithSelectUserId(const std::string& recordID) override;
  void parseUserListData(const base::Value& reply);

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  int actType() const { return actType_; }
  bool isActiveOver() const { return isActiveOver_; }
  int maxPromotion() const { return maxPromotion_; }
  const std::vector<std::string>& dayArr() const { return dayArr_; }
  const std::map<std::string, std::vector<std::shared_ptr<MajorActivityUser>>>& userArrOfDayDic() const {
    return userArrOfDayDic_;
  }
  std::shared_ptr<MajorActivityUser> userAtIndexPath(const ui::IndexPath& indexPath) const;
  const std::shared_ptr<ui::TableView>& userTableView() const { return userTableView_; }

 private:
  std::string schoolGroupID() const;
  std::string listURL() const;
  // A reply of this screen's list: its URL, when the reply names one, is the list's.
  bool isListReply(const base::Value& arg) const;

  std::shared_ptr<DMActivity> activity_;
  int actType_ = 0;
  bool isActiveOver_ = false;
  std::map<std::string, std::vector<std::shared_ptr<MajorActivityUser>>> userArrOfDayDic_;
  std::vector<std::string> dayArr_;
  int maxPromotion_ = 0;
  std::shared_ptr<ui::TableView> userTableView_;
};
