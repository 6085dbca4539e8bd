/*
 * Shows one group post as a row: publisher, time, counts, text, a single thumbnail and a line
 * telling how many attachments there are. didInit builds the views, updateWithFriendNews fills
 * them and sets the frames that depend on the post, and layoutSubviews sets those that depend on
 * the row's size. cellHeightForFriendNews works out a height from the post alone, without a cell.
 * It shares summaryText and the local helpers with the fill, so both see the same text, gifts and
 * attachments.
 */
#include "UI/Group/Views/GroupSpaceListCell.h"

#include <algorithm>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/AttentionRateView.h"

BASE_REGISTER_CLASS(GroupSpaceListCell, MsgContentCell)

namespace {

constexpr const char* kSpaceListPlaceholder = "friend_news_default_image";
constexpr const char* kSpaceListAudioThumb = "default_music";

// Elements that are not a DMEmo are skipped; the rest keep their order.
MsgContentCell::Gifts spaceListGifts(const DMGroupSpace& post) {
  MsgContentCell::Gifts gifts;
  post.emoArray.forEachItem([&](const base::Value& emo) {
    if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  });
  return gifts;
}

// The text column is measured against the screen, not the row: the summary is the same on
// every table that shows it.
double spaceListTextWidth() { return gfx::Screen::width() - 94; }

// Used for both the row's height and the text's frame, so a change to the measuring reaches both.
double spaceListTextHeight(const std::string& text, const MsgContentCell::Gifts& gifts) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      text, spaceListTextWidth(), GroupSpaceListCell::kTextFontSize,
      GroupSpaceListCell::kTextMaxLines, false, gifts);
}

// Other content types are neither counted nor given a thumbnail.
bool isSpaceListAttachment(int type) {
  return type == ContentInfo::kPicture || type == ContentInfo::kMusic ||
         type == ContentInfo::kVideo || type == ContentInfo::kVoice;
}

// `kinds` has one bit set for each attachment type met, so a pattern matches only when all
// attachments are of one type. Three pictures give "共3张图片"; two pictures and a video give the
// general "共3个附件".
std::string spaceListTip(int count, unsigned kinds) {
  const char* pattern = "共%d个附件";
  if (kinds == 1u << ContentInfo::kPicture) pattern = "共%d张图片";
  else if (kinds == 1u << ContentInfo::kMusic) pattern = "共%d个音乐";
  else if (kinds == 1u << ContentInfo::kVideo) pattern = "共%d个视频";
  else if (kinds == 1u << ContentInfo::kVoice) pattern = "共%d个录音";
  return base::format(pattern, count);
}

}  // namespace

GroupSpaceListCell::GroupSpaceListCell() : GroupSpaceListCell(kReuseIdentifier) {}
GroupSpaceListCell::GroupSpaceListCell(std::string reuseIdentifier)
    : MsgContentCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
GroupSpaceListCell::~GroupSpaceListCell() = default;

void GroupSpaceListCell::didInit() {
  MsgContentCell::didInit();
  backGroundImage_ = ui::ImageView::create();
  // The outer 10 points of the picture keep their size when it is stretched over the row.
  if (auto image = gfx::Image::named("group_detail_space_cell_bg"))
    backGroundImage_->setImage(image->resizable(gfx::EdgeInsets(10, 10, 10, 10)));
  backGroundImage_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(backGroundImage_);

  avatarBtn_ = TabrinAvatarButton::create();
  avatarBtn_->custominit();
  contentView().addSubview(avatarBtn_);

  nameLabel_ = TabrinNameLabel::create();
  if (auto* label = nameLabel_->textLabel()) {
    label->setFont(gfx::Font::boldSystemFont(16));
    label->setTextColor(gfx::Color::fromRGB255(120, 99, 65));
  }
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(nameLabel_);

  descLabel_ = ui::Label::create();
  descLabel_->setFont(gfx::Font::systemFont(13));
  descLabel_->setTextColor(gfx::Color::gray());
  descLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(descLabel_);

  timeLabel_ = ui::Label::create();
  timeLabel_->setFont(gfx::Font::systemFont(12));
  timeLabel_->setTextColor(gfx::Color::gray());
  timeLabel_->setTextAlignment(gfx::TextAlignment::Right);
  timeLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(timeLabel_);

  seperatorLine_ = ui::Label::create();
  seperatorLine_->setBackgroundColor(gfx::Color::fromRGB255(235, 235, 235));
  contentView().addSubview(seperatorLine_);

  attentionRateView_ = AttentionRateView::create();
  contentView().addSubview(attentionRateView_);

  messageView_ = ui::View::create(gfx::Rect(0, 0, gfx::Screen::width() - 94, 50));
  messageView_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(messageView_);

  // The plain label and the thumbnail below are made here but not added to a view; each fill puts
  // the ones it needs into messageView_.
  contentLabel_ = ui::Label::create();
  contentLabel_->setFont(gfx::Font::systemFont(14));
  contentLabel_->setNumberOfLines(0);
  contentLabel_->setBackgroundColor(gfx::Color::clear());

  contentImage_ = ui::ImageView::create();
  contentImage_->setBackgroundColor(gfx::Color::fromWhite(0.5));
  contentImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  contentImage_->setClipsToBounds(true);
  contentImage_->layer().setBorderWidth(1);
  contentImage_->layer().setBorderColor(gfx::Color::fromRGB255(221, 221, 221));
  contentImage_->layer().setCornerRadius(1);

  tipLabel_ = ui::Label::create();
  tipLabel_->setFont(gfx::Font::systemFont(12));
  tipLabel_->setTextColor(gfx::Color::gray());
  tipLabel_->setTextAlignment(gfx::TextAlignment::Center);
  tipLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(tipLabel_);

  contentMsgView()->setFont(gfx::Font::systemFont(kTextFontSize));
  contentMsgView()->setBackgroundColor(gfx::Color::clear());
  contentMsgView()->setMaxnumOfLines(kTextMaxLines);
  // The text view is taken out of its parent for the same reason: it joins messageView_ only when
  // a post has text.
  contentMsgView()->removeFromSuperview();
}

