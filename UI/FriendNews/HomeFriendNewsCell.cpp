/*
 * Draws one row of a news list, from either a friends' news item or a campus post, and computes
 * the height that row needs. An update first clears what the last use of the cell left behind,
 * then fills the header and counters, then stacks text and attachments or a link in the body, and
 * last places the separator and counter strip below. The running height `h` passes from step to
 * step and is measured inside the body view. The two static height functions repeat this
 * arithmetic without a cell, so a change to a layout step must be made in both places.
 */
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
#include "UI/FriendNews/FriendNewsBlocks.h"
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

// Must equal the size FriendNewsText::styledHeight measures with, since the height found there
// becomes the frame of the text drawn here.
constexpr double kHomeFontSize = 13.5;
// The box of a shared link and its gap above, where a picture would otherwise be.
constexpr double kLinkBox = ShareLinkView::kViewHeight + 5;

double S() { return gfx::Screen::width(); }
// Text is measured and drawn at the same width, so two lines never become three.
double textWidth() { return S() - 94; }

double styledHeight(const std::string& text, const base::Value& emoArray) {
  return FriendNewsText::styledHeight(text, emoArray, textWidth());
}



// Letter paper and other item types do not count, so a post may have content items and still have
// no media.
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
  row_.addHeader(content, 10);
  seperatorLine_ = ui::View::create();
  seperatorLine_->setBackgroundColor(gfx::Color::fromRGB255(235, 235, 235));
  content.addSubview(seperatorLine_);
  bottomSeperatorL_ = ui::View::create();
  bottomSeperatorL_->setBackgroundColor(gfx::Color::fromRGB255(231, 231, 231));
  content.addSubview(bottomSeperatorL_);
  shareLinkView_ = ShareLinkView::create();
  row_.addBody(content, gfx::Rect(0, 0, S() - 94, 50), S() - 104);
  contentMsgView()->setFont(gfx::Font::systemFont(kHomeFontSize));
  contentMsgView()->setBackgroundColor(gfx::Color::clear());
  contentMsgView()->setMaxnumOfLines(2);
  // The styled text view starts detached; showText puts it into the body when there are words to
  // show.
  contentMsgView()->removeFromSuperview();
}

void HomeFriendNewsCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  // Both backgrounds cover the card, and the content sits further in by the inner insets. All
  // other positions below are relative to that inner content.
  const gfx::Rect card = bounds().insetBy(roundRectEdgeInsets());
  if (backgroundView()) backgroundView()->setFrame(card);
  if (selectedBackgroundView()) selectedBackgroundView()->setFrame(card);
  contentView().setFrame(card.insetBy(roundRectInnerEdgeInsets()));
  const double W = contentView().bounds().width();
  row_.avatarBtn->setFrame(gfx::Rect(8, 8, 40, 40));
  row_.descLabel->setFrame(gfx::Rect(61, 31, W - 139, 20));
  row_.timeLabel->setFrame(gfx::Rect(W - 96, 19, 90, 20));
  seperatorLine_->setFrame(gfx::Rect(6, 58, W - 9, 1));
  const gfx::Size size = row_.attentionRateView->sizeToFitWithHeight(10);
  const gfx::Rect strip = row_.attentionRateView->frame();
  // Only the horizontal place is renewed, because the width of the content may have changed since
  // finishBody ran. The vertical place depends on the body and is kept. With W 300 and a strip 80
  // wide, x is 208, leaving 12 free at the right.
  row_.attentionRateView->setFrame(
      gfx::Rect(W - size.width - 12, strip.y(), strip.width(), strip.height()));
}

HomeFriendNewsCell::Link HomeFriendNewsCell::linkOf(const DMPersonalSpace& post) {
  Link link;
  if (!post.extendInfo.isDictionary()) return link;
  const base::Value url = post.extendInfo["shareLink"];
  // The key decides whether there is a link, not its text: an empty address still counts as
  // present, so a caller that needs a usable one must test `url` itself.
  if (url.isNil() || !url.isPresent()) return link;
  link.present = true;
  link.url = url.stringValue();
  link.title = post.extendInfo["contentTitle"].stringValue();
  return link;
}

