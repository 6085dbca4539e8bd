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
#include "UI/FriendNews/FriendNewsBlocks.h"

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

  TabrinAvatarButton& avatarBtn() const { return *row_.avatarBtn; }
  TabrinNameLabel& nameLabel() const { return *row_.nameLabel; }
  ui::Label& descLabel() const { return *row_.descLabel; }
  ui::Label& timeLabel() const { return *row_.timeLabel; }
  ui::View& seperatorView() const { return *seperatorView_; }
  ui::View& bottomSeperator() const { return *bottomSeperator_; }
  AttentionRateView& attentionRateView() const { return *row_.attentionRateView; }
  ui::View& messageView() const { return *row_.messageView; }
  ui::Label& contentLabel() const { return *row_.contentLabel; }
  ui::ImageView& contentImage() const { return *row_.contentImage; }
  ui::Label& tipLabel() const { return *row_.tipLabel; }
  ui::ImageView& tipsImage() const { return *row_.tipsImage; }
  TextView& textView() const { return *row_.textView; }
  ui::Label& activityName() const { return *row_.activityName; }
  ui::Label& activityInfo() const { return *row_.activityInfo; }
  ui::ImageView& activityImage() const { return *row_.activityImage; }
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

  std::shared_ptr<ui::View> seperatorView_;
  std::shared_ptr<ui::View> bottomSeperator_;
  FriendNewsBlocks::RowViews row_;
  std::string previewURL_;
  std::string previewImageName_;
};
