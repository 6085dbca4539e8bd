/*
 * Builds the detail page of one space post and answers its taps and network results. createHeader
 * sorts the post's attachments into attachmentSet_, then lets fillSharedHeader or fillNormalHeader
 * stack the views from the top down, each step handing on the y at which the next begins. Taps on
 * the pictures read the same set, so it has to be filled before the header goes up. Some labels
 * and bars are kept between builds, while the two attachment blocks are made afresh. Results
 * arrive in handleMessage, which updates the kept labels in place or passes them to the dig flow,
 * made at first need.
 */
#include "UI/DigPost/Controllers/ItemedSpaceDetailChildController.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/DateExtends.h"
#include "Toolkit/ImageAdditions.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Controllers/DigFlow.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/DigPost/Views/AttachmentDetailView.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/AttentionRateView.h"

BASE_REGISTER_CLASS(ItemedSpaceDetailChildController, SpaceDetailBaseChildController)

namespace {

// These item types double as indexes into attachmentSet_. constructAttachmentSet takes the picture
// slot as the lowest and the voice slot as the highest of an unbroken range, so a new type outside
// 3 to 6 needs that test changed too.
constexpr int kPictureSlot = 3;
constexpr int kMusicSlot = 4;
constexpr int kVideoSlot = 5;
constexpr int kVoiceSlot = 6;

// Entries that are not DMEmo objects are skipped, and a value that is not an array gives an empty
// list, so a post without gifts needs no check by the caller.
TTTabrinStyledText::Gifts giftsOfPost(const base::Value& emoArray) {
  TTTabrinStyledText::Gifts gifts;
  if (auto list = emoArray.arrayRef())
    for (const auto& emo : *list)
      if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  return gifts;
}

// A post time (milliseconds as text; 0 or less is now) in the format.
std::string postTime(const std::string& millis, const char* format) {
  // The formatter takes seconds: "1500000000000" becomes 1500000000, while "0" or a negative
  // number falls back to the clock, which is already in seconds and is not divided.
  const double ms = base::Value(millis).doubleValue();
  const double seconds = ms > 0 ? ms / 1000 : base::Clock::now();
  return DateExtends::parseDateWithFormat(seconds, format);
}

// The background starts out clear; a caller that wants a filled label, such as the level badge or
// the new-user banner, sets its colour afterwards.
std::shared_ptr<ui::Label> label(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& color) {
  auto l = ui::Label::create(frame);
  l->setFont(font);
  l->setTextColor(color);
  l->setBackgroundColor(gfx::Color::clear());
  return l;
}

std::shared_ptr<ui::View> separator(const gfx::Rect& frame, double alpha) {
  auto line = ui::View::create(frame);
  line->setBackgroundColor(gfx::Color::fromRGB255(209, 209, 209, alpha));
  line->setUserInteractionEnabled(true);
  return line;
}

// Does nothing for a null view or one that has no superview, so a header build can call it on
// members that the first build has not made yet.
void detach(const std::shared_ptr<ui::View>& view) {
  if (view && view->superview()) view->removeFromSuperview();
}

}  // namespace

ItemedSpaceDetailChildController::ItemedSpaceDetailChildController() = default;

ItemedSpaceDetailChildController::ItemedSpaceDetailChildController(std::shared_ptr<DMPersonalSpace> msg,
                                                                   std::shared_ptr<UserInfo> student,
                                                                   std::string groupId)
    : SpaceDetailBaseChildController(std::move(msg), std::move(student), std::move(groupId)) {}

ItemedSpaceDetailChildController::~ItemedSpaceDetailChildController() { clearAttachmentSet(); }

// Needs the page to be owned by a shared_ptr already, so it must not be called from the
// constructor or the destructor.
std::shared_ptr<ItemedSpaceDetailChildController> ItemedSpaceDetailChildController::me() {
  return std::static_pointer_cast<ItemedSpaceDetailChildController>(shared_from_this());
}

// Expects "messageData" holding the post object and "usedForType" holding a number. Without a post
// the page stays without a message, and the later steps guard against that: createHeader returns
// null and digFlow gives no flow.
void ItemedSpaceDetailChildController::initWithJS(const base::Value& argument) {
  auto post = argument["messageData"].objectAs<DMPersonalSpace>();
  if (!post) {
    TLOG_ERROR("no post for the space detail page: %@", argument);
    return;
  }
  initWithSpaceMessage(post, post->publisherInfo());
  setUsedForType(argument["usedForType"].intValue());
}

// Returns null as long as there is no message, so callers test the result. The request path and
// the id are fixed when the flow is made, and later calls return that same flow. It refers back to
// this page, which owns it.
DigFlow* ItemedSpaceDetailChildController::digFlow() {
  if (!digFlow_ && msg()) {
    const std::string id = msg()->messageId;
    digFlow_ = std::make_unique<DigFlow>(
        *this, kTaskMsgDigSpacePost,
        ApiURL::user("/myspace/message/%@/dig?limit=%@", {id, std::to_string(DigFlow::kRecommendationLimit)}), id);
  }
  return digFlow_.get();
}

// Also false when there is no message, so callers need no check of their own.
bool ItemedSpaceDetailChildController::isHomePost() const { return msg() && msg()->isHome; }

// ---- frames -------------------------------------------------------------------------------------

void ItemedSpaceDetailChildController::configClipView() {
  // The clip area is wider than the view by kSideReach on both sides, which leaves room for
  // pictures and strips placed at negative x. Outside topics it also starts higher by the same
  // amount and is taller by it, so the bottom edge stays put: with a reach of 10 and a view of 300
  // by 400 the frame is (-10, -10, 320, 410), ending at 400.
  const gfx::Size size = view()->bounds().size;
  clipView()->setFrame(isTopicDetail() ? gfx::Rect(-kSideReach, 0, size.width + 2 * kSideReach, size.height)
                                       : gfx::Rect(-kSideReach, -kSideReach, size.width + 2 * kSideReach,
                                                   size.height + kSideReach));
  clipView()->setBackgroundColor(gfx::Color::clear());
  clipView()->setClipsToBounds(true);
  clipView()->layer().setCornerRadius(8);
}

void ItemedSpaceDetailChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  SpaceDetailBaseChildController::viewDidLoadWithMaxSize(size);
  // The same choice as in configClipView: the table grows by the extra height that the clip view
  // has outside topics. Changing one without the other would leave the two heights out of step.
  const double extension = isTopicDetail() ? 0 : kSideReach;
  if (auto table = loadMoreTableView()) {
    // The x of kSideReach cancels the clip view's start at -kSideReach. Clipping is turned off
    // here and on the page's view, because header parts reach past the table's sides and would
    // otherwise be cut at its edge.
    table->setFrame(gfx::Rect(kSideReach, 0, size.width, size.height + extension));
    table->setClipsToBounds(false);
  }
  view()->setClipsToBounds(false);
}

// ---- header -------------------------------------------------------------------------------------

void ItemedSpaceDetailChildController::unloadHeaderControls() {
  // The function bar, the comment count and the title label are not dropped here; the next build
  // takes them up again.
  likeBtn.reset();
  commentBtn.reset();
  shareBtn.reset();
}

void ItemedSpaceDetailChildController::clearAttachmentSet() {
  for (auto& slot : attachmentSet_) slot.clear();
}

void ItemedSpaceDetailChildController::constructAttachmentSet() {
  // Emptied first because a header can be built many times, and appending to the old slots would
  // double the attachments. Within a slot the items keep the order of the post's content, so
  // front() is the first one listed.
  clearAttachmentSet();
  if (!msg()) return;
  if (auto list = msg()->contentArray.arrayRef()) {
    for (const auto& value : *list) {
      auto item = value.objectAs<ContentInfo>();
      if (!item) continue;
      const int type = base::Value(item->itemType).intValue();
      // The test also keeps the index inside the array. An item of type 1 or 9, say, is left out
      // of the slots; letter paper is looked up separately, by its content type.
      if (type >= kPictureSlot && type <= kVoiceSlot) attachmentSet_[type].push_back(item);
    }
  }
}

// An index out of range gives a shared empty list, so the returned reference stays valid. A
// reference to a real slot sees its contents change when the header is next built.
const std::vector<std::shared_ptr<ContentInfo>>& ItemedSpaceDetailChildController::attachmentSlot(int itemType) const {
  static const std::vector<std::shared_ptr<ContentInfo>> none;
  return itemType >= 0 && itemType < static_cast<int>(attachmentSet_.size()) ? attachmentSet_[itemType] : none;
}

// Searches the message's own content list rather than the slots, so it also finds the default
// paper that createHeader appends. The first match wins.
std::shared_ptr<ContentInfo> ItemedSpaceDetailChildController::letterPaper() const {
  if (!msg()) return nullptr;
  if (auto list = msg()->contentArray.arrayRef()) {
    for (const auto& value : *list) {
      auto item = value.objectAs<ContentInfo>();
      if (item && base::Value(item->contentType).intValue() == kLetterPaperContentType) return item;
    }
  }
  return nullptr;
}

// The page is both the delegate and the data source of the block, so taps on its pictures and
// questions about its music come back to the methods below. The picture insets are separate from
// the content insets so that pictures may run wider than the text.
std::shared_ptr<AttachmentDetailView> ItemedSpaceDetailChildController::makeBlock(const gfx::EdgeInsets& pictureInsets,
                                                                                 const gfx::EdgeInsets& contentInsets) {
  auto block = AttachmentDetailView::create();
  block->setDelegate(me());
  block->setDataSource(me());
  block->setImageEdgeInsets(pictureInsets);
  block->setContentEdgeInsets(contentInsets);
  return block;
}

