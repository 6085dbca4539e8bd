// "创建活动", the older and simpler form: a type (sport, music, game or club), a name, a
// description, an address and a start time, checked in a fixed order; the activity lasts seven
// days from its start and goes to the create request (700198) without a home-board charge.
// Opened by name with {"schoolGroupId": the school group, "type": the type text or absent};
// only the student's own school may be given.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Activity/Controllers/ActivityCreateRequest.h"
#include "UI/Activity/Views/ActivityTypeView.h"
#include "UI/Activity/Views/CreateActivityView1.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class DMActivity;
namespace ui {
class DatePicker;
}

class CreateActivityController : public TabrinContainerController,
                                 public CreateActivityView1Delegate,
                                 public ActivityTypeViewDelegate {
  BASE_DECLARE_CLASS(CreateActivityController)

 public:
  static constexpr const char* kTitle = "创建活动";
  static constexpr const char* kSubmittingTitle = "活动创建中...";
  static constexpr const char* kNotOwnSchool = "不是自己的学校不能创建哟^_^!";
  static constexpr int kTimeSheetTag = 1315;
  static constexpr int kTimePickerTag = 1316;
  // The room the time sheet takes from the screen's visible area.
  static constexpr double kTimeSheetRoom = 260;
  static constexpr long long kLastingMillis = 604800000;  // seven days

  using Refusal = activity_create::Refusal;

  CreateActivityController();
  ~CreateActivityController() override;

  void initWithJS(const base::Value& argument) override;
  // False, after the toast, when the group is not the student's own school: no form then.
  bool initWithSchoolGroupID(const std::string& schoolGroupId, const std::string& type);
  // The form for the school, or none.
  static std::shared_ptr<CreateActivityController> forSchool(const std::string& schoolGroupId,
                                                             const std::string& type = {});

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the form's answers ----
  void showType(ui::Button& sender) override;
  void selectType(ui::Button& button) override;
  void selectTime(ui::Button& sender) override;
  void creatActivity() override;

  // ---- the time sheet ----
  void doneSelectTime();
  void cancelSelectTime();
  void datePickerChangeValue();
  const std::shared_ptr<ui::View>& timeSheet() const { return timeSheet_; }
  ui::DatePicker* datePicker() const;

  // The first failing check of the form as it stands (none when it may be sent).
  std::optional<Refusal> firstFailingCheck() const;

  const std::shared_ptr<CreateActivityView1>& createView();
  const std::shared_ptr<ActivityTypeView>& typeView() const { return typeView_; }
  const base::Value& selectedType() const { return selectedType_; }
  const std::string& startTime() const { return startTime_; }
  const std::string& schoolGroupId() const { return schoolGroupId_; }
  // The record sent last (none before).
  const std::shared_ptr<DMActivity>& sentActivity() const { return sentActivity_; }

 private:
  bool applyType(const std::string& type);
  std::shared_ptr<DMActivity> buildRecord() const;
  void postSheetRoom(double delta);
  void closeTimeSheet();
  std::shared_ptr<CreateActivityController> self();

  base::Value selectedType_;
  std::shared_ptr<ActivityTypeView> typeView_;
  std::string startTime_;
  std::shared_ptr<CreateActivityView1> createView_;
  std::string schoolGroupId_;
  std::shared_ptr<ui::View> timeSheet_;
  std::shared_ptr<DMActivity> sentActivity_;
  bool creating_ = false;
};
