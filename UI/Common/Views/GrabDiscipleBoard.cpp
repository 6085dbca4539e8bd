/*
 * Runs a floating invitation as a state machine driven by the main loop. A queued offer reaches
 * markReady, which starts showMsg; after that every animation carries its state as its context,
 * and animationDidStop or a delayed finishWaiting starts the next step. boardState_ tells late
 * callbacks whether their step still counts. scheduled_ stays true from the start of a queued
 * offer to the end of the pause after it, which holds the next offer back. Left alone, a board
 * takes about 6.5 seconds: 0.6 to drop and bounce, waits of 1, 1 and 3, two flips of 0.3 and 0.3
 * to leave.
 */
#include "UI/Common/Views/GrabDiscipleBoard.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/VXQueue.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(GrabDiscipleBoard, base::Object)

namespace {

constexpr double kFace = 52;
// Frames of the sign inside the 60 by 100 board. With the hidden one, the sign and what hangFrom
// places below it end above the top edge: sign bottom at -77.5, string from -81.5 to -66.5, faces
// from -71.5 to -19.5. The board clips to its bounds, so none of it shows.
const gfx::Rect kSignShown(5, 0, 50, 22.5);
const gfx::Rect kSignHidden(5, -100, 50, 22.5);

}  // namespace

GrabDiscipleBoard::GrabDiscipleBoard() = default;
GrabDiscipleBoard::~GrabDiscipleBoard() = default;

std::shared_ptr<GrabDiscipleBoard> GrabDiscipleBoard::instance() {
  static const std::shared_ptr<GrabDiscipleBoard> shared = base::make<GrabDiscipleBoard>();
  return shared;
}

void GrabDiscipleBoard::showBoard(const base::Value& offer) { show(offer, false); }

void GrabDiscipleBoard::show(const base::Value& offer, bool immediately) {
  // The offer is captured by value because the work may run after the caller has returned.
  // instance() is called inside the work, so that a first use through here builds the views on the
  // main thread too.
  auto work = [offer, immediately] {
    if (immediately) {
      // The direct path starts the show at once, without the queue and without the checks
      // markReady makes for a queued offer.
      instance()->showMsg(offer);
    } else {
      instance()->queueMsg(offer);
    }
  };
  if (base::MainLoop::isMainThread()) {
    work();
  } else {
    base::MainLoop::current().post(std::move(work));
  }
}

void GrabDiscipleBoard::enable(bool on) { instance()->requestEnable(on); }

