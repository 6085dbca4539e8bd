/*
 * Draws one friend-news item in a reusable row and computes the height that row needs. didInit
 * creates the views once; updateWithFriendNews then resets them, fills the header and picks one
 * show method by the news type. A show method fills messageView from the top down, and most then
 * hang the counter strip and the bottom line from the frame above, so their order matters.
 * cellHeightForFriendNews adds up the same layout without any views, so a change of size in a show
 * method needs the matching change there.
 */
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
#include "UI/FriendNews/FriendNewsBlocks.h"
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

// Post text is laid out and measured at this width. If drawing and cellHeightForFriendNews used
// different widths, lines would wrap differently and the height would not fit.
constexpr double kTextWidth = 266;
constexpr double kFontSize = 13.5;

double styledHeight(const std::string& text, const base::Value& emoArray, double width) {
  return FriendNewsText::styledHeight(text, emoArray, width);
}

// Shared by showPersonalPost and cellHeightForFriendNews, so both work on the same shortened text.
std::string personalText(const DMPersonalSpace& post) {
  return FriendNewsText::cut(post.content(), FriendNewsCell::kPostTextLength);
}



}  // namespace

FriendNewsCell::FriendNewsCell() : FriendNewsCell(kReuseIdentifier) {}
FriendNewsCell::FriendNewsCell(std::string reuseIdentifier)
    : MsgContentCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
FriendNewsCell::~FriendNewsCell() = default;

// Runs the base class first, then adds views from back to front. Nothing here depends on a news
// item, so this work is not repeated when the row is reused.
void FriendNewsCell::didInit() {
  MsgContentCell::didInit();
  setClipsToBounds(true);
  auto& content = contentView();
  row_.addHeader(content, 12);
  seperatorView_ = ui::View::create();
  seperatorView_->setBackgroundColor(gfx::Color::fromRGB255(231, 231, 231));
  content.addSubview(seperatorView_);
  bottomSeperator_ = ui::View::create();
  bottomSeperator_->setBackgroundColor(gfx::Color::fromRGB255(235, 195, 154));
  content.addSubview(bottomSeperator_);
  // The body starts with an empty frame because the show methods give messageView its frame.
  row_.addBody(content, gfx::Rect(), 266);
  contentMsgView()->setFont(gfx::Font::systemFont(kFontSize));
  contentMsgView()->setMaxnumOfLines(2);
  content.addSubview(row_.nameLabel);  // to the front
}

// Places only the header and the line under it. The body gets its frames in updateWithFriendNews
// from the width the row has at that moment. For a content view 320 wide, w is 304: the caption
// spans 61 to 242 and the time 234 to 314.
void FriendNewsCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  const double w = contentView().bounds().width() - 16;
  row_.avatarBtn->setFrame(gfx::Rect(8, 8, 40, 40));
  row_.descLabel->setFrame(gfx::Rect(61, 31, w - 123, 20));
  row_.timeLabel->setFrame(gfx::Rect(w - 70, 31, 80, 20));
  seperatorView_->setFrame(gfx::Rect(3, 58, w + 10, 1));
}

// The 160 x 25 frame is a starting size that sizeToFit then adjusts. showDuel relies on the fitted
// frame to put the mark beside the name.
void FriendNewsCell::placeName(double x) {
  row_.nameLabel->setFrame(gfx::Rect(x, 4, 160, 25));
  row_.nameLabel->sizeToFit();
}

// Also unhides the strip, which updateWithFriendNews hides for every item; bodies that do not call
// this show no counters. The size depends on the counts, so they must be set before.
void FriendNewsCell::placeStrip(double below) {
  row_.attentionRateView->setHidden(false);
  const gfx::Size size = row_.attentionRateView->sizeToFitWithHeight(10);
  row_.attentionRateView->setFrame(gfx::Rect(176, below, size.width, size.height));
}

// Comes last in a body, since `y` is taken from the frame of the view above it.
void FriendNewsCell::placeBottomLine(double x, double y) {
  bottomSeperator_->setHidden(false);
  bottomSeperator_->setFrame(gfx::Rect(x, y, 280, 1));
}

