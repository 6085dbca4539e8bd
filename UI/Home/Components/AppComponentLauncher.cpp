/*
 * Turns a numeric component type into a pushed screen, a web page, a toast or a message, and
 * serves the quick-launch grid and the side menu. launchAppComponent looks the type up in a table,
 * turns guests away where an account is needed, then pushes the named screen or follows a path of
 * its own. Paths that must wait park their state in a member and go on in a callback:
 * waitingAppComponent_ until schoolInfoArrived, currentType_ until the student-number prompt is
 * answered. The navigation controller, home and grid are held weakly, so they are locked before
 * use.
 */
#include "UI/Home/Components/AppComponentLauncher.h"

#include <cstdlib>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextField.h"
#include "TabrinCampusDatabase/DAO/AccountDAO.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Mapper/VXMappedObject.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItem.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "UI/Common/Views/TinyAlertView.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"

BASE_REGISTER_CLASS(AppComponentLauncher, base::Object)

namespace {

constexpr const char* kLogoutQuestion = "确定要注销吗？";

// A row with a null className needs a case of its own in launchAppComponent's switch; without one
// the tap does nothing.
struct Component {
  std::uint16_t type;
  bool needsAccount;      // a guest is asked to log in instead
  const char* className;  // the screen of the standard path; null: a path of its own
};

// The Guest and Opens columns of the component table.
constexpr Component kComponents[] = {
    {1, true, "FindFriendController"},
    {2, true, "PMContainerController"},
    {3, true, "PMContainerFriendController"},
    {4, true, "Push2TalkController"},
    {5, true, "SpaceContainerController"},
    {6, true, "FriendNewsController"},
    {7, false, "TeamContainerController"},
    {8, true, "GameMainController"},
    {9, true, "MasterDiscipleController"},
    {10, false, "TheaterMainController"},
    {11, false, "EntertainmentController"},
    {12, false, "QingAoController"},
    {13, true, "CreditsManagerContainer"},
    {14, true, "ClassListContainerController"},
    {15, false, nullptr},  // school news: its path checks the guest
    {16, false, nullptr},  // campus hall: likewise
    {17, true, "ActivityViewController"},
    {18, false, "DailyToolkitController"},
    {19, false, nullptr},
    {20, false, nullptr},
    {21, false, "PartTimeJobController"},
    {22, false, nullptr},
    {23, true, nullptr},
    {24, true, "InviteFriendContainer"},
    {25, false, nullptr},
    {26, true, "AdviceViewController"},
    {27, false, "SettingContainer"},
    {28, false, "NovelThingsViewController"},
    {29, false, nullptr},
    {30, true, "PhotoWallController"},
    {31, false, "SearchFriendController"},
    {32, true, nullptr},
    {33, true, "XiuqiuMapController"},
    {35, true, "MobileInfoViewController"},
    {36, false, "PKPageController"},
    {37, true, "SchoolWiFiViewController"},
    {41, false, nullptr},
    {42, false, "MyGroupContainerController"},
    {108, true, "MyClassController"},
    {30001, true, nullptr},
    {30002, true, nullptr},
    {65535, false, nullptr},  // log-out: its path checks the guest
};

// The table has gaps, such as 34 and 38 to 40; those types give null and the launch stops there.
const Component* componentFor(std::uint16_t type) {
  for (const Component& c : kComponents) {
    if (c.type == type) return &c;
  }
  return nullptr;
}

std::string downloadHost() { return base::Settings::getString("download_host"); }

}  // namespace

AppComponentLauncher::AppComponentLauncher() = default;
AppComponentLauncher::~AppComponentLauncher() = default;

// ---- helpers ----

bool AppComponentLauncher::refuseGuest() {
  // True means the guest has been turned away and the home told of it, so the caller must return
  // at once. Asking is not free of effects: call it just where a refusal should be shown.
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return false;
  broadcastToHome(kTaskMsgGuestRefused);
  return true;
}

