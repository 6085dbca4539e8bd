// The settings screens against the demo server over loopback HTTPS, driven by a finger: the
// settings table (its rows by account kind, the alert switches, the position switch through
// the server, the update check and its failure), the update tip, and the account binding (the
// phone form's checks, the SMS code and its countdown, binding a phone, binding outside
// accounts until the screen closes). After the binding flows no password or token is anywhere
// but the secure store.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/Version.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Settings/AccountBindController.h"
#include "UI/Settings/MobileBindView.h"
#include "UI/Settings/SettingContainer.h"
#include "UI/Settings/SettingViewController.h"
#include "UI/Settings/ThirdPartyAuthoriser.h"
#include "UI/Settings/ThirdPartyBindView.h"
#include "UI/Settings/UpdateTipView.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/support/SecretScan.h"

namespace settings_screens_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::renderScreen;

// Drives the real screens through the inherited app, demo server and touch driver. A case usually
// logs in, pushes a screen, taps, waits for a counted message or a recorded request, and settles
// before it reads the screen, because the answers arrive after the tap has returned. The message
// counts and recorded requests add up through a case, so later steps expect 2 or 3, or compare
// with a count taken just before the tap.
class SettingsScreensTest : public apptest::DemoAppTest {
 protected:
  // A case may put an authoriser of its own in place; the app's is back for the next suite.
  void TearDown() override {
    // The binding screen's authoriser is static and would outlive the case, so it is put back
    // before the base class tears the app down.
    AccountBindController::setThirdPartyAuthoriser(std::move(savedAuthoriser_));
    DemoAppTest::TearDown();
  }
  // Read while the fixture is being built, which is before the case body can replace the
  // authoriser. Googletest builds a new fixture for each case, so each one saves what it found.
  std::shared_ptr<ThirdPartyAuthoriser> savedAuthoriser_ = AccountBindController::thirdPartyAuthoriser();

  // Returns a strong reference, so a case can still question the screen after it has been popped.
  // The push is not animated, and the settle lets the screen finish appearing before the first
  // tap.
  template <class T>
  std::shared_ptr<T> push() {
    auto screen = base::make<T>();
    app.navigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  // A failed ASSERT leaves only this helper, not the case that called it: a null view is recorded
  // as a fatal failure, yet the case runs on to its next line.
  void tap(const std::shared_ptr<ui::View>& view) {
    ASSERT_TRUE(view);
    DemoAppTest::tap(*view);
  }
  // The overload above hides the base class's tap by name, so calls that pass a plain view
  // reference need this forwarder to compile.
  void tap(ui::View& view) { DemoAppTest::tap(view); }
  // Taps a row of the settings table, scrolled into view first.
  void tapRow(SettingViewController& settings, std::size_t section, std::size_t row) {
    auto table = settings.tableView();
    // The cell is fetched only after the scroll has settled, so the finger lands where the row now
    // lies. Callers may therefore tap rows in any order without caring where the table stands.
    table->scrollToRowAtIndexPath(ui::IndexPath(section, row), ui::TableViewScrollPosition::Middle, false);
    settle(0.1);
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath(section, row));
    ASSERT_TRUE(cell) << section << "/" << row;
    tap(cell);
  }
  // Reads the store afresh on each call, so a check made after a tap sees what that tap wrote.
  base::Value userValue(const char* key) { return CampusSingleton::sharedInstance()->currentUserDataForKey(key); }

  secretscan::LogCapture log;
};

// Gives null when the container shows some other kind of child, which is why callers assert the
// result before they use it.
std::shared_ptr<SettingViewController> settingsOf(const std::shared_ptr<SettingContainer>& container) {
  return std::dynamic_pointer_cast<SettingViewController>(container->currentChildViewController());
}

