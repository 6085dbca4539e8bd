// The recommended people lists: each kind's URL and paging (type 4 never pages), replies that
// belong to another list or another service's tab, the linked-account variant's tabs with their
// saved states and the bind footer, a failed page (the tips strip, the expired authorisation),
// friend requests whose results reach only the row asked for, and the list as drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/FindFriend/Views/PersonInfoCell.h"
#include "UI/Recommend/Controllers/RecommendedFriendListController.h"
#include "UI/Recommend/Views/BindFooterView.h"
#include "UI/Settings/AccountBindController.h"
#include "UI/Settings/ThirdPartyAuthoriser.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace recommended_friends_test {
namespace {

using base::Value;

// One message a screen sent towards the core. For a page request the argument is the URL itself,
// for a friend request it is a dictionary.
struct Sent {
  int type;
  Value arg;
};

// Stands where the core would receive messages: it keeps each one and answers none. No reply
// arrives by itself, so a test has to send it with answer().
class RecordingHandle : public MessageHandle {
 public:
  // The null value returned and the unused hook mean that a request stays open until the test
  // answers it.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  // Reads the arguments as text, so it suits message types whose argument is a URL. The order is
  // that of sending, which lets lastPage() take the last entry.
  std::vector<std::string> urls(int type) const {
    std::vector<std::string> out;
    for (const auto& s : sent)
      if (s.type == type) out.push_back(s.arg.stringValue());
    return out;
  }
  // Tests clear this just before an action when they want to count only the messages that follow
  // it.
  std::vector<Sent> sent;
};

// The outside-account manager as the lists see it: the open id it reports per service.
class FakeAuthoriser : public ThirdPartyAuthoriser {
 public:
  void authoriseForWeiboType(int type) override { asked.push_back(type); }
  // The open id is the service number followed by "00": service 2 reports "200", which agrees with
  // the bound account name "02_200" that the tests log in with.
  Value thirdPartyAccountInfoForWeiboType(int type) override {
    return Value::dictionary({{"open_id", base::format("%d00", type)}, {"token", "tok"}, {"expires_time", "1000"}});
  }
  std::vector<int> asked;
};

// A page of people named `prefix`1, `prefix`2, ... with ids from `firstId`.
Value recommends(int next, bool all, const std::string& prefix, int count, int firstId = 30001) {
  // Names are numbered from 1 on each call, so two pages with the same prefix repeat names. Only
  // `firstId` keeps their people apart.
  Value students = Value::array();
  for (int i = 0; i < count; ++i) {
    students.append(Value::dictionary({{"id", std::to_string(firstId + i)},
                                       {"name", prefix + std::to_string(i + 1)},
                                       {"avatar", ""},
                                       {"type", 3},
                                       {"school_name", "演示大学"},
                                       {"province", "北京"},
                                       {"count", 0}}));
  }
  // "index" is what the list must put into its next page request and "all" ends the paging. The
  // index is chosen freely by the test and need not agree with the number of students.
  return Value::dictionary(
      {{"recommends", Value::dictionary({{"index", next}, {"all", all}, {"state", 0}, {"students", students}})}});
}

// Runs the screens against a recording handle and a fake authoriser. A test usually calls logIn(),
// then open(), reads the URL asked for with lastPage() and plays the core's part with answer().
class RecommendedFriendsTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
    // The authoriser is shared beyond this fixture, so the one in place is kept before the fake
    // replaces it and TearDown() puts it back.
    savedAuthoriser_ = AccountBindController::thirdPartyAuthoriser();
    AccountBindController::setThirdPartyAuthoriser(authoriser_);
    // Setting a presenter hands back the previous one. The new one captures this fixture, so it
    // must not stay installed after the test ends.
    savedToasts_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts_.push_back(text); });
  }
  void TearDown() override {
    ResourceHandler::setToastPresenter(std::move(savedToasts_));
    AccountBindController::setThirdPartyAuthoriser(std::move(savedAuthoriser_));
    FrameworkTest::TearDown();
  }
  // `bound` holds names such as "02_200", the service in two digits and then the open id. Left
  // empty, no outside account is bound and a service's tab shows the bind footer. Call it before
  // open() and before building expected URLs, which are made for the logged-in user.
  void logIn(std::vector<std::string> bound = {}) {
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    account->account_names = std::move(bound);
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
  }
  // Makes the screen by its class name and hands it the argument before it is shown, because the
  // argument decides which list it is and so which URL the first request asks.
  std::shared_ptr<RecommendedFriendListController> open(const Value& argument) {
    const base::Class* cls = base::Class::named("RecommendedFriendListController");
    EXPECT_TRUE(cls);
    auto screen = std::dynamic_pointer_cast<RecommendedFriendListController>(cls->createInstance());
    screen->initWithJS(argument);
    show(screen);
    return screen;
  }
  // The reply of a page request, as the core broadcasts it.
  void answer(int type, const std::string& url, int result, Value body) {
    // Failures are sent with a null body. It becomes an empty dictionary here so that the URL
    // below can still be attached.
    if (!body.isDictionary()) body = Value::dictionary({});
    // A reply names its request by the URL without the paging part. That text is what a screen has
    // to tell its own replies from those of other lists.
    body.set("VxUploadModule_url", PagingTable::withoutPagingPart(url));
    Global::sendMessageToControllers(type, result, body);
    settle();
  }
  // Reads the list's data and not its cells, so rows that are not on screen count too.
  std::vector<std::string> names(const RecommendedFriendListController& screen) const {
    std::vector<std::string> out;
    screen.recommendList().forEachItem([&](const Value& row) { out.push_back(row["name"].stringValue()); });
    return out;
  }
  // The most recent page request of any screen, or "" when there was none. With several screens
  // open it belongs to the one that asked last, so take it before another one asks.
  std::string lastPage() const {
    const auto urls = handle_->urls(kTaskMsgFriendSearch303);
    return urls.empty() ? std::string() : urls.back();
  }
  // Calls the footer's callback directly instead of scrolling. Whether a request follows is left
  // to the screen, which is what the paging tests check.
  void pull(RecommendedFriendListController& screen) {
    screen.loadMoreTableFooterDidTriggerLoadMore(*screen.loadMoreTableView()->loadMoreFooter());
    settle();
  }
  // A tab's tag is its service number: 1 for QQ, 2 for Sina Weibo, 3 for Renren. The cast relies
  // on the tagged views of the bar being switch buttons.
  SwitchButton& tab(RecommendedFriendListController& screen, int type) {
    for (const auto& view : screen.tabBar()->subviews())
      if (view->tag() == type) return static_cast<SwitchButton&>(*view);
    // This records a failure but does not stop the test, so the first subview is returned merely
    // to have a valid reference.
    ADD_FAILURE() << "no tab " << type;
    return static_cast<SwitchButton&>(*screen.tabBar()->subviews().front());
  }

  std::shared_ptr<RecordingHandle> handle_ = std::make_shared<RecordingHandle>();
  std::shared_ptr<FakeAuthoriser> authoriser_ = std::make_shared<FakeAuthoriser>();
  std::shared_ptr<ThirdPartyAuthoriser> savedAuthoriser_;
  // Texts of the toasts shown since the start of the test or the last clear, in order.
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter savedToasts_;
};

