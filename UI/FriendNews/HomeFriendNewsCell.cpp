#include "UI/FriendNews/HomeFriendNewsCell.h"

#include <algorithm>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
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
#include "UI/Space/Views/ShareLinkView.h"

BASE_REGISTER_CLASS(HomeFriendNewsCell, MsgContentCell)

using FriendNewsText::isMedia;
using FriendNewsText::itemsOf;
using FriendNewsText::paperOf;
using FriendNewsText::label;
using FriendNewsText::pictureView;

namespace {

constexpr double kHomeFontSize = 13.5;
// The box of a shared link and its gap above, where a picture would otherwise be.
constexpr double kLinkBox = ShareLinkView::kViewHeight + 5;

double S() { return gfx::Screen::width(); }
// Text is measured and drawn at the same width, so two lines never become three.
double textWidth() { return S() - 94; }

double styledHeight(const std::string& text, const base::Value& emoArray) {
  return FriendNewsText::styledHeight(text, emoArray, textWidth());
}



bool hasMedia(const DMPersonalSpace& post) {
  for (const auto& item : itemsOf(post.contentArray))
    if (isMedia(*item)) return true;
  return false;
}

}  // namespace

HomeFriendNewsCell::HomeFriendNewsCell() : HomeFriendNewsCell(kReuseIdentifier) {}
HomeFriendNewsCell::HomeFriendNewsCell(std::string reuseIdentifier)
    : MsgContentCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
HomeFriendNewsCell::~HomeFriendNewsCell() = default;

void HomeFriendNewsCell::didInit() {
  MsgContentCell::didInit();
  background_ = ui::ImageView::create();
  if (auto image = gfx::Image::named("home_page_friend_news_bg"))
    background_->setImage(
        image->resizable(gfx::EdgeInsets(20, 20, 20, 20), gfx::ImageResizingMode::Stretch));
  setBackgroundView(background_);
  contentView().layer().setCornerRadius(2);
  contentView().setClipsToBounds(false);
  setClipsToBounds(false);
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
  timeLabel_ = label(gfx::Rect(), 10, gfx::Color::gray());
  timeLabel_->setTextAlignment(gfx::TextAlignment::Right);
  content.addSubview(timeLabel_);
  seperatorLine_ = ui::View::create();
  seperatorLine_->setBackgroundColor(gfx::Color::fromRGB255(235, 235, 235));
  content.addSubview(seperatorLine_);
  bottomSeperatorL_ = ui::View::create();
  bottomSeperatorL_->setBackgroundColor(gfx::Color::fromRGB255(231, 231, 231));
  content.addSubview(bottomSeperatorL_);
  shareLinkView_ = ShareLinkView::create();
  attentionRateView_ = AttentionRateView::create();
  attentionRateView_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(attentionRateView_);
  messageView_ = ui::View::create(gfx::Rect(0, 0, S() - 94, 50));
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
  contentMsgView()->setFont(gfx::Font::systemFont(kHomeFontSize));
  contentMsgView()->setBackgroundColor(gfx::Color::clear());
  contentMsgView()->setMaxnumOfLines(2);
  contentMsgView()->removeFromSuperview();
  textView_ = TextView::create(gfx::Rect(0, 0, S() - 104, 10), nullptr);
}

void HomeFriendNewsCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  const gfx::Rect card = bounds().insetBy(roundRectEdgeInsets());
  if (backgroundView()) backgroundView()->setFrame(card);
  if (selectedBackgroundView()) selectedBackgroundView()->setFrame(card);
  contentView().setFrame(card.insetBy(roundRectInnerEdgeInsets()));
  const double W = contentView().bounds().width();
  avatarBtn_->setFrame(gfx::Rect(8, 8, 40, 40));
  descLabel_->setFrame(gfx::Rect(61, 31, W - 139, 20));
  timeLabel_->setFrame(gfx::Rect(W - 96, 19, 90, 20));
  seperatorLine_->setFrame(gfx::Rect(6, 58, W - 9, 1));
  const gfx::Size size = attentionRateView_->sizeToFitWithHeight(10);
  const gfx::Rect strip = attentionRateView_->frame();
  attentionRateView_->setFrame(
      gfx::Rect(W - size.width - 12, strip.y(), strip.width(), strip.height()));
}

