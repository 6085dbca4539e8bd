// The organisation lists: the whole list thirty a page with its key and index, pulls appending
// the next page of what is shown, the type strip (the exact type request, a repeated tap, two
// quick changes of which only the last one's page is shown, an empty first page), replies of
// other screens and failures, a guest's pull; the keyword search (the input table, "q"
// encoded, the remembered keyword, a new search replacing the list); the row (the badge table,
// the date, missing values); and, against the demo server, both tabs opened by class name. A
// PNG of the list with pixel probes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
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
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinLogoView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Controllers/GroupDetailContainerController.h"
#include "UI/Group/Controllers/SearchGroupLeagueController.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyGroup/Controllers/AllGroupsViewController.h"
#include "UI/MyGroup/Views/AllGroupItemCell.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace all_organisations_test {
namespace {

using base::Value;
using framework_test::FrameworkTest;

struct Sent {
  int type;
  std::string url;
  long long now;  // the clock's whole seconds when it was sent
};

class SentHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgGroupAllDataList || type == kTaskMsgGroupTypeAll || type == kTaskMsgGroupSearchPage)
      sent.push_back({type, arg.stringValue(), static_cast<long long>(std::floor(base::Clock::now()))});
    return {};
  }
  std::vector<Sent> sent;
};

Value page(const std::string& url, int first, int count, int disabledAt = -1) {
  auto list = Value::array();
  for (int i = first; i < first + count; ++i)
    list.append(Value::dictionary({{"id", std::to_string(60000 + i)},
                                   {"name", base::format("社团%d", i)},
                                   {"member_count", "12"},
                                   {"time", "1388534400000"},
                                   {"verify", 1},
                                   {"logo", ""},
                                   {"disabled", i == disabledAt}}));
  return Value::dictionary({{"VxUploadModule_url", url}, {"groups", Value::dictionary({{"groups", list}})}});
}

class AllOrganisationsTest : public FrameworkTest {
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
    session->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
  }
  std::string toastText() {
    settle();
    return TabrinToast::instance()->msgLabel().text();
  }
  const Sent& last() const { return handle_->sent.back(); }
  std::string key() const { return std::to_string(last().now); }
  void pull(AllGroupsViewController& screen) {
    screen.loadMoreTableFooterDidTriggerLoadMore(*screen.loadMoreTableView()->loadMoreFooter());
  }
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
};

// The opening page and the pulls after it: page 0 with the current key, index 0 and limit 30;
// a pull asks for page 1 under a fresh key and appends it; a failure or another screen's page
// changes nothing; a failure ends the load-more.
TEST_F(AllOrganisationsTest, TheWholeListPagesByThirtyAndAPullAppendsTheNextPage) {
  logIn();
  auto screen = base::make<AllGroupsViewController>();
  show(screen);
  ASSERT_EQ(handle_->sent.size(), 1u);
  EXPECT_EQ(last().type, kTaskMsgGroupAllDataList);
  EXPECT_EQ(last().url, ApiURL::user("/enterprise/1/group/active?verify=1&key=" + key() + "&index=0&limit=30"));
  EXPECT_EQ(screen->currentSearchUrl(), last().url);
  auto& footer = *screen->loadMoreTableView()->loadMoreFooter();
  EXPECT_FALSE(screen->LoadMoreTableShouldBegin(footer)) << "no pull on an empty list";

  screen->handleMessage(kTaskMsgGroupAllDataList, 0, page(ApiURL::user("/enterprise/1/group/active?verify=1&key=1&index=0&limit=30"), 0, 30));
  EXPECT_TRUE(screen->allGroupArr().empty()) << "another screen's request";
  EXPECT_FALSE(screen->handleMessage(kTaskMsgGroupAllDataList, 0, page(last().url, 0, 30)));
  EXPECT_EQ(screen->allGroupArr().size(), 30u);
  EXPECT_EQ(screen->requestIndex(), 1);
  EXPECT_TRUE(screen->LoadMoreTableShouldBegin(footer));

  env_.fastForwardBy(5);
  pull(*screen);
  EXPECT_TRUE(screen->pullTableIsLoadingMore());
  EXPECT_EQ(last().url, ApiURL::user("/enterprise/1/group/active?verify=1&key=" + key() + "&index=1&limit=30"));
  screen->handleMessage(kTaskMsgGroupAllDataList, -1, Value::dictionary({{"VxUploadModule_url", last().url}}));
  EXPECT_FALSE(screen->pullTableIsLoadingMore()) << "a failure ends the load-more";
  EXPECT_EQ(screen->requestIndex(), 1);
  pull(*screen);
  EXPECT_EQ(URLComponents(last().url).paramaterValueForKey("index").value_or(""), "1") << "the same page again";
  screen->handleMessage(kTaskMsgGroupAllDataList, 0, page(last().url, 30, 6, 33));
  EXPECT_EQ(screen->allGroupArr().size(), 35u) << "appended, the disabled one left out";
  EXPECT_EQ(screen->allGroupArr()[30]->name, "社团30");
  EXPECT_EQ(screen->requestIndex(), 2);
  EXPECT_FALSE(screen->pullTableIsLoadingMore());
}

