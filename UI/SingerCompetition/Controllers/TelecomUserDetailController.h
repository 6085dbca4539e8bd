// TelecomUserDetailController: the contestant page every contest list opens, for any contest
// template. The base page's behaviour with its own header (TelecomUserDetailHeader), four tabs
// named by class (works, fans, gifts, fan messages: a class not linked in gives no tab), the
// player's photos from the local store, a zone button, a fan-message composer, and uploads of
// the kinds the template's capability mask allows (photo, video, music, recorded voice).
//
// Opened by name with {"telecomUser", "activityID", "activityTemplate", "showRegion"?} or
// {"userID" | "user" (+ "userRecordID"?), "activityID", "activityTemplate", "defaultListType"?,
// "showRegion"?}.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"

class TelecomUserDetailController : public SingerDetailViewController, public DLCImagePickerDelegate {
  BASE_DECLARE_CLASS(TelecomUserDetailController)

 public:
  // Upload kinds, in the order the choice sheet lists them.
  static constexpr int kUploadPhoto = 1024;
  static constexpr int kUploadVideo = 4096;
  static constexpr int kUploadMusic = 2048;
  static constexpr int kUploadVoice = ~2048;  // -2049: the song uploader's recording form
  static constexpr int kWorkSheetTag = 9520;
  static constexpr float kPhotoCropRatio = 1.2f;

  TelecomUserDetailController();
  ~TelecomUserDetailController() override;

  using SingerDetailViewController::initWithTelecomUser;
  using SingerDetailViewController::initWithUser;
  using SingerDetailViewController::initWithUserID;
  void initWithTelecomUser(std::shared_ptr<DMTelecomUser> user, const std::string& activityID,
                           const std::string& activityTemplate);
  void initWithUser(std::shared_ptr<UserInfo> user, const std::string& userRecordID, const std::string& activityID,
                    const std::string& activityTemplate);
  void initWithUser(std::shared_ptr<UserInfo> user, const std::string& activityID, const std::string& activityTemplate) {
    initWithUser(std::move(user), "", activityID, activityTemplate);
  }
  void initWithUserID(const std::string& userID, const std::string& activityID, const std::string& activityTemplate);
  void initWithJS(const base::Value& argument) override;

  // The upload kinds a capability mask allows, in sheet order.
  static std::vector<int> uploadCapsForCapability(int capability);
  // The sheet's title of a kind ("" for none).
  static std::string titleForUploadKind(int kind);

  int activityType() const override;
  int activityCapbility() const override { return activityCapbility_; }
  const base::Class* tabControllerClassAtIndex(int index) const override;
  std::vector<std::shared_ptr<DMSpace>> photoListFromDB() override;
  void requestPhotoList() override;
  std::shared_ptr<ui::View> createDetailHeaderWithPhotoOutMargin(double margin) override;
  std::shared_ptr<ui::View> createDetailFooter() override;
  void setUpTabrinContainer() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
  using SingerDetailViewController::didDismissWithButtonIndex;

  void leaveMessage() override;
  void manageWorks() override;
  void gotoRegion() override;

  void showWorkPickerWithCapbliity(int kind);
  void passSyncFile(const std::string& path, int type, float duration) override;

  const std::string& activityTemplate() const { return activityTemplate_; }
  const std::vector<int>& uploadCaps() const { return uploadCaps_; }

 private:
  std::string activityTemplate_;
  int activityCapbility_ = 0;
  std::vector<int> uploadCaps_;
};