std::shared_ptr<ui::View> ItemedSpaceDetailChildController::createHeader() {
  if (!msg()) return nullptr;
  // The order matters from here on: the slots must be rebuilt before the default paper is
  // considered and before either fill method reads them.
  unloadHeaderControls();
  constructAttachmentSet();

  // A letter-paper post with nothing attached is written on the default paper.
  bool anyAttachment = false;
  for (const auto& slot : attachmentSet_) anyAttachment = anyAttachment || !slot.empty();
  // The last condition keeps this from happening twice: once the paper has been appended,
  // letterPaper finds it on the next build.
  if (msg()->messageType == kHomePostMessageTypeLetterPaper && !anyAttachment && !letterPaper()) {
    auto paper = base::make<ContentInfo>();
    paper->contentType = std::to_string(kLetterPaperContentType);
    paper->object_data = kDefaultLetterPaper;
    // The paper is added to a copy, which then replaces the message's list; a content value that
    // is not an array is replaced by a new one. The change stays in the message object, so whoever
    // else holds that message sees the paper as well.
    base::Value items = msg()->contentArray.isArray() ? msg()->contentArray.copy() : base::Value::array();
    items.append(base::Value(paper));
    msg()->contentArray = items;
  }

  const double width = view()->bounds().width();
  // The height of 100 is provisional. The blocks take these bounds as their starting frame, and
  // the real height is set at the end, once everything has been stacked.
  auto header = ui::View::create(gfx::Rect(0, 0, width, 100));
  header->setBackgroundColor(gfx::Color::clear());
  header->setClipsToBounds(false);
  header->setUserInteractionEnabled(true);

  // From here h is the y of the next free point. A shared post whose author is missing gives 0;
  // the bar below is then still added, at the top of the header.
  double h = msg()->isShared ? fillSharedHeader(*header) : fillNormalHeader(*header);
  if (h < 1) TLOG_INFO("headerHeight : ---- %f", h);

  if (isTopicDetail()) {
    // With h at 200 on entry, the line lies at 200, the count row runs from 212 to 242 and the
    // write button from 210 to 240. Then h goes to 206, to 236 and, with the label's height of 26,
    // to 262, which leaves 20 points beneath the row.
    header->addSubview(separator(gfx::Rect(3, h, width - 6, 1), 0.4));
    h += 6;
    const double rowY = h + 6;
    auto row = ui::ImageView::create(gfx::Rect(0, rowY, 74, 30));
    row->setImage(gfx::Image::named("home_topic_detail_comment_image"));
    // Kept as a member so that handleMessage can change the number without a new header. The row
    // around it is new in each build, so the label is taken out of the old row first.
    if (!commentCountL_) {
      commentCountL_ = label(gfx::Rect(36, 0, 34, 26), gfx::Font::systemFont(14), gfx::Color::white());
      commentCountL_->setTextAlignment(gfx::TextAlignment::Center);
    } else {
      detach(commentCountL_);
    }
    commentCountL_->setText(base::format("%d", msg()->commentCount));
    row->addSubview(commentCountL_);
    header->addSubview(row);
    h += 30;
    auto write = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(width - 80 - 6, rowY - 2, 80, 30));
    write->setBackgroundImage(gfx::Image::named("tabrin_campus_space_comment_reply_write"), ui::kControlStateNormal);
    write->setBackgroundColor(gfx::Color::clear());
    // The button's action holds the page weakly. A strong pointer there could keep the page alive
    // through its own views, and a tap after the page has gone simply does nothing.
    std::weak_ptr<ItemedSpaceDetailChildController> weak = me();
    write->addTarget(weak, [weak](ui::Control&) {
      if (auto page = weak.lock()) page->actionComment();
    }, ui::kControlEventTouchUpInside);
    header->addSubview(write);
    h += commentCountL_->frame().height();
  } else {
    auto bar = functionView();
    if (!bar) {
      // The three actions are attached only when the bar is made. Attaching them again to a reused
      // bar would add a second set of targets, so a later build just moves the bar to its new y.
      bar = SocialFunctionView::create(gfx::Rect(0, h, width, kBarHeight));
      std::weak_ptr<ItemedSpaceDetailChildController> weak = me();
      bar->loveBtn()->addTarget(weak, [weak](ui::Control&) {
        if (auto page = weak.lock()) page->actionCommendate();
      }, ui::kControlEventTouchUpInside);
      bar->commentBtn()->addTarget(weak, [weak](ui::Control&) {
        if (auto page = weak.lock()) page->actionComment();
      }, ui::kControlEventTouchUpInside);
      bar->shareBtn()->addTarget(weak, [weak](ui::Control&) {
        if (auto page = weak.lock()) page->actionShare();
      }, ui::kControlEventTouchUpInside);
      setFunctionView(bar);
    } else {
      gfx::Rect frame = bar->frame();
      frame.origin.y = h;
      bar->setFrame(frame);
      detach(bar);
    }
    // The flags are text: anything but exactly "true", the empty string included, shows the title
    // for a post not yet liked or shared.
    bar->loveBtn()->setTitle(msg()->commendationFlag == "true" ? kLiked : kLike, ui::kControlStateNormal);
    bar->shareBtn()->setTitle(msg()->shareFlag == "true" ? kShared : kShare, ui::kControlStateNormal);
    bar->setShareCount(msg()->shareCount, msg()->commentCount, msg()->commendationCount);
    header->addSubview(bar);
    h += bar->frame().height() + 15;
    header->addSubview(separator(gfx::Rect(5, h, width - 10, 1), 0.6));
    h += 1;
  }
  // Replaces the provisional height with the sum reached above; the y positions of the subviews do
  // not depend on it.
  header->setFrame(gfx::Rect(0, 0, width, h));
  return header;
}