// Null is refused, so messageView_ stays set once didInit has run, and the fill relies on that.
// What the old view showed goes away with it until the next fill.
void GroupSpaceListCell::setMessageView(std::shared_ptr<ui::View> view) {
  if (!view || view == messageView_) return;
  if (messageView_) messageView_->removeFromSuperview();
  messageView_ = std::move(view);
  contentView().addSubview(messageView_);
}

// A result without a string under this key counts as no text, which sends both the height and the
// fill down their empty-text branch.
std::string GroupSpaceListCell::summaryText(const DMGroupSpace& post) {
  const base::Value split = CampusSingleton::getSplitBeginAtStr(post.content(), kTextMaxLength);
  const base::Value rest = split["netConstantStr"];
  return rest.isString() ? rest.string() : std::string();
}

// The fixed parts add up to 76. A post with no text and one picture comes to 76 + 16 + 80 + 18 =
// 190; one with text 36 high and no attachment to 76 + 40 + 36 = 152. The width argument is not
// used.
double GroupSpaceListCell::cellHeightForFriendNews(const DMGroupSpace& post, double /*maxWidth*/) {
  double h = 10 + 45 + 10 + 1 + 10;
  const std::string text = summaryText(post);
  h += text.empty() ? 16 : 40 + spaceListTextHeight(text, spaceListGifts(post));
  bool attachment = false;
  post.contentArray.forEachItem([&](const base::Value& value) {
    auto item = value.objectAs<ContentInfo>();
    if (item && isSpaceListAttachment(base::Value(item->itemType).intValue())) attachment = true;
  });
  // Added once however many attachments there are, because the row shows a single thumbnail.
  if (attachment) h += (text.empty() ? 80 : 60) + 18;
  return h;
}