void HomeFriendNewsCell::placeName() {
  // The frame is set back to full width before fitting, so a short name from the cell's last use
  // does not limit the next one.
  row_.nameLabel->setFrame(gfx::Rect(61, 5, 160, 25));
  row_.nameLabel->sizeToFit();
  row_.tipsImage->setHidden(true);
}

// Must run before any filling: cells are reused, and the fill steps add views without removing old
// ones. Hiding the tip label matters for layout too, since finishBody measures from it whenever it
// is visible.
void HomeFriendNewsCell::resetRow() {
  // The loop walks a copy of the list, so removing views cannot disturb it.
  for (const auto& sub : std::vector(row_.contentImage->subviews())) sub->removeFromSuperview();
  row_.descLabel->setText(std::string());
  row_.tipLabel->setText(std::string());
  row_.tipLabel->setHidden(true);
  row_.tipsImage->setHidden(true);
  shareLinkView_->clear();
  shareLinkView_->setHidden(true);
  shareLinkView_->removeFromSuperview();
  row_.contentImage->setHidden(false);
  previewURL_.clear();
  previewImageName_.clear();
  for (const auto& sub : std::vector(row_.messageView->subviews())) sub->removeFromSuperview();
}

// Returns the height the words take, which is where attachments start. The caller passes text that
// is already cut, and the height functions must cut it with the same limit.
double HomeFriendNewsCell::showText(const std::string& text, const base::Value& emoArray) {
  if (text.empty()) {
    row_.contentLabel->setText(text);
    row_.contentLabel->setFrame(gfx::Rect(0, 0, textWidth(), 30));
    row_.messageView->addSubview(row_.contentLabel);
    // The empty label gets a frame 30 high but reports 0, so a picture moves up to the top of the
    // body.
    return 0;
  }
  // Measured from the same string and gifts that are drawn below, so frame and content agree.
  const double th = styledHeight(text, emoArray);
  contentMsgView()->setContentStr(text);
  contentMsgView()->setText(TTTabrinStyledText::textFromTabrinText(
      text, true, false, false, FriendNewsText::giftsOf(emoArray)));
  contentMsgView()->setFrame(gfx::Rect(0, 0, textWidth(), th));
  row_.messageView->addSubview(contentMsgView());
  row_.contentLabel->setText(text);
  return th;
}

// Shows one preview for all media and a summary with their total. The first item of each kind may
// set the preview; once a picture has been met, nothing replaces it. For music, picture, picture
// the note image is set first, the first picture takes over, and the summary reads "共3个附件".
// Returns the new body height.
double HomeFriendNewsCell::showAttachments(const base::Value& array, double h) {
  FriendNewsText::AttachmentKinds kinds;
  int n = 0;
  bool picture = false;
  for (const auto& item : itemsOf(array)) {
    if (!isMedia(*item)) continue;
    ++n;
    // The last branch can stand for voice alone because isMedia let only types 3 to 6 through.
    bool* seen = item->itemType == "3"   ? &kinds.pictures
                 : item->itemType == "4" ? &kinds.music
                 : item->itemType == "5" ? &kinds.videos
                                         : &kinds.voices;
    // Further items of a kind already seen add to the count but leave the preview as it is.
    if (*seen) continue;
    *seen = true;
    row_.contentImage->setFrame(h == 0 ? gfx::Rect(0, 0, 80, 80) : gfx::Rect(0, h + 5, 80, 80));
    row_.messageView->addSubview(row_.contentImage);
    // The tip label is placed in the coordinates of the content view, and 70 is the top finishBody
    // gives the body. With h 30 the picture spans 35 to 115 in the body, so the label starts at
    // 185, right under it.
    row_.tipLabel->setFrame(gfx::Rect(60, row_.contentImage->frame().maxY() + 70, 80, 20));
    // A video shows its still only while no picture has come before it.
    const bool loads = item->itemType == "3" || (item->itemType == "5" && !picture);
    if (loads) {
      previewImageName_ = "friend_news_default_image";
      previewURL_ = item->itemSubURL;
      if (item->itemSubURL.empty())
        row_.contentImage->setImage(gfx::Image::named(previewImageName_));
      else
        ButtonImageLoader::setImageWithURL(*row_.contentImage,
                                           FriendNewsText::downloadURL(item->itemSubURL),
                                           gfx::Image::named(previewImageName_));
    } else if (!picture && item->itemType != "5") {
      // Music and voice have no image of their own to load, so the address left by an earlier
      // video is dropped along with its preview.
      previewURL_.clear();
      previewImageName_ = "default_music";
      row_.contentImage->setImage(gfx::Image::named(previewImageName_));
    }
    if (item->itemType == "3") picture = true;
  }
  if (n == 0) {
    row_.tipLabel->setHidden(true);
    // Without media the body still gets 20 of space under the words.
    return h + 20;
  }
  row_.tipLabel->setText(FriendNewsText::summary(kinds, n));
  row_.tipLabel->setHidden(false);
  // After text the picture ends at h + 85, as it starts 5 lower; the 6 that finishBody adds to the
  // body covers that gap.
  return h + 80;
}

