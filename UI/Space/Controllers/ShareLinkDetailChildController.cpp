/*
 * Shows the web page that a space post links to, or a note when the link cannot be opened, above a
 * bar for liking, commenting and sharing. The post comes from the constructor or from initWithJS,
 * and both ways lead to initWithSpaceMessage, which takes out the link and asks the server for a
 * fresh copy. viewDidLoadWithMaxSize then builds the views from that link, so the post has to be
 * set before the view loads. Server results come back through handleMessage, which keeps the bar,
 * the post and its RealTimeInfo in step. Scrolling the page slides the bar out of sight and back.
 */
#include "UI/Space/Controllers/ShareLinkDetailChildController.h"

#include <optional>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Net/Url.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Controllers/CommentViewController.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(ShareLinkDetailChildController, DetailBaseChildController)

namespace {

constexpr const char* kTitleScript = "document.title";

// Creates the record on first use and stores it on the post, so counts written through the
// returned pointer stay with the post.
std::shared_ptr<RealTimeInfo> realtimeOf(DMPersonalSpace& post) {
  if (!post.realtimeInfo()) post.setRealtimeInfo(base::make<RealTimeInfo>());
  return post.realtimeInfo();
}

}  // namespace

ShareLinkDetailChildController::ShareLinkDetailChildController() = default;

ShareLinkDetailChildController::ShareLinkDetailChildController(std::shared_ptr<DMPersonalSpace> msg)
    : msg_(std::move(msg)) {}

// The delegate is cleared so that the web view cannot call back into a page that is being
// destroyed.
ShareLinkDetailChildController::~ShareLinkDetailChildController() {
  if (sharedPageView_) sharedPageView_->setDelegate({});
}

// The constructor only stores the post; the request goes out from here, once the base class has
// done its own set-up.
void ShareLinkDetailChildController::didInit() {
  DetailBaseChildController::didInit();
  if (msg_) initWithSpaceMessage(msg_);
}

// If the argument carries no DMPersonalSpace, msg_ stays null and the methods that need a post
// return early.
void ShareLinkDetailChildController::initWithJS(const base::Value& argument) {
  usedForType_ = argument["usedForType"].intValue();
  isInSpecialArea_ = argument["isInSpecialArea"].boolValue();
  if (auto post = argument["messageData"].objectAs<DMPersonalSpace>()) initWithSpaceMessage(post);
}

void ShareLinkDetailChildController::initWithSpaceMessage(std::shared_ptr<DMPersonalSpace> msg) {
  // The first post wins: a second call, by either route, neither replaces it nor sends another
  // request.
  if (started_ || !msg) return;
  started_ = true;
  msg_ = std::move(msg);
  // A post without a link ends up with an empty shareLink_, which linkIsWebPage refuses, so the
  // note is shown instead of a page.
  const base::Value link = msg_->extendInfo.isDictionary() ? msg_->extendInfo["shareLink"] : base::Value();
  shareLink_ = link.isPresent() ? link.stringValue() : std::string();
  sendMessage(kSpaceMsgPost, base::Value(ApiURL::user("/myspace/%@/%@", {msg_->owner, msg_->messageId})));
}

// Requires an http scheme and a host as well as a parsable URL; "about:blank", for example, gets
// the note.
bool ShareLinkDetailChildController::linkIsWebPage() const {
  const std::optional<net::Url> url = net::Url::parse(shareLink_);
  return url && url->isHttp() && !url->host().empty();
}

void ShareLinkDetailChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  DetailBaseChildController::viewDidLoadWithMaxSize(size);
  const double screenWidth = gfx::Screen::width();
  std::weak_ptr<ShareLinkDetailChildController> weakSelf =
      std::static_pointer_cast<ShareLinkDetailChildController>(shared_from_this());

  if (linkIsWebPage()) {
    // A page as wide as the screen, scaled down (or up) to the area's width.
    const double scale = size.width > 0 ? size.width / screenWidth : 1;
    // Example: with an area of 256 x 400 on a screen 320 wide, the scale is 0.8 and the frame is
    // 320 x 500, which the transform shrinks to exactly 256 x 400.
    sharedPageView_ = TabrinWebView::create(gfx::Rect(0, 0, screenWidth, size.height / scale));
    if (scale != 1) {
      // Scaling works about the centre, so the centre has to move to the middle of the area. In
      // the example above it goes from (160, 250) to (128, 200); without this the shrunken page
      // would sit off to the lower right.
      sharedPageView_->setCenter(gfx::Point(size.width / 2, size.height / 2));
      sharedPageView_->setTransform(gfx::AffineTransform::makeScale(scale, scale));
    }
    // The page decides what this web view loads: never the root's bridge.
    sharedPageView_->setDelegate(std::weak_ptr<ui::WebViewDelegate>(weakSelf.lock()));
    sharedPageView_->setRestrictToWebSchemes(true);
    view()->addSubview(sharedPageView_);
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(sharedPageView_->scrollView())) {
      scroll->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(weakSelf.lock()));
    }
  } else {
    // The 15 is half the label's height, which centres the text in the space left above the bar.
    noteLabel_ = ui::Label::create(gfx::Rect(0, (size.height - kBarHeight) / 2 - 15, size.width, 30));
    noteLabel_->setText(kCannotOpenText);
    noteLabel_->setFont(gfx::Font::systemFont(16));
    noteLabel_->setTextColor(gfx::Color::gray());
    noteLabel_->setTextAlignment(gfx::TextAlignment::Center);
    noteLabel_->setBackgroundColor(gfx::Color::clear());
    view()->addSubview(noteLabel_);
  }

  // The bar keeps the full screen width even in a narrower area: at 256 on a 320 screen its x is
  // -32, so it reaches 32 past each side.
  functionView_ = SocialFunctionView::create(
      gfx::Rect((size.width - screenWidth) / 2, size.height - kBarHeight, screenWidth, kBarHeight));
  functionView_->setBackgroundColor(gfx::Color::fromRGB255(206, 206, 206, 0.6));
  // The handlers hold the page weakly because the page owns the bar and the bar its buttons; a
  // strong capture would form a cycle.
  functionView_->loveBtn()->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->actionCommendate();
  }, ui::kControlEventTouchUpInside);
  functionView_->commentBtn()->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->actionComment();
  }, ui::kControlEventTouchUpInside);
  functionView_->shareBtn()->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->actionShare();
  }, ui::kControlEventTouchUpInside);
  view()->addSubview(functionView_);

  // Loading starts only after the delegate and the bar are in place, so the first callbacks find a
  // finished page. updateData also needs the bar and would return without effect any earlier.
  if (sharedPageView_) sharedPageView_->loadRequest(shareLink_);
  updateData();
}

void ShareLinkDetailChildController::updateData() {
  if (!functionView_ || !msg_) return;
  const bool liked = base::Value(msg_->commendationFlag).boolValue();
  functionView_->loveBtn()->setTitle(liked ? kLiked : kLike, ui::kControlStateNormal);
  functionView_->setShareCount(msg_->shareCount, msg_->commentCount, msg_->commendationCount);
}

void ShareLinkDetailChildController::actionCommendate() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  if (!functionView_ || !msg_) return;
  ui::Button* love = functionView_->loveBtn();
  // A like is not withdrawn here.
  if (love->titleForState(ui::kControlStateNormal) == kLiked) return;
  sendMessage(kTaskMsgPraiseNewsAgain,
              base::Value(ApiURL::user("/campus/myspace/praise/space_message/%@?version=1", {msg_->messageId})));
  // Stays disabled while the request is under way, which stops a second tap from sending another
  // like. handleMessage enables it again when the answer for this post arrives, whether it
  // succeeded or failed.
  love->setEnabled(false);
  AnalyticsTracker::trackEvent("space_message_prefer", "buttonPress", "perfer_button", 100);
}

void ShareLinkDetailChildController::actionComment() {
  auto nav = navigationController();
  if (!nav || !msg_) return;
  nav->pushViewController(base::make<CommentViewController>(msg_), true);
  AnalyticsTracker::trackEvent("space_message_comment", "buttonPress", "comment_button", 100);
}

