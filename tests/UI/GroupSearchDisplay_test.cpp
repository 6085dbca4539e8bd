// Searching groups by name over the groups home: the bar fading in with the keyboard, typing
// that sends nothing, the blank text's alert, the form-encoded text, the key of each search
// (stale replies change nothing, not even the spinner), the index advancing only on groups,
// the pulls that ask for more, the rows, and the cancel that takes the screen away; against
// the demo server, a search that finds the sample groups and a row that opens one. PNG of the
// results with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/URLComponents.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinLogoView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Controllers/GroupSearchDisplayController.h"
#include "UI/Group/Controllers/TeamContainerController.h"
#include "UI/Group/Views/GroupSearchCell.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace group_search_display_test {
namespace {

using base::Value;
using framework_test::FrameworkTest;

class SentHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgGroupSearchByName) urls.push_back(arg.stringValue());
    return {};
  }
  std::vector<std::string> urls;
};

std::string param(const std::string& url, const char* key) {
  return URLComponents(url).paramaterValueForKey(key).value_or("<none>");
}

Value reply(const std::string& url, int first, int count, bool all) {
  auto list = Value::array();
  for (int i = first; i < first + count; ++i)
    list.append(Value::dictionary({{"id", std::to_string(9000 + i)},
                                   {"name", base::format("小组%d", i)},
                                   {"member_count", std::to_string(i)},
                                   {"max_member", "50"},
                                   {"logo", i % 2 ? "/files/x.png" : "  "}}));
  return Value::dictionary({{"VxUploadModule_url", url},
                            {"groups", Value::dictionary({{"groups", list}, {"all", all}})}});
}

class GroupSearchDisplayTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
    ui::AlertPresenter::resetForTesting();
    TabrinToast::instance()->msgLabel().setText("");
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  }
  void TearDown() override {
    ui::AlertPresenter::resetForTesting();
    FrameworkTest::TearDown();
  }
  // The groups home with the search laid over it by its search button.
  std::shared_ptr<GroupSearchDisplayController> openSearch() {
    home_ = base::make<TeamContainerController>();
    show(home_);
    home_->actionSearch();
    settle();
    for (const auto& child : home_->childViewControllers())
      if (auto search = std::dynamic_pointer_cast<GroupSearchDisplayController>(child)) return search;
    return nullptr;
  }
  void search(GroupSearchDisplayController& screen, const std::string& text) {
    screen.searchBar()->setText(text);
    screen.searchBarSearchButtonClicked(*screen.searchBar());
  }
  std::string toastText() {
    settle();
    return TabrinToast::instance()->msgLabel().text();
  }
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
  std::shared_ptr<TeamContainerController> home_;
};

// The bar fades in over the home with the keyboard; typing sends nothing; a text of blanks
// gets the alert and no request (and the same text again nothing at all); texts are sent
// form-encoded, each search under a new key from page 0.
TEST_F(GroupSearchDisplayTest, TheSearchKeyAloneSearchesAndTheTextGoesFormEncoded) {
  auto screen = openSearch();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->view()->superview(), home_->view().get());
  EXPECT_TRUE(screen->searchBar()->isFirstResponder());
  EXPECT_DOUBLE_EQ(screen->searchBar()->alpha(), 1);
  EXPECT_EQ(screen->searchBar()->placeholder(), GroupSearchDisplayController::kPlaceholder);
  ui::Keyboard::shared().typeText("摄影");
  settle();
  EXPECT_TRUE(handle_->urls.empty()) << "typing sends nothing";
  EXPECT_TRUE(screen->resultsArray().empty());

  struct Case {
    const char* text;
    bool sent;
    std::string q;
  } cases[] = {
      {"   ", false, ""},
      {"   ", false, ""},  // the refused text again: not even the alert
      {" a", true, "+a"},
      {"兴趣 A-b_c.~&", true, "%E5%85%B4%E8%B6%A3+A-b_c.~%26"},
  };
  std::size_t alerts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t sent = handle_->urls.size();
    const bool repeat = screen->searchText() && *screen->searchText() == c.text;
    search(*screen, c.text);
    settle();
    ASSERT_EQ(handle_->urls.size(), sent + (c.sent ? 1 : 0));
    if (c.sent) {
      const std::string& url = handle_->urls.back();
      EXPECT_EQ(url, ApiURL::user("/enterprise/1/group/search?key=" + screen->timestamp() +
                                  "&index=0&pageSize=20&q=" + c.q));
      EXPECT_TRUE(screen->isLoading());
      EXPECT_TRUE(screen->indicatorView()->isAnimating());
    } else if (!repeat) {
      auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
      ASSERT_TRUE(alert);
      EXPECT_EQ(alert->title(), GroupSearchDisplayController::kBlankTitle);
      EXPECT_EQ(alert->message(), GroupSearchDisplayController::kBlankMessage);
      ++alerts;
      ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
      settle();
    } else {
      EXPECT_FALSE(ui::AlertPresenter::currentAlert());
    }
  }
  EXPECT_EQ(alerts, 1u);
}

