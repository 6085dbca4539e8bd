// The find-friend home: the random page request (index, limit, the server's state, the device
// key), results taken only for the screen's own requests, the layout of the rows, the server's
// text and the menu with the panel that only grows, the friend request from a row through the
// popup (700305 with the greeting and the voice note, then 700469), the menu's and the bar's
// targets for a member and a guest, a PNG of the page, and component 1 against the demo server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include "Platform/Base/StdRegex.h"
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/AppComponent/AppComponentManagerDelegate.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/FindFriend/Controllers/FindFriendController.h"
#include "UI/Recommend/Controllers/RecommendedFriendListController.h"
#include "UI/Weibo/Controllers/WeiBoFriendController.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/FindFriend/Views/PersonInfoCell.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace find_friend_home_test {
namespace {

using base::Value;
using framework_test::FrameworkTest;

// Stands in for the outgoing side: it notes each message's type and argument in sending order and
// answers nothing. Replies therefore come from the tests themselves, which pass them to the
// screen's handleMessage, so a test decides when a request is answered and can look at the state
// in between.
class SentHandle : public MessageHandle {
 public:
  // The task hook is dropped and an empty value goes back, so a request stays open until the test
  // hands in a result.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.emplace_back(type, arg);
    return {};
  }
  std::vector<int> types() const {
    std::vector<int> out;
    for (const auto& s : sent) out.push_back(s.first);
    return out;
  }
  // Filters by type because the argument is a plain URL string just for the page request; a friend
  // request, for one, carries a dictionary.
  std::vector<std::string> urls() const {
    std::vector<std::string> out;
    for (const auto& s : sent)
      if (s.first == kTaskMsgRecommendFriends) out.push_back(s.second.stringValue());
    return out;
  }
  // Kept in sending order, which the tests rely on when they compare types() with a list. Tests
  // clear it before a step to see that step's messages alone.
  std::vector<std::pair<int, Value>> sent;
};

// Takes the place of the real component delegate, so a launch leaves just its number here and
// opens no screen.
class LaunchRecorder : public AppComponentManagerDelegate {
 public:
  void appComponentOrderChanged(const std::uint16_t*, int) override {}
  void launchAppComponent(std::uint16_t type) override { launched.push_back(type); }
  std::vector<int> launched;
};

// The number shows up in both id and name: person(7) has the id "30107" and the name "同学7", so a
// test can tell which person a row or popup shows.
Value person(int n) {
  return Value::dictionary({{"id", std::to_string(30100 + n)},
                            {"name", "同学" + std::to_string(n)},
                            {"avatar", ""},
                            {"type", 3},
                            {"school_name", "演示大学"},
                            {"province", "北京"},
                            {"count", 0}});
}

// A 700299 reply to `url` with people numbered first..first+count-1.
Value reply(const std::string& url, int first, int count, int state, const std::string& response = "") {
  // With first 5 and count 3 the page holds persons 5, 6 and 7, that is ids 30105 to 30107.
  Value people = Value::array();
  for (int i = first; i < first + count; ++i) people.append(person(i));
  Value r = Value::dictionary({{"status", "0"},
                               {"recommends", Value::dictionary({{"state", state}, {"students", people}})},
                               {UpLoadResource::kKeyURL, url},
                               {UpLoadResource::kKeyRequestURL, url}});
  // The key is left out altogether for an empty text, so the reply looks like one without a server
  // text and the table should get no header.
  if (!response.empty()) r.set("response", response);
  return r;
}

// A 700305 result as the outbox hands it back.
Value friendResult(const std::string& friendId) {
  // The friend's id appears nowhere but in the URL path, so the screen has to read it from there
  // to know whose request has ended.
  return Value::dictionary({{UpLoadResource::kKeyURL, ApiURL::user("/friend/campus/%@?from=0", {friendId})}});
}

