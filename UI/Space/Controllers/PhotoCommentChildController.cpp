/*
 * Lays out one photo's post, with the picture on top and a like, comment and share bar below it,
 * and replaces that post in place when the user swipes. createHeader places the picture through
 * addPhotoOrVideoContentInfo and puts the bar at the height it returns; if the full picture has to
 * be downloaded, pictureArrived repeats that layout with the real size. reloadWithData switches to
 * another post, clears the comments, requests the new data and refreshes the header. Swipes and
 * taps on the picture are passed to the parent container, which holds the list of photos.
 */
#include "UI/Space/Controllers/PhotoCommentChildController.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/SwipeGestureRecognizer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Controllers/PhotoCommentViewController.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(PhotoCommentChildController, SpaceDetailChildController)

namespace {

constexpr const char* kPhotoPlaceholder = "common_pic_default";
// Points by which the picture runs past the page at each side: on a page 320 wide it is 320 + 2 *
// 12 = 344 wide and starts at x -12.
constexpr double kPhotoBleed = 12;

// The first entry of the post's content is its photo. Content that is not an array or is empty
// gives null, so callers have to test the result.
std::shared_ptr<ContentInfo> photoOf(const DMPersonalSpace& post) {
  if (!post.contentArray.isArray() || post.contentArray.count() == 0) return nullptr;
  return post.contentArray[0].objectAs<ContentInfo>();
}

// An empty address stays empty instead of going through convertNeedPath, so a missing address is
// not turned into a path.
std::string photoURL(const std::string& address) {
  return address.empty() ? std::string() : CampusSingleton::convertNeedPath(address);
}

// NaN and infinity fail isfinite, zero and negative sides fail the comparisons; a size that passes
// can be divided by its width.
bool scalable(const gfx::Size& size) {
  return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
}

// Writes a trace line to the log and nothing else; the action "buttonPress" and the value 100 are
// the same for every event.
void trackPhotoEvent(const char* category, const char* label) {
  TLOG_TRACE("<TRACE>(%d): event %@ %@ %@ %d", __LINE__, std::string(category), std::string("buttonPress"),
             std::string(label), 100);
}

}  // namespace

PhotoCommentChildController::PhotoCommentChildController() = default;
PhotoCommentChildController::PhotoCommentChildController(std::shared_ptr<DMPersonalSpace> post)
    : SpaceDetailChildController(std::move(post), nullptr) {}
PhotoCommentChildController::~PhotoCommentChildController() = default;

// shared_from_this needs the page to be owned by a shared_ptr already, so this must not be called
// from a constructor.
std::shared_ptr<PhotoCommentChildController> PhotoCommentChildController::page() {
  return std::static_pointer_cast<PhotoCommentChildController>(shared_from_this());
}

void PhotoCommentChildController::requestSpaceInfo() {
  // Both addresses are built from msg(), so a caller that changes the post must call setMsg first,
  // as reloadWithData does.
  if (!msg()) return;
  // A kind without comment pages clears the address: the photo before's never serves this one.
  setCommentUrl(firstCommentPageURL(*msg()));
  sendMessage(kSpaceMsgPost, base::Value(postURL(*msg())));
}

// The width is fixed by the page and the height follows the picture's proportions. On a page 320
// wide a 688 x 516 picture gives 516 * 344 / 688 = 258, so the frame is (-12, -12, 344, 258).
gfx::Rect PhotoCommentChildController::detailImageViewSize(const gfx::Size& pictureSize) {
  const double w = view()->frame().width() + 2 * kPhotoBleed;
  gfx::Size size = pictureSize;
  if (!scalable(size)) {
    auto placeholder = gfx::Image::named(kPhotoPlaceholder);
    size = placeholder ? placeholder->size() : gfx::Size(0, 0);
  }
  // If the placeholder picture is missing as well, the size is still 0 x 0 and the height becomes
  // 0 instead of a division by zero.
  const double height = scalable(size) ? size.height * w / size.width : 0;
  return gfx::Rect(-kPhotoBleed, -kPhotoBleed, w, height);
}

