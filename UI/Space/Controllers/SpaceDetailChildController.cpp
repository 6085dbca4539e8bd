/*
 * Builds the header above one post's comments and answers taps on its blocks. A header build first
 * sorts the post's parts by kind into attachmentSet_, which the blocks, the browse actions and the
 * music callbacks then read, so a lookup before the first build finds nothing. Most views are made
 * anew on each build, but the letter-paper view and the like/comment/share bar are kept and moved
 * into the new header. Messages go through the base first, and only dig answers are then handed to
 * a DigFlow that is created on first need.
 */
#include "UI/Space/Controllers/SpaceDetailChildController.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/DigPost/Controllers/DigFlow.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/Space/Controllers/SpaceMessageDetailController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/PostMediaBlocks.h"

BASE_REGISTER_CLASS(SpaceDetailChildController, SpaceDetailBaseChildController)

namespace {

// These bounds both filter the parts and guard the array index. The kinds run from 3 to 6 and
// attachmentSet_ has seven slots, so slots 0 to 2 stay empty and a kind used as an index must not
// exceed 6.
constexpr int kFirstAttachmentKind = ContentInfo::kPicture;
constexpr int kLastAttachmentKind = ContentInfo::kVoice;

// A string that does not parse as a colour gives gray instead of failing.
gfx::Color postHexColour(const char* hex) {
  return gfx::Color::fromHex(hex).value_or(gfx::Color::gray());
}

std::string postPictureURL(const std::string& address) {
  return address.empty() ? std::string() : CampusSingleton::convertNeedPath(address);
}

// The cache is asked with the converted address, the same form updatePhotoContentInfo loads with.
// Asking with the raw address could miss a picture that is there.
bool postPictureCached(const std::string& address) {
  return !address.empty() && net::ImageCache::shared()->isCached(postPictureURL(address));
}

}  // namespace

SpaceDetailChildController::~SpaceDetailChildController() = default;

// Needs the page to be held by a shared_ptr already, so it cannot be used from a constructor.
std::shared_ptr<SpaceDetailChildController> SpaceDetailChildController::page() {
  return std::static_pointer_cast<SpaceDetailChildController>(shared_from_this());
}

// ---- the parts by kind ------------------------------------------------------------------------

void SpaceDetailChildController::clearAttachmentSet() {
  // Empties the slots but keeps the array, so indexing by kind stays valid.
  for (auto& slot : attachmentSet_) slot.clear();
}

// Starts from empty slots, so repeated header builds do not list a part twice. Without a post the
// set is left empty.
void SpaceDetailChildController::constructAttachmentSet() {
  clearAttachmentSet();
  if (!msg()) return;
  msg()->contentArray.forEachItem([this](const base::Value& item) {
    auto info = item.objectAs<ContentInfo>();
    if (!info) return;
    const int kind = base::Value(info->itemType).intValue();
    // Parts of other kinds, letter paper among them if its kind lies outside the range, are
    // dropped here; a kind of 7 would index past the last slot.
    if (kind < kFirstAttachmentKind || kind > kLastAttachmentKind) return;
    attachmentSet_[static_cast<std::size_t>(kind)].push_back(info);
  });
}

// The reference points into attachmentSet_, so its contents change with the next
// constructAttachmentSet. An unknown kind gets a shared empty list, which lets callers test
// empty() without checking the kind first.
const std::vector<std::shared_ptr<ContentInfo>>& SpaceDetailChildController::attachmentsOfType(int itemType) const {
  static const std::vector<std::shared_ptr<ContentInfo>> none;
  if (itemType < kFirstAttachmentKind || itemType > kLastAttachmentKind) return none;
  return attachmentSet_[static_cast<std::size_t>(itemType)];
}

// ---- picture sizes ----------------------------------------------------------------------------

SpaceDetailChildController::PictureChoice SpaceDetailChildController::choosePicture(const ContentInfo& info) {
  return post_media::choosePicture(info);
}

double SpaceDetailChildController::displayHeight(const PictureChoice& choice) {
  return post_media::displayHeight(choice);
}

// ---- header -----------------------------------------------------------------------------------

void SpaceDetailChildController::unloadHeaderControls() {
  likeBtn.reset();
  commentBtn.reset();
  shareBtn.reset();
}

