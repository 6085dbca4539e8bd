// The short list of extra actions on the member and manager pages of a group: the new-message
// switch, inviting friends, removing members and disbanding, one row per section in a small
// table that never scrolls. Which rows show follows the page's type:
//   100 (manager)  switch, invite, remove members, disband
//   101 (member)   switch, invite
//   other          switch
// Every tap goes to the page's delegate. With a group id the switch shows whether the group's
// new messages are announced (not shielded in "_group_setting") and a toggle shields or
// unshields the group (1900018 / 1900019), as the group detail's reminder row does; without
// one it starts off and changes nothing outside the view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Kit/TableView.h"
#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
}

// What the pages implement; each action defaults to nothing.
class GroupAddtionalViewDelegate {
 public:
  virtual ~GroupAddtionalViewDelegate() = default;
  // The new-message switch was toggled.
  virtual void handleGrouMessageTip() {}
  virtual void handleInvteFriends() {}
  virtual void handleKick() {}
  virtual void handleDisband() {}
};

class GroupAddtionalView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
  BASE_DECLARE_CLASS(GroupAddtionalView)

 public:
  static constexpr std::int32_t kManagerType = 100;
  static constexpr std::int32_t kMemberType = 101;
  static constexpr double kRowHeight = 36;
  static constexpr const char* kCellIdentifier = "IdentiferCell";
  static constexpr const char* kSwitchOnImage = "setting_seeOrNot_yes";
  static constexpr const char* kSwitchOffImage = "setting_seeOrNot_no";
  // Sections in order.
  static constexpr const char* kTipTitle = "小组新消息提示";
  static constexpr const char* kInviteTitle = "邀请朋友加入";
  static constexpr const char* kKickTitle = "踢出小组成员";
  static constexpr const char* kDisbandTitle = "解散小组";

  GroupAddtionalView();
  ~GroupAddtionalView() override;
  // Clips its contents to its bounds.
  static std::shared_ptr<GroupAddtionalView> create(const gfx::Rect& frame);

  // Stores the type and builds the table over the view's bounds; once, after the page placed
  // the view.
  void configViewWithType(std::int32_t type);

  // Ties the switch to the group's shield row and reads its state; before the table is built.
  void setGroupId(std::string groupId);
  const std::string& groupId() const { return groupId_; }

  std::shared_ptr<GroupAddtionalViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GroupAddtionalViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::int32_t type() const { return type_; }
  bool isAlert() const { return isAlert_; }
  const std::shared_ptr<ui::TableView>& tbView() const { return tbView_; }
  const std::shared_ptr<ui::ImageView>& selectOrNotView() const { return selectOrNotView_; }

  // Table.
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForFooterInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void toggleAlert();
  void showSwitch();

  std::weak_ptr<GroupAddtionalViewDelegate> delegate_;
  std::shared_ptr<ui::TableView> tbView_;
  std::int32_t type_ = 0;
  std::shared_ptr<ui::ImageView> selectOrNotView_;
  bool isAlert_ = false;
  std::string groupId_;
};
