// LeaveMessageListController: "留言列表", the guest book of one space owner. The stored rows
// show at once (200040), the newest page is asked for (200036) and older pages come through the
// pull-up footer (200038); the screen answers NO to every result, so the root's personal-space
// hook stores the pages, and it reads the store again on 200035 and 200039. A visitor gets the
// write item (the composer with message type 12); the writer or the owner may delete a row.
// A guest book that the newest page found empty says so: to a visitor with the button that
// writes the first message, to the owner in a line.
//
// Opened by name: initWithJS({"student": the owner, a UserEntity or a {"user_id"} dictionary}).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMPersonalSpace;
class EmptyTipView;

class LeaveMessageListController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(LeaveMessageListController)

 public:
  static constexpr const char* kTitle = "留言列表";
  static constexpr const char* kCellIdentifier = "LeaveMessageCell";
  static constexpr const char* kEmptyText = "暂无留言，赶紧给Ta留言吧\n你将成功的抢到沙发哦!";
  static constexpr const char* kEmptyButton = "马上留言";
  static constexpr const char* kOwnEmptyText = "暂时还没有留言记录";

  LeaveMessageListController();
  // initWithStudent: the first page is asked for and the stored rows read at once.
  explicit LeaveMessageListController(base::Value student);
  ~LeaveMessageListController() override;

  void initWithJS(const base::Value& argument) override;
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void writeLeaveMessage();
  void reloadFromStore();

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const base::Value& dmStudent() const { return dmStudent_; }
  std::string ownerId() const;
  const std::vector<std::shared_ptr<DMPersonalSpace>>& leaveMessageArr() const { return leaveMessageArr_; }
  // The tip shown in place of the rows (null while there are rows or the first page is out).
  EmptyTipView* emptyTip() const { return emptyTip_.get(); }

 private:
  void initWithStudent(base::Value student);
  void updateEmptyTip();
  // Whether a request's URL (key) is this owner's guest book.
  bool isOwnGuestBook(const std::string& url) const;

  base::Value dmStudent_;
  std::vector<std::shared_ptr<DMPersonalSpace>> leaveMessageArr_;
  bool firstPageAnswered_ = false;
  std::shared_ptr<EmptyTipView> emptyTip_;
};
