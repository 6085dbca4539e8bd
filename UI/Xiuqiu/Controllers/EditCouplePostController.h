// The screen on which a user who caught a ball answers it ("牵手帖"): the user's own photo
// beside the thrower's, a text of 8 to 140 characters, mentioned friends, and a voice clip
// whenever the ball carried one. The post goes out as a space post of message type 13 to the
// caught ball's "break" address through the outbox, and the screen closes at once.
#pragma once

#include <memory>
#include <string>

#include "UI/Xiuqiu/Controllers/XiuqiuEditorBase.h"
#include "UI/Xiuqiu/Views/CouplePhotoView.h"

class ContentInfo;
class DMPersonalSpace;
class DMSpace;
class PartnerInfoView;

class EditCouplePostController : public XiuqiuEditorBase, public CouplePhotoViewDelegate {
  BASE_DECLARE_CLASS(EditCouplePostController)

 public:
  static constexpr const char* kTitle = "牵手帖";
  static constexpr const char* kPlaceholder = "绣球到手，再来段动人的表白吧~";
  static constexpr const char* kPublishTitle = "发送";
  static constexpr const char* kFooterTitle = "发布";
  static constexpr const char* kVoiceOwed = "请录制一段语音~";
  static constexpr int kCoupleMessageType = 13;
  // The slots.
  static constexpr std::size_t kPartnerSlot = 0;
  static constexpr std::size_t kLineSlot = 1;
  static constexpr std::size_t kAddAtSlot = 2;
  static constexpr std::size_t kTextSlot = 3;
  static constexpr std::size_t kVoiceSlot = 4;
  static constexpr std::size_t kAtSlot = 5;

  EditCouplePostController();
  ~EditCouplePostController() override;
  void initWithSpaceMessage(const std::shared_ptr<DMPersonalSpace>& ball);
  // {"spaceMessage": the caught ball post}.
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  void showLeftPhoto() override;
  void showRightPhoto() override;
  void removeRightPhoto() override;
  void passSyncFile(const std::string& path, int type, float duration) override;
  void publish() override;
  void post();
  // The address and the record post() sends.
  std::string postURL() const;
  std::shared_ptr<DMSpace> couplePost() const;

  std::shared_ptr<DMPersonalSpace> spaceMessage;
  std::shared_ptr<ContentInfo> otherPhotoContent;
  std::shared_ptr<ContentInfo> otherVoiceContent;
  std::shared_ptr<ContentInfo> myPhotoContent;
  // The user's own clip is the shared voiceContent.

  CouplePhotoView* couplePhotoView() const { return couplePhotoView_.get(); }
  PartnerInfoView* partnerInfoView() const { return partnerInfoView_.get(); }
  ui::Button* footerButton() const { return footerButton_.get(); }

 protected:
  std::size_t slotCount() const override { return 6; }
  std::size_t voiceSlot() const override { return kVoiceSlot; }
  std::size_t atSlot() const override { return kAtSlot; }

 private:
  std::shared_ptr<CouplePhotoView> couplePhotoView_;
  std::shared_ptr<PartnerInfoView> partnerInfoView_;
  std::shared_ptr<ui::ImageView> lineView_;
  std::shared_ptr<ui::Button> footerButton_;
};