// Blocks stack in the order they are added, so moving an addSubView call moves the block on the
// page. Returns null, and counts no build, when there is no post.
std::shared_ptr<ui::View> SpaceDetailChildController::createHeader() {
  if (!msg()) return nullptr;
  ++headerBuilds_;
  auto me = page();
  const double w = view()->bounds().width();
  unloadHeaderControls();
  auto header = TabrinScrollableContainer::create(gfx::Rect(0, 0, w, 160));
  // Must run before the attachmentsOfType calls below, which would otherwise return the parts of
  // the previous build.
  constructAttachmentSet();
  detailImageView_.reset();
  videoImageView_.reset();
  musicControls_.clear();
  voiceControl_.reset();
  textLabel_.reset();

  const auto& pictures = attachmentsOfType(ContentInfo::kPicture);
  // Only the first picture gets a block; the count tells the block how many there are. With three
  // pictures the first is passed with a count of 3, and a tap still opens all three.
  if (!pictures.empty()) addPhotoOrVideoContentInfo(pictures.front(), *header, static_cast<int>(pictures.size()));
  const auto& videos = attachmentsOfType(ContentInfo::kVideo);
  if (!videos.empty()) addPhotoOrVideoContentInfo(videos.front(), *header, static_cast<int>(videos.size()));

  const auto& music = attachmentsOfType(ContentInfo::kMusic);
  for (std::size_t i = 0; i < music.size(); ++i) {
    // The page is passed as the data source, so a control gets its name, address and metadata from
    // the music methods at the end, which map it back to its part.
    musicControls_.push_back(post_media::addMusicControl(*header, msg()->messageId, static_cast<int>(i),
                                                         std::static_pointer_cast<TabrinMusicDataSource>(me)));
  }

  const auto& voices = attachmentsOfType(ContentInfo::kVoice);
  if (!voices.empty()) voiceControl_ = post_media::addVoiceControl(*header, msg()->messageId, *voices.front());

  // Letter paper: the text after a leading mention goes on the paper.
  std::shared_ptr<ContentInfo> paperPart;
  // A separate scan by contentKind(), since attachmentSet_ holds only the picture to voice kinds.
  // The first letter-paper part wins and later ones are ignored.
  msg()->contentArray.forEachItem([&paperPart](const base::Value& item) {
    auto info = item.objectAs<ContentInfo>();
    if (!paperPart && info && info->contentKind() == ContentInfo::kLetterPaper) paperPart = info;
  });
  std::string postText = msg()->content();
  if (paperPart) {
    auto paper = DMLetterPager::convertJson(paperPart->object_data);
    // If the split yields "@Ann " as atConstantStr and "hello" as netConstantStr, the paper shows
    // "hello" and the label below the publisher row shows "@Ann ". If it yields no dictionary, the
    // whole text goes on the paper.
    const base::Value split = CampusSingleton::getSplitBeginAtStr(
        postText, static_cast<int>(base::utf16Length(postText)));
    const std::string mention = split["atConstantStr"].stringValue();
    const std::string rest = split.isDictionary() ? split["netConstantStr"].stringValue() : postText;
    // Measured at the width it is shown at.
    if (!textView_) {
      textView_ = TextView::create(gfx::Rect(0, 0, w - 10, 100), paper);
      textView_->setUserInteractionEnabled(false);
    } else {
      // The kept view still sits in the previous header, so it is detached before it joins the new
      // one.
      textView_->removeFromSuperview();
      textView_->setLetterPaper(paper);
      textView_->setFrame(gfx::Rect(0, 0, w - 10, textView_->frame().height()));
    }
    // The text is set before the frame's height is read for the block, so a height changed by the
    // new text is the one used.
    textView_->setText(rest);
    header->addSubView(textView_, gfx::EdgeInsets(0, 0, 10, 10), textView_->frame().height());
    // From here on postText is only the mention, so the text on the paper is not repeated in the
    // label; an empty mention means no label at all.
    postText = mention;
  } else if (textView_) {
    // The post has no paper now, so a view left from an earlier build is dropped.
    textView_->removeFromSuperview();
    textView_.reset();
  }

  topView_ = ui::View::create(gfx::Rect());
  // The row starts with an empty frame and gets its size on being added. configureTopView lays
  // everything out from the row's bounds, so it has to come after.
  header->addSubView(topView_, gfx::EdgeInsets(10, 10, 10, 10), msg()->isHome ? 50 : 40);
  configureTopView(*topView_);

  post_media::addAuthorLine(*header);

  if (!postText.empty()) textLabel_ = post_media::addPostText(*header, postText, msg()->emoArray, w - 10);

  // The bar outlives the header, so its button targets are attached once, when it is created.
  // Attaching them on every build would run an action several times per tap.
  auto bar = functionView();
  if (!bar) {
    bar = SocialFunctionView::create(gfx::Rect(0, 0, w, kBarHeight));
    // The page owns the bar and the bar keeps these handlers, so a strong pointer in them would
    // keep the page alive for good.
    std::weak_ptr<SpaceDetailChildController> weak = me;
    bar->loveBtn()->addTarget(weak, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->actionCommendate();
    }, ui::kControlEventTouchUpInside);
    bar->commentBtn()->addTarget(weak, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->actionComment();
    }, ui::kControlEventTouchUpInside);
    bar->shareBtn()->addTarget(weak, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->actionShare();
    }, ui::kControlEventTouchUpInside);
    setFunctionView(bar);
  } else {
    bar->removeFromSuperview();
  }
  // The flags are strings, and anything but "true", an empty one included, shows the not-yet-done
  // title. Titles and counts are set on each build because a reused bar still carries the old
  // ones.
  bar->loveBtn()->setTitle(msg()->commendationFlag == "true" ? kLiked : kLike, ui::kControlStateNormal);
  bar->shareBtn()->setTitle(msg()->shareFlag == "true" ? kShared : kShare, ui::kControlStateNormal);
  bar->setShareCount(msg()->shareCount, msg()->commentCount, msg()->commendationCount);
  header->addSubView(bar, gfx::EdgeInsets(5, 0, 5, 0), kBarHeight);

  post_media::addClosingSeparator(*header);

  // The height of 160 given at creation was provisional; the real one is known only after the last
  // block is added.
  header->setFrame(gfx::Rect(0, 0, w, header->contentSize().height));
  return header;
}

