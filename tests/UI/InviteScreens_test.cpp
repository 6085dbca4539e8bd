// The invitation screens: the address book's numbers cleaned, the reward amounts, the record
// lists (last first, the successes, the counts and the total), the tabs and the pay-out notice,
// the number check with its alerts or the composer, the template from the server, the
// address-book road, a PNG of the screen; the older screen by class name; and against the demo
// server: a sent invitation's local row, the one toast, and a second account's own row.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/SmsGatewayHandler.h"
#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PeoplePickerNavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMInviteRecord.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Credits/Views/TitleTypeButton.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Invite/Controllers/InviteFriendContainer.h"
#include "UI/Invite/Controllers/InviteFriendController.h"
#include "UI/Invite/Controllers/InviteFriendControllerNew.h"
#include "UI/Invite/Models/InviteMobile.h"
#include "UI/Invite/Models/InviteRecordReply.h"
#include "UI/Invite/Views/FillPhoneNumberView.h"
#include "UI/Invite/Views/GetMoneyTipView.h"
#include "UI/Invite/Views/InviteFriendCell.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tools/demo-server/SmsGatewayService.h"

namespace invite_screens_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// Separators are dropped and "+86" is removed when it leads the number. "+86 139 1234 5678"
// becomes 13912345678, while "8613912345678" keeps its 86 for want of a plus. Other countries keep
// their plus, and a text without digits becomes empty.
TEST(InviteNumbers, AddressBookNumbersLoseSeparatorsAndTheMainlandPrefix) {
  struct Case {
    const char* stored;
    const char* used;
  } cases[] = {
      {"13912345678", "13912345678"},
      {"139-1234-5678", "13912345678"},
      {"139 1234 5678", "13912345678"},
      {"(139) 1234.5678", "13912345678"},
      {"+86 139 1234 5678", "13912345678"},
      {"+8613912345678", "13912345678"},
      {"8613912345678", "8613912345678"},  // no "+": not a prefix
      {"+1 415 555 0100", "+14155550100"},
      {"010-62345678", "01062345678"},
      {"1+3", "13"},  // a "+" inside is a separator
      {"+", ""},
      {"---", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(invite::cleanAddressBookNumber(c.stored), c.used) << c.stored;
}

TEST(InviteRewards, AmountsInHundredthsShowAsYuan) {
  struct Case {
    Value hundredths;
    const char* yuan;
  } cases[] = {
      {Value(1234), "12.34"}, {Value("1234"), "12.34"}, {Value(5), "0.05"},  {Value(0), "0.00"},
      {Value("12x"), ""},     {Value(""), ""},          {Value("nan"), ""}, {Value(), ""},
      {Value::array(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(InviteRecordReply::yuanText(c.hundredths), c.yuan) << c.hundredths.stringValue();
}

// Builds a row as the table returns it, with column names for keys. The count and the receive
// state are the same for all rows, so the id and the money alone decide whether a row is a
// success.
Value row(const char* id, const char* mobile, const char* money, const char* name = "") {
  return Value::dictionary({{"_invite_record_id", id},
                            {"_invite_record_mobile", mobile},
                            {"_invite_record_money", money},
                            {"_invite_record_name", name},
                            {"_invite_record_count", "1"},
                            {"_invite_record_receive", "false"}});
}

// The first view of that class on screen, in any window.
template <class V>
V* shownView() {
  // The stack is emptied from its end, so the last window and the last subview of each view are
  // searched first, which finds a popup before what lies under it. The returned pointer owns
  // nothing and is good only while the view exists.
  std::vector<ui::View*> stack;
  for (const auto& w : ui::Application::sharedApplication().windows()) stack.push_back(w.get());
  while (!stack.empty()) {
    ui::View* v = stack.back();
    stack.pop_back();
    if (auto* found = dynamic_cast<V*>(v)) return found;
    for (const auto& sub : v->subviews()) stack.push_back(sub.get());
  }
  return nullptr;
}

// Takes the place of the message handler and does nothing but note the calls. No table is read and
// no request leaves, so a test plays the answers itself through the screen's handleMessage.
class RecordingHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  struct Sent {
    int type;
    Value arg;
  };
  // Gives the arguments of one message type in the order they were sent, so an empty list proves
  // that no such message went out.
  Strings of(int type) const {
    Strings out;
    for (const auto& s : sent)
      if (s.type == type) out.push_back(s.arg.isString() ? s.arg.string() : s.arg.stringValue());
    return out;
  }
  std::vector<Sent> sent;
};

// Sets up a signed-in user, a recording message handler, an SMS handler and a small address book,
// so the screens run without a server.
class InviteScreenTest : public framework_test::FrameworkTest {
 protected:
  // Session and handler must be ready before a screen is made, as the screen sends its first
  // messages on creation. The id 20001 turns up in the expected URLs and the name 小明 in the filled
  // template.
  void SetUp() override {
    FrameworkTest::SetUp();
    base::UserDefaults::resetStandardForTesting();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
    Global::registerMessageHandle(handle_);
    // The toast is one shared view that keeps its last text, so a toast of an earlier test would
    // otherwise be read as this one's.
    TabrinToast::instance()->msgLabel().setText("");
    ui::Application::sharedApplication().registerURLHandler("sms", [this](const std::string& url) {
      // Keeps the sms URL and reports it as handled, so a test can count the messages without
      // sending one.
      texts_.push_back(url);
      return true;
    });
    // The three people cover the three roads of the picker: one number, two numbers to choose
    // from, and "--", which is empty after cleaning. The tests name them by position.
    base::AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{
        {"一号", {"+86 139-0000-1234"}},
        {"两号", {"139 0000 2001", "(139) 0000-2002"}},
        {"无号", {"--"}},
    });
  }
  // The short link is set by the test of the older screen. It is cleared here so that it does not
  // stay behind when that test stops early.
  void TearDown() override {
    base::AddressBook::setPeopleForTesting(std::nullopt);
    base::Settings::set("invite_short_link", Value(""));
    FrameworkTest::TearDown();
  }

  // The container by class name, as component 24 opens it, on screen.
  std::shared_ptr<InviteFriendControllerNew> open() {
    // The registry creates the container from its name, so this also proves that the class is
    // registered. What comes back is the inner controller, while the container is the one on
    // screen.
    auto container = std::dynamic_pointer_cast<InviteFriendContainer>(
        base::Class::named("InviteFriendContainer")->createInstance());
    EXPECT_TRUE(container);
    show(container);
    return container->controller();
  }
  // Lets pending work finish first, so a toast that is still on its way is not missed.
  std::string toastText() {
    settle();
    return TabrinToast::instance()->msgLabel().text();
  }
  // The alerts shown, "title|message", each closed with `button`.
  Strings takeAlerts(int button = 0) {
    Strings out;
    // A loop, because closing one alert may bring up the next. An empty result means that none was
    // shown.
    while (auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert())) {
      out.push_back(alert->title() + "|" + alert->message());
      ui::AlertPresenter::tapAlertButton(button);
      settle();
    }
    return out;
  }
  std::shared_ptr<ui::MessageComposeViewController> composer() const {
    // Follows the chain of presented controllers, because from the address book the composer lies
    // over the picker and is not presented by the navigation controller itself. The result is null
    // when there is none.
    std::shared_ptr<ui::ViewController> shown = nav_->presentedViewController();
    while (shown && !std::dynamic_pointer_cast<ui::MessageComposeViewController>(shown))
      shown = shown->presentedViewController();
    return std::dynamic_pointer_cast<ui::MessageComposeViewController>(shown);
  }
  // The number typed into the fast invitation and confirmed.
  void typeNumber(InviteFriendControllerNew& screen, const std::string& number) {
    // The ASSERT macros leave only this helper, not the test that called it, so a failure here is
    // recorded and the caller goes on.
    ASSERT_TRUE(driver_->tap(*screen.fastInviteButton()));
    settle();
    auto popup = screen.fastInviteView();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->frame(), gfx::Rect(0, 0, gfx::Screen::width(), gfx::Screen::height() - 20));
    // Typed as a user types it: a tap on the field focuses it (the pop-up's background tap must
    // not take it), then the keys.
    ASSERT_TRUE(driver_->tap(popup->phoneFiled()));
    settle();
    ASSERT_TRUE(popup->phoneFiled().isEditing()) << "the tapped field takes the keyboard";
    // An empty number skips the typing, so the confirm button is tried on an untouched field.
    if (!number.empty()) {
      ASSERT_TRUE(driver_->typeText(number));
    }
    EXPECT_EQ(popup->phoneFiled().text(), number);
    ASSERT_TRUE(driver_->tap(*popup->confirmbutton()));
    settle();
  }
  void giveTemplate(InviteFriendControllerNew& screen) {
    // The template holds {name} twice, so replacing just the first would show.
    screen.handleMessage(kTaskMsgInviteMessage, 0,
                         Value::dictionary({{"status", "0"}, {"response", "{name}请你来玩,{name}等你"}}));
  }

  std::shared_ptr<RecordingHandle> handle_ = std::make_shared<RecordingHandle>();
  Strings texts_;
};

// Made, the screen reads the table and asks for the list; shown, it asks for the template. The
// rows come back oldest first and show last first; the successes are the joined ones with
// money; the counts, the total (0元 until one arrives), the tabs and the notice.
TEST_F(InviteScreenTest, TheRecordsShowLastFirstWithTheCountsAndTheTotal) {
  auto screen = open();
  ASSERT_TRUE(screen);
  // The calls are compared by position: the local table is read first, so known rows can appear
  // before the server has answered.
  ASSERT_GE(handle_->sent.size(), 3u);
  EXPECT_EQ(handle_->sent[0].type, kTaskMsgReadInviteRecords);
  EXPECT_EQ(handle_->sent[1].type, kTaskMsgInviteRecords);
  EXPECT_EQ(handle_->of(kTaskMsgInviteRecords), Strings{ApiURL::base() + "/20001/invite/record?after=1"});
  EXPECT_EQ(handle_->of(kTaskMsgInviteMessage), Strings{ApiURL::base() + "/20001/invite/msg"});
  EXPECT_EQ(screen->rightBtn()->momeyLb()->text(), "0元");

  // Turned round, the rows begin with 13900000102. Of the four, 13700001111 has money but id "0",
  // and 13900000103 has joined but has money "0". That leaves 234 and 1000 as the successes, hence
  // 4人 and 2人.
  screen->handleMessage(kTaskMsgReadInviteRecords, 0,
                        Value::array({row("30101", "13900000101", "1000", "王晓明"), row("0", "13700001111", "500"),
                                      row("30103", "13900000103", "0", "张子涵"), row("30102", "13900000102", "234")}));
  Strings mobiles;
  for (const auto& r : screen->inviteRecordArr()) mobiles.push_back(r->mobile);
  EXPECT_EQ(mobiles, (Strings{"13900000102", "13900000103", "13700001111", "13900000101"}));
  mobiles.clear();
  for (const auto& r : screen->inviteSuccessRecordArr()) mobiles.push_back(r->mobile);
  EXPECT_EQ(mobiles, (Strings{"13900000102", "13900000101"})) << "joined and with money";
  EXPECT_EQ(screen->leftBtn()->titleNumber()->text(), "4人");
  EXPECT_EQ(screen->middleBtn()->titleNumber()->text(), "2人");

  // The plain 3 among the records stands for a malformed entry. It must be dropped before the list
  // goes to the store.
  const Value records = Value::array({Value::dictionary({{"id", "1"}, {"mobile", "13900000101"}}), Value(3)});
  screen->handleMessage(kTaskMsgInviteRecords, 0,
                        Value::dictionary({{"status", "0"},
                                           {"inviteRecords", Value::dictionary({{"total", 1234}, {"records", records}})}}));
  EXPECT_EQ(screen->rightBtn()->momeyLb()->text(), "12.34元");
  ASSERT_EQ(handle_->of(kTaskMsgSaveInviteRecords).size(), 1u);
  EXPECT_EQ(handle_->sent.back().arg.count(), 1u) << "only record objects are stored";
  // The answer carries an error and no total, so the 12.34元 already shown must not fall back to
  // 0元.
  screen->handleMessage(kTaskMsgInviteRecords, 5, Value::dictionary({{"status", "5"}}));
  EXPECT_EQ(screen->rightBtn()->momeyLb()->text(), "12.34元") << "a failed list changes nothing";
  // The screen does not take rows from the server's answer directly: once they are stored it reads
  // the table again. The first of the two reads is the one made on creation.
  screen->handleMessage(kTaskMsgInviteRecordsStored, 0, Value());
  EXPECT_EQ(handle_->of(kTaskMsgReadInviteRecords).size(), 2u) << "a store reads the table again";

  // The rows of the list shown; the tabs switch it; the money tab only opens the notice.
  auto& table = *screen->headtable();
  // Returns the reward label of the first row, not a name. "?" marks a row that does not exist, so
  // it cannot be confused with an empty label.
  auto firstName = [&] {
    auto cell = std::dynamic_pointer_cast<InviteFriendCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, 0)));
    return cell ? cell->priceLb().text() : std::string("?");
  };
  EXPECT_EQ(table.numberOfRowsInSection(0), 4u);
  EXPECT_FALSE(screen->leftBtn()->selectedimage().isHidden());
  ASSERT_TRUE(driver_->tap(*screen->middleBtn()));
  settle();
  EXPECT_FALSE(screen->isShowAll());
  EXPECT_EQ(table.numberOfRowsInSection(0), 2u);
  // The first success is the last row read, with money 234, hence 2.34.
  EXPECT_EQ(firstName(), "获得2.34元");
  EXPECT_TRUE(screen->leftBtn()->selectedimage().isHidden());
  EXPECT_FALSE(screen->middleBtn()->selectedimage().isHidden());
  // The third button is no list of its own: it opens the notice, while the filter and the mark
  // under the second button stay as they were.
  ASSERT_TRUE(driver_->tap(*screen->rightBtn()));
  settle();
  auto* tip = shownView<GetMoneyTipView>();
  ASSERT_TRUE(tip) << "the notice";
  EXPECT_EQ(tip->frame(), gfx::Rect(0, 0, gfx::Screen::width(), gfx::Screen::height() - 20));
  EXPECT_FALSE(screen->isShowAll());
  EXPECT_FALSE(screen->middleBtn()->selectedimage().isHidden()) << "the selection stays";
  EXPECT_TRUE(screen->rightBtn()->selectedimage().isHidden());
  tip->buttonCancel();
  settle();
  ASSERT_TRUE(driver_->tap(*screen->leftBtn()));
  settle();
  EXPECT_TRUE(screen->isShowAll());
  EXPECT_EQ(firstName(), "") << "no reward state in the list of all";

  // The cover follows the pull.
  struct Pull {
    // At 20 down the cover is 120 high with its top at -10. At 50 down the top stays and the
    // height grows to 140. Scrolled up by 40, it keeps its height and moves to -70.
    double y;
    gfx::Rect cover;
  } pulls[] = {{-20, {0, -10, screen->headerwidth(), 120}},
               {-50, {0, -10, screen->headerwidth(), 140}},
               {40, {0, -70, screen->headerwidth(), 120}}};
  for (const Pull& p : pulls) {
    table.setContentOffset(gfx::Point(0, p.y));
    // Called by hand so the cover is laid out for this offset before it is measured.
    screen->scrollViewDidScroll(table);
    EXPECT_EQ(screen->headBackGround()->frame(), p.cover) << p.y;
  }
  // Back to the resting position, or the picture below would show the cover and the rows shifted.
  table.setContentOffset(gfx::Point(0, 0));
  screen->scrollViewDidScroll(table);

  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("invite-friends");
  ASSERT_TRUE(image);
  // Takes a rectangle in the view's own coordinates and converts it to the screen, so the checks
  // hold wherever the layout puts the view.
  auto probe = [&](ui::View& v, gfx::Rect inner, int r, int g, int b, int tolerance = 40) {
    const gfx::Rect area = v.convertRectToView(inner, nullptr);
    return controls_test::hasInk(*image, area, r, g, b, tolerance);
  };
  const gfx::Rect tabArea(0, 0, screen->leftBtn()->bounds().width(), 70);
  EXPECT_TRUE(probe(*screen->fastInviteButton(), gfx::Rect(0, 0, 100, 28), 0xac, 0x63, 0x1a)) << "the button";
  EXPECT_TRUE(probe(*screen->fastInviteButton(), gfx::Rect(20, 5, 60, 18), 255, 255, 255)) << "its title";
  EXPECT_TRUE(probe(*screen->rightBtn(), tabArea, 0, 0, 0)) << "the total on its tab";
  EXPECT_FALSE(probe(*screen->middleBtn(), tabArea, 0, 0, 0)) << "the counts are grey";
  auto cell = table.cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(probe(*cell, gfx::Rect(63, 10, 150, 40), 183, 183, 183)) << "the first row's mobile number";
}