void AppComponentLauncher::sendFromHome(int type, base::Value arg) {
  // The home's own request, so the result comes back to it first.
  if (auto home = home_.lock()) {
    home->sendMessage(type, std::move(arg));
  } else {
    Global::sendMessage(type, std::move(arg));
  }
}

// The message goes to the controllers with the home as its argument, not to the home directly. The
// pointer is locked at the call, so it is null once the home has gone.
void AppComponentLauncher::broadcastToHome(int type) {
  Global::sendMessageToControllers(type, 0, base::Value(home_.lock()));
}

std::shared_ptr<ui::ViewController> AppComponentLauncher::makeController(
    const std::string& className) const {
  // Screens are found by their registered class name, which spares this code their headers. The
  // subclass check comes before the instance is made, so a name registered for something that is
  // no view controller yields null and a log line, not a wrong object.
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(ui::ViewController::staticClass())) {
    TLOG_WARN("no screen class %s", className.c_str());
    return nullptr;
  }
  return base::cast<ui::ViewController>(cls->createInstance());
}

// A null controller or a lost navigation controller is ignored, so the result of makeController
// can be passed on without a check as far as this step goes.
void AppComponentLauncher::push(const std::shared_ptr<ui::ViewController>& controller, bool animated) {
  auto nav = nav_.lock();
  if (!nav || !controller) return;
  nav->pushViewController(controller, animated);
}

// The answer depends on what is on top right now: the home item when the home itself is showing, 0
// from any deeper screen.
int AppComponentLauncher::nextNavibarLeftItemType() const {
  return isMainView() ? TabrinContainerController::kLeftItemHome : 0;
}

void AppComponentLauncher::configNextController(ui::ViewController& controller) const {
  // Screens that are not TabrinContainerController have no such item and pass through unchanged.
  if (auto container = dynamic_cast<TabrinContainerController*>(&controller)) {
    container->setNavibarLeftItemType(nextNavibarLeftItemType());
  }
}

void AppComponentLauncher::pushViewControllerWithClass(const std::string& className) {
  auto controller = makeController(className);
  if (!controller) return;
  // This must come before the push: afterwards the new screen is on top, isMainView() is false,
  // and the left item would be 0 even when the launch came from the home.
  configNextController(*controller);
  push(controller, true);
}

void AppComponentLauncher::openWebPage(const std::string& title, const std::string& url,
                                       bool fullContent) {
  // Title, address and the full-content flag are all set before the push, so the page has them by
  // the time it is shown.
  auto page = base::make<HelpInfoWebContainer>();
  configNextController(*page);
  page->setTitleStr(title);
  page->setUrlStr(url);
  page->setFullContent(fullContent);
  push(page, true);
}

// ---- the launcher ----

