/*
 * Holds a front and a rear child controller in two stacked views and slides the front one sideways
 * to uncover the rear. Drags and the reveal and conceal calls both work by changing the frame of
 * frontView_, which reports back to frontViewFrameChanged, where the rear is built on demand and
 * its right view shown or hidden. currentFrontViewPosition_ names the resting place the front is
 * heading for, so it can be ahead of a slide still running. The delegate hears of the finished
 * slide from the animation's completion, while the settled messages go out as the slide starts.
 */
#include "UI/Home/ZUUIRevealController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/PanGestureRecognizer.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/View.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Home/RevealRearSide.h"
#include "UI/Home/ZUUIRevealControllerDelegate.h"

BASE_REGISTER_CLASS(ZUUIRevealController, BaseViewController)

namespace {

// The sliding view: it reports every change of its frame to the container (the rear's right
// view and the drag origins follow the front's x).
class RevealFrontView : public ui::View {
 public:
  // The owner is held weakly because the container itself owns this view; a strong pointer would
  // keep both alive for good.
  RevealFrontView(const gfx::Rect& frame, std::weak_ptr<ZUUIRevealController> owner)
      : ui::View(frame), owner_(std::move(owner)) {}
  void frameDidChange() override {
    if (auto owner = owner_.lock()) owner->frontViewFrameChanged();
  }

 private:
  std::weak_ptr<ZUUIRevealController> owner_;
};

base::Value dragProgress(const char* direction, double offset) {
  return base::Value::dictionary(
      {{"direction", base::Value(direction)}, {"offset", base::Value(offset)}});
}

}  // namespace

ZUUIRevealController::ZUUIRevealController() = default;

// Only stores the children; didInit attaches them, and either may be null.
ZUUIRevealController::ZUUIRevealController(std::shared_ptr<ui::ViewController> frontViewController,
                                           std::shared_ptr<ui::ViewController> rearViewController)
    : frontViewController_(std::move(frontViewController)),
      rearViewController_(std::move(rearViewController)) {}

ZUUIRevealController::~ZUUIRevealController() = default;

// Makes the children part of the controller hierarchy without putting their views on screen. The
// front's view is placed in viewDidLoad, the rear's in placeRearIfNeeded.
void ZUUIRevealController::didInit() {
  BaseViewController::didInit();
  currentFrontViewPosition_ = FrontViewPositionCentered;
  if (rearViewController_) addRearViewControllerToHierarchy(rearViewController_);
  if (frontViewController_) addFrontViewControllerToHierarchy(frontViewController_);
}

void ZUUIRevealController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(gfx::Color::black());
  const gfx::Rect bounds = root->bounds();
  const unsigned fill = ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight;

  rearView_ = ui::View::create(bounds);
  rearView_->setAutoresizingMask(fill);
  std::weak_ptr<ZUUIRevealController> weakSelf =
      std::static_pointer_cast<ZUUIRevealController>(shared_from_this());
  frontView_ = std::make_shared<RevealFrontView>(bounds, weakSelf);
  frontView_->setAutoresizingMask(fill);
  frontView_->setBackgroundColor(gfx::Color::black());
  backGroundImageView_ = ui::View::create(bounds);
  backGroundImageView_->setAutoresizingMask(fill);
  backGroundImageView_->setBackgroundColor(
      gfx::Color::patternImage(gfx::Image::named("main_page_bg_view")));
  backGroundImageView_->setTag(kBackGroundImageViewTag);
  // The background belongs to the sliding holder and not to the front child, so it stays when the
  // front controller is swapped.
  frontView_->addSubview(backGroundImageView_);
  // The rear holder goes in first, so the front one covers it while centred.
  root->addSubview(rearView_);
  root->addSubview(frontView_);

  currentFrontViewPosition_ = FrontViewPositionCentered;
  // The rear stays unbuilt behind the centred front until the front first moves away (see
  // placeRearIfNeeded): a launch draws its first frame without building the side menu.
  if (frontViewController_) placeChild(frontViewController_, frontView_);
}

// Can be called freely: it does nothing until both the rear controller and its holder exist, and
// places the rear once. The flag is set before placeChild, so a call arriving while the rear's
// view loads cannot place it a second time.
void ZUUIRevealController::placeRearIfNeeded() {
  if (rearPlaced_ || !rearViewController_ || !rearView_) return;
  rearPlaced_ = true;
  placeChild(rearViewController_, rearView_);
}

void ZUUIRevealController::addRearViewControllerToHierarchy(
    const std::shared_ptr<ui::ViewController>& rear) {
  addChildViewController(rear);
}

void ZUUIRevealController::addFrontViewControllerToHierarchy(
    const std::shared_ptr<ui::ViewController>& front) {
  addChildViewController(front);
}