TEST_F(SettingsScreensTest, TheSettingsTableKeepsItsSwitchesAndFlipsThePositionOnlyWhenTheServerAgrees) {
  logIn("20001");
  auto container = push<SettingContainer>();
  auto settings = settingsOf(container);
  ASSERT_TRUE(settings);
  // The positions here are the section and row numbers used by the taps in all the cases: 1/3 is
  // the position switch and 2/1 the update check. Within section 1 the row number is also the
  // index into sysSetBtnArr.
  const std::vector<std::vector<std::string>> rows = {{"个人资料", "修改密码"},
                                                      {"开启声音提醒", "开启震动提醒", "离线消息", "不显示我的位置"},
                                                      {"反馈和意见", "检查更新", "关于软件"},
                                                      {"调试"}};
  EXPECT_EQ(settings->settings(), rows) << "a mobile-number account may change its password";
  auto table = settings->tableView();
  ASSERT_EQ(table->numberOfSections(), 4u);
  // A login turns both alerts on; the position is shown until the user hides it.
  EXPECT_TRUE(settings->sysSetBtnArr()[0]->isSelected());
  EXPECT_TRUE(settings->sysSetBtnArr()[1]->isSelected());
  // This switch works the other way round from the alerts: selected means the position is hidden,
  // matching the stored key DisableShowMyPosition. Index 2 is passed over because that row carries
  // a text hint in place of a switch.
  EXPECT_FALSE(settings->sysSetBtnArr()[3]->isSelected());

  auto shot = renderScreen("settings");
  ASSERT_TRUE(shot);
  const gfx::Rect header = table->convertRectToView(table->rectForHeaderInSection(0), nullptr);
  EXPECT_TRUE(hasInk(*shot, header, 146, 102, 31, 30)) << "the section title in orange";
  // Worked out anew on each call, because tapRow scrolls the table and a rectangle kept from
  // before would point at the wrong pixels in the later picture.
  auto onScreen = [&](std::size_t row) {
    return settings->sysSetBtnArr()[row]->convertRectToView(settings->sysSetBtnArr()[row]->bounds(), nullptr);
  };
  EXPECT_EQ(onScreen(0).width(), 15);
  EXPECT_TRUE(hasInk(*shot, onScreen(0), 0xf0, 0x8a, 0x24, 30)) << "the orange mark of a switch that is on";
  const auto hint = dynamic_cast<ui::Label*>(table->cellForRowAtIndexPath(ui::IndexPath(1, 2))->accessoryView());
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->text(), SettingViewController::kOfflineHint);
  // The hint speaks of no other device and leaves the row's title whole.
  EXPECT_EQ(hint->text().find("iPhone"), std::string::npos);
  auto offline = table->cellForRowAtIndexPath(ui::IndexPath(1, 2));
  // The frames compared below are set by layout, so it is forced before they are read.
  offline->layoutIfNeeded();
  const auto title = offline->textLabel();
  // The title's width in its own font must fit inside its label, or it would be drawn shortened.
  // The check after it covers the other way to lose the title, with the hint starting before the
  // label ends.
  EXPECT_LE(gfx::TextMeasurer::current().sizeOfText(title->text(), title->font()).width, title->frame().width())
      << "\"离线消息\" is cut";
  EXPECT_LE(title->frame().maxX(), hint->frame().minX()) << "the hint lies over the title";

  // The two alert switches: twice restores, the stored value follows what shows.
  tapRow(*settings, 1, 0);
  EXPECT_FALSE(settings->sysSetBtnArr()[0]->isSelected());
  // The alert values are compared as the words "true" and "false", while the position is read as a
  // boolean. Sound stays off from here on, and the new screen at the end of the case relies on
  // that.
  EXPECT_EQ(userValue("isOpenSound").stringValue(), "false");
  auto off = renderScreen("settings-sound-off");
  EXPECT_TRUE(hasInk(*off, onScreen(0), 0xb0, 0xb7, 0xbd, 30)) << "the grey ring of a switch that is off";
  EXPECT_FALSE(hasInk(*off, onScreen(0), 0xf0, 0x8a, 0x24, 30));
  tapRow(*settings, 1, 1);
  tapRow(*settings, 1, 1);
  EXPECT_TRUE(settings->sysSetBtnArr()[1]->isSelected());
  EXPECT_EQ(userValue("isShake").stringValue(), "true");
  tapRow(*settings, 1, 2);  // the offline-message row does nothing
  EXPECT_EQ(dynamic_cast<ui::Label*>(table->cellForRowAtIndexPath(ui::IndexPath(1, 2))->accessoryView())->text(),
            SettingViewController::kOfflineHint);

  // The position switch changes after the server's answer only (held until the in-flight
  // state is checked: on a loaded machine the answer could otherwise come first).
  table->scrollToRowAtIndexPath(ui::IndexPath(1, 3), ui::TableViewScrollPosition::Middle, false);
  settle(0.1);
  core.server().holdReplies(demo::DemoServer::Host::Api, "PUT", "/{uid}/trac");
  // Tapped straight through the driver while the reply is held, so the next two checks see the
  // state in between: spinner up, switch unchanged.
  ASSERT_TRUE(driver->tap(*table->cellForRowAtIndexPath(ui::IndexPath(1, 3))));
  EXPECT_TRUE(settings->progressHUB()->isShowing());
  EXPECT_FALSE(settings->sysSetBtnArr()[3]->isSelected()) << "not before the answer";
  core.server().releaseHeldReplies();
  // The message is counted for a refused answer as well as an accepted one, so the three taps of
  // this case wait for 1, 2 and 3. The settle that follows gives the screen time to act on the
  // message before its switch is read.
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgTracking) == 1; }));
  settle();
  auto puts = requestsTo("/20001/trac");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].method, "PUT");
  // The query carries the wanted state, not the present one. The switch is off, so the first tap
  // sends 1; once it is on, a tap sends 0. The refused 0 leaves it on, so the third tap sends 0
  // again and this time turns it off.
  EXPECT_EQ(puts[0].queryValue("disabled"), "1");
  EXPECT_TRUE(settings->sysSetBtnArr()[3]->isSelected());
  EXPECT_TRUE(userValue("DisableShowMyPosition").boolValue());
  EXPECT_FALSE(settings->progressHUB()->isShowing());

  // Refused by the server: nothing changes, the spinner goes.
  core.server().addRoute(demo::DemoServer::Host::Api, "PUT", "/{uid}/trac",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::json("{\"status\":\"500\"}", 500);
                         });
  tapRow(*settings, 1, 3);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgTracking) == 2; }));
  settle();
  EXPECT_EQ(requestsTo("/20001/trac").back().queryValue("disabled"), "0");
  EXPECT_TRUE(settings->sysSetBtnArr()[3]->isSelected());
  EXPECT_TRUE(userValue("DisableShowMyPosition").boolValue());
  EXPECT_FALSE(settings->progressHUB()->isShowing());
  // Drops the refusing route, so the demo server's own handler answers the next tap.
  core.server().clearRoutes();
  tapRow(*settings, 1, 3);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgTracking) == 3; }));
  settle();
  EXPECT_FALSE(settings->sysSetBtnArr()[3]->isSelected());
  EXPECT_FALSE(userValue("DisableShowMyPosition").boolValue());

  // A new screen shows what is stored.
  app.navigation()->popViewControllerAnimated(false);
  // A second container built from nothing can only show stored values: sound off from the single
  // tap, vibration on after two taps, and the position shown again after the last accepted answer.
  auto again = settingsOf(push<SettingContainer>());
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->sysSetBtnArr()[0]->isSelected());
  EXPECT_TRUE(again->sysSetBtnArr()[1]->isSelected());
  EXPECT_FALSE(again->sysSetBtnArr()[3]->isSelected());
}