double PhotoCommentChildController::addPhotoOrVideoContentInfo(const std::shared_ptr<DMPersonalSpace>& post,
                                                               ui::View& header, double top) {
  const double w = view()->frame().width();
  // The picture view is made once and reused for later photos; after that its image and frame
  // change, and the gestures are not attached a second time.
  if (!photoView_) {
    photoView_ = ui::ImageView::create(gfx::Rect());
    photoView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    photoView_->setUserInteractionEnabled(true);
    photoView_->setClipsToBounds(true);
    photoView_->setExtraContentMode(ButtonImageLoader::kClipToSize);
    photoView_->setBackgroundColor(gfx::Color::clear());
    photoView_->setIgnoreGlobalPanGesture(true);
    // The page holds photoView_, and the recognizers on that view hold these closures. A strong
    // capture would close the circle and keep the page alive.
    std::weak_ptr<PhotoCommentChildController> weak = page();
    // A separate recognizer for each direction lets actionSwipPage read from direction() which way
    // the finger went.
    for (unsigned direction : {ui::kSwipeDirectionLeft, ui::kSwipeDirectionRight}) {
      auto swipe = base::make<ui::SwipeGestureRecognizer>(
          [weak](ui::GestureRecognizer& gesture) {
            if (auto self = weak.lock()) self->actionSwipPage(gesture);
          },
          std::weak_ptr<base::Object>(weak));
      swipe->setDirection(direction);
      photoView_->addGestureRecognizer(swipe);
    }
    photoView_->addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
        [weak](ui::GestureRecognizer&) {
          if (auto self = weak.lock()) self->actionBrowsePhoto();
        },
        std::weak_ptr<base::Object>(weak)));
  }
  header.addSubview(photoView_);
  auto photo = post ? photoOf(*post) : nullptr;
  // Without a photo the view gets height 0 and 0 is returned, so createHeader places the bar at
  // the very top.
  if (!photo) {
    photoView_->setImage(gfx::Image::named(kPhotoPlaceholder));
    photoView_->setFrame(gfx::Rect(-kPhotoBleed, top, w + 2 * kPhotoBleed, 0));
    return 0;
  }
  const std::string full = photoURL(photo->itemURL);
  // The best picture at hand is tried in order: the cached full one, the cached thumbnail, then
  // the placeholder. haveFull is noted before the fallbacks because it decides whether a download
  // is needed.
  std::shared_ptr<gfx::Image> shown = ButtonImageLoader::cachedImageForURL(full);
  const bool haveFull = shown != nullptr;
  if (!shown) shown = ButtonImageLoader::cachedImageForURL(photoURL(photo->itemSubURL));
  if (!shown) shown = gfx::Image::named(kPhotoPlaceholder);
  // The frame comes from whichever picture was found. For a thumbnail or placeholder it is
  // provisional, and pictureArrived sets it again.
  photoView_->setFrame(detailImageViewSize(shown ? shown->size() : gfx::Size(0, 0)));
  if (haveFull) {
    photoView_->setImage(shown);
  } else {
    // Only a picture that is not cached is downloaded; the header takes its height on arrival.
    std::weak_ptr<PhotoCommentChildController> weak = page();
    // The address is captured by value so that, on arrival, it can be compared with the address of
    // the post shown at that moment.
    ButtonImageLoader::setImageWithURL(*photoView_, full, shown, [weak, full](const std::shared_ptr<gfx::Image>& image) {
      auto self = weak.lock();
      if (!self || !self->msg()) return;
      auto current = photoOf(*self->msg());
      // A late picture of a photo swiped away leaves the page to the one shown now.
      if (!current || photoURL(current->itemURL) != full) return;
      self->pictureArrived(image);
    });
  }
  return photoView_->frame().height();
}

// With a null image the view keeps the picture it has, while the frame falls back to the
// placeholder's proportions.
void PhotoCommentChildController::pictureArrived(const std::shared_ptr<gfx::Image>& image) {
  if (!photoView_ || !view()) return;
  if (image) photoView_->setImage(image);
  photoView_->setFrame(detailImageViewSize(image ? image->size() : gfx::Size(0, 0)));
  // The bar and the header follow the photo's new height; the picture stays the one that came.
  const double w = view()->frame().width();
  const double h = photoView_->frame().height();
  if (functionView()) functionView()->setFrame(gfx::Rect(0, h, w, kBarHeight));
  if (headView_) {
    // The 41 is the 36-point bar plus 5 points below it. For a picture 258 high the bar spans 258
    // to 294 and the header is 299 high. createHeader uses the same sum, so change both together.
    headView_->setFrame(gfx::Rect(0, 0, w, h + 41));
    // The same header view is handed to the table again once its frame has changed, because
    // setting the frame does not go through the table.
    if (auto table = loadMoreTableView()) table->setTableHeaderView(headView_);
  }
}

// May run many times for one page: the header view and the bar are kept and refilled, so the
// button targets are registered once.
std::shared_ptr<ui::View> PhotoCommentChildController::createHeader() {
  const double w = view()->frame().width();
  if (!headView_) {
    headView_ = ui::View::create(gfx::Rect(0, 0, w, 0));
    headView_->setBackgroundColor(gfx::Color::clear());
    headView_->setClipsToBounds(false);
    headView_->setUserInteractionEnabled(true);
  }
  // The picture comes first because its height is the bar's y position.
  const double h = addPhotoOrVideoContentInfo(msg(), *headView_, 0);
  auto bar = functionView();
  if (!bar) {
    bar = SocialFunctionView::create(gfx::Rect(0, 0, w, kBarHeight));
    std::weak_ptr<PhotoCommentChildController> weak = page();
    bar->loveBtn()->addTarget(weak, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->likeTheNews(sender);
    }, ui::kControlEventTouchUpInside);
    bar->commentBtn()->addTarget(weak, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->actionComment(sender);
    }, ui::kControlEventTouchUpInside);
    bar->shareBtn()->addTarget(weak, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->actionShare();
    }, ui::kControlEventTouchUpInside);
    // From here on the bar is reached through functionView(), which pictureArrived and likeTheNews
    // rely on.
    setFunctionView(bar);
  } else {
    // The bar is taken out here and added back below, after the picture, so it ends up in front of
    // it.
    bar->removeFromSuperview();
  }
  bar->setFrame(gfx::Rect(0, h, w, kBarHeight));
  // Null when there is no post or no live information; the bar then shows the titles for not liked
  // and not shared, and counts of 0.
  const auto& live = msg() ? msg()->realtimeInfo() : nullptr;
  // The flag is text: exactly "true" means liked, and other text counts as not liked.
  const bool liked = live && live->commendation_flag == "true";
  // This title is also the record of the liked state, since likeTheNews reads it back to decide
  // whether to send anything.
  bar->loveBtn()->setTitle(liked ? kLiked : kLike, ui::kControlStateNormal);
  bar->shareBtn()->setTitle(live && live->share_flag == "true" ? kShared : kShare, ui::kControlStateNormal);
  // The counts go in as share, comment, like, which differs from the like, comment, share order of
  // the handlers above.
  bar->setShareCount(live ? base::Value(live->share_count).intValue() : 0,
                     live ? base::Value(live->comment_count).intValue() : 0,
                     live ? base::Value(live->commendation_count).intValue() : 0);
  headView_->addSubview(bar);
  headView_->setFrame(gfx::Rect(0, 0, w, h + 41));
  return headView_;
}