// Expects the child to have been added to the hierarchy already, since it finishes by telling it
// that the move to this parent is complete.
void ZUUIRevealController::placeChild(const std::shared_ptr<ui::ViewController>& child,
                                      const std::shared_ptr<ui::View>& holder) {
  // The child's view fills its holder (the front one over the patterned background).
  auto childView = child->view();
  childView->setFrame(holder->bounds());
  childView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  holder->addSubview(childView);
  child->didMoveToParentViewController(this);
}

void ZUUIRevealController::removeFrontViewControllerFromHierarchy(
    const std::shared_ptr<ui::ViewController>& front) {
  // The loaded check avoids building a view merely to remove it.
  if (front->isViewLoaded()) front->view()->removeFromSuperview();
  front->willMoveToParentViewController(nullptr);
  front->removeFromParentViewController();
}

void ZUUIRevealController::broadcast(int type) {
  Global::sendMessageToControllers(type, 0, base::Value());
}

// From a start at 0, a translation of 80 gives 80 and one of -50 gives 0, so a drag cannot carry
// the front left of the centre.
double ZUUIRevealController::calculateOffsetForTranslationInView(double translation) const {
  // From where the front was when the finger took it: a drag never jumps the front, whichever
  // way the menu was opened before.
  return std::clamp(panStartX_ + translation, 0.0, kRevealDistance);
}

// Began announces the drag and records the start, Changed moves the front with the finger, and
// Ended picks a resting position and starts the slide to it. Recognizers other than a pan are
// ignored.
void ZUUIRevealController::revealGesture(ui::GestureRecognizer& recognizer) {
  auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&recognizer);
  if (!pan || !frontView_) return;
  const ui::View* own = view().get();
  auto self = shared_from_this();  // a delegate call may drop the last outside reference
  switch (pan->state()) {
    case ui::GestureRecognizerState::Began: {
      // The rear must be in place before the messages and the delegate call below;
      // frontViewFrameChanged would place it only at the first frame away from 0.
      placeRearIfNeeded();
      panStartX_ = frontView_->frame().origin.x;
      broadcast(pan->translationInView(own).x > 0 ? kTaskMsgRevealDragBeganRight
                                                  : kTaskMsgRevealDragBeganLeft);
      if (auto d = delegate()) {
        // The position has not changed yet, so a centred front means this drag opens the menu, and
        // a shifted one means it closes it.
        if (currentFrontViewPosition_ == FrontViewPositionCentered) {
          d->willRevealRearViewController(*this, rearViewController_);
        } else {
          d->willHideRearViewController(*this, rearViewController_);
        }
      }
      break;
    }
    case ui::GestureRecognizerState::Changed: {
      const double offset = calculateOffsetForTranslationInView(pan->translationInView(own).x);
      gfx::Rect frame = frontView_->frame();
      frame.origin = gfx::Point(offset, 0);
      // Setting the frame also runs frontViewFrameChanged, which resets both remembered x values
      // when the front is back at 0.
      frontView_->setFrame(frame);
      // The side is chosen by the finger's movement since the start, not by where the front is: a
      // closing drag from the open position records into lastFrontViewToLeftX_.
      if (pan->translationInView(own).x > 0) {
        lastFrontViewToRigthX_ = frontView_->frame().origin.x;
      } else {
        lastFrontViewToLeftX_ = frontView_->frame().origin.x;
      }
      if (auto d = delegate()) {
        // The direction tells whether the front is off centre, not which way the finger moves.
        // While closing, an offset of 120 is still sent as "moveToRight", and "moveToLeft" comes
        // only with 0.
        if (offset > 0) {
          d->revealingViewAlphaController(*this, dragProgress("moveToRight", offset));
        } else {
          d->revealingViewAlphaController(*this, dragProgress("moveToLeft", 0));
        }
      }
      break;
    }
    case ui::GestureRecognizerState::Ended: {
      const double velocity = pan->velocityInView(own).x;
      // A flick decides by its direction alone, however short the drag, and moves one position at
      // a time: rightwards from the centre opens, leftwards from the right closes. A leftward
      // flick at the centre stays centred.
      if (std::fabs(velocity) > kFlickVelocity) {
        if (velocity > 0) {
          if (currentFrontViewPosition_ == FrontViewPositionCentered) {
            currentFrontViewPosition_ = FrontViewPositionShiftedRight;
            lastFrontViewToRigthX_ = lastFrontViewToLeftX_ = kRevealDistance;
          } else if (currentFrontViewPosition_ == FrontViewPositionShiftedLeft) {
            currentFrontViewPosition_ = FrontViewPositionCentered;
            lastFrontViewToRigthX_ = lastFrontViewToLeftX_ = 0;
          }
        } else if (currentFrontViewPosition_ == FrontViewPositionShiftedRight) {
          currentFrontViewPosition_ = FrontViewPositionCentered;
          lastFrontViewToRigthX_ = lastFrontViewToLeftX_ = 0;
        }
      } else {
        // A slow release is judged by the middle of the front view. With a front and screen both
        // 320 wide, x = 170 puts the middle at 330 and the menu opens, while x = 150 gives 310 and
        // it closes.
        const double centre = frontView_->center().x;
        if (centre <= 0) {
          currentFrontViewPosition_ = FrontViewPositionShiftedLeft;
          lastFrontViewToLeftX_ = -kRevealDistance;
        } else if (centre >= ui::Screen::mainScreen().bounds().size.width) {
          currentFrontViewPosition_ = FrontViewPositionShiftedRight;
          lastFrontViewToRigthX_ = kRevealDistance;
        } else {
          currentFrontViewPosition_ = FrontViewPositionCentered;
          lastFrontViewToRigthX_ = lastFrontViewToLeftX_ = 0;
        }
      }
      // The position has to be final here, because revealAnimation reads it to choose the side it
      // slides to.
      if (currentFrontViewPosition_ == FrontViewPositionCentered) {
        concealAnimation();
        broadcast(kTaskMsgRevealSettledCentre);
      } else {
        revealAnimation();
        broadcast(kTaskMsgRevealSettledAway);
      }
      break;
    }
    default:
      break;
  }
}

