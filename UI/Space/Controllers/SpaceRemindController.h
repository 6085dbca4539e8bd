// "系统提醒": the system notices the server keeps for the user, read from the local notice
// table. Notices about the same thing (related object, type and sender) fold into one row that
// shows the newest of them; rows are newest first, times compared as whole milliseconds.
// Types 109 and 111 are never listed: reading the table deletes them (700115).
//
// The screen sends the stored read (700119) and the first page (700112) when it is made, the
// older page from the footer (700113, before the oldest time seen), and re-reads the table on
// every save broadcast (700116, 700118). It claims its two page results and passes them on to
// be saved itself. A pushed notice of types 0 to 3 (700564) joins its fold at once.
//
// A tap marks the row's fold read (700114) and opens what the notice is about (routeFor). The
// bar's menu marks every row read or, after asking, clears all notices (1900007); a row swiped
// to the left, or deleted from the cells' delete mode, is marked read and deleted (700115).
// Marks change the rows only when the server has agreed and the table is read again.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableRowSwipeRecognizer.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/ClassList/Views/DropDownMenu.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Views/NoticeCell.h"

class DMNotice;
class TinySheet;

class SpaceRemindController : public TabrinContainerController,
                              public DropDownMenuDelegate,
                              public LoadMoreTableFooterDelegate,
                              public NoticeCellDelegate,
                              public ui::TableRowSwipeDelegate {
  BASE_DECLARE_CLASS(SpaceRemindController)

 public:
  static constexpr const char* kTitle = "系统提醒";
  using NoticePtr = std::shared_ptr<DMNotice>;

  // What a tap opens.
  struct Route {
    enum class Kind { Nothing, Screen, Gift, Canvass, FanMessage } kind = Kind::Nothing;
    std::string screen;  // the class name of a screen to push
    base::Value args;    // its initWithJS argument
    std::string userId;  // canvassing and fan messages: whose page
    std::string activityId;
  };
  static Route routeFor(const NoticePtr& notice, const std::string& currentUserId);
  static std::string makeKey(const DMNotice& notice);

  SpaceRemindController();
  ~SpaceRemindController() override;

  // Asks for the stored notices and the first page as soon as it is made.
  void didInit() override;
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestNotice();
  void updateWithData(const base::Value& rows);
  void insertNotice(const NoticePtr& notice);
  // The notice's fold: 700115 when deleting, else 700114.
  void markReadForNotice(const DMNotice& notice, bool deleteDB);
  void markHasRead();
  void clear();
  void showDropView();

  // ---- menu ----
  int numberOfMenuItems() override { return 2; }
  void configureMenuButton(TabrinHorizontalButton& button, int index) override;
  void didSelectMenuItemAtIndex(int index) override;
  void NoticeCellDelete(const NoticePtr& notice) override;

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- row swipe ----
  bool rowSwipeCanEditRow(ui::TableView& table, const ui::IndexPath& indexPath) override;
  bool rowSwipeShouldBegin(ui::TableView& table, const ui::IndexPath& indexPath) override;
  void rowSwipeDidCommit(ui::TableView& table, const ui::IndexPath& indexPath) override;

  const std::vector<NoticePtr>& displayArr() const { return displayArr_; }
  const std::optional<std::string>& earliestTime() const { return earliestTime_; }
  bool isNoMoreData() const { return isNoMoreData_; }
  const std::shared_ptr<DropDownMenu>& dropMenu() const { return dropMenu_; }
  const std::shared_ptr<TinySheet>& clearSheet() const { return clearSheet_; }
  ui::Button* menuButton() const { return menuButton_.get(); }

 protected:
  // Pushes the screen registered under `className` with `argument` (its initWithJS).
  virtual void openScreen(const std::string& className, const base::Value& argument);

 private:
  void updateEarliestTime(const std::string& time);
  void open(const Route& route, const NoticePtr& notice);
  NoticePtr noticeAt(const ui::IndexPath& indexPath) const;

  // The ids of every notice of each fold (marking read and deleting take the whole fold).
  std::map<std::string, std::vector<std::string>> foldIds_;
  std::map<std::string, NoticePtr> displayDic_;
  std::vector<NoticePtr> displayArr_;
  std::optional<std::string> earliestTime_;
  bool isNoMoreData_ = false;
  std::shared_ptr<ui::TableRowSwipeRecognizer> tableViewRecognizer_;
  std::shared_ptr<DropDownMenu> dropMenu_;
  std::shared_ptr<TinySheet> clearSheet_;
  std::shared_ptr<ui::Button> menuButton_;
};
