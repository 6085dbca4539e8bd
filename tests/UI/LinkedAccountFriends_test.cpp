// The linked-account friend list: the invitation's mention per service, the row as filled, the
// bind road's answers (bound, the server's refusals, an authorisation that is not the bound
// account, an expired authorisation renewed by the root), pages of another tab, and end to end
// against the demo server's stand-ins: an unbound Renren tab's footer, the authorisation, the
// binding with its body, the friends listed and one invited with a status on Renren.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Recommend/Models/FriendListPage.h"
#include "UI/Recommend/Models/ThirdPartyFriend.h"
#include "UI/Recommend/Views/BindFooterView.h"
#include "UI/Recommend/Views/WeiBoFriendCell.h"
#include "UI/Settings/AccountBindController.h"
#include "UI/Settings/ThirdPartyAuthoriser.h"
#include "UI/Weibo/Controllers/WeiBoFriendController.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/OutsideSignInPage.h"
#include "tests/support/SecretScan.h"

namespace linked_account_friends_test {
namespace {

using base::Value;

// Builds a friend the way the app does, from a dictionary. An inviteStatus of 2 means invited; the
// tests treat 0 and 5 alike as not invited.
std::shared_ptr<ThirdPartyFriend> person(const char* name, const char* nick, const char* openid, int status = 0) {
  return ThirdPartyFriend::friendWithDictionary(
      Value::dictionary({{"name", name}, {"nick", nick}, {"openid", openid}, {"url", ""}, {"inviteStatus", status}}));
}

TEST(LinkedAccountFriendRowTest, TheInvitationMentionsTheFriendAsTheServiceWritesIt) {
  const auto a = person("A", "小A", "123");
  // Service 3 needs the id in brackets after the name, the other two take the name alone. Each
  // form ends in a space, which keeps the invitation's text apart from the mention. The name is
  // used for service 1 as well, where the row shows the nick.
  EXPECT_EQ(WeiBoFriendController::mentionOf(*a, 3), "@A(123) ");
  EXPECT_EQ(WeiBoFriendController::mentionOf(*a, 2), "@A ");
  EXPECT_EQ(WeiBoFriendController::mentionOf(*a, 1), "@A ");

  // A page without "infos" still gives the next index and the end mark.
  const FriendListPage page =
      FriendListPage::outsideFriends(base::Json::parse(R"({"authUserInfos":{"index":"4","all":true}})"));
  // The index arrives as the text "4" and has to be read as a number.
  EXPECT_EQ(page.index, 4);
  EXPECT_TRUE(page.all);
  EXPECT_EQ(page.items.count(), 0u);
}

class LinkedAccountFriendsTest : public framework_test::FrameworkTest {
 protected:
  // Records what the screen sends and answers nothing, so a request stays open until the test
  // broadcasts its result.
  class Handle : public MessageHandle {
   public:
    Value handMessage(int type, Value arg, TaskHook) override {
      sent.push_back({type, arg});
      return {};
    }
    std::vector<std::pair<int, Value>> sent;
  };
  class Authoriser : public ThirdPartyAuthoriser {
   public:
    // Does nothing on purpose: the test itself announces the end of an authorisation with
    // kTaskMsgOutsideAuthorized.
    void authoriseForWeiboType(int) override {}
    Value thirdPartyAccountInfoForWeiboType(int type) override {
      // The expiry time is made from the service's number, 3 giving "3000", so a bind that asked
      // for the wrong service's account would show it in its body.
      return Value::dictionary({{"open_id", openId}, {"token", "tok-9"}, {"expires_time", base::format("%d000", type)}});
    }
    // Tests change this to act as a user who signed in to a different outside account.
    std::string openId = "5550019";
  };

  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
    // The authoriser in use is fetched before it is replaced, so that TearDown can put it back.
    savedAuthoriser_ = AccountBindController::thirdPartyAuthoriser();
    AccountBindController::setThirdPartyAuthoriser(authoriser_);
    saved_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts_.push_back(text); });
  }
  void TearDown() override {
    // The presenter set above captures this fixture; left in place, a later toast would call into
    // a destroyed object.
    ResourceHandler::setToastPresenter(std::move(saved_));
    AccountBindController::setThirdPartyAuthoriser(std::move(savedAuthoriser_));
    FrameworkTest::TearDown();
  }
  // Opens the screen for one service with the given accounts bound. A bound name is the service in
  // two digits, an underscore and the open id, as in "03_5550019". The account is set before the
  // screen exists, because the screen decides from it between showing the bind footer and asking
  // for the list.
  std::shared_ptr<WeiBoFriendController> open(std::vector<std::string> bound, int type) {
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    account->account_names = std::move(bound);
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The screen is made by its class name, so this also checks that the class is registered under
    // it.
    auto screen = std::dynamic_pointer_cast<WeiBoFriendController>(
        base::Class::named("WeiBoFriendController")->createInstance());
    screen->initWithJS(Value::dictionary({{"weiboType", type}}));
    show(screen);
    return screen;
  }
  std::vector<Value> sent(int type) const {
    std::vector<Value> out;
    for (const auto& [t, arg] : handle_->sent)
      if (t == type) out.push_back(arg);
    return out;
  }
  // Plays a server answer or a notice from another part of the app: `result` is the status of an
  // answer, or the service's number for an authorisation.
  void broadcast(int type, int result, Value arg = Value()) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    settle();
  }
  // Tells whether a message went past the screen to the root controller. A message the screen
  // keeps for itself is not among the root's results.
  bool reachedRoot(int type) const {
    for (const auto& r : root_->results)
      if (r.type == type) return true;
    return false;
  }

  std::shared_ptr<Handle> handle_ = std::make_shared<Handle>();
  std::shared_ptr<Authoriser> authoriser_ = std::make_shared<Authoriser>();
  std::shared_ptr<ThirdPartyAuthoriser> savedAuthoriser_;
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter saved_;
};