double HomeFriendNewsCell::showLink(const DMPersonalSpace& post, const std::string& title,
                                    double h) {
  row_.messageView->addSubview(shareLinkView_);
  shareLinkView_->updateWithAttachments(post.contentArray, title);
  shareLinkView_->setFrame(gfx::Rect(0, h + 5, 200, ShareLinkView::viewHeight()));
  shareLinkView_->setHidden(false);
  // The box takes the picture's place, and the hidden tip label makes finishBody measure from the
  // body instead.
  row_.contentImage->setHidden(true);
  row_.tipLabel->setHidden(true);
  return h + kLinkBox;
}

// Runs last, once the tip label has its frame and visibility, because the lowest visible part
// decides where the separator goes. With h 50 and no tip label the body spans 70 to 126, the
// separator lies at 131 and the strip at 137.
void HomeFriendNewsCell::finishBody(double h, bool onPaper) {
  const double W = contentView().bounds().width();
  row_.messageView->setFrame(gfx::Rect(60, 70, S() - 110, h + 6));
  row_.attentionRateView->setHidden(false);
  const gfx::Size size = row_.attentionRateView->sizeToFitWithHeight(10);
  double b = row_.messageView->frame().maxY();
  // The tip label hangs below the body, so when visible it is the true bottom. A paper body
  // without it is pulled up by 16.
  if (!row_.tipLabel->isHidden()) b = row_.tipLabel->frame().maxY();
  else if (onPaper) b -= 16;
  bottomSeperatorL_->setFrame(gfx::Rect(2, b + 5, 280, 1));
  row_.attentionRateView->setFrame(
      gfx::Rect(W - size.width - 12, bottomSeperatorL_->frame().maxY() + 5, size.width, 10));
}

// `ball` puts a mark on the picture, and `links` allows a shared link to replace the attachments.
// Without a post the row keeps just its header.
void HomeFriendNewsCell::showPost(const DMFriendNews& news, bool ball, bool links) {
  auto post = news.objectData().objectAs<DMPersonalSpace>();
  if (!post) return;
  double h = 0;
  auto paper = paperOf(*post);
  if (paper) {
    // Replaces the caption updateWithFriendNews has already set, so it has to come after it.
    row_.descLabel->setText("发表了一篇带信纸的日志");
    // The paper is set before the text, and the view's height is read only after both.
    row_.textView->setLetterPaper(paper);
    row_.messageView->addSubview(row_.textView);
  }
  // The mark is a child of the picture view, so it follows the picture's frame, and resetRow
  // removes it with the other children.
  if (ball) row_.contentImage->addSubview(FriendNewsBlocks::ballMark(*post));
  const std::string text = FriendNewsText::cut(post->content(), kPostTextLength);
  if (!text.empty() && paper) {
    row_.textView->setText(text);
    h += row_.textView->frame().height();
  } else {
    // Also taken for a paper post without words; the empty text then adds no height.
    h += showText(text, post->emoArray);
  }
  const Link link = links ? linkOf(*post) : Link();
  // Both calls take the height so far and return the new total, hence the assignment instead of an
  // addition.
  if (link.present) h = showLink(*post, link.title, h);
  else h = showAttachments(post->contentArray, h);
  placeName();
  finishBody(h, paper != nullptr);
}

