/*
 * Shows the recovery page of the login card and carries its requests to the task bus. The card
 * calls in through NewLoginViewDelegate, and the answers return through handleMessage, which
 * updates the card, the HUD or a toast. viewDidLoad must run before a reset is sent, because it
 * creates the HUD. There are two ways out: popCurrentContr goes back one screen after a successful
 * reset, while clickToDisappear fades everything and ends in removeView, which closes the login
 * flow too.
 */
#include "UI/Login/ModifyPwdController.h"

#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "UI/Common/Views/CardScreenGround.h"
#include "UI/Login/NewLoginView.h"

BASE_REGISTER_CLASS(ModifyPwdController, BaseViewController)

namespace {
constexpr double kSideInset = 15;

// Only taps on the dimmed layer close the screen.
class OutsideTheCard : public ui::GestureRecognizerDelegate {
 public:
  explicit OutsideTheCard(std::weak_ptr<ModifyPwdController> screen) : screen_(std::move(screen)) {}
  // The point is taken in the card's own coordinates, so the test stays right after the keyboard
  // has moved the card. Without a screen or a card there is nothing to protect and the tap may
  // begin.
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override {
    auto screen = screen_.lock();
    if (!screen || !screen->fetchPwdView()) return true;
    const auto& card = *screen->fetchPwdView();
    return !card.bounds().contains(recognizer.locationInView(&card));
  }

 private:
  std::weak_ptr<ModifyPwdController> screen_;
};
}  // namespace

ModifyPwdController::ModifyPwdController() = default;

// The card's code timer and the delayed pop are stopped here so that neither runs on after the
// screen is gone.
ModifyPwdController::~ModifyPwdController() {
  if (fetchPwdView_) fetchPwdView_->closeCodeTimer();
  if (popTimer_) popTimer_->invalidate();
}

// Centres the form in the height below the status bar, then shifts it. A negative offset moves it
// up, so kKeyboardOffset lifts it by 155; on a screen 320 wide the form is 320 - 30 = 290 wide.
gfx::Rect ModifyPwdController::formFrame(double offset) const {
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  return gfx::Rect(kSideInset, (screen.height() - CardScreenGround::kStatusBarHeight - kFormHeight) / 2 + offset,
                   screen.width() - 2 * kSideInset, kFormHeight);
}

void ModifyPwdController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto self = std::static_pointer_cast<ModifyPwdController>(shared_from_this());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The rule keeps a weak pointer to the screen, which in turn owns the rule, so the two do not
  // hold each other alive.
  maskTapRule_ = std::make_shared<OutsideTheCard>(self);
  CardScreenGround::lay(
      *this, weakSelf,
      [weakSelf] {
        if (auto me = std::static_pointer_cast<ModifyPwdController>(weakSelf.lock())) me->clickToDisappear();
      },
      maskTapRule_);
  auto root = view();

  // A card that already exists is put back as it is instead of being built again.
  if (!fetchPwdView_) {
    fetchPwdView_ = base::make<NewLoginView>(formFrame(0), NewLoginView::kTypeFetchPassword);
    fetchPwdView_->setM_delegate(std::shared_ptr<NewLoginViewDelegate>(self, static_cast<NewLoginViewDelegate*>(this)));
  }
  root->addSubview(fetchPwdView_);
  progressHUB_ = ui::ProgressHUD::create(root);
}

void ModifyPwdController::moveForm(double offset) {
  auto card = fetchPwdView_;
  if (!card) return;
  const gfx::Rect target = formFrame(offset);
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  ui::View::animate(0.3, 0, options, [card, target] {
    // The frame is read when the animation block runs and just its y is replaced, so the card
    // keeps its present size and x.
    const gfx::Rect now = card->frame();
    card->setFrame(gfx::Rect(now.x(), target.y(), now.width(), now.height()));
  }, nullptr);
}

// A name other than these two still moves the card back to the centre, but leaves yOffset_
// unchanged.
void ModifyPwdController::resetLoginViewWithKeyboards(const std::string& offsetName) {
  double offset = 0;
  if (offsetName == "fetch_up") {
    offset = kKeyboardOffset;
    yOffset_ = offset;
  } else if (offsetName == "fetch_down") {
    yOffset_ = 0;
  }
  moveForm(offset);
}