// The type strip: the first tap asks for its type; the exact tag-search request; a tap on the
// highlighted type sends nothing; of two quick changes only the last one's page is shown, even
// when the earlier one's arrives later; a pull continues the type; "全部" asks for the whole
// list under the type message; an empty first page of a new type empties the list.
TEST_F(AllOrganisationsTest, TypeChoicesAskForTheirTypeAndOnlyTheLastChoicesPageIsShown) {
  logIn();
  auto screen = base::make<AllGroupsViewController>();
  show(screen);
  screen->handleMessage(kTaskMsgGroupAllDataList, 0, page(last().url, 0, 30));
  pull(*screen);
  ASSERT_TRUE(screen->pullTableIsLoadingMore());

  ui::Button* league = screen->typeButton(1);
  ASSERT_TRUE(league);
  league->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_FALSE(screen->pullTableIsLoadingMore()) << "a new choice ends the load-more";
  EXPECT_EQ(last().type, kTaskMsgGroupTypeAll);
  EXPECT_EQ(last().url, ApiURL::user("/enterprise/1/group/tag/search?verify=1&tag=index=0&pageSize=30&q=%E5%9B%A2%E7%BB%84%E7%BB%87&key=" +
                                     key() + "&index=0"));
  EXPECT_EQ(screen->selectedLabelBtn(), league);
  EXPECT_EQ(screen->requestIndex(), 0);
  const std::size_t sent = handle_->sent.size();
  league->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(handle_->sent.size(), sent) << "the highlighted type again";

  env_.fastForwardBy(1);
  screen->typeButton(2)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  const std::string unions = last().url;
  env_.fastForwardBy(1);
  screen->typeButton(3)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  const std::string associations = last().url;
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(associations, 100, 30));
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(unions, 200, 4));
  EXPECT_EQ(screen->allGroupArr().size(), 30u);
  EXPECT_EQ(screen->allGroupArr()[0]->name, "社团100") << "the earlier change's late page is dropped";
  EXPECT_EQ(screen->requestIndex(), 1);
  EXPECT_EQ(screen->typeButton(3)->titleColorForState(ui::kControlStateNormal), gfx::Color::fromRGB255(43, 121, 114));
  EXPECT_EQ(screen->typeButton(2)->titleColorForState(ui::kControlStateNormal), gfx::Color::gray());

  pull(*screen);
  EXPECT_EQ(last().url, ApiURL::user("/enterprise/1/group/tag/search?verify=1&tag=index=1&pageSize=30&q=%E5%AD%A6%E7%94%9F%E7%A4%BE%E5%9B%A2&key=" +
                                     key() + "&index=1"));
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last().url, 130, 2));
  EXPECT_EQ(screen->allGroupArr().size(), 32u);

  screen->typeButton(0)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(last().type, kTaskMsgGroupTypeAll);
  EXPECT_EQ(last().url, ApiURL::user("/enterprise/1/group/active?verify=1&key=" + key() + "&index=0&limit=30"));
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last().url, 0, 0));
  EXPECT_TRUE(screen->allGroupArr().empty()) << "an empty first page leaves no rows of the earlier type";
  EXPECT_EQ(screen->requestIndex(), 0);
}