HomeFriendNewsCell::Link HomeFriendNewsCell::linkOf(const DMPersonalSpace& post) {
  Link link;
  if (!post.extendInfo.isDictionary()) return link;
  const base::Value url = post.extendInfo["shareLink"];
  if (url.isNil() || !url.isPresent()) return link;
  link.present = true;
  link.url = url.stringValue();
  link.title = post.extendInfo["contentTitle"].stringValue();
  return link;
}

void HomeFriendNewsCell::placeName() {
  nameLabel_->setFrame(gfx::Rect(61, 5, 160, 25));
  nameLabel_->sizeToFit();
  tipsImage_->setHidden(true);
}

void HomeFriendNewsCell::resetRow() {
  for (const auto& sub : std::vector(contentImage_->subviews())) sub->removeFromSuperview();
  descLabel_->setText(std::string());
  tipLabel_->setText(std::string());
  tipLabel_->setHidden(true);
  tipsImage_->setHidden(true);
  shareLinkView_->clear();
  shareLinkView_->setHidden(true);
  shareLinkView_->removeFromSuperview();
  contentImage_->setHidden(false);
  previewURL_.clear();
  previewImageName_.clear();
  for (const auto& sub : std::vector(messageView_->subviews())) sub->removeFromSuperview();
}

double HomeFriendNewsCell::showText(const std::string& text, const base::Value& emoArray) {
  if (text.empty()) {
    contentLabel_->setText(text);
    contentLabel_->setFrame(gfx::Rect(0, 0, textWidth(), 30));
    messageView_->addSubview(contentLabel_);
    return 0;
  }
  const double th = styledHeight(text, emoArray);
  contentMsgView()->setContentStr(text);
  contentMsgView()->setText(TTTabrinStyledText::textFromTabrinText(
      text, true, false, false, FriendNewsText::giftsOf(emoArray)));
  contentMsgView()->setFrame(gfx::Rect(0, 0, textWidth(), th));
  messageView_->addSubview(contentMsgView());
  contentLabel_->setText(text);
  return th;
}

double HomeFriendNewsCell::showAttachments(const base::Value& array, double h) {
  FriendNewsText::AttachmentKinds kinds;
  int n = 0;
  bool picture = false;
  for (const auto& item : itemsOf(array)) {
    if (!isMedia(*item)) continue;
    ++n;
    bool* seen = item->itemType == "3"   ? &kinds.pictures
                 : item->itemType == "4" ? &kinds.music
                 : item->itemType == "5" ? &kinds.videos
                                         : &kinds.voices;
    if (*seen) continue;
    *seen = true;
    contentImage_->setFrame(h == 0 ? gfx::Rect(0, 0, 80, 80) : gfx::Rect(0, h + 5, 80, 80));
    messageView_->addSubview(contentImage_);
    tipLabel_->setFrame(gfx::Rect(60, contentImage_->frame().maxY() + 70, 80, 20));
    const bool loads = item->itemType == "3" || (item->itemType == "5" && !picture);
    if (loads) {
      previewImageName_ = "friend_news_default_image";
      previewURL_ = item->itemSubURL;
      if (item->itemSubURL.empty())
        contentImage_->setImage(gfx::Image::named(previewImageName_));
      else
        ButtonImageLoader::setImageWithURL(*contentImage_,
                                           FriendNewsText::downloadURL(item->itemSubURL),
                                           gfx::Image::named(previewImageName_));
    } else if (!picture && item->itemType != "5") {
      previewURL_.clear();
      previewImageName_ = "default_music";
      contentImage_->setImage(gfx::Image::named(previewImageName_));
    }
    if (item->itemType == "3") picture = true;
  }
  if (n == 0) {
    tipLabel_->setHidden(true);
    return h + 20;
  }
  tipLabel_->setText(FriendNewsText::summary(kinds, n));
  tipLabel_->setHidden(false);
  return h + 80;
}

double HomeFriendNewsCell::showLink(const DMPersonalSpace& post, const std::string& title,
                                    double h) {
  messageView_->addSubview(shareLinkView_);
  shareLinkView_->updateWithAttachments(post.contentArray, title);
  shareLinkView_->setFrame(gfx::Rect(0, h + 5, 200, ShareLinkView::viewHeight()));
  shareLinkView_->setHidden(false);
  contentImage_->setHidden(true);
  tipLabel_->setHidden(true);
  return h + kLinkBox;
}