void AppComponentLauncher::launchAppComponent(std::uint16_t type) {
  const Component* component = componentFor(type);
  if (!component) return;  // no entry: nothing opens
  // The guest check comes before anything opens. A guest asking for type 5 is refused here, type 7
  // opens, and type 15 passes on to showMyCampusNews, which does its own check.
  if (component->needsAccount && refuseGuest()) return;
  if (component->className) {
    pushViewControllerWithClass(component->className);
    return;
  }
  switch (type) {
    case 15:
      showMyCampusNews();
      break;
    case 16:
      handleCampusCompent(type);
      break;
    case 19:
    case 20:
      // The market of every app (type 2) or of the study apps (type 1).
      if (auto market = makeController("AppMarketController")) {
        // The market type is handed over before the push. A screen that is not a
        // BaseViewController is still pushed, just without it.
        if (auto screen = std::dynamic_pointer_cast<BaseViewController>(market)) {
          screen->initWithJS(base::Value::dictionary({{"marketType", type == 19 ? 2 : 1}}));
        }
        configNextController(*market);
        push(market, true);
      }
      break;
    case 22:
      openWebPage("新人宝典", downloadHost() + "/rules/newcomers.html", false);
      break;
    case 23:
      // Guests were already turned away by the table. The side menu tests the same state first and
      // explains it with a toast; a launch that gets here just ends.
      if (DMStudent::currentStudent()->verifyState == "1") return;  // under review
      if (auto form = makeController("RealnameViewController")) {
        configNextController(*form);
        push(form, false);
      }
      break;
    case 25:
      ResourceHandler::showToast("该功能尚未开放，敬请期待!", true);
      break;
    case 29: {
      auto student = DMStudent::currentStudent();
      // A school with a page of its own gets that page, titled with its short name; the others get
      // the campus menu.
      if (!student->school_customized_url.empty()) {
        openWebPage(student->school_short_name, student->school_customized_url, true);
      } else {
        handleShowMyCampusMenu();
      }
      break;
    }
    case 32:
      launchAccountBind();
      break;
    // Unlike type 22, this page is not pushed here: address, title and flag go out in a message to
    // the controllers. The version mark follows the "?" in the address.
    case 41: {
      const std::string mark = UpLoadResource::sharedInstance()->version_mark();
      base::Value page = base::Value::dictionary();
      page.set("url", base::format("%@/zfb/qq/qqmoney.html?%@", downloadHost(), mark));
      page.set("title", "购买Q币");
      page.set("fullContent", true);
      Global::sendMessageToControllers(kTaskMsgOpenWebPage, 0, page);
      break;
    }
    case 30001:
    case 30002:
      // Stored before the prompt, because enterDetailController reads it to pick the screen,
      // possibly long after this call has returned.
      currentType_ = type;
      showViewforFillStudentNO();
      break;
    case 65535:
      actionLogout();
      break;
    default:
      break;
  }
}

void AppComponentLauncher::launchAccountBind() {
  auto account = DMAccount::currentAccount();
  // Without a current account the bind screen opens as well; the toast needs an account with
  // everything bound.
  if (account && account->isBindAllAccounts()) {
    ResourceHandler::showToast("您已绑定所有账号~~", true);
    return;
  }
  pushViewControllerWithClass("AccountBindController");
}

void AppComponentLauncher::actionLogout() {
  if (refuseGuest()) return;
  // A log-out ends the session and its pushes: one tap in the menu is easily made by mistake.
  std::weak_ptr<AppComponentLauncher> weak = std::static_pointer_cast<AppComponentLauncher>(shared_from_this());
  logoutQuestion_ = TinyAlertView::create("", kLogoutQuestion, "取消", {"确定"});
  logoutQuestion_->setClickedButtonAtIndex([weak](int index) {
    auto self = weak.lock();
    if (!self) return;
    self->logoutQuestion_.reset();
    if (index == 0) self->logOut();  // 确定 (取消 comes last)
  });
  logoutQuestion_->show();
}

void AppComponentLauncher::logOut() {
  auto session = CampusSingleton::sharedInstance();
  // The order is flag, push token, clean-up. The request that removes the token is sent before the
  // clean-up is announced.
  session->setLogoutFlag(true);
  auto& defaults = base::UserDefaults::standard();
  const std::string token = defaults.stringForKey("token");
  // A stored token of three characters or fewer counts as none: no request is sent and the "sent"
  // flag stays as it was.
  if (token.size() > 3) {
    auto action = base::make<CreditsAction>();
    action->initWithUrl(ApiURL::user("/applepush?token=%@&client=%@", {token, "1"}), "DELETE");
    sendFromHome(kTaskMsgCreditsAction413, base::Value(action));
    defaults.setBool("DeviceTokenisSend", false);
  }
  base::NotificationCenter::defaultCenter().post("CleanupAppGlobalResource");
}

// ---- the side menu ----

bool AppComponentLauncher::isMainView() const {
  auto nav = nav_.lock();
  auto home = home_.lock();
  // The test on home matters beyond its lifetime: with no home and an empty stack, the two null
  // pointers would compare equal.
  return nav && home && nav->topViewController() == home;
}