class FindFriendHomeTest : public FrameworkTest {
 protected:
  // The order matters: the old session goes first so that sharedInstance() really makes a new one,
  // and the recording handler is registered after that. Toasts and component launches are then
  // turned to the fixture's own lists.
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    // The session registers the core's handler when it is made: ours comes after it.
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
    StandInScreen::registerStandIns();
    // The former presenter is kept for TearDown. The new one captures this, so it must not stay
    // installed after the fixture is gone.
    savedToasts_ = ResourceHandler::setToastPresenter([this](const std::string& t, bool) { toasts_.push_back(t); });
    recorder_ = std::make_shared<LaunchRecorder>();
    AppComponentManager::sharedManager()->setDelegate(recorder_);
  }
  // Puts the toast presenter back first, while the fixture still exists, and drops the session
  // last so that the next test starts without this one's account.
  void TearDown() override {
    ResourceHandler::setToastPresenter(savedToasts_);
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
  }
  // Writes account and student straight into the session, with no login request. The school group
  // "0" is how the menu test gets a member without a school.
  void logIn(const std::string& schoolGroup = "1001") {
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}, {"school_group_id", schoolGroup}}));
  }
  // A guest is a session whose account and student are both empty values. Both are overwritten, as
  // an earlier case in the same test may have logged a member in.
  void beGuest() {
    CampusSingleton::sharedInstance()->setAccount(Value());
    CampusSingleton::sharedInstance()->setStudent(Value());
  }
  // Creates the screen through its class name, so the test also fails if the class is not
  // registered under that name. Showing it sends the first page request, which leaves requestURL()
  // set.
  std::shared_ptr<FindFriendController> open() {
    auto screen = std::dynamic_pointer_cast<FindFriendController>(
        base::Class::named("FindFriendController")->createInstance());
    // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(screen) << "opened by name";
    show(screen);
    return screen;
  }
  // The screen with a page of `count` people taken in.
  std::shared_ptr<FindFriendController> openWith(int count, const std::string& response = "") {
    auto screen = open();
    // The reply has to carry the URL the screen is waiting for, so requestURL() is read here,
    // after open() has sent the first request.
    screen->handleMessage(kTaskMsgRecommendFriends, 0, reply(screen->requestURL(), 0, count, 1, response));
    settle();
    return screen;
  }
  // Looks the cell up anew on each call. After a page change the caller asks again, since the
  // table may use another cell for the same row.
  std::shared_ptr<PersonInfoCell> cellAt(FindFriendController& screen, std::size_t row) {
    return std::dynamic_pointer_cast<PersonInfoCell>(
        screen.friendTableView()->cellForRowAtIndexPath(ui::IndexPath(0, row)));
  }

  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
  std::shared_ptr<LaunchRecorder> recorder_;
  ResourceHandler::ToastPresenter savedToasts_;
  std::vector<std::string> toasts_;
};

