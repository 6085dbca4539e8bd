/*
 * Stacks the picture, dashed lines, blackboard and quick-launch view, and shows or hides a tip
 * strip above them. didInit builds the views, applies the current state and then subscribes to
 * server and network notices, which all lead to updateTopTip. That method picks the text and lets
 * showTopTipView change the strip's alpha and the cover's height, with the delegate told during
 * and after the change. isShowingTopTip_ ties it together: the height changes only when this flag
 * flips.
 */
#include "UI/Home/HomePageCoverView.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/Reachability.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinDashLineView.h"
#include "UI/Home/HomePageCoverTipView.h"
#include "UI/Home/HomePageCoverViewDelegate.h"
#include "UI/Home/MainBlackBoardView.h"

BASE_REGISTER_CLASS(HomePageCoverView, ui::View)

namespace {

constexpr const char* kServerStateChanged = "TabrinEventKey_ServerStateChanged";
// With a flexible top margin and a fixed height, a view keeps its distance to the cover's bottom.
// When the cover grows by 30 points these views move down by 30, which frees the room at the top
// for the strip.
constexpr unsigned kFollowBottom = ui::kAutoresizingFlexibleLeftMargin |
                                   ui::kAutoresizingFlexibleRightMargin |
                                   ui::kAutoresizingFlexibleTopMargin;

std::shared_ptr<ui::View> gridStandIn(const gfx::Rect& frame) {
  auto view = ui::View::create(frame);
  view->setBackgroundColor(gfx::Color::fromWhite(1, 0.15));
  auto label = ui::Label::create(gfx::Rect(0, 0, frame.size.width, frame.size.height));
  label->setText("快速启动\n(the quick-launch grid comes with the home shell)");
  label->setNumberOfLines(0);
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setFont(gfx::Font::systemFont(13));
  label->setTextColor(gfx::Color::white());
  label->setBackgroundColor(gfx::Color::clear());
  view->addSubview(label);
  return view;
}

}  // namespace

HomePageCoverView::HomePageCoverView() = default;
HomePageCoverView::HomePageCoverView(const gfx::Rect& frame) : ui::View(frame) {}

HomePageCoverView::~HomePageCoverView() {
  // The board is null if build never ran. It is shared and may outlive the cover, so its timer is
  // stopped explicitly.
  if (blackBoardView_) blackBoardView_->cleanTimer();
}

std::shared_ptr<HomePageCoverView> HomePageCoverView::create(const gfx::Rect& frame) {
  return base::make<HomePageCoverView>(frame);
}

void HomePageCoverView::build() {
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  // The picture starts 7 points above the cover and is 7 points taller, so its bottom edge still
  // meets the cover's.
  backgroundView_ = ui::ImageView::create(gfx::Rect(0, -7, width, height + 7));
  if (auto picture = gfx::Image::named("topBalckboardBg")) {
    // The home's largest picture: decoded on a worker while the rest of the home is built.
    picture->decodeSoon();
    // Top and bottom caps of 0.75 and 0.8 of the picture's height overlap; they are scaled
    // down together so that one row in between stretches.
    const gfx::Size size = picture->size();
    double top = size.height * 0.75;
    double bottom = size.height * 0.8;
    // For a picture 200 high the caps are 150 and 160, together 310. Scaling by 199/310 gives
    // about 96.3 and 102.7, which leaves one row to stretch.
    if (top + bottom > size.height - 1) {
      const double scale = (size.height - 1) / (top + bottom);
      top *= scale;
      bottom *= scale;
    }
    backgroundView_->setImage(picture->resizable(
        gfx::EdgeInsets(top, size.width / 2 - 5, bottom, size.width / 2 + 5)));
  }
  backgroundView_->setAutoresizingMask(kFollowBottom);
  addSubview(backgroundView_);

  // Each line is 5 wide and 10 points from its edge. At width 320 they cover 10 to 15 and 305 to
  // 310, just outside the quick-launch view, which runs from 16 to 304.
  for (double x : {10.0, width - 15}) {
    auto line = TabrinDashLineView::create(gfx::Rect(x, 110, 5, 158));
    line->setVertical(true);
    addSubview(line);
  }

  blackBoardView_ = MainBlackBoardView::create(gfx::Rect(0, 0, width, 110));
  blackBoardView_->setAutoresizingMask(kFollowBottom);
  addSubview(blackBoardView_);

  quickLaunchView_ = gridStandIn(gfx::Rect(16, 110, width - 32, 160));
  quickLaunchView_->setAutoresizingMask(kFollowBottom);
  addSubview(quickLaunchView_);
}

