/*
 * Drives the login card through mobile login, registration, outside accounts and profile
 * completion. The card calls in as its delegate, requests leave as task messages, and
 * handleMessage passes the replies to one handler per step. The user's credentials are kept in
 * both the session's account and the UpLoadResource engine, and the two must agree before a login
 * is sent. canDisappear_ holds the screen open while a step is running, and loginSuccess_ keeps an
 * outside account from being wiped on closing. selectType_ and collegeType_ remember which
 * question a pushed picker is answering.
 */
#include "UI/Login/NewLoginController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Crypto.h"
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
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Platform/Base/Bundle.h"
#include "Toolkit/StringExtends.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMDepartment.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "UI/Common/Views/CardScreenGround.h"
#include "UI/Common/Views/ControlsKeepTheirTaps.h"
#include "UI/Login/BasicInfSelectController.h"
#include "UI/Login/ItemPrivateController.h"
#include "UI/Login/ModifyPwdController.h"
#include "UI/Login/NewLoginView.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"
#include "Platform/Net/HttpRequest.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "UI/Weibo/Models/ThirdPartyProfile.h"

BASE_REGISTER_CLASS(NewLoginController, BaseViewController)

namespace {

constexpr const char* kClientTag = "yardpack";
constexpr int kTypeOutsideSchool = 8;
constexpr const char* kNoOutsideProfile = "获取第三方账号的用户信息失败";
constexpr int kHttpUnauthorized = 401;

// Taps on the dimmed layer close the screen; taps inside the card or on a control do not.
class MaskTapRule : public ControlsKeepTheirTaps {
 public:
  explicit MaskTapRule(std::weak_ptr<NewLoginController> screen) : screen_(std::move(screen)) {}
  // Returning true lets the closing tap begin. The point is measured inside the card, so the rule
  // follows the card when it is resized or lifted for the keyboard.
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

// Stops the card's code timer, the delayed close and the SMS polling, so no timer outlives the
// screen.
NewLoginController::~NewLoginController() {
  if (newLoginView_) newLoginView_->closeCodeTimer();
  if (successTimer_) successTimer_->invalidate();
  if (timer_) timer_->invalidate();
}

// Height of a card built directly in the given type. A type without a case gets 0, so a new card
// type needs an entry here before it can take up space.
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

// Height when an existing card changes type. It differs from creationHeight in two entries: 7 is
// 400 here and 0 there, 8 is 0 here and 360 there.
double NewLoginController::switchHeight(int type) {
  switch (type) {
    case 7: return 400;
    case 8: return 0;
    default: return creationHeight(type);
  }
}

// The card is centred below the status bar, so a change of height moves both edges. Going from
// type 0 (174) to type 3 (370) raises the top by (370 - 174) / 2 = 98 points.
gfx::Rect NewLoginController::formFrame(double height, double offset) const {
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  return gfx::Rect(kSideInset, (screen.height() - kStatusBar - height) / 2 + offset, screen.width() - 2 * kSideInset,
                   height);
}

void NewLoginController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto self = std::static_pointer_cast<NewLoginController>(shared_from_this());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The screen owns this rule and the rule refers back weakly, which avoids an ownership cycle.
  maskTapRule_ = std::make_shared<MaskTapRule>(self);
  CardScreenGround::lay(
      *this, weakSelf,
      [weakSelf] {
        if (auto me = std::static_pointer_cast<NewLoginController>(weakSelf.lock())) me->clickToDisappear();
      },
      maskTapRule_);
  auto root = view();

  // An existing card is reused, so its page and input are not replaced by a fresh one.
  if (!newLoginView_) {
    newLoginView_ = base::make<NewLoginView>(formFrame(creationHeight(viewForType_), 0), viewForType_);
    newLoginView_->setM_delegate(std::shared_ptr<NewLoginViewDelegate>(self, static_cast<NewLoginViewDelegate*>(this)));
  }
  root->addSubview(newLoginView_);