TEST_F(SettingsScreensTest, TheScreenRowsOpenTheirScreens) {
  logIn("20001");
  auto settings = settingsOf(push<SettingContainer>());
  ASSERT_TRUE(settings);
  struct Row {
    std::size_t section;
    std::size_t row;
    const char* screen;
  };
  const Row rows[] = {{0, 0, "ProfileSettingsViewController"},
                      {2, 0, "AdviceViewController"},
                      {2, 2, "AboutViewController"},
                      {3, 0, "DebugViewController"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.screen);
    // Taken anew for each row. The pop at the end of the loop brings the settings table back to
    // the top, so the next tap reaches it and not the screen just opened.
    const auto depth = app.navigation()->viewControllers().size();
    tapRow(*settings, r.section, r.row);
    ASSERT_TRUE(waitFor([&] { return app.navigation()->viewControllers().size() == depth + 1; }));
    auto top = app.navigation()->topViewController();
    // The first check would also accept a subclass; the name comparison after it demands exactly
    // this class.
    EXPECT_TRUE(top->isKindOfClass(base::Class::named(r.screen)));
    EXPECT_EQ(top->getClass()->name(), r.screen);
    app.navigation()->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(SettingsScreensTest, TheUpdateCheckSaysCurrentNewerOrFailed) {
  logIn("20001");
  auto settings = settingsOf(push<SettingContainer>());
  ASSERT_TRUE(settings);
  // Lookups made before this point, such as during login, must not be mistaken for the tap's own,
  // so the test waits for one more than this count.
  const auto checksBefore = requestsTo("/store/lookup").size();

  // The demo store offers the running build: "the newest".
  tapRow(*settings, 2, 1);
  ASSERT_TRUE(waitFor([&] { return requestsTo("/store/lookup").size() == checksBefore + 1; }));
  ASSERT_TRUE(waitFor([&] { return toasted(SettingViewController::kLatestVersionToast); }));
  EXPECT_FALSE(ui::AlertPresenter::currentAlert());

  // A lookup that fails is reported as a failure, never as "the newest".
  app.toasts.clear();
  core.server().addRoute(demo::DemoServer::Host::Download, "GET", "/store/lookup",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::json("{}", 503);
                         },
                         false);
  tapRow(*settings, 2, 1);
  ASSERT_TRUE(waitFor([&] { return toasted(SettingViewController::kCheckFailedToast); }));
  EXPECT_FALSE(toasted(SettingViewController::kLatestVersionToast));
  EXPECT_FALSE(ui::AlertPresenter::currentAlert());

  // A newer version: the root's alert, no toast here.
  app.toasts.clear();
  // The 503 route goes first, so that only the route with the newer version can answer the next
  // lookup.
  core.server().clearRoutes();
  core.server().addRoute(demo::DemoServer::Host::Download, "GET", "/store/lookup",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           // The version has to be above that of the running build for
                           // isNewVersion to be true. The release notes come back below as the
                           // alert's message.
                           return demo::DemoReply::json(
                               R"({"results": [{"version": "320.1", "trackViewUrl": "http://store/app", "releaseNotes": "更快"}]})");
                         },
                         false);
  tapRow(*settings, 2, 1);
  ASSERT_TRUE(waitFor([&] { return ui::AlertPresenter::currentAlert() != nullptr; }));
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "新增版本");
  EXPECT_EQ(alert->message(), "更快");
  ASSERT_TRUE(Version::current());
  EXPECT_TRUE(Version::current()->isNewVersion());
  // The absence of a toast cannot be waited for, so a full second is allowed for a late one to
  // appear before the list is checked.
  settle(1.0);
  EXPECT_TRUE(app.toasts.empty());
  dismissAlert("忽略");
}