// Hall posts ignore letter paper and shared links; cellHeightForFriendNews leaves both out for
// these types as well.
void HomeFriendNewsCell::showHall(const DMFriendNews& news) {
  auto post = news.objectData().objectAs<DMPersonalSpace>();
  if (!post) return;
  placeName();
  double h = showText(FriendNewsText::cut(post->content(), kHallTextLength), post->emoArray);
  row_.contentImage->setHidden(false);
  h = showAttachments(post->contentArray, h);
  finishBody(h, false);
}

// Handles the types whose body is not a common post. Most branches use fixed sizes that belong to
// the fixed heights in cellHeightForFriendNews, so the two change together.
void HomeFriendNewsCell::showOther(const DMFriendNews& news) {
  const double W = contentView().bounds().width();
  auto bottomBelowBody = [this](double gap) {
    bottomSeperatorL_->setFrame(gfx::Rect(2, row_.messageView->frame().maxY() + gap, 280, 1));
  };
  switch (news.type) {
    case 1000: {
      auto post = news.objectData().objectAs<DMPersonalSpace>();
      placeName();
      const double h =
          post ? showText(FriendNewsText::cut(post->content(), kHallTextLength), post->emoArray)
               : 0;
      row_.tipLabel->setFrame(gfx::Rect(15, 80, 80, 0));
      row_.messageView->setFrame(gfx::Rect(60, 70, S() - 110, h + 6));
      row_.attentionRateView->setHidden(false);
      const gfx::Size size = row_.attentionRateView->sizeToFitWithHeight(10);
      // With text 20 high the body ends at 96, the separator lies at 116 and the strip at 122,
      // inside the row height of 151.
      bottomBelowBody(20);
      row_.attentionRateView->setFrame(gfx::Rect(W - size.width - 12,
                                             bottomSeperatorL_->frame().maxY() + 5, size.width,
                                             size.height));
      return;
    }
    case 512: {
      // The new picture is the object data; the news avatar may still be the old one.
      placeName();
      row_.messageView->setFrame(gfx::Rect(60, 70, S() - 110, 80));
      // An object that is not a string, or is an empty one, falls back to the avatar; if that is
      // empty too, the body stays without a picture.
      const std::string path = news.objectData().isString() && !news.objectData().string().empty()
                                   ? news.objectData().string()
                                   : news.avatar;
      if (!path.empty()) {
        auto picture = pictureView(gfx::Rect(0, 4, 70, 71));
        picture->layer().setBorderWidth(1);
        picture->layer().setBorderColor(gfx::Color::fromRGB255(220, 220, 220));
        previewURL_ = path;
        ButtonImageLoader::setImageWithURL(*picture, CampusSingleton::convertNeedPath(path),
                                           gfx::Image::named("friend_news_default_image"));
        row_.messageView->addSubview(picture);
      }
      row_.tipLabel->setFrame(gfx::Rect(0, 71, 70, 0));
      row_.attentionRateView->setHidden(true);
      bottomBelowBody(10);
      return;
    }
    case 513: {
      placeName();
      // The frame comes first because the group cover is built to the body's bounds.
      row_.messageView->setFrame(gfx::Rect(60, 65, S() - 104, 140));
      if (auto group = news.objectData().objectAs<DMGroup>())
        row_.messageView->addSubview(FriendNewsBlocks::groupCover(*group, row_.messageView->bounds()));
      row_.tipLabel->setFrame(gfx::Rect(15, 80, 80, 0));
      row_.attentionRateView->setHidden(true);
      return;
    }
    case 514: {
      placeName();
      row_.messageView->setFrame(gfx::Rect(60, 70, S() - 106, 80));
      row_.activityName->setFrame(gfx::Rect(85, 5, 190, 30));
      row_.activityInfo->setFrame(gfx::Rect(85, 36, 190, 40));
      if (auto activity = news.objectData().objectAs<DMActivity>()) {
        // The labels start at x 85 to leave room for the activity image. When the fill reports
        // false they move to x 0 and take the full width.
        if (!FriendNewsBlocks::fillActivity(*activity, *row_.activityName, *row_.activityInfo, *row_.activityImage)) {
          const double bw = row_.messageView->bounds().width();
          row_.activityName->setFrame(gfx::Rect(0, 4, bw, 25));
          row_.activityInfo->setFrame(gfx::Rect(0, 36, bw, 40));
        }
      } else {
        // resetRow does not empty the activity image, so without an activity its old children are
        // removed here.
        for (const auto& sub : std::vector(row_.activityImage->subviews())) sub->removeFromSuperview();
      }
      row_.messageView->addSubview(row_.activityName);
      row_.messageView->addSubview(row_.activityInfo);
      row_.messageView->addSubview(row_.activityImage);
      row_.tipLabel->setFrame(gfx::Rect(15, 80, 80, 0));
      row_.attentionRateView->setHidden(true);
      return;
    }
    case 1603: {
      placeName();
      row_.messageView->setFrame(gfx::Rect(60, 70, S() - 110, 80));
      auto post = news.objectData().objectAs<DMPersonalSpace>();
      // Counts all content items, not just those isMedia accepts, so the summary gives the length
      // of the list.
      const auto items = post ? itemsOf(post->contentArray)
                              : std::vector<std::shared_ptr<ContentInfo>>();
      if (!items.empty()) {
        const gfx::Rect frame(0, 0, 70, 71);
        if (auto picture = FriendNewsBlocks::photoPreview(items, frame, previewURL_)) row_.messageView->addSubview(picture);
        // The label spans 141 to 161, so finishBody puts the separator at 166. Without items the
        // label stays hidden and the separator follows the body, at 161.
        row_.tipLabel->setFrame(gfx::Rect(60, frame.maxY() + 70, 70, 20));
        row_.tipLabel->setText(base::format("共%d张照片", static_cast<int>(items.size())));
        row_.tipLabel->setHidden(false);
      }
      finishBody(80, false);
      return;
    }
    case 8: {
      // The avatar switches from the publisher to the owner of the news, while the name label
      // keeps the user set by updateWithFriendNews.
      auto user = UserInfo::userInfoWithUserID(news.owner, news.name, news.avatar);
      row_.avatarBtn->setUser(user);
      row_.nameLabel->setFrame(gfx::Rect(60, 5, 160, 25));
      row_.nameLabel->sizeToFit();
      row_.messageView->setFrame(gfx::Rect(60, 70, S() - 110, 80));
      if (auto gift = news.objectData().objectAs<DMGift>()) FriendNewsBlocks::addGift(*row_.messageView, *gift, news.name, 0);
      row_.tipLabel->setFrame(gfx::Rect(65, 71, 70, 0));
      row_.attentionRateView->setHidden(true);
      bottomBelowBody(10);
      return;
    }
    // A duel, its answer and a hand-holding post show their two sides.
    case 4000:
    case 4001:
    case 13: {
      row_.messageView->setFrame(gfx::Rect(60, 70, S() - 110, 120));
      if (auto duel = news.objectData().objectAs<DMPKSpace>()) {
        // The duel's own time and owner replace those of the news in the header. When the object
        // data is no duel, the values from the news remain. The time is in milliseconds, hence the
        // division.
        row_.timeLabel->setText(DateExtends::prettyDateWithReference(
            base::Value(duel->time()).doubleValue() / 1000, base::Clock::now()));
        row_.avatarBtn->setUser(UserInfo::userInfoWithUserID(duel->owner, duel->name, duel->avatar));
        row_.nameLabel->setUser(row_.avatarBtn->user());
        placeName();
        if (news.type == 13) {
          row_.messageView->addSubview(FriendNewsBlocks::handHoldingPreview(*duel));
        } else {
          // Comes after placeName for two reasons: the mark is placed by the fitted name frame,
          // and placeName hides the image that carries it.
          FriendNewsBlocks::markDuelist(duel->isOwnerPKSpace(), row_.nameLabel->frame(), *row_.tipsImage);
          row_.messageView->addSubview(FriendNewsBlocks::duelPreview(*duel));
        }
      }
      row_.tipLabel->setFrame(gfx::Rect(65, 71, 70, 0));
      row_.attentionRateView->setHidden(true);
      bottomBelowBody(10);
      return;
    }
    default:
      // An unknown type is logged and shows only its header; its row height is the default 86.
      TLOG_DEBUG("home friend news of type %d has no layout", news.type);
      row_.attentionRateView->setHidden(true);
      return;
  }
}