// A guest's pull asks for nothing and the footer comes back a second later.
TEST_F(AllOrganisationsTest, AGuestsPullAsksForNothingAndEndsBySelf) {
  CampusSingleton::sharedInstance()->setAccount(Value());
  auto screen = base::make<AllGroupsViewController>();
  show(screen);
  screen->handleMessage(kTaskMsgGroupAllDataList, 0, page(last().url, 0, 30));
  const std::size_t sent = handle_->sent.size();
  pull(*screen);
  EXPECT_TRUE(screen->pullTableIsLoadingMore());
  settle();
  EXPECT_FALSE(screen->pullTableIsLoadingMore());
  EXPECT_EQ(handle_->sent.size(), sent);
}

// The keyword input from the keyboard and from the button: the toasts of empty and blank input,
// and what reaches the server in "q".
TEST_F(AllOrganisationsTest, SearchInputIsCheckedAndTheKeywordIsEncoded) {
  logIn();
  struct Case {
    const char* text;
    bool keyboard;
    const char* toast;  // "" when the search is sent
    const char* q;
  } cases[] = {
      {"", true, SearchGroupLeagueController::kEmptyInputToast, ""},
      {"", false, SearchGroupLeagueController::kInvalidInputToast, ""},
      {"   ", true, SearchGroupLeagueController::kInvalidInputToast, ""},
      {"   ", false, SearchGroupLeagueController::kInvalidInputToast, ""},
      {" a", true, "", "+a"},
      {"\xE3\x80\x80", false, "", "%E3%80%80"},
      {"团委&会", true, "", "%E5%9B%A2%E5%A7%94%26%E4%BC%9A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TabrinToast::instance()->msgLabel().setText("");
    auto screen = base::make<SearchGroupLeagueController>();
    show(screen);
    const std::size_t sent = handle_->sent.size();
    EXPECT_EQ(sent, 0u) << "nothing before the first search";
    screen->searchTextField()->setText(c.text);
    if (c.keyboard) EXPECT_TRUE(screen->textFieldShouldReturn(*screen->searchTextField()));
    else screen->searchCondition();
    EXPECT_EQ(toastText(), c.toast);
    if (*c.toast) {
      EXPECT_EQ(handle_->sent.size(), sent);
      continue;
    }
    ASSERT_EQ(handle_->sent.size(), sent + 1);
    EXPECT_EQ(last().type, kTaskMsgGroupSearchPage);
    EXPECT_EQ(last().url, ApiURL::user("/enterprise/1/group/search?verify=1&key=" + key() +
                                       "&index=0&pageSize=30&q=" + c.q));
    handle_->sent.clear();
  }
}

// The list remembers its keyword: a pull asks for the next page of it whatever the field holds;
// a new search, even during a load-more, starts at page 0 and replaces the results, an empty
// first page included, with the no-result toast. Replies of the organisation list are not
// the search's.
TEST_F(AllOrganisationsTest, TheSearchRemembersItsKeywordAndANewSearchReplacesTheList) {
  logIn();
  auto screen = base::make<SearchGroupLeagueController>();
  show(screen);
  auto& field = *screen->searchTextField();
  field.setText("协会");
  screen->searchCondition();
  const std::string first = last().url;
  screen->handleMessage(kTaskMsgGroupAllDataList, 0, page(first, 0, 30));
  EXPECT_TRUE(screen->allGroupArr().empty()) << "the list's message is not the search's";
  screen->handleMessage(kTaskMsgGroupSearchPage, 0, page(first, 0, 30));
  EXPECT_EQ(screen->allGroupArr().size(), 30u);

  field.setText("团委");
  pull(*screen);
  EXPECT_EQ(URLComponents(last().url).paramaterValueForKey("q").value_or(""), "协会");
  EXPECT_EQ(URLComponents(last().url).paramaterValueForKey("index").value_or(""), "1");
  screen->handleMessage(kTaskMsgGroupSearchPage, 0, page(last().url, 30, 0));
  EXPECT_EQ(toastText(), SearchGroupLeagueController::kNoResultToast);
  EXPECT_EQ(screen->allGroupArr().size(), 30u) << "an empty further page keeps the results";
  EXPECT_FALSE(screen->pullTableIsLoadingMore());

  pull(*screen);
  ASSERT_TRUE(screen->pullTableIsLoadingMore());
  const std::string stale = last().url;
  EXPECT_TRUE(screen->textFieldShouldReturn(field));
  EXPECT_FALSE(screen->pullTableIsLoadingMore()) << "a new search ends the load-more";
  EXPECT_EQ(URLComponents(last().url).paramaterValueForKey("index").value_or(""), "0");
  EXPECT_EQ(screen->keyword(), "团委");
  screen->handleMessage(kTaskMsgGroupSearchPage, 0, page(stale, 30, 5));
  EXPECT_EQ(screen->allGroupArr().size(), 30u) << "the earlier search's page is dropped";
  TabrinToast::instance()->msgLabel().setText("");
  screen->handleMessage(kTaskMsgGroupSearchPage, 0, page(last().url, 0, 0));
  EXPECT_TRUE(screen->allGroupArr().empty()) << "the new search's empty page replaces the list";
  EXPECT_EQ(toastText(), SearchGroupLeagueController::kNoResultToast);
}

// The row: the badge table, the texts written, the default logo, and values the record lacks
// leaving a reused row's lines as they were.
TEST_F(AllOrganisationsTest, TheRowShowsItsValuesAndTheBadgeTable) {
  auto cell = base::make<AllGroupItemCell>(ui::TableViewCellStyle::Default, AllGroupItemCell::kReuseIdentifier);
  struct Badge {
    Value count;
    bool shown;
    const char* text;
  } badges[] = {{Value(0), false, ""}, {Value(-3), false, ""}, {Value(1), true, "1"},
                {Value(99), true, "99"}, {Value(100), true, "99+"}, {Value("250"), true, "99+"},
                {Value(), false, ""}};
  for (const Badge& b : badges) {
    SCOPED_TRACE(b.count.description());
    cell->refreshNewsCount(b.count);
    EXPECT_EQ(!cell->unreadImage()->isHidden(), b.shown);
    if (b.shown) {
      EXPECT_EQ(cell->newsCount()->text(), b.text);
    }
  }
  auto group = base::make<DMGroup>();
  group->name = "校团委";
  group->memberCount = "36";
  group->createTime = "0";
  cell->updateGroupItemWithData(Value(group));
  EXPECT_EQ(cell->nameLabel()->text(), "校团委");
  EXPECT_EQ(cell->memberLabel()->text(), "成员: 36人");
  EXPECT_EQ(cell->timeLabel()->text(), "创建时间: 1970年01月01日");
  EXPECT_EQ(cell->avatarBtn()->imageForState(ui::kControlStateNormal), gfx::Image::named("tabrin_group_default_logo_image"));
  auto bare = base::make<DMGroup>();
  bare->name = "校学生会";
  cell->updateGroupItemWithData(Value(bare));
  EXPECT_EQ(cell->nameLabel()->text(), "校学生会");
  EXPECT_EQ(cell->memberLabel()->text(), "成员: 36人") << "a missing count leaves the line";
  EXPECT_EQ(cell->timeLabel()->text(), "创建时间: 1970年01月01日") << "a missing date leaves the line";
  cell->updateGroupItemWithData(Value("not a group"));
  EXPECT_EQ(cell->nameLabel()->text(), "校学生会");
}

// The list as the user sees it: the strip with the highlighted type, the rows with their names,
// and a tap on a row opening the organisation page with the row's record.
TEST_F(AllOrganisationsTest, TheListIsDrawnAndARowOpensTheOrganisationPage) {
  logIn();
  auto screen = base::make<AllGroupsViewController>();
  auto nav = show(screen);
  screen->typeButton(1)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  screen->handleMessage(kTaskMsgGroupTypeAll, 0, page(last().url, 0, 8));
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("organisations-all");
  ASSERT_TRUE(image);
  auto table = screen->loadMoreTableView();
  const gfx::Rect area = table->convertRectToView(table->bounds(), nullptr);
  const controls_test::Rgba strip = controls_test::probe(*image, area.minX() + 3, area.minY() + 36);
  EXPECT_TRUE(strip.near(245, 245, 245, 12)) << "the header's grey: " << strip;
  ui::Button* league = screen->typeButton(1);
  const gfx::Rect title = league->convertRectToView(league->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, title, 43, 121, 114)) << "the highlighted type";
  const double firstRow = area.minY() + 40;
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(area.minX() + 74, firstRow + 4, 150, 24), 0, 0, 0))
      << "the first name";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(area.minX() + 74, firstRow + 74, 150, 24), 0, 0, 0))
      << "the second name";
  EXPECT_FALSE(controls_test::probe(*image, area.minX() + 33, firstRow + 35).near(255, 255, 255, 8))
      << "the logo";

  screen->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 1));
  settle();
  auto top = std::dynamic_pointer_cast<GroupDetailContainerController>(nav->topViewController());
  ASSERT_TRUE(top);
  EXPECT_EQ(top->dmGroup(), screen->allGroupArr()[1]);
}