TEST_F(SettingsScreensTest, AGuestIsAskedToLogInOnlyByTheAccountRows) {
  auto settings = settingsOf(push<SettingContainer>());
  ASSERT_TRUE(settings);
  // No login has been made. These rows stand for the ones that need an account: the profile, an
  // alert switch and the position switch.
  for (const auto& [section, row] : {std::pair<std::size_t, std::size_t>{0, 0}, {1, 0}, {1, 3}}) {
    tapRow(*settings, section, row);
    EXPECT_EQ(watch->count(kTaskMsgGuestRefused), 1) << section << "/" << row;
    // Cleared after each row, so the count of 1 belongs to that row alone and the final count of 0
    // speaks only for the update check.
    watch->seen.clear();
    if (app.root->loginNaviController()) {
      // The login screen lies over the settings table and would take the next tap, so it is
      // removed by hand.
      app.root->loginNaviController()->view()->removeFromSuperview();
    }
  }
  EXPECT_FALSE(settings->sysSetBtnArr()[0]->isSelected());
  // A position request sent without an account would carry user id 0 in its path, so none may be
  // recorded there.
  EXPECT_TRUE(requestsTo("/0/trac").empty());
  tapRow(*settings, 2, 1);
  ASSERT_TRUE(waitFor([&] { return toasted(SettingViewController::kLatestVersionToast); }));
  EXPECT_EQ(watch->count(kTaskMsgGuestRefused), 0);
}

TEST_F(SettingsScreensTest, AnOutsideAccountHasNoPasswordRow) {
  logIn("20004");
  ASSERT_TRUE(DMAccount::currentAccount());
  EXPECT_EQ(DMAccount::currentAccount()->accountType, 2);
  auto settings = settingsOf(push<SettingContainer>());
  ASSERT_TRUE(settings);
  // Only the first section is compared. The phone account of the first case has the password row
  // in this place as well.
  EXPECT_EQ(settings->settings()[0], std::vector<std::string>{"个人资料"});
}