void ShareLinkDetailChildController::actionShare() {
  // The home screen opens the share pad with this page as its data source.
  Global::sendMessageToControllers(kTaskMsgShowSharePad, 0, base::Value(shared_from_this()));
  AnalyticsTracker::trackEvent("space_message_share", "buttonPress", "share_button", 100);
}

// The page title is read at the moment of the call and replaces the post's own share text; when
// only the note is shown, that text is kept. Returns null without a post or when the post supplies
// no object.
std::shared_ptr<ShareObject> ShareLinkDetailChildController::shareObject() {
  if (!msg_) return nullptr;
  auto object = msg_->shareObject();
  if (!object) return nullptr;
  if (sharedPageView_) object->shareText = sharedPageView_->stringByEvaluatingJavaScriptFromString(kTitleScript);
  object->shareLink = shareLink_;
  return object;
}

// No count changes here; handleMessage raises it once a successful share result for this post
// arrives.
void ShareLinkDetailChildController::shareToCampusSpace() {
  if (msg_) msg_->shareToCampusSpace();
}

void ShareLinkDetailChildController::shareToPersonalSpace() {
  if (msg_) msg_->shareToPersonalSpace();
}

// Only space types 0, 1, 4 and 5 take over the server's data. A post of type 2, for instance,
// keeps what it has and just gets its bar redrawn.
void ShareLinkDetailChildController::parseSingleSpaceMessage(const base::Value& message) {
  if (!msg_) return;
  const int spaceType = msg_->spaceType;
  if (spaceType == 0 || spaceType == 1 || spaceType == 4 || spaceType == 5) msg_->convertFromServerDictionary(message);
  // A fresh copy never changes where the post lives.
  msg_->spaceType = spaceType;
  updateData();
}

void ShareLinkDetailChildController::reportNotExistMessage() {
  TabrinToast::show(kGoneText);
  // The delay leaves the toast on view before the page closes, and the weak reference keeps the
  // waiting call from prolonging the page's life.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kPopDelay, [this] { popBack(); });
}

void ShareLinkDetailChildController::popBack() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ShareLinkDetailChildController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  DetailBaseChildController::scrollViewDidScroll(scrollView);
  scrolledTo(scrollView.contentOffset().y);
}

// Compares the offset with a reference point, startY_, where 0 also means that none is set yet, so
// such a call only records y. Moves within the threshold leave the reference alone, so a slow drag
// adds up: from 100, steps to 105 and 110 count as 10, not as 5 twice.
void ShareLinkDetailChildController::scrolledTo(double y) {
  if (startY_ == 0) {
    startY_ = y;
  } else if (y < 0) {
    // A bounce above the top only moves the reference.
    startY_ = y;
  } else if (y - startY_ > kScrollThreshold) {
    // The reference moves on even when the bar is already hidden, so a turn back is measured from
    // near the furthest point reached and not from where the scroll began.
    if (!hasHidden_) slideBar(true);
    startY_ = y;
  } else if (y - startY_ < -kScrollThreshold) {
    if (hasHidden_) slideBar(false);
    startY_ = y;
  }
}

void ShareLinkDetailChildController::slideBar(bool hide) {
  // Set before the animation starts, so further scroll events during the slide do not start it
  // again.
  hasHidden_ = hide;
  if (!functionView_) return;
  std::weak_ptr<SocialFunctionView> bar = functionView_;
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  ui::View::animate(kSlideDuration, 0, options, [bar, hide] {
    if (auto view = bar.lock())
      view->setTransform(hide ? gfx::AffineTransform::makeTranslation(0, kHideDistance) : gfx::AffineTransform::identity());
  });
}

bool ShareLinkDetailChildController::shouldStartLoadWithRequest(ui::WebView&, const ui::WebRequest& request,
                                                                ui::WebNavigationType) {
  const std::optional<net::Url> url = net::Url::parse(request.url);
  return url && url->isHttp();
}