// This work cannot sit in the constructor, because shared_from_this needs a shared_ptr that
// already owns the cover. The views are built first so that the tip strip, added later, lies on
// top of them.
void HomePageCoverView::didInit() {
  ui::View::didInit();
  build();
  setUserInteractionEnabled(true);
  // A cover built after the monitor's first report has not heard it: it starts from what the
  // monitor last saw (an unknown status counts as reachable until the first probe says).
  if (const auto& monitor = CampusSingleton::sharedInstance()->reachablility()) {
    networkReachable_ = monitor->lastStatus().value_or(net::Reachability::Status::Reachable) ==
                        net::Reachability::Status::Reachable;
  }
  // A cover fresh from create has no delegate yet, so a strip shown here changes the height
  // without a callback. The owner has to read the height from the frame.
  updateTopTip(false);
  std::weak_ptr<HomePageCoverView> weakSelf =
      std::static_pointer_cast<HomePageCoverView>(shared_from_this());
  auto& center = base::NotificationCenter::defaultCenter();
  // The handlers hold the cover weakly, so a registration does not keep it alive and a late notice
  // finds nothing to update.
  serverObserver_ = center.addObserver(weakSelf, kServerStateChanged, nullptr,
                                       [weakSelf](const base::Notification&) {
                                         if (auto self = weakSelf.lock()) self->updateTopTip(true);
                                       });
  // Posted from the prober's thread: the status is read there, the strip changes on the main loop.
  reachabilityObserver_ = center.addObserver(
      weakSelf, net::kReachabilityChangedNotification, nullptr,
      [weakSelf](const base::Notification& notification) {
        auto probe = std::dynamic_pointer_cast<net::Reachability>(notification.object);
        // A notice whose object is not a Reachability counts as reachable.
        const bool reachable = !probe || probe->isReachable();
        base::MainLoop::current().post(weakSelf, [weakSelf, reachable] {
          if (auto self = weakSelf.lock()) self->setNetworkReachable(reachable);
        });
      });
}

// Repeating the same value is harmless: updateTopTip at most sets the same text again.
void HomePageCoverView::setNetworkReachable(bool reachable) {
  networkReachable_ = reachable;
  updateTopTip(true);
}

// A null grid or the one already in place is ignored. build must have run, since the old view
// supplies the frame. Inserting directly above the blackboard, rather than adding on top, keeps
// the new grid below a tip strip that is already there.
void HomePageCoverView::setQuickLaunchView(const std::shared_ptr<ui::View>& grid) {
  if (!grid || grid == quickLaunchView_) return;
  const gfx::Rect frame = quickLaunchView_->frame();
  quickLaunchView_->removeFromSuperview();
  grid->setFrame(frame);
  grid->setAutoresizingMask(kFollowBottom);
  insertSubviewAbove(grid, blackBoardView_.get());
  quickLaunchView_ = grid;
}

// Creates the strip on first use, transparent, so asking for it does not make it visible or change
// the cover's height.
const std::shared_ptr<HomePageCoverTipView>& HomePageCoverView::topTipView() {
  if (!topTipView_) {
    topTipView_ = HomePageCoverTipView::create(gfx::Rect(8, 0, bounds().size.width - 16, kTipHeight));
    topTipView_->setAlpha(0);
    addSubview(topTipView_);
  }
  return topTipView_;
}

// An unreachable network takes precedence over a server update. If the reason changes while the
// strip is showing, only the text is replaced and the height stays; the strip goes away once
// neither reason holds.
void HomePageCoverView::updateTopTip(bool animated) {
  std::string text;
  if (!networkReachable_) {
    text = kUnreachableTip;
  } else if (CampusSingleton::sharedInstance()->serverUpdating()) {
    text = kServerUpdatingTip;
  }
  if (!text.empty()) {
    if (!isShowingTopTip_) showTopTipView(true, animated);
    topTipView()->showTip(text);
  } else if (isShowingTopTip_) {
    showTopTipView(false, animated);
  }
}

// Only the height changes, the origin stays: 290 with dy 30 becomes 320, and dy -30 brings it
// back. The subviews follow through their autoresizing masks.
void HomePageCoverView::relayoutWithOffsetY(double dy) {
  gfx::Rect frame = this->frame();
  frame.size.height += dy;
  setFrame(frame);
}

void HomePageCoverView::showTopTipView(bool show, bool animated) {
  if (isShowingTopTip_ == show) return;
  // The flag flips before the animation starts, so a second call with the same value returns above
  // and cannot add the 30 points twice.
  isShowingTopTip_ = show;
  auto tip = topTipView();
  bringSubviewToFront(tip.get());
  std::weak_ptr<HomePageCoverView> weakSelf =
      std::static_pointer_cast<HomePageCoverView>(shared_from_this());
  auto change = [weakSelf, show] {
    auto self = weakSelf.lock();
    if (!self) return;
    // The height is changed before the delegate is called, because the delegate is given the new
    // height and may read the frame as well.
    self->topTipView_->setAlpha(show ? 1 : 0);
    self->relayoutWithOffsetY(show ? kTipHeight : -kTipHeight);
    if (auto delegate = self->delegate_.lock()) {
      delegate->homePageCoverViewWillUpdateWithHeight(*self, self->frame().size.height);
    }
  };
  // The finished flag is ignored, so the delegate hears of the end whichever value is passed.
  auto done = [weakSelf](bool) {
    auto self = weakSelf.lock();
    if (!self) return;
    if (auto delegate = self->delegate_.lock()) {
      delegate->homePageCoverViewDidUpdateWithHeight(*self, self->frame().size.height);
    }
  };
  if (animated) {
    ui::View::animate(kTipDuration, change, done);
  } else {
    // The same two steps run directly, so the delegate gets its calls in the same order as with an
    // animation.
    change();
    done(true);
  }
}
