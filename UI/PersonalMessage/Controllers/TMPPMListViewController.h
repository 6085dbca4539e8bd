// "临时会话": the conversations with people who are linked to the user through the pm flag but
// are not confirmed friends, one row per person (their newest message), each with its unread
// badge. The rows come from the plug-in's store reads (100018 the rows, 100021 the unread
// counts per party) and are read again whenever the stored messages change; a tap opens the
// chat with that person.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class UserInfo;

class TMPPMListViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(TMPPMListViewController)

 public:
  static constexpr const char* kTitle = "临时会话";
  static constexpr const char* kUnreadCountKey = "count(_personal_messages_message)";

  TMPPMListViewController();
  ~TMPPMListViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  // Reads the rows and the unread counts again and reloads the table.
  void refresh();
  // Always answers NO, so every live list sees the same result.
  bool handleMessage(int type, int result, base::Value arg) override;

  // The rows as the lists show them: a party known only by its number is named from the
  // phone's contacts, or by the number itself.
  static std::vector<base::Value> rowsFromStore(const base::Value& rows);
  // Party id -> unread count, from the 100021 rows.
  static base::Value countsFromStore(const base::Value& rows);
  // The user the chat opens with for a row: its friend row as the relationship.
  static std::shared_ptr<UserInfo> userFromRow(const base::Value& row);

  ui::TableView* listView() const { return listView_.get(); }
  const std::vector<base::Value>& pmList() const { return pmList_; }
  const base::Value& pmCount() const { return pmCount_; }

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void reloadCounts();

  std::shared_ptr<ui::TableView> listView_;
  std::vector<base::Value> pmList_;
  base::Value pmCount_ = base::Value::dictionary();
};