void GrabDiscipleBoard::didInit() {
  msgQueue_ = base::make<VXQueue>();
  boardView_ = ui::View::create(gfx::Rect(0, 0, kWidth, kHeight));
  boardView_->setBackgroundColor(gfx::Color::clear());
  boardView_->setClipsToBounds(true);
  // shared_from_this needs a shared owner to exist already, which is why this setup stands here
  // and not in the constructor. The action holds the board weakly, so the recognizer does not keep
  // it alive.
  std::weak_ptr<GrabDiscipleBoard> weak = std::static_pointer_cast<GrabDiscipleBoard>(shared_from_this());
  auto tap = base::make<ui::TapGestureRecognizer>();
  tap->addTarget(weak, [weak](ui::GestureRecognizer&) {
    if (auto board = weak.lock()) board->actionToControl();
  });
  boardView_->addGestureRecognizer(tap);

  headBoardBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect((kWidth - 100) / 2, -100, 100, 30));
  headBoardBtn_->setTitle("点击抢我", ui::kControlStateNormal);
  headBoardBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  headBoardBtn_->titleLabel()->setFont(gfx::Font::systemFont(10));
  headBoardBtn_->setBackgroundImage(gfx::Image::named("grab_disciple_head_board"), ui::kControlStateNormal);
  headBoardBtn_->setBackgroundColor(gfx::Color::clear());
  headBoardBtn_->setExclusiveTouch(true);
  headBoardBtn_->setClipsToBounds(true);
  // With interaction off, a touch on the sign goes to the board below it, whose tap recognizer
  // handles it.
  headBoardBtn_->setUserInteractionEnabled(false);
  boardView_->addSubview(headBoardBtn_);

  lineImage_ = ui::ImageView::create(gfx::Image::named("grab_disciple_line"));
  lineImage_->setBackgroundColor(gfx::Color::clear());
  lineImage_->setClipsToBounds(true);
  lineImage_->setUserInteractionEnabled(false);
  flipContainerView_ = ui::View::create();
  // hangFrom moves both the string and the flip container, so it can run only once the two exist.
  hangFrom(headBoardBtn_->frame(), 15);

  frontView_ = ui::View::create(gfx::Rect(0, 0, kFace, kFace));
  frontView_->setBackgroundColor(gfx::Color::clear());
  avatarView_ = ui::ImageView::create(gfx::Rect(6, 5, 40, 40));
  avatarView_->setClipsToBounds(true);
  avatarView_->layer().setCornerRadius(20);
  frontView_->addSubview(avatarView_);
  circleImage_ = ui::ImageView::create(gfx::Rect(0, 0, kFace, kFace));
  circleImage_->setClipsToBounds(true);
  circleImage_->layer().setCornerRadius(26);
  frontView_->addSubview(circleImage_);

  // The back face is built here but joins the container only in flipToBack; until then backView_
  // alone keeps it alive.
  backView_ = ui::View::create(gfx::Rect(0, 0, kFace, kFace));
  backView_->setBackgroundColor(gfx::Color::clear());
  grabLabel_ = ui::Label::create(gfx::Rect(6, 5, 40, 40));
  grabLabel_->setText("抢");
  grabLabel_->setTextColor(gfx::Color::white());
  grabLabel_->setTextAlignment(gfx::TextAlignment::Center);
  grabLabel_->setFont(gfx::Font::systemFont(18));
  grabLabel_->layer().setCornerRadius(20);
  grabLabel_->setClipsToBounds(true);
  backView_->addSubview(grabLabel_);
  backCircleImage_ = ui::ImageView::create(gfx::Rect(0, 0, kFace, kFace));
  backCircleImage_->setClipsToBounds(true);
  backCircleImage_->layer().setCornerRadius(26);
  backCircleImage_->setImage(gfx::Image::named("grab_disciple_circle_bg_avatar"));
  backView_->addSubview(backCircleImage_);

  flipContainerView_->addSubview(frontView_);
  boardView_->addSubview(flipContainerView_);
  // The string is added after the container because its lower 5 points overlap the face and must
  // be drawn over it.
  boardView_->addSubview(lineImage_);
  boardView_->bringSubviewToFront(lineImage_.get());
}

ui::View& GrabDiscipleBoard::lineImage() const { return *lineImage_; }

bool GrabDiscipleBoard::isShowing() const { return boardView_->window() != nullptr; }

// Everything hangs from the sign's bottom edge, so moving the sign or changing the height moves
// the rest along. For the shown sign (bottom 22.5) and height 15, the string runs from 18.5 to
// 33.5 and the faces from 28.5 to 80.5. The longest string used, 25, puts the faces' bottom at
// 90.5, still inside the board's 100.
void GrabDiscipleBoard::hangFrom(const gfx::Rect& sign, double height) {
  lineImage_->setFrame(gfx::Rect(kWidth / 2 - 2.5, sign.maxY() - 4, 5, height));
  flipContainerView_->setFrame(
      gfx::Rect((kWidth - kFace) / 2, lineImage_->frame().maxY() - 5, kFace, kFace));
}

// ---- Switching on and off ------------------------------------------------------------------

void GrabDiscipleBoard::requestEnable(bool on) {
  // The count is not clamped, so each off needs its own on. Two offs give -2; the first on gives
  // -1 and the board stays off, the second gives 0 and turns it on. A surplus on gives 1, and the
  // next off then changes nothing.
  enableCount_ += on ? 1 : -1;
  const bool wanted = enableCount_ >= 0;
  if (enabled_ == wanted) return;
  if (wanted) {
    turnOn();
  } else {
    turnOff();
  }
}

void GrabDiscipleBoard::turnOn() {
  enabled_ = true;
  markReady();
}

void GrabDiscipleBoard::turnOff() {
  enabled_ = false;
  // Only a queued board that is not already leaving needs sending away. scheduled_ is left alone
  // here: the leaving animation and its pause clear it later, and markReady then stops at
  // enabled_.
  if (scheduled_ && boardState_ != kIdle && boardState_ != kLeaving) hideBoard();
}

// ---- Offers --------------------------------------------------------------------------------

void GrabDiscipleBoard::queueMsg(const base::Value& offer) {
  msgQueue_->push(offer);
  markReady();
}