TEST_F(SettingsScreensTest, ARequestRefusedForWantOfAPhoneOpensTheBindingScreenOnce) {
  logIn("20004");
  auto settings = settingsOf(push<SettingContainer>());
  ASSERT_TRUE(settings);
  core.server().addRoute(demo::DemoServer::Host::Api, "PUT", "/{uid}/trac",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::json("{\"status\":\"403\"}", 403);
                         });
  tapRow(*settings, 1, 3);
  ASSERT_TRUE(waitFor([&] { return app.topClass() == "AccountBindController"; }));
  EXPECT_TRUE(toasted("该操作需要绑定手机号码才能进行哦"));
  settle(1.0);
  // The spinner has to stop even though the settings screen is now covered, or it would still be
  // turning when the user comes back.
  EXPECT_FALSE(settings->progressHUB()->isShowing());
  // Refused again while the binding screen is on top: no second one.
  const auto depth = app.navigation()->viewControllers().size();
  // Sent directly because the switch is out of reach under the binding screen. It uses the same
  // message as the switch, so the refusal takes the same path, and the tap's request plus this one
  // make the two waited for below.
  UpLoadResource::sharedInstance()->putRequest(base::Value(core.server().apiBase() + "/20004/trac?disabled=1"),
                                               kTaskMsgTracking);
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20004/trac").size() == 2; }));
  settle(1.0);
  EXPECT_EQ(app.topClass(), "AccountBindController");
  EXPECT_EQ(app.navigation()->viewControllers().size(), depth);
}

TEST_F(SettingsScreensTest, TheUpdateTipHandsTheCheckToTheRootOrJustCloses) {
  auto window = ui::Application::sharedApplication().keyWindow();
  auto tip = base::make<UpdateTipView>(window->bounds());
  tip->show();
  settle();
  EXPECT_EQ(tip->messageLabel()->text(), "您要参加的活动需要更新四方校园最新版才能够进行哦！");
  // The card is centred: with a 320 by 568 window its corner lies at x = 17 and y = 136.
  EXPECT_EQ(tip->contentView()->frame(), gfx::Rect((320 - 286) / 2.0, (568 - 296) / 2.0, 286, 296));
  auto shot = renderScreen("update-tip");
  ASSERT_TRUE(shot);
  const gfx::Rect update = tip->updateButton()->convertRectToView(tip->updateButton()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*shot, update, 0xad, 0x63, 0x1a, 30)) << "the orange update button, deep enough for its white word";
  // The probe sits at y = 154, which is 18 points below the card's top edge at 136 and halfway
  // across, so it hits the card's own ground.
  EXPECT_TRUE(probe(*shot, 160, 284 - 130).near(0xfd, 0xf3, 0xe1, 16)) << "the card";

  // While it shows, another pop-up of the family does not.
  auto second = base::make<UpdateTipView>(window->bounds());
  second->show();
  // show() on the second tip does nothing while the first is up, so the tip never gets a parent
  // view.
  EXPECT_FALSE(second->superview());

  // "更新": one version check, and the tip is gone.
  const auto files = requestsTo("/ios/" + base::Bundle::name()).size();
  tap(*tip->updateButton());
  settle(1.0);
  EXPECT_FALSE(tip->superview());
  ASSERT_TRUE(waitFor([&] { return requestsTo("/ios/" + base::Bundle::name()).size() == files + 1; }));

  // "取消", or a tap on the picture: closed, nothing sent.
  for (int way = 0; way < 2; ++way) {
    // Each way of closing gets a new tip, which can show because the one before it has left the
    // window.
    auto next = base::make<UpdateTipView>(window->bounds());
    next->show();
    settle();
    // Counted after the settle, so that requests still on their way from the step before are not
    // blamed on closing the tip.
    const auto before = core.server().requests().size();
    if (way == 0) {
      tap(*next->cancelButton());
    } else {
      ASSERT_TRUE(driver->tap(*next->messageLabel()));
    }
    settle(1.0);
    EXPECT_FALSE(next->superview()) << way;
    EXPECT_EQ(core.server().requests().size(), before) << way;
  }
}

