// The group search: the school's list at load; the strip and the panel choices and their exact
// requests; a guest's 本校; the keyword input; replies of earlier choices and other screens, a
// load-more ended by a new choice, a failure, the footer's threshold, a disbanded group; the
// tap on a half (the stored group's organisation page, the profile page beside the posts, the
// empty right half). A PNG of the list with the panel open, and a road against the demo server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/URLComponents.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyGroup/Controllers/SearchGroupController.h"
#include "UI/MyGroup/Views/GroupHeadView.h"
#include "UI/MyGroup/Views/SearchGroupCell.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace group_search_test {
namespace {

using base::Value;
using framework_test::FrameworkTest;

class SearchHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgGroupTypeAll) sent.push_back(arg.stringValue());
    if (type == kTaskMsgReadGroup) return storedRows;
    return {};
  }
  std::vector<std::string> sent;
  Value storedRows = Value::array();
};

Value page(const std::string& url, int first, int count) {
  auto list = Value::array();
  for (int i = first; i < first + count; ++i)
    list.append(Value::dictionary({{"id", std::to_string(70000 + i)},
                                   {"name", base::format("小组%d", i)},
                                   {"member_count", "8"},
                                   {"verify", 0},
                                   {"logo", ""}}));
  return Value::dictionary({{"VxUploadModule_url", url}, {"groups", Value::dictionary({{"groups", list}})}});
}

std::string param(const std::string& url, const char* key) {
  return URLComponents(url).paramaterValueForKey(key).value_or("<none>");
}

class GroupSearchTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
    StandInScreen::registerStandIns();
    TabrinToast::instance()->msgLabel().setText("");
  }
  void logIn() {
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}, {"school_group_id", "7"}}));
  }
  std::shared_ptr<SearchGroupController> open() {
    auto screen = base::make<SearchGroupController>();
    show(screen);
    return screen;
  }
  const std::string& last() const { return handle_->sent.back(); }
  void pull(SearchGroupController& s) { s.loadMoreTableFooterDidTriggerLoadMore(*s.loadMoreView()); }
  void tap(SearchGroupController& s, ui::Button* button) {
    ASSERT_TRUE(button);
    button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
  }
  std::string tagSearch(int index, const std::string& q, const std::string& key) const {
    return ApiURL::user("/enterprise/1/group/tag/search?verify=0&tag=index=" + std::to_string(index) +
                        "&pageSize=30&q=" + q + "&key=" + key + "&index=" + std::to_string(index));
  }
  std::shared_ptr<SearchHandle> handle_ = std::make_shared<SearchHandle>();
};

// What each choice asks for: the school's list at load (ten a page, no key), the three strip
// words, 更多 (社团 when nothing was chosen, the shown category otherwise, opening and closing
// the panel), a panel word; and what a pull asks for after each.
TEST_F(GroupSearchTest, EachChoiceSendsItsPageRequestAndAPullContinuesIt) {
  logIn();
  auto screen = open();
  ASSERT_EQ(handle_->sent.size(), 1u);
  EXPECT_EQ(last(), ApiURL::user("/enterprise/1/group/active?limit=10&index=0"));
  EXPECT_EQ(screen->currentRequest(), SearchGroupController::kRequestAllGroups);
  EXPECT_TRUE(screen->typeLineView()->isHidden()) << "no underline before a choice";

  struct Case {
    const char* what;
    bool panel;
    int index;
    const char* request;
    const char* q;  // "" for the school's list
    bool expanded;
  } cases[] = {
      {"音乐", false, 1, "音乐", "%E9%9F%B3%E4%B9%90", false},
      {"更多 after a word: that word", false, 4, "音乐", "%E9%9F%B3%E4%B9%90", true},
      {"更多 again closes", false, 4, "音乐", "%E9%9F%B3%E4%B9%90", false},
      {"本校", false, 0, SearchGroupController::kRequestAllGroups, "", false},
      {"更多 after 本校: 社团", false, 4, "社团", "%E7%A4%BE%E5%9B%A2", true},
      {"panel 摄影 closes the panel", true, 2, "摄影", "%E6%91%84%E5%BD%B1", false},
      {"搞笑", false, 3, "搞笑", "%E6%90%9E%E7%AC%91", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env_.fastForwardBy(3);
    const std::string key = std::to_string(static_cast<long long>(base::Clock::now()));
    tap(*screen, c.panel ? screen->panelButton(c.index) : screen->stripButton(c.index));
    EXPECT_EQ(screen->currentRequest(), c.request);
    EXPECT_EQ(screen->isExpanding(), c.expanded);
    EXPECT_EQ(screen->requestIndex(), 0);
    if (*c.q) EXPECT_EQ(last(), tagSearch(0, c.q, key));
    else EXPECT_EQ(last(), ApiURL::user("/enterprise/1/group/active?limit=10&index=0"));
    screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last(), 0, 6));
    EXPECT_EQ(screen->requestIndex(), 1);
    const std::string pullKey = std::to_string(static_cast<long long>(base::Clock::now()));
    pull(*screen);
    if (*c.q) EXPECT_EQ(last(), tagSearch(1, c.q, pullKey));
    else EXPECT_EQ(last(), ApiURL::user("/enterprise/1/group/active?limit=10&index=1"));
  }
  EXPECT_FALSE(screen->typeLineView()->isHidden());
  EXPECT_FALSE(screen->typeSeparateView()->isHidden());
}

