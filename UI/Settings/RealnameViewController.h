// The real-name form: legal name, school and birthday, and two photos taken with the camera,
// sent in one multipart request through the outbox (700101). The submit button works only
// with both photos; an empty name or school is refused with a toast. The form closes itself
// when the server accepted the request; the profile the server returns is stored by the root.
// Nothing is pre-filled and nothing is stored by the form itself (the photos are files of the
// app's picture folder).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/ImagePickerController.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/FieldInputController.h"

namespace ui {
class Button;
class DatePicker;
class Label;
class ProgressHUD;
class ScrollView;
}  // namespace ui

class RealnameViewController : public BaseViewController,
                               public ui::ActionSheetDelegate,
                               public ui::ImagePickerControllerDelegate,
                               public FieldInputDelegate {
  BASE_DECLARE_CLASS(RealnameViewController)

 public:
  static constexpr double UPLOAD_BTN_X = 32;
  static constexpr double UPLOAD_BTN_Y = 317;
  static constexpr double UPLOAD_BTN_H = 136;
  static constexpr double UPLOAD_IMG_TOP = 21;
  static constexpr double BTN_W = 100;
  static constexpr double BTN_H = 31.5;
  static constexpr double FOOT_HEIGHT = 78.5;
  static constexpr const char* kPhotoFolder = "realname";

  explicit RealnameViewController(bool flag = false);
  ~RealnameViewController() override;

  // Only a signed-in user who is not a guest.
  unsigned needCondition() const override { return 1; }

  void viewDidLoad() override;

  void selectNameItem();
  void selectSchoolItem();
  void selectBirthdayItem();
  void uploadRealnamePic(ui::Button& slot);
  void removePic(ui::Button& removeButton);
  void Determine();
  void Cancle();

  // The birthday; writing it shows it in its row (a date equal to the current one is not
  // written again).
  std::optional<double> dateValue() const { return dateValue_; }
  void setDateValue(double secondsSince1970);
  // The birthday sheet's buttons.
  void cancelSelectTime();
  void done();

  // The photo, as the picker hands it: a saved file's path.
  void passSyncFile(const std::string& path);

  void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
  void didFinishPickingImage(ui::ImagePickerController& picker, std::shared_ptr<gfx::Image> image) override;
  void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
  bool fieldInputShouldEndInputting(FieldInputController& screen) override;
  void fieldInputDidEndInputting(FieldInputController& screen) override;

  // 700101 and 700089; then the base's answer (false).
  bool handleMessage(int type, int result, base::Value arg) override;

  bool mflag() const { return mflag_; }
  int mpicCount() const { return mpicCount_; }
  const std::string& mfile() const { return mfile_; }
  const std::string& mfile2() const { return mfile2_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& schoolLabel() const { return schoolLabel_; }
  const std::shared_ptr<ui::Label>& birthdayLabel() const { return birthdayLabel_; }
  const std::shared_ptr<ui::Button>& nameRow() const { return nameRow_; }
  const std::shared_ptr<ui::Button>& schoolRow() const { return schoolRow_; }
  const std::shared_ptr<ui::Button>& birthdayRow() const { return birthdayRow_; }
  const std::shared_ptr<ui::Button>& muploadBtn() const { return muploadBtn_; }
  const std::shared_ptr<ui::Button>& muploadBtn2() const { return muploadBtn2_; }
  const std::shared_ptr<ui::Button>& mremoveBtn() const { return mremoveBtn_; }
  const std::shared_ptr<ui::Button>& mremoveBtn2() const { return mremoveBtn2_; }
  const std::shared_ptr<ui::Button>& mdetermineBtn() const { return mdetermineBtn_; }
  const std::shared_ptr<ui::Button>& cancelBtn() const { return cancelBtn_; }
  const std::shared_ptr<ui::DatePicker>& datePicker() const { return datePicker_; }
  // The birthday sheet while it shows, else null.
  const std::shared_ptr<ui::View>& dateSheet() const { return dateSheet_; }
  const std::shared_ptr<ui::Button>& sheetCancelButton() const { return sheetCancel_; }
  const std::shared_ptr<ui::Button>& sheetDoneButton() const { return sheetDone_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }

 private:
  std::shared_ptr<ui::Button> makeRow(double y, void (RealnameViewController::*action)(),
                                      std::shared_ptr<ui::Label>& label, int grey);
  std::shared_ptr<ui::Button> makeSlot(double y, const char* prompt);
  std::shared_ptr<ui::Button> makeRemoveButton(const ui::Button& slot);
  void closeDateSheet();
  void restoreSlot(ui::Button& slot);

  bool mflag_ = false;
  std::shared_ptr<ui::ScrollView> scroll_;
  std::shared_ptr<ui::Label> nameLabel_, schoolLabel_, birthdayLabel_;
  std::shared_ptr<ui::Button> nameRow_, schoolRow_, birthdayRow_;
  std::shared_ptr<ui::Button> muploadBtn_, muploadBtn2_, mremoveBtn_, mremoveBtn2_;
  ui::Button* mcurrentdetermineBtn_ = nullptr;
  ui::Button* mcurrentremoveBtn_ = nullptr;
  std::string mfile_, mfile2_;
  int mpicCount_ = 0;
  std::shared_ptr<ui::Button> mdetermineBtn_, cancelBtn_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::optional<double> dateValue_;
  std::shared_ptr<ui::DatePicker> datePicker_;
  std::shared_ptr<ui::View> dateSheet_;
  std::shared_ptr<ui::Button> sheetCancel_, sheetDone_;
  std::shared_ptr<ui::ActionSheet> photoSheet_;
};