// The outside-account manager as the test plays it: the user authorises at once.
class InstantAuthoriser : public ThirdPartyAuthoriser {
 public:
  // Reports success from inside the call, with no outside app or web page between, and notes the
  // type so that a case can check which services were asked and in what order.
  void authoriseForWeiboType(int type) override {
    asked.push_back(type);
    Global::sendMessageToControllers(kTaskMsgOutsideAuthorized, type, base::Value());
  }
  // The values differ by type, so a request body shows which service it was built from: type 2
  // gives "open-2". The token is made distinctive so that a search for it finds nothing else.
  base::Value thirdPartyAccountInfoForWeiboType(int type) override {
    return base::Value::dictionary({{"open_id", base::format("open-%d", type)},
                                    {"token", base::format("tok-secret-%d", type)},
                                    {"expires_time", "1500000000"}});
  }
  std::vector<int> asked;
};

// Lists the tabs in subview order and skips views of other kinds. A tab taken out of the bar drops
// off the list, which is how the cases see that a binding is done.
std::vector<std::string> tabTitles(AccountBindController& screen) {
  std::vector<std::string> titles;
  for (const auto& view : screen.categoryView()->subviews())
    if (auto tab = std::dynamic_pointer_cast<SwitchButton>(view)) titles.push_back(tab->titleForState(ui::kControlStateNormal));
  return titles;
}