// Stacks, from the top: for a topic the title and time, then the upper block with pictures, video
// or note, then the publisher strip unless it is a topic, then the lower block with music, voice
// and text. Returns the y of the lower block's bottom edge.
double ItemedSpaceDetailChildController::fillNormalHeader(ui::View& header) {
  double y = 0;
  // Fresh blocks each build: a block keeps the players and pieces it was once filled with.
  detach(attachmentDetailView1_);
  detach(attachmentDetailView2_);
  // The negative side insets let the pictures of the upper block run kSideReach past the content
  // on both sides, while its text keeps to the content's width. A topic takes the side insets back
  // to 0 below.
  attachmentDetailView1_ = makeBlock(gfx::EdgeInsets(0, -kSideReach, 5, -kSideReach), gfx::EdgeInsets(0, 0, 5, 0));
  attachmentDetailView2_ = makeBlock(gfx::EdgeInsets(0, 0, 5, 0), gfx::EdgeInsets(0, 0, 5, 0));
  attachmentDetailView1_->setFrame(header.bounds());
  header.addSubview(attachmentDetailView1_);

  const bool topic = isTopicDetail();
  if (topic) {
    attachmentDetailView1_->setImageEdgeInsets(gfx::EdgeInsets(0, 0, 5, 0));
    if (!titleLabel_) {
      titleLabel_ = label(gfx::Rect(10, 14, header.bounds().width() - 20, 40), gfx::Font::boldSystemFont(18),
                          gfx::Color::fromRGB255(30, 30, 30));
      titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
      titleLabel_->setNumberOfLines(0);
      titleLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
    }
    // Set again for a reused label too, because a topic without a title shrinks the label to no
    // height further down.
    titleLabel_->setFrame(gfx::Rect(10, 14, header.bounds().width() - 20, 40));
    header.addSubview(titleLabel_);
    // A titled topic has its title from 14 to 54, which makes y 56, and 76 after the 20 for the
    // time. Without a title the label collapses at 0, the time takes the top 20 points and y
    // becomes 20.
    if (auto topicRecord = std::dynamic_pointer_cast<DMTopic>(msg())) {
      if (!topicRecord->title().empty()) {
        titleLabel_->setText(topicRecord->title());
        y = titleLabel_->frame().maxY() + 2;
      } else {
        titleLabel_->setText("");
        titleLabel_->setFrame(gfx::Rect(10, 0, header.bounds().width() - 20, 0));
      }
    }
    auto time = label(gfx::Rect(header.bounds().width() - 160, titleLabel_->frame().maxY(), 160, 20),
                      gfx::Font::systemFont(12), gfx::Color::fromRGB255(100, 100, 100));
    time->setTextAlignment(gfx::TextAlignment::Right);
    time->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
    time->setText(postTime(msg()->time(), "yyyy-MM-dd  HH:mm"));
    header.addSubview(time);
    y += 20;
  }

  const auto& pictures = attachmentSet_[kPictureSlot];
  const auto& videos = attachmentSet_[kVideoSlot];
  // One picture stands for the whole set, with the count passed beside it. A home post with 3
  // pictures and 1 video passes (first, 3, true); a topic passes (first, 1, false) and adds the
  // video separately. didTapImageOnAttachmentDetailView chooses what to open by the same cases, so
  // change them together.
  if (!pictures.empty()) {
    const unsigned count = static_cast<unsigned>(pictures.size());
    if (!isHomePost()) {
      attachmentDetailView1_->updateWithPhotoInfo(*pictures.front(), count, false);
    } else if (topic) {
      attachmentDetailView1_->updateWithPhotoInfo(*pictures.front(), 1, false);
      if (!videos.empty()) attachmentDetailView1_->updateWithVideoInfo(*videos.front(), static_cast<unsigned>(videos.size()));
    } else {
      attachmentDetailView1_->updateWithPhotoInfo(*pictures.front(), count, !videos.empty());
    }
  } else if (!videos.empty()) {
    attachmentDetailView1_->updateWithVideoInfo(*videos.front(), static_cast<unsigned>(videos.size()));
  }

  std::string lowerText = msg()->content();
  bool hasLowerText = !lowerText.empty();
  // Without letter paper the whole text goes to the lower block. With it the text is split: the
  // "netConstantStr" part is written on the paper and the "atConstantStr" part, if there is one,
  // goes below.
  if (auto paper = letterPaper()) {
    const std::string text = msg()->content();
    // The length is counted in UTF-16 units, not bytes: "组图" is 2 units but 6 bytes in UTF-8.
    const base::Value split = CampusSingleton::getSplitBeginAtStr(text, static_cast<int>(base::utf16Length(text)));
    attachmentDetailView1_->updateWithNoteInfo(*paper, split["netConstantStr"].stringValue());
    // A missing part and an empty one are treated alike, so the lower block gets no text at all
    // rather than an empty piece.
    hasLowerText = split["atConstantStr"].isString() && !split["atConstantStr"].stringValue().empty();
    lowerText = hasLowerText ? split["atConstantStr"].stringValue() : std::string();
  }
  // Must follow the update calls and come before the frame is read, since the height used for
  // stacking is the one the block has after its layout.
  attachmentDetailView1_->relayout();
  gfx::Rect frame = attachmentDetailView1_->frame();
  frame.origin.y = y;
  attachmentDetailView1_->setFrame(frame);
  y += frame.height();

  // Topics have no strip, so a topic page has no level, name or detail label from it; code that
  // writes to those labels later tests them for null.
  if (!topic) y = addPublisherStrip(header, y, 200);

  y += 5;
  attachmentDetailView2_->setFrame(header.bounds());
  header.addSubview(attachmentDetailView2_);
  // Empty slots are passed over, so the lower block gets no call for a kind of attachment the post
  // lacks.
  if (!attachmentSet_[kMusicSlot].empty()) attachmentDetailView2_->updateWithMusicInfos(attachmentSet_[kMusicSlot]);
  if (!attachmentSet_[kVoiceSlot].empty()) attachmentDetailView2_->updateWithVoiceInfos(attachmentSet_[kVoiceSlot]);
  if (hasLowerText) attachmentDetailView2_->updateWithText(lowerText, giftsOfPost(msg()->emoArray));
  attachmentDetailView2_->relayout();
  frame = attachmentDetailView2_->frame();
  frame.origin.y = y;
  attachmentDetailView2_->setFrame(frame);
  return y + frame.height();
}

