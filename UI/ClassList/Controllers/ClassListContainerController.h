// "课程表": one user's timetable for the viewer's current teaching week. Opened by class name
// with {"user_id": text} (another user's timetable) or without an argument (the own one).
//
// The teaching week is the viewer's, kept in the per-user settings as the pair (teaching week,
// calendar week of the year when it was set), both decimal text: the current teaching week is
// the stored one moved by the calendar weeks passed since. When the calendar week is lower than
// the stored one a new year has begun and the pair is carried over once, capped at 25. The week
// shown (grid, menu and chooser) is kept within 1-25; the stored pair is never clamped.
//
// The screen asks for the owner's first course page (800001) and draws the week's stored rows
// (800016) again after every course store or change. The own timetable has a menu (friends,
// the friend search in its course mode, the week chooser) and opens the editor from a tap on
// the empty grid; another user's has "拷贝", which posts every stored course of that user into
// the own timetable (800017, each row without its owner) under a progress overlay that the last
// result ends. Both open any tile in the editor and the course photos. It never claims a result.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/ClassList/Views/ChooseWeeksAlert.h"
#include "UI/ClassList/Views/ClassListView.h"
#include "UI/ClassList/Views/DropDownMenu.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class Button;
class ProgressHUD;
}  // namespace ui
class TabrinBarActionInvokeItem;

class ClassListContainerController : public TabrinContainerController,
                                     public courseButtonDelegete,
                                     public DropDownMenuDelegate,
                                     public ChooseWeeksAlertDelegete {
  BASE_DECLARE_CLASS(ClassListContainerController)

 public:
  static constexpr const char* kTitle = "课程表     ";
  static constexpr const char* kCurrentWeekKey = "userDefaultKey_CurrentWeek";
  static constexpr const char* kCurrentWeekNumKey = "userDefaultKey_CurrentWeekNum";
  static constexpr const char* kEditorClass = "AddCourseViewController";
  static constexpr const char* kCopyTitle = "拷贝";
  static constexpr const char* kPhotoTitle = "课程照";
  static constexpr const char* kCopySucceeded = "拷贝成功";
  static constexpr const char* kCopyFailed = "拷贝失败";
  static constexpr const char* kEmptyTimetable = "童鞋，请单击空白区域，添加课程";
  static constexpr const char* kNetworkToast = "亲,网络超时,请稍后再试!";
  static constexpr const char* kWeekChooserTitle = "选择周数";
  static constexpr int kFirstWeek = 1;
  static constexpr int kLastWeek = 25;

  ClassListContainerController();
  ~ClassListContainerController() override;

  // The own timetable; the teaching-week settings are prepared.
  void didInit() override;
  // {"user_id": owner}; anything else keeps the own timetable.
  void initWithJS(const base::Value& argument) override;
  // An empty id is the current user's.
  void initWithUserID(const std::string& userID);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the teaching week (the viewer's settings) --------------------------------------------
  // The week of the year of the current date.
  static int currentCalendarWeek();
  // Stores ("1", this calendar week) on first use, or carries the pair over a year's turn.
  static void prepareWeekSettings();
  // Stored teaching week + calendar weeks since it was set; no bounds.
  static int currentTeachingWeek();
  // currentTeachingWeek() kept within 1-25: what the screen shows.
  static int shownTeachingWeek();

  // Reads the shown week's rows of the owner (800016) and draws them.
  void reloadCourses();

  // ---- actions -----------------------------------------------------------------------------
  void actionDropDown();
  void actionCoursePhoto();
  void copyCourses();

  // ---- the grid ----------------------------------------------------------------------------
  void pushToController(CourseButton& button) override;
  void gesturePushController() override;

  // ---- the menu ----------------------------------------------------------------------------
  int numberOfMenuItems() override { return 3; }
  void configureMenuButton(TabrinHorizontalButton& button, int index) override;
  void didSelectMenuItemAtIndex(int index) override;

  // ---- the week chooser --------------------------------------------------------------------
  void confirmButton(int week) override;

  const std::string& userID() const { return userID_; }
  bool isOwnTimetable() const;
  const base::Value& courseArray() const { return courseArray_; }
  ClassListView* listView() const { return listView_.get(); }
  ui::Button* dropDownBtn() const { return dropDownBtn_.get(); }
  const std::shared_ptr<DropDownMenu>& dropMenu() const { return dropMenu_; }
  const std::shared_ptr<ChooseWeeksAlert>& weekChooser() const { return weekChooser_; }
  ui::ProgressHUD* progressHUD() const { return progressHUD_.get(); }
  int friendCourseCount() const { return friendCourseCount_; }
  int sendCount() const { return sendCount_; }
  bool isAnySendFailed() const { return isAnySendFailed_; }

 private:
  // Pushes the screen registered under `className`, handing it `argument` when present.
  void openScreen(const std::string& className, const base::Value& argument);
  void countCopyResult(int result);
  std::shared_ptr<TabrinBarActionInvokeItem> barItem(void (ClassListContainerController::*action)());

  std::string userID_;
  std::shared_ptr<ClassListView> listView_;
  base::Value courseArray_;
  std::shared_ptr<ui::Button> dropDownBtn_;
  std::shared_ptr<DropDownMenu> dropMenu_;
  std::shared_ptr<ChooseWeeksAlert> weekChooser_;
  std::shared_ptr<ui::ProgressHUD> progressHUD_;
  int friendCourseCount_ = 0;
  int sendCount_ = 0;
  bool isAnySendFailed_ = false;
};