// The template: stored for the device, the name put in; a timeout is told at once.
TEST_F(InviteScreenTest, TheTemplateFromTheServerTakesTheUsersName) {
  auto screen = open();
  // The text is optional and starts out unset, which is not the same as an empty text: without it
  // no invitation can be composed.
  EXPECT_FALSE(screen->inviteMsg());
  giveTemplate(*screen);
  ASSERT_TRUE(screen->inviteMsg());
  EXPECT_EQ(*screen->inviteMsg(), "小明请你来玩,小明等你");
  // The raw template is stored, with its markers. The name goes in when the text is read, so a
  // stored one also fits another user of the device.
  EXPECT_EQ(base::UserDefaults::standard().stringForKey("InviteMsg"), "{name}请你来玩,{name}等你");
  // A result of -1 stands for the timeout. It gives a toast and leaves the known text alone.
  screen->handleMessage(kTaskMsgInviteMessage, -1, Value());
  EXPECT_EQ(toastText(), InviteFriendControllerNew::kTimeoutToast);
  EXPECT_EQ(*screen->inviteMsg(), "小明请你来玩,小明等你") << "the known one stays";
  // A new screen starts with the stored one.
  auto again = base::make<InviteFriendControllerNew>();
  // This screen is never shown and gets no answer, so its text can only come from the stored
  // template.
  ASSERT_TRUE(again->inviteMsg());
  EXPECT_EQ(*again->inviteMsg(), "小明请你来玩,小明等你");
}

