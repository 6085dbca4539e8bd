#include "UI/FriendNews/FriendNewsCell.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/FriendNews/FriendNewsText.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/AttentionRateView.h"
#include "UI/Space/Views/PKPreview.h"

BASE_REGISTER_CLASS(FriendNewsCell, MsgContentCell)

using FriendNewsText::isMedia;
using FriendNewsText::itemsOf;
using FriendNewsText::paperOf;
using FriendNewsText::label;
using FriendNewsText::pictureView;

namespace {

constexpr double kTextWidth = 266;
constexpr double kFontSize = 13.5;

double styledHeight(const std::string& text, const base::Value& emoArray, double width) {
  return FriendNewsText::styledHeight(text, emoArray, width);
}

std::string personalText(const DMPersonalSpace& post) {
  return FriendNewsText::cut(post.content(), FriendNewsCell::kPostTextLength);
}



}  // namespace

FriendNewsCell::FriendNewsCell() : FriendNewsCell(kReuseIdentifier) {}
FriendNewsCell::FriendNewsCell(std::string reuseIdentifier)
    : MsgContentCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
FriendNewsCell::~FriendNewsCell() = default;

void FriendNewsCell::didInit() {
  MsgContentCell::didInit();
  setClipsToBounds(true);
  auto& content = contentView();
  avatarBtn_ = TabrinAvatarButton::create();
  avatarBtn_->custominit();
  content.addSubview(avatarBtn_);
  nameLabel_ = TabrinNameLabel::create();
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  if (auto* text = nameLabel_->textLabel()) {
    text->setTextColor(gfx::Color::fromRGB255(180, 150, 99));
    text->setFont(gfx::Font::boldSystemFont(16));
  }
  content.addSubview(nameLabel_);
  tipsImage_ = ui::ImageView::create();
  tipsImage_->setUserInteractionEnabled(true);
  tipsImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  tipsImage_->setHidden(true);
  content.addSubview(tipsImage_);
  descLabel_ = label(gfx::Rect(), 13, gfx::Color::gray());
  content.addSubview(descLabel_);
  timeLabel_ = label(gfx::Rect(), 12, gfx::Color::gray());
  timeLabel_->setTextAlignment(gfx::TextAlignment::Right);
  content.addSubview(timeLabel_);
  seperatorView_ = ui::View::create();
  seperatorView_->setBackgroundColor(gfx::Color::fromRGB255(231, 231, 231));
  content.addSubview(seperatorView_);
  bottomSeperator_ = ui::View::create();
  bottomSeperator_->setBackgroundColor(gfx::Color::fromRGB255(235, 195, 154));
  content.addSubview(bottomSeperator_);
  attentionRateView_ = AttentionRateView::create();
  attentionRateView_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(attentionRateView_);
  messageView_ = ui::View::create();
  messageView_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(messageView_);
  activityName_ = label(gfx::Rect(85, 5, 190, 30), 16, gfx::Color::gray());
  activityInfo_ = label(gfx::Rect(85, 36, 190, 40), 14, gfx::Color::gray());
  activityInfo_->setNumberOfLines(0);
  activityImage_ = ui::ImageView::create(gfx::Rect(5, 0, 70, 70));
  activityImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  activityImage_->setClipsToBounds(true);
  contentLabel_ = label(gfx::Rect(), 14, gfx::Color::black());
  contentLabel_->setNumberOfLines(0);
  contentImage_ = ui::ImageView::create();
  contentImage_->setBackgroundColor(gfx::Color::gray());
  contentImage_->setClipsToBounds(true);
  contentImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  contentImage_->layer().setBorderWidth(1);
  contentImage_->layer().setBorderColor(gfx::Color::fromRGB255(221, 221, 221));
  contentImage_->layer().setCornerRadius(1);
  tipLabel_ = label(gfx::Rect(), 12, gfx::Color::gray());
  tipLabel_->setTextAlignment(gfx::TextAlignment::Center);
  content.addSubview(tipLabel_);
  contentMsgView()->setFont(gfx::Font::systemFont(kFontSize));
  contentMsgView()->setMaxnumOfLines(2);
  textView_ = TextView::create(gfx::Rect(0, 0, 266, 10), nullptr);
  content.addSubview(nameLabel_);  // to the front
}

void FriendNewsCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  const double w = contentView().bounds().width() - 16;
  avatarBtn_->setFrame(gfx::Rect(8, 8, 40, 40));
  descLabel_->setFrame(gfx::Rect(61, 31, w - 123, 20));
  timeLabel_->setFrame(gfx::Rect(w - 70, 31, 80, 20));
  seperatorView_->setFrame(gfx::Rect(3, 58, w + 10, 1));
}

void FriendNewsCell::placeName(double x) {
  nameLabel_->setFrame(gfx::Rect(x, 4, 160, 25));
  nameLabel_->sizeToFit();
}

void FriendNewsCell::placeStrip(double below) {
  attentionRateView_->setHidden(false);
  const gfx::Size size = attentionRateView_->sizeToFitWithHeight(10);
  attentionRateView_->setFrame(gfx::Rect(176, below, size.width, size.height));
}

void FriendNewsCell::placeBottomLine(double x, double y) {
  bottomSeperator_->setHidden(false);
  bottomSeperator_->setFrame(gfx::Rect(x, y, 280, 1));
}

void FriendNewsCell::setPreview(const std::string& subURL, const char* imageName) {
  if (imageName) {
    previewURL_.clear();
    previewImageName_ = imageName;
    contentImage_->setImage(gfx::Image::named(imageName));
    return;
  }
  previewURL_ = subURL;
  previewImageName_ = "friend_news_default_image";
  if (subURL.empty()) {
    contentImage_->setImage(gfx::Image::named(previewImageName_));
    return;
  }
  ButtonImageLoader::setImageWithURL(*contentImage_, FriendNewsText::downloadURL(subURL),
                                     gfx::Image::named(previewImageName_));
}

double FriendNewsCell::showText(const std::string& text, bool onPaper) {
  if (text.empty()) {
    contentLabel_->setText(text);
    contentLabel_->setFrame(gfx::Rect(0, 0, 266, 30));
    messageView_->addSubview(contentLabel_);
    return 0;
  }
  if (onPaper) {
    textView_->setText(text);
    return textView_->frame().height();
  }
  return -1;  // styled; the caller measures with its gifts
}

double FriendNewsCell::showPostText(const std::string& text, const base::Value& emoArray, bool onPaper) {
  double offset = showText(text, onPaper);
  if (offset >= 0) return offset;
  // Text with codes draws as styled text with its emoji and gifts.
  offset = styledHeight(text, emoArray, kTextWidth);
  contentMsgView()->setContentStr(text);
  contentMsgView()->setText(TTTabrinStyledText::textFromTabrinText(
      text, true, false, false, FriendNewsText::giftsOf(emoArray)));
  contentMsgView()->setFrame(gfx::Rect(0, 0, kTextWidth, offset));
  messageView_->addSubview(contentMsgView());
  contentLabel_->setText(text);
  return offset;
}

double FriendNewsCell::showAttachments(const base::Value& array, double offset, bool hall) {
  const auto items = itemsOf(array);
  FriendNewsText::AttachmentKinds kinds;
  int count = 0;
  bool picture = false;
  const double y = offset == 0 ? 0 : offset + 5;
  for (const auto& item : items) {
    if (!isMedia(*item)) continue;
    ++count;
    bool* seen = item->itemType == "3"   ? &kinds.pictures
                 : item->itemType == "4" ? &kinds.music
                 : item->itemType == "5" ? &kinds.videos
                                         : &kinds.voices;
    if (*seen) continue;
    *seen = true;
    contentImage_->setFrame(gfx::Rect(10, y, 80, 80));
    messageView_->addSubview(contentImage_);
    tipLabel_->setFrame(gfx::Rect(15, 70 + contentImage_->frame().maxY(), 80, 20));
    if (item->itemType == "3") {
      picture = true;
      setPreview(item->itemSubURL, nullptr);
    } else if (!picture) {
      if (item->itemType == "5") setPreview(item->itemSubURL, nullptr);
      else setPreview({}, "default_music");
    }
  }
  if (hall) count = static_cast<int>(items.size());
  if (count == 0 || (hall && items.empty())) {
    tipLabel_->setHidden(true);
    if (items.empty()) tipLabel_->setFrame(gfx::Rect(15, 70 + y, 80, 0));
    return offset + 20;
  }
  tipLabel_->setHidden(false);
  tipLabel_->setText(FriendNewsText::summary(kinds, count));
  return offset + 80;
}

