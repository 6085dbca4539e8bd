// ItemedSpaceDetailChildController: the post browser's page of one space post of any kind
// (personal, group, class group, campus hall, duel, ball-toss posts and topics) that shares no
// link. Its base fetches the post and its comments and keeps the counters; this page builds the
// table header: for a topic its title and time, the first picture or video (or the letter
// paper), the text, music and voice, and the comment row with the write button; for any other
// post the same attachments around the publisher strip with the dig button and the new-user
// banner, then the like/comment/share bar. A post that shares another post shows that post in a
// speech bubble (tap: the shared post in a new browser) above the sharer's strip and words.
//
// Made by name by the post browser: initWithJS({"messageData": the post, "usedForType",
// "isInSpecialArea"}); the publisher's record is made from the post (publisherInfo), with no
// group id. Digging goes through DigFlow; a chosen recommended post opens in a new browser, a
// chosen news item only closes the dialog.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/GestureRecognizer.h"
#include "UI/Common/Views/TabrinMusicDataSource.h"
#include "UI/DigPost/Controllers/DigAlertViewDeleGate.h"
#include "UI/DigPost/Views/AttachmentDetailViewDelegate.h"
#include "UI/Space/Controllers/SpaceDetailBaseChildController.h"

class AttachmentDetailView;
class AttentionRateView;
class ContentInfo;
class DigFlow;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ItemedSpaceDetailChildController : public SpaceDetailBaseChildController,
                                         public TabrinMusicDataSource,
                                         public AttachmentDetailViewDelegate,
                                         public DigAlertViewDeleGate,
                                         public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(ItemedSpaceDetailChildController)

 public:
  static constexpr int kHomePostMessageTypeLetterPaper = 1608;
  static constexpr int kLetterPaperContentType = 28;
  static constexpr int kCouplePostMessageType = 13;
  static constexpr const char* kDefaultLetterPaper = R"({"fontSize":"14","name":"default0","textColor":"000000"})";
  static constexpr const char* kNewUserBanner = "此为新人帖,回复可获得双倍积分";
  static constexpr const char* kDigTitle = "挖";
  static constexpr const char* kNoLevelTitle = "无名英雄";
  static constexpr const char* kIncompleteSharedPost = "数据不完整，无法跳转到原帖~~";
  static constexpr const char* kCouplePostScreen = "BreakPageDetailController";
  static constexpr double kStripHeight = 50;
  static constexpr double kBannerHeight = 30;
  static constexpr double kBarHeight = 36;
  static constexpr double kSideReach = 12;

  ItemedSpaceDetailChildController();
  ItemedSpaceDetailChildController(std::shared_ptr<DMPersonalSpace> msg, std::shared_ptr<UserInfo> student,
                                   std::string groupId = {});
  ~ItemedSpaceDetailChildController() override;

  // {"messageData": a DMPersonalSpace (or descendant), "usedForType": integer, ...}.
  void initWithJS(const base::Value& argument) override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void configClipView() override;
  std::shared_ptr<ui::View> createHeader() override;
  void refreshComment() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- header pieces ----
  void unloadHeaderControls();
  void clearAttachmentSet();
  void constructAttachmentSet();
  double fillNormalHeader(ui::View& header);
  double fillSharedHeader(ui::View& header);
  void loadBabble();

  // ---- actions ----
  void actionBrowsePhoto();
  void actionBrowseVideo();
  void actionBrowsePhotoAndVideo();
  void actionTapShareBabble();
  void actionDigPost();
  void digMessage();
  void digMessageSuccessWithResult(const base::Value& creditMessage);
  void didTapImageOnAttachmentDetailView(AttachmentDetailView& view, bool isVideo) override;

  // ---- music data source: each control's own item (its tag less 3000) of the post's music ----
  std::string musicName(TabrinMusicControl& control) override;
  std::string musicURL(TabrinMusicControl& control) override;
  base::Value musicMetaData(TabrinMusicControl& control) override;

  // The bubble's tap takes touches on the bubble itself and on the upper block itself only.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  // ---- dig dialog ----
  void dissmissView() override;
  void didSelectView(const std::shared_ptr<base::Object>& item) override;

  // ---- what tests and the browser read ----
  const std::vector<std::shared_ptr<ContentInfo>>& attachmentSlot(int itemType) const;
  const std::shared_ptr<AttachmentDetailView>& attachmentDetailView1() const { return attachmentDetailView1_; }
  const std::shared_ptr<AttachmentDetailView>& attachmentDetailView2() const { return attachmentDetailView2_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& commentCountL() const { return commentCountL_; }
  const std::shared_ptr<ui::Label>& levelLabel() const { return levelLabel_; }
  void setLevelLabel(std::shared_ptr<ui::Label> label) { levelLabel_ = std::move(label); }
  const std::shared_ptr<ui::Label>& detailLabel() const { return detailLabel_; }
  void setDetailLabel(std::shared_ptr<ui::Label> label) { detailLabel_ = std::move(label); }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::View>& newUserBanner() const { return newUserBanner_; }
  const std::shared_ptr<ui::ImageView>& shareBabbleView() const { return shareBabbleView_; }
  const std::shared_ptr<AttentionRateView>& sharedMsgRateView() const { return sharedMsgRateView_; }
  const std::shared_ptr<ui::Label>& sharedMsgTimeLabel() const { return sharedMsgTimeLabel_; }
  DigFlow* digFlow();

 private:
  std::shared_ptr<ItemedSpaceDetailChildController> me();
  std::shared_ptr<AttachmentDetailView> makeBlock(const gfx::EdgeInsets& pictureInsets,
                                                  const gfx::EdgeInsets& contentInsets);
  // The first letter-paper item of the post, or null.
  std::shared_ptr<ContentInfo> letterPaper() const;
  // Lays the publisher strip and the new-user banner at y; returns the new y.
  double addPublisherStrip(ui::View& header, double y, double nameWidth);
  void setLevelTexts();
  void broadcastResources(const std::vector<std::shared_ptr<ContentInfo>>& items);
  std::shared_ptr<ContentInfo> musicOf(const TabrinMusicControl& control) const;
  bool isHomePost() const;

  std::array<std::vector<std::shared_ptr<ContentInfo>>, 7> attachmentSet_;
  std::shared_ptr<AttachmentDetailView> attachmentDetailView1_;
  std::shared_ptr<AttachmentDetailView> attachmentDetailView2_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> commentCountL_;
  std::shared_ptr<ui::Label> levelLabel_;
  std::shared_ptr<ui::Label> detailLabel_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::View> newUserBanner_;
  std::shared_ptr<ui::ImageView> shareBabbleView_;
  std::shared_ptr<AttentionRateView> sharedMsgRateView_;
  std::shared_ptr<ui::Label> sharedMsgTimeLabel_;
  std::unique_ptr<DigFlow> digFlow_;
};