// The one gate for queued offers, tried again whenever something that could hold them back
// changes: a new offer, switching on, or the end of a pause. While the board is off, offers stay
// in the queue and wait for turnOn.
void GrabDiscipleBoard::markReady() {
  if (scheduled_ || !enabled_) return;
  auto session = CampusSingleton::sharedInstance();
  if (!session || session->isGuestUser()) {
    // Without a session or for a guest, the waiting offers are dropped rather than kept for a
    // later login.
    msgQueue_->clear();
    return;
  }
  if (msgQueue_->length() == 0) return;
  scheduled_ = true;
  // The offer is taken off the queue only after showMsg has stored it in curData_.
  showMsg(msgQueue_->peek());
  msgQueue_->poll();
}

// The slide starts from wherever the sign was left: the frame didInit gave it, or kSignHidden
// after an earlier board has left.
void GrabDiscipleBoard::showMsg(const base::Value& offer) {
  curData_ = offer;
  updateBoardView();
  boardState_ = kSlidingIn;
  runAnimation(
      [this] {
        headBoardBtn_->setFrame(kSignShown);
        hangFrom(kSignShown, 15);
      },
      kSlidingIn, static_cast<int>(ui::AnimationCurve::EaseIn), 0.4);
}

void GrabDiscipleBoard::updateBoardView() {
  if (auto window = ui::Application::sharedApplication().keyWindow()) {
    boardView_->setFrame(gfx::Rect(0.7 * window->bounds().width(), 64, kWidth, kHeight));
    // hideBoard fades the board to 0, so a board that is shown again must be made opaque first.
    boardView_->setAlpha(1);
    window->addSubview(boardView_);
  }
  const bool blue = curData_["sex"].intValue() == 1;
  const auto ring = gfx::Image::named(blue ? "grab_disciple_circle_bg_avatar_female"
                                           : "grab_disciple_circle_bg_avatar");
  const auto placeholder =
      gfx::Image::named(blue ? "grab_disciple_default_male" : "grab_disciple_default_female");
  // Both faces get the same ring, so its colour does not change when the board flips.
  circleImage_->setImage(ring);
  backCircleImage_->setImage(ring);
  grabLabel_->setBackgroundColor(blue ? gfx::Color::fromRGB255(68, 177, 230)
                                      : gfx::Color::fromRGB255(234, 105, 105));
  const base::Value avatar = curData_["avatar"];
  const std::string url =
      avatar.isPresent() ? CampusSingleton::convertNeedPath(avatar.stringValue()) : std::string();
  ButtonImageLoader::setImageWithURL(*avatarView_, url, placeholder);
}

void GrabDiscipleBoard::actionToControl() {
  if (curData_.isPresent()) Global::sendMessageToControllers(kTaskMsgGrabDiscipleTapped, 0, curData_);
  std::weak_ptr<GrabDiscipleBoard> weak = std::static_pointer_cast<GrabDiscipleBoard>(shared_from_this());
  // Leaving is posted, so the receivers of the broadcast run before the board's state changes. A
  // second tap may post this again; hideBoard ignores it once the board is leaving.
  base::MainLoop::current().post(weak, [weak] {
    if (auto board = weak.lock()) board->hideBoard();
  });
}

void GrabDiscipleBoard::hideBoard() {
  TLOG_TRACE("<TRACE>(%d): will hide", __LINE__);
  // Lets a board leave only once. A second leaving animation would run displayEnd twice and so
  // schedule two ends of the pause.
  if (!scheduled_ || boardState_ == kIdle || boardState_ == kLeaving) {
    TLOG_TRACE("<TRACE>(%d): leave hide", __LINE__);
    return;
  }
  TLOG_TRACE("<TRACE>(%d): do hide", __LINE__);
  boardState_ = kLeaving;
  runAnimation(
      [this] {
        headBoardBtn_->setFrame(kSignHidden);
        hangFrom(kSignHidden, 15);
        boardView_->setAlpha(0);
      },
      kLeaving, static_cast<int>(ui::AnimationCurve::EaseIn), 0.3);
  TLOG_TRACE("<TRACE>(%d): leave hide", __LINE__);
}

// ---- The cycle -----------------------------------------------------------------------------

void GrabDiscipleBoard::runAnimation(const std::function<void()>& change, int context, int curve,
                                     double time) {
  ui::View::beginAnimations(kAnimationID, base::Value(context));
  // Starting from the current state lets a board that is tapped halfway through its slide leave
  // from where it is, without jumping to the slide's end first.
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDelegate(std::static_pointer_cast<GrabDiscipleBoard>(shared_from_this()));
  ui::View::setAnimationDuration(time);
  ui::View::setAnimationCurve(static_cast<ui::AnimationCurve>(curve));
  // The changes must be made between begin and commit to be animated. The function runs right
  // here, so capturing a plain this in it is enough.
  change();
  ui::View::commitAnimations();
}

