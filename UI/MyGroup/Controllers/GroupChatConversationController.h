// "群聊消息": the user's groups by their latest chat line, one row per group with that line's
// preview and the group's unread chat count; a row opens the group's page on its chat tab.
// The rows are read at creation and again when a pushed line was counted (700140) or a group's
// count was reset (700169); the counts are read again each time the list comes into view, so
// coming back from a chat shows its count gone at once. Main thread.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class LoadMoreFooteredView;

class GroupChatConversationController : public TabrinContainerController {
  BASE_DECLARE_CLASS(GroupChatConversationController)

 public:
  static constexpr const char* kTitle = "群聊消息";
  static constexpr const char* kGroupPageScreen = "GroupMainPageController";
  static constexpr int kChatTab = 1;

  GroupChatConversationController();
  ~GroupChatConversationController() override;
  // Asks for the latest line of each group.
  void didInit() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void refreshGroupUnreadCount();
  void reloadList();
  // Never claims a result.
  bool handleMessage(int type, int result, base::Value arg) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const base::Value& recordList() const { return recordList_; }
  const base::Value& chatCountDict() const { return chatCountDict_; }
  LoadMoreFooteredView* tableView() const { return tableView_.get(); }
  // The unread count a record shows (0 when its group has no entry).
  int countFor(const base::Value& record) const;

 private:
  base::Value chatCountDict_ = base::Value::dictionary();
  base::Value recordList_ = base::Value::array();
  std::shared_ptr<LoadMoreFooteredView> tableView_;
};