// Sets the picture and records what it came from. With `imageName` the picture is a bundled one
// and previewURL_ is emptied; otherwise previewURL_ holds the sub URL and previewImageName_ the
// placeholder.
void FriendNewsCell::setPreview(const std::string& subURL, const char* imageName) {
  if (imageName) {
    previewURL_.clear();
    previewImageName_ = imageName;
    row_.contentImage->setImage(gfx::Image::named(imageName));
    return;
  }
  previewURL_ = subURL;
  previewImageName_ = "friend_news_default_image";
  // With no address the placeholder is set directly, which also replaces a picture left from the
  // row's earlier item.
  if (subURL.empty()) {
    row_.contentImage->setImage(gfx::Image::named(previewImageName_));
    return;
  }
  ButtonImageLoader::setImageWithURL(*row_.contentImage, FriendNewsText::downloadURL(subURL),
                                     gfx::Image::named(previewImageName_));
}

// Returns the height the text took, or -1 when it was not drawn here. Empty text is tested first
// and gives 0 even on paper, so an attachment then starts at the top of the body.
double FriendNewsCell::showText(const std::string& text, bool onPaper) {
  if (text.empty()) {
    row_.contentLabel->setText(text);
    row_.contentLabel->setFrame(gfx::Rect(0, 0, 266, 30));
    row_.messageView->addSubview(row_.contentLabel);
    return 0;
  }
  if (onPaper) {
    row_.textView->setText(text);
    // The text view's own frame gives the height, so the letter paper has to be set before;
    // showPersonalPost does that.
    return row_.textView->frame().height();
  }
  return -1;  // styled; the caller measures with its gifts
}

// Draws the text in whichever form fits and returns its height, which showAttachments takes as its
// starting offset.
double FriendNewsCell::showPostText(const std::string& text, const base::Value& emoArray, bool onPaper) {
  double offset = showText(text, onPaper);
  // 0 is a real height here, that of empty text; only the negative value asks for styled text.
  if (offset >= 0) return offset;
  // Text with codes draws as styled text with its emoji and gifts.
  offset = styledHeight(text, emoArray, kTextWidth);
  contentMsgView()->setContentStr(text);
  contentMsgView()->setText(TTTabrinStyledText::textFromTabrinText(
      text, true, false, false, FriendNewsText::giftsOf(emoArray)));
  contentMsgView()->setFrame(gfx::Rect(0, 0, kTextWidth, offset));
  row_.messageView->addSubview(contentMsgView());
  // contentLabel is not in the body in this case; it just carries the plain text.
  row_.contentLabel->setText(text);
  return offset;
}

// Shows one preview picture for all attachments and a line that sums them up, then returns the
// offset below them. With text 36 high the picture starts at 41 and ends at 121, and the result is
// 36 + 80 = 116; the callers' extra 6 points cover the 5-point gap.
double FriendNewsCell::showAttachments(const base::Value& array, double offset, bool hall) {
  const auto items = itemsOf(array);
  FriendNewsText::AttachmentKinds kinds;
  int count = 0;
  bool picture = false;
  // The gap separates picture and text, so it is left out when there is no text.
  const double y = offset == 0 ? 0 : offset + 5;
  for (const auto& item : items) {
    if (!isMedia(*item)) continue;
    ++count;
    bool* seen = item->itemType == "3"   ? &kinds.pictures
                 : item->itemType == "4" ? &kinds.music
                 : item->itemType == "5" ? &kinds.videos
                                         : &kinds.voices;
    // Every media item is counted above, but only the first of each kind can affect the preview.
    if (*seen) continue;
    *seen = true;
    row_.contentImage->setFrame(gfx::Rect(10, y, 80, 80));
    row_.messageView->addSubview(row_.contentImage);
    // The tip label lives in the content view while the picture lives in messageView, which starts
    // at y = 70, so 70 is added to convert.
    row_.tipLabel->setFrame(gfx::Rect(15, 70 + row_.contentImage->frame().maxY(), 80, 20));
    // A picture wins over the other kinds wherever it stands: it replaces an earlier preview, and
    // later videos or sounds leave it alone.
    if (item->itemType == "3") {
      picture = true;
      setPreview(item->itemSubURL, nullptr);
    } else if (!picture) {
      if (item->itemType == "5") setPreview(item->itemSubURL, nullptr);
      else setPreview({}, "default_music");
    }
  }
  // A hall post counts all its items, not just media, and cellHeightForFriendNews likewise
  // reserves the picture's space for any item.
  if (hall) count = static_cast<int>(items.size());
  if (count == 0 || (hall && items.empty())) {
    row_.tipLabel->setHidden(true);
    if (items.empty()) row_.tipLabel->setFrame(gfx::Rect(15, 70 + y, 80, 0));
    // No preview, so only 20 points are kept below the text instead of 80.
    return offset + 20;
  }
  row_.tipLabel->setHidden(false);
  row_.tipLabel->setText(FriendNewsText::summary(kinds, count));
  return offset + 80;
}