// Against the demo server: the whole list's two pages (the disabled organisation left out), a
// type, and a search, all organisations; a row opens the organisation page.
class AllOrganisationsDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  std::shared_ptr<AllGroupsViewController> open(const char* className) {
    auto cls = base::Class::named(className);
    auto screen = cls ? std::dynamic_pointer_cast<AllGroupsViewController>(cls->createInstance()) : nullptr;
    if (screen) home()->navigationController()->pushViewController(screen, false);
    return screen;
  }
};

TEST_F(AllOrganisationsDemoTest, TheTabsListTheCampusOrganisations) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto all = open("AllGroupsViewController");
  ASSERT_TRUE(all);
  ASSERT_TRUE(waitFor([&] { return all->requestIndex() == 1; }));
  EXPECT_EQ(all->allGroupArr().size(), 30u);
  all->loadMoreTableFooterDidTriggerLoadMore(*all->loadMoreTableView()->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return all->requestIndex() == 2; }));
  EXPECT_EQ(all->allGroupArr().size(), 35u) << "thirty-six, the disabled one left out";
  for (const auto& g : all->allGroupArr()) EXPECT_NE(g->verify, 0) << g->name;

  all->typeButton(2)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return all->requestIndex() == 1; }));
  EXPECT_EQ(all->allGroupArr().size(), 8u) << "the student unions";
  EXPECT_EQ(all->allGroupArr()[0]->name, "校学生会");

  auto search = std::dynamic_pointer_cast<SearchGroupLeagueController>(open("SearchGroupLeagueController"));
  ASSERT_TRUE(search);
  settle();
  search->searchTextField()->setText("协会");
  search->searchCondition();
  ASSERT_TRUE(waitFor([&] { return search->requestIndex() == 1; }));
  EXPECT_EQ(search->allGroupArr().size(), 14u);
  for (const auto& g : search->allGroupArr()) EXPECT_NE(g->name.find("协会"), std::string::npos) << g->name;

  search->didSelectRowAtIndexPath(*search->loadMoreTableView(), ui::IndexPath(0, 0));
  auto nav = home()->navigationController();
  ASSERT_TRUE(waitFor([&] { return nav->topViewController()->className() == "GroupDetailContainerController"; }));
}

}  // namespace
}  // namespace all_organisations_test
