// The card row of the home screen's friend-news tab: one friend-news item as a card with the
// friend's avatar, name, caption, time, a body for the object of the news (a post with its
// preview picture or shared-link box, a hall post, a signature, a new avatar, group, activity,
// gift, photos or duel) and the counter strip. The campus hall fills the same row with its
// posts (updateWithCampusSpace), which the publisher may delete from the row.
//
// Row heights come from class operations that repeat the filling's rules. A shared link is
// counted as its box (90 + 5) wherever it replaces the picture, so a row never reaches into
// the next. Every filling resets caption, tip, mark and box, so reuse leaves nothing behind.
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
class DMCampusSpace;
class DMFriendNews;
class DMPersonalSpace;
class ShareLinkView;
class TabrinAvatarButton;
class TabrinNameLabel;
class TextView;

class HomeFriendNewsCell : public MsgContentCell {
  BASE_DECLARE_CLASS(HomeFriendNewsCell)

 public:
  static constexpr const char* kReuseIdentifier = "HomeFriendNewsCell";
  static constexpr int kPostTextLength = 50;
  static constexpr int kHallTextLength = 400;

  HomeFriendNewsCell();
  explicit HomeFriendNewsCell(std::string reuseIdentifier);
  ~HomeFriendNewsCell() override;
  void didInit() override;
  void layoutSubviews() override;

  static gfx::EdgeInsets roundRectEdgeInsets() { return gfx::EdgeInsets(5, 5, 5, 5); }
  static gfx::EdgeInsets roundRectInnerEdgeInsets() { return gfx::EdgeInsets(0, 0, 0, 0); }

  void updateWithFriendNews(const std::shared_ptr<DMFriendNews>& news);
  // 86 for anything but a DMFriendNews.
  static double cellHeightForFriendNews(const std::shared_ptr<base::Object>& item,
                                        double maxWidth);

  // The campus hall's rows.
  void updateWithCampusSpace(const std::shared_ptr<DMPersonalSpace>& post);
  static double cellHeightForCampusSpace(const std::shared_ptr<DMPersonalSpace>& post,
                                         double maxWidth);
  // Leaves delete mode, then asks for the post's deletion (700123 with its id).
  void deleteCell() override;
  int deleteType() const;

  TabrinAvatarButton& avatarBtn() const { return *row_.avatarBtn; }
  TabrinNameLabel& nameLabel() const { return *row_.nameLabel; }
  ui::Label& descLabel() const { return *row_.descLabel; }
  ui::Label& timeLabel() const { return *row_.timeLabel; }
  ui::View& messageView() const { return *row_.messageView; }
  ui::View& seperatorLine() const { return *seperatorLine_; }
  ui::View& bottomSeperatorL() const { return *bottomSeperatorL_; }
  AttentionRateView& attentionRateView() const { return *row_.attentionRateView; }
  ui::Label& contentLabel() const { return *row_.contentLabel; }
  ui::ImageView& contentImage() const { return *row_.contentImage; }
  ui::Label& tipLabel() const { return *row_.tipLabel; }
  ui::ImageView& tipsImage() const { return *row_.tipsImage; }
  TextView& textView() const { return *row_.textView; }
  ShareLinkView& shareLinkView() const { return *shareLinkView_; }
  // What the preview picture was last asked to show: a sub URL, or a bundled picture's name.
  const std::string& previewURL() const { return previewURL_; }
  const std::string& previewImageName() const { return previewImageName_; }

 private:
  struct Link {
    bool present = false;
    std::string url, title;
  };
  static Link linkOf(const DMPersonalSpace& post);
  void placeName();
  // Styled text or the fallback label; answers the height added to the body.
  double showText(const std::string& text, const base::Value& emoArray);
  double showAttachments(const base::Value& items, double h);
  double showLink(const DMPersonalSpace& post, const std::string& title, double h);
  void finishBody(double h, bool onPaper);
  void showPost(const DMFriendNews& news, bool ball, bool links);
  void showHall(const DMFriendNews& news);
  void showOther(const DMFriendNews& news);
  void resetRow();

  std::shared_ptr<ui::ImageView> background_;
  std::shared_ptr<ui::View> seperatorLine_;
  std::shared_ptr<ui::View> bottomSeperatorL_;
  std::shared_ptr<ShareLinkView> shareLinkView_;
  FriendNewsBlocks::RowViews row_;
  std::string previewURL_;
  std::string previewImageName_;
};