// The fast invitation: a bad number is refused; a good one is checked (escaped in the URL by
// the one builder); each answer gives its alert, the composer, or nothing.
TEST_F(InviteScreenTest, TheNumberCheckGivesItsAlertsOrTheComposer) {
  // The field is stricter than the address book: "139 1234 5678" and "+8613912345678" are refused
  // as typed, not cleaned first.
  for (const char* bad : {"", "1391234567", "139 1234 5678", "+8613912345678", "12912345678", "139123456789"}) {
    SCOPED_TRACE(bad);
    auto screen = open();
    // Cleared in each round; otherwise the toast of the previous bad number would satisfy the
    // check.
    TabrinToast::instance()->msgLabel().setText("");
    typeNumber(*screen, bad);
    EXPECT_EQ(toastText(), InviteFriendControllerNew::kBadNumberToast);
    EXPECT_TRUE(handle_->of(kTaskMsgSearchUserByMobile).empty());
  }
  // Result 0 means that a user has the number, and 2 that nobody has. The user's own number counts
  // as found but gets its own question. Any other result ends the check with neither alert nor
  // composer.
  struct Case {
    const char* name;
    int result;
    const char* userId;
    bool withTemplate;
    Strings alerts;
    bool composer;
  } cases[] = {
      {"someone has it", 0, "30101", true, {"|" + std::string(InviteFriendControllerNew::kJoinedQuestion)}, false},
      {"the own number", 0, "20001", true, {"|" + std::string(InviteFriendControllerNew::kOwnNumberQuestion)}, false},
      {"nobody has it", 2, "", true, {"|此处发送信息,运营商可能会收取相关费用"}, true},
      {"nobody has it, no text yet", 2, "", false, {}, false},
      {"another answer", 5, "", true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handle_->sent.clear();
    texts_.clear();
    // A new screen starts with the stored template, so the one from the case before has to go.
    // Without this, the case without a text would find one and open the composer.
    base::UserDefaults::standard().removeObjectForKey("InviteMsg");
    TabrinToast::instance()->msgLabel().setText("");
    auto screen = open();
    if (c.withTemplate) giveTemplate(*screen);
    typeNumber(*screen, "19912345678");
    EXPECT_EQ(handle_->of(kTaskMsgSearchUserByMobile), Strings{ApiURL::base() + "/20001/search/user?mobile=19912345678"});
    // The progress display is the last subview of the window, so it lies above the screen while
    // the check runs. The pointer is kept to see that it stops showing after the answer.
    auto hud = std::dynamic_pointer_cast<ui::ProgressHUD>(window_->subviews().back());
    ASSERT_TRUE(hud && hud->isShowing());
    EXPECT_EQ(hud->labelText(), InviteFriendControllerNew::kCheckingText);
    const Value reply = Value::dictionary(
        {{"status", base::format("%d", c.result)},
         {"userEntity", Value::dictionary({{"id", c.userId}, {"avatar", ""}, {"name", "王晓明"}})}});
    // True means that this screen asked for the check and keeps the answer to itself.
    EXPECT_EQ(screen->handleMessage(kTaskMsgSearchUserByMobile, c.result, reply), true) << "claimed";
    settle();
    EXPECT_FALSE(hud->isShowing());
    // A found user's alert is not closed by takeAlerts, which taps the first button. The second
    // one is tapped here, and it must open the space of the user from the reply.
    if (c.result == 0) {
      auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
      ASSERT_TRUE(alert);
      EXPECT_EQ(alert->tag(), InviteFriendControllerNew::kSpaceAlertTag);
      // The alert has no title, so the joined text begins with the bar.
      EXPECT_EQ(alert->title() + "|" + alert->message(), c.alerts.at(0));
      ui::AlertPresenter::tapAlertButton(1);  // 好
      settle();
      auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav_->topViewController());
      ASSERT_TRUE(space);
      EXPECT_EQ(space->student()->user_id, c.userId);
      continue;
    }
    // The fee notice comes before the composer and must be closed first. In the last two cases the
    // expected list is empty.
    EXPECT_EQ(takeAlerts(), c.alerts);
    auto shown = composer();
    EXPECT_EQ(bool(shown), c.composer);
    if (!shown) continue;
    EXPECT_EQ(shown->recipients(), Strings{"19912345678"});
    EXPECT_EQ(shown->bodyView().text(), "小明请你来玩,小明等你");
    // The recipient cannot be edited, so the number that gets the message is the one that was
    // checked and will be recorded.
    EXPECT_FALSE(shown->recipientsField().isUserInteractionEnabled());
    ASSERT_TRUE(driver_->tap(shown->sendButton()));
    settle();
    EXPECT_EQ(texts_.size(), 1u);
    EXPECT_EQ(handle_->of(kTaskMsgNewInviteRecord), Strings{"19912345678"});
    // The recording handler never answers, so a toast at this point could only be one the screen
    // made by itself, and the user would later see two.
    EXPECT_EQ(toastText(), "") << "the toast is the server's answer's";
    EXPECT_EQ(nav_->presentedViewController(), nullptr);
  }
  // An answer to a check this screen did not ask for is left to others.
  auto screen = open();
  // No check is pending on this new screen, so it returns false and opens nothing, though the
  // result is the one that would lead to the composer.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgSearchUserByMobile, 2, Value::dictionary({{"status", "2"}})));
  EXPECT_EQ(composer(), nullptr);
}

