// "我的信息": the signed-in user's own profile as a form (avatar, name, sex, space visibility,
// birthday and sign, home town, school type, school, department, class, enrolment year), each
// group of facts with the bucket it is stored in ("data" everyone, "fdata" friends, "pdata"
// only the user). The form works on a copy: a change only updates its labels and enables
// "保存"; the save sends the whole form as one profile update (700038, a multipart PUT through
// the outbox) and the button stays disabled until its result, so one tap sends one update.
// Status 0 closes the form after kQuitDelay; 1002 quotes the refused words; any other status
// says "保存失败" and keeps the form as it is.
//
// The home town, school, department and year come from the shared place picker
// (BasicInfSelectController), whose every pick arrives as 700088; selectType() tells which
// chain the form started. Facts that real-name verification fixed (verifyState "1" or "2")
// only broadcast 700051, and the root says why.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Timer.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/ActionSheet.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Space/Controllers/ConstellationPickerDelegate.h"
#include "UI/Space/Controllers/EditProfileControllerDelegate.h"

class DMCity;
class DMProvince;

namespace ui {
class Button;
class DatePicker;
class ImageView;
class Label;
class TableView;
}  // namespace ui

class ProfileSettingsViewController : public TabrinContainerController,
                                      public ConstellationPickerDelegate,
                                      public EditProfileControllerDelegate,
                                      public DLCImagePickerDelegate,
                                      public ui::ActionSheetDelegate,
                                      public SBTableAlertDataSource,
                                      public SBTableAlertDelegate {
  BASE_DECLARE_CLASS(ProfileSettingsViewController)

 public:
  // Visibility tags: the space's own, and the bucket of a group of facts.
  static constexpr int kUnset = -1;
  static constexpr int kEveryone = 1;  // "data"
  static constexpr int kFriends = 2;   // "fdata"
  static constexpr int kOnlyMe = 3;    // "pdata"
  // School types.
  static constexpr int kUniversity = 5;
  static constexpr int kVocational = 4;
  static constexpr int kHighSchool = 3;
  // The picker chains.
  static constexpr int kChainHometown = 0;
  static constexpr int kChainSchool = 1;
  static constexpr int kChainDepartment = 3;
  static constexpr int kChainYear = 4;
  // Sheets and alerts.
  static constexpr int kAvatarSheetTag = 1313;
  static constexpr int kSexSheetTag = 1314;
  static constexpr int kDateSheetTag = 1315;
  static constexpr int kDatePickerTag = 1316;
  static constexpr int kSpaceAlertTag = 4001;
  static constexpr int kBirthAlertTag = 4002;
  static constexpr int kSchoolTypeAlertTag = 4003;
  static constexpr int kDepartAlertTag = 4004;
  static constexpr double kQuitDelay = 0.8;
  static constexpr const char* kCellIdentifier = "SettingCell";
  static constexpr const char* kVerifiedToast = "亲,你已经通过实名认证，无法修改此信息!";
  static constexpr const char* kRefusedWordsToast = "抱歉，资料修改失败，系统检测到非法字符";

  ProfileSettingsViewController();
  ~ProfileSettingsViewController() override;

  unsigned needCondition() const override { return 1; }
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  // Reads the profile of the session into the form's labels, tags and ids.
  void InitData();

  // 700374 (album thumbnails), 700088 (a pick), 700038 (the save's result); always false.
  bool handleMessage(int type, int result, base::Value arg) override;

  // The table.
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // The avatar and sex sheets.
  void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
  using SBTableAlertDelegate::clickedButtonAtIndex;  // the alerts' buttons do nothing more
  // The visibility and school-type alerts.
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                           const ui::IndexPath& indexPath) override;
  std::size_t numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t section) override;
  double heightForRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;

  // The birthday sheet and its buttons.
  void setBirthdayData();
  void doneSelectTime();
  void cancelSelectTime();

  // Answers of the sign picker, the single-field editor and the photo picker.
  void didPickedConstellation(const Constellation* constellation) override;
  void delegateToSettingContr(const std::string& text, const std::string& editType) override;
  void passSyncFile(const std::string& path, int type, float duration) override;

  // "保存": the checks, then 700038 with the form (see the file comment).
  void saveToChangePersonInfo();
  // The argument 700038 gets; empty when a check refused the save (its alert or toast shown).
  base::Value profileToSave();
  void SaveSuccessAndQuit();

  // The form's state, for the screens' tests.
  const std::shared_ptr<ui::TableView>& settingTableView() const { return settingTableView_; }
  const std::shared_ptr<ui::Button>& saveBtn() const { return saveBtn_; }
  const std::shared_ptr<ui::ImageView>& headImage() const { return headImage_; }
  const std::shared_ptr<ui::ImageView>& sexImage() const { return sexImage_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& spaceOpenness() const { return spaceOpenness_; }
  const std::shared_ptr<ui::Label>& birthdayLabel() const { return birthdayLabel_; }
  const std::shared_ptr<ui::Label>& constellationLabel() const { return constellationLabel_; }
  const std::shared_ptr<ui::Label>& birOpenness() const { return birOpenness_; }
  const std::shared_ptr<ui::Label>& provinceLabel() const { return provinceLabel_; }
  const std::shared_ptr<ui::Label>& collegeTypeLabel() const { return collegeTypeLabel_; }
  const std::shared_ptr<ui::Label>& collegeLabel() const { return collegeLabel_; }
  const std::shared_ptr<ui::Label>& departmentLabel() const { return departmentLabel_; }
  const std::shared_ptr<ui::Label>& classLabel() const { return classLabel_; }
  const std::shared_ptr<ui::Label>& enterYearLabel() const { return enterYearLabel_; }
  const std::shared_ptr<ui::Label>& departOpenness() const { return departOpenness_; }
  const std::shared_ptr<ui::DatePicker>& datePicker() const { return datePicker_; }
  const std::shared_ptr<ui::View>& dateSheet() const { return dateSheet_; }
  int spaceInfoTag() const { return spaceInfoTag_; }
  int birthInfoTag() const { return birthInfoTag_; }
  int departmentInfoTag() const { return departmentInfoTag_; }
  int sexType() const { return sexType_; }
  int schoolType() const { return schoolType_; }
  int selectType() const { return selectType_; }
  const std::string& collegeId() const { return collegeId_; }
  const std::string& departmentId() const { return departmentId_; }
  bool hasChangedAvatar() const { return hasChangedAvatar_; }
  const Constellation* selectedConstellation() const { return selectedConstellation_; }
  // The text a visibility tag shows ("" for any other value).
  static std::string opennessText(int tag);

 private:
  std::shared_ptr<ui::Label> valueLabel();
  void enableSave();
  void pushPicker(int type, const std::string& typeId, const std::string& title);
  void returnToForm();
  void popToForm();
  void pushNamed(const char* className, const base::Value& argument);
  void openCard();
  void showVisibilityAlert(const char* title, int tag);
  void showSchoolTypeAlert();
  void showSheet(const std::vector<std::string>& others, const std::string& destructive, int tag);
  void pickPlace(const base::Value& picked);
  void saved(int result, const base::Value& reply);
  bool lockedByVerification();
  void addAlbumThumbnails(ui::View& content);
  void closeDateSheet();
  base::Value selfValue();

  std::shared_ptr<ui::TableView> settingTableView_;
  std::shared_ptr<ui::Button> saveBtn_;
  std::shared_ptr<ui::ImageView> headImage_, sexImage_;
  std::shared_ptr<ui::Label> nameLabel_, spaceOpenness_, birthdayLabel_, constellationLabel_, birOpenness_,
      provinceLabel_, collegeTypeLabel_, collegeLabel_, departmentLabel_, classLabel_, enterYearLabel_,
      departOpenness_;
  int spaceInfoTag_ = kUnset;
  int birthInfoTag_ = 0;
  int departmentInfoTag_ = 0;
  bool hasChangedAvatar_ = false;
  std::string avararURL_;
  std::vector<std::string> collegeTypeArray_;
  int selectType_ = -1;
  std::string collegeId_;
  std::string departmentId_;
  int sexType_ = 0;
  int schoolType_ = kUniversity;
  std::shared_ptr<DMProvince> stuProvince_;
  std::shared_ptr<DMCity> stuCity_;
  const Constellation* selectedConstellation_ = nullptr;
  bool saving_ = false;
  // The year was shown and then emptied by a new school or school type: it must be picked
  // again before a save (a profile that never had one saves without).
  bool yearEmptied_ = false;
  std::shared_ptr<ui::ActionSheet> sheet_;
  std::shared_ptr<ui::View> dateSheet_;
  std::shared_ptr<ui::DatePicker> datePicker_;
  std::shared_ptr<base::Timer> quitTimer_;
};