TEST_F(SettingsScreensTest, APhoneNumberIsBoundAfterTheFormsChecksAndTheSmsCode) {
  logIn("20004");  // signed up with Sina Weibo, no phone
  auto bind = push<AccountBindController>();
  // The Sina tab is missing because this account already has that binding. The tags keep their
  // numbers whatever is shown: 0 is the phone, and 1 is Tencent, selected once the phone tab is
  // gone.
  EXPECT_EQ(tabTitles(*bind), (std::vector<std::string>{"手机号", "腾讯", "人人"}));
  ASSERT_TRUE(bind->selectedSwitchBtn());
  EXPECT_EQ(bind->selectedSwitchBtn()->tag(), 0);
  auto form = bind->existingMobileBindView();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->isHidden());
  auto shot = renderScreen("account-bind-phone");
  ASSERT_TRUE(shot);
  const gfx::Rect bindButton = form->bindBtn()->convertRectToView(form->bindBtn()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*shot, bindButton, 0xf0, 0x8a, 0x24, 40)) << "the orange bind button";
  // Only a strip 5 points high near the tab's lower edge is searched, so orange elsewhere on the
  // tab cannot pass for the mark.
  const gfx::Rect mark = bind->selectedSwitchBtn()->convertRectToView(
      gfx::Rect(0, bind->selectedSwitchBtn()->bounds().height() - 10, bind->selectedSwitchBtn()->bounds().width(), 5), nullptr);
  EXPECT_TRUE(hasInk(*shot, mark, 0xf0, 0x8a, 0x24, 30)) << "the selected tab's mark";

  // The phone check: nothing goes out, the code button stays enabled.
  for (const char* phone : {"1390000000", "139000000012", "1390000000a", ""}) {
    form->phoneField()->setText(phone);
    tap(form->getValidCodeBtn());
    EXPECT_EQ(dismissAlert("确定"), "请填写正确的手机号") << phone;
    EXPECT_TRUE(form->getValidCodeBtn()->isEnabled()) << phone;
  }
  EXPECT_TRUE(requestsTo("/20004/code").empty());

  // A number that has an account already: refused, the button comes back at once.
  form->phoneField()->setText(account("20002").mobile);
  tap(form->getValidCodeBtn());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGetValidCodeReBind) == 1; }));
  settle();
  EXPECT_TRUE(toasted("该手机号已有账号，请用原密码直接登录。\n若忘记密码，请重新设置。"));
  EXPECT_TRUE(form->getValidCodeBtn()->isEnabled());
  EXPECT_EQ(form->getValidCodeBtn()->titleForState(ui::kControlStateNormal), "获取验证码");

  // A free number: the code is sent and the button counts down for a minute.
  const std::string phone = "13912345678";
  form->phoneField()->setText(phone);
  tap(form->getValidCodeBtn());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGetValidCodeReBind) == 2; }));
  auto codes = requestsTo("/20004/code");
  // The refused number made the first request, so the free one is found at index 1.
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[1].queryValue("mobile"), phone);
  EXPECT_EQ(codes[1].queryValue("type"), "2");
  EXPECT_TRUE(toasted("短信验证码发送成功，请注意查收"));
  // Moves the task clock instead of waiting. One second leaves 59 on the button, and 59 more
  // complete the minute and enable it again. The countdown is the disabled title, so the normal
  // one needs no restoring.
  core.task().fastForwardBy(1.0);
  EXPECT_EQ(form->getValidCodeBtn()->titleForState(ui::kControlStateDisabled), "还需等待59秒");
  EXPECT_FALSE(form->getValidCodeBtn()->isEnabled());
  core.task().fastForwardBy(59.0);
  EXPECT_EQ(form->getValidCodeBtn()->titleForState(ui::kControlStateNormal), "获取验证码");
  EXPECT_TRUE(form->getValidCodeBtn()->isEnabled());

  // The form's checks, in their order.
  const struct {
    std::string password;
    const char* code;
    const char* alert;
  } checks[] = {
      {"", "246810", "亲,请输入密码!"},
      {"abcde", "246810", "亲,密码长度不符合,请确认输入!"},
      {std::string(17, 'a'), "246810", "亲,密码长度不符合,请确认输入!"},
      {"      ", "246810", "亲,密码输入有误,请确认输入!"},
      {"😀😀😀😀😀😀", "246810", "亲,密码不能包含表情的,请重新输入!"},
      {"bind-pass-1", "24681", "亲,请输正确的验证码!"},
  };
  for (const auto& c : checks) {
    form->pwdField()->setText(c.password);
    form->validCodeField()->setText(c.code);
    tap(form->bindBtn());
    EXPECT_EQ(dismissAlert("确定"), c.alert) << c.password;
  }
  EXPECT_TRUE(requestsTo("/20004/campus/auth/rebind").empty());

  // Bound: the server has the number, the tab goes, and the root says so too.
  form->pwdField()->setText("bind-pass-1");
  form->validCodeField()->setText(demo::DemoServer::kSmsCode);
  // The reply waits until the busy state has been seen, however fast the server is.
  core.server().holdReplies(demo::DemoServer::Host::Api, "POST", "/{uid}/campus/auth/rebind");
  ASSERT_TRUE(driver->tap(*form->bindBtn()));
  // Waiting for the request to arrive proves that it was sent before the spinner is checked; the
  // held reply keeps the spinner from going too soon.
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20004/campus/auth/rebind").empty(); }));
  EXPECT_TRUE(bind->progressHUB()->isShowing());
  core.server().releaseHeldReplies();
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgReBindMobile) == 1; }));
  settle();
  auto binds = requestsTo("/20004/campus/auth/rebind");
  ASSERT_EQ(binds.size(), 1u);
  const base::Value body = base::Json::parse(binds[0].body);
  EXPECT_EQ(body["mobile"].stringValue(), phone);
  EXPECT_EQ(body["code"].stringValue(), demo::DemoServer::kSmsCode);
  EXPECT_EQ(body["id"].stringValue(), "20004");
  EXPECT_TRUE(toasted("绑定成功"));
  EXPECT_TRUE(toasted("成功绑定手机号！"));
  EXPECT_FALSE(bind->progressHUB()->isShowing());
  EXPECT_TRUE(DMAccount::currentAccount()->HasBindMobile());
  EXPECT_EQ(tabTitles(*bind), (std::vector<std::string>{"腾讯", "人人"}));
  EXPECT_EQ(bind->selectedSwitchBtn()->tag(), 1);
  EXPECT_TRUE(form->isHidden());
  renderScreen("account-bind-qq");
  // Gives late log lines and writes time to land, so that the search covers them too. It returns
  // the places found, and a failure therefore names where the password turned up.
  settle(2.0);
  EXPECT_EQ(secretscan::placesHolding("bind-pass-1", log), std::vector<std::string>{});
}