void HomeFriendNewsCell::finishBody(double h, bool onPaper) {
  const double W = contentView().bounds().width();
  messageView_->setFrame(gfx::Rect(60, 70, S() - 110, h + 6));
  attentionRateView_->setHidden(false);
  const gfx::Size size = attentionRateView_->sizeToFitWithHeight(10);
  double b = messageView_->frame().maxY();
  if (!tipLabel_->isHidden()) b = tipLabel_->frame().maxY();
  else if (onPaper) b -= 16;
  bottomSeperatorL_->setFrame(gfx::Rect(2, b + 5, 280, 1));
  attentionRateView_->setFrame(
      gfx::Rect(W - size.width - 12, bottomSeperatorL_->frame().maxY() + 5, size.width, 10));
}

void HomeFriendNewsCell::showPost(const DMFriendNews& news, bool ball, bool links) {
  auto post = news.objectData.objectAs<DMPersonalSpace>();
  if (!post) return;
  double h = 0;
  auto paper = paperOf(*post);
  if (paper) {
    descLabel_->setText("发表了一篇带信纸的日志");
    textView_->setLetterPaper(paper);
    messageView_->addSubview(textView_);
  }
  if (ball) {
    auto mark = ui::ImageView::create(gfx::Rect(1, 0, 40, 60));
    mark->setImage(gfx::Image::named("activity_xiuqiu"));
    mark->setBackgroundColor(gfx::Color::clear());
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
  const std::string text = FriendNewsText::cut(post->content(), kPostTextLength);
  if (!text.empty() && paper) {
    textView_->setText(text);
    h += textView_->frame().height();
  } else {
    h += showText(text, post->emoArray);
  }
  const Link link = links ? linkOf(*post) : Link();
  if (link.present) h = showLink(*post, link.title, h);
  else h = showAttachments(post->contentArray, h);
  placeName();
  finishBody(h, paper != nullptr);
}

void HomeFriendNewsCell::showHall(const DMFriendNews& news) {
  auto post = news.objectData.objectAs<DMPersonalSpace>();
  if (!post) return;
  placeName();
  double h = showText(FriendNewsText::cut(post->content(), kHallTextLength), post->emoArray);
  contentImage_->setHidden(false);
  h = showAttachments(post->contentArray, h);
  finishBody(h, false);
}

void HomeFriendNewsCell::showOther(const DMFriendNews& news) {
  const double W = contentView().bounds().width();
  auto bottomBelowBody = [this](double gap) {
    bottomSeperatorL_->setFrame(gfx::Rect(2, messageView_->frame().maxY() + gap, 280, 1));
  };
  switch (news.type) {
    case 1000: {
      auto post = news.objectData.objectAs<DMPersonalSpace>();
      placeName();
      const double h =
          post ? showText(FriendNewsText::cut(post->content(), kHallTextLength), post->emoArray)
               : 0;
      tipLabel_->setFrame(gfx::Rect(15, 80, 80, 0));
      messageView_->setFrame(gfx::Rect(60, 70, S() - 110, h + 6));
      attentionRateView_->setHidden(false);
      const gfx::Size size = attentionRateView_->sizeToFitWithHeight(10);
      bottomBelowBody(20);
      attentionRateView_->setFrame(gfx::Rect(W - size.width - 12,
                                             bottomSeperatorL_->frame().maxY() + 5, size.width,
                                             size.height));
      return;
    }
    case 512: {
      // The new picture is the object data; the news avatar may still be the old one.
      placeName();
      messageView_->setFrame(gfx::Rect(60, 70, S() - 110, 80));
      const std::string path = news.objectData.isString() && !news.objectData.string().empty()
                                   ? news.objectData.string()
                                   : news.avatar;
      if (!path.empty()) {
        auto picture = pictureView(gfx::Rect(0, 4, 70, 71));
        picture->layer().setBorderWidth(1);
        picture->layer().setBorderColor(gfx::Color::fromRGB255(220, 220, 220));
        previewURL_ = path;
        ButtonImageLoader::setImageWithURL(*picture, CampusSingleton::convertNeedPath(path),
                                           gfx::Image::named("friend_news_default_image"));
        messageView_->addSubview(picture);
      }
      tipLabel_->setFrame(gfx::Rect(0, 71, 70, 0));
      attentionRateView_->setHidden(true);
      bottomBelowBody(10);
      return;
    }
    case 513: {
      placeName();
      messageView_->setFrame(gfx::Rect(60, 65, S() - 104, 140));
      if (auto group = news.objectData.objectAs<DMGroup>()) {
        auto cover = pictureView(messageView_->bounds());
        ButtonImageLoader::setImageWithURL(
            *cover, group->cover.empty() ? std::string() : FriendNewsText::downloadURL(group->cover),
            gfx::Image::named("my_space_default_cover"));
        auto strip = ui::ImageView::create(gfx::Rect(0, 110, messageView_->bounds().width(), 30));
        strip->setImage(gfx::Image::named("my_group_head_view_title_alpha_bg"));
        auto title = label(gfx::Rect(60, 0, strip->bounds().width() - 50, 30), 16,
                           gfx::Color::white());
        title->setText(group->name.empty() ? "无名组" : group->name);
        strip->addSubview(title);
        cover->addSubview(strip);
        auto frame = ui::ImageView::create(gfx::Rect(-4, 83, 54, 47));
        frame->setImage(gfx::Image::named("latestVisiterHeadBg"));
        auto logo = pictureView(gfx::Rect(13, 5, 40, 41));
        logo->setBackgroundColor(gfx::Color::white());
        if (group->logo.empty()) logo->setImage(gfx::Image::named("default_group_Logo"));
        else ButtonImageLoader::setImageWithURL(*logo, FriendNewsText::downloadURL(group->logo),
                                                gfx::Image::named("default_group_Logo"));
        frame->addSubview(logo);
        cover->addSubview(frame);
        messageView_->addSubview(cover);
      }
      tipLabel_->setFrame(gfx::Rect(15, 80, 80, 0));
      attentionRateView_->setHidden(true);
      return;
    }
    case 514: {
      placeName();
      messageView_->setFrame(gfx::Rect(60, 70, S() - 106, 80));
      activityName_->setFrame(gfx::Rect(85, 5, 190, 30));
      activityInfo_->setFrame(gfx::Rect(85, 36, 190, 40));
      for (const auto& sub : std::vector(activityImage_->subviews())) sub->removeFromSuperview();
      if (auto activity = news.objectData.objectAs<DMActivity>()) {
        activityName_->setText(activity->name.stringValue());
        std::string info = DateExtends::parseDateWithFormat(activity->time.doubleValue() / 1000,
                                                            "MM月dd日 HH:mm");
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
        if (picture) {
          auto image = ui::ImageView::create(activityImage_->bounds());
          image->setImage(gfx::Image::named(picture));
          activityImage_->addSubview(image);
        } else {
          const double bw = messageView_->bounds().width();
          activityName_->setFrame(gfx::Rect(0, 4, bw, 25));
          activityInfo_->setFrame(gfx::Rect(0, 36, bw, 40));
        }
      }
      messageView_->addSubview(activityName_);
      messageView_->addSubview(activityInfo_);
      messageView_->addSubview(activityImage_);
      tipLabel_->setFrame(gfx::Rect(15, 80, 80, 0));
      attentionRateView_->setHidden(true);
      return;
    }
    case 1603: {
      placeName();
      messageView_->setFrame(gfx::Rect(60, 70, S() - 110, 80));
      auto post = news.objectData.objectAs<DMPersonalSpace>();
      const auto items = post ? itemsOf(post->contentArray)
                              : std::vector<std::shared_ptr<ContentInfo>>();
      if (!items.empty()) {
        auto picture = pictureView(gfx::Rect(0, 0, 70, 71));
        for (const auto& item : items) {
          if (item->itemType != "3" && item->itemType != "5") continue;
          previewURL_ = item->itemSubURL;
          ButtonImageLoader::setImageWithURL(
              *picture,
              item->itemSubURL.empty() ? std::string()
                                       : FriendNewsText::downloadURL(item->itemSubURL),
              gfx::Image::named("friend_news_default_image"));
          messageView_->addSubview(picture);
          break;
        }
        tipLabel_->setFrame(gfx::Rect(60, picture->frame().maxY() + 70, 70, 20));
        tipLabel_->setText(base::format("共%d张照片", static_cast<int>(items.size())));
        tipLabel_->setHidden(false);
      }
      finishBody(80, false);
      return;
    }
    case 8: {
      auto user = UserInfo::userInfoWithUserID(news.owner, news.name, news.avatar);
      avatarBtn_->setUser(user);
      nameLabel_->setFrame(gfx::Rect(60, 5, 160, 25));
      nameLabel_->sizeToFit();
      messageView_->setFrame(gfx::Rect(60, 70, S() - 110, 80));
      if (auto gift = news.objectData.objectAs<DMGift>()) {
        auto picture = pictureView(gfx::Rect(0, 4, 60, 61));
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
          giver->setUser(UserInfo::userInfoWithUserID(gift->student->user_id,
                                                      gift->student->name,
                                                      gift->student->avatar));
        messageView_->addSubview(giver);
        const gfx::Rect g = giver->frame();
        auto sender = label(gfx::Rect(g.maxX() + 8, g.y() + 8, 150, 25), 12, gold);
        sender->setText(news.name.empty() ? "Ta 送的礼物"
                                          : base::format("%@ 送的礼物", news.name));
        messageView_->addSubview(sender);
        auto wish = label(gfx::Rect(g.x(), sender->frame().maxY() - 2, 160, 40), 12,
                          gfx::Color::black());
        wish->setNumberOfLines(0);
        wish->setText(gift->message.empty() ? "送你个礼物,希望你天天开心!" : gift->message);
        messageView_->addSubview(wish);
      }
      tipLabel_->setFrame(gfx::Rect(65, 71, 70, 0));
      attentionRateView_->setHidden(true);
      bottomBelowBody(10);
      return;
    }
    case 4000: {
      messageView_->setFrame(gfx::Rect(60, 70, S() - 110, 120));
      if (auto duel = news.objectData.objectAs<DMPKSpace>()) {
        timeLabel_->setText(DateExtends::prettyDateWithReference(
            base::Value(duel->time()).doubleValue() / 1000, base::Clock::now()));
        avatarBtn_->setUser(UserInfo::userInfoWithUserID(duel->owner, duel->name, duel->avatar));
        nameLabel_->setUser(avatarBtn_->user());
        placeName();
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
      tipLabel_->setFrame(gfx::Rect(65, 71, 70, 0));
      attentionRateView_->setHidden(true);
      bottomBelowBody(10);
      return;
    }
    default:
      TLOG_DEBUG("home friend news of type %d has no layout", news.type);
      attentionRateView_->setHidden(true);
      return;
  }
}

void HomeFriendNewsCell::updateWithFriendNews(const std::shared_ptr<DMFriendNews>& news) {
  if (!news) return;
  resetRow();
  avatarBtn_->setUser(UserInfo::userInfoWithUserID(news->publisher, news->name, news->avatar));
  nameLabel_->setUser(avatarBtn_->user());
  auto post = news->objectData.objectAs<DMPersonalSpace>();
  const int type = news->type;
  descLabel_->setText(FriendNewsText::caption(*news, post && linkOf(*post).present));
  if (descLabel_->text().empty()) TLOG_DEBUG("home friend news of type %d has no caption", type);
  timeLabel_->setText(DateExtends::prettyDateWithReference(
      base::Value(news->time).doubleValue() / 1000, base::Clock::now()));
  FriendNewsText::showCounts(*news, *attentionRateView_);
  bottomSeperatorL_->setHidden(type == 513 || type == 514);
  switch (type) {
    case 0: showPost(*news, false, true); break;
    case 14: showPost(*news, true, false); break;
    case 5001: showPost(*news, false, false); break;
    case 1: case 5000: showHall(*news); break;
    default: showOther(*news); break;
  }
}

double HomeFriendNewsCell::cellHeightForFriendNews(const std::shared_ptr<base::Object>& item,
                                                   double /*maxWidth*/) {
  auto news = std::dynamic_pointer_cast<DMFriendNews>(item);
  if (!news) return 86;
  auto post = news->objectData.objectAs<DMPersonalSpace>();
  switch (news->type) {
    case 1000:
      if (!post) return 76 + 25 + 20 + 10;
      return 76 + styledHeight(FriendNewsText::cut(post->content(), kHallTextLength),
                               post->emoArray) + 25 + 20 + 10;
    case 1: case 5000: {
      if (!post) return 76 + 40 + 20;
      const std::string text = FriendNewsText::cut(post->content(), kHallTextLength);
      const bool items = !itemsOf(post->contentArray).empty();
      double h = 76;
      if (!text.empty()) h += styledHeight(text, post->emoArray) + (items ? 120 : 40);
      else if (items) h += 110;
      else {
        TLOG_DEBUG("warning: CAMPUS_SPACE OR CAMPUS_SHARE 无图无文本!");
        h += 40;
      }
      return h + 10 + 10;
    }
    case 0: case 5001: case 14: {
      double h = 76;
      if (!post) return h + 16 + 10 + 10;
      const std::string text = FriendNewsText::cut(post->content(), kPostTextLength);
      auto paper = paperOf(*post);
      if (!text.empty())
        h += paper ? 25 + TextView::getViewHeight(text, S() - 104, paper)
                   : 40 + styledHeight(text, post->emoArray);
      else
        h += 16;
      // A shared link shows its box where the picture would be; the row counts the box.
      if (news->type == 0 && linkOf(*post).present) return h + kLinkBox + 10 + 10;
      bool media = false;
      for (const auto& it : itemsOf(post->contentArray)) {
        if (isMedia(*it) && !media) {
          media = true;
          h += text.empty() ? 80 : (paper ? 95 : 60);
        }
        if (it->contentKind() == ContentInfo::kLetterPaper && text.empty()) h += 20;
      }
      return h + (media ? 30 : 10) + 10;
    }
    case 514: return news->objectData.isPresent() ? 166 : 116;
    case 1603: return 206;
    case 512: return 171;
    case 513: return 221;
    case 8: return 191;
    case 4000: case 13: case 4001: return 236;
    default: return 86;
  }
}

void HomeFriendNewsCell::updateWithCampusSpace(const std::shared_ptr<DMPersonalSpace>& post) {
  if (!post) return;
  resetRow();
  contentLabel_->setHidden(false);
  setCanNotBeDeleted(post->publisher != CampusSingleton::sharedInstance()->currentUserID());
  setContentId(post->messageId);
  initStatus();
  avatarBtn_->setUser(UserInfo::userInfoWithUserID(post->publisher, post->name, post->avatar));
  nameLabel_->setUser(avatarBtn_->user());
  timeLabel_->setText(DateExtends::prettyDateWithReference(
      base::Value(post->time()).doubleValue() / 1000, base::Clock::now()));
  const Link link = linkOf(*post);
  if (link.present && !link.url.empty()) descLabel_->setText("分享了一个链接");
  attentionRateView_->setcommendationCount(std::max(post->commendationCount, 0));
  attentionRateView_->setCommentCount(std::max(post->commentCount, 0));
  attentionRateView_->setShareCount(std::max(post->shareCount, 0));
  bottomSeperatorL_->setHidden(false);
  placeName();
  double h = showText(FriendNewsText::cut(post->content(), kHallTextLength), post->emoArray);
  if (link.present) {
    h = showLink(*post, link.title, h);
  } else {
    contentImage_->setHidden(false);
    h = showAttachments(post->contentArray, h);
  }
  finishBody(h, false);
}

double HomeFriendNewsCell::cellHeightForCampusSpace(const std::shared_ptr<DMPersonalSpace>& post,
                                                    double /*maxWidth*/) {
  double h = 76;
  if (!post) return h + 40 + 20;
  const bool media = hasMedia(*post);
  const bool link = linkOf(*post).present;
  const std::string text = FriendNewsText::cut(post->content(), kHallTextLength);
  if (!text.empty()) {
    h += styledHeight(text, post->emoArray) + 40;
    // The link box replaces the picture in the row, and so in its height.
    if (link) h += kLinkBox;
    else if (media) h += 80;
  } else if (link) {
    h += 40 + kLinkBox;
  } else if (media) {
    h += 110;
  } else {
    TLOG_DEBUG("warning: CAMPUS_SPACE OR CAMPUS_SHARE 无图无文本!");
    h += 40;
  }
  return h + 10 + 10;
}

int HomeFriendNewsCell::deleteType() const { return kTaskMsgDeleteCampusPost; }

void HomeFriendNewsCell::deleteCell() {
  MsgContentCell::deleteCell();
  Global::sendMessage(deleteType(), base::Value(contentId()));
}