// Used for plain and ball posts. Each step needs the one before: paper, text height, attachments,
// body frame, strip, bottom line. With an offset of 116 the body is 122 high and ends at 192, so
// the strip starts at 197.
void FriendNewsCell::showPersonalPost(const DMFriendNews& news, bool ball) {
  auto post = news.objectData().objectAs<DMPersonalSpace>();
  // Object data of another type leaves the body empty and the strip hidden, as
  // updateWithFriendNews set them.
  if (!post) return;
  placeName(61);
  auto paper = paperOf(*post);
  if (paper) {
    row_.descLabel->setText("发表了一篇带信纸的日志");
    row_.textView->setLetterPaper(paper);
    row_.messageView->addSubview(row_.textView);
  }
  // The mark is a child of contentImage, so it appears together with the preview picture that
  // showAttachments adds.
  if (ball) row_.contentImage->addSubview(FriendNewsBlocks::ballMark(*post));
  const std::string text = personalText(*post);
  double offset = showPostText(text, post->emoArray, paper != nullptr);
  offset = showAttachments(post->contentArray, offset, false);
  row_.messageView->setFrame(gfx::Rect(8, 70, bounds().width() - 16, offset + 6));
  placeStrip(row_.messageView->frame().maxY() + 5);
  placeBottomLine(2, row_.attentionRateView->frame().maxY() + 8);
}

// Like a personal post, but cut to kHallTextLength, never on letter paper, and with the hall way
// of counting attachments.
void FriendNewsCell::showHallPost(const DMFriendNews& news) {
  auto post = news.objectData().objectAs<DMPersonalSpace>();
  if (!post) return;
  placeName(61);
  const std::string text = FriendNewsText::cut(post->content(), kHallTextLength);
  double offset = showPostText(text, post->emoArray, false);
  offset = showAttachments(post->contentArray, offset, true);
  row_.messageView->setFrame(gfx::Rect(8, 70, bounds().width() - 16, offset + 6));
  placeStrip(row_.messageView->frame().maxY() + 8);
  placeBottomLine(2, row_.attentionRateView->frame().maxY() + 5);
}

void FriendNewsCell::showSignature(const DMFriendNews& news) {
  auto post = news.objectData().objectAs<DMPersonalSpace>();
  if (!post) return;
  placeName(61);
  const std::string text = FriendNewsText::cut(post->content(), kHallTextLength);
  double offset = showPostText(text, post->emoArray, false);
  // A signature has no attachments, so the tip label is folded to zero height; it was already
  // hidden.
  row_.tipLabel->setFrame(gfx::Rect(15, 80, 80, 0));
  row_.messageView->setFrame(gfx::Rect(8, 70, bounds().width() - 16, offset + 6));
  placeStrip(row_.messageView->frame().maxY() + 8);
  placeBottomLine(2, row_.attentionRateView->frame().maxY() + 5);
}

// The picture of the object data when the news carries one, else the news avatar: the object
// is the new picture, the avatar may still be the old one.
void FriendNewsCell::showNewAvatar(const DMFriendNews& news) {
  placeName(61);
  row_.messageView->setFrame(gfx::Rect(8, 70, bounds().width() - 16, 80));
  const std::string path =
      news.objectData().isString() && !news.objectData().string().empty() ? news.objectData().string()
                                                                      : news.avatar;
  auto picture = pictureView(gfx::Rect(10, 4, 70, 71));
  // Keeps the path as received; only the loader gets the converted one. An empty path loads
  // nothing and leaves an empty picture view.
  previewURL_ = path;
  if (!path.empty())
    ButtonImageLoader::setImageWithURL(*picture, CampusSingleton::convertNeedPath(path),
                                       gfx::Image::named("friend_news_default_image"));
  row_.messageView->addSubview(picture);
  row_.tipLabel->setFrame(gfx::Rect(15, 71, 70, 0));
  placeBottomLine(2, row_.messageView->frame().maxY() + 10);
}