void FriendNewsCell::showPersonalPost(const DMFriendNews& news, bool ball) {
  auto post = news.objectData.objectAs<DMPersonalSpace>();
  if (!post) return;
  placeName(61);
  auto paper = paperOf(*post);
  if (paper) {
    descLabel_->setText("发表了一篇带信纸的日志");
    textView_->setLetterPaper(paper);
    messageView_->addSubview(textView_);
  }
  if (ball) {
    auto mark = ui::ImageView::create(gfx::Rect(1, 0, 40, 60));
    mark->setImage(gfx::Image::named("activity_xiuqiu"));
    if (post->isSHowLuckyNumber()) {
      auto badge = ui::ImageView::create(gfx::Rect(0, 0, 18, 18));
      badge->setImage(gfx::Image::named("activity_xiuqiu_number_bg2"));
      badge->setCenter(gfx::Point(40 / 2 - 2, 60 / 2 - 1));
      auto number = label(badge->bounds(), 12, gfx::Color::white());
      number->setTextAlignment(gfx::TextAlignment::Center);
      const std::string text = post->getTheLuckyNumber().stringValue();
      number->setText(text);
      if (base::utf16Length(text) > 1) number->setFont(gfx::Font::systemFont(11));
      badge->addSubview(number);
      mark->addSubview(badge);
    }
    contentImage_->addSubview(mark);
  }
  const std::string text = personalText(*post);
  double offset = showPostText(text, post->emoArray, paper != nullptr);
  offset = showAttachments(post->contentArray, offset, false);
  messageView_->setFrame(gfx::Rect(8, 70, bounds().width() - 16, offset + 6));
  placeStrip(messageView_->frame().maxY() + 5);
  placeBottomLine(2, attentionRateView_->frame().maxY() + 8);
}

void FriendNewsCell::showHallPost(const DMFriendNews& news) {
  auto post = news.objectData.objectAs<DMPersonalSpace>();
  if (!post) return;
  placeName(61);
  const std::string text = FriendNewsText::cut(post->content(), kHallTextLength);
  double offset = showPostText(text, post->emoArray, false);
  offset = showAttachments(post->contentArray, offset, true);
  messageView_->setFrame(gfx::Rect(8, 70, bounds().width() - 16, offset + 6));
  placeStrip(messageView_->frame().maxY() + 8);
  placeBottomLine(2, attentionRateView_->frame().maxY() + 5);
}

void FriendNewsCell::showSignature(const DMFriendNews& news) {
  auto post = news.objectData.objectAs<DMPersonalSpace>();
  if (!post) return;
  placeName(61);
  const std::string text = FriendNewsText::cut(post->content(), kHallTextLength);
  double offset = showPostText(text, post->emoArray, false);
  tipLabel_->setFrame(gfx::Rect(15, 80, 80, 0));
  messageView_->setFrame(gfx::Rect(8, 70, bounds().width() - 16, offset + 6));
  placeStrip(messageView_->frame().maxY() + 8);
  placeBottomLine(2, attentionRateView_->frame().maxY() + 5);
}

// The picture of the object data when the news carries one, else the news avatar: the object
// is the new picture, the avatar may still be the old one.
void FriendNewsCell::showNewAvatar(const DMFriendNews& news) {
  placeName(61);
  messageView_->setFrame(gfx::Rect(8, 70, bounds().width() - 16, 80));
  const std::string path =
      news.objectData.isString() && !news.objectData.string().empty() ? news.objectData.string()
                                                                      : news.avatar;
  auto picture = pictureView(gfx::Rect(10, 4, 70, 71));
  previewURL_ = path;
  if (!path.empty())
    ButtonImageLoader::setImageWithURL(*picture, CampusSingleton::convertNeedPath(path),
                                       gfx::Image::named("friend_news_default_image"));
  messageView_->addSubview(picture);
  tipLabel_->setFrame(gfx::Rect(15, 71, 70, 0));
  placeBottomLine(2, messageView_->frame().maxY() + 10);
}