// From the address book: the cleaned number, alone or chosen among several; a contact without
// a usable number does nothing and the picker stays.
TEST_F(InviteScreenTest, AContactsNumberIsInvitedCleaned) {
  // The person is the index in the address book from SetUp, and choose is the row tapped in the
  // list of numbers. An empty recipient marks the contact that cannot be invited.
  struct Case {
    std::size_t person;
    int choose;  // the row of the list of numbers, -1 for none shown
    const char* recipient;
  } cases[] = {{0, -1, "13900001234"}, {1, 1, "13900002002"}, {2, -1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.person);
    handle_->sent.clear();
    texts_.clear();
    auto screen = open();
    giveTemplate(*screen);
    ASSERT_TRUE(driver_->tap(*screen->contactsButton()));
    settle();
    auto picker = std::dynamic_pointer_cast<ui::PeoplePickerNavigationController>(nav_->presentedViewController());
    ASSERT_TRUE(picker);
    auto cell = picker->peopleTable().cellForRowAtIndexPath(ui::IndexPath(0, c.person));
    ASSERT_TRUE(cell && driver_->tap(*cell));
    settle();
    if (c.choose >= 0) {
      // The list of numbers: the cleaned ones, a blank before each.
      auto* overlay = ui::Application::sharedApplication().windows().back().get();
      // The list of numbers appears in a window of its own, the last one. driver_ works on the
      // main window, so a second driver is made for this one.
      SBTableView* list = shownView<SBTableView>();
      ASSERT_TRUE(list);
      Strings rows;
      for (std::size_t r = 0; r < list->numberOfRowsInSection(0); ++r)
        rows.push_back(list->cellForRowAtIndexPath(ui::IndexPath(0, r))->textLabel()->text());
      // The blank in front belongs to the display alone: the recipient checked below is
      // 13900002002 without it.
      EXPECT_EQ(rows, (Strings{" 13900002001", " 13900002002"}));
      ui::TouchDriver finger(std::static_pointer_cast<ui::Window>(overlay->shared_from_this()));
      ASSERT_TRUE(finger.tap(*list->cellForRowAtIndexPath(ui::IndexPath(0, c.choose))));
      settle();
    }
    if (!*c.recipient) {
      EXPECT_EQ(composer(), nullptr);
      // Compared with the picker found earlier, so closing it and opening a new one would fail
      // too.
      EXPECT_EQ(nav_->presentedViewController(), picker) << "the picker stays";
      ASSERT_TRUE(driver_->tap(picker->cancelButton()));
      settle();
      EXPECT_EQ(nav_->presentedViewController(), nullptr);
      continue;
    }
    // Closes the fee notice that stands before the composer; its text is checked in the test of
    // the number check.
    takeAlerts();
    auto shown = composer();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->recipients(), Strings{c.recipient});
    ASSERT_TRUE(driver_->tap(shown->sendButton()));
    settle();
    EXPECT_EQ(handle_->of(kTaskMsgNewInviteRecord), Strings{c.recipient});
    EXPECT_EQ(nav_->presentedViewController(), nullptr) << "picker and composer go together";
  }
}