void GrabDiscipleBoard::shakeAvatar1() {
  boardState_ = kFirstBounce;
  runAnimation([this] { hangFrom(headBoardBtn_->frame(), 25); }, kFirstBounce,
               static_cast<int>(ui::AnimationCurve::EaseInOut), 0.1);
}

void GrabDiscipleBoard::shakeAvatar2() {
  boardState_ = kSecondBounce;
  runAnimation([this] { hangFrom(headBoardBtn_->frame(), 17); }, kSecondBounce,
               static_cast<int>(ui::AnimationCurve::EaseInOut), 0.1);
}

void GrabDiscipleBoard::flipToBack() {
  boardState_ = kGrabFace;
  // The back face takes the place of the front one before the animation starts, so that only the
  // flip itself is animated.
  backView_->setFrame(frontView_->frame());
  runAnimation(
      [this] {
        ui::View::setAnimationTransition(ui::AnimationTransition::FlipFromLeft, flipContainerView_.get());
        frontView_->removeFromSuperview();
        flipContainerView_->addSubview(backView_);
      },
      kGrabFace, static_cast<int>(ui::AnimationCurve::EaseInOut), 0.3);
}

void GrabDiscipleBoard::flipToFront() {
  boardState_ = kAvatarFace;
  runAnimation(
      [this] {
        ui::View::setAnimationTransition(ui::AnimationTransition::FlipFromRight, flipContainerView_.get());
        backView_->removeFromSuperview();
        flipContainerView_->addSubview(frontView_);
      },
      kAvatarFace, static_cast<int>(ui::AnimationCurve::EaseInOut), 0.3);
}

// Runs a step later if the board still exists. A pending wait is not cancelled when the board
// leaves, so a step that moves the cycle on has to look at boardState_ when it fires.
void GrabDiscipleBoard::after(double seconds, void (GrabDiscipleBoard::*step)()) {
  std::weak_ptr<GrabDiscipleBoard> weak = std::static_pointer_cast<GrabDiscipleBoard>(shared_from_this());
  base::MainLoop::current().performAfterDelay(weak, seconds, [weak, step] {
    if (auto board = weak.lock()) ((*board).*step)();
  });
}

void GrabDiscipleBoard::animationDidStop(const std::string& animationID, bool finished,
                                         const base::Value& context) {
  (void)animationID;
  (void)finished;  // an interrupted step drives the cycle on as a finished one does
  const int step = context.intValue();
  // Leaving is handled before the state check and always ends in displayEnd, the only way to the
  // pause and the next offer. For other steps the state decides: after a tap during the slide, the
  // slide's stop arrives with 1 while the state is 2, and it is ignored.
  if (step == kLeaving) {
    boardView_->removeFromSuperview();
    displayEnd();
    return;
  }
  // A step whose state has already passed (the board started leaving meanwhile) ends here.
  if (step != boardState_) return;
  switch (step) {
    case kSlidingIn:
      shakeAvatar1();
      break;
    case kFirstBounce:
      shakeAvatar2();
      break;
    // Both states wait one second; finishWaiting tells them apart by boardState_.
    case kSecondBounce:
    case kGrabFace:
      after(1, &GrabDiscipleBoard::finishWaiting);
      break;
    case kAvatarFace:
      after(3, &GrabDiscipleBoard::finishWaiting);
      break;
    default:
      break;
  }
}

// Chooses the next step by the state at the time the wait ends. If the board has begun to leave or
// is idle by then, the default case lets the wait pass without effect.
void GrabDiscipleBoard::finishWaiting() {
  switch (boardState_) {
    case kSecondBounce:
      flipToBack();
      break;
    case kGrabFace:
      flipToFront();
      break;
    case kAvatarFace:
      hideBoard();
      break;
    default:
      break;
  }
}

void GrabDiscipleBoard::displayEnd() {
  boardState_ = kIdle;
  // The pause must be read before curData_ is cleared. The division drops fractions of a second:
  // 2500 gives 2 seconds and 900 gives 0.
  const int pause = curData_["show_time"].intValue() / 1000;
  curData_ = base::Value();
  after(pause, &GrabDiscipleBoard::scheduleFinished);
}

void GrabDiscipleBoard::scheduleFinished() {
  // The flag has to fall first, since markReady returns at once while it is set.
  scheduled_ = false;
  markReady();
}