// Each kind's first URL, the next page with the reply's index, type 4 without further pages and
// "all" ending the pages.
TEST_F(RecommendedFriendsTest, EachKindAsksItsURLAndPagesWithTheRepliesIndex) {
  // Service 2 has to be bound for the last case. Without an account its tab would show the bind
  // footer and ask for no page.
  logIn({"02_200"});
  // The device identifier is part of the address-book list's URLs only, on the first page and on
  // later ones.
  const std::string key = CampusSingleton::deviceUniqueIdentifier();
  struct Case {
    Value argument;
    const char* title;
    std::string first;
    std::string second;  // "" for no second page
  };
  // The second URLs carry index 7 because the first reply says so. Counting the two rows received
  // would give 2, and adding the limit would give 20, so either mistake shows.
  const Case cases[] = {
      {Value::dictionary({{"recommendType", 1}}), "通讯录好友",
       ApiURL::user("/campus/student/search/1?index=0&limit=20&key=%@", {key}),
       ApiURL::user("/campus/student/search/1?index=7&limit=20&key=%@", {key})},
      {Value::dictionary({{"recommendType", 2}}), "有共同好友的人", ApiURL::user("/campus/student/search/2?index=0&limit=20"),
       ApiURL::user("/campus/student/search/2?index=7&limit=20")},
      {Value::dictionary({{"recommendType", 3}}), "学长、学妹", ApiURL::user("/campus/student/search/3?index=0&limit=20"),
       ApiURL::user("/campus/student/search/3?index=7&limit=20")},
      {Value::dictionary({{"recommendType", 4}}), "", ApiURL::user("/campus/student/search/4?index=0&limit=20"), ""},
      {Value::dictionary({{"weiboType", 2}}), "推荐好友", ApiURL::user("/campus/auth/recommend?flag=2&index=0&limit=20"),
       ApiURL::user("/campus/auth/recommend?flag=2&index=7&limit=20")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // Drops the requests of the case before, so the comparison with a single URL below is exact.
    handle_->sent.clear();
    auto screen = open(c.argument);
    EXPECT_EQ(screen->tabrinNavigationItem()->title(), c.title);
    EXPECT_EQ(handle_->urls(kTaskMsgFriendSearch303), std::vector<std::string>{c.first});
    answer(kTaskMsgFriendSearch303, c.first, 0, recommends(7, false, "甲", 2));
    EXPECT_EQ(names(*screen), (std::vector<std::string>{"甲1", "甲2"}));
    EXPECT_FALSE(screen->isFirstRequest());
    pull(*screen);
    const auto urls = handle_->urls(kTaskMsgFriendSearch303);
    // The reply had "all" false, so type 4 stays at one request because of its kind and not
    // because the list had ended.
    EXPECT_EQ(urls.size(), c.second.empty() ? 1u : 2u);
    if (c.second.empty()) continue;
    EXPECT_EQ(urls.back(), c.second);
    // The second reply has "all" set, so the footer must report the end although an index of 8
    // came with it.
    answer(kTaskMsgFriendSearch303, c.second, 0, recommends(8, true, "乙", 1));
    EXPECT_EQ(names(*screen), (std::vector<std::string>{"甲1", "甲2", "乙1"})) << "rows only grow";
    EXPECT_TRUE(screen->loadMoreTableView()->loadMoreFooter()->noMoreData());
  }
}

// Replies of another list are not taken; a linked-account page of another service's tab is
// claimed and changes nothing. An address-book upload asks for the next page.
TEST_F(RecommendedFriendsTest, OnlyTheScreensOwnPagesAreTaken) {
  logIn({"02_200", "01_100"});
  auto seniors = open(Value::dictionary({{"recommendType", 3}}));
  const std::string mine = lastPage();
  // This reply has the same message type and shape as the expected one and differs only in its
  // URL, so the URL alone must make the screen refuse it.
  answer(kTaskMsgFriendSearch303, ApiURL::user("/campus/student/search/2?index=0&limit=20"), 0,
         recommends(3, false, "别人", 2));
  EXPECT_TRUE(names(*seniors).empty()) << "another list's page";
  // A refused page must not use up the first request, or the screen's own first reply would be
  // handled as a later page.
  EXPECT_TRUE(seniors->isFirstRequest());
  answer(kTaskMsgFriendSearch303, mine, 0, recommends(3, false, "学长", 1));
  EXPECT_EQ(names(*seniors), std::vector<std::string>{"学长1"});
  // The upload result carries no list data. It makes the screen ask on from the index it holds,
  // which is 3 from the reply above.
  Global::sendMessageToControllers(kTaskMsgUploadAddressBook, 0, Value());
  settle();
  EXPECT_EQ(lastPage(), ApiURL::user("/campus/student/search/3?index=3&limit=20"));

  auto linked = open(Value::dictionary({{"weiboType", 2}}));
  // Kept before the tab changes, since the switch to QQ sends a request of its own and lastPage()
  // would then give QQ's URL.
  const std::string sina = lastPage();
  tab(*linked, 1).sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  // Emptied so that what is found below comes from the late Sina Weibo reply alone. A message that
  // a screen claims does not go on to the root.
  root_->results.clear();
  answer(kTaskMsgFriendSearch303, sina, 0, recommends(1, false, "新浪", 2));
  EXPECT_TRUE(names(*linked).empty()) << "the QQ tab shows";
  for (const auto& r : root_->results) EXPECT_NE(r.type, kTaskMsgFriendSearch303) << "claimed";
  // Going back shows whether the late page was stored out of sight. The tab is still empty, so the
  // page was dropped.
  tab(*linked, 2).sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_TRUE(names(*linked).empty()) << "nor stored for the Sina Weibo tab";
}

// With Sina Weibo and QQ bound: QQ's first visit asks index 0, Sina Weibo comes back with its
// rows and index without a request; an unbound Renren shows the bind footer with its picture.
// A list made for QQ starts on the QQ tab.
TEST_F(RecommendedFriendsTest, EachServiceTabKeepsItsOwnListState) {
  logIn({"02_200", "01_100"});
  auto screen = open(Value::dictionary({{"weiboType", 2}}));
  EXPECT_EQ(screen->selectedSwitchBtn()->tag(), 2);
  EXPECT_TRUE(screen->footer()->isHidden());
  answer(kTaskMsgFriendSearch303, lastPage(), 0, recommends(1, false, "新浪", 2));
  pull(*screen);
  // The ids start at 40001, so this row is a new person although the name is "新浪1" again. The list
  // now holds 30001, 30002 and 40001.
  answer(kTaskMsgFriendSearch303, lastPage(), 0, recommends(2, false, "新浪", 1, 40001));
  ASSERT_EQ(names(*screen).size(), 3u);

  SwitchButton& qq = tab(*screen, 1);
  qq.sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_TRUE(qq.isSwitchSelected());
  EXPECT_FALSE(tab(*screen, 2).isSwitchSelected());
  EXPECT_EQ(lastPage(), ApiURL::user("/campus/auth/recommend?flag=1&index=0&limit=20"));
  EXPECT_TRUE(names(*screen).empty());
  // Three requests by now: two pages for Sina Weibo and the first one for QQ. The count must stay
  // the same through the next two taps.
  const std::size_t asked = handle_->urls(kTaskMsgFriendSearch303).size();
  qq.sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_EQ(handle_->urls(kTaskMsgFriendSearch303).size(), asked) << "the selected tab again does nothing";

  tab(*screen, 2).sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_EQ(handle_->urls(kTaskMsgFriendSearch303).size(), asked) << "shown again without a request";
  EXPECT_EQ(names(*screen), (std::vector<std::string>{"新浪1", "新浪2", "新浪1"}));
  // The next page starts at 2, the index of the last Sina Weibo reply, so the paging position was
  // saved with the rows and QQ's open request did not disturb it.
  pull(*screen);
  EXPECT_EQ(lastPage(), ApiURL::user("/campus/auth/recommend?flag=2&index=2&limit=20"));

  tab(*screen, 3).sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_FALSE(screen->footer()->isHidden()) << "no Renren account bound";
  EXPECT_EQ(screen->footer()->bindBtn()->backgroundImageForState(ui::kControlStateNormal), gfx::Image::named("login_ren"));
  // The footer has the same frame as the table, so it takes the list's whole place and not just a
  // strip below it.
  EXPECT_EQ(screen->footer()->frame(), screen->loadMoreTableView()->frame());
  // The bind button must pass on the service of the selected tab, here 3, and not the 2 that the
  // screen was made with.
  screen->footer()->bindBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(authoriser_->asked, std::vector<int>{3});

  auto forQQ = open(Value::dictionary({{"weiboType", 1}}));
  EXPECT_EQ(forQQ->selectedSwitchBtn()->tag(), 1);
  EXPECT_EQ(lastPage(), ApiURL::user("/campus/auth/recommend?flag=1&index=0&limit=20"));
}

// A failed first page only stops the footer; a later one shows the tips strip; 451 also toasts
// and asks the root to authorise the service again.
TEST_F(RecommendedFriendsTest, AFailedPageStopsTheFooterAndAnExpiredAuthorisationIsRenewed) {
  logIn({"03_300"});
  auto screen = open(Value::dictionary({{"weiboType", 3}}));
  // An ordinary failure of the first page is silent: no toast and no message to the root. The
  // screen still counts as waiting for its first page, so the pull below asks index 0 again.
  answer(kTaskMsgFriendSearch303, lastPage(), -1, Value());
  EXPECT_TRUE(screen->isFirstRequest());
  EXPECT_TRUE(rootResults(kTaskMsgOutsideAccountLinked).empty());
  EXPECT_TRUE(toasts_.empty());
  pull(*screen);
  EXPECT_EQ(lastPage(), ApiURL::user("/campus/auth/recommend?flag=3&index=0&limit=20")) << "the first page again";
  // One good page comes first, so that the 451 below meets a later page and there is a row that
  // must survive it.
  answer(kTaskMsgFriendSearch303, lastPage(), 0, recommends(1, false, "人人", 1));
  pull(*screen);
  answer(kTaskMsgFriendSearch303, lastPage(), 451, Value());
  EXPECT_FALSE(screen->loadMoreTableView()->loadMoreFooter()->isLoading());
  EXPECT_EQ(toasts_, std::vector<std::string>{LinkedAccountListController::kExpiredToast});
  // The result code sent to the root is the service number, 3 for Renren, which tells the root
  // whose authorisation has run out.
  EXPECT_EQ(rootResults(kTaskMsgOutsideAccountLinked), std::vector<int>{3});
  EXPECT_EQ(names(*screen), std::vector<std::string>{"人人1"});
}

// The popup's request goes out for the row's person (700305, then 700469 for a close friend);
// only that person's row waits, and a result for somebody else changes nothing.
TEST_F(RecommendedFriendsTest, AFriendRequestMarksOnlyItsPersonsRow) {
  logIn();
  auto screen = open(Value::dictionary({{"recommendType", 2}}));
  answer(kTaskMsgFriendSearch303, lastPage(), 0, recommends(1, false, "人", 3));
  // The middle of three rows is used, so a mark that lands one row too high or too low is noticed.
  // Its person has the id 30002.
  auto cell = std::dynamic_pointer_cast<PersonInfoCell>(
      screen->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->functionBtn()->tag(), 1);
  cell->functionBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  ASSERT_TRUE(screen->popup());
  ASSERT_EQ(screen->addingStudent()->user_id, "30002");
  // From here on only the popup's requests are recorded, which the indexes 0 and 1 below and the
  // later check for new pages depend on.
  handle_->sent.clear();
  // With "closedFriend" set, one confirmation sends two messages, the friend request first.
  screen->sendInviteFriendData(Value::dictionary({{"content", "你好"}, {"closedFriend", true}}));
  ASSERT_EQ(handle_->sent.size(), 2u);
  EXPECT_EQ(handle_->sent[0].type, kTaskMsgAddRecommendedFriend);
  EXPECT_EQ(handle_->sent[0].arg["friendId"].stringValue(), "30002");
  EXPECT_EQ(handle_->sent[1].type, kTaskMsgSmsInviteRequest);
  // The field is called "mobile", yet it carries the person's id, the same value as "friendId" in
  // the first message.
  EXPECT_EQ(handle_->sent[1].arg["mobile"].stringValue(), "30002");
  settle();

  // Collects the flag of every row, so each check also proves that the neighbouring rows were left
  // alone.
  const auto waiting = [&] {
    std::vector<bool> out;
    screen->recommendList().forEachItem([&](const Value& row) { out.push_back(row["waitConfirm"].boolValue()); });
    return out;
  };
  toasts_.clear();
  // Person 30003 is in the list, but this screen sent no request for them. Being listed is not
  // enough for a result to be taken.
  answer(kTaskMsgAddRecommendedFriend, ApiURL::user("/friend/campus/30003?from=0"), 0, Value());
  EXPECT_EQ(waiting(), (std::vector<bool>{false, false, false})) << "not a request of this screen";
  EXPECT_TRUE(toasts_.empty());
  answer(kTaskMsgAddRecommendedFriend, ApiURL::user("/friend/campus/30002?from=0"), 0, Value());
  EXPECT_EQ(waiting(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(toasts_, std::vector<std::string>{RecommendedFriendListController::kSentToast});
  // The record was cleared before the popup's requests, so an empty list means that the row was
  // marked in place without loading the people again.
  EXPECT_TRUE(handle_->urls(kTaskMsgFriendSearch303).empty()) << "no new page";
  // A second result for the same person finds no open request. Were it still pending, this failure
  // could add a toast to the one already shown.
  answer(kTaskMsgAddRecommendedFriend, ApiURL::user("/friend/campus/30002?from=0"), -1, Value());
  EXPECT_EQ(toasts_.size(), 1u) << "the request was answered already";
}

// The bind footer's parts on a 320-point view, and pictures only for the three services.
TEST_F(RecommendedFriendsTest, TheBindFooterPlacesItsCaptionBetweenTwoLines) {
  auto footer = base::make<BindFooterView>(gfx::Rect(0, 0, 320, 400));
  // The button is centred: (320 - 60) / 2 = 130. The caption is centred in the same way, (320 -
  // 100) / 2 = 110, and starts 10 points below the button's end at 160.
  EXPECT_EQ(footer->bindBtn()->frame(), gfx::Rect(130, 100, 60, 60));
  EXPECT_EQ(footer->captionLabel()->frame(), gfx::Rect(110, 170, 100, 15));
  std::vector<gfx::Rect> lines;
  // The lines are recognised by their height of 1. They run from 30 to 110 and from 210 to 290, so
  // each one meets an edge of the caption, and y 177 is about half the caption's height below its
  // top at 170.
  for (const auto& view : footer->subviews())
    if (view->frame().height() == 1) lines.push_back(view->frame());
  EXPECT_EQ(lines, (std::vector<gfx::Rect>{gfx::Rect(30, 177, 80, 1), gfx::Rect(210, 177, 80, 1)}));
  // Sets a known picture first. The numbers 0 and 4, just outside the three services, must then
  // leave QQ's picture in place.
  footer->setWeiboType(1);
  for (int other : {0, 4}) {
    footer->setWeiboType(other);
    EXPECT_EQ(footer->bindBtn()->backgroundImageForState(ui::kControlStateNormal), gfx::Image::named("login_qq"));
  }
}

// The linked-account list as drawn: the tabs with Sina Weibo marked, then the rows.
TEST_F(RecommendedFriendsTest, TheLinkedAccountListIsDrawn) {
  logIn({"02_200"});
  auto screen = open(Value::dictionary({{"weiboType", 2}}));
  answer(kTaskMsgFriendSearch303, lastPage(), 0, recommends(1, false, "同学", 3));
  // Layout has to be finished before drawing, because the areas searched below are computed from
  // the views' frames.
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("recommended-friends");
  ASSERT_TRUE(image);
  // Frames are relative to the parent view, so the rectangles are converted before they are used
  // to search the picture of the whole screen.
  const gfx::Rect bar = screen->tabBar()->convertRectToView(screen->tabBar()->bounds(), nullptr);
  // The three tabs share the bar equally. On a bar 320 wide a third is about 107, so the first
  // title is looked for around x 53, 20 points to either side.
  const double third = bar.width() / 3;
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(bar.minX() + third / 2 - 20, bar.minY() + 15, 40, 30), 122, 122,
                                    122, 40))
      << "the first tab's title";
  auto table = screen->loadMoreTableView();
  const gfx::Rect area = table->convertRectToView(table->bounds(), nullptr);
  // Rows are 60 points high. For row 2 the search covers 125 to 150 points below the table's top,
  // which stays inside that row.
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(area.minX() + 60, area.minY() + 60 * row + 5, 100, 25), 138,
                                      138, 138, 40))
        << "the name of row " << row;
  }
  auto cell = std::dynamic_pointer_cast<PersonInfoCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  const gfx::Rect add = cell->functionBtn()->convertRectToView(cell->functionBtn()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, add, 0x1f, 0xb5, 0xc9, 40)) << "the add button";
}