// The older screen, by class name: only a mobile number is looked up; a user found opens in
// the space; a number nobody has is offered the fixed text; the sent SMS is recorded with no
// toast of the screen's own.
TEST_F(InviteScreenTest, TheOlderScreenLooksUpAndInvitesOneNumber) {
  // Set before the screen composes its text, because the link has to turn up in the message body
  // below.
  base::Settings::set("invite_short_link", Value("https://t.example/dl"));
  // Hides the fixture's open() within this test, as this screen is created under its own class
  // name and has no container.
  auto open = [&] {
    auto screen = std::dynamic_pointer_cast<InviteFriendController>(
        base::Class::named("InviteFriendController")->createInstance());
    EXPECT_TRUE(screen);
    show(screen);
    return screen;
  };
  auto screen = open();
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), InviteFriendController::kTitle);
  // Unlike numbers from the address book, a typed one is not cleaned: the dashes alone are enough
  // to refuse it, and no lookup goes out.
  screen->numberField()->setText("139-1234-5678");
  ASSERT_TRUE(driver_->tap(*screen->searchButton()));
  settle();
  EXPECT_EQ(toastText(), InviteFriendController::kBadNumberToast);
  EXPECT_TRUE(handle_->of(kTaskMsgSearchUserByMobile).empty());

  screen->numberField()->setText("13900000101");
  ASSERT_TRUE(driver_->tap(*screen->searchButton()));
  settle();
  EXPECT_EQ(handle_->of(kTaskMsgSearchUserByMobile), Strings{ApiURL::base() + "/20001/search/user?mobile=13900000101"});
  // This screen opens the user's space but still returns false, so the answer goes on to others.
  // The newer screen claims the answer to its own check.
  EXPECT_FALSE(screen->handleMessage(
      kTaskMsgSearchUserByMobile, 0,
      Value::dictionary({{"userEntity", Value::dictionary({{"id", "30101"}, {"name", "王晓明"}, {"avatar", ""}})}})));
  settle();
  auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav_->topViewController());
  ASSERT_TRUE(space);
  EXPECT_EQ(space->student()->user_id, "30101");

  // The space now lies on top, so a new screen is opened for the second lookup.
  screen = open();
  TabrinToast::instance()->msgLabel().setText("");
  screen->numberField()->setText("13700002222");
  ASSERT_TRUE(driver_->tap(*screen->searchButton()));
  settle();
  screen->handleMessage(kTaskMsgSearchUserByMobile, 2, Value::dictionary({{"status", "2"}}));
  settle();
  auto offer = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->message(), InviteFriendController::kNotFoundMessage);
  // The second button accepts the offer. Alerts that follow are closed next, since the composer
  // waits behind them.
  ui::AlertPresenter::tapAlertButton(1);  // 好的
  settle();
  takeAlerts();
  auto shown = composer();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->recipients(), Strings{"13700002222"});
  EXPECT_EQ(shown->bodyView().text(), invite::smsInviteText());
  EXPECT_NE(shown->bodyView().text().find("https://t.example/dl"), std::string::npos);
  ASSERT_TRUE(driver_->tap(shown->sendButton()));
  settle();
  EXPECT_EQ(handle_->of(kTaskMsgNewInviteRecord), Strings{"13700002222"});
  EXPECT_EQ(toastText(), "") << "the one toast comes with the server's answer";
}

