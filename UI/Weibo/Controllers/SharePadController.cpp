/*
 * Slides a grid of share targets up over a host screen and carries one tap through to a post, a
 * message, a copied link or the friend picker. A tap lands in actionShare; targets that depend on
 * a web link pass needsLinkRequest and reach goOnWithShare either at once or after handleMessage
 * has taken the server's answer. currentShareType_, shareObject_ and shareInfo_ hold the choice
 * across these waits, so late answers act on the latest tap. The data source and the host are held
 * weakly and can vanish between steps. Paths that complete a share end in dismiss, which detaches
 * the pad from its host.
 */
#include "UI/Weibo/Controllers/SharePadController.h"

#include <algorithm>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Pasteboard.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Net/ImageDownloader.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/ImageAdditions.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/PersonalMessage/Controllers/FriendPickerController.h"
#include "UI/Weibo/Controllers/WechatConnector.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "UI/Weibo/Controllers/WeiboPostTask.h"

BASE_REGISTER_CLASS(SharePadController, BaseViewController)

namespace share_pad {

constexpr double kTitleHeight = 15;
// Both limits count UTF-16 units, since they are handed to cutToUtf16Limit, so they are neither
// byte counts nor numbers of visible characters.
constexpr std::size_t kMomentsTitleLimit = 512;
constexpr std::size_t kDescriptionLimit = 1024;

// A picture of the app's own resources stands for an item without a picture of its own.
constexpr const char* kBundleScheme = "bundle:";

// Marks a resource name so that it can travel in the same string as a network address: "Icon"
// becomes "bundle:Icon", and bundleImage later cuts the seven leading characters off again.
std::string bundleImageURL(const std::string& name) { return kBundleScheme + name; }

std::shared_ptr<gfx::Image> bundleImage(const std::string& url) {
  const std::string scheme = kBundleScheme;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. A null result tells shareToWechat that the address has to be downloaded.
  if (url.rfind(scheme, 0) != 0) return nullptr;
  return gfx::Image::named(url.substr(scheme.size()));
}

// The message takes its thumbnail as raw bytes in a string; a missing image gives an empty string
// instead of a crash on the null pointer.
std::string pngOf(const std::shared_ptr<gfx::Image>& image) {
  if (!image) return {};
  const base::Bytes bytes = image->pngData();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace share_pad

// The row order decides the grid order, because offeredShareTypes walks this table from top to
// bottom. The table is a function-local static, so the pointers handed out by targetOf stay valid
// after the call.
const std::array<SharePadController::Target, 9>& SharePadController::targets() {
  static const std::array<Target, 9> kTargets = {{
      {kOwnSpace, "个人空间", "share_myspace", -1, 0},
      {kFriends, "四方校园好友", "share_friends", -1, 0},
      {kCampusHall, "校园大厅", "share_campus", -1, 0},
      {kWechatFriend, "微信好友", "share_wechat_friend", -1, 1000},
      {kWechatMoments, "微信朋友圈", "share_wechat_moments", -1, 1000},
      {kRenren, "人人网", "share_renren", WeiboManager::kRenren, 100},
      {kQQ, "腾讯微博", "share_tencent_weibo", WeiboManager::kQQ, 10},
      {kSina, "新浪微博", "share_sina_weibo", WeiboManager::kSina, 1},
      {kCopyLink, "复制链接", "share_copylink", -1, 0},
  }};
  return kTargets;
}

// Returns null for a share type outside the table, such as the initial -1 of currentShareType_, so
// callers with an unchecked type must test the result.
const SharePadController::Target* SharePadController::targetOf(int shareType) {
  for (const Target& t : targets())
    if (t.shareType == shareType) return &t;
  return nullptr;
}

// Gives -1 both for an unknown share type and for a target that has no outside service;
// shareToOutside stops on any negative value.
int SharePadController::weiboTypeOf(int shareType) {
  const Target* t = targetOf(shareType);
  return t ? t->weiboType : -1;
}

// Drops targets without reordering the rest. A guest without the messaging app and with a null
// data source gets 4, 2, 3, 8: the first three rows go for the guest, the next two for the missing
// app, and the null source skips the last test.
std::vector<int> SharePadController::offeredShareTypes(bool guest, bool wechatInstalled, WeiboDataSource* dataSource) {
  std::vector<int> out;
  for (const Target& t : targets()) {
    const int type = t.shareType;
    if (guest && (type == kOwnSpace || type == kFriends || type == kCampusHall)) continue;
    if (!wechatInstalled && (type == kWechatFriend || type == kWechatMoments)) continue;
    if (dataSource && !dataSource->isEnabledShareType(type)) continue;
    out.push_back(type);
  }
  return out;
}

std::shared_ptr<gfx::Image> SharePadController::wechatThumbnail(const std::shared_ptr<gfx::Image>& image) {
  if (!image) return nullptr;
  const gfx::Size size = image->size();
  // The test estimates four bytes for each unit of area, not the size of the PNG. A 90 x 90 image
  // gives 32400 and is returned untouched; 91 x 91 gives 33124, which is over 32768, and is scaled
  // and cropped.
  if (size.width * size.height * 4 <= kThumbnailBytes) return image;
  return ImageAdditions::imageByScalingAndCroppingForSize(*image, gfx::Size(kThumbnailSide, kThumbnailSide));
}

void SharePadController::showSharePadInController(const std::shared_ptr<ui::ViewController>& controller,
                                                  const std::shared_ptr<WeiboDataSource>& dataSource) {
  // This local pointer holds the pad until showInController adds it to a host. If no host is
  // found, nothing is attached and the pad goes when the function returns.
  auto pad = base::make<SharePadController>();
  pad->showInController(controller, dataSource);
}

SharePadController::SharePadController() = default;

SharePadController::~SharePadController() = default;

void SharePadController::didInit() {
  BaseViewController::didInit();
  weiboManager_ = WeiboManager::current();
}

// Needs an object already owned by a shared pointer, so it must not be called from the
// constructor.
std::shared_ptr<SharePadController> SharePadController::self() {
  return std::static_pointer_cast<SharePadController>(shared_from_this());
}

void SharePadController::showInController(const std::shared_ptr<ui::ViewController>& controller,
                                          const std::shared_ptr<WeiboDataSource>& dataSource) {
  std::shared_ptr<ui::ViewController> host;
  // Climbs from the given controller to the first one that is a container or sits directly in a
  // navigation controller. For a list inside a page inside a navigation controller, the list is
  // passed over and the page becomes the host, so the pad covers the whole page and not just the
  // list.
  for (auto c = controller; c; c = c->parentViewController()) {
    auto parent = c->parentViewController();
    if (std::dynamic_pointer_cast<TabrinContainerController>(c) ||
        std::dynamic_pointer_cast<ui::NavigationController>(parent)) {
      host = c;
      break;
    }
  }
  if (!host) {
    TLOG_WARN("no screen to show the share pad in");
    return;
  }
  // Both must be set before layoutPad and any tap: the grid is filtered by the data source, and
  // dismiss does nothing without a host.
  dataSource_ = dataSource;
  host_ = host;
  host->addChildViewController(self());
  // The frame comes before layoutPad, which takes all its measures from the view's bounds.
  view()->setFrame(host->view()->bounds());
  host->view()->addSubview(view());
  didMoveToParentViewController(host.get());
  layoutPad();
  const gfx::Rect bounds = view()->bounds();
  // layoutPad has left the backdrop transparent and the panel just below the bottom edge, so this
  // animation has a start to move from. In a view 568 high the panel's top goes from 568 to 248.
  ui::View::animate(kAnimation, [this, bounds] {
    backdrop_->setAlpha(kBackdropAlpha);
    padView_->setFrame(gfx::Rect(0, bounds.height() - kPadHeight, bounds.width(), kPadHeight));
  });
}

void SharePadController::layoutPad() {
  // The views are built once; a second call would otherwise stack another backdrop and another set
  // of buttons on the first.
  if (laidOut_) return;
  laidOut_ = true;
  const gfx::Rect bounds = view()->bounds();
  view()->setBackgroundColor(gfx::Color::clear());
  // The tap handlers live in controls that the pad itself holds through its views. A strong
  // pointer in them would close a cycle and the pad would never be freed.
  std::weak_ptr<SharePadController> weakSelf = self();

  auto backdrop = ui::Button::create(ui::ButtonType::Custom, bounds);
  backdrop->setBackgroundColor(gfx::Color::fromWhite(0));
  backdrop->setAlpha(0);
  backdrop->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto s = weakSelf.lock()) s->dismiss();
  }, ui::kControlEventTouchUpInside);
  backdrop_ = backdrop;
  view()->addSubview(backdrop_);

  // Starts with its top edge at the view's bottom edge, out of sight until showInController slides
  // it up.
  padView_ = ui::View::create(gfx::Rect(0, bounds.height(), bounds.width(), kPadHeight));
  padView_->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  view()->addSubview(padView_);

  grid_ = ui::View::create(gfx::Rect(kGridInset, kGridTop, bounds.width() - 2 * kGridInset, kGridHeight));
  grid_->setBackgroundColor(gfx::Color::clear());
  padView_->addSubview(grid_);
  // With a view 320 wide the grid is 280 wide and a cell about 93.3 x 80.7.
  const double cellWidth = grid_->bounds().width() / 3;
  const double cellHeight = kGridHeight / 3;

  // Uses the same offset as the first button's picture plus the grid's inset, so the heading lines
  // up with the left edge of the first column.
  auto header = ui::Label::create(gfx::Rect(kGridInset + (cellWidth - kButtonSize) / 2, 6, 100, 20));
  header->setText("分享到");
  header->setFont(gfx::Font::systemFont(16));
  header->setBackgroundColor(gfx::Color::clear());
  padView_->addSubview(header);

  // Evaluated once, when the pad is built, so a later change of user, installed app or enabled
  // targets does not alter this pad. The pointer returned by lock() lives until the whole call has
  // ended, which keeps the raw pointer valid inside it.
  const auto offered = offeredShareTypes(CampusSingleton::sharedInstance()->isGuestUser(), WechatConnector::isInstalled(),
                                         dataSource_.lock().get());
  for (std::size_t k = 0; k < offered.size(); ++k) {
    // Cannot be null here, because the offered types were taken from the same table.
    const Target* t = targetOf(offered[k]);
    // Cells fill row by row from the index among the offered targets, so a target left out leaves
    // no gap. The fifth one, k = 4, lands in the middle column of the second row.
    const double cellX = static_cast<double>(k % 3) * cellWidth;
    const double cellY = static_cast<double>(k / 3) * cellHeight;
    auto button = ui::Button::create(
        ui::ButtonType::Custom, gfx::Rect(cellX + (cellWidth - kButtonSize) / 2, cellY + 10, kButtonSize, kButtonSize));
    button->setBackgroundImage(gfx::Image::named(t->image), ui::kControlStateNormal);
    // The tag is the only link from a button back to its target: the tap handler passes it to
    // actionShare and buttonOf searches by it.
    button->setTag(t->shareType);
    button->addTarget(weakSelf, [weakSelf](ui::Control& c) {
      if (auto s = weakSelf.lock()) s->actionShare(c.tag());
    }, ui::kControlEventTouchUpInside);
    grid_->addSubview(button);
    buttons_.push_back(button);
    const double buttonBottom = cellY + 10 + kButtonSize;
    // Centres the title in the strip between the picture and the cell's bottom. In the first row
    // the picture ends at 60 and the cell at about 80.7; taking off 15 for the title leaves 5.7,
    // so the title starts at about 62.8.
    const double labelY = buttonBottom + ((cellY + cellHeight) - buttonBottom - share_pad::kTitleHeight) / 2;
    auto title = ui::Label::create(gfx::Rect(cellX, labelY, cellWidth, share_pad::kTitleHeight));
    title->setText(t->title);
    title->setFont(gfx::Font::systemFont(12));
    title->setTextAlignment(gfx::TextAlignment::Center);
    title->setBackgroundColor(gfx::Color::clear());
    // The target's name under its picture takes the tap as well.
    ControlAdditions::makeCaptionOfButton(*title, button);
    grid_->addSubview(title);
  }

  auto line = ui::View::create(gfx::Rect(0, kLineTop, bounds.width(), 1));
  line->setBackgroundColor(gfx::Color::fromRGB255(223, 223, 223));
  padView_->addSubview(line);

  auto cancel = ui::Button::create(ui::ButtonType::Custom, gfx::Rect((bounds.width() - 70) / 2, kCancelTop, 70, 35));
  cancel->setBackgroundImage(gfx::Image::named("share_cancel"), ui::kControlStateNormal);
  cancel->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto s = weakSelf.lock()) s->dismiss();
  }, ui::kControlEventTouchUpInside);
  padView_->addSubview(cancel);

  progress_ = ui::ProgressHUD::create(grid_);
}