// Pages of one search: a stale key changes nothing (the spinner keeps running), a failure
// stops the spinner and keeps the index, an empty page gives the toast, "all" stops the pulls;
// a pull asks for more only past 60 points. Rows show the group; cancel takes the screen away.
TEST_F(GroupSearchDisplayTest, PagesFollowTheKeyAndPullsAndCancelTakesTheScreenAway) {
  auto screen = openSearch();
  ASSERT_TRUE(screen);
  search(*screen, "小组");
  ASSERT_EQ(handle_->urls.size(), 1u);
  const std::string first = handle_->urls[0];
  auto table = screen->searchController()->searchResultsTableView();
  ASSERT_TRUE(table);

  // A reply of another search: nothing changes, not even the spinner.
  std::string stale = first;
  stale.replace(stale.find("key=") + 4, screen->timestamp().size(), "1");
  screen->handleMessage(kTaskMsgGroupSearchByName, 0, reply(stale, 100, 20, false));
  EXPECT_TRUE(screen->resultsArray().empty());
  EXPECT_TRUE(screen->isLoading());
  EXPECT_TRUE(screen->indicatorView()->isAnimating());

  EXPECT_FALSE(screen->handleMessage(kTaskMsgGroupSearchByName, 0, reply(first, 0, 20, false)));
  EXPECT_EQ(screen->resultsArray().size(), 20u);
  EXPECT_EQ(table->numberOfRowsInSection(0), 20u);
  EXPECT_EQ(screen->requestIndex(), 1);
  EXPECT_FALSE(screen->indicatorView()->isAnimating());

  // Pulls: a long list asks only past 60 points beyond its end.
  table->layoutIfNeeded();
  const double end = table->contentSize().height - table->bounds().height();
  ASSERT_GT(end, 0);
  struct Pull {
    double offset;
    bool asks;
  } pulls[] = {{end + 30, false}, {end + 61, true}};
  for (const Pull& p : pulls) {
    const std::size_t sent = handle_->urls.size();
    table->setContentOffset(gfx::Point(0, p.offset));
    screen->scrollViewDidEndDragging(*table, false);
    EXPECT_EQ(handle_->urls.size(), sent + (p.asks ? 1 : 0)) << p.offset;
  }
  EXPECT_EQ(param(handle_->urls.back(), "index"), "1");
  EXPECT_EQ(param(handle_->urls.back(), "key"), screen->timestamp());
  // A pull 61 points past the end of what the table holds now.
  const auto pull = [&] {
    table->layoutIfNeeded();
    table->setContentOffset(gfx::Point(0, table->contentSize().height - table->bounds().height() + 61));
    screen->scrollViewDidEndDragging(*table, false);
  };
  // While it is out, pulls ask nothing more.
  pull();
  EXPECT_EQ(handle_->urls.size(), 2u);

  // It fails: the index stays, the same page is asked for again.
  screen->handleMessage(kTaskMsgGroupSearchByName, -1, Value::dictionary({{"VxUploadModule_url", handle_->urls.back()}}));
  EXPECT_FALSE(screen->isLoading());
  EXPECT_EQ(screen->requestIndex(), 1);
  pull();
  ASSERT_EQ(handle_->urls.size(), 3u);
  EXPECT_EQ(param(handle_->urls.back(), "index"), "1");
  screen->handleMessage(kTaskMsgGroupSearchByName, 0, reply(handle_->urls.back(), 20, 5, false));
  EXPECT_EQ(screen->requestIndex(), 2);
  pull();
  ASSERT_EQ(handle_->urls.size(), 4u);
  EXPECT_EQ(param(handle_->urls.back(), "index"), "2") << "the third page after two";
  screen->handleMessage(kTaskMsgGroupSearchByName, 0, reply(handle_->urls.back(), 0, 0, true));
  EXPECT_EQ(toastText(), GroupSearchDisplayController::kEmptyToast);
  EXPECT_EQ(screen->requestIndex(), 2) << "an empty page does not advance";
  EXPECT_TRUE(screen->isAll());
  pull();
  EXPECT_EQ(handle_->urls.size(), 4u) << "all loaded";

  // The rows: logo (the default one for a blank logo), name and count against the limit.
  table->setContentOffset(gfx::Point(0, 0));
  table->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<GroupSearchCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->teamTitleL()->text(), "小组0");
  EXPECT_EQ(cell->memberCountL()->text(), "0/50");
  EXPECT_EQ(cell->logoImage()->frame(), gfx::Rect(10, 10, 60, 60));
  EXPECT_EQ(cell->teamTitleL()->frame(), gfx::Rect(77, 10, cell->contentView().bounds().width() - 77, 30));
  EXPECT_EQ(cell->memberCountL()->frame(), gfx::Rect(95, 45, 60, 20));
  EXPECT_EQ(cell->arrowImage()->frame().minX(), cell->contentView().bounds().width() - 22);
  auto image = controls_test::renderScreen("group-search-by-name");
  ASSERT_TRUE(image);
  const gfx::Rect row = cell->convertRectToView(cell->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(row.minX() + 77, row.minY() + 10, 100, 30), 0, 0, 0))
      << "the group's name";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(row.minX() + 95, row.minY() + 45, 60, 20), 178, 178, 178, 40))
      << "the member count";

  // Clearing the text starts over: the same text can be searched again.
  screen->searchBarTextDidChange(*screen->searchBar(), "");
  EXPECT_TRUE(screen->resultsArray().empty());
  EXPECT_FALSE(screen->searchText());

  // Cancel: the bar fades out, then the screen leaves the home.
  screen->searchBar()->cancel();
  settle();
  EXPECT_EQ(screen->view()->superview(), nullptr);
  EXPECT_EQ(screen->parentViewController(), nullptr);
  EXPECT_DOUBLE_EQ(screen->searchBar()->alpha(), 0);
}

