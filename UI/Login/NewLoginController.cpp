#include "UI/Login/NewLoginController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Platform/Base/Bundle.h"
#include "Toolkit/StringExtends.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "UI/Common/Views/CardScreenGround.h"
#include "UI/Common/Views/ControlsKeepTheirTaps.h"
#include "UI/Login/BasicInfSelectController.h"
#include "UI/Login/ModifyPwdController.h"
#include "UI/Login/NewLoginView.h"

BASE_REGISTER_CLASS(NewLoginController, BaseViewController)

namespace {

constexpr double kFadeDuration = 0.3;
constexpr const char* kClientTag = "yardpack";
constexpr int kHttpUnauthorized = 401;

// Taps on the dimmed layer close the screen; taps inside the card or on a control do not.
class MaskTapRule : public ControlsKeepTheirTaps {
 public:
  explicit MaskTapRule(std::weak_ptr<NewLoginController> screen) : screen_(std::move(screen)) {}
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override {
    auto screen = screen_.lock();
    if (!screen || !screen->newLoginView()) return true;
    const auto& card = *screen->newLoginView();
    return !card.bounds().contains(recognizer.locationInView(&card));
  }

 private:
  std::weak_ptr<NewLoginController> screen_;
};

}  // namespace

NewLoginController::NewLoginController(int displayType) : viewForType_(displayType) {}

NewLoginController::~NewLoginController() {
  if (newLoginView_) newLoginView_->closeCodeTimer();
  if (successTimer_) successTimer_->invalidate();
}

double NewLoginController::creationHeight(int type) {
  switch (type) {
    case 0: return 174;
    case 1: return 320;
    case 2: return 214;
    case 3: return 370;
    case 4: return 360;
    case 5: return 350;
    case 6: return 400;
    case 8: return 360;
    default: return 0;
  }
}

double NewLoginController::switchHeight(int type) {
  switch (type) {
    case 7: return 400;
    case 8: return 0;
    default: return creationHeight(type);
  }
}

gfx::Rect NewLoginController::formFrame(double height, double offset) const {
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  return gfx::Rect(kSideInset, (screen.height() - kStatusBar - height) / 2 + offset, screen.width() - 2 * kSideInset,
                   height);
}

void NewLoginController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto self = std::static_pointer_cast<NewLoginController>(shared_from_this());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  maskTapRule_ = std::make_shared<MaskTapRule>(self);
  CardScreenGround::lay(
      *this, weakSelf,
      [weakSelf] {
        if (auto me = std::static_pointer_cast<NewLoginController>(weakSelf.lock())) me->clickToDisappear();
      },
      maskTapRule_);
  auto root = view();

  if (!newLoginView_) {
    newLoginView_ = base::make<NewLoginView>(formFrame(creationHeight(viewForType_), 0), viewForType_);
    newLoginView_->setM_delegate(std::shared_ptr<NewLoginViewDelegate>(self, static_cast<NewLoginViewDelegate*>(this)));
  }
  root->addSubview(newLoginView_);

  progressHUB_ = ui::ProgressHUD::create(root);
}

// ---- layout ----

void NewLoginController::refreshNewLoginView(int type) {
  viewForType_ = type;
  const gfx::Rect target = formFrame(switchHeight(type), 0);
  auto card = newLoginView_;
  if (!card) return;
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  ui::View::animate(0.2, 0, options, [card, target] { card->setFrame(target); }, nullptr);
}

void NewLoginController::moveForm(double offset, double duration) {
  auto card = newLoginView_;
  if (!card) return;
  const gfx::Rect now = card->frame();
  const gfx::Rect target = formFrame(now.height(), offset);
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  ui::View::animate(duration, 0, options,
                    [card, now, target] { card->setFrame(gfx::Rect(now.x(), target.y(), now.width(), now.height())); },
                    nullptr);
}

void NewLoginController::resetLoginViewWithKeyboards(const std::string& offsetName) {
  double offset = 0;
  bool stored = true;
  if (offsetName == "login_up") {
    offset = -140;
  } else if (offsetName == "register_up") {
    offset = newLoginView_ && newLoginView_->codeRecoderCount() > 0 ? -160 : -180;
  } else if (offsetName != "login_down" && offsetName != "register_down") {
    stored = false;
  }
  if (stored) yOffset_ = offset;
  moveForm(offset, 0.3);
}

void NewLoginController::clickToRecoverView() {
  moveForm(0, 0.3);
  yOffset_ = 0;
  if (newLoginView_) newLoginView_->hiddenKeyboard();
}

// ---- closing ----