// Against the demo server: component 24 opens the invitations with the sample records; a sent
// invitation is a local row of the current user at once and one toast on the server's answer;
// a second account on the same app folder keeps its own row for the same number.
class InviteDemoTest : public apptest::DemoAppTest {
 protected:
  // Looks the home page up among the live controllers. It is null until the login has brought the
  // page up, so the tests wait for it.
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  // The wait fills container from inside its condition. If the screen never comes, the result is
  // null, which the callers check before going on.
  std::shared_ptr<InviteFriendControllerNew> openInvitations() {
    auto nav = home()->navigationController();
    home()->launcher()->launchAppComponent(24);
    std::shared_ptr<InviteFriendContainer> container;
    EXPECT_TRUE(waitFor([&] {
      container = std::dynamic_pointer_cast<InviteFriendContainer>(nav->topViewController());
      return container != nullptr;
    }));
    return container ? container->controller() : nullptr;
  }
  static bool lists(const InviteFriendControllerNew& screen, const std::string& mobile) {
    const auto& all = screen.inviteRecordArr();
    return std::any_of(all.begin(), all.end(), [&](const auto& r) { return r->mobile == mobile; });
  }
  // The fast invitation of a number nobody has, sent.
  void invite(InviteFriendControllerNew& screen, const std::string& number) {
    // Waits for the template first: a number nobody has gives neither alert nor composer while the
    // text is missing.
    ASSERT_TRUE(waitFor([&] { return screen.inviteMsg().has_value(); })) << "the server's text";
    tap(*screen.fastInviteButton());
    auto popup = screen.fastInviteView();
    ASSERT_TRUE(popup);
    popup->phoneFiled().setText(number);
    tap(*popup->confirmbutton());
    ASSERT_TRUE(waitFor([&] { return ui::AlertPresenter::currentAlert() != nullptr; }));
    EXPECT_EQ(dismissAlert("OK"), "此处发送信息,运营商可能会收取相关费用");
    // The composer is looked up from the root controller of the key window, as these tests run the
    // whole app and have no navigation controller of their own.
    auto composer = std::dynamic_pointer_cast<ui::MessageComposeViewController>(
        ui::Application::sharedApplication().keyWindow()->rootViewController()->presentedViewController());
    ASSERT_TRUE(composer);
    tap(composer->sendButton());
  }
  static Value rowsOf(const std::string& mobile) {
    // The query filters by number alone, so it returns the rows of all accounts. That is what lets
    // the test see who owns each of them. The number is bound as a parameter.
    return base::make<BaseDAO>("_invite_record")
        ->searchWithSQL("SELECT * FROM _invite_record WHERE _invite_record_mobile = :m", Value::dictionary({{"m", mobile}}),
                        0, true);
  }
};