void FriendNewsCell::showGroup(const DMFriendNews& news) {
  placeName(61);
  messageView_->setFrame(gfx::Rect(8, 65, bounds().width() - 16, 140));
  if (auto group = news.objectData.objectAs<DMGroup>()) {
    auto cover = pictureView(messageView_->bounds());
    cover->setUserInteractionEnabled(false);
    ButtonImageLoader::setImageWithURL(
        *cover, group->cover.empty() ? std::string() : FriendNewsText::downloadURL(group->cover),
        gfx::Image::named("my_space_default_cover"));
    auto strip = ui::ImageView::create(gfx::Rect(0, 110, cover->bounds().width(), 30));
    strip->setImage(gfx::Image::named("my_group_head_view_title_alpha_bg"));
    auto title = label(gfx::Rect(60, 0, strip->bounds().width() - 50, 30), 16, gfx::Color::white());
    title->setText(group->name.empty() ? "无名组" : group->name);
    strip->addSubview(title);
    cover->addSubview(strip);
    auto frame = ui::ImageView::create(gfx::Rect(-4, 83, 54, 47));
    frame->setImage(gfx::Image::named("latestVisiterHeadBg"));
    auto logo = ui::ImageView::create(gfx::Rect(13, 5, 40, 41));
    logo->setBackgroundColor(gfx::Color::white());
    logo->setClipsToBounds(true);
    logo->setContentMode(ui::ContentMode::ScaleAspectFill);
    if (group->logo.empty()) logo->setImage(gfx::Image::named("default_group_Logo"));
    else ButtonImageLoader::setImageWithURL(*logo, FriendNewsText::downloadURL(group->logo),
                                            gfx::Image::named("default_group_Logo"));
    frame->addSubview(logo);
    cover->addSubview(frame);
    messageView_->addSubview(cover);
  }
  tipLabel_->setFrame(gfx::Rect(15, 80, 80, 0));
  placeBottomLine(3, messageView_->frame().maxY() + 10);
}

void FriendNewsCell::showActivity(const DMFriendNews& news) {
  placeName(61);
  activityName_->setFrame(gfx::Rect(85, 5, 190, 30));
  activityInfo_->setFrame(gfx::Rect(85, 36, 190, 40));
  for (const auto& sub : std::vector(activityImage_->subviews())) sub->removeFromSuperview();
  if (auto activity = news.objectData.objectAs<DMActivity>()) {
    activityName_->setText(activity->name.stringValue());
    std::string info = DateExtends::parseDateWithFormat(
        activity->time.doubleValue() / 1000, "MM月dd日 HH:mm");
    const std::string address = activity->address.stringValue();
    if (!address.empty()) info += base::format(" 地点:%@", address);
    activityInfo_->setText(info);
    static const std::vector<std::pair<std::string, const char*>> kPictures = {
        {"4", "activity_create_chat"}, {"3", "activity_create_club"},
        {"2", "activity_create_game"}, {"1", "activity_create_music"},
        {"0", "activity_create_sport"}, {"123", "activity_create_trip"}};
    const char* picture = nullptr;
    for (const auto& [type, name] : kPictures)
      if (activity->type.stringValue() == type) picture = name;
    auto image = ui::ImageView::create(activityImage_->bounds());
    if (picture) image->setImage(gfx::Image::named(picture));
    activityImage_->addSubview(image);
    if (!picture) {
      activityName_->setFrame(gfx::Rect(10, 4, 160, 25));
      activityInfo_->setFrame(gfx::Rect(10, 36, 190, 40));
    }
  }
  messageView_->setFrame(gfx::Rect(8, 70, bounds().width() - 16, 80));
  messageView_->addSubview(activityName_);
  messageView_->addSubview(activityInfo_);
  messageView_->addSubview(activityImage_);
  tipLabel_->setFrame(gfx::Rect(15, 80, 80, 0));
  placeBottomLine(2, messageView_->frame().maxY() + 5);
}