// The request: the user's path, a random index below 20, the limit 20, the state of the last
// reply between limit and key (none before a reply), the device key.
TEST_F(FindFriendHomeTest, TheRequestCarriesIndexLimitStateAndKey) {
  logIn();
  auto screen = open();
  const std::string prefix = ApiURL::base() + "/20001/campus/student/recommend/user?";
  const std::string key = CampusSingleton::deviceUniqueIdentifier();
  ASSERT_FALSE(key.empty());
  // Builds the expected URL as a regular expression with the index as its one group. The prefix is
  // a literal URL, so its special characters are escaped first: "user?" becomes "user\?",
  // otherwise the question mark would make the "r" optional.
  auto pattern = [&](const std::string& state) {
    return std::regex(std::regex_replace(prefix, std::regex(R"([.?*+^$()\[\]{}|\\])"), R"(\$&)") +
                      "index=([0-9]+)&limit=20" + state + "&key=" + key);
  };
  ASSERT_EQ(handle_->urls().size(), 1u) << "the first page when the page is built";
  std::smatch m;
  // The match object m keeps iterators into the matched string, so the URL needs a named variable
  // that outlives the reading of m[1].
  const std::string first = handle_->urls()[0];
  ASSERT_TRUE(std::regex_match(first, m, pattern(""))) << first;

  // Each profile stored asks for a new random page; the indexes stay below 20 and vary.
  std::set<int> indexes{std::stoi(m[1])};
  // None of these requests is answered, so there is still no state to send and all 61 URLs must
  // match the pattern without one.
  for (int i = 0; i < 60; ++i) screen->handleMessage(kTaskMsgSaveOwnStudentProfile, 0, Value());
  for (const auto& url : handle_->urls()) {
    ASSERT_TRUE(std::regex_match(url, m, pattern(""))) << url;
    indexes.insert(std::stoi(m[1]));
  }
  // The draw is random, so the test asks just for more than one distinct index. The set is
  // ordered, so its last element is the largest index drawn.
  EXPECT_GT(indexes.size(), 1u);
  EXPECT_LE(*indexes.rbegin(), 19);

  // The cases run in order on one screen. The first leaves three rows and state 7; the second, a
  // reply without recommends, must clear the rows and set the state to 0, which is then sent as
  // "&state=0" and not left out.
  struct Case {
    const char* what;
    Value reply;
    const char* state;  // in the next request
    std::size_t rows;
  } cases[] = {
      {"state 7", reply(screen->requestURL(), 0, 3, 7), "&state=7", 3},
      {"no recommends", Value(), "&state=0", 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built here and not in the table above, because the first case ends by sending a new request.
    // A URL read when the table was set up would no longer be the awaited one, and the reply would
    // be ignored.
    if (!c.reply.isPresent()) c.reply = Value::dictionary({{"status", "0"}, {UpLoadResource::kKeyRequestURL, screen->requestURL()}});
    EXPECT_FALSE(screen->handleMessage(kTaskMsgRecommendFriends, 0, c.reply)) << "never claimed";
    EXPECT_EQ(screen->mayFriendArray().size(), c.rows);
    EXPECT_EQ(screen->friendTableView()->numberOfRowsInSection(0), c.rows);
    // The state is visible from outside in the next request, so one is triggered here and its URL
    // checked.
    screen->handleMessage(kTaskMsgSaveOwnStudentProfile, 0, Value());
    ASSERT_TRUE(std::regex_match(handle_->urls().back(), m, pattern(c.state))) << handle_->urls().back();
  }
}

// Only the page this screen asked for last is taken; a failure of it keeps the rows.
TEST_F(FindFriendHomeTest, OnlyItsOwnPageIsTaken) {
  logIn();
  auto screen = openWith(2);
  const std::string asked = screen->requestURL();
  EXPECT_TRUE(asked.empty()) << "the answered request is done with";
  screen->requestRecommondFriendData();
  // A genuine URL of this very screen, but replaced by a later request. Its reply can be told from
  // the awaited one by nothing but the comparison with the latest URL.
  const std::string stale = screen->requestURL();
  // A new draw may hit the same index: draw until the request differs.
  for (int i = 0; i < 200 && screen->requestURL() == stale; ++i) screen->requestRecommondFriendData();
  const std::string current = screen->requestURL();
  ASSERT_NE(current, stale);
  // The screen's own failure stands last, so that the current request is still open while the
  // foreign and stale replies are tried.
  struct Case {
    const char* what;
    std::string url;
    int result;
    std::size_t rows;
    std::vector<std::string> toasts;
  } cases[] = {
      {"another screen's page", ApiURL::user("/campus/auth/recommend?type=3"), 0, 2, {}},
      {"an earlier request of its own", stale, 0, 2, {}},
      {"another screen's failure", ApiURL::user("/campus/auth/recommend?type=3"), -1, 2, {}},
      {"its own failure", current, -1, 2, {FindFriendController::kNetworkToast}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    toasts_.clear();
    // Each reply carries five people against the two rows shown, so a page taken by mistake would
    // change the row count from 2 to 5.
    EXPECT_FALSE(screen->handleMessage(kTaskMsgRecommendFriends, c.result, reply(c.url, 10, 5, 3)));
    EXPECT_EQ(screen->mayFriendArray().size(), c.rows);
    EXPECT_EQ(toasts_, c.toasts);
  }
  // Asks again after the failure, so that there is an open request for the good reply to answer.
  screen->requestRecommondFriendData();
  screen->handleMessage(kTaskMsgRecommendFriends, 0, reply(screen->requestURL(), 10, 5, 3));
  ASSERT_EQ(screen->mayFriendArray().size(), 5u);
  EXPECT_EQ(screen->mayFriendArray()[0]["id"].stringValue(), "30110") << "the new page replaces the rows";
}

// The table is as high as the server's text plus its rows; the menu sits 5 below it; the panel
// grows to hold the menu and never shrinks.
TEST_F(FindFriendHomeTest, TheTableHoldsTextAndRowsAndThePanelOnlyGrows) {
  logIn();
  auto screen = open();
  const gfx::Rect area = screen->contentView()->contentArea();
  // Five buttons of 40 with four gaps of 5 between them, 220 in all.
  const double menuHeight = 5 * 40 + 4 * 5;
  EXPECT_DOUBLE_EQ(screen->menuView()->frame().height(), menuHeight);
  const double startPanel = screen->contentView()->frame().height();
  EXPECT_DOUBLE_EQ(startPanel, FindFriendController::kInitialPanelHeight);
  // The order is part of the test: all cases use the same screen, and the empty page after twenty
  // rows shows that the panel keeps its height when the table gets small again.
  struct Case {
    const char* what;
    int rows;
    std::string response;
  } cases[] = {
      {"no rows", 0, ""},
      {"three rows", 3, ""},
      {"text over three rows", 3, "根据你的学校和好友,为你找到了这些可能认识的同学"},
      {"twenty rows", 20, ""},
      {"none again", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both heights are taken before the new page, because growth is measured from one case to the
    // next and not from the start.
    const double contentBefore = screen->mainScrollView()->contentSize().height;
    const double panelBefore = screen->contentView()->frame().height();
    screen->requestRecommondFriendData();
    screen->handleMessage(kTaskMsgRecommendFriends, 0, reply(screen->requestURL(), 0, c.rows, 1, c.response));
    const auto& table = screen->friendTableView();
    const auto header = table->tableHeaderView();
    EXPECT_EQ(header != nullptr, !c.response.empty());
    const double headerHeight = header ? header->frame().height() : 0;
    if (header) {
      EXPECT_GT(headerHeight, 30) << "the text with its margins";
    }
    // Rows are 60 high, so three rows give 180 and twenty give 1200, plus the header if there is
    // one.
    EXPECT_DOUBLE_EQ(table->frame().height(), headerHeight + 60 * c.rows);
    EXPECT_DOUBLE_EQ(table->frame().minY(), area.minY() + 35);
    EXPECT_DOUBLE_EQ(screen->menuView()->frame().minY(), table->frame().maxY() + 5);
    EXPECT_DOUBLE_EQ(screen->menuView()->frame().height(), menuHeight);
    const double panel = screen->contentView()->frame().height();
    // The area's top inset is used again below the menu. With inset y and twenty rows the table
    // runs from y + 35 to y + 1235 and the menu from y + 1240 to y + 1460, so the panel needs 2y +
    // 1460. Without rows it needs 2y + 260, far less than it already has.
    const double needed = screen->menuView()->frame().maxY() + area.minY();
    EXPECT_DOUBLE_EQ(panel, std::max(panelBefore, needed)) << "grown to hold the menu, never shrunk";
    // Compares the two differences, so it also holds when the panel does not grow: then the
    // scrollable height must stay as it was.
    EXPECT_DOUBLE_EQ(screen->mainScrollView()->contentSize().height - contentBefore, panel - panelBefore)
        << "the board grows with the panel";
  }
}

// A row's add button opens the popup for that row's person, also in a reused cell; the popup's
// answer is sent as 700305 (greeting, voice note) and, for a close friend, 700469 right after.
TEST_F(FindFriendHomeTest, ARowSendsAFriendRequestThroughThePopup) {
  logIn();
  auto screen = openWith(3);
  auto cell = cellAt(*screen, 1);
  ASSERT_TRUE(cell);
  // A new page: the cell shows another person in the same row.
  screen->requestRecommondFriendData();
  // The page starts at person 5, so row 2 now shows person 7, where the first page had person 2. A
  // button still bound to the old row content would open the popup for 30102.
  screen->handleMessage(kTaskMsgRecommendFriends, 0, reply(screen->requestURL(), 5, 3, 2));
  settle();
  cell = cellAt(*screen, 2);
  ASSERT_TRUE(cell);
  // The tag carries the row number, so it has to be set again whenever a cell is used for another
  // row.
  EXPECT_EQ(cell->functionBtn()->tag(), 2);
  cell->functionBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  ASSERT_TRUE(screen->invitePopup());
  EXPECT_TRUE(screen->invitePopup()->window()) << "shown";
  EXPECT_EQ(screen->invitePopup()->title()->text(), "加 同学7 为好友");
  // The chosen person is held by the screen. The popup's answer below contains no id, so the
  // friendId of the request has to come from here.
  ASSERT_TRUE(screen->addingStudent());
  EXPECT_EQ(screen->addingStudent()->user_id, "30107");

  struct Case {
    const char* what;
    Value data;
    std::vector<int> types;
    // An item's five fields joined by bars, empty ones included. The voice file becomes a second
    // item of type 7 with its path and the duration 5; an empty greeting still gives one item of
    // type 0.
    std::vector<std::string> items;  // "type|text|url|duration|itemType"
  } cases[] = {
      {"greeting, voice note, close friend",
       Value::dictionary({{"content", "你好"},
                          {"file", Value(std::static_pointer_cast<base::Object>(
                                       FileData::create(FileData::kVoice, "/voice/a.amr", 5)))},
                          {"closedFriend", true}}),
       {kTaskMsgAddRecommendedFriend, kTaskMsgSmsInviteRequest},
       {"0|你好|||", "7||/voice/a.amr|5|6"}},
      {"nothing typed", Value::dictionary({{"closedFriend", false}}), {kTaskMsgAddRecommendedFriend}, {"0||||"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    handle_->sent.clear();
    toasts_.clear();
    // Hands over the popup's answer directly, without typing into the popup. The person chosen
    // above stays in place for both cases.
    screen->sendInviteFriendData(c.data);
    // The recording handler gives no result, so the second message cannot have waited for the
    // first one's answer.
    EXPECT_EQ(handle_->types(), c.types) << "both before any result";
    const Value request = handle_->sent[0].second;
    EXPECT_EQ(request["friendId"].stringValue(), "30107");
    EXPECT_FALSE(request["recommType"].isPresent());
    auto message = request["arg"].objectAs<MessageInfo>();
    ASSERT_TRUE(message);
    std::vector<std::string> items;
    for (const auto& item : message->contentArray)
      items.push_back(item->contentType + "|" + item->contentMessage + "|" + item->itemURL + "|" + item->duration() +
                      "|" + item->itemType);
    EXPECT_EQ(items, c.items);
    if (c.types.size() > 1) {
      // The two dictionaries are compared through their printed form. The friend's id travels
      // under "mobile" here.
      EXPECT_EQ(handle_->sent[1].second.description(),
                Value::dictionary({{"type", "1"}, {"mobile", "30107"}}).description());
    }
    EXPECT_EQ(toasts_, std::vector<std::string>{FindFriendController::kSendingToast});
  }

  // Two requests for 30107 are on their way. Results name their friend id.
  struct Result {
    const char* what;
    std::string friendId;
    int result;
    std::vector<std::string> toasts;
    // Whether the result makes the screen ask for another page of people.
    bool newPage;
  } results[] = {
      {"another screen's request", "30999", 0, {}, false},
      {"own, done", "30107", 0, {FindFriendController::kSentToast}, true},
      {"own, timed out", "30107", -1, {FindFriendController::kTimeoutToast}, false},
      {"no request left", "30107", 0, {}, false},
  };
  // The cases use up the two open requests one by one. The foreign id takes none, the success
  // takes the first and asks for a new page, the timeout takes the second and asks for none, and
  // the last result finds nothing open and stays silent although its id is right.
  for (const auto& r : results) {
    SCOPED_TRACE(r.what);
    handle_->sent.clear();
    toasts_.clear();
    EXPECT_FALSE(screen->handleMessage(kTaskMsgAddRecommendedFriend, r.result, friendResult(r.friendId)));
    EXPECT_EQ(toasts_, r.toasts);
    EXPECT_EQ(handle_->urls().size(), r.newPage ? 1u : 0u);
  }
}

TEST_F(FindFriendHomeTest, ARowTapOpensThePersonsSpace) {
  logIn();
  auto screen = openWith(3);
  // The page holds persons 0 to 2, so row 1 is 30101. The row handler is called directly, without
  // a touch.
  screen->didSelectRowAtIndexPath(*screen->friendTableView(), ui::IndexPath(0, 1));
  settle();
  auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav_->topViewController());
  ASSERT_TRUE(space);
  EXPECT_EQ(space->student()->user_id, "30101");
  EXPECT_EQ(space->student()->name, "同学1");
}

// The menu's and the bar's targets for members; a guest gets one 700050 and nothing else.
TEST_F(FindFriendHomeTest, MenuAndSearchItemTargets) {
  // A tag of the test's own for the bar's item. The menu buttons use 0 to 4, so -1 cannot be taken
  // for one of them.
  constexpr int kSearchItem = -1;
  struct Case {
    const char* what;
    bool guest;
    const char* school;
    int tag;
    const char* pushed;  // the stand-in pushed, "" for none
    // Serves as the message when the value check fails; the value itself is read from the opened
    // screen.
    const char* argKey;
    int argValue;
    int launched;  // -1 for none
    int broadcast;  // the one broadcast to the root, 0 for none
  } cases[] = {
      {"seniors and juniors", false, "1001", 0, "RecommendedFriendListController", "recommendType", 3, -1, 0},
      {"seniors and juniors without a school", false, "0", 0, "", "", 0, -1, kTaskMsgShowRegistration},
      {"nearby", false, "1001", 1, "", "", 0, 30, 0},
      {"common friends", false, "1001", 2, "RecommendedFriendListController", "recommendType", 2, -1, 0},
      {"outside friends", false, "1001", 3, "WeiBoFriendController", "weiboType", 2, -1, 0},
      {"precise search", false, "1001", 4, "", "", 0, 31, 0},
      {"search item", false, "1001", kSearchItem, "", "", 0, 31, 0},
      {"guest: seniors and juniors", true, "", 0, "", "", 0, -1, kTaskMsgGuestRefused},
      {"guest: nearby", true, "", 1, "", "", 0, -1, kTaskMsgGuestRefused},
      {"guest: common friends", true, "", 2, "", "", 0, -1, kTaskMsgGuestRefused},
      {"guest: outside friends", true, "", 3, "", "", 0, -1, kTaskMsgGuestRefused},
      {"guest: precise search", true, "", 4, "", "", 0, -1, kTaskMsgGuestRefused},
      {"guest: search item", true, "", kSearchItem, "", "", 0, -1, kTaskMsgGuestRefused},
  };
  // The session is set before open(), so each case gets a new screen built for that member or
  // guest.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.guest) {
      beGuest();
    } else {
      logIn(c.school);
    }
    auto screen = open();
    settle();
    // Cleared after opening, since building the page already sends its first request. What is
    // recorded from here on comes from the button or the search item.
    root_->results.clear();
    recorder_->launched.clear();
    handle_->sent.clear();
    if (c.tag == kSearchItem) {
      screen->searchHadle();
    } else {
      auto button = screen->menuButton(c.tag);
      ASSERT_TRUE(button);
      // A real touch, so the button must be within reach. The page request was never answered, so
      // there are no rows to push the menu down.
      ASSERT_TRUE(driver_->tap(*button)) << "the button is on screen";
    }
    settle();
    const std::string pushed = c.pushed;
    if (pushed.empty()) {
      EXPECT_EQ(nav_->topViewController(), screen);
    } else {
      auto top = nav_->topViewController();
      ASSERT_TRUE(top);
      EXPECT_EQ(top->getClass()->name(), pushed);
      // Stays -1 if the top screen is neither of the two kinds, which matches none of the expected
      // values 2 and 3.
      int opened = -1;
      if (auto* list = dynamic_cast<RecommendedFriendListController*>(top.get())) opened = list->recommendType();
      if (auto* weibo = dynamic_cast<WeiBoFriendController*>(top.get())) opened = weibo->weiBoType();
      EXPECT_EQ(opened, c.argValue) << c.argKey;
    }
    EXPECT_EQ(recorder_->launched, c.launched < 0 ? std::vector<int>{} : std::vector<int>{c.launched});
    std::vector<int> broadcasts;
    // Collects the types and compares the whole list afterwards, so a second broadcast fails the
    // test just as a missing one does.
    for (const auto& r : root_->results) {
      broadcasts.push_back(r.type);
      EXPECT_EQ(r.result, 0);
      EXPECT_EQ(r.arg.objectAs<FindFriendController>(), screen) << "the screen as argument";
    }
    EXPECT_EQ(broadcasts, c.broadcast ? std::vector<int>{c.broadcast} : std::vector<int>{});
    // A list that opened asks for its own first page; the home itself asks for nothing.
    if (pushed.empty()) {
      EXPECT_TRUE(handle_->sent.empty());
    }
  }
}

// The page as the user sees it: the header picture, the server's text over the rows, the rows'
// names and the menu's titles.
TEST_F(FindFriendHomeTest, ThePageIsDrawn) {
  logIn();
  auto screen = openWith(3, "根据你的学校和好友,为你找到了这些可能认识的同学");
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), FindFriendController::kTitle);
  // Frames are read and pixels compared below, so the layout has to be final before the picture is
  // taken.
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("find-friend-home");
  ASSERT_TRUE(image);
  // Converts to screen coordinates, which are those of the rendered picture. The scroll offset is
  // included, so it must be called again after scrolling.
  auto onScreen = [](const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); };
  const gfx::Rect picture = onScreen(*screen->headPicture());
  EXPECT_DOUBLE_EQ(picture.height(), FindFriendController::kHeadPictureHeight);
  EXPECT_TRUE(controls_test::hasInk(*image, picture, 0x7f, 0xb3, 0xd9, 30)) << "the header picture";
  const auto header = screen->friendTableView()->tableHeaderView();
  ASSERT_TRUE(header);
  const gfx::Rect text = onScreen(*header);
  EXPECT_TRUE(controls_test::hasInk(*image, text, 164, 164, 164, 40)) << "the server's text";
  auto cell = cellAt(*screen, 0);
  ASSERT_TRUE(cell);
  const gfx::Rect table = onScreen(*screen->friendTableView());
  // The header's lower edge is where row 0 begins. The strip starts 3 below it and is 30 high, so
  // it stays within that row's 60.
  const gfx::Rect firstRow(table.minX() + 60, text.maxY() + 3, 150, 30);
  EXPECT_TRUE(controls_test::hasInk(*image, firstRow, 128, 128, 128, 60)) << "the first person's name";
  // Scrolled to the end: the menu under the rows.
  auto* board = screen->mainScrollView();
  // The largest offset that still fills the board: with a content height of 700 and 420 visible it
  // would be 280.
  board->setContentOffset(gfx::Point(0, board->contentSize().height - board->bounds().height()));
  window_->layoutIfNeeded();
  auto scrolled = controls_test::renderScreen("find-friend-home-menu");
  ASSERT_TRUE(scrolled);
  for (int tag = FindFriendController::kSchoolmates; tag <= FindFriendController::kPreciseSearch; ++tag) {
    SCOPED_TRACE(FindFriendController::menuTitle(tag));
    const gfx::Rect button = onScreen(*screen->menuButton(tag));
    // Stops the test if the button reaches below the screen, because the strip checked next would
    // then lie outside the picture.
    ASSERT_LE(button.maxY(), 480) << "on screen";
    // The strip is inset by 10 and 20 high in a button of 40, which keeps the upper and lower
    // edges out of the colour check.
    EXPECT_TRUE(controls_test::hasInk(*scrolled, gfx::Rect(button.minX() + 10, button.minY() + 10, 120, 20), 164, 164,
                                      164, 40))
        << "the title";
  }
}