// Entry point for friends' news; a null item leaves the cell as it was. The header is filled first
// since some branches later replace parts of it.
void HomeFriendNewsCell::updateWithFriendNews(const std::shared_ptr<DMFriendNews>& news) {
  if (!news) return;
  resetRow();
  row_.avatarBtn->setUser(UserInfo::userInfoWithUserID(news->publisher, news->name, news->avatar));
  row_.nameLabel->setUser(row_.avatarBtn->user());
  auto post = news->objectData().objectAs<DMPersonalSpace>();
  const int type = news->type;
  row_.descLabel->setText(FriendNewsText::caption(*news, post && linkOf(*post).present));
  if (row_.descLabel->text().empty()) TLOG_DEBUG("home friend news of type %d has no caption", type);
  row_.timeLabel->setText(DateExtends::prettyDateWithReference(
      base::Value(news->time).doubleValue() / 1000, base::Clock::now()));
  // The counts go in before the body is laid out, because finishBody sizes the strip to them.
  FriendNewsText::showCounts(*news, *row_.attentionRateView);
  // Set on each update, as a reused cell may come from a type that hid the line. Group and
  // activity rows do without it.
  bottomSeperatorL_->setHidden(type == 513 || type == 514);
  // Only type 0 may show a link box, which matches the single type whose height includes one.
  switch (type) {
    case 0: showPost(*news, false, true); break;
    case 14: showPost(*news, true, false); break;
    case 5001: showPost(*news, false, false); break;
    case 1: case 5000: showHall(*news); break;
    default: showOther(*news); break;
  }
}