void FriendNewsCell::showGift(const DMFriendNews& news) {
  placeName(60);
  messageView_->setFrame(gfx::Rect(8, 70, bounds().width() - 16, 80));
  if (auto gift = news.objectData.objectAs<DMGift>()) {
    auto picture = pictureView(gfx::Rect(10, 4, 60, 61));
    if (!gift->src.empty())
      ButtonImageLoader::setImageWithURL(*picture, CampusSingleton::convertNeedPath(gift->src),
                                         nullptr);
    messageView_->addSubview(picture);
    const auto gold = gfx::Color::fromRGB255(180, 150, 99);
    const gfx::Rect p = picture->frame();
    auto name = label(gfx::Rect(p.x(), p.maxY() - 1, p.width(), 20), 12, gold);
    name->setTextAlignment(gfx::TextAlignment::Center);
    name->setText(gift->name.empty() ? "礼物" : gift->name);
    messageView_->addSubview(name);
    auto giver = TabrinAvatarButton::create(gfx::Rect(p.maxX() + 20, 6, 25, 25));
    giver->custominit();
    if (gift->student && !gift->student->user_id.empty())
      giver->setUser(UserInfo::userInfoWithUserID(gift->student->user_id, gift->student->name,
                                                  gift->student->avatar));
    messageView_->addSubview(giver);
    const gfx::Rect g = giver->frame();
    auto sender = label(gfx::Rect(g.maxX() + 8, g.y() + 8, 150, 25), 12, gold);
    sender->setText(news.name.empty() ? "Ta 送的礼物" : base::format("%@ 送的礼物", news.name));
    messageView_->addSubview(sender);
    auto wish = label(gfx::Rect(g.x(), sender->frame().maxY() - 2, 160, 40), 12,
                      gfx::Color::black());
    wish->setNumberOfLines(0);
    wish->setText(gift->message.empty() ? "送你个礼物,希望你天天开心!" : gift->message);
    messageView_->addSubview(wish);
  }
  tipLabel_->setFrame(gfx::Rect(15, 71, 70, 0));
  placeBottomLine(2, messageView_->frame().maxY() + 10);
}

void FriendNewsCell::showPhotos(const DMFriendNews& news) {
  placeName(61);
  messageView_->setFrame(gfx::Rect(8, 70, bounds().width() - 16, 80));
  auto post = news.objectData.objectAs<DMPersonalSpace>();
  const auto items = post ? itemsOf(post->contentArray) : std::vector<std::shared_ptr<ContentInfo>>();
  if (!items.empty()) {
    auto picture = pictureView(gfx::Rect(10, 0, 70, 71));
    for (const auto& item : items) {
      if (item->itemType != "3" && item->itemType != "5") continue;
      previewURL_ = item->itemSubURL;
      ButtonImageLoader::setImageWithURL(
          *picture, item->itemSubURL.empty() ? std::string()
                                             : FriendNewsText::downloadURL(item->itemSubURL),
          gfx::Image::named("friend_news_default_image"));
      messageView_->addSubview(picture);
      break;
    }
    tipLabel_->setFrame(gfx::Rect(15, 70 + picture->frame().maxY(), 70, 20));
    tipLabel_->setText(base::format("共%d张照片", static_cast<int>(items.size())));
    tipLabel_->setHidden(false);
  }
  placeStrip(messageView_->frame().maxY() + 5);
  placeBottomLine(2, attentionRateView_->frame().maxY() + 8);
}

void FriendNewsCell::showDuel(const DMFriendNews& news) {
  messageView_->setFrame(gfx::Rect(8, 70, bounds().width() - 16, 120));
  auto duel = news.objectData.objectAs<DMPKSpace>();
  if (duel) {
    timeLabel_->setText(DateExtends::prettyDateWithReference(
        base::Value(duel->time()).doubleValue() / 1000, base::Clock::now()));
    avatarBtn_->setUser(UserInfo::userInfoWithUserID(duel->owner, duel->name, duel->avatar));
    nameLabel_->setUser(avatarBtn_->user());
    placeName(61);
    const bool owner = duel->isOwnerPKSpace();
    const gfx::Rect n = nameLabel_->frame();
    tipsImage_->setFrame(gfx::Rect(n.maxX() + 6, n.y() + 3, owner ? 46 : 58, 20));
    tipsImage_->setImage(gfx::Image::named(owner ? "pk_owner_mark" : "pk_challenger_mark"));
    tipsImage_->setHidden(false);
    auto preview = PKPreview::create(gfx::Rect(0, 0, 210, 120));
    preview->setGap(5);
    messageView_->addSubview(preview);
    auto thumb = [](const base::Value& array) {
      ContentInfo::List list;
      for (const auto& item : itemsOf(array)) list.push_back(item);
      auto item = ContentInfo::thumbContentInfoForAttachments(list);
      return item ? CampusSingleton::convertNeedPath(item->itemSubURL) : std::string();
    };
    preview->updateLeftWithURL(thumb(duel->contentArray));
    const bool challenger = !itemsOf(duel->challenger_contentArray).empty();
    if (duel->pk_status == 3) {
      if (challenger) preview->updateRightWithURL(thumb(duel->challenger_contentArray));
      else preview->updateRightWithNoChallenger(true);
      preview->updateStatus("PK结束...");
    } else if (duel->pk_status == 2) {
      preview->updateRightWithURL(thumb(duel->challenger_contentArray));
      preview->updateStatus("PK中...");
    } else if (duel->pk_status == 1) {
      preview->updateRightWithNoChallenger(false);
      preview->updateStatus("等待挑战者...");
    }
  }
  tipLabel_->setFrame(gfx::Rect(15, 71, 70, 0));
  placeBottomLine(2, messageView_->frame().maxY() + 10);
}