void AppComponentLauncher::didSelectRearSubMenuWithComponentType(std::uint16_t type,
                                                                 bool* shouldHideRear) {
  // Type 23 is launched over whatever screen is showing, without going back to the root. While the
  // verification is under review nothing is launched and the menu is asked to stay open; on the
  // other paths *shouldHideRear keeps the caller's value.
  if (type == 23) {
    if (refuseGuest()) return;
    if (DMStudent::currentStudent()->verifyState == "1") {
      if (shouldHideRear) *shouldHideRear = false;
      ResourceHandler::showToast("已提交认证，正在审核。。。");
      return;
    }
    AppComponentManager::launch(type);
    return;
  }
  // Going back to the root first means the new screen is stacked on the root and not on what was
  // open. It is not animated, so just the push that follows is seen.
  if (auto nav = nav_.lock()) nav->popToRootViewControllerAnimated(false);
  AppComponentManager::launch(type);
}

void AppComponentLauncher::gotoCredtisView() {
  auto nav = nav_.lock();
  if (!nav) return;
  // The pop happens before the store is made, so if its class is not found the user is left at the
  // root.
  nav->popToRootViewControllerAnimated(false);
  if (auto store = makeController("CreditsManagerContainer")) push(store, true);
}

void AppComponentLauncher::didSelectQuickLaunchAppComponent(std::uint16_t type) {
  // The second half of a replacement: modifyComponent has stored the type to be replaced, and the
  // type chosen in the menu takes its place.
  AppComponentManager::sharedManager()->replaceQuickLaunchComponent(
      modifyingAppComponent_, type);
}

// ---- the quick-launch grid ----

void AppComponentLauncher::loadQuickLaunch(const std::shared_ptr<QuickLaunchView>& grid) {
  auto manager = AppComponentManager::sharedManager();
  // Done before the test for a null grid, so the launcher becomes the manager's delegate even
  // without a grid. A null grid also clears grid_, and later order changes then draw nothing.
  manager->setDelegate(std::static_pointer_cast<AppComponentLauncher>(shared_from_this()));
  grid_ = grid;
  if (!grid) return;
  grid->setDelegate(std::static_pointer_cast<AppComponentLauncher>(shared_from_this()));
  grid->setNavController(nav_);
  // Draws the present order once; later changes arrive through appComponentOrderChanged.
  grid->updateWithComponentOrder(manager->currentOrder());
}

void AppComponentLauncher::launchingComponent(QuickLaunchView&, std::uint16_t type) {
  AppComponentManager::launch(type);
}

void AppComponentLauncher::modifyComponent(QuickLaunchView&, std::uint16_t type) {
  // While the manager is inactive a modify request is dropped and the type stored earlier stays.
  // Otherwise the type is stored first, then the controllers are told and the main page is
  // revealed, where a callback for that is set.
  if (!AppComponentManager::sharedManager()->isActive()) return;
  modifyingAppComponent_ = type;
  Global::sendMessageToControllers(kTaskMsgComponentReplaceAsked, 0, base::Value());
  if (revealMainPage_) revealMainPage_();
}

void AppComponentLauncher::appComponentOrderChanged(const std::uint16_t* order, int) {
  if (auto grid = grid_.lock()) grid->updateWithComponentOrder(order);
}

// ---- the school's pages ----

void AppComponentLauncher::showMyCampusNews() {
  // The table lets guests through for type 15, so the check has to be made here. It also covers
  // the call from launchCampusCompent.
  if (refuseGuest()) return;
  // A school group id of "0" means there is no group to show news for, so registration is offered
  // instead.
  if (DMStudent::currentStudent()->school_group_id == "0") {
    broadcastToHome(kTaskMsgShowRegistration);
    return;
  }
  // The news list of the student's school group; it takes the group and name with its feature.
  pushViewControllerWithClass("NewsListController");
}