void NewLoginController::closeLoginRegisterView() {
  canDisappear_ = true;
  clickToDisappear();
}

void NewLoginController::clickToDisappear() {
  auto session = CampusSingleton::sharedInstance();
  auto account = DMAccount::currentAccount();
  if (!loginSuccess_ && account && account->accountType != 0) {
    // An outside-account authorisation begun here and never completed leaves nothing behind.
    session->setAccount(DMAccount::sessionValue(base::make<DMAccount>()));
    auto engine = UpLoadResource::sharedInstance();
    engine->setLogin("");
    engine->setPassword("");
  }
  if (!canDisappear_) return;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto card = newLoginView_;
  auto root = view();
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  ui::View::animate(
      kFadeDuration, 0, options,
      [card, root] {
        if (card) {
          card->setTransform(card->transform().scale(0.01, 0.01));
          card->setAlpha(0);
        }
        root->setAlpha(0);
      },
      [weakSelf](bool) {
        if (auto self = std::static_pointer_cast<NewLoginController>(weakSelf.lock())) self->removeView();
      });
}

void NewLoginController::removeView() {
  Global::sendMessageToControllers(kTaskMsgCloseLoginFlow, 0, base::Value(shared_from_this()));
}

// ---- login ----

void NewLoginController::turnToControllerLoginWithAccount(const std::string& mobile, const std::string& password) {
  canDisappear_ = false;
  progressHUB_->setLabelText("");
  progressHUB_->setDetailsLabelText("努力登录中...");
  progressHUB_->show(true);

  auto session = CampusSingleton::sharedInstance();
  auto account = DMAccount::currentAccount();
  if (!account) account = base::make<DMAccount>();
  account->userMobile = mobile;
  account->setPassword(password);
  session->setAccount(DMAccount::sessionValue(account));
  auto engine = UpLoadResource::sharedInstance();
  engine->setLogin(account->userMobile);
  engine->setPassword(password);
  sendMessage(kTaskMsgLogin, base::Value(ApiURL::make("/login?version=Iphone_%@_%@", {kClientTag, base::Bundle::version()})));
}

void NewLoginController::reportLoginSuccess() {
  progressHUB_->setDetailsLabelText("亲,登录成功!");
  progressHUB_->hide(true, 1.2);
  Global::sendMessageToControllers(kTaskMsgLoginSucceeded, 0, base::Value());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  if (successTimer_) successTimer_->invalidate();
  successTimer_ = base::Timer::scheduled(
      kSuccessCloseDelay, false,
      [weakSelf] {
        if (auto self = std::static_pointer_cast<NewLoginController>(weakSelf.lock())) self->loginSuccess();
      },
      weakSelf);
}

void NewLoginController::loginSuccess() {
  canDisappear_ = true;
  loginSuccess_ = true;
  clickToDisappear();
}

void NewLoginController::experience() {
  prepareToLogin();
  clickToDisappear();
}

void NewLoginController::prepareToLogin() {
  progressHUB_->hide(true);
  auto account = DMAccount::currentAccount();
  if (!account) return;
  auto engine = UpLoadResource::sharedInstance();
  if (!account->userMobile.empty()) engine->setLogin(account->userMobile);
  if (auto password = account->password(); password && !password->empty()) engine->setPassword(*password);
}

void NewLoginController::showSystemAlert(const std::string& message) {
  ui::AlertView::create("", message, {}, "确定")->show();
}

void NewLoginController::handleLoginReply(int type, int result, const base::Value& arg) {
  if (result == 0) {
    if (viewForType_ == NewLoginView::kTypeLogin && type == kTaskMsgLogin) {
      reportLoginSuccess();
    } else if (viewForType_ == NewLoginView::kTypeRegisterSecond) {
      progressHUB_->setDetailsLabelText("注册成功！");
      newLoginView_->registerSuccessToDisplayview();
      progressHUB_->hide(true, 1.0);
    }
    return;
  }
  progressHUB_->hide(true);
  canDisappear_ = true;
  if (result != -1) {
    showSystemAlert("服务器错误");
    return;
  }
  const int code = arg[UpLoadResource::kKeyNetworkError]["code"].intValue();
  const int httpCode = arg[UpLoadResource::kKeyHttpCode].intValue();
  const char* message = "亲,网络错误!";
  if (code == 1) {
    message = "亲,请检查你的网络!";
  } else if (code == 2) {
    message = "亲,网络超时!";
  } else if (httpCode == kHttpUnauthorized) {
    // The HTTP layer refused the credentials.
    message = "亲,账号或密码错误,请确认后输入!";
  }
  showSystemAlert(message);
}

