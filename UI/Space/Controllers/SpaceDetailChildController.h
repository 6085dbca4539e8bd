// The child page that shows one space post in full above its comments: the picture or video
// block, the music and voice players, the letter-paper text, the publisher row with the dig
// button, the post text and the like/comment/share bar, stacked in a TabrinScrollableContainer
// that becomes the comment table's header. The comments, paging, actions and the result table
// are the base's; this page adds the header, the sorting of the post's parts by kind, the music
// controls' data source and the dig of a home-page post with its answers.
//
// Picture sizes: as the media blocks of PostMediaBlocks.h take them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Views/TabrinMusicDataSource.h"
#include "UI/DigPost/Controllers/DigAlertViewDeleGate.h"
#include "UI/DigPost/Controllers/DigFlow.h"
#include "UI/Space/Controllers/SpaceDetailBaseChildController.h"
#include "UI/Space/Views/PostMediaBlocks.h"

class ContentInfo;
class TabrinMusicControl;
class TabrinScrollableContainer;
class TTTabrinStyledTextLabel;
class TextView;
class VoiceControl;
namespace ui {
class ImageView;
}

class SpaceDetailChildController : public SpaceDetailBaseChildController,
                                   public TabrinMusicDataSource,
                                   public DigAlertViewDeleGate {
  BASE_DECLARE_CLASS(SpaceDetailChildController)

 public:
  static constexpr double kMaxPictureWidth = post_media::kMaxPictureWidth;
  static constexpr double kDefaultPictureWidth = post_media::kDefaultPictureWidth;
  static constexpr double kDefaultPictureHeight = post_media::kDefaultPictureHeight;
  static constexpr double kEmptyDisplayHeight = post_media::kEmptyDisplayHeight;
  static constexpr double kMaxDisplayHeight = post_media::kMaxDisplayHeight;
  static constexpr int kMusicTagBase = post_media::kMusicTagBase;
  static constexpr double kBarHeight = 36;
  static constexpr const char* kDigTitle = "挖";

  using SpaceDetailBaseChildController::SpaceDetailBaseChildController;
  ~SpaceDetailChildController() override;

  // ---- header ----
  std::shared_ptr<ui::View> createHeader() override;
  void constructAttachmentSet();
  void clearAttachmentSet();
  // The parts of one kind (3 pictures, 4 music, 5 videos, 6 voice), in the post's order.
  const std::vector<std::shared_ptr<ContentInfo>>& attachmentsOfType(int itemType) const;
  void addPhotoOrVideoContentInfo(const std::shared_ptr<ContentInfo>& info, TabrinScrollableContainer& header,
                                  int count);
  void configureTopView(ui::View& view);
  void updatePhotoContentInfo(const ContentInfo& info);
  virtual void unloadHeaderControls();

  // The size and address a picture or video block takes, and the height it is shown at.
  using PictureChoice = post_media::PictureChoice;
  static PictureChoice choosePicture(const ContentInfo& info);
  static double displayHeight(const PictureChoice& choice);

  // ---- actions ----
  void actionBrowsePhoto();
  void actionBrowseVedio();
  // Digging goes through the flow the detail pages share (one POST at a time, the reply taken
  // only for this post, the credit dialog in curalertView).
  void actionDigPost();
  void digMessageSuccessWithResult(const base::Value& creditMessage);
  // The dialog's two answers: "确定", or a recommendation chosen (a post opens its detail
  // screen, a news item only closes the dialog).
  void dissmissView() override;
  void didSelectView(const std::shared_ptr<base::Object>& item) override;

  bool handleMessage(int type, int result, base::Value arg) override;
  void viewWillAppear(bool animated) override;

  // ---- music controls ----
  std::string musicName(TabrinMusicControl& control) override;
  std::string musicURL(TabrinMusicControl& control) override;
  base::Value musicMetaData(TabrinMusicControl& control) override;

  // ---- what the header holds ----
  const std::shared_ptr<TextView>& textView() const { return textView_; }
  std::shared_ptr<ui::ImageView> detailImageView() const { return detailImageView_.lock(); }
  std::shared_ptr<ui::ImageView> videoImageView() const { return videoImageView_.lock(); }
  const std::vector<std::shared_ptr<TabrinMusicControl>>& musicControls() const { return musicControls_; }
  const std::shared_ptr<VoiceControl>& voiceControl() const { return voiceControl_; }
  const std::shared_ptr<TTTabrinStyledTextLabel>& textLabel() const { return textLabel_; }
  const std::shared_ptr<ui::View>& topView() const { return topView_; }
  // The number of the header builds so far.
  int headerBuilds() const { return headerBuilds_; }

 private:
  DigFlow* digFlow();

  std::shared_ptr<SpaceDetailChildController> page();
  const ContentInfo* musicPartOf(const TabrinMusicControl& control) const;

  std::array<std::vector<std::shared_ptr<ContentInfo>>, 7> attachmentSet_;
  std::shared_ptr<TextView> textView_;
  std::weak_ptr<ui::ImageView> detailImageView_;
  std::weak_ptr<ui::ImageView> videoImageView_;
  std::vector<std::shared_ptr<TabrinMusicControl>> musicControls_;
  std::shared_ptr<VoiceControl> voiceControl_;
  std::shared_ptr<TTTabrinStyledTextLabel> textLabel_;
  std::shared_ptr<ui::View> topView_;
  int headerBuilds_ = 0;
  std::unique_ptr<DigFlow> digFlow_;
};