void PhotoCommentChildController::likeTheNews(ui::Control&) {
  if (!msg()) return;
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    // A guest sends no request; the refusal is broadcast with this page as its argument.
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  ui::Button* love = functionView() ? functionView()->loveBtn() : nullptr;
  // A button that already carries the liked title belongs to a post liked before, so no second
  // request goes out.
  if (love && love->titleForState(ui::kControlStateNormal) == kLiked) return;
  sendMessage(kTaskMsgPraiseNewsAgain,
              base::Value(ApiURL::user("/campus/myspace/praise/space_message/%@?version=1", {msg()->messageId})));
  // The title still says "not liked" at this point, so another tap would pass the check above;
  // disabling the button stops it.
  if (love) love->setEnabled(false);
  trackPhotoEvent("info_content_prefer", "perfer_button");
}

void PhotoCommentChildController::actionComment(ui::Control&) {
  if (!msg()) return;
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  auto composer = base::make<WriteCommentController>(std::static_pointer_cast<base::Object>(msg()));
  composer->setTitle("发表评论");
  if (auto nav = navigationController()) nav->pushViewController(composer, true);
  trackPhotoEvent("info_content_comment", "comment_button");
}

void PhotoCommentChildController::actionSwipPage(ui::GestureRecognizer& gesture) {
  auto* swipe = dynamic_cast<ui::SwipeGestureRecognizer*>(&gesture);
  if (!swipe) return;
  // The recognizers are made for left or right alone, so a swipe without the left bit is a swipe
  // to the right.
  const bool left = swipe->direction() & ui::kSwipeDirectionLeft;
  // The parent is looked up now but held weakly, so a container that goes away before the delayed
  // call is simply skipped.
  std::weak_ptr<ui::ViewController> parent = parentViewController();
  // After the gesture's own handling has ended.
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [parent, left] {
    auto container = std::dynamic_pointer_cast<PhotoCommentViewController>(parent.lock());
    if (!container) return;
    if (left) {
      container->swipeLeft();
    } else {
      container->swipeRight();
    }
  });
}

void PhotoCommentChildController::actionBrowsePhoto() {
  if (auto container = std::dynamic_pointer_cast<PhotoCommentViewController>(parentViewController())) {
    container->browsePhotos();
  }
}

void PhotoCommentChildController::reloadWithData(const std::shared_ptr<DMPersonalSpace>& post, int direction) {
  // Posts are compared by pointer: handing in the very object on show does nothing, not even a
  // transition.
  if (!post || post == msg()) return;
  // The post has to change first, because the request, the header and the check on late pictures
  // all read msg(). The comments are reset before the table reloads so that it does not draw the
  // old ones.
  setMsg(post);
  resetComments();
  if (auto table = loadMoreTableView()) table->reloadData();
  requestSpaceInfo();
  refreshHeader();
  if (view()) {
    auto transition = base::make<ui::TransitionAnimation>();
    transition->setDuration(kTransitionDuration);
    transition->setType("push");
    // Direction 1 comes from a left swipe to the next photo; other values slide in from the left.
    transition->setSubtype(direction == 1 ? "fromRight" : "fromLeft");
    view()->layer().addAnimation(transition, kTransitionKey);
  }
}

void PhotoCommentChildController::layoutButtonsInView(ui::View& view) {
  const auto& subviews = view.subviews();
  // Also keeps the division below from dividing by zero.
  if (subviews.empty()) return;
  const gfx::Rect bounds = view.bounds();
  // With a width of 320 and four subviews the step is 80: the frames start at x 10, 90, 170 and
  // 250, and each is 60 wide.
  const double step = bounds.width() / static_cast<double>(subviews.size());
  for (std::size_t k = 0; k < subviews.size(); ++k) {
    subviews[k]->setFrame(gfx::Rect(10 + static_cast<double>(k) * step, bounds.y(), step - 20, bounds.height()));
  }
}