  progressHUB_ = ui::ProgressHUD::create(root);
}

// ---- layout ----

void NewLoginController::refreshNewLoginView(int type) {
  // Stored before the card is looked at, because handleLoginReply chooses its branch by this value
  // and not by asking the card.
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
  // The centre is worked out from the card's present height, which depends on its type. The
  // animation then changes y alone.
  const gfx::Rect target = formFrame(now.height(), offset);
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  ui::View::animate(duration, 0, options,
                    [card, now, target] { card->setFrame(gfx::Rect(now.x(), target.y(), now.width(), now.height())); },
                    nullptr);
}

void NewLoginController::resetLoginViewWithKeyboards(const std::string& offsetName) {
  double offset = 0;
  // Stays true for the four known names, whose offset is kept in yOffset_. Another name moves the
  // card to the centre without touching yOffset_.
  bool stored = true;
  if (offsetName == "login_up") {
    offset = -140;
  } else if (offsetName == "register_up") {
    // The lift is 20 points smaller once the card's codeRecoderCount is above 0.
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
  // The card's own close request overrides a running step; without this line clickToDisappear
  // would return before closing.
  canDisappear_ = true;
  clickToDisappear();
}

void NewLoginController::clickToDisappear() {
  auto session = CampusSingleton::sharedInstance();
  auto account = DMAccount::currentAccount();
  // Account type 0 is left alone, and so is an outside account after a finished login, because
  // loginSuccess and handleProfileCompleted set loginSuccess_ before they come here.
  if (!loginSuccess_ && account && account->accountType != 0) {
    // An outside-account authorisation begun here and never completed leaves nothing behind.
    session->setAccount(DMAccount::sessionValue(base::make<DMAccount>()));
    auto engine = UpLoadResource::sharedInstance();
    engine->setLogin("");
    engine->setPassword("");
  }
  // A tap on the dimmed layer during a running step ends here. The reply handlers set the flag
  // again when the step is over.
  if (!canDisappear_) return;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto card = newLoginView_;
  auto root = view();
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  // The card and the root view are held strongly for the length of the fade. The screen is held
  // weakly, and removeView runs once the animation has finished.
  ui::View::animate(
      CardScreenGround::kCloseDuration, 0, options,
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
  // This screen does not take itself down: it sends itself as the argument and leaves the removal
  // to the receiver.
  Global::sendMessageToControllers(kTaskMsgCloseLoginFlow, 0, base::Value(shared_from_this()));
}

// ---- login ----

bool NewLoginController::deviceAdmits(const std::string& accountKey) {
  auto record = CampusSingleton::sharedInstance()->appSenseInfo();
  // Without a device record there is no limit to apply. A refusal has shown its toast by the time
  // false is returned, so callers simply stop.
  if (!record || record->canLoginWithAccount(accountKey)) return true;
  ResourceHandler::showToast("当前设备超过最大登录数", true);
  return false;
}

void NewLoginController::turnToControllerLoginWithAccount(const std::string& mobile, const std::string& password) {
  // Checked before anything changes, so a refused device leaves the session, the engine and
  // canDisappear_ as they were.
  if (!deviceAdmits(mobile)) return;
  canDisappear_ = false;
  showHud("努力登录中...");
  useLoginCredentials(mobile, password, std::nullopt);
  // The address holds the client tag and the app version but neither the mobile number nor the
  // password, so the credentials must be in place first. For version 2.0 the parameter reads
  // Iphone_yardpack_2.0.
  sendMessage(kTaskMsgLogin, base::Value(ApiURL::make("/login?version=Iphone_%@_%@", {kClientTag, base::Bundle::version()})));
}

void NewLoginController::useLoginCredentials(const std::string& login, const std::string& password,
                                             std::optional<int> accountType) {
  auto session = CampusSingleton::sharedInstance();
  auto account = DMAccount::currentAccount();
  if (!account) account = base::make<DMAccount>();
  if (accountType) account->accountType = *accountType;
  account->userMobile = login;
  account->setPassword(password);
  // The session's value is built after the fields are filled in. The engine is then given the same
  // login and password, which keeps the two places in step.
  session->setAccount(DMAccount::sessionValue(account));
  auto engine = UpLoadResource::sharedInstance();
  engine->setLogin(account->userMobile);
  engine->setPassword(password);
}

void NewLoginController::reportLoginSuccess() {
  progressHUB_->setDetailsLabelText("亲,登录成功!");
  progressHUB_->hide(true, 1.2);
  // Other screens hear of the login at once, while this one stays for kSuccessCloseDelay so the
  // user can read the message.
  Global::sendMessageToControllers(kTaskMsgLoginSucceeded, 0, base::Value());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // A repeated success report restarts the delay instead of closing the screen twice.
  if (successTimer_) successTimer_->invalidate();
  successTimer_ = base::Timer::scheduled(
      kSuccessCloseDelay, false,
      [weakSelf] {
        if (auto self = std::static_pointer_cast<NewLoginController>(weakSelf.lock())) self->loginSuccess();
      },
      weakSelf);
}

// Both flags must be set before the close: without canDisappear_ it would be refused, and without
// loginSuccess_ an outside account would be wiped.
void NewLoginController::loginSuccess() {
  canDisappear_ = true;
  loginSuccess_ = true;
  clickToDisappear();
}

void NewLoginController::experience() {
  prepareToLogin();
  clickToDisappear();
}

// Copies the session's login and password to the engine, skipping empty ones so a blank does not
// replace a value the engine already has.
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
    // The branch depends on the card's page as well as the message. A mobile login on the login
    // page ends in the success report, and the login that follows registration shows the
    // registered page. A good kTaskMsgLoginStep6 reply does nothing more here;
    // kTaskMsgOutsideLoginDone reports that success.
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
  // A result of -1 carries error details in the argument, which are read below. Other failures get
  // the general server message.
  if (result != -1) {
    showSystemAlert("服务器错误");
    return;
  }
  const int code = arg[UpLoadResource::kKeyNetworkError]["code"].intValue();
  const int httpCode = arg[UpLoadResource::kKeyHttpCode].intValue();
  // The network code is tested before the HTTP status. Code 2 gives the timeout text whatever the
  // status; code 0 with status 401 gives the wrong-password text, and code 0 with status 500 keeps
  // this default.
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

// The first label is emptied so that a heading from an earlier step does not stand above the new
// text. The HUD exists only after viewDidLoad.
void NewLoginController::showHud(const std::string& details) {
  progressHUB_->setLabelText("");
  progressHUB_->setDetailsLabelText(details);
  progressHUB_->show(true);
}

void NewLoginController::sendRegister() {
  // Step one is a user-less write: the outbox takes it even after an earlier log-out.
  OutboxRunner::sharedInstance()->startForUser(CampusSingleton::sharedInstance()->currentUserID());
  // Closing stays blocked until handleRegisterStepOne takes the reply. This method prepares the
  // screen and sends no message itself.
  canDisappear_ = false;
  showHud("信息处理中...");
}

// ---- registration step two and the profile ----

void NewLoginController::turnToControllerRegisterWithData(const base::Value& data) {
  canDisappear_ = false;
  auto session = CampusSingleton::sharedInstance();
  base::Value profile = session->basicInfoDic();
  // The work is done on a copy, or on an empty dictionary when the session has none, and handed
  // back through setBasicInfoDic.
  profile = profile.isDictionary() ? profile.copy() : base::Value::dictionary();
  profile.set("basicInfStudentName", data["name"]);
  profile.set("basicInfStudentSex", data["sex"]);
  session->setBasicInfoDic(profile);
  if (auto account = DMAccount::currentAccount()) {
    // createStudent takes the name from the account and overwrites the one in the profile, so the
    // name has to reach the account before that call.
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
    // handleProfileCreated sends a login as soon as the profile exists, and its address carries no
    // credentials, so the engine is given them now.
    engine->setLogin(account->userMobile);
    if (auto password = account->password()) engine->setPassword(*password);
  }
  base::Value profile = session->basicInfoDic();
  profile = profile.isDictionary() ? profile.copy() : base::Value::dictionary();
  const base::Value sex = profile["basicInfStudentSex"];
  profile.set("basicInfStudentName", account ? base::Value(account->name) : base::Value());
  // The sex appears both at the top of the profile and inside data. With school A chosen, data
  // becomes {basicInfStudentSex, sdatas: [{school_name: A}]}, plus school_serverId when a college
  // record is held; with no school name, sdatas is left out.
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
  // Creating the profile does not finish the job: a success sends the login, whose reply goes to
  // handleLoginReply. Closing is allowed again after either result.
  if (result == 0) {
    const base::Value message = arg.valueForKeyPath("student.register_message");
    // The server's welcome text is optional; one that is missing, not a string or empty shows no
    // toast.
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
  // The choice comes back as kTaskMsgPickerSchoolChosen. A chain of questions pushes a further
  // picker for the next level, so several can lie above this screen.
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void NewLoginController::popBack(bool animated) {
  // Pops to this screen and not by one step, because province, city and school pickers may be
  // stacked on it.
  if (auto nav = navigationController()) nav->popToViewController(std::static_pointer_cast<ui::ViewController>(shared_from_this()), animated);
}

void NewLoginController::actionToSecectSchoolInfo() {
  if (newLoginView_) newLoginView_->hiddenKeyboard();
  collegeType_ = 5;
  // The free-text school search comes with the settings screens; it is found by its name.
  const base::Class* search = base::Class::named("SearchSchoolController");
  // A class that is not registered and one that is not a view controller both give null here, so
  // one test covers them.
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
  // List 0 is the provinces, the first step of the road to a high school. handlePickerChoice opens
  // the following lists because selectType_ is 0.
  openPicker(0, "", "请选择");
  collegeType_ = 3;
}

void NewLoginController::lookThePrivateAndItem() {
  if (auto nav = navigationController()) nav->pushViewController(base::make<ItemPrivateController>(), true);
}

void NewLoginController::schoolChosen(const std::string& name) {
  collegeStr_ = name;
  if (newLoginView_) newLoginView_->setSchoolInfo(name);
  // With an outside account the school was the last missing item, so the profile is sent straight
  // away. Otherwise the card just shows the school and waits for the user.
  if (thirdPartyLogin_) {
    createStudent();
    popBack(false);
  } else {
    popBack(true);
  }
}

// Two things decide what happens: selectType_ tells which question was asked, and the kind of
// record tells how deep in the chain the answer is. Both are needed because the school and the
// home town each start with provinces.
void NewLoginController::handlePickerChoice(const base::Value& arg) {
  auto province = arg.objectAs<DMProvince>();
  auto city = arg.objectAs<DMCity>();
  auto college = arg.objectAs<DMCollege>();
  auto department = arg.objectAs<DMDepartment>();
  switch (selectType_) {
    case 0:  // the school; only the high-school road leads here
      // The school's province and city are its own: the birth place comes only from the
      // home-town chain.
      if (province) {
        schoolProvinceData_ = province;
        // A province whose provinCity is "true" skips the city step and goes to list 7 with its
        // own id. Other provinces open list 1, and the chosen city then opens list 6 with the
        // city's id.
        openPicker(province->provinCity == "true" ? 7 : 1, province->provinceId, "选择院校");
      } else if (city) {
        schoolCityData_ = city;
        openPicker(6, city->cityId, "选择院校");
      } else if (college) {
        collegeData_ = college;
        departmentData_.reset();
        // A new school clears the department; the school's row shows it.
        if (newLoginView_) newLoginView_->setMyDepartment(std::nullopt);
        schoolChosen(college->name);
      }
      break;
    case 1:  // the department
      if (department) {
        if (newLoginView_) newLoginView_->refreshImproveInfoWithSelectData(department->name, 1);
        departmentData_ = department;
        popBack(true);
      }
      break;
    case 2:  // the home town: its own province and city, whatever the school chain chose
      if (province) {
        provinceData_ = province;
        hometownStr_ = province->name;
        // A city chosen earlier may belong to another province, and improveDictionary would still
        // send it.
        cityData_.reset();
        if (province->provinCity == "true") {
          if (newLoginView_) newLoginView_->refreshImproveInfoWithSelectData(province->name, 2);
          // This choice comes from the first list of the chain, so a single pop is enough.
          if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        } else {
          openPicker(1, province->provinceId, "家乡省市");
        }
      } else if (city) {
        cityData_ = city;
        std::string text = city->name;
        if (hometownStr_.empty()) {
          TLOG_INFO("Error! -----> hometownStr = nil <-----");
        } else {
          // Province X and city Y are shown as "X Y". hometownStr_ itself keeps just the province
          // name, so choosing again does not add a second city to it.
          text = base::format("%@ %@", hometownStr_, city->name);
        }
        if (newLoginView_) newLoginView_->refreshImproveInfoWithSelectData(text, 2);
        popBack(true);
      }
      break;
    case 3:  // the year of enrolment
      // The year arrives as text and not as a record, so it is tested differently from the other
      // choices.
      if (arg.isString()) {
        enrollmentYearStr_ = arg.stringValue();
        if (newLoginView_) newLoginView_->refreshImproveInfoWithSelectData(enrollmentYearStr_, 3);
        popBack(true);
      }
      break;
    default:
      break;
  }
}

void NewLoginController::turnToControllerWithImproveSelectType(int schoolKind, const std::string& key) {
  // School kind 5 opens the name search and kind 3 the province chain; other kinds open nothing.
  if (key == "my_college") {
    selectType_ = 0;
    if (schoolKind == 5) actionToSecectSchoolInfo();
    if (schoolKind == 3) actionToSelectMiddleSchool();
    return;
  }
  int list = -1;
  std::string typeId;
  const char* title = "";
  if (key == "my_department") {
    selectType_ = 1;
    list = 8;
    // The department list is looked up by school id, so the id stays empty until a college record
    // has been chosen.
    if (collegeData_) typeId = collegeData_->collegeId;
    title = "选择院系";
  } else if (key == "my_hometown") {
    selectType_ = 2;
    list = 0;
    title = "选择省市";
  } else if (key == "enroll_year") {
    selectType_ = 3;
    list = 9;
    title = "选择入学时间";
  } else {
    // An unknown key leaves before collegeType_ or selectType_ is changed, so the earlier question
    // stays in force.
    return;
  }
  collegeType_ = schoolKind;
  openPicker(list, typeId, title);
}

// Collects just what has been chosen, leaving out unset fields. The school, department and year go
// together into a single item of sdatas, which is sent even when empty; the home town fields sit
// beside sdatas in data.
base::Value NewLoginController::improveDictionary() const {
  base::Value data = base::Value::dictionary();
  if (provinceData_) data.set("basicInfBirthdayProvince", base::Value(provinceData_));
  if (cityData_) data.set("basicInfBirthdayCity", base::Value(cityData_));
  if (!hometownStr_.empty()) data.set("basicInfHometown", hometownStr_);
  base::Value item = base::Value::dictionary();
  // -1 means that no kind of school has been set. Kind 3 is written as the text "3" in both
  // places.
  if (collegeType_ != -1) {
    data.set("basicInfSchoolType", base::format("%d", collegeType_));
    item.set("type", base::format("%d", collegeType_));
  }
  if (collegeData_) {
    item.set("school_name", collegeData_->name);
    item.set("school_serverId", collegeData_->collegeId);
  }
  if (departmentData_) {
    item.set("depart_name", departmentData_->name);
    item.set("depart_server_id", departmentData_->departmentId);
  }
  if (!enrollmentYearStr_.empty()) item.set("basicInfEnrollmentTime", enrollmentYearStr_);
  data.set("sdatas", base::Value::array({item}));
  return base::Value::dictionary({{"data", data}});
}

void NewLoginController::improveMyCollegeInfo() {
  // Closing is blocked until handleProfileCompleted receives the answer.
  canDisappear_ = false;
  sendMessage(kTaskMsgUpdateStudent, improveDictionary());
}

void NewLoginController::handleProfileCompleted(int result) {
  canDisappear_ = true;
  if (result == 0) {
    // Set before the close so that clickToDisappear keeps an outside account in the session. A
    // failure shows a one-second notice and leaves the screen open for another try.
    loginSuccess_ = true;
    clickToDisappear();
    return;
  }
  progressHUB_->setLabelText("");
  progressHUB_->setDetailsLabelText("完善信息失败！");
  progressHUB_->show(true);
  progressHUB_->hide(true, 1.0);
}

void NewLoginController::handleCodeReply(int result) {
  // Codes without a case keep this text. 2001 is one of them here, although the recovery screen
  // has its own message for it.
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
  // Success starts the card's code timer and marks the code as obtained; a failure resets the
  // card's code state.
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
    // A missing password is stored as no password at all, which is different from an empty one.
    account->setPassword(password.isPresent() ? std::optional<std::string>(password.stringValue()) : std::nullopt);
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    auto engine = UpLoadResource::sharedInstance();
    engine->setPassword(password.stringValue());
    engine->setLogin(account->userMobile);
    // The profile goes through the outbox, which runs for the session's user; the account
    // exists on the server from here on.
    OutboxRunner::sharedInstance()->startForUser(account->userID);
    progressHUB_->hide(true, 1.0);
    // The page changes last: step two reads the account through createStudent, so the number, id
    // and password must be in the session by then.
    newLoginView_->refreshLoginViewWithType(NewLoginView::kTypeRegisterSecond, true);
    return;
  }
  // 2003 is the wrong-code answer and stays on screen for 2 s; other failures show a general text
  // for 1 s.
  progressHUB_->setDetailsLabelText(result == 2003 ? "验证码错误!" : "失败了，请重试!");
  progressHUB_->hide(true, result == 2003 ? 2.0 : 1.0);
}

// ---- registration by an SMS sent from the phone ----

namespace {
// One count for the whole process, shared by the login screens, so a new round of polling has to
// set it back to 0.
int& sharedPollCount() {
  static int count = 0;
  return count;
}
}  // namespace

// Returns the number of polls made so far; the limit is kMaxPolls.
int NewLoginController::maxRequest() { return sharedPollCount(); }

// Rewrites the HUD that is already showing and lets the screen close again. It does not stop the
// polling timer, so callers that are polling call stopPolling as well.
void NewLoginController::failRegistration(const std::string& details, double hideAfter) {
  progressHUB_->setDetailsLabelText(details);
  canDisappear_ = true;
  progressHUB_->hide(true, hideAfter);
}

void NewLoginController::displayNormalRegisterView(const base::Value&) {
  canDisappear_ = false;
  showHud("亲,正在努力注册中...");
  // A number from 0 to 2147483647 kept as decimal text. The same code goes into the registration
  // request, the SMS and the polls, so it must not change until the round is over.
  randomCode_ = base::format("%u", base::Crypto::randomBelow(0x80000000u));
  // The registration kind "old" is the mobile registration; the core takes it out of the body.
  OutboxRunner::sharedInstance()->startForUser(CampusSingleton::sharedInstance()->currentUserID());
  sendMessage(kTaskMsgRegister, base::Value::dictionary({{"code", base::Value(randomCode_)}, {"type", "old"}}));
}

void NewLoginController::handleReceivingNumber(int result, const base::Value& arg) {
  if (result != 0) {
    if (newLoginView_) newLoginView_->setUseSendMsg(false);
    failRegistration("注册失败", 2.0);
    return;
  }
  ui::AlertView::create("", "此处发送信息,运营商可能会收取相关费用", {}, "确定")->show();
  if (newLoginView_) newLoginView_->setUseSendMsg(true);
  // The reply names the number to write to and an id. Both are kept, because sendRequest needs the
  // id again for the polls.
  paddingUser_ = arg["user"];
  // With code 12345 and id 678 the message body is 12345/678/campus/.
  sendInAppSMS(base::format("%@/%@/campus/", randomCode_, paddingUser_["id"]), paddingUser_["mobile"].stringValue());
}

void NewLoginController::sendInAppSMS(const std::string& text, const std::string& recipient) {
  // A device that cannot send texts ends the registration here, before a composer is made.
  if (!ui::MessageComposeViewController::canSendText()) {
    failRegistration("亲,注册失败!T^T", 1.0);
    return;
  }
  auto composer = ui::MessageComposeViewController::create();
  composer->setBody(text);
  composer->setRecipients({recipient});
  composer->setMessageComposeDelegate(std::shared_ptr<ui::MessageComposeViewControllerDelegate>(
      std::static_pointer_cast<NewLoginController>(shared_from_this()),
      static_cast<ui::MessageComposeViewControllerDelegate*>(this)));
  presentViewController(composer, true);
}

void NewLoginController::didFinishWithResult(ui::MessageComposeViewController&, ui::MessageComposeResult result) {
  switch (result) {
    case ui::MessageComposeResult::Sent: {
      TLOG_TRACE("MessageComposeResultSent");
      // Polls left over from an earlier round would otherwise count against kMaxPolls in this one.
      sharedPollCount() = 0;
      canDisappear_ = false;
      std::weak_ptr<base::Object> weakSelf = weak_from_this();
      // An old timer is stopped first, so two timers never send polls side by side.
      if (timer_) timer_->invalidate();
      timer_ = base::Timer::scheduled(
          kPollInterval, true,
          [weakSelf] {
            if (auto self = std::static_pointer_cast<NewLoginController>(weakSelf.lock())) self->sendRequest();
          },
          weakSelf);
      break;
    }
    case ui::MessageComposeResult::Failed:
      TLOG_TRACE("MessageComposeResultFailed");
      failRegistration("亲,注册失败了!T^T", 1.0);
      break;
    case ui::MessageComposeResult::Cancelled:
      TLOG_TRACE("MessageComposeResultCancelled");
      failRegistration("亲,注册取消了!", 1.0);
      break;
  }
  // The composer is taken down for the sent, failed and cancelled results alike.
  dismissViewControllerAnimated(true);
}

void NewLoginController::stopPolling() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void NewLoginController::sendRequest() {
  ++sharedPollCount();
  auto nav = navigationController();
  // Polling goes on only while this screen is on top of its navigation; once another screen covers
  // it, the next tick ends the round as failed.
  const bool onTop = nav && nav->topViewController().get() == this;
  // The count was raised before this test, so the limit is the number of requests sent. If
  // kMaxPolls were 3, ticks 1 to 3 would send and tick 4 would fail the registration.
  if (sharedPollCount() > kMaxPolls || !onTop) {
    failRegistration("注册失败", 1.0);
    stopPolling();
    return;
  }
  sendMessage(kTaskMsgSmsRegistrationStep,
              base::Value(ApiURL::make("/user/code?id=%@&code=%@", {paddingUser_["id"].stringValue(), randomCode_})));
}

// Result 0 with a user and a code ends the polling and fills the card. Result 1 may mean that the
// number is taken. Other answers change nothing, and the next tick asks again.
void NewLoginController::handlePollAnswer(int result, const base::Value& arg) {
  const base::Value user = arg["user"];
  const bool hasUser = user.isDictionary() && user.count() > 0;
  if (result == 0 && hasUser && user["code"].isPresent()) {
    stopPolling();
    if (newLoginView_) newLoginView_->setMobile(user["mobile"].stringValue(), user["code"].stringValue());
    if (!user_.isDictionary()) user_ = base::Value::dictionary();
    user_.addEntriesFrom(user);
    progressHUB_->setDetailsLabelText("亲,请输入用户名与密码完成注册");
    progressHUB_->hide(true, 2.0);
    return;
  }
  if (result == 1 && hasUser) {
    const std::vector<std::string> parts = base::split(user["code"].stringValue(), "#");
    // The part before the first # is the status: "-1#abc" splits into "-1" and "abc", and -1 means
    // the number is already registered.
    if (!parts.empty() && base::Value(parts.front()).intValue() == -1) {
      failRegistration("亲,当前号码已注册四方校园!", 2.0);
      stopPolling();
    }
  }
}

// ---- login with an outside account ----

void NewLoginController::loginWithThirdPartyAccount(int kind) {
  // The page goes on this screen's navigation, which lies over the root's stack.
  auto self = std::static_pointer_cast<NewLoginController>(shared_from_this());
  if (auto manager = WeiboManager::current()) manager->authoriseForWeiboType(kind, self);
}

void NewLoginController::outsideAccountAuthorised(int kind) {
  auto manager = WeiboManager::current();
  const base::Value info = manager ? manager->thirdPartyAccountInfoForWeiboType(kind) : base::Value();
  if (!info.isDictionary()) return;
  // Kind 3 with open_id abc gives the login "03_abc". The kind in front keeps equal ids from
  // different services apart.
  const std::string key = base::format("%02d_%@", kind, info["open_id"].stringValue());
  if (!deviceAdmits(key)) return;
  showHud("努力登录中...");
  // The outside token takes the place of the password, and the kind becomes the account type that
  // later steps test against 0.
  useLoginCredentials(key, info["token"].stringValue(), kind);
  sendMessage(kTaskMsgLoginStep6,
              base::Value(ApiURL::make("/campus/login?expires_time=%@", {info["expires_time"].stringValue()})));
}

void NewLoginController::failOutsideProfile(const std::string& toast) {
  progressHUB_->hide(true);
  ResourceHandler::showToast(toast);
}

void NewLoginController::outsideProfileAnswered(const base::Value& arg) {
  auto profile = arg.objectAs<ThirdPartyProfile>();
  if (!profile) {
    failOutsideProfile(kNoOutsideProfile);
    return;
  }
  // The profile is stored before the avatar is fetched, because profilePrepared decides by
  // collegeStr_. Without an avatar that step runs at once; with one it waits for the download.
  loadProfile(*profile);
  if (!profile->avatar.empty()) {
    loadThirdPartyAvatarWithURL(profile->avatar);
  } else {
    profilePrepared();
  }
}

void NewLoginController::loadProfile(const ThirdPartyProfile& profile) {
  collegeStr_ = profile.schoolName;
  auto session = CampusSingleton::sharedInstance();
  base::Value basics = session->basicInfoDic();
  basics = basics.isDictionary() ? basics.copy() : base::Value::dictionary();
  basics.set("basicInfStudentName", base::Value(profile.name));
  // The gender number is stored as text: 1 becomes "1".
  basics.set("basicInfStudentSex", base::Value(base::format("%d", profile.gender)));
  session->setBasicInfoDic(basics);
  if (auto account = DMAccount::currentAccount()) {
    account->name = profile.name;
    session->setAccount(DMAccount::sessionValue(account));
  }
}

void NewLoginController::loadThirdPartyAvatarWithURL(const std::string& url) {
  // The download ends in one of the two callbacks below, and kPictureMaxBytes is passed along as
  // its size limit.
  VXDownloader::sharedInstance()->downloadWithURL(
      url, std::static_pointer_cast<NewLoginController>(shared_from_this()), VXDownloader::kPictureMaxBytes);
}

void NewLoginController::downloadDidFinishWithRequest(net::HttpRequest& request) {
  // This holds the path of the downloaded file on the device, not the address it came from.
  avararURL_ = request.downloadDestinationPath();
  profilePrepared();
}

void NewLoginController::downloadDidFailWithRequest(net::HttpRequest&, const net::NetError&) {
  // A failed avatar download ends the attempt with a toast; profilePrepared is not called.
  failOutsideProfile(std::string(kNoOutsideProfile) + "~~");
}

void NewLoginController::profilePrepared() {
  // Without a school the profile cannot be sent yet, so a second login screen asks for one.
  // thirdPartyLogin_ on that screen makes schoolChosen create the profile as soon as a school is
  // picked.
  if (collegeStr_.empty()) {
    auto next = base::make<NewLoginController>(kTypeOutsideSchool);
    next->thirdPartyLogin_ = true;
    next->collegeStr_ = collegeStr_;
    next->avararURL_ = avararURL_;
    if (auto nav = navigationController()) nav->pushViewController(next, true);
    return;
  }
  createStudent();
}

// ---- recovery ----

void NewLoginController::FetchMyPassword() {
  if (auto nav = navigationController()) nav->pushViewController(base::make<ModifyPwdController>(), true);
}

// ---- the bus ----

bool NewLoginController::handleMessage(int type, int result, base::Value arg) {
  // True claims the message and false leaves it for others. Replies that other parts may also
  // want, such as the code and step-one answers, are handled and still return false.
  switch (type) {
    case kTaskMsgLogin:
    case kTaskMsgLoginStep6:
      handleLoginReply(type, result, arg);
      // Only the network failure is claimed, since its alert has been shown here; success and
      // server errors pass on.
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
      schoolChosen(arg.stringValue());
      return true;
    case kTaskMsgUpdateStudent:
      handleProfileCompleted(result);
      return true;
    case kTaskMsgRegister:
      handleReceivingNumber(result, arg);
      return true;
    case kTaskMsgSmsRegistrationStep:
      handlePollAnswer(result, arg);
      return true;
    case kTaskMsgPasswordRecoveryClosed:
      // The recovery screen has already played its own fade, so this one leaves without another.
      removeView();
      return true;
    case kTaskMsgOwnStudentProfile: {
      auto account = DMAccount::currentAccount();
      // Result 4 for an account of type 0 also lifts the block on closing. Other failures just
      // hide the HUD, and a success leaves it as it is.
      if (result == 4 && account && account->accountType == 0) {
        progressHUB_->hide(true);
        canDisappear_ = true;
      } else if (result != 0) {
        progressHUB_->hide(true);
      }
      return false;
    }
    case kTaskMsgOutsideAuthorized:
      // For this message the result is not a status but the kind of outside account;
      // kTaskMsgOutsideProfileWanted uses it the same way.
      outsideAccountAuthorised(result);
      return true;
    case kTaskMsgSaveOutsideLogin:
      if (result == 0) {
        auto account = DMAccount::currentAccount();
        auto manager = WeiboManager::current();
        // The authorisation is saved only after the login itself was stored with result 0, and
        // only for an outside account.
        if (account && account->accountType != 0 && manager) manager->saveAuthoriseInfoForWeiboType(account->accountType);
      }
      return false;
    case kTaskMsgOutsideLoginDone:
      reportLoginSuccess();
      return true;
    case kTaskMsgOutsideProfileWanted:
      if (auto manager = WeiboManager::current()) manager->requestProfileForWeiboType(result);
      return true;
    case kTaskMsgOutsideProfile:
      outsideProfileAnswered(arg);
      return true;
    case kTaskMsgSaveOwnStudentProfile:
      if (result == 0) Global::sendMessageToControllers(kTaskMsgOwnProfileSaving, 0, base::Value());
      return false;
    default:
      return BaseViewController::handleMessage(type, result, std::move(arg));
  }
}