// A guest's 本校 asks the root for the login and sends nothing; the list keeps what it showed.
// The other categories work for guests.
TEST_F(GroupSearchTest, AGuestPressingTheSchoolIsAskedToLogIn) {
  CampusSingleton::sharedInstance()->setAccount(Value());
  auto screen = open();
  tap(*screen, screen->stripButton(1));
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last(), 0, 3));
  const std::size_t sent = handle_->sent.size();
  tap(*screen, screen->stripButton(0));
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused), std::vector<int>{0});
  EXPECT_EQ(handle_->sent.size(), sent);
  EXPECT_EQ(screen->searchArray().size(), 3u);
  EXPECT_EQ(screen->currentRequest(), "音乐");
}

// The keyword input from the keyboard and from the search button: the toasts of empty and blank
// input; the button sends even those, as the active list of thirty; "q" encoded.
TEST_F(GroupSearchTest, TheKeywordInputIsCheckedAndEncoded) {
  logIn();
  struct Case {
    const char* text;
    bool keyboard;
    const char* toast;  // "" when a request is sent
    const char* url;    // the path after the user id, the key left out
  } cases[] = {
      {"", true, SearchGroupController::kEmptyInputToast, ""},
      {"  ", true, SearchGroupController::kInvalidInputToast, ""},
      {"", false, "", "/enterprise/1/group/active?verify=0&key=K&index=0&limit=30"},
      {"  ", false, "", "/enterprise/1/group/active?verify=0&key=K&index=0&limit=30"},
      {"吉他 &", true, "", "/enterprise/1/group/search?key=K&index=0&pageSize=30&q=%E5%90%89%E4%BB%96+%26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TabrinToast::instance()->msgLabel().setText("");
    auto screen = open();
    screen->createSearchView();
    ASSERT_TRUE(screen->searchTextField());
    EXPECT_TRUE(screen->searchTextField()->isFirstResponder());
    const std::size_t sent = handle_->sent.size();
    screen->searchTextField()->setText(c.text);
    if (c.keyboard) EXPECT_TRUE(screen->textFieldShouldReturn(*screen->searchTextField()));
    else screen->searchGroupBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
    if (*c.toast) {
      EXPECT_EQ(handle_->sent.size(), sent);
      continue;
    }
    ASSERT_EQ(handle_->sent.size(), sent + 1);
    std::string expected = ApiURL::user(c.url);
    expected.replace(expected.find("key=K"), 5, "key=" + param(last(), "key"));
    EXPECT_EQ(last(), expected);
    EXPECT_EQ(screen->currentRequest(), SearchGroupController::kRequestGroupByWord);
    EXPECT_FALSE(screen->searchTextField()->isFirstResponder());
  }
}

// Replies: only the last request's page is used; a pull appends and a failure keeps the list and
// the index; a new choice (or search) during a load-more ends it and its first page replaces the
// list; the footer comes with the fifth group; a pull asks for the remembered keyword; a
// disbanded group leaves the list.
TEST_F(GroupSearchTest, OnlyTheLastRequestsPageShowsAndANewChoiceReplacesTheList) {
  logIn();
  auto screen = open();
  const std::string school = last();
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(school, 0, 4));
  EXPECT_EQ(screen->searchArray().size(), 4u);
  EXPECT_FALSE(screen->footerInList()) << "four groups: no footer";
  EXPECT_EQ(screen->groupListTable()->numberOfRowsInSection(0), 2u);

  tap(*screen, screen->stripButton(1));
  const std::string music = last();
  tap(*screen, screen->stripButton(2));
  const std::string games = last();
  EXPECT_FALSE(screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(music, 100, 9)));
  EXPECT_EQ(screen->searchArray().size(), 4u) << "the earlier category's late page";
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(ApiURL::user("/enterprise/1/group/active?verify=1&key=1&index=0&limit=30"), 0, 9));
  EXPECT_EQ(screen->searchArray().size(), 4u) << "another screen's list";
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(games, 200, 5));
  EXPECT_EQ(screen->searchArray().size(), 5u);
  EXPECT_TRUE(screen->footerInList()) << "five groups get the footer";
  EXPECT_EQ(screen->groupListTable()->numberOfRowsInSection(0), 3u);

  pull(*screen);
  EXPECT_TRUE(screen->pullTableIsLoadingMore());
  screen->handleMessage(kTaskMsgGroupTypeAll, -1, Value::dictionary({{"VxUploadModule_url", last()}}));
  EXPECT_FALSE(screen->pullTableIsLoadingMore()) << "a failure ends the load-more";
  EXPECT_EQ(screen->requestIndex(), 1);
  EXPECT_EQ(screen->searchArray().size(), 5u);
  pull(*screen);
  EXPECT_EQ(param(last(), "index"), "1") << "the same page again";
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last(), 205, 3));
  EXPECT_EQ(screen->searchArray().size(), 8u);
  EXPECT_EQ(screen->searchArray()[5]->name, "小组205");
  EXPECT_EQ(screen->requestIndex(), 2);

  pull(*screen);
  const std::string stale = last();
  screen->createSearchView();
  screen->searchTextField()->setText("吉他");
  EXPECT_TRUE(screen->textFieldShouldReturn(*screen->searchTextField()));
  EXPECT_FALSE(screen->pullTableIsLoadingMore()) << "a new search ends the load-more";
  EXPECT_FALSE(screen->footerInList());
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(stale, 300, 3));
  EXPECT_EQ(screen->searchArray().size(), 8u) << "the load-more's page after the new search";
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last(), 400, 6));
  ASSERT_EQ(screen->searchArray().size(), 6u) << "the search's first page replaces the list";
  EXPECT_EQ(screen->searchArray()[0]->name, "小组400");

  screen->searchTextField()->setText("别的");
  pull(*screen);
  EXPECT_EQ(param(last(), "q"), "吉他") << "the remembered keyword";
  EXPECT_EQ(param(last(), "index"), "1");
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last(), 0, 0));
  EXPECT_EQ(screen->searchArray().size(), 6u) << "an empty further page adds nothing";

  Global::sendMessageToControllers(
      kTaskMsgDisbandGroup, 0, Value::dictionary({{"VxUploadModule_url", ApiURL::user("/enterprise/1/group/70402")}}));
  settle();
  ASSERT_EQ(screen->searchArray().size(), 5u);
  EXPECT_EQ(screen->searchArray()[2]->name, "小组403");

  tap(*screen, screen->stripButton(3));
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last(), 0, 0));
  EXPECT_TRUE(screen->searchArray().empty()) << "an empty first page empties the list";
}