// Returns the y below the strip or, for a new user's post, below the banner under it. The strip
// starts at -kSideReach and is wider by twice that, so it spans the card while its contents are
// placed relative to its own left edge.
double ItemedSpaceDetailChildController::addPublisherStrip(ui::View& header, double y, double nameWidth) {
  const double width = view()->bounds().width();
  auto strip = ui::ImageView::create(gfx::Rect(-kSideReach, y, width + 2 * kSideReach, kStripHeight));
  strip->setUserInteractionEnabled(true);
  strip->layer().setBorderWidth(1);
  strip->layer().setBorderColor(gfx::Color::fromRGB255(214, 216, 205));
  if (auto bg = gfx::Image::named("space_news_detail_info_bg")) strip->setImage(bg->stretchable(8, 8));
  strip->setBackgroundColor(gfx::Color::clear());
  header.addSubview(strip);

  auto avatar = TabrinAvatarButton::create(gfx::Rect(15, 6, 37, 37));
  avatar->setUser(userInfo());
  avatar->layer().setBorderWidth(1);
  avatar->layer().setBorderColor(gfx::Color::clear());
  avatar->setBackgroundColor(gfx::Color::white());
  avatar->setContentMode(ui::ContentMode::ScaleAspectFit);
  strip->addSubview(avatar);
  avatar->custominit();
  strip->bringSubviewToFront(avatar.get());

  const gfx::Rect a = avatar->frame();
  // Placed from the avatar, which ends at x 52 and starts at y 6: the level badge is at (62, 12)
  // and ends at 88 by 24, the name starts at (90, 8) and the detail line at (62, 28). Moving the
  // avatar moves all three.
  levelLabel_ = label(gfx::Rect(a.maxX() + 10, a.minY() + 6, 26, 12), gfx::Font::systemFont(9), gfx::Color::white());
  levelLabel_->setTextAlignment(gfx::TextAlignment::Center);
  levelLabel_->setBackgroundColor(gfx::Color::fromRGB255(220, 0, 7));
  levelLabel_->layer().setCornerRadius(4);
  strip->addSubview(levelLabel_);
  nameLabel_ = label(gfx::Rect(levelLabel_->frame().maxX() + 2, a.minY() + 2, nameWidth, 20), gfx::Font::systemFont(15),
                     gfx::Color::black());
  nameLabel_->setText(msg()->name);
  strip->addSubview(nameLabel_);
  detailLabel_ = label(gfx::Rect(levelLabel_->frame().minX(), levelLabel_->frame().maxY() + 4, 150, 20),
                       gfx::Font::boldSystemFont(11), gfx::Color::fromRGB255(178, 88, 37));
  strip->addSubview(detailLabel_);
  auto time = label(gfx::Rect(190, nameLabel_->frame().minY() + 2, 80, 15), gfx::Font::systemFont(12),
                    gfx::Color::fromRGB255(113, 113, 113));
  time->setText(postTime(msg()->time(), "MM-dd HH:mm"));
  strip->addSubview(time);

  // The strip begins kSideReach left of the content, so taking kSideReach and the button's own 38
  // from its width puts the button's right edge exactly at the content's right edge: for a width
  // of 300 and a reach of 10, 320 - 10 - 38 gives x 272, and the right edge at 310 in the strip is
  // 300 in the header.
  auto dig = ui::Button::create(ui::ButtonType::Custom,
                                gfx::Rect(strip->frame().width() - kSideReach - 38, 6, 38, 38));
  dig->setTitle(kDigTitle, ui::kControlStateNormal);
  if (auto* title = dig->titleLabel()) {
    title->setFont(gfx::Font::boldSystemFont(13));
    title->setTextAlignment(gfx::TextAlignment::Center);
  }
  dig->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  dig->setBackgroundImage(gfx::Image::named("space_detail_digpost_btn"), ui::kControlStateNormal);
  dig->setBackgroundImage(gfx::Image::named("space_detail_digpost_btn_focus"), ui::kControlStateHighlighted);
  std::weak_ptr<ItemedSpaceDetailChildController> weak = me();
  dig->addTarget(weak, [weak](ui::Control&) {
    if (auto page = weak.lock()) page->actionDigPost();
  }, ui::kControlEventTouchUpInside);
  // Nobody is offered a dig on their own post, nor on one that is not a home post. The button is
  // still made and handed to setDigBtn, just hidden.
  dig->setHidden(msg()->publisher == CampusSingleton::sharedInstance()->currentUserID() || !isHomePost());
  strip->addSubview(dig);
  setDigBtn(dig);
  // Comes after both labels have been made, since it returns at once if either is missing.
  setLevelTexts();
  y += kStripHeight;

  // Cleared first, so that a rebuild for a post without the flag does not keep hold of the former
  // banner.
  newUserBanner_.reset();
  if (msg()->newerFlag == 1) {
    auto banner = label(gfx::Rect(-kSideReach, y, width + 2 * kSideReach, kBannerHeight), gfx::Font::systemFont(12),
                        gfx::Color::gray());
    banner->setBackgroundColor(gfx::Color::fromRGB255(235, 235, 235));
    banner->setTextAlignment(gfx::TextAlignment::Center);
    banner->setClipsToBounds(false);
    banner->setText(kNewUserBanner);
    header.addSubview(banner);
    newUserBanner_ = banner;
    y += kBannerHeight;
  }
  return y;
}

// Fills the badge and the detail line from one of two sources. If the message carries an info
// dictionary, its types 9 and 10 are used; if not, the signed-in user's own credits serve when
// that user owns the post, and the defaults serve otherwise.
void ItemedSpaceDetailChildController::setLevelTexts() {
  if (!levelLabel_ || !detailLabel_ || !msg()) return;
  if (!msg()->messageInfo.isDictionary()) {
    auto credits = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
    if (msg()->owner == CampusSingleton::sharedInstance()->currentUserID() && credits) {
      levelLabel_->setText(base::format("Lv%d", credits->level));
      detailLabel_->setText(credits->levelTitle);
    } else {
      levelLabel_->setText("Lv0");
      detailLabel_->setText(kNoLevelTitle);
    }
    return;
  }
  const base::Value level = msg()->messageInfoForType(9);
  const base::Value title = msg()->messageInfoForType(10);
  // A level of 7 reads "Lv7". Either value may be absent without affecting the other: the badge
  // then shows "Lv0" and the line the no-level title.
  levelLabel_->setText(level.isPresent() ? base::format("Lv%@", level) : std::string("Lv0"));
  detailLabel_->setText(title.isPresent() ? title.description() : std::string(kNoLevelTitle));
}

// ---- the shared post's header -------------------------------------------------------------------

