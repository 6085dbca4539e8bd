// SwitchCampusController ("校园切换"): today's recommended school, the own school and the schools
// the user follows, each with its student count and the server's count (unread hall messages
// for field 0, activities for field 1). Schools are followed through the shared place and
// school picker (type, province, for technical schools the city, then the school), kept only
// in the local "_concerned_school" table, removed by swipe or after a long press, and opened:
// the navigation goes back to its root without animation and pushes the school's hall (field
// 0) or activity page (field 1).
//
// The counts come from one GET whose "parameter" is the Base64 of the QueryParameter entries
// (own school time 0 first, then the followed ones time 1), percent-encoded as a query value
// so "+", "/" and "=" reach the server as sent. Group ids are read as 64-bit integers.
//
// Opened by name: created with field 0; initWithJS({"schoolField": 1}) makes it the
// activities switcher before its view exists.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/SBTableAlert.h"

namespace ui {
class TableView;
}  // namespace ui
class DMCollege;
class DMConcernedSchool;
class DMProvince;
class QueryParameter;

class SwitchCampusController : public TabrinContainerController,
                               public SBTableAlertDataSource,
                               public SBTableAlertDelegate,
                               public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(SwitchCampusController)

 public:
  static constexpr int kFieldCampus = 0;
  static constexpr int kFieldActivities = 1;
  static constexpr int kTypeNone = -1;
  static constexpr int kTypeUniversity = 5;
  static constexpr int kTypeTechnical = 4;
  static constexpr int kTypeAlertTag = 2;
  static constexpr double kTypeRowHeight = 50;
  static constexpr double kFooterHeight = 70;
  static constexpr double kMineHeaderHeight = 10;
  static constexpr double kFollowedHeaderHeight = 40;

  SwitchCampusController();
  explicit SwitchCampusController(int schoolField);
  ~SwitchCampusController() override;
  // Asks for the stored followed schools and for the statistics without a parameter (the
  // recommendation can show before the stored rows are known).
  void didInit() override;
  // {"schoolField": 1} turns a switcher made by name into the activities one.
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void fillData(const base::Value& rows);
  void requestSchoolStat();
  static std::string serializeParameters(const std::vector<std::shared_ptr<QueryParameter>>& parameters);
  // Nothing: the URL without a parameter.
  void sendRequestWithParameter(const std::optional<std::string>& parameter);
  // The statistics URL of the field, with the parameter percent-encoded as a query value.
  static std::string statisticsURL(int schoolField, const std::optional<std::string>& parameter);
  // A parsed statistics reply (DMConcernedSchool objects).
  void updateData(const base::Value& schools);
  using SchoolsByGroup = std::map<std::string, std::shared_ptr<DMConcernedSchool>>;
  // updateData's merge: each listed school known in `known` by group id gives it its student
  // and message counts (others are skipped); the last recommended one comes back, with
  // `field` set (null when the reply names none).
  static std::shared_ptr<DMConcernedSchool> mergeStatistics(const base::Value& schools, const SchoolsByGroup& known,
                                                            int field);
  void switchToColloge(const std::shared_ptr<DMCollege>& college);
  void actionAddCampus();
  void actionEdit();
  void actionNormal();

  // ui::TableViewDataSource / ui::TableViewDelegate
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  bool canEditRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView& tableView,
                                                              const ui::IndexPath& indexPath) override;
  void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style,
                          const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // The tap that ends editing takes a touch only while editing and outside any control.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  // SBTableAlertDataSource / SBTableAlertDelegate
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                           const ui::IndexPath& indexPath) override;
  std::size_t numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t section) override;
  std::size_t numberOfSectionsInTableAlert(SBTableAlert& tableAlert) override;
  double heightForRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;

  int schoolField() const { return schoolField_; }
  int selectType() const { return selectType_; }
  const std::shared_ptr<DMConcernedSchool>& hotSchool() const { return hotSchool_; }
  const std::shared_ptr<DMConcernedSchool>& mySchool() const { return mySchool_; }
  const std::vector<std::shared_ptr<DMConcernedSchool>>& campusList() const { return campusList_; }
  const std::shared_ptr<DMProvince>& selectedProvince() const { return selectedProvince_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

 private:
  void start();
  // Handles a 700088 choice; true when it is claimed.
  bool takePickerChoice(const base::Value& choice);
  void pushPicker(int type, const std::string& typeId, const std::string& title);
  void storeAndSwitch(const std::shared_ptr<DMCollege>& college);
  void removeSchool(const std::shared_ptr<DMConcernedSchool>& school);
  std::shared_ptr<DMConcernedSchool> schoolAt(const ui::IndexPath& indexPath) const;
  std::shared_ptr<ui::View> makeFooter(double width);

  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<DMConcernedSchool> hotSchool_;
  std::shared_ptr<DMConcernedSchool> mySchool_;
  std::vector<std::shared_ptr<DMConcernedSchool>> campusList_;
  int schoolField_ = kFieldCampus;
  SchoolsByGroup schoolDic_;
  std::vector<std::string> collegeTypeArray_;
  int selectType_ = kTypeNone;
  std::shared_ptr<DMProvince> selectedProvince_;
  std::shared_ptr<ui::GestureRecognizerDelegate> tapRule_;
  bool started_ = false;
};