// A tap on a half: a group stored once among the user's groups opens the organisation page with
// the stored record; another opens the join page beside the group's posts; the empty right half
// of the last row opens nothing.
TEST_F(GroupSearchTest, ATapOpensTheGroupUnderIt) {
  logIn();
  auto screen = open();
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last(), 0, 3));
  window_->layoutIfNeeded();
  const gfx::Point secondRowLeft(40, SearchGroupController::kRowHeight + 40);
  const gfx::Point secondRowRight(220, SearchGroupController::kRowHeight + 40);

  screen->actionCellTap(secondRowRight);
  settle();
  EXPECT_EQ(nav_->topViewController(), screen) << "the empty right half";

  screen->actionCellTap(gfx::Point(220, 40));
  settle();
  auto container = std::dynamic_pointer_cast<TabrinContainerController>(nav_->topViewController());
  ASSERT_TRUE(container);
  const auto& tabs = container->tabrinNavigationItem()->rightBarItems();
  ASSERT_EQ(tabs.size(), 2u);
  auto join = std::dynamic_pointer_cast<TabrinBarNavChildItem>(tabs[0])->childController();
  ASSERT_TRUE(join);
  EXPECT_EQ(join->getClass()->name(), std::string(SearchGroupController::kJoinPage));
  if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(join)) {
    EXPECT_EQ(standIn->argument()["group"].objectAs<DMGroup>(), screen->searchArray()[1]);
  }
  EXPECT_EQ(std::dynamic_pointer_cast<TabrinBarNavChildItem>(tabs[1])->childController()->getClass()->name(),
            std::string(SearchGroupController::kPostsPage));
  nav_->popToRootViewControllerAnimated(false);
  settle();

  handle_->storedRows = Value::array({Value::dictionary({{"_groups_id", "70002"}, {"_groups_name", "我的小组"}})});
  screen->actionCellTap(secondRowLeft);
  settle();
  auto top = nav_->topViewController();
  ASSERT_NE(top, screen);
  EXPECT_EQ(top->getClass()->name(), std::string(SearchGroupController::kOrganisationPage));
  if (auto page = std::dynamic_pointer_cast<StandInScreen>(top)) {
    auto stored = page->argument()["groupData"].objectAs<DMGroup>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "我的小组") << "the stored record, not the listed one";
  }
}