// Null when the target was not offered. The pointer is borrowed from buttons_ and must not outlive
// the pad's buttons.
ui::Button* SharePadController::buttonOf(int shareType) const {
  for (const auto& b : buttons_)
    if (b->tag() == shareType) return b.get();
  return nullptr;
}

void SharePadController::dismiss() {
  // Comes before the early return, so a pending thumbnail download is dropped in any case.
  // Clearing the flag also makes a callback that still arrives return without sending.
  if (loadingImage_) {
    net::ImageDownloader::shared().cancelForOwner(weak_from_this());
    loadingImage_ = false;
  }
  auto host = host_.lock();
  // dismissing_ is not set back, so a second tap during the closing animation cannot start another
  // one. A pad is closed once and not shown again.
  if (!host || dismissing_) return;
  dismissing_ = true;
  // Held by the completion handler, because removing the pad from its parent drops the host's
  // reference while the handler is still using the pad.
  auto keep = self();
  const gfx::Rect bounds = view()->bounds();
  ui::View::animate(
      kAnimation,
      [this, bounds] {
        backdrop_->setAlpha(0);
        padView_->setFrame(gfx::Rect(0, bounds.height(), bounds.width(), kPadHeight));
      },
      [keep](bool) {
        keep->view()->removeFromSuperview();
        keep->willMoveToParentViewController(nullptr);
        keep->removeFromParentViewController();
        keep->host_.reset();
      });
}

