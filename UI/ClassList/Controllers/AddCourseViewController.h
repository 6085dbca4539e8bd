// "添加课程" / "编辑课程": the course editor. Opened with no row (a new course), with an own
// stored course row (edit it, or delete it after a confirmation) or with another user's row
// (take it into the own timetable as a new course). Six rows give the name, teacher and place
// (each on the one-field input screen), the weekday and classes (the class-number picker), the
// teaching weeks (the week chooser) and the start time and duration (the time sheet, seeded
// from what the editor holds now).
//
// The screen never writes the store or the network itself: saving checks the required fields
// (each missing one is a system alert and nothing is sent), then sends 800006 with a new
// record or, for an own course, 800015 with the course's server dictionary; deleting sends
// 800014. It leaves on the results of what it sent: 0 for add and update (anything else keeps
// it open with its values), and every delete result, with its toast. Results go on to the
// screens behind it.
//
// Opened by name with {"courseDic": a course row} or nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertView.h"
#include "UI/ClassList/Controllers/ChooseClassNumController.h"
#include "UI/ClassList/Views/ChooseWeeksAlert.h"
#include "UI/ClassList/Views/CourseActionSheet.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class UserCourse;
namespace ui {
class Button;
class Label;
class TableView;
}  // namespace ui

class AddCourseViewController : public TabrinContainerController,
                                public FieldInputDelegate,
                                public chooseClassNumConfirmDelegete,
                                public ChooseWeeksAlertDelegete,
                                public courseActionSheetDelegete,
                                public ui::AlertViewDelegate {
  BASE_DECLARE_CLASS(AddCourseViewController)

 public:
  static constexpr const char* kAddTitle = "添加课程";
  static constexpr const char* kEditTitle = "编辑课程";
  static constexpr const char* kSaveItemTitle = "完成";
  static constexpr const char* kDeleteTitle = "删除课程";
  static constexpr const char* kTakeOverTitle = "添加到我的课程表";
  static constexpr const char* kDeleteQuestion = "确定要删除这门课程吗？";
  static constexpr const char* kDeleteCancel = "取消";
  static constexpr const char* kDeleteConfirm = "删除";
  static constexpr const char* kCellIdentifier = "UITableViewCell";
  static constexpr double kRowHeight = 45;
  // Thirteen line feeds: room for the bar and the wheels.
  static constexpr const char* kTimeSheetTitle = "\n\n\n\n\n\n\n\n\n\n\n\n\n";

  // The row a tap opens, by section.
  enum Section : int { kTextSection = 0, kClassesSection = 1, kWeeksSection = 2, kTimeSection = 3 };
  // The one-field inputs of section 0, by row (their tags).
  enum TextRow : int { kNameRow = 0, kTeacherRow = 1, kPlaceRow = 2 };

  AddCourseViewController();
  ~AddCourseViewController() override;

  // {"courseDic": row} or nil.
  void initWithJS(const base::Value& argument) override;
  // A stored course row, or nil for a new course.
  void initWithCourseDic(const base::Value& row);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  // ---- actions ----
  // "完成" and "添加到我的课程表".
  void confirmBtnEvent();
  // "删除课程": asks first.
  void deleteCourse();
  // The first failing check as (alert title, message); nothing when the course may be sent.
  std::optional<std::pair<std::string, std::string>> checkFields() const;
  // The record a save builds from the fields, owned by the current user.
  std::shared_ptr<UserCourse> makeRecord() const;

  // ---- answers ----
  bool fieldInputShouldEndInputting(FieldInputController& screen) override;
  void fieldInputDidEndInputting(FieldInputController& screen) override;
  void chooseClassFrom(int fromClass, int toClass, int weekDay) override;
  void confirmButtonEvent(const std::string& weeks) override;
  void confirm(double startTime, double endTime, double lastTime) override;
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // Results of what this screen sent; never consumed.
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // 1 "周日", 2 "周一" … 7 "周六"; "" for any other value.
  static std::string weekDayStrFromValue(int weekDay);
  // What the value label of a row shows.
  std::string valueText(int section, int row) const;

  // ---- state ----
  const base::Value& courseDic() const { return courseDic_; }
  bool isMine() const { return isMine_; }
  bool isAdding() const { return isAdding_; }
  const std::optional<std::string>& className() const { return className_; }
  const std::optional<std::string>& teacher() const { return teacher_; }
  const std::optional<std::string>& location() const { return location_; }
  const std::optional<std::string>& weekDay() const { return weekDay_; }
  const std::optional<std::string>& startClass() const { return startClass_; }
  const std::optional<std::string>& endClass() const { return endClass_; }
  const std::optional<std::string>& classTime() const { return classTime_; }
  const std::optional<std::string>& continueTime() const { return continueTime_; }
  const std::optional<std::string>& weekCount() const { return weekCount_; }
  const std::optional<std::string>& courseID() const { return courseID_; }

  ui::TableView* tableView() const { return tableView_.get(); }
  // The footer's button ("删除课程" or "添加到我的课程表"); null for a new course.
  ui::Button* footerButton() const { return footerButton_.get(); }
  // The last time sheet opened.
  CourseActionSheet* timeSheet() const { return timeSheet_.get(); }
  ui::Label* valueLabel(int index) const;

 private:
  void showFiledInputerWithTitle(const std::string& title, const std::optional<std::string>& value, int tag);
  void showAlert(const std::string& title, const std::string& message);
  void reload();
  void leave();
  std::shared_ptr<AddCourseViewController> self();

  base::Value courseDic_;
  bool isMine_ = true;
  bool isAdding_ = true;
  std::optional<std::string> className_;
  std::optional<std::string> teacher_;
  std::optional<std::string> location_;
  std::optional<std::string> weekDay_;
  std::optional<std::string> startClass_;
  std::optional<std::string> endClass_;
  std::optional<std::string> classTime_;
  std::optional<std::string> continueTime_;
  std::optional<std::string> weekCount_;
  std::optional<std::string> courseID_;

  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::Label> valueLabels_[6];
  std::shared_ptr<ui::Button> footerButton_;
  std::shared_ptr<CourseActionSheet> timeSheet_;
  std::shared_ptr<ui::AlertView> deleteAlert_;
  std::shared_ptr<ui::AlertView> checkAlert_;
  // What was sent and is still waiting for its result.
  bool addPending_ = false;
  bool updatePending_ = false;
  bool deletePending_ = false;
};