// ---- registration step one ----

void NewLoginController::enterRegisterViewAndSetCanDisapper() { canDisappear_ = false; }

void NewLoginController::showHud(const std::string& details) {
  progressHUB_->setLabelText("");
  progressHUB_->setDetailsLabelText(details);
  progressHUB_->show(true);
}

void NewLoginController::sendRegister() {
  // Step one is a user-less write: the outbox takes it even after an earlier log-out.
  OutboxRunner::sharedInstance()->startForUser(CampusSingleton::sharedInstance()->currentUserID());
  canDisappear_ = false;
  showHud("信息处理中...");
}

// ---- registration step two and the profile ----

void NewLoginController::turnToControllerRegisterWithData(const base::Value& data) {
  canDisappear_ = false;
  auto session = CampusSingleton::sharedInstance();
  base::Value profile = session->basicInfoDic();
  profile = profile.isDictionary() ? profile.copy() : base::Value::dictionary();
  profile.set("basicInfStudentName", data["name"]);
  profile.set("basicInfStudentSex", data["sex"]);
  session->setBasicInfoDic(profile);
  if (auto account = DMAccount::currentAccount()) {
    account->name = data["name"].stringValue();
    session->setAccount(DMAccount::sessionValue(account));
  }
  showHud("亲,正在努力注册中...");
  createStudent();
}

void NewLoginController::createStudent() {
  auto session = CampusSingleton::sharedInstance();
  auto account = DMAccount::currentAccount();
  auto engine = UpLoadResource::sharedInstance();
  if (account) {
    engine->setLogin(account->userMobile);
    if (auto password = account->password()) engine->setPassword(*password);
  }
  base::Value profile = session->basicInfoDic();
  profile = profile.isDictionary() ? profile.copy() : base::Value::dictionary();
  const base::Value sex = profile["basicInfStudentSex"];
  profile.set("basicInfStudentName", account ? base::Value(account->name) : base::Value());
  base::Value data = base::Value::dictionary({{"basicInfStudentSex", sex}});
  if (!collegeStr_.empty()) {
    base::Value school = base::Value::dictionary({{"school_name", base::Value(collegeStr_)}});
    if (collegeData_) school.set("school_serverId", collegeData_->collegeId);
    data.set("sdatas", base::Value::array({school}));
  }
  profile.set("data", data);
  profile.set("user_id", session->currentUserID());
  session->setBasicInfoDic(profile);
  showHud("正在提交...");
  sendMessage(kTaskMsgCreateStudent, profile);
}

void NewLoginController::handleProfileCreated(int result, const base::Value& arg) {
  if (result == 0) {
    const base::Value message = arg.valueForKeyPath("student.register_message");
    if (message.isString() && !StringExtends::isEmpty(message.stringValue())) {
      ResourceHandler::showToast(message.stringValue());
    }
    progressHUB_->setDetailsLabelText("创建用户成功,正在登录...");
    sendMessage(kTaskMsgLogin,
                base::Value(ApiURL::make("/login?version=Iphone_%@_%@", {kClientTag, base::Bundle::version()})));
  } else {
    progressHUB_->setDetailsLabelText("抱歉，创建用户信息失败...");
  }
  canDisappear_ = true;
  progressHUB_->hide(true, 1.0);
}

// ---- the pickers ----