// Against the demo server: the schoolmates of the user's school, and for an account with QQ
// and Renren bound, Sina Weibo's bind footer and QQ's recommended people.
class RecommendedFriendsDemoTest : public apptest::DemoAppTest {
 protected:
  // Pushes onto the running app's own navigation, so the page requests go to the demo server and
  // the replies are not made by the test.
  std::shared_ptr<RecommendedFriendListController> push(const Value& argument) {
    auto screen = std::dynamic_pointer_cast<RecommendedFriendListController>(
        base::Class::named("RecommendedFriendListController")->createInstance());
    screen->initWithJS(argument);
    app.navigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  static std::vector<std::string> names(const RecommendedFriendListController& screen) {
    std::vector<std::string> out;
    screen.recommendList().forEachItem([&](const Value& row) { out.push_back(row["name"].stringValue()); });
    return out;
  }
};

TEST_F(RecommendedFriendsDemoTest, TheServerListsTheKindsPeople) {
  logIn("20002");
  auto seniors = push(Value::dictionary({{"recommendType", 3}}));
  // The reply comes in its own time, so the test waits until the first request is over. Reading
  // the names sooner could find an empty list.
  ASSERT_TRUE(waitFor([&] { return !seniors->isFirstRequest(); }));
  EXPECT_EQ(names(*seniors), (std::vector<std::string>{"王晓明", "陈静怡", "周梦琪", "马晓雪"}));
  EXPECT_TRUE(seniors->loadMoreTableView()->loadMoreFooter()->noMoreData());
  // Removes the first list before the next is pushed, so that only the linked-account screen is
  // left to work with.
  app.navigation()->popViewControllerAnimated(false);
  settle();

  auto linked = push(Value::dictionary({{"weiboType", 2}}));
  EXPECT_FALSE(linked->footer()->isHidden()) << "no Sina Weibo account bound";
  // An unbound service must not ask for people at all; the bind footer is shown instead of a
  // request.
  EXPECT_TRUE(requestsTo("/20002/campus/auth/recommend").empty());
  for (const auto& view : linked->tabBar()->subviews())
    if (view->tag() == 1) static_cast<SwitchButton&>(*view).sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return !linked->isFirstRequest(); }));
  EXPECT_TRUE(linked->footer()->isHidden());
  EXPECT_EQ(names(*linked).size(), 6u);
  // The first request ever sent to this address has flag 1. QQ was therefore asked on its own tap,
  // and Sina Weibo was not asked before it.
  EXPECT_EQ(requestsTo("/20002/campus/auth/recommend").at(0).queryValue("flag"), "1");
}

}  // namespace
}  // namespace recommended_friends_test