void AppComponentLauncher::handleCampusCompent(std::uint16_t type) {
  if (refuseGuest()) return;
  auto student = DMStudent::currentStudent();
  const auto schoolID = student->schoolID();
  // Without a school id there is nothing to ask for, and the tap ends without a message.
  if (!schoolID || schoolID->empty()) return;
  auto session = CampusSingleton::sharedInstance();
  // School information already in the session lets the screen open at once. Otherwise the launch
  // is split: the request goes out here and schoolInfoArrived finishes the job.
  if (session->schoolInfoForSchoolID(*schoolID).isPresent()) {
    launchCampusCompent(type);
    return;
  }
  if (progress_) progress_(true);
  // Stored before the request is sent, so the answer finds the type to resume. For type 16 the
  // answer leads to launchCampusCompent(16).
  waitingAppComponent_ = type;
  const std::string url = ApiURL::user("/campus/school/%@/info", {*schoolID});
  sendFromHome(kTaskMsgQuickLaunchSchoolInfo, base::Value(url));
}

void AppComponentLauncher::launchCampusCompent(std::uint16_t type) {
  if (type == 16) {
    // Asked again because this may run when the school information arrives, some time after the
    // tap was checked.
    if (refuseGuest()) return;
    if (DMStudent::currentStudent()->school_group_id == "0") {
      broadcastToHome(kTaskMsgShowRegistration);
      return;
    }
    pushViewControllerWithClass("CampusSpaceController");
  } else if (type == 15) {
    showMyCampusNews();
  }
}

void AppComponentLauncher::schoolInfoArrived() {
  if (progress_) progress_(false);
  // The slot is copied and cleared before the launch, so a later answer does not open the same
  // screen again. A value of 0 means the request came from handleShowMyCampusMenu, which stores no
  // type, and the menu is shown.
  const std::uint16_t waiting = waitingAppComponent_;
  waitingAppComponent_ = 0;
  if (waiting != 0) {
    launchCampusCompent(waiting);
  } else {
    showMyCampusMenu();
  }
}

void AppComponentLauncher::handleShowMyCampusMenu() {
  auto session = CampusSingleton::sharedInstance();
  // A guest gets the menu straight away, with no school lookup; the entries do their own guest
  // checks when launched.
  if (session->isGuestUser()) {
    showMyCampusMenu();
    return;
  }
  const auto schoolID = DMStudent::currentStudent()->schoolID();
  if (!schoolID || schoolID->empty()) return;
  if (session->schoolInfoForSchoolID(*schoolID).isPresent()) {
    showMyCampusMenu();
    return;
  }
  // waitingAppComponent_ is not set on this path; that is how schoolInfoArrived knows to show the
  // menu.
  if (progress_) progress_(true);
  const std::string url = ApiURL::user("/campus/school/%@/info", {*schoolID});
  sendFromHome(kTaskMsgQuickLaunchSchoolInfo, base::Value(url));
}

void AppComponentLauncher::showMyCampusMenu() {
  struct Entry {
    const char* title;
    const char* image;
    std::uint16_t launches;  // 0: nothing
  };
  static constexpr Entry kEntries[] = {
      {"校园大厅", "mycampus_panitem_hall", 16},     {"校园新闻", "mycampus_panitem_news", 15},
      {"课程表", "mycampus_panitem_course", 14},     {"兼职信息", "mycampus_panitem_parttimejob", 21},
      {"生活助手", "mycampus_panitem_toolkit", 18},  {"应用推荐", "mycampus_panitem_app", 19},
      {"取 消", "menu_item_cancel", 0},
  };
  auto menu = PanMenu::create(gfx::Rect());
  menu->setIconMenuBtnWidth(70);
  menu->setIconMenuBtnHeight(95);
  menu->setIconMenuBtnMarginY(8);
  auto root = base::make<PanMenuItemContainer>();
  root->title = CampusSingleton::myCampusTitleForName(DMStudent::currentStudent()->school_short_name);
  const bool checking = CampusSingleton::IsChecking();
  for (int i = 0; i < 6; ++i) {
    // The menu has six places and the table seven entries. The last place normally holds entry 5,
    // which launches 19; while IsChecking() is true it holds entry 6, the cancel item, which
    // launches nothing.
    const Entry& e = (i == 5 && checking) ? kEntries[6] : kEntries[i];
    auto item = base::make<PanMenuItem>();
    item->title = e.title;
    item->image = gfx::Image::named(e.image);
    // Copied so that the closure carries its own value and does not depend on the loop's
    // reference.
    const std::uint16_t type = e.launches;
    item->setAction([type](PanMenuItem&) {
      if (type != 0) AppComponentManager::launch(type);
    });
    root->subItems.push_back(item);
  }
  menu->setRootMenuItemContainer(root);
  menu->show();
}

