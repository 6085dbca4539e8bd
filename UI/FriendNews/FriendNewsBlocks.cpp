/*
 * Builds and fills the pieces of a friend-news row that do not depend on the kind of row. RowViews
 * creates the long-lived views once, in two halves, and some of them stay without a parent until a
 * body needs them. The free functions make a fresh block for one post, group, gift or duel and
 * either return it or add it to the view passed in. They keep no state between calls, so a row
 * that is reused must remove the earlier blocks itself. fillActivity and markDuelist differ in
 * that they change views the row already holds.
 */
#include "UI/FriendNews/FriendNewsBlocks.h"

#include <utility>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/FriendNews/FriendNewsText.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/AttentionRateView.h"
#include "UI/Space/Views/PKPreview.h"

namespace FriendNewsBlocks {

using FriendNewsText::label;
using FriendNewsText::pictureView;

// Adds the views in drawing order. The avatar, name, mark, caption and time get no useful frame
// here; the row places them later.
void RowViews::addHeader(ui::View& content, double timeFontSize) {
  avatarBtn = TabrinAvatarButton::create();
  avatarBtn->custominit();
  content.addSubview(avatarBtn);
  nameLabel = TabrinNameLabel::create();
  nameLabel->setBackgroundColor(gfx::Color::clear());
  // The label inside may be missing, in which case the name keeps its default colour and font.
  if (auto* text = nameLabel->textLabel()) {
    text->setTextColor(gfx::Color::fromRGB255(120, 99, 65));
    text->setFont(gfx::Font::boldSystemFont(16));
  }
  content.addSubview(nameLabel);
  tipsImage = ui::ImageView::create();
  tipsImage->setUserInteractionEnabled(true);
  tipsImage->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Stays hidden until markDuelist shows it, so a row has to hide it again before showing its next
  // item.
  tipsImage->setHidden(true);
  content.addSubview(tipsImage);
  descLabel = label(gfx::Rect(), 13, gfx::Color::gray());
  content.addSubview(descLabel);
  timeLabel = label(gfx::Rect(), timeFontSize, gfx::Color::gray());
  timeLabel->setTextAlignment(gfx::TextAlignment::Right);
  content.addSubview(timeLabel);
}

// Only the counter strip, messageView and the tip label are attached to `content` here. The
// activity views, contentLabel, contentImage and textView are created without a parent, and a row
// adds the ones its body needs to messageView.
void RowViews::addBody(ui::View& content, const gfx::Rect& messageFrame, double textWidth) {
  attentionRateView = AttentionRateView::create();
  attentionRateView->setBackgroundColor(gfx::Color::clear());
  content.addSubview(attentionRateView);
  messageView = ui::View::create(messageFrame);
  messageView->setBackgroundColor(gfx::Color::clear());
  content.addSubview(messageView);
  activityName = label(gfx::Rect(85, 5, 190, 30), 16, gfx::Color::gray());
  activityInfo = label(gfx::Rect(85, 36, 190, 40), 14, gfx::Color::gray());
  activityInfo->setNumberOfLines(0);
  activityImage = ui::ImageView::create(gfx::Rect(5, 0, 70, 70));
  activityImage->setContentMode(ui::ContentMode::ScaleAspectFill);
  activityImage->setClipsToBounds(true);
  contentLabel = label(gfx::Rect(), 14, gfx::Color::black());
  contentLabel->setNumberOfLines(0);
  contentImage = ui::ImageView::create();
  contentImage->setBackgroundColor(gfx::Color::fromWhite(0.5));
  contentImage->setClipsToBounds(true);
  contentImage->setContentMode(ui::ContentMode::ScaleAspectFill);
  contentImage->layer().setBorderWidth(1);
  contentImage->layer().setBorderColor(gfx::Color::fromRGB255(221, 221, 221));
  contentImage->layer().setCornerRadius(1);
  tipLabel = label(gfx::Rect(), 12, gfx::Color::gray());
  tipLabel->setTextAlignment(gfx::TextAlignment::Center);
  // The tip label is a sibling of messageView, not a child, so its frame counts from the top of
  // the content view.
  content.addSubview(tipLabel);
  textView = TextView::create(gfx::Rect(0, 0, textWidth, 10), nullptr);
}

// Returns a new view on each call. The badge is a child of the ball, so both move and disappear
// together.
std::shared_ptr<ui::ImageView> ballMark(const DMPersonalSpace& post) {
  auto mark = ui::ImageView::create(gfx::Rect(1, 0, 40, 60));
  mark->setImage(gfx::Image::named("activity_xiuqiu"));
  // The ball is round: the taller frame keeps it round rather than stretching it to an oval.
  mark->setContentMode(ui::ContentMode::ScaleAspectFit);
  mark->setBackgroundColor(gfx::Color::clear());
  if (post.isSHowLuckyNumber()) {
    auto badge = ui::ImageView::create(gfx::Rect(0, 0, 18, 18));
    badge->setImage(gfx::Image::named("activity_xiuqiu_number_bg2"));
    // Slightly up and left of the middle of the 40 x 60 frame, at (18, 29), so the 18-point badge
    // spans 9 to 27 across.
    badge->setCenter(gfx::Point(40 / 2 - 2, 60 / 2 - 1));
    auto number = label(badge->bounds(), 12, gfx::Color::white());
    number->setTextAlignment(gfx::TextAlignment::Center);
    const std::string text = post.getTheLuckyNumber().stringValue();
    number->setText(text);
    // Two or more digits get a slightly smaller font to fit the 18-point badge: "7" keeps size 12,
    // "12" drops to 11.
    if (base::utf16Length(text) > 1) number->setFont(gfx::Font::systemFont(11));
    badge->addSubview(number);
    mark->addSubview(badge);
  }
  return mark;
}

// The strip and logo sit at fixed heights, so the layout suits a cover 140 high: the strip starts
// at 110 and its 30 points end exactly at the bottom edge. Only the widths of cover and strip
// follow `bounds`.
std::shared_ptr<ui::ImageView> groupCover(const DMGroup& group, const gfx::Rect& bounds) {
  auto cover = pictureView(bounds);
  // An empty cover address is passed on as an empty string rather than being made into a download
  // URL, and the default cover is the placeholder.
  ButtonImageLoader::setImageWithURL(
      *cover, group.cover.empty() ? std::string() : FriendNewsText::downloadURL(group.cover),
      gfx::Image::named("my_space_default_cover"));
  auto strip = ui::ImageView::create(gfx::Rect(0, 110, bounds.width(), 30));
  strip->setImage(gfx::Image::named("my_group_head_view_title_alpha_bg"));
  auto title = label(gfx::Rect(60, 0, strip->bounds().width() - 50, 30), 16, gfx::Color::white());
  title->setText(group.name.empty() ? "无名组" : group.name);
  strip->addSubview(title);
  cover->addSubview(strip);
  auto frame = ui::ImageView::create(gfx::Rect(-4, 83, 54, 47));
  frame->setImage(gfx::Image::named("latestVisiterHeadBg"));
  auto logo = pictureView(gfx::Rect(13, 5, 40, 41));
  logo->setBackgroundColor(gfx::Color::white());
  if (group.logo.empty()) logo->setImage(gfx::Image::named("default_group_Logo"));
  else ButtonImageLoader::setImageWithURL(*logo, FriendNewsText::downloadURL(group.logo),
                                          gfx::Image::named("default_group_Logo"));
  frame->addSubview(logo);
  cover->addSubview(frame);
  return cover;
}

// Empties `image` before anything else, so a picture from an earlier activity cannot remain when
// this one's kind has none. The return value only tells whether a picture was added; the texts are
// filled in either way.
bool fillActivity(const DMActivity& activity, ui::Label& name, ui::Label& info, ui::ImageView& image) {
  // Goes through a copy of the list, because removing a view changes the list it came from.
  for (const auto& sub : std::vector(image.subviews())) sub->removeFromSuperview();
  name.setText(activity.name.stringValue());
  // The time is in milliseconds and the formatter is given seconds, hence the division by 1000.
  std::string line = DateExtends::parseDateWithFormat(activity.time.doubleValue() / 1000, "MM月dd日 HH:mm");
  const std::string address = activity.address.stringValue();
  // The place is appended only when known, so the line never ends in a bare "地点:".
  if (!address.empty()) line += base::format(" 地点:%@", address);
  info.setText(line);
  // Kinds are compared as text, so "1" does not match "123". A kind outside this table falls
  // through to the final false.
  static const std::pair<const char*, const char*> kPictures[] = {
      {"4", "activity_create_chat"}, {"3", "activity_create_club"}, {"2", "activity_create_game"},
      {"1", "activity_create_music"}, {"0", "activity_create_sport"}, {"123", "activity_create_trip"}};
  const std::string type = activity.type.stringValue();
  for (const auto& [kind, picture] : kPictures) {
    if (type != kind) continue;
    auto view = ui::ImageView::create(image.bounds());
    view->setImage(gfx::Image::named(picture));
    image.addSubview(view);
    return true;
  }
  return false;
}

// Everything is placed relative to the picture. With x = 10 the picture ends at 70, the giver's
// avatar starts at 90 and the sender line at 90 + 25 + 8 = 123; the wish starts back under the
// avatar at 90.
void addGift(ui::View& into, const DMGift& gift, const std::string& newsName, double x) {
  auto picture = pictureView(gfx::Rect(x, 4, 60, 61));
  if (!gift.src.empty())
    ButtonImageLoader::setImageWithURL(*picture, CampusSingleton::convertNeedPath(gift.src), nullptr);
  into.addSubview(picture);
  const auto gold = gfx::Color::fromRGB255(120, 99, 65);
  const gfx::Rect p = picture->frame();
  auto name = label(gfx::Rect(p.x(), p.maxY() - 1, p.width(), 20), 12, gold);
  name->setTextAlignment(gfx::TextAlignment::Center);
  name->setText(gift.name.empty() ? "礼物" : gift.name);
  into.addSubview(name);
  auto giver = TabrinAvatarButton::create(gfx::Rect(p.maxX() + 20, 6, 25, 25));
  giver->custominit();
  // Without a giver or a giver's id the avatar button is still added, but with no user set.
  if (gift.student && !gift.student->user_id.empty())
    giver->setUser(UserInfo::userInfoWithUserID(gift.student->user_id, gift.student->name,
                                                gift.student->avatar));
  into.addSubview(giver);
  const gfx::Rect g = giver->frame();
  auto sender = label(gfx::Rect(g.maxX() + 8, g.y() + 8, 150, 25), 12, gold);
  sender->setText(newsName.empty() ? "Ta 送的礼物" : base::format("%@ 送的礼物", newsName));
  into.addSubview(sender);
  auto wish = label(gfx::Rect(g.x(), sender->frame().maxY() - 2, 160, 40), 12, gfx::Color::black());
  wish->setNumberOfLines(0);
  wish->setText(gift.message.empty() ? "送你个礼物,希望你天天开心!" : gift.message);
  into.addSubview(wish);
}

namespace {

// The preview address of the first picture among `array`'s items, "" when there is none.
std::string sideThumb(const base::Value& array) {
  // Only the items go into the list; thumbContentInfoForAttachments makes the choice. When it
  // finds nothing the result is an empty address, which the callers pass on to the preview as it
  // is.
  ContentInfo::List list;
  for (const auto& item : FriendNewsText::itemsOf(array)) list.push_back(item);
  auto item = ContentInfo::thumbContentInfoForAttachments(list);
  return item ? CampusSingleton::convertNeedPath(item->itemSubURL) : std::string();
}

// The part duels and hand-holding posts share: the frame, the gap and the poster's picture on the
// left. The callers decide what goes on the right.
std::shared_ptr<PKPreview> twoSidedPreview(const DMPKSpace& post) {
  auto preview = PKPreview::create(gfx::Rect(0, 0, 210, 120));
  preview->setGap(5);
  preview->updateLeftWithURL(sideThumb(post.contentArray));
  return preview;
}

}  // namespace

std::shared_ptr<PKPreview> handHoldingPreview(const DMPKSpace& post) {
  auto preview = twoSidedPreview(post);
  preview->addBreakView();
  // Until someone has answered, the right side is left as the preview made it.
  if (!FriendNewsText::itemsOf(post.challenger_contentArray).empty())
    preview->updateRightWithURL(sideThumb(post.challenger_contentArray));
  return preview;
}

// pk_status picks the right side and the caption: 1 waits for a challenger, 2 is running, 3 has
// ended. Any other value leaves just the left picture with no caption.
std::shared_ptr<PKPreview> duelPreview(const DMPKSpace& duel) {
  auto preview = twoSidedPreview(duel);
  const bool challenger = !FriendNewsText::itemsOf(duel.challenger_contentArray).empty();
  if (duel.pk_status == 3) {
    // A duel can end without a challenger, so the content is checked here. The flag is true for an
    // ended duel and false for one still waiting.
    if (challenger) preview->updateRightWithURL(sideThumb(duel.challenger_contentArray));
    else preview->updateRightWithNoChallenger(true);
    preview->updateStatus("PK结束...");
  } else if (duel.pk_status == 2) {
    preview->updateRightWithURL(sideThumb(duel.challenger_contentArray));
    preview->updateStatus("PK中...");
  } else if (duel.pk_status == 1) {
    preview->updateRightWithNoChallenger(false);
    preview->updateStatus("等待挑战者...");
  }
  return preview;
}

// Needs the name's final frame, so the label must be sized before this call. A name ending at x =
// 120 puts the mark at 126, 46 wide for the owner and 58 for the challenger.
void markDuelist(bool owner, const gfx::Rect& nameFrame, ui::ImageView& tips) {
  tips.setFrame(gfx::Rect(nameFrame.maxX() + 6, nameFrame.y() + 3, owner ? 46 : 58, 20));
  tips.setImage(gfx::Image::named(owner ? "pk_owner_mark" : "pk_challenger_mark"));
  tips.setHidden(false);
}

// Takes the first item of type "3" or "5" and ignores the rest. `previewURL` is written only when
// such an item exists, so a caller that needs it empty otherwise must clear it first.
std::shared_ptr<ui::ImageView> photoPreview(const std::vector<std::shared_ptr<ContentInfo>>& items,
                                            const gfx::Rect& frame, std::string& previewURL) {
  for (const auto& item : items) {
    if (item->itemType != "3" && item->itemType != "5") continue;
    auto picture = pictureView(frame);
    previewURL = item->itemSubURL;
    ButtonImageLoader::setImageWithURL(
        *picture, item->itemSubURL.empty() ? std::string() : FriendNewsText::downloadURL(item->itemSubURL),
        gfx::Image::named("friend_news_default_image"));
    return picture;
  }
  return nullptr;
}

}  // namespace FriendNewsBlocks