void ZUUIRevealController::revealToggle(const std::shared_ptr<base::Object>& sender) {
  (void)sender;
}

// Slides the front to x with y set to 0. The completion runs whether or not the animation
// finished, since the flag is ignored, and it may be empty. The weak pointer keeps a pending
// animation from prolonging the container's life.
void ZUUIRevealController::animateFrontTo(double x, std::function<void()> completion) {
  std::weak_ptr<ZUUIRevealController> weakSelf =
      std::static_pointer_cast<ZUUIRevealController>(shared_from_this());
  ui::View::animate(
      kSettleDuration,
      [weakSelf, x] {
        auto self = weakSelf.lock();
        if (!self || !self->frontView_) return;
        gfx::Rect frame = self->frontView_->frame();
        frame.origin = gfx::Point(x, 0);
        self->frontView_->setFrame(frame);
      },
      [completion = std::move(completion)](bool) {
        if (completion) completion();
      });
}

// Used at the end of a drag. Once the front has arrived the delegate is told first, then the
// message for an opening by gesture is broadcast; revealMainPage has its own completion without
// that message.
void ZUUIRevealController::revealAnimation() {
  std::weak_ptr<ZUUIRevealController> weakSelf =
      std::static_pointer_cast<ZUUIRevealController>(shared_from_this());
  const double x = currentFrontViewPosition_ == FrontViewPositionShiftedLeft ? -kRevealDistance
                                                                            : kRevealDistance;
  animateFrontTo(x, [weakSelf] {
    auto self = weakSelf.lock();
    if (!self) return;
    if (auto d = self->delegate()) d->didRevealRearViewController(*self, self->rearViewController_);
    self->broadcast(kTaskMsgRevealOpenedByGesture);
  });
}

// Does not change currentFrontViewPosition_; callers set it themselves.
void ZUUIRevealController::concealAnimation() {
  std::weak_ptr<ZUUIRevealController> weakSelf =
      std::static_pointer_cast<ZUUIRevealController>(shared_from_this());
  animateFrontTo(0, [weakSelf] {
    auto self = weakSelf.lock();
    if (!self) return;
    if (auto d = self->delegate()) d->didHideRearViewController(*self, self->rearViewController_);
  });
}

// Opens the menu from code; before the view is loaded it does nothing. The rear is built before
// the slide starts, and the delegate gets only the call at the end, not the will-call that a drag
// makes.
void ZUUIRevealController::revealMainPage() {
  if (!frontView_) return;
  placeRearIfNeeded();
  std::weak_ptr<ZUUIRevealController> weakSelf =
      std::static_pointer_cast<ZUUIRevealController>(shared_from_this());
  const double x = currentFrontViewPosition_ == FrontViewPositionShiftedLeft ? -kRevealDistance
                                                                            : kRevealDistance;
  animateFrontTo(x, [weakSelf] {
    auto self = weakSelf.lock();
    if (!self) return;
    if (auto d = self->delegate()) d->didRevealRearViewController(*self, self->rearViewController_);
  });
  currentFrontViewPosition_ = FrontViewPositionShiftedRight;
  lastFrontViewToRigthX_ = lastFrontViewToLeftX_ = kRevealDistance;
  broadcast(kTaskMsgRevealSettledAway);
}