void NewLoginController::openPicker(int type, const std::string& typeId, const std::string& title) {
  auto picker = base::make<BasicInfSelectController>(type, typeId);
  picker->setTitle(title);
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void NewLoginController::popBack(bool animated) {
  if (auto nav = navigationController()) nav->popToViewController(std::static_pointer_cast<ui::ViewController>(shared_from_this()), animated);
}

void NewLoginController::actionToSecectSchoolInfo() {
  if (newLoginView_) newLoginView_->hiddenKeyboard();
  collegeType_ = 5;
  // The free-text school search comes with the settings screens; it is found by its name.
  const base::Class* search = base::Class::named("SearchSchoolController");
  auto screen = search ? base::cast<ui::ViewController>(search->createInstance()) : nullptr;
  if (!screen) {
    TLOG_INFO("the school search is not in this build");
    return;
  }
  screen->setTitle("选择学校");
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void NewLoginController::actionToSelectMiddleSchool() {
  if (newLoginView_) newLoginView_->hiddenKeyboard();
  selectType_ = 0;
  openPicker(0, "", "请选择");
  collegeType_ = 3;
}

void NewLoginController::lookThePrivateAndItem() {
  const base::Class* terms = base::Class::named("ItemPrivateController");
  auto screen = terms ? base::cast<ui::ViewController>(terms->createInstance()) : nullptr;
  if (screen && navigationController()) navigationController()->pushViewController(screen, true);
}

void NewLoginController::handlePickerChoice(const base::Value& arg) {
  auto province = arg.objectAs<DMProvince>();
  auto city = arg.objectAs<DMCity>();
  auto college = arg.objectAs<DMCollege>();
  // Only the school of the high-school road comes back here (the registration's one choice).
  switch (selectType_) {
    case 0:
      if (province) {
        provinceData_ = province;
        openPicker(province->provinCity == "true" ? 7 : 1, province->provinceId, "选择院校");
      } else if (city) {
        cityData_ = city;
        openPicker(6, city->cityId, "选择院校");
      } else if (college) {
        newLoginView_->setSchoolInfo(college->name);
        collegeStr_ = college->name;
        collegeData_ = college;
        popBack(true);
      }
      break;
    default:
      break;
  }
}

void NewLoginController::handleCodeReply(int result) {
  const char* text = "发送失败";
  switch (result) {
    case 0: text = "短信验证码发送成功，请注意查收"; break;
    case 2000: text = "该手机号已有账号，请用原密码直接登录。\n若忘记密码，请重新设置。"; break;
    case 2002: text = "验证码请求过于频繁"; break;
    case 6: text = "手机号输入有误,请重新输入!"; break;
    default: break;
  }
  ResourceHandler::showToast(text);
  if (!newLoginView_) return;
  if (result == 0) {
    newLoginView_->openCodeTimer();
    newLoginView_->setIsSuccessGetCode(true);
  } else {
    newLoginView_->resetCodeState();
  }
}

void NewLoginController::handleRegisterStepOne(int result, const base::Value& arg) {
  canDisappear_ = true;
  if (result == 0) {
    const base::Value user = arg["user"];
    auto account = DMAccount::currentAccount();
    if (!account) account = base::make<DMAccount>();
    account->userMobile = user["mobile"].stringValue();
    account->userID = user["id"].stringValue();
    const base::Value password = user["password"];
    account->setPassword(password.isPresent() ? std::optional<std::string>(password.stringValue()) : std::nullopt);
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    auto engine = UpLoadResource::sharedInstance();
    engine->setPassword(password.stringValue());
    engine->setLogin(account->userMobile);
    // The profile goes through the outbox, which runs for the session's user; the account
    // exists on the server from here on.
    OutboxRunner::sharedInstance()->startForUser(account->userID);
    progressHUB_->hide(true, 1.0);
    newLoginView_->refreshLoginViewWithType(NewLoginView::kTypeRegisterSecond, true);
    return;
  }
  progressHUB_->setDetailsLabelText(result == 2003 ? "验证码错误!" : "失败了，请重试!");
  progressHUB_->hide(true, result == 2003 ? 2.0 : 1.0);
}

// ---- recovery ----

void NewLoginController::FetchMyPassword() {
  if (auto nav = navigationController()) nav->pushViewController(base::make<ModifyPwdController>(), true);
}

// ---- the bus ----

bool NewLoginController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgLogin:
    case kTaskMsgLoginStep6:
      handleLoginReply(type, result, arg);
      return result == -1;
    case kTaskMsgSmsCode:
      handleCodeReply(result);
      return false;
    case kTaskMsgRegisterNewUser:
      handleRegisterStepOne(result, arg);
      return false;
    case kTaskMsgCreateStudent:
      handleProfileCreated(result, arg);
      return true;
    case kTaskMsgPickerSchoolChosen:
      handlePickerChoice(arg);
      return true;
    case kTaskMsgSchoolSearchChosen:
      if (result != 0) return false;
      collegeStr_ = arg.stringValue();
      newLoginView_->setSchoolInfo(collegeStr_);
      popBack(true);
      return true;
    case kTaskMsgPasswordRecoveryClosed:
      removeView();
      return true;
    case kTaskMsgOwnStudentProfile: {
      auto account = DMAccount::currentAccount();
      if (result == 4 && account && account->accountType == 0) {
        progressHUB_->hide(true);
        canDisappear_ = true;
      } else if (result != 0) {
        progressHUB_->hide(true);
      }
      return false;
    }
    case kTaskMsgSaveOwnStudentProfile:
      if (result == 0) Global::sendMessageToControllers(kTaskMsgOwnProfileSaving, 0, base::Value());
      return false;
    default:
      return BaseViewController::handleMessage(type, result, std::move(arg));
  }
}