double ItemedSpaceDetailChildController::fillSharedHeader(ui::View& header) {
  // Sent synchronously because the next lines read the message's info: whatever the handler
  // changes in the message has to be there before the author is looked up.
  sendMessageSync(kSpaceMsgReadRealtime, base::Value(std::static_pointer_cast<base::Object>(msg())));
  const base::Value author = msg()->messageInfoForType(29);
  if (!author.isPresent()) return 0;
  const double width = view()->bounds().width();

  // The balloon outlives a single header, so its tap recognizer is added just once; a second one
  // would open the post twice for one tap. The page is also the recognizer's delegate and decides
  // in shouldReceiveTouch which touches count.
  if (!shareBabbleView_) {
    shareBabbleView_ = ui::ImageView::create();
    shareBabbleView_->setUserInteractionEnabled(true);
    std::weak_ptr<ItemedSpaceDetailChildController> weak = me();
    auto tap = base::make<ui::TapGestureRecognizer>(
        [weak](ui::GestureRecognizer&) {
          if (auto page = weak.lock()) page->actionTapShareBabble();
        },
        weak);
    tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(me()));
    shareBabbleView_->addGestureRecognizer(tap);
  } else {
    detach(shareBabbleView_);
  }
  // A working frame that gives the inner block its width, the balloon's less 10 on each side. The
  // true height follows after the block has been laid out.
  shareBabbleView_->setFrame(header.bounds());
  header.addSubview(shareBabbleView_);

  const gfx::EdgeInsets insets(0, 0, 5, 0);
  detach(attachmentDetailView1_);
  detach(attachmentDetailView2_);
  // Both blocks use plain insets here: the upper one sits inside the balloon, so its pictures must
  // not reach out to the card's edges.
  attachmentDetailView1_ = makeBlock(insets, insets);
  attachmentDetailView2_ = makeBlock(insets, insets);
  attachmentDetailView1_->setImageEdgeInsets(insets);
  attachmentDetailView1_->setFrame(shareBabbleView_->bounds().insetBy(gfx::EdgeInsets(10, 10, 10, 10)));
  shareBabbleView_->addSubview(attachmentDetailView1_);

  const std::string authorName = msg()->messageInfoForType(27).description();
  // A couple post shows the two people and its extend info in place of pictures, music and text.
  // The post's author is on the left and the second person, from types 33 to 35, on the right.
  if (msg()->messageInfoForType(37).intValue() == kCouplePostMessageType) {
    auto left = UserInfo::userInfoWithUserID(author.description(), authorName,
                                             msg()->messageInfoForType(28).description());
    auto right = UserInfo::userInfoWithUserID(msg()->messageInfoForType(35).description(),
                                              msg()->messageInfoForType(33).description(),
                                              msg()->messageInfoForType(34).description());
    attachmentDetailView1_->updateWithBreakInfo(msg()->extendInfo, left, right);
  } else {
    const auto& pictures = attachmentSet_[kPictureSlot];
    const auto& videos = attachmentSet_[kVideoSlot];
    if (!pictures.empty()) {
      attachmentDetailView1_->updateWithPhotoInfo(*pictures.front(), static_cast<unsigned>(pictures.size()), false);
    } else if (!videos.empty()) {
      attachmentDetailView1_->updateWithVideoInfo(*videos.front(), static_cast<unsigned>(videos.size()));
    }
    auto paper = letterPaper();
    // On letter paper the author's name is written in front of the note, as in "@Ann : hi".
    if (paper) {
      const std::string text = msg()->content();
      const base::Value split = CampusSingleton::getSplitBeginAtStr(text, static_cast<int>(base::utf16Length(text)));
      attachmentDetailView1_->updateWithNoteInfo(
          *paper, base::format("@%@ : %@", authorName, split["netConstantStr"].stringValue()));
    }
    if (!attachmentSet_[kMusicSlot].empty()) attachmentDetailView1_->updateWithMusicInfos(attachmentSet_[kMusicSlot]);
    if (!attachmentSet_[kVoiceSlot].empty()) attachmentDetailView1_->updateWithVoiceInfos(attachmentSet_[kVoiceSlot]);
    // Left out when there is paper, as the text is already written on it. Otherwise the line
    // carries the author's id too: name "Ann", id "42" and text "hi" give "@Ann(42) : hi".
    if (!paper) {
      const std::string rest = CampusSingleton::removeAtFriend(base::Value(msg()->content()));
      attachmentDetailView1_->updateWithText(base::format("@%@(%@) : %@", authorName, author.description(), rest),
                                             giftsOfPost(msg()->emoArray));
    }
  }
  attachmentDetailView1_->relayout();
  // For a block 150 high, starting at 10, y is 170: the counters lie there and the time at 175.
  // Adding 40 makes the balloon 210 high, and as it is placed at 12 the strip below starts at 222.
  double y = attachmentDetailView1_->frame().maxY() + 10;

  if (!sharedMsgRateView_) {
    sharedMsgRateView_ = AttentionRateView::create(0);
    if (auto* icon = sharedMsgRateView_->commentImageView()) icon->setImage(gfx::Image::named("sharedmsg_comment"));
    if (auto* icon = sharedMsgRateView_->shareImageView()) icon->setImage(gfx::Image::named("sharedmsg_share"));
    sharedMsgRateView_->setViewGap(12);
  }
  if (!sharedMsgTimeLabel_) {
    sharedMsgTimeLabel_ = label(gfx::Rect(), gfx::Font::systemFont(10), gfx::Color::fromRGB255(110, 110, 110));
  }
  shareBabbleView_->addSubview(sharedMsgRateView_);
  shareBabbleView_->addSubview(sharedMsgTimeLabel_);
  sharedMsgRateView_->setFrame(gfx::Rect((width - 120) / 2, y, 120, 12));
  sharedMsgRateView_->setShareCount(msg()->messageInfoForType(26).intValue(), msg()->messageInfoForType(24).intValue(),
                                    msg()->messageInfoForType(25).intValue());
  sharedMsgTimeLabel_->setFrame(gfx::Rect(width - 60, y + 5, 60, 10));
  const base::Value sharedTime = msg()->messageInfoForType(32);
  // A missing time leaves the label empty instead of showing the date that 0 would give. The value
  // is in milliseconds, hence the division.
  sharedMsgTimeLabel_->setText(sharedTime.isPresent()
                                   ? DateExtends::parseDateWithFormat(sharedTime.doubleValue() / 1000, "MM-dd hh:mm")
                                   : std::string());
  y += 40;
  shareBabbleView_->setFrame(gfx::Rect(0, 12, width, y));
  std::weak_ptr<ItemedSpaceDetailChildController> weak = me();
  // Put off to a later turn of the main loop, after the balloon has its final frame, because
  // loadBabble makes the images for the size it finds. The weak pointer lets the page go away in
  // between.
  base::MainLoop::current().performAfterDelay(weak, 0, [weak] {
    if (auto page = weak.lock()) page->loadBabble();
  });

  // The name gets 100 points here, from 90 to 190 in the strip, and so ends where the time begins.
  double running = addPublisherStrip(header, shareBabbleView_->frame().maxY(), 100);
  if (nameLabel_) nameLabel_->setText(msg()->name);

  running += 5;
  attachmentDetailView2_->setFrame(header.bounds());
  header.addSubview(attachmentDetailView2_);
  // The lower block holds what the sharer wrote, while the post being shared stays in the balloon
  // above.
  attachmentDetailView2_->updateWithText(CampusSingleton::removeAtFriend(base::Value(msg()->shareMessage)),
                                         giftsOfPost(msg()->emoArray));
  attachmentDetailView2_->relayout();
  gfx::Rect frame = attachmentDetailView2_->frame();
  frame.origin.y = running;
  attachmentDetailView2_->setFrame(frame);
  return running + frame.height();
}