// Must follow updateWithFriendNews type by type, with the same text limits. The width argument is
// ignored; text is measured by screen width, as it is when drawn. Null or an object of another
// class gives 86.
double HomeFriendNewsCell::cellHeightForFriendNews(const std::shared_ptr<base::Object>& item,
                                                   double /*maxWidth*/) {
  auto news = std::dynamic_pointer_cast<DMFriendNews>(item);
  if (!news) return 86;
  auto post = news->objectData().objectAs<DMPersonalSpace>();
  switch (news->type) {
    case 1000:
      if (!post) return 76 + 25 + 20 + 10;
      return 76 + styledHeight(FriendNewsText::cut(post->content(), kHallTextLength),
                               post->emoArray) + 25 + 20 + 10;
    case 1: case 5000: {
      if (!post) return 76 + 40 + 20;
      const std::string text = FriendNewsText::cut(post->content(), kHallTextLength);
      // Tests for content items of any type, while the row draws a preview only for media.
      const bool items = !itemsOf(post->contentArray).empty();
      double h = 76;
      // Text 20 high with a picture gives 76 + 20 + 120 + 20 = 236. In the row the summary then
      // ends at 195 and the strip at 216.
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
      // Without a post this is 112.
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
        // The row shows one preview however many media there are, so only the first adds height.
        // Text 20 high with one picture and no paper gives 76 + 60 + 60 + 30 + 10 = 236, the same
        // as a hall post.
        if (isMedia(*it) && !media) {
          media = true;
          h += text.empty() ? 80 : (paper ? 95 : 60);
        }
        // Paper without words still draws its view, so each such item adds room.
        if (it->contentKind() == ContentInfo::kLetterPaper && text.empty()) h += 20;
      }
      return h + (media ? 30 : 10) + 10;
    }
    // Tests only that there is object data, not that it is an activity.
    case 514: return news->objectData().isPresent() ? 166 : 116;
    case 1603: return 206;
    case 512: return 171;
    case 513: return 221;
    case 8: return 191;
    case 4000: case 13: case 4001: return 236;
    default: return 86;
  }
}