// Closes the menu from code. Unlike the end of a drag it sends no settled message, so the
// delegate's didHideRearViewController is the only notice.
void ZUUIRevealController::concealMainPage() {
  if (!frontView_) return;
  concealAnimation();
  currentFrontViewPosition_ = FrontViewPositionCentered;
  lastFrontViewToRigthX_ = lastFrontViewToLeftX_ = 0;
}

// Records the centred position even when no view is loaded. The delegate's swap call carries null
// because no new front controller comes in, and it does not wait for the slide to end.
void ZUUIRevealController::recoverFrontView() {
  currentFrontViewPosition_ = FrontViewPositionCentered;
  if (frontView_) concealAnimation();
  if (auto d = delegate()) d->didSwapToFrontViewController(*this, nullptr);
}

// Runs for drags, animations and swaps alike, as they all move frontView_; a missing front view
// counts as x = 0. The rear is placed before its right view is asked for, so its view is loaded by
// then. The right view shows only while the front is left of the centre, and a rear that is not a
// RevealRearSide has none.
void ZUUIRevealController::frontViewFrameChanged() {
  const double x = frontView_ ? frontView_->frame().origin.x : 0;
  if (x == 0) lastFrontViewToRigthX_ = lastFrontViewToLeftX_ = 0;
  if (x != 0) placeRearIfNeeded();  // the rear shows beside the front from now on
  auto rear = std::dynamic_pointer_cast<RevealRearSide>(rearViewController_);
  auto rightView = rear ? rear->rightView() : nullptr;
  if (rightView) rightView->setAlpha(x < 0 ? 1 : 0);
}

void ZUUIRevealController::setFrontViewController(
    const std::shared_ptr<ui::ViewController>& controller) {
  setFrontViewController(controller, false);
}

// Null is ignored, and passing the current front again starts no swap, so the delegate hears
// nothing.
void ZUUIRevealController::setFrontViewController(
    const std::shared_ptr<ui::ViewController>& controller, bool animated) {
  if (!controller) return;
  if (controller == frontViewController_) {
    revealToggle(nullptr);
    return;
  }
  swapCurrentFrontViewControllerWith(controller, animated);
}

void ZUUIRevealController::swapCurrentFrontViewControllerWith(
    const std::shared_ptr<ui::ViewController>& controller, bool animated) {
  if (auto d = delegate()) d->willSwapToFrontViewController(*this, controller);
  // Captures a raw this, so the animated path must hold a locked pointer to the container while
  // calling it. The new controller becomes a child before placeChild runs; without a loaded view,
  // placing is left to viewDidLoad.
  auto swapIn = [this, controller] {
    if (frontViewController_) removeFrontViewControllerFromHierarchy(frontViewController_);
    frontViewController_ = controller;
    addFrontViewControllerToHierarchy(controller);
    if (frontView_) placeChild(controller, frontView_);
  };
  if (!animated || !frontView_) {
    swapIn();
    if (auto d = delegate()) d->didSwapToFrontViewController(*this, controller);
    revealToggle(nullptr);
    return;
  }
  // On the phone the old front leaves by the screen's width and the new one comes home at 0.
  const double away = ui::Screen::mainScreen().bounds().size.width;
  std::weak_ptr<ZUUIRevealController> weakSelf =
      std::static_pointer_cast<ZUUIRevealController>(shared_from_this());
  ui::AnimationOptions leave;
  leave.allowUserInteraction = true;
  // The holder slides out, the children are exchanged while it is off screen, and the same holder
  // slides back. Its first move to a nonzero x also places the rear through frontViewFrameChanged.
  ui::View::animate(
      0.15, 0, leave,
      [weakSelf, away] {
        if (auto self = weakSelf.lock()) {
          gfx::Rect frame = self->frontView_->frame();
          frame.origin.x = away;
          self->frontView_->setFrame(frame);
        }
      },
      [weakSelf, swapIn, controller](bool) {
        // If the container has gone in the meantime the swap is dropped, and the delegate gets no
        // closing call.
        auto self = weakSelf.lock();
        if (!self) return;
        swapIn();
        ui::View::animate(
            0.225, 0, ui::AnimationOptions(),
            [weakSelf] {
              if (auto s = weakSelf.lock()) {
                gfx::Rect frame = s->frontView_->frame();
                frame.origin.x = 0;
                s->frontView_->setFrame(frame);
              }
            },
            [weakSelf, controller](bool) {
              auto s = weakSelf.lock();
              if (!s) return;
              s->revealToggle(nullptr);
              // Sent only once the new front is home; the path without animation sends it straight
              // after the exchange.
              if (auto d = s->delegate()) d->didSwapToFrontViewController(*s, controller);
            });
      });
}