// Has to run again whenever the balloon's size changes, since both the normal and the highlighted
// image are made for its present bounds. Without a shared post there is no balloon and nothing
// happens.
void ItemedSpaceDetailChildController::loadBabble() {
  if (!shareBabbleView_) return;
  const gfx::Size size = shareBabbleView_->bounds().size;
  const gfx::EdgeInsets caps(10, 56, 20, 6);
  shareBabbleView_->setImage(ImageAdditions::resizableImageWithName("sharedmsg_babble", caps, size));
  shareBabbleView_->setHighlightedImage(ImageAdditions::resizableImageWithName("sharedmsg_babble_touch", caps, size));
}

bool ItemedSpaceDetailChildController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  ui::View* touched = touch.view();
  // A tap counts on the balloon itself or on the bare area of the block in it. Touches on views
  // inside the block, such as a picture or a player, do not open the shared post.
  return touched && (touched == shareBabbleView_.get() || touched == attachmentDetailView1_.get());
}

void ItemedSpaceDetailChildController::actionTapShareBabble() {
  if (!msg()) return;
  const base::Value spaceType = msg()->messageInfoForType(36);
  const base::Value messageType = msg()->messageInfoForType(37);
  const base::Value messageId = msg()->messageInfoForType(31);
  // All three values are needed to find the post again; if one is absent the user gets a message
  // and no screen is opened.
  if (!spaceType.isPresent() || !messageType.isPresent() || !messageId.isPresent()) {
    TabrinToast::show(kIncompleteSharedPost, true);
    return;
  }
  std::shared_ptr<BaseViewController> screen;
  if (messageType.intValue() == kCouplePostMessageType) {
    // The screen is looked up by class name, so this code needs no header for it. A name that is
    // not registered, or a class that is not a BaseViewController, ends the tap without a screen.
    const base::Class* cls = base::Class::named(kCouplePostScreen);
    screen = cls ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance()) : nullptr;
    if (!screen) return;
    screen->initWithJS(base::Value::dictionary({{"messageID", base::Value(messageId.description())},
                                                {"owner", base::Value(msg()->messageInfoForType(30).description())}}));
  } else {
    // Carries just what identifies the post and its publisher. Text and attachments are not filled
    // in here, so the browser receives a post without them.
    auto shared = base::make<DMPersonalSpace>();
    shared->owner = msg()->messageInfoForType(30).description();
    shared->publisher = msg()->messageInfoForType(29).description();
    shared->avatar = msg()->messageInfoForType(28).description();
    shared->name = msg()->messageInfoForType(27).description();
    shared->messageId = messageId.description();
    shared->messageType = messageType.intValue();
    shared->spaceType = spaceType.intValue();
    auto browser = base::make<PostBrowserController>();
    browser->initWithMessageData(base::Value(std::static_pointer_cast<base::Object>(shared)));
    screen = browser;
  }
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- refreshing and results ---------------------------------------------------------------------

void ItemedSpaceDetailChildController::refreshComment() {
  SpaceDetailBaseChildController::refreshComment();
  // The shared post's counters come from the row the comment replies keep.
  if (msg() && msg()->isShared) refreshHeader();
}