void SharePadController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (!authoring_) return;
  // Back from the authorisation page: once, and never authorising again. A service may still
  // be finishing the sign-in (QQ asks for the open id after its page has gone): the share then
  // goes on when the manager reports the account authorised.
  authoring_ = false;
  const int weiboType = weiboTypeOf(currentShareType_);
  if (weiboManager_ && weiboManager_->isAuthValidForWeiboType(weiboType)) {
    shareToOutside(false);
  } else {
    // handleMessage picks the share up from here when the reported service matches the current
    // target; a new tap clears the flag in actionShare.
    awaitingAuthorisation_ = true;
  }
}

// A link answer returns false even when it was used, while an authorisation returns true whether
// or not a share was waiting for it.
bool SharePadController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSharePostLink:
      // Other link answers can pass through here too, so this one needs both a request of this pad
      // still out and an address with the current message id.
      if (!linkRequestOut_ || !isOwnLinkAnswer(arg)) return false;
      linkRequestOut_ = false;
      shareHtmlURL_ = result == 0 ? arg["response"].stringValue() : std::string();
      if (!arg["response"].isString()) shareHtmlURL_.clear();
      // Set for failures as well. needsLinkRequest then lets the next tap through with an empty
      // link instead of asking again.
      shareHtmlURLRequested_ = true;
      hideProgress();
      // Goes on with the latest tap, not the one that sent the request. If copy link is tapped and
      // then QQ during the wait, the answer leads to a QQ post; if friends was tapped last,
      // goOnWithShare does nothing.
      goOnWithShare(currentShareType_, true);
      return false;
    case kTaskMsgOutsideAuthorized:
      // While the pad is up, nobody else acts on an authorisation. The retry comes when the
      // pad shows again, or here when the sign-in ended after that.
      if (awaitingAuthorisation_ && result == weiboTypeOf(currentShareType_)) {
        awaitingAuthorisation_ = false;
        shareToOutside(false);
      }
      return true;
    default:
      return false;
  }
}

