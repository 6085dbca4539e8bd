// The content blocks both friend-news rows draw the same way, whatever card they sit in: the
// ball mark of a ball-toss post, a new group's cover, an activity's texts and picture, a gift
// with its giver and wish, a duel's preview, and the first picture of uploaded photos. Each
// row places the block itself; only what the block looks like is shared.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui
class ContentInfo;
class DMActivity;
class DMGift;
class DMGroup;
class DMPKSpace;
class DMPersonalSpace;
class AttentionRateView;
class PKPreview;
class TabrinAvatarButton;
class TabrinNameLabel;
class TextView;

namespace FriendNewsBlocks {

// The views both rows hold, made alike; each row adds its own lines between the two halves.
struct RowViews {
  std::shared_ptr<TabrinAvatarButton> avatarBtn;
  std::shared_ptr<TabrinNameLabel> nameLabel;
  std::shared_ptr<ui::ImageView> tipsImage;
  std::shared_ptr<ui::Label> descLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<AttentionRateView> attentionRateView;
  std::shared_ptr<ui::View> messageView;
  std::shared_ptr<ui::Label> activityName;
  std::shared_ptr<ui::Label> activityInfo;
  std::shared_ptr<ui::ImageView> activityImage;
  std::shared_ptr<ui::Label> contentLabel;
  std::shared_ptr<ui::ImageView> contentImage;
  std::shared_ptr<ui::Label> tipLabel;
  std::shared_ptr<TextView> textView;

  // The avatar, the gold name, the hidden mark beside it, the caption and the time.
  void addHeader(ui::View& content, double timeFontSize);
  // The counter strip, the body (`messageFrame`) and the views bodies take, the tip label, and
  // a letter-paper text view `textWidth` wide.
  void addBody(ui::View& content, const gfx::Rect& messageFrame, double textWidth);
};

// The ball (40 x 60) and, once the lucky number is shown, its badge.
std::shared_ptr<ui::ImageView> ballMark(const DMPersonalSpace& post);

// The group's cover filling `bounds`, with the name strip and the framed logo.
std::shared_ptr<ui::ImageView> groupCover(const DMGroup& group, const gfx::Rect& bounds);

// Fills the activity's name and "MM月dd日 HH:mm 地点:..." line, and its kind's picture into
// `image` (emptied first); false when the kind has no picture, so the row can widen the texts.
bool fillActivity(const DMActivity& activity, ui::Label& name, ui::Label& info, ui::ImageView& image);

// The gift's picture at (x, 4) with its name below, the giver's avatar, "%@ 送的礼物" and the
// wish, added to `into`.
void addGift(ui::View& into, const DMGift& gift, const std::string& newsName, double x);

// The duel's two sides with its status, 210 x 120.
std::shared_ptr<PKPreview> duelPreview(const DMPKSpace& duel);
// A hand-holding post's photo and, once someone took its hand, the partner's, over the broken
// heart, 210 x 120.
std::shared_ptr<PKPreview> handHoldingPreview(const DMPKSpace& post);
// The owner or challenger mark right of the name.
void markDuelist(bool owner, const gfx::Rect& nameFrame, ui::ImageView& tips);

// The first picture or video cover of `items` in a view of `frame`, or null when there is none;
// `previewURL` gets its sub URL.
std::shared_ptr<ui::ImageView> photoPreview(const std::vector<std::shared_ptr<ContentInfo>>& items,
                                            const gfx::Rect& frame, std::string& previewURL);

}  // namespace FriendNewsBlocks