TEST_F(LinkedAccountFriendsTest, ARowShowsTheNameOfItsServiceAndWhetherTheFriendIsInvited) {
  auto screen = open({}, 2);
  struct Case {
    int type;
    int status;
    const char* shown;
  } cases[] = {{1, 0, "小A"}, {2, 0, "A"}, {3, 2, "A"}, {3, 5, "A"}};
  // One cell serves all the cases, as in a scrolling table. The invited row comes before one that
  // is not, so setData has to show the button again and not just hide it.
  auto cell = base::make<WeiBoFriendCell>(ui::TableViewCellStyle::Default, WeiBoFriendCell::kIdentifier);
  cell->setFrame(gfx::Rect(0, 0, 300, 60));
  for (const Case& c : cases) {
    cell->setData(*person("A", "小A", "123", c.status), c.type);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->userName()->text(), c.shown);
    const bool invited = c.status == 2;
    EXPECT_EQ(cell->invitedLabel()->isHidden(), !invited);
    EXPECT_EQ(cell->inviteBtn()->isHidden(), invited);
    EXPECT_EQ(cell->tipLabel()->isHidden(), invited);
  }
  // 300 - 51 = 249 from the left, and (60 - 32) / 2 = 14 from the top, which centres the button in
  // the row.
  EXPECT_EQ(cell->inviteBtn()->frame(), gfx::Rect(300 - 51, 14, 32, 32));
}

