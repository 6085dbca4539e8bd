// GroupListViewController ("兴趣小组"): the interest groups another user has entered. It shows
// what the device has stored for that user at once, asks the server for up to 1000 entered
// groups (200028), has the answer stored as that user's groups (200030) and shows the stored
// list again. Private groups (types "2" and "202") never show. A plain group opens its page
// (members) or its detail page; an organisation opens its organisation page.
#pragma once

#include <memory>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"

class DMGroup;
class UserInfo;

class GroupListViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(GroupListViewController)

 public:
  static constexpr int kGroupLimit = 1000;

  GroupListViewController();
  explicit GroupListViewController(std::shared_ptr<UserInfo> user);
  ~GroupListViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestEnteredGroups();
  void updateGroupList();

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<UserInfo>& userInfo() const { return userInfo_; }
  const std::vector<std::shared_ptr<DMGroup>>& groupList() const { return groupList_; }

 private:
  void openGroup(const std::shared_ptr<DMGroup>& group);

  std::shared_ptr<UserInfo> userInfo_;
  std::vector<std::shared_ptr<DMGroup>> groupList_;
};