void SpaceDetailChildController::addPhotoOrVideoContentInfo(const std::shared_ptr<ContentInfo>& info,
                                                            TabrinScrollableContainer& header, int count) {
  if (!info) return;
  std::weak_ptr<SpaceDetailChildController> weak = page();
  // Anything that is not a picture is treated as a video, both for the tap and for which view is
  // remembered.
  const bool picture = base::Value(info->itemType).intValue() == ContentInfo::kPicture;
  auto view = post_media::addPictureBlock(header, *info, count, std::weak_ptr<base::Object>(weak), [weak, picture] {
    auto self = weak.lock();
    if (!self) return;
    if (picture) {
      self->actionBrowsePhoto();
    } else {
      self->actionBrowseVedio();
    }
  });
  if (picture) {
    // Held weakly: the header owns the block, so detailImageView() returns null once that view is
    // gone.
    detailImageView_ = view;
  } else {
    videoImageView_ = view;
  }
}

// Positions follow from the row's size. In a row 300 wide and 50 high the name starts at 60 and is
// 200 wide, ending at 260, just short of the dig button at 262.
void SpaceDetailChildController::configureTopView(ui::View& row) {
  const double h = row.bounds().height();
  const double r = row.bounds().width();
  auto avatar = TabrinAvatarButton::create(gfx::Rect(0, 0, h, h));
  avatar->custominit();
  avatar->setUser(userInfo());
  row.addSubview(avatar);
  // Until the post is marked complete the row shows the avatar alone; a header built after that
  // adds the name, the time and, for a home post, the dig button.
  if (!spaceMessageCompleted()) return;

  auto name = TabrinNameLabel::create(gfx::Rect(h + 10, 0, r - h - 50, 20));
  name->setBackgroundColor(gfx::Color::clear());
  if (auto* text = name->textLabel()) {
    text->setTextColor(postHexColour("555555"));
    text->setFont(gfx::Font::systemFont(16));
  }
  name->setUser(userInfo());
  row.addSubview(name);

  auto when = ui::Label::create(gfx::Rect(h + 10, 22, r - h - 10, 20));
  when->setBackgroundColor(gfx::Color::clear());
  when->setFont(gfx::Font::systemFont(13));
  when->setTextColor(postHexColour("6D6D6D"));
  // The post's time is in milliseconds, so 90500 becomes 90.5 seconds. Reading it as a double
  // keeps values too large for a 32-bit integer.
  when->setText(DateExtends::parseDateWithFormat(base::Value(msg()->time()).doubleValue() / 1000, "MM月dd日 HH:mm"));
  row.addSubview(when);

  if (!msg()->isHome) return;
  auto dig = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(r - 38, 20, 40, 40));
  dig->setTitle(kDigTitle, ui::kControlStateNormal);
  dig->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  dig->titleLabel()->setFont(gfx::Font::boldSystemFont(13));
  dig->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
  dig->setBackgroundImage(gfx::Image::named("space_detail_digpost_btn"), ui::kControlStateNormal);
  dig->setBackgroundImage(gfx::Image::named("space_detail_digpost_btn_focus"), ui::kControlStateHighlighted);
  std::weak_ptr<SpaceDetailChildController> weak = page();
  dig->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->actionDigPost();
  }, ui::kControlEventTouchUpInside);
  // The user's own posts and ball posts cannot be dug from here. The button is still created and
  // registered, only hidden.
  dig->setHidden(msg()->publisher == CampusSingleton::sharedInstance()->currentUserID() ||
                 msg()->messageType == kBallMessageType);
  row.addSubview(dig);
  setDigBtn(dig);
}