// After an authorisation of an unbound service the bind goes out; its answer gives the toast,
// and only a bound answer adds the name and asks for the list.
TEST_F(LinkedAccountFriendsTest, TheBindAnswersGiveTheirToasts) {
  struct Case {
    int result;
    const char* toast;  // null: none, and the result goes on to the root
  } cases[] = {{0, LinkedAccountListController::kBoundToast},
               {452, "该帐号不是qq，sina，renren的帐号不能绑定"},
               {453, "该帐号已经被绑定"},
               {457, "该帐号已被使用"},
               {500, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // The handler, the toasts and the root outlive each round, and the checks below count exact
    // numbers of requests and toasts.
    handle_->sent.clear();
    toasts_.clear();
    root_->results.clear();
    auto screen = open({}, 3);
    EXPECT_FALSE(screen->footer()->isHidden());
    EXPECT_TRUE(sent(kTaskMsgOutsideAccountFriends).empty()) << "nothing listed while unbound";
    broadcast(kTaskMsgOutsideAuthorized, 3);
    // The service is not bound yet, so the screen keeps this message to itself and binds; the root
    // would take it as a renewal.
    EXPECT_FALSE(reachedRoot(kTaskMsgOutsideAuthorized));
    const auto binds = sent(kTaskMsgUpdateResource);
    // ASSERT and not EXPECT, since the lines below index into the first bind. Its value is a pair:
    // the address at 0 and the body at 1.
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0][0].stringValue(), ApiURL::user("/campus/auth/bind"));
    // Service 3 in two digits plus the authoriser's open id; the token goes out as the password.
    EXPECT_EQ(binds[0][1]["account_name"].stringValue(), "03_5550019");
    EXPECT_EQ(binds[0][1]["password"].stringValue(), "tok-9");
    EXPECT_EQ(binds[0][1]["expires_time"].stringValue(), "3000");
    EXPECT_TRUE(screen->progressHUB()->isShowing());
    // Another feature's 700010 while the bind waits is not its answer.
    broadcast(kTaskMsgUpdateResource, 453,
              Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/campus/user/setting"))}}));
    // 453 has a toast of its own in the table above, so an empty list proves that the screen
    // compared the address and not just the message type.
    EXPECT_TRUE(toasts_.empty());
    EXPECT_TRUE(screen->progressHUB()->isShowing());
    EXPECT_TRUE(reachedRoot(kTaskMsgUpdateResource)) << "it goes on to its own screen";
    // Drops the other feature's message, or the check after the screen's own answer would find
    // that one at the root.
    root_->results.clear();
    broadcast(kTaskMsgUpdateResource, c.result,
              Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/campus/auth/bind"))}}));
    EXPECT_FALSE(screen->progressHUB()->isShowing());
    EXPECT_EQ(toasts_, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    // Results with a text of their own end at this screen; 500 has none and is passed on to the
    // root.
    EXPECT_EQ(reachedRoot(kTaskMsgUpdateResource), c.toast == nullptr);
    const bool bound = c.result == 0;
    // The screen adds the name to the current account itself on success, and a refused bind must
    // leave the account unchanged.
    EXPECT_EQ(DMAccount::currentAccount()->isBindWithThirdPartyAccount("5550019", 3), bound);
    EXPECT_EQ(screen->footer()->isHidden(), bound);
    // The friend list is asked for once and from index 0 after a bound answer, and not at all
    // after a refusal.
    EXPECT_EQ(sent(kTaskMsgOutsideAccountFriends),
              bound ? std::vector<Value>{Value(ApiURL::user("/campus/auth/friends?flag=3&index=0&limit=20"))}
                    : std::vector<Value>{});
    // A later 700010, even of a binding, is not this screen's once its own was answered.
    toasts_.clear();
    broadcast(kTaskMsgUpdateResource, 453,
              Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/campus/auth/bind"))}}));
    EXPECT_TRUE(toasts_.empty());
  }
}

// A page refused with 451 toasts and authorises again; the next authorisation of the bound
// account is left to the root's renewal, one of another account is refused.
TEST_F(LinkedAccountFriendsTest, AnExpiredAuthorisationIsRenewedOnlyForTheBoundAccount) {
  // With the account already bound the first page is requested on opening, without any footer or
  // bind.
  auto screen = open({"03_5550019"}, 3);
  const auto pages = sent(kTaskMsgOutsideAccountFriends);
  ASSERT_EQ(pages.size(), 1u);
  const std::string url = pages[0].stringValue();
  // A late page of the QQ tab is not used.
  broadcast(kTaskMsgOutsideAccountFriends, 0,
            Value::dictionary({{"VxUploadModule_url", ApiURL::user("/campus/auth/friends?flag=1")},
                               {"authUserInfos", Value::dictionary({{"index", 1}, {"infos", Value::array()}})}}));
  // The late page carried index 1 for service 1; had it been used, the next request for this tab
  // would have started from the wrong place.
  EXPECT_EQ(screen->requestIndex(), 0);
  // The answer names its request without the index and limit, which is the form the screen has to
  // compare with.
  broadcast(kTaskMsgOutsideAccountFriends, 451, Value::dictionary({{"VxUploadModule_url", PagingTable::withoutPagingPart(url)}}));
  EXPECT_EQ(toasts_, std::vector<std::string>{LinkedAccountListController::kExpiredToast});
  // The result is the service's number: the screen asks the root to start a new authorisation for
  // service 3.
  EXPECT_EQ(rootResults(kTaskMsgOutsideAccountLinked), std::vector<int>{3});
  EXPECT_TRUE(screen->authExpired());

  // The open id still equals the bound 5550019, so this time the screen lets the message through,
  // unlike in the unbound case, and waits with its progress display for the renewal.
  broadcast(kTaskMsgOutsideAuthorized, 3);
  EXPECT_TRUE(reachedRoot(kTaskMsgOutsideAuthorized)) << "the root renews the token";
  EXPECT_TRUE(screen->progressHUB()->isShowing());
  broadcast(kTaskMsgOutsideAccountLogin, 0);
  EXPECT_FALSE(screen->progressHUB()->isShowing());
  // One request from the opening and one after the renewal.
  EXPECT_EQ(sent(kTaskMsgOutsideAccountFriends).size(), 2u) << "the list asked again";
  EXPECT_TRUE(reachedRoot(kTaskMsgOutsideAccountLogin));

  // Both records are emptied so that the checks below see just the refused authorisation.
  toasts_.clear();
  root_->results.clear();
  authoriser_->openId = "5550099";
  broadcast(kTaskMsgOutsideAuthorized, 3);
  // Passed on, the message would make the root renew the bound account with another account's
  // token, so the screen stops it and asks for the authorisation again.
  EXPECT_FALSE(reachedRoot(kTaskMsgOutsideAuthorized));
  EXPECT_EQ(toasts_, std::vector<std::string>{WeiBoFriendController::kNotBoundAccountToast});
  EXPECT_EQ(rootResults(kTaskMsgOutsideAccountLinked), std::vector<int>{3});
  // Covers the whole test: a service that is bound already must not lead to a bind, whichever
  // account signed in.
  EXPECT_TRUE(sent(kTaskMsgUpdateResource).empty());
}

// ---- against the demo server ----

class LinkedAccountDemoTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    // The outside service's settings are in place before the test body logs in, and are emptied in
    // TearDown after the app is down, so other tests do not find them.
    base::Settings::set("keys", Value::dictionary({{"renren_app_id", "183467"},
                                                   {"renren_app_key", "9eec34c2da536e189c9165a50a1d8f7b"},
                                                   {"renren_auth_ua", "18da8a828a2f0b6a8bb07d7eac1b0a3e"}}));
  }
  void TearDown() override {
    DemoAppTest::TearDown();
    base::Settings::set("keys", Value());
  }
  // Being a member, the capture starts before SetUp and so covers the login and the whole binding.
  secretscan::LogCapture log;
};

TEST_F(LinkedAccountDemoTest, BindingRenrenListsItsFriendsAndAnInvitationIsPostedThere) {
  logIn("20001");
  auto screen =
      std::dynamic_pointer_cast<WeiBoFriendController>(base::Class::named("WeiBoFriendController")->createInstance());
  screen->initWithJS(Value::dictionary({{"weiboType", 3}}));
  app.navigation()->pushViewController(screen, false);
  settle();
  ASSERT_EQ(screen->selectedSwitchBtn()->tag(), 3);
  ASSERT_FALSE(screen->footer()->isHidden()) << "nothing bound yet";

  tap(*screen->footer()->bindBtn());
  // Declared outside the condition so that the lambda can leave the controller it found for the
  // lines after the wait.
  std::shared_ptr<WeiboAuthorizeController> page;
  // Being on top is not enough: the web view is created later and gets its address later still,
  // and the form cannot be submitted before that.
  ASSERT_TRUE(waitFor([&] {
    page = std::dynamic_pointer_cast<WeiboAuthorizeController>(app.navigation()->topViewController());
    return page && page->currentWebView() && !page->currentWebView()->request().url.empty();
  }));
  settle();
  outsidetest::submitSignIn(*page->currentWebView(), {{"u", "rr-kiwi"}, {"p", "rr-kiwi-99"}}, "grant", "");
  // The bind follows from the authorisation without another tap. Waiting for a count of 1 makes
  // the index 0 below valid.
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/campus/auth/bind").size() == 1; }));
  const Value body = base::Json::parse(requestsTo("/20001/campus/auth/bind")[0].body);
  EXPECT_EQ(body["account_name"].stringValue(), "03_5550019");
  const std::string token = body["password"].stringValue();
  // Searching for an empty token at the end of the test would prove nothing.
  ASSERT_FALSE(token.empty());
  ASSERT_TRUE(waitFor([&] { return screen->rows().count() == 3; }));
  EXPECT_TRUE(toasted(LinkedAccountListController::kBoundToast));
  EXPECT_TRUE(screen->footer()->isHidden());
  EXPECT_EQ(requestsTo("/20001/campus/auth/friends")[0].queryValue("flag"), "3");
  // The friends can be listed while the authorisation page is still on top; the tap on a row needs
  // the list itself to be there.
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() == screen; }));
  settle();

  auto table = screen->loadMoreTableView();
  auto cell = std::dynamic_pointer_cast<WeiBoFriendCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  // Forgets the requests made so far, so that the status count below belongs to the invitation
  // alone.
  core.server().clearRequests();
  tap(*cell->inviteBtn());
  // Waits for both signs: the friend marked as invited, and no invitation still under way.
  ASSERT_TRUE(waitFor([&] { return screen->friendAt(0)->invited() && !screen->invitingFriend(); }));
  std::vector<demo::RecordedRequest> statuses;
  // One address serves several of the service's calls, so the status is picked out by its method
  // parameter.
  for (const auto& r : requestsTo("/outside/renren/restserver.do"))
    if (r.queryValue("method") == "status.set") statuses.push_back(r);
  ASSERT_EQ(statuses.size(), 1u);
  // The form with the id in brackets used for service 3, then the screen's own invitation text,
  // joined by the mention's closing space.
  EXPECT_EQ(statuses[0].queryValue("status"), "@演示人人子(6630001) " + screen->inviteText());
  settle();
  // The cell is fetched again, because the table may have replaced the earlier one when the
  // friend's state changed.
  auto invited = std::dynamic_pointer_cast<WeiBoFriendCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(invited);
  EXPECT_FALSE(invited->invitedLabel()->isHidden());

  auto image = controls_test::renderScreen("linked-account-friends");
  ASSERT_TRUE(image);
  // The image shows the whole screen, so the rectangles are converted with a null target and not
  // to the list's view.
  const gfx::Rect area = table->convertRectToView(table->bounds(), nullptr);
  // Rows are 60 points high; for row 1 the name is looked for from 70 to 90 points below the
  // table's top.
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(area.minX() + 54, area.minY() + 60 * row + 10, 80, 20), 123,
                                      123, 123, 40))
        << "the name of row " << row;
  }
  const gfx::Rect button = invited->invitedLabel()->convertRectToView(invited->invitedLabel()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, button, 108, 108, 108, 40)) << "已邀请";
  // The second friend was not invited, so this row must still draw its button while the first
  // shows the label.
  auto second = std::dynamic_pointer_cast<WeiBoFriendCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  const gfx::Rect invite = second->inviteBtn()->convertRectToView(second->inviteBtn()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, invite, 0x1f, 0xb5, 0xc9, 40)) << "the invite button";

  // Gives late writes and log lines time to arrive before the search.
  settle(2.0);
  // The token sent in the bind must not turn up in the captured log or anywhere else the scan
  // looks. Comparing with an empty list makes a failure print the places found.
  EXPECT_EQ(secretscan::placesHolding(token, log), std::vector<std::string>{});
}

}  // namespace
}  // namespace linked_account_friends_test