// The list as the user sees it: the strip with its underline under 更多, the panel open with its
// ten words, two headers a row with the names over the cover.
TEST_F(GroupSearchTest, TheListIsDrawnTwoToARowUnderTheOpenPanel) {
  logIn();
  auto screen = open();
  tap(*screen, screen->stripButton(4));
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last(), 0, 5));
  window_->layoutIfNeeded();
  settle();
  auto image = controls_test::renderScreen("group-search");
  ASSERT_TRUE(image);
  auto* panel = screen->moreTypeView();
  const gfx::Rect panelArea = panel->convertRectToView(panel->bounds(), nullptr);
  EXPECT_NEAR(panelArea.height(), 90, 0.5) << "the panel is open";
  ui::Button* first = screen->panelButton(0);
  EXPECT_TRUE(controls_test::hasInk(*image, first->convertRectToView(first->bounds(), nullptr), 149, 149, 149, 30))
      << "the panel's first word";
  auto* table = screen->groupListTable();
  auto cell = std::dynamic_pointer_cast<SearchGroupCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  const gfx::Rect left = cell->leftView()->convertRectToView(cell->leftView()->bounds(), nullptr);
  const gfx::Rect right = cell->rightView()->convertRectToView(cell->rightView()->bounds(), nullptr);
  EXPECT_NEAR(right.minX() - left.minX(), SearchGroupCell::kRightX, 0.5);
  EXPECT_FALSE(controls_test::probe(*image, left.midX(), left.minY() + 30).near(255, 255, 255, 8)) << "the left cover";
  EXPECT_FALSE(controls_test::probe(*image, right.midX(), right.minY() + 30).near(255, 255, 255, 8)) << "the right cover";
  ui::Label& name = cell->leftView()->groupName();
  EXPECT_EQ(name.text(), "小组0");
  EXPECT_DOUBLE_EQ(name.frame().width(), SearchGroupCell::kNameWidth);
  EXPECT_TRUE(controls_test::hasInk(*image, name.convertRectToView(name.bounds(), nullptr), 255, 255, 255, 20))
      << "the white name";
  auto lastRow = std::dynamic_pointer_cast<SearchGroupCell>(table->cellForRowAtIndexPath(ui::IndexPath(2, 0)));
  if (lastRow) {
    EXPECT_TRUE(lastRow->rightView()->isHidden()) << "five groups: the last row's right half";
  }
}

// Against the demo server: the school's list of interest groups, a category of the fixture, the
// keyword search and a tap that opens the join page.
class GroupSearchDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
};

TEST_F(GroupSearchDemoTest, TheSearchListsInterestGroupsByCategoryAndKeyword) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto screen = std::dynamic_pointer_cast<SearchGroupController>(base::Class::named("SearchGroupController")->createInstance());
  ASSERT_TRUE(screen);
  home()->navigationController()->pushViewController(screen, false);
  ASSERT_TRUE(waitFor([&] { return screen->requestIndex() == 1; }));
  EXPECT_EQ(screen->searchArray().size(), 10u) << "ten a page";
  for (const auto& g : screen->searchArray()) EXPECT_EQ(g->verify, 0) << g->name;

  screen->stripButton(1)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return screen->requestIndex() == 1 && screen->currentRequest() == "音乐" &&
                                   screen->searchArray().size() == 4; }));
  EXPECT_EQ(screen->searchArray()[0]->name, "吉他弹唱");

  screen->createSearchView();
  screen->searchTextField()->setText("兴趣小组1");
  screen->textFieldShouldReturn(*screen->searchTextField());
  ASSERT_TRUE(waitFor([&] { return screen->requestIndex() == 1 && screen->searchArray().size() == 7; }))
      << "兴趣小组10 to 16";
}

}  // namespace
}  // namespace group_search_test
