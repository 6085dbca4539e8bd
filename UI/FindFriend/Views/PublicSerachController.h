// The student search form, a child screen of the search screen (and of any screen that embeds
// the same form): a free-text field for a name or a mobile number and the table of advanced
// rows (sex, school type, the school's province and city, the school, the department, the
// enrolment year, the hometown) whose pickers answer with 700088. The magnifier and the start
// button push the search results with the criteria, and so does the return key in the field
// (it closes the keyboard first): a typed name or number is searched where it was typed.
// The form keeps its choices across the pickers and the results, so a later search reuses them.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/FindFriend/Models/FriendSearchForm.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class PublicSerachController : public BaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::TextFieldDelegate,
                               public ui::ActionSheetDelegate,
                               public SBTableAlertDataSource,
                               public SBTableAlertDelegate {
  BASE_DECLARE_CLASS(PublicSerachController)

 public:
  static constexpr int kSexSheetTag = 1314;
  // The type list of the type row (three choices) and the one on the way to the school (two).
  static constexpr int kTypeListTag = 2;
  static constexpr int kTypeBeforeSchoolTag = 3;
  static constexpr double kRowHeight = 40;
  static constexpr double kTypeRowHeight = 50;
  static constexpr const char* kCellIdentifier = "SearchCell";
  static constexpr const char* kPlaceholder = "输入用户名或手机号码";
  static constexpr const char* kResultsScreen = "SearchResultController";

  PublicSerachController();
  ~PublicSerachController() override;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void touchesBegan(const ui::TouchSet& touches) override;

  // Rebuilds the rows from the choices and reloads the table.
  void updateSearchParams();
  void updateWithSearchParam(int index, int value);
  // Pushes the results screen with the criteria of the current choices.
  void beginToSearch();
  // Closes the field's keyboard; true when it was open.
  bool closeKeyboard();

  // 700088 (a picker's record, applied against the row tapped last) and 700272 (the side
  // menu opens: the keyboard closes, and the message is claimed when it was open).
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- table: one section of one row a row kind ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForFooterInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ---- the sex sheet ----
  using SBTableAlertDelegate::clickedButtonAtIndex;
  void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;

  // ---- the school-type lists ----
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                           const ui::IndexPath& indexPath) override;
  std::size_t numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t section) override;
  double heightForRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;

  // ---- the free text ----
  bool textFieldShouldReturn(ui::TextField& field) override;

  const FriendSearchForm& form() const { return form_; }
  const std::shared_ptr<ui::TextField>& searchFriendField() const { return searchFriendField_; }
  const std::shared_ptr<ui::TableView>& seniorSearchTable() const { return seniorSearchTable_; }
  const std::shared_ptr<ui::Button>& searchBtn() const { return searchBtn_; }
  const std::shared_ptr<ui::Button>& magnifier() const { return magnifier_; }
  bool inCourseContext() const { return inCourseContext_; }
  void setInCourseContext(bool inCourse) { inCourseContext_ = inCourse; }

 private:
  // Carries out a row's step: a picker pushed, a toast, or the type list before the school.
  void follow(const FriendSearchForm::Step& step);
  void pushPicker(int type, const std::string& typeId, const std::string& title);
  void showSexSheet();
  void showTypeList(int tag);
  void carryOut(const FriendSearchForm::Applied& applied);
  void reloadRows();

  FriendSearchForm form_;
  std::shared_ptr<ui::ImageView> fieldBackground_;
  std::shared_ptr<ui::Button> magnifier_;
  std::shared_ptr<ui::TextField> searchFriendField_;
  std::shared_ptr<ui::TableView> seniorSearchTable_;
  std::shared_ptr<ui::Button> searchBtn_;
  std::shared_ptr<ui::ActionSheet> sexSheet_;
  bool selectSchoolType_ = false;
  bool inCourseContext_ = false;
};