// The body is 140 high because groupCover's strip and logo are placed for that height.
void FriendNewsCell::showGroup(const DMFriendNews& news) {
  placeName(61);
  row_.messageView->setFrame(gfx::Rect(8, 65, bounds().width() - 16, 140));
  if (auto group = news.objectData().objectAs<DMGroup>()) {
    auto cover = FriendNewsBlocks::groupCover(*group, row_.messageView->bounds());
    cover->setUserInteractionEnabled(false);
    row_.messageView->addSubview(cover);
  }
  row_.tipLabel->setFrame(gfx::Rect(15, 80, 80, 0));
  placeBottomLine(3, row_.messageView->frame().maxY() + 10);
}

void FriendNewsCell::showActivity(const DMFriendNews& news) {
  placeName(61);
  // The frames are set back first, because an earlier activity without a picture may have moved
  // them left.
  row_.activityName->setFrame(gfx::Rect(85, 5, 190, 30));
  row_.activityInfo->setFrame(gfx::Rect(85, 36, 190, 40));
  if (auto activity = news.objectData().objectAs<DMActivity>()) {
    // With no picture for this kind, the texts move from x = 85 to 10, into the space it would
    // have taken.
    if (!FriendNewsBlocks::fillActivity(*activity, *row_.activityName, *row_.activityInfo, *row_.activityImage)) {
      row_.activityName->setFrame(gfx::Rect(10, 4, 160, 25));
      row_.activityInfo->setFrame(gfx::Rect(10, 36, 190, 40));
    }
  } else {
    for (const auto& sub : std::vector(row_.activityImage->subviews())) sub->removeFromSuperview();
  }
  row_.messageView->setFrame(gfx::Rect(8, 70, bounds().width() - 16, 80));
  row_.messageView->addSubview(row_.activityName);
  row_.messageView->addSubview(row_.activityInfo);
  row_.messageView->addSubview(row_.activityImage);
  row_.tipLabel->setFrame(gfx::Rect(15, 80, 80, 0));
  placeBottomLine(2, row_.messageView->frame().maxY() + 5);
}

void FriendNewsCell::showGift(const DMFriendNews& news) {
  placeName(60);
  row_.messageView->setFrame(gfx::Rect(8, 70, bounds().width() - 16, 80));
  if (auto gift = news.objectData().objectAs<DMGift>()) FriendNewsBlocks::addGift(*row_.messageView, *gift, news.name, 10);
  row_.tipLabel->setFrame(gfx::Rect(15, 71, 70, 0));
  placeBottomLine(2, row_.messageView->frame().maxY() + 10);
}

void FriendNewsCell::showPhotos(const DMFriendNews& news) {
  placeName(61);
  row_.messageView->setFrame(gfx::Rect(8, 70, bounds().width() - 16, 80));
  auto post = news.objectData().objectAs<DMPersonalSpace>();
  const auto items = post ? itemsOf(post->contentArray) : std::vector<std::shared_ptr<ContentInfo>>();
  if (!items.empty()) {
    const gfx::Rect frame(10, 0, 70, 71);
    if (auto picture = FriendNewsBlocks::photoPreview(items, frame, previewURL_)) row_.messageView->addSubview(picture);
    row_.tipLabel->setFrame(gfx::Rect(15, 70 + frame.maxY(), 70, 20));
    // The number is that of all items, while the picture comes from the first suitable one.
    row_.tipLabel->setText(base::format("共%d张照片", static_cast<int>(items.size())));
    row_.tipLabel->setHidden(false);
  }
  placeStrip(row_.messageView->frame().maxY() + 5);
  placeBottomLine(2, row_.attentionRateView->frame().maxY() + 8);
}

// Uses the duel's own time, owner, name and avatar in place of the ones updateWithFriendNews took
// from the news, so it has to run after them. Without duel data the news values stay.
void FriendNewsCell::showDuel(const DMFriendNews& news) {
  row_.messageView->setFrame(gfx::Rect(8, 70, bounds().width() - 16, 120));
  auto duel = news.objectData().objectAs<DMPKSpace>();
  if (duel) {
    row_.timeLabel->setText(DateExtends::prettyDateWithReference(
        base::Value(duel->time()).doubleValue() / 1000, base::Clock::now()));
    row_.avatarBtn->setUser(UserInfo::userInfoWithUserID(duel->owner, duel->name, duel->avatar));
    row_.nameLabel->setUser(row_.avatarBtn->user());
    // Placed only after the user is set, because the name's width decides where the mark goes.
    placeName(61);
    // A hand-holding post has no owner or challenger mark; the mark stays hidden from the reset.
    if (news.type == 13) {
      row_.messageView->addSubview(FriendNewsBlocks::handHoldingPreview(*duel));
    } else {
      FriendNewsBlocks::markDuelist(duel->isOwnerPKSpace(), row_.nameLabel->frame(), *row_.tipsImage);
      row_.messageView->addSubview(FriendNewsBlocks::duelPreview(*duel));
    }
  }
  row_.tipLabel->setFrame(gfx::Rect(15, 71, 70, 0));
  placeBottomLine(2, row_.messageView->frame().maxY() + 10);
}