void ShareLinkDetailChildController::webViewDidStartLoad(ui::WebView&) {}

void ShareLinkDetailChildController::webViewDidFinishLoad(ui::WebView&) {}

// Ties a result to this post by its messageId; results for other posts must not alter the counts
// here.
bool ShareLinkDetailChildController::isOwnResult(const base::Value& arg) const {
  return msg_ && requestPathNamesItem(arg, msg_->messageId);
}

// Changes the bar, the post and the realtime text together. With the bar at 3 and a delta of -1,
// the bar shows 2, the post's count drops by one and the text becomes "2".
void ShareLinkDetailChildController::addToCommentCount(int delta) {
  if (!functionView_ || !msg_) return;
  functionView_->setCommentCount(functionView_->getCommentCount() + delta);
  msg_->commentCount += delta;
  realtimeOf(*msg_)->comment_count = base::format("%d", functionView_->getCommentCount());
}

// Only the answer to this post's like returns true. The other cases return false even after acting
// on the message, so the return value does not tell whether anything changed.
bool ShareLinkDetailChildController::handleMessage(int type, int result, base::Value arg) {
  if (!msg_) return false;
  switch (type) {
    case kSpaceMsgPost: {
      if (!isOwnResult(arg)) return false;
      // Has to come before the general failure test below, which would drop 19 silently like other
      // non-zero results.
      if (result == 19) {
        reportNotExistMessage();
        return false;
      }
      const base::Value message = arg["spacemessage"];
      // The body must name this post too, not just the request, before its data is merged.
      if (result != 0 || !message.isDictionary() || message["message"].stringValue() != msg_->messageId) return false;
      if (message["delete"].boolValue()) {
        base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { reportNotExistMessage(); });
      } else {
        parseSingleSpaceMessage(message);
      }
      return false;
    }
    case kSpaceMsgDeleteOwnPost:
      if (result == 0 && requestDeletesOwnPost(arg, msg_->messageId)) popBack();
      return false;
    case kSpaceMsgDeleteComment:
      if (result != 0 || !requestDeletesCommentOf(arg, msg_->messageId)) return false;
      addToCommentCount(-1);
      sendMessage(kTaskMsgDeleteConfirmed, arg);
      return false;
    case kTaskMsgPraiseNewsAgain: {
      if (!isOwnResult(arg)) return false;
      if (!functionView_) return true;
      ui::Button* love = functionView_->loveBtn();
      // A post already liked stays as it is, so title, flag and count agree.
      if (result == 0 && love->titleForState(ui::kControlStateNormal) != kLiked) {
        love->setTitle(kLiked, ui::kControlStateNormal);
        functionView_->setcommendationCount(functionView_->getCommendationCount() + 1);
        msg_->commendationCount = functionView_->getCommendationCount();
        realtimeOf(*msg_)->commendation_count = base::format("%d", msg_->commendationCount);
      }
      // Set outside the block above because a fresh copy may have turned the title to liked before
      // this answer came. Its count, say 8, then already stands and is not raised to 9, while the
      // flag is still written.
      if (result == 0) msg_->commendationFlag = "true";
      love->setEnabled(true);
      return true;
    }
    case kTaskMsgShareToCampusSpace:
    case kTaskMsgShareToPersonalSpace:
    case kTaskMsgShareReported:
      if (result != 0 || !isOwnResult(arg) || !functionView_) return false;
      functionView_->setShareCount(functionView_->getShareCount() + 1);
      // The title changes on the first share only, whereas the count goes up with each successful
      // result.
      if (functionView_->shareBtn()->titleForState(ui::kControlStateNormal) == kShare)
        functionView_->shareBtn()->setTitle(kShared, ui::kControlStateNormal);
      msg_->shareCount += 1;
      realtimeOf(*msg_)->share_count = base::format("%d", msg_->shareCount);
      return false;
    case kTaskMsgPublishSpaceComment:
      if (result != 0 || !isOwnResult(arg)) return false;
      addToCommentCount(1);
      return false;
    default:
      return false;
  }
}