void SharePadController::actionShare(int shareType) {
  auto dataSource = dataSource_.lock();
  if (!dataSource) return;
  currentShareType_ = shareType;
  // A new choice gives up a share that was still waiting for its sign-in.
  awaitingAuthorisation_ = false;
  shareObject_ = dataSource->shareObject();
  // An empty object stands in for a missing one, so the steps below can read its fields without a
  // null test.
  if (!shareObject_) shareObject_ = base::make<ShareObject>();
  shareInfo_.message_id = shareObject_->shareMessageID;
  shareInfo_.type = shareObject_->isNews ? 2 : 1;
  const Target* target = targetOf(shareType);
  shareInfo_.share_value = target ? target->shareValue : 0;

  switch (shareType) {
    case kOwnSpace:
      // The data source does this share itself. The pad closes after a share and stays open after
      // the refusal text, so another target can be chosen.
      if (dataSource->canShareToPersonalSpace()) {
        dataSource->shareToPersonalSpace();
        dismiss();
      } else {
        showToast(kNoOwnSpaceText);
      }
      return;
    case kCampusHall:
      if (dataSource->canShareToCampusSpace()) {
        dataSource->shareToCampusSpace();
        dismiss();
      } else {
        showToast(kNoCampusHallText);
      }
      return;
    case kFriends:
      openFriendPicker();
      return;
    case kCopyLink:
    case kQQ:
    case kSina:
    case kRenren:
    case kWechatFriend:
    case kWechatMoments:
      // When this returns true the share is parked, and handleMessage continues it from
      // currentShareType_.
      if (needsLinkRequest()) return;
      goOnWithShare(shareType, true);
      return;
    default:
      return;
  }
}

