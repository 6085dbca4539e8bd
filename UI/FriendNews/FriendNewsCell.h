// One row of the friend news feed: the friend's avatar and name, a caption saying what
// happened, the relative time, a content block whose form follows the news type (a post with
// its attachment preview, a hall post, a signature, a new avatar, a new group, an activity, a
// gift, uploaded photos, a duel) and, for posts, the like, comment and share counts. The class
// operation cellHeightForFriendNews gives the row height by the same rules without a cell.
//
// Every filling rebuilds the content block and resets the caption, the tip and the name mark,
// so a reused row shows nothing of its earlier item. Counters below 0 show 0.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui
class AttentionRateView;
class DMFriendNews;
class PKPreview;
class TabrinAvatarButton;
class TabrinNameLabel;
class TextView;

class FriendNewsCell : public MsgContentCell {
  BASE_DECLARE_CLASS(FriendNewsCell)

 public:
  static constexpr const char* kReuseIdentifier = "FriendNewsCell";
  // A personal post shows this much of its words; hall posts and signatures show more.
  static constexpr int kPostTextLength = 50;
  static constexpr int kHallTextLength = 400;

  FriendNewsCell();
  explicit FriendNewsCell(std::string reuseIdentifier);
  ~FriendNewsCell() override;
  void didInit() override;
  void layoutSubviews() override;

  void updateWithFriendNews(const std::shared_ptr<DMFriendNews>& news);
  // 86 for anything but a DMFriendNews.
  static double cellHeightForFriendNews(const std::shared_ptr<base::Object>& item,
                                        double maxWidth);

  TabrinAvatarButton& avatarBtn() const { return *avatarBtn_; }
  TabrinNameLabel& nameLabel() const { return *nameLabel_; }
  ui::Label& descLabel() const { return *descLabel_; }
  ui::Label& timeLabel() const { return *timeLabel_; }
  ui::View& seperatorView() const { return *seperatorView_; }
  ui::View& bottomSeperator() const { return *bottomSeperator_; }
  AttentionRateView& attentionRateView() const { return *attentionRateView_; }
  ui::View& messageView() const { return *messageView_; }
  ui::Label& contentLabel() const { return *contentLabel_; }
  ui::ImageView& contentImage() const { return *contentImage_; }
  ui::Label& tipLabel() const { return *tipLabel_; }
  ui::ImageView& tipsImage() const { return *tipsImage_; }
  TextView& textView() const { return *textView_; }
  ui::Label& activityName() const { return *activityName_; }
  ui::Label& activityInfo() const { return *activityInfo_; }
  ui::ImageView& activityImage() const { return *activityImage_; }
  // The sub URL the preview picture was last asked to load ("" for a bundled picture).
  const std::string& previewURL() const { return previewURL_; }
  const std::string& previewImageName() const { return previewImageName_; }

 private:
  void placeName(double x);
  void placeStrip(double below);
  void placeBottomLine(double x, double y);
  // Returns the block's offset after the text.
  double showText(const std::string& text, bool onPaper);
  // showText, else the text styled with the post's emoji and gifts; the height it takes.
  double showPostText(const std::string& text, const base::Value& emoArray, bool onPaper);
  // The attachment preview; `count` = -1 counts the media items, else the number shown.
  double showAttachments(const base::Value& items, double offset, bool hall);
  void showPersonalPost(const DMFriendNews& news, bool ball);
  void showHallPost(const DMFriendNews& news);
  void showSignature(const DMFriendNews& news);
  void showNewAvatar(const DMFriendNews& news);
  void showGroup(const DMFriendNews& news);
  void showActivity(const DMFriendNews& news);
  void showGift(const DMFriendNews& news);
  void showPhotos(const DMFriendNews& news);
  void showDuel(const DMFriendNews& news);
  void setPreview(const std::string& subURL, const char* imageName);

  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> descLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::View> seperatorView_;
  std::shared_ptr<ui::View> bottomSeperator_;
  std::shared_ptr<AttentionRateView> attentionRateView_;
  std::shared_ptr<ui::View> messageView_;
  std::shared_ptr<ui::Label> activityName_;
  std::shared_ptr<ui::Label> activityInfo_;
  std::shared_ptr<ui::ImageView> activityImage_;
  std::shared_ptr<ui::Label> contentLabel_;
  std::shared_ptr<ui::ImageView> contentImage_;
  std::shared_ptr<ui::Label> tipLabel_;
  std::shared_ptr<ui::ImageView> tipsImage_;
  std::shared_ptr<TextView> textView_;
  std::string previewURL_;
  std::string previewImageName_;
};