void ModifyPwdController::clickToRecoverView() {
  moveForm(0);
  yOffset_ = 0;
  if (fetchPwdView_) fetchPwdView_->hiddenKeyboard();
}

void ModifyPwdController::closeLoginRegisterView() { clickToDisappear(); }

void ModifyPwdController::turnToControllerFetchPwdWithData(const std::string& password, const std::string& mobile,
                                                           const std::string& code) {
  // The mode is set again because an earlier success leaves the HUD in text mode. The HUD then
  // stays up until the reply reaches handleMessage.
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  progressHUB_->setDetailsLabelText("");
  progressHUB_->setLabelText("亲,密码重置中...");
  progressHUB_->show(true);
  // A user-less write: the outbox takes it even after an earlier log-out.
  OutboxRunner::sharedInstance()->startForUser(CampusSingleton::sharedInstance()->currentUserID());
  sendMessage(kTaskMsgResetPassword, base::Value::dictionary({
                                         {"password", base::Value(password)},
                                         {"mobile", base::Value(mobile)},
                                         {"code", base::Value(code)},
                                     }));
}

void ModifyPwdController::popCurrentContr() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ModifyPwdController::clickToDisappear() {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto card = fetchPwdView_;
  auto root = view();
  auto nav = navigationController();
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  // The blocks hold the card, the root view and the navigation strongly so they last through the
  // fade, but the screen itself weakly. If the screen is gone by the end, removeView is skipped.
  ui::View::animate(
      CardScreenGround::kCloseDuration, 0, options,
      [card, root, nav] {
        if (nav) nav->view()->setAlpha(0);
        if (card) {
          card->setTransform(card->transform().scale(0.01, 0.01));
          card->setAlpha(0);
        }
        root->setAlpha(0);
      },
      [weakSelf](bool) {
        if (auto self = std::static_pointer_cast<ModifyPwdController>(weakSelf.lock())) self->removeView();
      });
}

void ModifyPwdController::removeView() {
  // NewLoginController answers this message with its own removeView, so closing the recovery page
  // closes the login screen beneath it as well.
  Global::sendMessageToControllers(kTaskMsgPasswordRecoveryClosed, 0, base::Value());
  if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(false);
}

bool ModifyPwdController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgPasswordResetCode) {
    // This text stands for codes without a case of their own: a result of 500, for example, shows
    // the plain failure.
    const char* text = "发送失败";
    switch (result) {
      case 0: text = "短信验证码发送成功，请注意查收"; break;
      case 2000: text = "该手机号码已经注册过了！"; break;
      case 2001: text = "用户不存在！请检查手机号码是否输入有误~"; break;
      case 2002: text = "验证码请求过于频繁"; break;
      case 6: text = "手机号输入有误"; break;
      default: break;
    }
    ResourceHandler::showToast(text);
    if (fetchPwdView_) {
      // Only a result of 0 starts the card's code timer and marks the code as obtained; other
      // results reset the card's code state.
      if (result == 0) {
        fetchPwdView_->openCodeTimer();
        fetchPwdView_->setIsSuccessGetCode(true);
      } else {
        fetchPwdView_->resetCodeState();
      }
    }
    return false;
  }
  if (type == kTaskMsgResetPassword) {
    if (result == 0) {
      progressHUB_->setMode(ui::ProgressHUD::Mode::Text);
      progressHUB_->setLabelText("亲,密码重置成功!");
      std::weak_ptr<base::Object> weakSelf = weak_from_this();
      // A second success reply restarts the one-second wait, so the screen is popped once and not
      // twice.
      if (popTimer_) popTimer_->invalidate();
      popTimer_ = base::Timer::scheduled(
          1.0, false,
          [weakSelf] {
            if (auto self = std::static_pointer_cast<ModifyPwdController>(weakSelf.lock())) self->popCurrentContr();
          },
          weakSelf);
    } else {
      progressHUB_->setLabelText("重置失败");
    }
    // The 2 s delay is longer than the 1 s pop, so after a success the screen leaves first. After
    // a failure the text stays for 2 s and the form remains open for another try.
    progressHUB_->hide(true, 2.0);
    return false;
  }
  return BaseViewController::handleMessage(type, result, std::move(arg));
}