bool SharePadController::isOwnLinkAnswer(const base::Value& arg) const {
  const base::Value url = arg["VxUploadModule_url"];
  if (!url.isString()) return true;  // a failure without its address
  // The closing question mark ends the id: a search for "/campus/link/12?" does not match the
  // address of message 123.
  return url.stringValue().find("/campus/link/" + shareInfo_.message_id + "?") != std::string::npos;
}

// Relies on actionShare having set shareObject_ and shareInfo_ for this tap.
bool SharePadController::needsLinkRequest() {
  if (!shareHtmlURL_.empty() || shareHtmlURLRequested_) return false;
  auto dataSource = dataSource_.lock();
  // A data source may claim a link of its own and still give an empty one; the server is asked in
  // that case.
  if (dataSource && dataSource->shareHtmlURL()) {
    shareHtmlURL_ = shareObject_->shareLink;
    if (!shareHtmlURL_.empty()) return false;
  }
  // A further tap during the wait shares the request already out.
  if (linkRequestOut_) return true;
  // Set before sending, because handleMessage ignores an answer that finds this flag off.
  linkRequestOut_ = true;
  showProgress();
  // For a news item with id 42 the path is "/campus/link/42?type=2"; isOwnLinkAnswer looks for the
  // same path in the answer, so the two must change together.
  sendMessage(kTaskMsgSharePostLink,
              base::Value(ApiURL::user("/campus/link/%@?type=%@",
                                       {shareInfo_.message_id, shareObject_->isNews ? "2" : "1"})));
  return true;
}