// Entry point for campus posts, which carry a message id and may be deleted. The layout is that of
// a hall post, except that a shared link may take the place of the attachments.
void HomeFriendNewsCell::updateWithCampusSpace(const std::shared_ptr<DMPersonalSpace>& post) {
  if (!post) return;
  resetRow();
  row_.contentLabel->setHidden(false);
  // Decided anew on each update, since a reused cell may have held another person's post; only the
  // current user's own posts can be deleted.
  setCanNotBeDeleted(post->publisher != CampusSingleton::sharedInstance()->currentUserID());
  // This id is what deleteCell sends later.
  setContentId(post->messageId);
  initStatus();
  row_.avatarBtn->setUser(UserInfo::userInfoWithUserID(post->publisher, post->name, post->avatar));
  row_.nameLabel->setUser(row_.avatarBtn->user());
  row_.timeLabel->setText(DateExtends::prettyDateWithReference(
      base::Value(post->time()).doubleValue() / 1000, base::Clock::now()));
  const Link link = linkOf(*post);
  // The caption needs a non-empty address, but the box below is drawn for any link that is
  // present.
  if (link.present && !link.url.empty()) row_.descLabel->setText("分享了一个链接");
  row_.attentionRateView->setcommendationCount(std::max(post->commendationCount, 0));
  row_.attentionRateView->setCommentCount(std::max(post->commentCount, 0));
  row_.attentionRateView->setShareCount(std::max(post->shareCount, 0));
  bottomSeperatorL_->setHidden(false);
  placeName();
  double h = showText(FriendNewsText::cut(post->content(), kHallTextLength), post->emoArray);
  if (link.present) {
    h = showLink(*post, link.title, h);
  } else {
    row_.contentImage->setHidden(false);
    h = showAttachments(post->contentArray, h);
  }
  finishBody(h, false);
}

// The counterpart of updateWithCampusSpace, with the same order of choice: a link wins over media.
// A null post gives 136.
double HomeFriendNewsCell::cellHeightForCampusSpace(const std::shared_ptr<DMPersonalSpace>& post,
                                                    double /*maxWidth*/) {
  double h = 76;
  if (!post) return h + 40 + 20;
  const bool media = hasMedia(*post);
  const bool link = linkOf(*post).present;
  const std::string text = FriendNewsText::cut(post->content(), kHallTextLength);
  if (!text.empty()) {
    // Text 20 high gives 156 alone and 236 with media, once the closing 20 is added.
    h += styledHeight(text, post->emoArray) + 40;
    // The link box replaces the picture in the row, and so in its height.
    if (link) h += kLinkBox;
    else if (media) h += 80;
  } else if (link) {
    h += 40 + kLinkBox;
  } else if (media) {
    // A picture without words needs 206: its summary ends at 170 and the strip at 191.
    h += 110;
  } else {
    TLOG_DEBUG("warning: CAMPUS_SPACE OR CAMPUS_SHARE 无图无文本!");
    h += 40;
  }
  return h + 10 + 10;
}

int HomeFriendNewsCell::deleteType() const { return kTaskMsgDeleteCampusPost; }

// The base class acts first, then the delete task goes out with the id stored by
// updateWithCampusSpace.
void HomeFriendNewsCell::deleteCell() {
  MsgContentCell::deleteCell();
  Global::sendMessage(deleteType(), base::Value(contentId()));
}