bool ItemedSpaceDetailChildController::handleMessage(int type, int result, base::Value arg) {
  // When the base has taken a message, nothing below runs. The first page of comments is the
  // exception in the answer alone: it is reported as not handled even then.
  if (SpaceDetailBaseChildController::handleMessage(type, result, arg)) return type != kSpaceMsgCommentsFirst;
  if (!msg()) return false;
  if (type == kTaskMsgDigSpacePost) return digFlow() && digFlow()->handleMessage(type, result, arg);
  // Reached when the base has not taken the message. The request path is compared with this post's
  // id so that an answer meant for another post leaves the labels alone. Unlike setLevelTexts, an
  // absent value keeps the text already shown.
  if (type == kSpaceMsgCommentsFirst && result == 0 && requestPathNamesItem(arg, msg()->messageId) &&
      msg()->messageInfo.isDictionary()) {
    const base::Value level = msg()->messageInfoForType(9);
    const base::Value title = msg()->messageInfoForType(10);
    if (title.isPresent() && detailLabel_) detailLabel_->setText(title.description());
    if (level.isPresent() && levelLabel_) levelLabel_->setText(base::format("Lv%@", level));
    return false;
  }
  // Publishing and deleting name the post differently in their requests, so each has its own test;
  // for other message types the count is taken as unchanged.
  const bool countChanged = type == kTaskMsgPublishSpaceComment ? requestPathNamesItem(arg, msg()->messageId)
                            : type == kSpaceMsgDeleteComment   ? requestDeletesCommentOf(arg, msg()->messageId)
                                                               : false;
  // The number is read from the message, not worked out here, so the message must already hold the
  // new count. Pages that are not topics have no such label.
  if (countChanged && result == 0 && isTopicDetail() && commentCountL_) {
    commentCountL_->setText(base::format("%d", msg()->commentCount));
  }
  return false;
}

// ---- browsing and music -------------------------------------------------------------------------

void ItemedSpaceDetailChildController::broadcastResources(const std::vector<std::shared_ptr<ContentInfo>>& items) {
  // The items go out as one list in the given order, and an empty slot sends an empty list.
  base::Value list = base::Value::array();
  for (const auto& item : items) list.append(base::Value(item));
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, list);
}

void ItemedSpaceDetailChildController::actionBrowsePhoto() { broadcastResources(attachmentSet_[kPictureSlot]); }
void ItemedSpaceDetailChildController::actionBrowseVideo() { broadcastResources(attachmentSet_[kVideoSlot]); }
void ItemedSpaceDetailChildController::actionBrowsePhotoAndVideo() {
  // Works on a copy, so the picture slot itself does not grow. Pictures come first: with 2
  // pictures and 1 video the video is at index 2.
  auto both = attachmentSet_[kPictureSlot];
  both.insert(both.end(), attachmentSet_[kVideoSlot].begin(), attachmentSet_[kVideoSlot].end());
  broadcastResources(both);
}

// A tap on a video opens the videos. For a picture, a post that is not a home post opens pictures
// and videos together; a topic opens its pictures; any other home post opens its videos if it has
// some, else its pictures.
void ItemedSpaceDetailChildController::didTapImageOnAttachmentDetailView(AttachmentDetailView&, bool isVideo) {
  if (isVideo) return actionBrowseVideo();
  if (!isHomePost()) return actionBrowsePhotoAndVideo();
  if (isTopicDetail() || attachmentSet_[kVideoSlot].empty()) return actionBrowsePhoto();
  actionBrowseVideo();
}

std::shared_ptr<ContentInfo> ItemedSpaceDetailChildController::musicOf(const TabrinMusicControl& control) const {
  // Each player of the block carries its place among the post's music in its tag.
  const auto& music = attachmentSet_[kMusicSlot];
  // The first player has the base as its tag and gives index 0, the second gives 1. The range
  // check covers a control whose tag was never set this way or whose place is no longer in the
  // list.
  const int index = control.tag() - AttachmentDetailView::kMusicTagBase;
  if (index < 0 || index >= static_cast<int>(music.size())) return nullptr;
  return music[static_cast<std::size_t>(index)];
}

// This and the next two methods answer a player's questions through musicOf; a control that
// matches no item gets an empty value, not an error.
std::string ItemedSpaceDetailChildController::musicName(TabrinMusicControl& control) {
  auto item = musicOf(control);
  return item ? item->name : std::string();
}

std::string ItemedSpaceDetailChildController::musicURL(TabrinMusicControl& control) {
  auto item = musicOf(control);
  return item ? ResourceItem::resourceProxyURLWithContentInfo(*item) : std::string();
}

base::Value ItemedSpaceDetailChildController::musicMetaData(TabrinMusicControl& control) {
  auto item = musicOf(control);
  return item ? item->metaData : base::Value();
}

// ---- digging ------------------------------------------------------------------------------------

void ItemedSpaceDetailChildController::actionDigPost() {
  // Without a message there is no flow, and this call, like the other dig methods below, does
  // nothing.
  if (auto* flow = digFlow()) flow->actionDigPost();
}

void ItemedSpaceDetailChildController::digMessage() {
  if (auto* flow = digFlow()) flow->digMessage();
}

void ItemedSpaceDetailChildController::digMessageSuccessWithResult(const base::Value& creditMessage) {
  if (auto* flow = digFlow()) flow->digMessageSuccessWithResult(creditMessage);
}

void ItemedSpaceDetailChildController::dissmissView() {
  if (auto* flow = digFlow()) flow->dismissView();
}

void ItemedSpaceDetailChildController::didSelectView(const std::shared_ptr<base::Object>& item) {
  // The dialog is closed first, whatever was chosen; an item that is not a space post ends there.
  // For a post, a new browser is pushed on top, and this page stays beneath it in the navigation
  // stack.
  dissmissView();
  auto post = std::dynamic_pointer_cast<DMPersonalSpace>(item);
  if (!post) return;
  auto browser = base::make<PostBrowserController>();
  browser->initWithMessageData(base::Value(item));
  browser->setUsedForType(1);
  browser->setIsInSpecialArea(false);
  if (auto nav = navigationController()) nav->pushViewController(browser, true);
}