// Called once the link question is settled, which can also mean an empty link; each branch deals
// with that itself.
void SharePadController::goOnWithShare(int shareType, bool authorisationAllowed) {
  switch (shareType) {
    case kQQ:
    case kSina:
    case kRenren:
      shareToOutside(authorisationAllowed);
      return;
    case kCopyLink:
      copyLink();
      return;
    case kWechatFriend:
    case kWechatMoments:
      shareToWechat();
      return;
    default:
      return;
  }
}

void SharePadController::shareToOutside(bool authorisationAllowed) {
  const int weiboType = weiboTypeOf(currentShareType_);
  if (weiboType < 0 || !weiboManager_ || !shareObject_) return;
  // An empty link does not stop this path, unlike copying and WeChat.
  if (weiboManager_->isAuthValidForWeiboType(weiboType)) {
    postTask_ = weiboManager_->postTaskWithPostCount(1);
    postTask_->shareHtmlURL = shareHtmlURL_;
    postTask_->shareInfo = shareInfo_.value();
    std::string picture;
    // Item type "3" has its picture in itemURL and type "5" in itemSubURL; other types are posted
    // as text alone.
    if (const auto& item = shareObject_->attachment) {
      if (item->itemType == "3") picture = item->itemURL;
      if (item->itemType == "5") picture = item->itemSubURL;
    }
    if (!picture.empty()) picture = CampusSingleton::convertNeedPath(picture);
    weiboManager_->postWeiboWithText(shareObject_->weiboText(), picture, weiboType, postTask_);
    // The pad closes as soon as the post is started, without waiting for its result.
    dismiss();
    return;
  }
  // The retry after a sign-in passes false and ends here when the account is still not valid, so
  // the user is not sent round the authorisation page again.
  if (!authorisationAllowed) return;
  // Must be set before the page covers the pad: viewWillAppear retries only when it finds this
  // flag.
  authoring_ = true;
  weiboManager_->authoriseForWeiboType(weiboType);
}

void SharePadController::copyLink() {
  if (shareHtmlURL_.empty()) {
    if (shareHtmlURLRequested_) showToast(kNoLinkText);
    return;
  }
  ui::Pasteboard::general().setString(shareHtmlURL_);
  showToast(kCopiedText);
  dismiss();
}

std::string SharePadController::thumbnailURL() const {
  const auto& item = shareObject_ ? shareObject_->attachment : nullptr;
  if (item && !item->itemSubURL.empty()) return CampusSingleton::convertNeedPath(item->itemSubURL);
  if (item && (item->itemType == "4" || item->itemType == "6"))
    return share_pad::bundleImageURL("share_wechat_icon_audio.jpg");
  if (item && item->itemType == "5") return share_pad::bundleImageURL("share_wechat_icon_video.jpg");
  return share_pad::bundleImageURL("Icon");
}

void SharePadController::shareToWechat() {
  // Without a link the message would open nothing.
  if (shareHtmlURL_.empty()) {
    showToast(kNoLinkText);
    return;
  }
  wechatImageURL_ = thumbnailURL();
  // A bundled picture is at hand, so the message goes out in this call; other addresses take the
  // download below and send from its callback.
  if (auto own = share_pad::bundleImage(wechatImageURL_)) {
    sendWechatMessage(wechatThumbnail(own));
    return;
  }
  showProgress();
  loadingImage_ = true;
  std::weak_ptr<SharePadController> weakSelf = self();
  // The owner given here is the one dismiss cancels by; the two must stay the same.
  net::ImageDownloader::shared().loadUrl(
      wechatImageURL_, weak_from_this(), net::kImageOptionsNone,
      [weakSelf](net::ImageData data, const net::NetError& error, bool) {
        auto self = weakSelf.lock();
        if (!self || !self->loadingImage_) return;
        // Cleared before sending, since sendWechatMessage ends in dismiss, which would otherwise
        // cancel a load that has already finished.
        self->loadingImage_ = false;
        self->hideProgress();
        // A failed download or undecodable data gives null, and the message is then sent with the
        // app icon.
        auto image = error ? nullptr : ButtonImageLoader::decodeImageData(data);
        self->sendWechatMessage(image ? wechatThumbnail(image) : nullptr);
      });
}