TEST_F(InviteDemoTest, ASentInvitationIsTheUsersOwnRowAndGivesOneToast) {
  // The gateway's address must be in the settings before the handler is installed, for without it
  // the SMS would have nowhere to go.
  base::Settings::set(SmsGatewayHandler::kSettingName, Value(core.server().apiBase() + demo::SmsGatewayService::kPath));
  ASSERT_TRUE(SmsGatewayHandler::install());
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto screen = openInvitations();
  ASSERT_TRUE(screen);
  // The button is tested for null first, as the wait may run before the view has been loaded.
  ASSERT_TRUE(waitFor([&] { return screen->rightBtn() && screen->rightBtn()->momeyLb()->text() == "12.34元"; }));
  ASSERT_TRUE(waitFor([&] { return screen->inviteRecordArr().size() == 4; }));
  EXPECT_EQ(screen->inviteRecordArr().front()->mobile, "13700001111") << "the last record first";
  EXPECT_EQ(screen->leftBtn()->titleNumber()->text(), "4人");
  EXPECT_EQ(screen->middleBtn()->titleNumber()->text(), "2人");

  const std::string number = "13700002222";
  invite(*screen, number);
  // The row comes from the local table, so it is waited for separately from the toast, which needs
  // the server's answer.
  ASSERT_TRUE(waitFor([&] { return lists(*screen, number); }));
  ASSERT_TRUE(waitFor([&] { return toasted("邀请已经发送成功"); }));
  // Three more seconds give a second toast time to appear. Counting right after the first would
  // miss it.
  settle(3.0);
  EXPECT_EQ(std::count(app.toasts.begin(), app.toasts.end(), std::string("邀请已经发送成功")), 1);
  const auto posted = requestsTo("/20001/invite/record");
  // Loading the list uses the same path, so the POST requests are counted alone.
  EXPECT_EQ(std::count_if(posted.begin(), posted.end(), [](const auto& r) { return r.method == "POST"; }), 1);
  Value rows = rowsOf(number);
  ASSERT_EQ(rows.count(), 1u);
  EXPECT_EQ(rows[0]["_invite_record_current_userId"].stringValue(), "20001");

  // The second account on the same folder: its own record, and its own row for the number.
  home()->navigationController()->popToRootViewControllerAnimated(false);
  settle();
  logIn("20002");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto second = openInvitations();
  ASSERT_TRUE(second);
  // Waits until the second account's own record is listed. Checked any earlier, the missing number
  // on the next line might just mean that the list was still empty.
  ASSERT_TRUE(waitFor([&] { return lists(*second, "13700001111"); }));
  EXPECT_FALSE(lists(*second, number)) << "not the other account's invitation";
  invite(*second, number);
  ASSERT_TRUE(waitFor([&] { return lists(*second, number); }));
  rows = rowsOf(number);
  Strings owners;
  for (std::size_t i = 0; i < rows.count(); ++i) owners.push_back(rows[i]["_invite_record_current_userId"].stringValue());
  // The query sets no order, so the owners are sorted before they are compared. Two rows for one
  // number show that the second account did not overwrite the first one's.
  std::sort(owners.begin(), owners.end());
  EXPECT_EQ(owners, (Strings{"20001", "20002"}));
}

}  // namespace
}  // namespace invite_screens_test