void SpaceDetailChildController::updatePhotoContentInfo(const ContentInfo& info) {
  auto view = detailImageView();
  // Only a picture already in the cache is set, so this does not start a download, and a page
  // whose header block is gone is left alone.
  if (!view || base::Value(info.itemType).intValue() != ContentInfo::kPicture || !postPictureCached(info.itemURL)) return;
  ButtonImageLoader::setImageWithURL(*view, postPictureURL(info.itemURL), gfx::Image::named("common_pic_default"));
}

// A picture cached after the header was built, for instance while another screen was on top, gets
// into the block when the page appears again.
void SpaceDetailChildController::viewWillAppear(bool animated) {
  SpaceDetailBaseChildController::viewWillAppear(animated);
  const auto& pictures = attachmentsOfType(ContentInfo::kPicture);
  if (!pictures.empty()) updatePhotoContentInfo(*pictures.front());
}

// ---- actions ----------------------------------------------------------------------------------

void SpaceDetailChildController::actionBrowsePhoto() {
  // Sends all the pictures in the post's order, not just the one on show. The browser is reached
  // by a broadcast message, so this page does not hold it.
  base::Value list = base::Value::array();
  for (const auto& info : attachmentsOfType(ContentInfo::kPicture)) list.append(base::Value(info));
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, list);
}

void SpaceDetailChildController::actionBrowseVedio() {
  base::Value list = base::Value::array();
  for (const auto& info : attachmentsOfType(ContentInfo::kVideo)) list.append(base::Value(info));
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, list);
}

// Created on first use and owned by the page, so callers must not keep the pointer beyond it. The
// post's id is fixed at that moment, and without a post the result is null, which callers check.
DigFlow* SpaceDetailChildController::digFlow() {
  if (!digFlow_ && msg()) {
    const std::string id = msg()->messageId;
    digFlow_ = std::make_unique<DigFlow>(
        *this, kTaskMsgDigSpacePost,
        ApiURL::user("/myspace/message/%@/dig?limit=%@", {id, std::to_string(DigFlow::kRecommendationLimit)}), id);
  }
  return digFlow_.get();
}

void SpaceDetailChildController::actionDigPost() {
  if (auto* flow = digFlow()) flow->actionDigPost();
}

void SpaceDetailChildController::digMessageSuccessWithResult(const base::Value& creditMessage) {
  if (auto* flow = digFlow()) flow->digMessageSuccessWithResult(creditMessage);
}

void SpaceDetailChildController::dissmissView() {
  if (auto* flow = digFlow()) flow->dismissView();
}

void SpaceDetailChildController::didSelectView(const std::shared_ptr<base::Object>& item) {
  // The dialog closes whatever was chosen; the cast then lets only a post go on to its own detail
  // screen.
  dissmissView();
  auto post = std::dynamic_pointer_cast<DMPersonalSpace>(item);
  if (!post) return;
  auto screen = base::make<SpaceMessageDetailController>(post, post->publisherInfo());
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

bool SpaceDetailChildController::handleMessage(int type, int result, base::Value arg) {
  // The base sees each message first and its return value is not used. True comes back only for a
  // dig answer that the flow accepts; any other type returns false.
  SpaceDetailBaseChildController::handleMessage(type, result, arg);
  if (type != kTaskMsgDigSpacePost) return false;
  auto* flow = digFlow();
  return flow && flow->handleMessage(type, result, arg);
}

// ---- music controls ---------------------------------------------------------------------------

const ContentInfo* SpaceDetailChildController::musicPartOf(const TabrinMusicControl& control) const {
  // The pointer refers to a part held by attachmentSet_, so use it at once and do not store it
  // across a header build. Callers handle null by returning an empty value.
  return post_media::musicPartOf(attachmentsOfType(ContentInfo::kMusic), control);
}

std::string SpaceDetailChildController::musicName(TabrinMusicControl& control) {
  const ContentInfo* part = musicPartOf(control);
  return part ? part->name : std::string();
}

std::string SpaceDetailChildController::musicURL(TabrinMusicControl& control) {
  const ContentInfo* part = musicPartOf(control);
  // The player gets a proxy address made from the part, not the part's raw itemURL.
  return part ? ResourceItem::resourceProxyURLWithContentInfo(*part) : std::string();
}

base::Value SpaceDetailChildController::musicMetaData(TabrinMusicControl& control) {
  // Each control its own part's metadata, so the second song shows its own length.
  const ContentInfo* part = musicPartOf(control);
  return part ? part->metaData : base::Value();
}