void SharePadController::sendWechatMessage(const std::shared_ptr<gfx::Image>& image) {
  WechatConnector::MediaMessage message;
  lastThumbnail_ = image ? image : gfx::Image::named("Icon");
  message.thumbData = share_pad::pngOf(lastThumbnail_);
  message.webpageUrl = shareHtmlURL_;
  const std::string text = shareObject_ ? shareObject_->weiboText() : std::string();
  // The timeline message carries the text as its title. A message to a friend is titled with the
  // app's name instead, and its text appears only in the description.
  if (currentShareType_ == kWechatMoments) {
    message.scene = WechatConnector::kSceneTimeline;
    message.title = base::cutToUtf16Limit(text, share_pad::kMomentsTitleLimit);
  } else {
    message.scene = WechatConnector::kSceneSession;
    message.title = base::format("来自%@", base::Bundle::displayName());
  }
  message.description = base::cutToUtf16Limit(text, share_pad::kDescriptionLimit);
  // Stored before the request leaves, so that the share's data is in place when the messaging app
  // answers.
  CampusSingleton::sharedInstance()->setLastShareinfo(shareInfo_.value());
  if (!WechatConnector::sendReq(message)) TLOG_WARN("the messaging app is gone");
  dismiss();
}

// The pad stays up beneath the picker and closes only after friendPickerDidPickFriends has
// accepted a choice.
void SharePadController::openFriendPicker() {
  auto host = host_.lock();
  auto nav = host ? host->navigationController() : nullptr;
  if (!nav) return;
  auto picker = base::make<FriendPickerController>();
  picker->initWithIdList({}, kMaxFriends);
  picker->setDelegate(std::static_pointer_cast<FriendPickerDelegate>(self()));
  nav->pushViewController(picker, true);
}

void SharePadController::friendPickerDidPickFriends(FriendPickerController& picker,
                                                    const std::vector<base::Value>& friends) {
  // An empty choice leaves the picker open for another try.
  if (friends.empty()) {
    showToast(kNoFriendText);
    return;
  }
  base::Value ids = base::Value::array();
  for (const base::Value& row : friends) ids.append(row["_friends_friend"]);
  // The type is numbered differently here than in the link request: news is 1 instead of 2, and
  // other items are 0 instead of 1.
  sendMessage(kTaskMsgSharePostWithFriends,
              base::Value::dictionary({{"message_id", base::Value(shareInfo_.message_id)},
                                       {"ids", ids},
                                       {"type", base::Value(shareInfo_.type == 2 ? 1 : 0)}}));
  if (auto nav = picker.navigationController()) nav->popViewControllerAnimated(true);
  dismiss();
}

void SharePadController::composeShareMessageWithShareType(int shareType) {
  auto host = host_.lock();
  auto nav = host ? host->navigationController() : nullptr;
  // The composer is found by its class name, so no include is needed. The subclass test comes
  // before an instance is made and used as a BaseViewController; an unknown name ends quietly.
  const base::Class* cls = base::Class::named("ComposeShareCommentController");
  if (!nav || !cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return;
  auto composer = base::cast<BaseViewController>(cls->createInstance());
  if (!composer) return;
  composer->initWithJS(base::Value::dictionary(
      {{"dataSource", base::Value(std::dynamic_pointer_cast<base::Object>(dataSource_.lock()))},
       {"shareType", base::Value(shareType)}}));
  nav->pushViewController(composer, true);
}

void SharePadController::showProgress() {
  // The indicator exists only after layoutPad, hence the null test here and in hideProgress.
  if (progress_) progress_->show(true);
}

void SharePadController::hideProgress() {
  if (progress_) progress_->hide(true);
}

void SharePadController::showToast(const std::string& text) { ResourceHandler::showToast(text, true); }