void FriendNewsCell::updateWithFriendNews(const std::shared_ptr<DMFriendNews>& news) {
  if (!news) return;
  avatarBtn_->setUser(UserInfo::userInfoWithUserID(news->publisher, news->name, news->avatar));
  nameLabel_->setUser(avatarBtn_->user());
  // A reused row keeps nothing of its earlier item: caption, tip, mark, preview.
  descLabel_->setText(std::string());
  tipLabel_->setText(std::string());
  tipLabel_->setHidden(true);
  tipsImage_->setHidden(true);
  previewURL_.clear();
  previewImageName_.clear();
  auto post = news->objectData.objectAs<DMPersonalSpace>();
  const int type = news->type;
  descLabel_->setText(FriendNewsText::caption(*news, false));
  if (descLabel_->text().empty()) TLOG_DEBUG("friend news of type %d has no caption", type);
  timeLabel_->setText(DateExtends::prettyDateWithReference(
      base::Value(news->time).doubleValue() / 1000, base::Clock::now()));
  FriendNewsText::showCounts(*news, *attentionRateView_);
  for (const auto& sub : std::vector(messageView_->subviews())) sub->removeFromSuperview();
  for (const auto& sub : std::vector(contentImage_->subviews())) sub->removeFromSuperview();
  attentionRateView_->setHidden(true);
  switch (type) {
    case 0: case 5001: showPersonalPost(*news, false); break;
    case 14: showPersonalPost(*news, true); break;
    case 1: case 5000: showHallPost(*news); break;
    case 1000: showSignature(*news); break;
    case 512: showNewAvatar(*news); break;
    case 513: showGroup(*news); break;
    case 514: showActivity(*news); break;
    case 8: showGift(*news); break;
    case 1603: showPhotos(*news); break;
    case 4000: showDuel(*news); break;
    default: TLOG_DEBUG("friend news of type %d has no content block", type); break;
  }
}

double FriendNewsCell::cellHeightForFriendNews(const std::shared_ptr<base::Object>& item,
                                               double maxWidth) {
  auto news = std::dynamic_pointer_cast<DMFriendNews>(item);
  if (!news) return 86;
  double h = 76;
  auto post = news->objectData.objectAs<DMPersonalSpace>();
  switch (news->type) {
    case 1000:
      if (post)
        h += styledHeight(FriendNewsText::cut(post->content(), kHallTextLength), post->emoArray,
                          maxWidth - 16) + 25;
      break;
    case 1: case 5000:
      if (post) {
        const std::string text = FriendNewsText::cut(post->content(), kHallTextLength);
        const bool items = !itemsOf(post->contentArray).empty();
        h += (text.empty() ? 0 : styledHeight(text, post->emoArray, kTextWidth)) +
             (items ? 100 : 40);
      }
      break;
    case 0: case 14: case 5001:
      if (post) {
        const std::string text = personalText(*post);
        auto paper = paperOf(*post);
        if (text.empty()) h += 20;
        else h += (paper ? TextView::getViewHeight(text, kTextWidth, paper)
                         : styledHeight(text, post->emoArray, kTextWidth)) + 40;
        bool media = false;
        for (const auto& it : itemsOf(post->contentArray)) {
          if (isMedia(*it) && !media) {
            media = true;
            h += text.empty() ? 80 : 60;
          }
          if (it->contentKind() == ContentInfo::kLetterPaper && text.empty()) h += 20;
        }
        // A block with neither words nor media still has the strip and the line under it.
        if (text.empty() && !media) h += 20;
      }
      break;
    case 514: h += news->objectData.isPresent() ? 70 : 0; break;
    case 1603: h += 90; break;
    case 512: case 8: h += 75; break;
    case 513: h += 135; break;
    case 4000: case 4001: case 13: h += 120; break;
    default: break;
  }
  return h + 10;
}