// Against the demo server: the search button of component 7's home, a name typed and searched,
// the sample groups found; a row opens the group.
class GroupSearchDisplayDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
};

TEST_F(GroupSearchDisplayDemoTest, ANameSearchFindsTheSampleGroupsAndARowOpensOne) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  home()->launcher()->launchAppComponent(7);
  auto nav = home()->navigationController();
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<TeamContainerController>(nav->topViewController()) != nullptr; }));
  auto groupsHome = std::dynamic_pointer_cast<TeamContainerController>(nav->topViewController());
  groupsHome->actionSearch();
  std::shared_ptr<GroupSearchDisplayController> screen;
  for (const auto& child : groupsHome->childViewControllers())
    if (auto s = std::dynamic_pointer_cast<GroupSearchDisplayController>(child)) screen = s;
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->searchBar()->isFirstResponder(); }));
  ui::Keyboard::shared().typeText("兴趣");
  ui::Keyboard::shared().pressReturn();
  ASSERT_TRUE(waitFor([&] { return screen->requestIndex() == 1; }));
  EXPECT_EQ(screen->resultsArray().size(), 15u);  // the sample groups of that kind, 篮球社 among them no more
  EXPECT_TRUE(screen->isAll());
  auto table = screen->searchController()->searchResultsTableView();
  screen->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
  ASSERT_TRUE(waitFor([&] {
    auto top = nav->topViewController();
    return top && top->className() != "TeamContainerController";
  }));
  const std::string opened = nav->topViewController()->className();
  EXPECT_TRUE(opened == "GroupDetailController" || opened == "GroupMainPageController") << opened;
}

}  // namespace
}  // namespace group_search_display_test
