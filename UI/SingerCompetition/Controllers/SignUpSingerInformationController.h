// SignUpSingerInformationController: sign-up step 1 of the contest. It collects the contestant's
// name, school, department, mobile and avatar, the contest photo or video the template asks
// for and the agreement, then hands the enrolment record to step 2. Changes that belong to the
// own profile (avatar, name, department, or any typing) are saved first (700038). It asks for
// its tip text (2000077, flag 6) and takes department picks (700088); it sends nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/ActionSheet.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"

class SignUpFormTap;
class CheckBox;
class DMSingerEnrollInfo;
class DMStudent;
class FileData;
struct SignUpProfileForm;
namespace gfx {
class Image;
}
namespace ui {
class Button;
class Label;
class ProgressHUD;
class ScrollView;
class TextField;
}  // namespace ui

class SignUpSingerInformationController : public TabrinContainerController,
                                          public DLCImagePickerDelegate,
                                          public ui::ActionSheetDelegate {
  BASE_DECLARE_CLASS(SignUpSingerInformationController)

 public:
  static constexpr int kNameTag = 520;
  static constexpr int kPhoneTag = 521;
  static constexpr std::size_t kNameLimit = 10;   // UTF-16 units
  static constexpr std::size_t kPhoneLimit = 15;
  static constexpr int kTipFlag = 6;
  static constexpr int kSchoolWithoutDepartments = 3;
  static constexpr int kSchoolOtherDepartments = 4;
  static constexpr const char* kMobilePattern = "^((\\+86)|(86))?1\\d{10}$";

  SignUpSingerInformationController();
  ~SignUpSingerInformationController() override;

  void initWithActivityID(const std::string& activityID, int activityType, const std::string& activityTemplate);
  // Opened by name: {"activityID", "activityType", "activityTemplate"} (or "activity_id",
  // "type", "template").
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The picker's file: the contest media while selectPic is set, else the avatar.
  void passSyncFile(const std::string& path, int type, float duration) override;
  void didDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) override;

  void openCameral();
  void selectAvatar();
  void selectDepartment();
  void checkProtocel();
  void textChange(ui::TextField& field);
  void cutText(ui::TextField& field);
  // "下一步": the checks, the profile save when edited, then step 2.
  void next();
  // The profile form as the screen holds it now.
  SignUpProfileForm profileForm() const;

  static bool isMobileNumber(const std::string& text);
  // The stretchable frame of the sign-up's fields and buttons.
  static std::shared_ptr<gfx::Image> fieldBackground();

  int activityType() const { return activityType_; }
  std::int32_t activityCapbility() const { return activityCapbility_; }
  const std::shared_ptr<DMSingerEnrollInfo>& enrollInfo() const { return enrollIfo_; }
  const std::string& avatarUrl() const { return avatarUrl_; }
  const std::shared_ptr<FileData>& photoFile() const { return photoFile_; }
  const std::string& enrollTip() const { return enrollTip_; }
  const std::string& changeDepartId() const { return changeDepartId_; }
  int schoolType() const { return school_type_; }
  bool isEdited() const { return isEdited_; }
  bool selectPic() const { return selectPic_; }
  ui::TextField* nameField() const { return nameField_.get(); }
  ui::TextField* schoolField() const { return schoolField_.get(); }
  ui::TextField* departField() const { return departField_.get(); }
  ui::TextField* phoneField() const { return phoneField_.get(); }
  ui::Button* departmentBtn() const { return departmentBtn_.get(); }
  ui::Button* photoView() const { return photoView_.get(); }
  ui::Button* avatarBtn() const { return avatarBtn_.get(); }
  ui::Button* nextBtn() const { return nextBtn_.get(); }
  CheckBox* checkBox() const { return checkBox_.get(); }
  ui::Label* tipLabel() const { return tipLabel_.get(); }
  ui::Label* areaLabel() const { return areaLabel_.get(); }
  ui::ProgressHUD* progress() const { return progress_.get(); }
  ui::ScrollView* contentScroollView() const { return contentScroollView_.get(); }

  // The keyboard notices (observeSignUpKeyboard).
  void keyboardWillShow(const base::Notification& note);
  void keyboardWillHide();

 private:
  void parseProfile();
  void loadInformation();
  void requestEnrollTip();
  void updateEnrollTip();
  void changeInformation();
  void pickPhoto();
  void pickVideo();
  void showPicker(const char* type, float ratio, bool forMedia);
  std::shared_ptr<ui::TextField> layouInfofmationWithTitle(const std::string& title, double y);
  // The toast of the first failed check and whether it shows at once; empty when all pass
  // (or when the media check stops silently).
  bool failedCheck(std::string& toast, bool& immediately) const;

  std::string activityID_;
  int activityType_ = 0;
  std::string activityTemplate_;
  std::int32_t activityCapbility_ = 0;
  std::shared_ptr<DMSingerEnrollInfo> enrollIfo_;
  std::shared_ptr<DMStudent> student_;
  std::string avatarUrl_;
  std::shared_ptr<FileData> photoFile_;
  std::string schoolId_;
  std::string school_name_;
  int school_type_ = 0;
  std::string depart_name_;
  std::string changeDepartId_;
  std::string enrollTip_;
  bool isEdited_ = false;
  bool selectPic_ = false;

  std::shared_ptr<ui::ScrollView> contentScroollView_;
  std::shared_ptr<ui::Button> photoView_;
  std::shared_ptr<ui::Button> avatarBtn_;
  std::shared_ptr<ui::TextField> nameField_;
  std::shared_ptr<ui::TextField> schoolField_;
  std::shared_ptr<ui::TextField> departField_;
  std::shared_ptr<ui::TextField> phoneField_;
  std::shared_ptr<ui::Button> departmentBtn_;
  std::shared_ptr<CheckBox> checkBox_;
  std::shared_ptr<ui::Label> tipLabel_;
  std::shared_ptr<ui::Label> areaLabel_;
  std::shared_ptr<ui::Button> nextBtn_;
  std::shared_ptr<ui::ProgressHUD> progress_;
  std::shared_ptr<SignUpFormTap> formTap_;
  base::NotificationCenter::ObserverToken showToken_;
  base::NotificationCenter::ObserverToken hideToken_;
};