// Resets the row, fills the header, then lets one show method build the body. The resets must come
// before the switch, since the show methods add views and unhide only what they use. A null item
// leaves the row unchanged.
void FriendNewsCell::updateWithFriendNews(const std::shared_ptr<DMFriendNews>& news) {
  if (!news) return;
  row_.avatarBtn->setUser(UserInfo::userInfoWithUserID(news->publisher, news->name, news->avatar));
  row_.nameLabel->setUser(row_.avatarBtn->user());
  // A reused row keeps nothing of its earlier item: caption, tip, mark, preview.
  row_.descLabel->setText(std::string());
  row_.tipLabel->setText(std::string());
  row_.tipLabel->setHidden(true);
  row_.tipsImage->setHidden(true);
  previewURL_.clear();
  previewImageName_.clear();
  auto post = news->objectData().objectAs<DMPersonalSpace>();
  const int type = news->type;
  row_.descLabel->setText(FriendNewsText::caption(*news, false));
  if (row_.descLabel->text().empty()) TLOG_DEBUG("friend news of type %d has no caption", type);
  row_.timeLabel->setText(DateExtends::prettyDateWithReference(
      base::Value(news->time).doubleValue() / 1000, base::Clock::now()));
  // The counts are set before the body is built, because placeStrip measures the strip by them.
  FriendNewsText::showCounts(*news, *row_.attentionRateView);
  // Goes through copies of both lists, since removing a view changes them. Emptying contentImage
  // also takes off the ball mark of an earlier post.
  for (const auto& sub : std::vector(row_.messageView->subviews())) sub->removeFromSuperview();
  for (const auto& sub : std::vector(row_.contentImage->subviews())) sub->removeFromSuperview();
  row_.attentionRateView->setHidden(true);
  // An unknown type gets a header but no body, and cellHeightForFriendNews gives it the bare 86
  // points.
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
    // A duel, its answer and a hand-holding post show their two sides.
    case 4000: case 4001: case 13: showDuel(*news); break;
    default: TLOG_DEBUG("friend news of type %d has no content block", type); break;
  }
}

// Starts from 76 for the header and adds 10 at the end; each case adds its body, strip and bottom
// line. An activity gives 76 + 70 + 10 = 156, which matches its layout: the body ends at 150, the
// line lies at 155 and is 1 high.
double FriendNewsCell::cellHeightForFriendNews(const std::shared_ptr<base::Object>& item,
                                               double maxWidth) {
  auto news = std::dynamic_pointer_cast<DMFriendNews>(item);
  if (!news) return 86;
  double h = 76;
  auto post = news->objectData().objectAs<DMPersonalSpace>();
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
        // 100 leaves room for the preview and strip, 40 for the strip alone. Text 36 high with
        // items gives 76 + 36 + 100 + 10 = 222.
        h += (text.empty() ? 0 : styledHeight(text, post->emoArray, kTextWidth)) +
             (items ? 100 : 40);
      }
      break;
    // Built from parts that agree with the hall case: with text 40, plus 60 for media; without
    // text 20, plus 80 for media or 20 for none. That is 100 with media and 40 without.
    case 0: case 14: case 5001:
      if (post) {
        const std::string text = personalText(*post);
        auto paper = paperOf(*post);
        if (text.empty()) h += 20;
        else h += (paper ? TextView::getViewHeight(text, kTextWidth, paper)
                         : styledHeight(text, post->emoArray, kTextWidth)) + 40;
        bool media = false;
        for (const auto& it : itemsOf(post->contentArray)) {
          // Only the first media item adds height, since showAttachments draws a single preview
          // however many there are.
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
    case 514: h += news->objectData().isPresent() ? 70 : 0; break;
    case 1603: h += 90; break;
    case 512: case 8: h += 75; break;
    case 513: h += 135; break;
    // The two-sided preview is 120 high, giving 206 in all, while the bottom line lies at 70 + 120
    // + 10 = 200.
    case 4000: case 4001: case 13: h += 120; break;
    default: break;
  }
  return h + 10;
}