// Component 1 opens the home against the demo server, whose pages carry a state and differ.
class FindFriendHomeDemoTest : public apptest::DemoAppTest {
 protected:
  // Looks the screen up by class and gives null until the component has opened it, so it can serve
  // as a condition for waitFor.
  std::shared_ptr<FindFriendController> screen() const {
    return std::dynamic_pointer_cast<FindFriendController>(Global::getController(FindFriendController::staticClass()));
  }
};

TEST_F(FindFriendHomeDemoTest, ComponentOneShowsPeopleFromTheServer) {
  logIn("20001");
  AppComponentManager::launch(1);
  ASSERT_TRUE(waitFor([&] { return screen() != nullptr; }));
  auto home = screen();
  // The screen exists before its first page has arrived, so the rows are waited for separately.
  ASSERT_TRUE(waitFor([&] { return !home->mayFriendArray().empty(); }));
  EXPECT_EQ(home->requestState(), 1);
  EXPECT_TRUE(home->friendTableView()->tableHeaderView()) << "the first page's greeting";
  std::set<std::string> firstIds;
  for (const auto& p : home->mayFriendArray()) {
    // rfind with position 0 can match at the very start and nowhere else, so this checks the
    // prefix.
    EXPECT_EQ(p["id"].stringValue().rfind("301", 0), 0u) << "a sample student";
    firstIds.insert(p["id"].stringValue());
  }
  EXPECT_LE(home->mayFriendArray().size(), 20u);
  home->requestRecommondFriendData();
  // Waits for the state and not for rows, since the first page's rows are still there and would
  // end the wait at once.
  ASSERT_TRUE(waitFor([&] { return home->requestState() == 2; }));
  // The second page comes without a text, so the first page's header has to be taken away and not
  // left standing over the new rows.
  EXPECT_FALSE(home->friendTableView()->tableHeaderView());
  EXPECT_FALSE(home->mayFriendArray().empty());
}

}  // namespace
}  // namespace find_friend_home_test
