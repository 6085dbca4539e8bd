// The chat of one group: its stored lines newest at the bottom, older stored pages by pulling
// down, the input bar for text, gifts, voice, pictures, videos, music and cloud files, and
// long-press actions (copy; delete for the sender, or for the manager when the group's page
// opened the chat; "重发" for a line that failed to send).
//
// Creation asks the server for up to 100 lines after the group's stored marker
// ("<group>GroupChatAfter", "1" when there is none); the root stores them and every store of
// group chat lines (700130) or finished delete or resend (1900028) reads the newest 20 again.
// A pushed line of this group (700182) is claimed and stored here, so it is not counted as
// unread; lines of other groups are left to the root. Going away sends the exit request that
// records the newest line's marker for the group page.
//
// Opened by name with {"groupId": id} (no manager rights) or {"group": DMGroup}. Main thread.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/PersonalMessage/Controllers/ChatRoomViewController.h"

class DMGroup;

class GroupChatViewController : public ChatRoomViewController {
  BASE_DECLARE_CLASS(GroupChatViewController)

 public:
  static constexpr int kGroupChatMessageType = 2005;
  static constexpr int kGroupSpaceType = 5;
  static constexpr int kPageSize = 20;
  static constexpr const char* kCellIdentifier = "GroupChatCell";
  static constexpr const char* kAfterKeyFormat = "%@GroupChatAfter";

  GroupChatViewController();
  ~GroupChatViewController() override;

  static std::shared_ptr<GroupChatViewController> initWithGroupId(const std::string& groupId);
  static std::shared_ptr<GroupChatViewController> initWithGroup(const std::shared_ptr<DMGroup>& group);
  void initWithJS(const base::Value& argument) override;

  void viewDidLoad() override;
  using ChatRoomViewController::viewDidLoadWithMaxSize;
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Reads the group's newest 20 lines again (older pages are dropped).
  void refreshGroupChat();
  bool handleMessage(int type, int result, base::Value arg) override;

  // Sending.
  using ChatRoomViewController::sendMessage;
  void sendMessage(const std::string& text) override;
  void passSyncFile(const std::string& path, int type, float duration) override;
  void passFile(const base::Value& row) override;
  // A group's bar has no push-to-talk.
  void openPushToTallk() override {}

  // Pull-down: the next older page of stored lines.
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;

  // Table: one GroupChatCell per line, newest last.
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // Edit menu of one line.
  void longPressLine(ui::GestureRecognizer& recognizer);
  bool canPerformAction(const std::string& action) override;
  void performAction(const std::string& action) override;
  void copyLine();
  void deleteLine();
  void resendLine();

  // The row a table row shows (reverse order); nil past the end.
  base::Value lineAtRow(std::size_t row) const;
  const base::Value& lines() const { return lines_; }
  const std::string& groupId() const { return groupId_; }
  const std::string& exitUrl() const { return exitUrl_; }
  const std::shared_ptr<DMGroup>& group() const { return group_; }
  bool isManager() const { return isManager_; }
  bool isload() const { return isload_; }
  int page() const { return page_; }

 protected:
  void takeStoredRows(const base::Value& rows) override;

 private:
  void setGroupId(const std::string& groupId);
  void setGroup(const std::shared_ptr<DMGroup>& group);
  // Whether a read answered with `rows` is this group's (an empty answer can be anyone's).
  bool isThisGroups(const base::Value& rows) const;
  void showLines(const base::Value& rows, bool animated);
  void sendLine(const base::Value& items);

  std::string groupId_;
  std::string exitUrl_;
  std::shared_ptr<DMGroup> group_;
  bool isManager_ = false;
  bool isload_ = false;
  int page_ = 0;
  // Newest first.
  base::Value lines_ = base::Value::array();
};
