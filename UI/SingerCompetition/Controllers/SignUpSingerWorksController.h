// SignUpSingerWorksController: sign-up step 2 of the contest. It adds the declaration and, when
// the template takes a song, the song (through the song uploader) to the enrolment record of
// step 1, and "发布" submits: the share text (2000077, flag 5) first when it is not known,
// then the enrolment (2000032). While the enrolment's outbox task uploads, the screen shows the
// progress of that task only; back asks before it cancels the task. After the result 0 or 654
// it shares the text to the chosen linked accounts and asks the home for the contest hub
// (2000033); a refusal leaves the form as it was and shares nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/SingerCompetition/Controllers/SingerRecordUploadController.h"

class SignUpFormTap;
class DMSingerEnrollInfo;
class LimitedTextView;
class TabrinButton;
class WeiboShareController;
namespace ui {
class Button;
class ProgressHUD;
class ScrollView;
}  // namespace ui

class SignUpSingerWorksController : public TabrinContainerController,
                                    public SingerRecordUploadControllerDelegage,
                                    public ui::ActionSheetDelegate,
                                    public ui::AlertViewDelegate {
  BASE_DECLARE_CLASS(SignUpSingerWorksController)

 public:
  // Said when the server has taken the enrolment (0, or 654, which counts as taken).
  static constexpr const char* kEnrolledToast = "报名成功";
  static constexpr int kShareFlag = 5;
  static constexpr std::uint32_t kDeclarationLimit = 90;
  static constexpr const char* kProgressFormat = "已提交%d%%";

  SignUpSingerWorksController();
  ~SignUpSingerWorksController() override;

  void initWithData(std::shared_ptr<DMSingerEnrollInfo> enrollInfo, const std::string& activityTempate);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;
  bool handleTabrinBarActionItem(TabrinBarActionItem& item) override;

  void selectedTheEnrollInfo(const std::shared_ptr<DMSingerEnrollInfo>& enrollInfo) override;
  void didDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) override;
  void didDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;

  void tapRecordBtn();
  // "发布".
  void signUp();
  // "上一步": back at once; a running upload goes on.
  void backUp();

  const std::shared_ptr<DMSingerEnrollInfo>& enrollInfo() const { return enrollIfo_; }
  const std::string& activityTempate() const { return activityTempate_; }
  std::int32_t activityCapbility() const { return activityCapbility_; }
  const std::string& shareMessage() const { return shareMessage_; }
  bool uploading() const { return uploading_; }
  const std::string& uploadingTaskID() const { return uploadingTaskID_; }
  LimitedTextView* announceTextView() const { return announceTextView_.get(); }
  ui::Button* recordBtn() const { return recordBtn_.get(); }
  TabrinButton* signUpBtn() const { return signUpBtn_.get(); }
  ui::Button* backUpBtn() const { return backUpBtn_.get(); }
  ui::ProgressHUD* progress() const { return progress_.get(); }
  const std::shared_ptr<SingerRecordUploadController>& singerRecordUploadController() const {
    return singerRecordUploadController_;
  }
  const std::shared_ptr<WeiboShareController>& shareC() const { return shareC_; }
  // The alert of a back while submitting, while it is up.
  const std::shared_ptr<ui::AlertView>& cancelAlert() const { return cancelAlert_; }

  // The keyboard notices (observeSignUpKeyboard).
  void keyboardWillShow(const base::Notification& note);
  void keyboardWillHide();

 private:
  void doSignUp();
  void goDetail();
  void endSubmitting();

  std::shared_ptr<DMSingerEnrollInfo> enrollIfo_;
  std::string activityTempate_;
  std::int32_t activityCapbility_ = 0;
  std::shared_ptr<SingerRecordUploadController> singerRecordUploadController_;
  std::shared_ptr<WeiboShareController> shareC_;
  std::string shareMessage_;
  bool shareKnown_ = false;
  bool uploading_ = false;
  std::string uploadingTaskID_;

  std::shared_ptr<ui::ScrollView> contentScroollView_;
  std::shared_ptr<LimitedTextView> announceTextView_;
  std::shared_ptr<ui::Button> recordBtn_;
  std::shared_ptr<TabrinButton> signUpBtn_;
  std::shared_ptr<ui::Button> backUpBtn_;
  std::shared_ptr<ui::ProgressHUD> progress_;
  std::shared_ptr<ui::AlertView> cancelAlert_;
  std::shared_ptr<SignUpFormTap> formTap_;
  base::NotificationCenter::ObserverToken showToken_;
  base::NotificationCenter::ObserverToken hideToken_;
};