// ---- the campus-card queries ----

bool AppComponentLauncher::showViewforFillStudentNOValidte() const {
  // True means the prompt is due: no stamp has been saved, or the gap has passed since. The stamp
  // is text written by okClick with "%f" and is read back as a number. A difference exactly equal
  // to the gap already counts as due.
  const base::Value stamp =
      CampusSingleton::sharedInstance()->currentUserDataForKey("DisplayTimeGap");
  if (!stamp.isPresent()) return true;
  return base::Clock::now() - stamp.doubleValue() >= kStudentNumberPromptGap;
}

void AppComponentLauncher::showViewforFillStudentNO() {
  // Inside the gap the prompt is skipped and the screen opens with the number already on the
  // account.
  if (!showViewforFillStudentNOValidte()) {
    enterDetailController();
    return;
  }
  auto prompt = TinyAlertView::create("请填写学号", "", "取消", {"确定"});
  prompt->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
  auto account = DMAccount::currentAccount();
  // A known number is filled in, so the user can simply confirm it.
  if (auto field = prompt->textFieldAtIndex(0); field && account && !account->studentNO.empty()) {
    field->setText(account->studentNO);
  }
  std::weak_ptr<AppComponentLauncher> weak =
      std::static_pointer_cast<AppComponentLauncher>(shared_from_this());
  // The prompt holds this callback, so the callback must hold the prompt weakly or it would keep
  // itself alive. Both pointers are locked first; if either is gone the answer is dropped.
  std::weak_ptr<TinyAlertView> weakPrompt = prompt;
  prompt->setClickedButtonAtIndex([weak, weakPrompt](int index) {
    auto self = weak.lock();
    auto shown = weakPrompt.lock();
    if (!self || !shown) return;
    // Index 0 is the confirm button. Cancel skips okClick, so no stamp is saved, no screen opens,
    // and the next launch asks again.
    if (index == 0) {
      auto field = shown->textFieldAtIndex(0);
      self->okClick(field ? field->text() : std::string());
    }
    self->studentNumberPrompt_.reset();
  });
  // The member keeps the prompt alive after this method returns; the callback clears it once the
  // prompt is answered.
  studentNumberPrompt_ = prompt;
  prompt->show();
  // The prompt is for its one field: the number keys come up with it, no tap needed.
  if (auto field = prompt->textFieldAtIndex(0)) {
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    field->becomeFirstResponder();
  }
}

void AppComponentLauncher::okClick(const std::string& number) {
  // A blank entry ends here: nothing is stored and no screen opens.
  if (base::trimWhitespaceAndNewlines(number).empty()) return;
  // Stored on the account before enterDetailController runs, since that method reads the number
  // back from there.
  if (auto account = DMAccount::currentAccount()) account->studentNO = number;
  // The prompt waits a week only once a number is stored.
  CampusSingleton::sharedInstance()->saveCurrentUserData(
      base::Value(base::format("%f", base::Clock::now())), "DisplayTimeGap");
  enterDetailController();
}

void AppComponentLauncher::enterDetailController() {
  // The type stored at launch decides the screen: 30002 opens check-in, 30001 pay. With another
  // value nothing is pushed, yet the number below is still sent.
  const char* screen = currentType_ == 30002   ? "ZaZaCheckInParentController"
                       : currentType_ == 30001 ? "ZaZaPayParentController"
                                               : nullptr;
  if (screen) {
    if (auto query = makeController(screen)) push(query, true);
  }
  auto account = DMAccount::currentAccount();
  const std::string number = account ? account->studentNO : std::string();
  // Sent after the push, and as an empty string when there is no current account.
  sendFromHome(kTaskMsgZaZaStudentNumber, base::Value(number));
}