void GroupSpaceListCell::updateWithFriendNews(const std::shared_ptr<DMGroupSpace>& post) {
  if (!post) return;
  // A reused row starts with an empty post area and thumbnail.
  for (auto sub : std::vector(contentImage_->subviews())) sub->removeFromSuperview();
  // Walks a copy of the list, since removing a view changes the list it came from.
  for (auto sub : std::vector(messageView_->subviews())) sub->removeFromSuperview();

  avatarBtn_->setUser(UserInfo::userInfoWithUserID(post->publisher, post->name, post->avatar));
  nameLabel_->setUser(avatarBtn_->user());
  descLabel_->setText(kDescText);
  // The post's time is in milliseconds and the clock's in seconds, hence the division.
  timeLabel_->setText(DateExtends::prettyDateWithReference(
      base::Value(post->time()).doubleValue() / 1000.0, base::Clock::now()));
  // Negative counts are shown as 0.
  attentionRateView_->setShareCount(std::max(0, post->shareCount), std::max(0, post->commentCount),
                                    std::max(0, post->commendationCount));

  const double areaWidth = messageView_->frame().size.width;
  const std::string text = summaryText(*post);
  const Gifts gifts = spaceListGifts(*post);
  setEmojArr(gifts);
  double h = 0;
  // The text view is cleared as well, so the previous post's text does not stay in it. h remains
  // 0, which the thumbnail code below reads as "no text" and answers by placing the picture at the
  // top.
  if (text.empty()) {
    contentMsgView()->setContentStr(std::string());
    contentMsgView()->setText(nullptr);
    contentLabel_->setText(text);
    contentLabel_->setFrame(gfx::Rect(0, 0, areaWidth, 30));
    messageView_->addSubview(contentLabel_);
  } else {
    const double H = spaceListTextHeight(text, gifts);
    contentMsgView()->setContentStr(text);
    contentMsgView()->setText(TTTabrinStyledText::textFromTabrinText(text, true, false, false, gifts));
    contentMsgView()->setFrame(gfx::Rect(0, 0, areaWidth, H));
    messageView_->addSubview(contentMsgView());
    h = H;
  }

  int count = 0;
  unsigned kinds = 0;
  // Counts every attachment but sets up the thumbnail only at the first of each type. A picture
  // wins over whatever came before it and is not replaced afterwards; among the other types the
  // last new one stands. Music then picture shows the picture, video then music the music image.
  post->contentArray.forEachItem([&](const base::Value& value) {
    auto item = value.objectAs<ContentInfo>();
    if (!item) return;
    const int type = base::Value(item->itemType).intValue();
    if (!isSpaceListAttachment(type)) return;
    ++count;
    // The type test above limits the shift to the four attachment types.
    const unsigned bit = 1u << type;
    if (kinds & bit) return;
    const bool pictureMet = kinds & (1u << ContentInfo::kPicture);
    kinds |= bit;
    // Five points separate the thumbnail from the text above it.
    contentImage_->setFrame(h != 0 ? gfx::Rect(0, h + 5, kThumbSide, kThumbSide)
                                   : gfx::Rect(0, 0, kThumbSide, kThumbSide));
    if (type == ContentInfo::kPicture || (type == ContentInfo::kVideo && !pictureMet)) {
      const std::string sub = item->itemSubURL;
      // A blank path names no picture: the placeholder stands, and nothing is fetched.
      const std::string url = base::trimWhitespaceAndNewlines(sub).empty()
                                  ? std::string()
                                  : base::Settings::getString("download_host") + sub;
      ButtonImageLoader::setImageWithURL(*contentImage_, url,
                                         gfx::Image::named(kSpaceListPlaceholder));
    } else if (!pictureMet) {
      ButtonImageLoader::setImageWithURL(*contentImage_, std::string(),
                                         gfx::Image::named(kSpaceListAudioThumb));
    }
    messageView_->addSubview(contentImage_);
    // The tip is a sibling of messageView_, not a child, so the thumbnail's lower edge is moved by
    // 70, the y at which messageView_ is placed below.
    tipLabel_->setFrame(gfx::Rect(60, 70 + contentImage_->frame().maxY(), 80, 20));
  });
  // Attachments take 80 points of the post area and their absence 20. Text 36 high with a picture
  // makes h 116, and the area runs from 70 to 192 with the 6 added below.
  if (count == 0) {
    h += 20;
    tipLabel_->setHidden(true);
    // No thumbnail this time: no late picture of an earlier post may land in it.
    ButtonImageLoader::setImageWithURL(*contentImage_, std::string(), nullptr);
  } else {
    h += 80;
    tipLabel_->setHidden(false);
    tipLabel_->setText(spaceListTip(count, kinds));
  }

  // The frame gives the position; sizeToFit then replaces the size with what the name needs.
  nameLabel_->setFrame(gfx::Rect(61, 5, 160, 25));
  nameLabel_->sizeToFit();
  messageView_->setFrame(gfx::Rect(60, 70, gfx::Screen::width() - 110, h + 6));
  attentionRateView_->setHidden(false);
  const gfx::Size strip = attentionRateView_->sizeToFitWithHeight(10);
  // A hidden tip still has the frame of an earlier post, so the counts then go under the post area
  // instead.
  const double above = tipLabel_->isHidden() ? messageView_->frame().maxY() : tipLabel_->frame().maxY();
  attentionRateView_->setFrame(gfx::Rect(188, above + 2, strip.width, 10));
  setNeedsLayout();
}

void GroupSpaceListCell::layoutSubviews() {
  // The base layout runs first so that the colours and the content frame set below are the ones
  // that stand.
  MsgContentCell::layoutSubviews();
  const gfx::Color background = gfx::Color::fromRGB255(249, 249, 249);
  contentView().setBackgroundColor(background);
  setBackgroundColor(background);
  contentView().setFrame(bounds().insetBy(roundRectEdgeInsets()).insetBy(roundRectInnerEdgeInsets()));
  const gfx::Size size = contentView().frame().size;
  backGroundImage_->setFrame(gfx::Rect(0, 0, size.width, size.height));
  // For a content width of 320, W is 304: the description runs from 61 to 242, the time ends at
  // 314 and the line at 317.
  const double W = size.width - 16;
  avatarBtn_->setFrame(gfx::Rect(8, 8, 40, 40));
  descLabel_->setFrame(gfx::Rect(61, 31, W - 123, 20));
  timeLabel_->setFrame(gfx::Rect(W - 70, 31, 80, 20));
  seperatorLine_->setFrame(gfx::Rect(6, 58, W + 7, 1));
}