TEST_F(SettingsScreensTest, OutsideAccountsAreBoundUntilNothingIsLeftAndTheScreenCloses) {
  auto authoriser = std::make_shared<InstantAuthoriser>();
  // Put in place before the screen is pushed, so the first tap on a bind button already reaches
  // the test's authoriser.
  AccountBindController::setThirdPartyAuthoriser(authoriser);
  logIn("20001");  // a phone account
  auto bind = push<AccountBindController>();
  EXPECT_EQ(tabTitles(*bind), (std::vector<std::string>{"腾讯", "新浪", "人人"}));
  auto page = bind->thirdPartyBindView();
  EXPECT_EQ(page->tipLabel()->text(), "点击绑定您的腾讯账号之后可以使用此账号登陆四方校园");
  auto shot = renderScreen("account-bind-outside");
  const gfx::Rect button = page->bindBtn()->convertRectToView(page->bindBtn()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*shot, button, 0x12, 0x96, 0xdb, 30)) << "the QQ button";
  // The grey tip reads: the ground behind its lines is white, not the picture's photograph.
  const gfx::Rect tip = page->tipLabel()->convertRectToView(page->tipLabel()->bounds(), nullptr);
  // Sampled 2 points inside the tip's left edge at three heights, 12 points apart, so that more
  // than one line of the text is covered.
  for (double dy : {-12.0, 0.0, 12.0})
    EXPECT_TRUE(probe(*shot, tip.minX() + 2, tip.midY() + dy).near(0xff, 0xff, 0xff, 12)) << "beside the tip, " << dy;

  // A service refusing the account: its text, the tab stays.
  core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/{uid}/campus/auth/bind",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           // The refusal is carried by the status in the body; no HTTP error is
                           // given here, unlike the 403 and 500 replies of the other cases.
                           return demo::DemoReply::json("{\"status\":\"453\"}");
                         });
  tap(page->bindBtn());
  ASSERT_TRUE(waitFor([&] { return toasted("该帐号已经被绑定"); }));
  EXPECT_EQ(tabTitles(*bind).size(), 3u);
  core.server().clearRoutes();

  EXPECT_FALSE(toasted("已绑定腾讯账号")) << "a refusal binds nothing";

  // Each binding removes its tab and says what is bound now; the last one closes the screen.
  // The first on the tip's words ("点击绑定..."), which bind as the picture does.
  const struct {
    const char* account;
    const char* bound;
  } bindings[] = {{"01_open-1", "已绑定腾讯账号"}, {"02_open-2", "已绑定新浪账号"}, {"03_open-3", "已绑定人人账号"}};
  // The account name sent is the type in two digits, an underscore and the open id: type 1 with
  // "open-1" gives "01_open-1".
  for (const auto& [expected, boundWord] : bindings) {
    // The refused attempt is already among the recorded requests, so each round looks for exactly
    // one more than it started with.
    const auto before = requestsTo("/20001/campus/auth/bind").size();
    if (std::string(expected) == "01_open-1") {
      tap(bind->thirdPartyBindView()->tipLabel());
    } else {
      tap(bind->thirdPartyBindView()->bindBtn());
    }
    ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/campus/auth/bind").size() == before + 1; })) << expected;
    const base::Value sent = base::Json::parse(requestsTo("/20001/campus/auth/bind").back().body);
    EXPECT_EQ(sent["account_name"].stringValue(), expected);
    // The request is recorded before the screen has dealt with the answer, so both the account and
    // the end of the spinner are awaited before the toasts are read.
    ASSERT_TRUE(waitFor([&] { return bind->bindingAccount() == expected && !bind->progressHUB()->isShowing(); }));
    EXPECT_TRUE(toasted("绑定成功")) << expected;
    // This is the toast that tells the rounds apart: the general success toast of an earlier round
    // is still in the list, since it is not cleared between them.
    EXPECT_TRUE(toasted(boundWord)) << expected;
    if (std::string(expected) == "01_open-1") {
      EXPECT_EQ(tabTitles(*bind), (std::vector<std::string>{"新浪", "人人"}));
      renderScreen("account-bind-qq-bound");
    }
    settle();
  }
  // Type 1 appears twice because the refused attempt had asked for it before the loop did.
  EXPECT_EQ(authoriser->asked, (std::vector<int>{1, 1, 2, 3}));
  // The case still holds the screen, so this compares against a live object: the top has to be a
  // different controller.
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != bind; })) << "all bound: closed";
  EXPECT_TRUE(DMAccount::currentAccount()->isBindAllAccounts() || DMAccount::currentAccount()->isBindWithAccountType(3));
  settle(2.0);
  EXPECT_EQ(secretscan::placesHolding("tok-secret-2", log), std::vector<std::string>{});
}

}  // namespace
}  // namespace settings_screens_test
