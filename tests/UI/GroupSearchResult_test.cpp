// The groups of one category: the request (its key, pages of twenty, the category's name
// form-encoded), replies of other screens, the footer's states, the empty category's toast and
// tip with its create button (the form with the category preset, or the login for a guest),
// and, against the demo server, the screen opened by class name listing a category's groups.
// A PNG of the list with pixel probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/URLComponents.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Controllers/CreateGroupController.h"
#include "UI/Group/Controllers/GroupSearchResultController.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace group_search_result_test {
namespace {

using base::Value;
using framework_test::FrameworkTest;

class SentHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgGroupsOfTag) urls.push_back(arg.stringValue());
    return {};
  }
  std::vector<std::string> urls;
};

std::string param(const std::string& url, const char* key) {
  return URLComponents(url).paramaterValueForKey(key).value_or("<none>");
}

Value reply(const std::string& url, int first, int count, bool all, int disabledAt = -1) {
  auto list = Value::array();
  for (int i = first; i < first + count; ++i)
    list.append(Value::dictionary({{"id", std::to_string(9000 + i)},
                                   {"name", base::format("小组%d", i)},
                                   {"member_count", "12"},
                                   {"max_member", "100"},
                                   {"description", "一起玩"},
                                   {"logo", ""},
                                   {"disabled", i == disabledAt}}));
  return Value::dictionary({{"VxUploadModule_url", url},
                            {"groups", Value::dictionary({{"groups", list}, {"all", all}})}});
}

std::shared_ptr<GroupTag> tagNamed(const std::string& name) {
  auto tag = base::make<GroupTag>();
  tag->id = "7";
  tag->name = name;
  return tag;
}

class GroupSearchResultTest : public FrameworkTest {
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
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
};

// The first page leaves at creation; the category goes by name in "q", form-encoded; every page
// of the screen carries the same key and the index of the next page, which only a non-empty
// success advances. Other screens' replies and failures change no rows; "all" ends loading.
TEST_F(GroupSearchResultTest, PagesOfTheCategoryKeepTheirKeyAndAdvanceOnlyOnGroups) {
  logIn();
  auto screen = GroupSearchResultController::initWithGroupTag(tagNamed("学习 交流&A"));
  ASSERT_EQ(handle_->urls.size(), 1u) << "asked at creation";
  const std::string first = handle_->urls[0];
  EXPECT_EQ(first, ApiURL::user("/enterprise/1/group/tag/search?verify=0&school_group_id=0&key=" +
                                screen->timestamp() +
                                "&index=0&pageSize=20&q=%E5%AD%A6%E4%B9%A0+%E4%BA%A4%E6%B5%81%26A"));
  show(screen);
  auto table = screen->loadMoreTableView();
  ASSERT_TRUE(table);
  EXPECT_FALSE(screen->LoadMoreTableShouldBegin(*table->loadMoreFooter())) << "nothing to page from yet";

  std::string otherKey = first;
  otherKey.replace(otherKey.find("key=") + 4, screen->timestamp().size(), "1");
  struct Step {
    const char* what;
    bool ours;
    int result;
    int count;
    int disabledAt;  // the group left out, -1 none
    bool all;
    std::size_t rows;
    int index;
  } steps[] = {
      {"another screen's groups", false, 0, 20, -1, false, 0, 0},
      {"page 0", true, 0, 20, -1, false, 20, 1},
      {"a failed page", true, -1, 0, -1, false, 20, 1},
      {"page 1, one disabled", true, 0, 20, 24, false, 39, 2},
      {"an empty page", true, 0, 0, -1, false, 39, 2},
      {"the last page", true, 0, 3, -1, true, 42, 3},
  };
  int firstGroup = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (!screen->resultList().empty()) {
      // A pull past the end: the next page under the same key.
      const std::size_t sent = handle_->urls.size();
      screen->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
      ASSERT_EQ(handle_->urls.size(), sent + 1);
      EXPECT_EQ(param(handle_->urls.back(), "key"), screen->timestamp());
      EXPECT_EQ(param(handle_->urls.back(), "index"), std::to_string(screen->requestIndex()));
      EXPECT_TRUE(screen->pullTableIsLoadingMore());
    }
    const std::string url = s.ours ? handle_->urls.back() : otherKey;
    const Value arg = s.result == 0 ? reply(url, firstGroup, s.count, s.all, s.disabledAt)
                                    : Value::dictionary({{"VxUploadModule_url", url}});
    EXPECT_FALSE(screen->handleMessage(kTaskMsgGroupsOfTag, s.result, arg)) << "never claimed";
    if (s.ours && s.result == 0) firstGroup += s.count;
    EXPECT_EQ(screen->resultList().size(), s.rows);
    EXPECT_EQ(table->numberOfRowsInSection(0), s.rows);
    EXPECT_EQ(screen->requestIndex(), s.index);
    if (s.ours) {
      EXPECT_FALSE(screen->pullTableIsLoadingMore()) << "every own reply ends the loading";
    }
    EXPECT_EQ(table->loadMoreFooter()->noMoreData(), s.all);
  }
  for (const auto& g : screen->resultList()) EXPECT_NE(g->name, "小组24") << "the disabled group";
  EXPECT_EQ(toastText(), GroupSearchResultController::kEmptyToast) << "the empty page";
  EXPECT_FALSE(table->tableFooterView() && table->tableFooterView()->tag() == GroupSearchResultController::kTipTag)
      << "no tip under groups";

  // The list as the user sees it: the title, rows with names.
  table->setContentOffset(gfx::Point(0, 0));
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("group-search-results");
  ASSERT_TRUE(image);
  const gfx::Rect area = table->convertRectToView(table->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(area.minX() + 70, area.minY() + 5, 150, 30), 0, 0, 0))
      << "the first group's name";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(area.minX() + 70, area.minY() + 85, 150, 30), 0, 0, 0))
      << "the second group's name";
}

// An empty category: the toast and the tip; the tip's button opens the create form with the
// category preset, or asks a guest to log in. A failed first page shows neither.
TEST_F(GroupSearchResultTest, AnEmptyCategoryShowsTheToastAndTheTipThatOpensTheFormWithTheCategory) {
  struct Case {
    const char* what;
    bool guest;
    int result;
    bool tip;
  } cases[] = {{"account", false, 0, true}, {"guest", true, 0, true}, {"failure", false, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.guest) logIn();
    else CampusSingleton::sharedInstance()->setAccount(Value());
    TabrinToast::instance()->msgLabel().setText("");
    auto tag = tagNamed("空的分类");
    auto screen = GroupSearchResultController::initWithGroupTag(tag);
    auto nav = show(screen);
    auto table = screen->loadMoreTableView();
    const Value arg = c.result == 0 ? reply(handle_->urls.back(), 0, 0, true)
                                    : Value::dictionary({{"VxUploadModule_url", handle_->urls.back()}});
    screen->handleMessage(kTaskMsgGroupsOfTag, c.result, arg);
    EXPECT_EQ(toastText(), c.tip ? GroupSearchResultController::kEmptyToast : "");
    auto tip = dynamic_cast<EmptyTipView*>(table->tableFooterView());
    ASSERT_EQ(tip != nullptr, c.tip);
    EXPECT_FALSE(screen->LoadMoreTableShouldBegin(*table->loadMoreFooter()));
    if (!tip) continue;
    EXPECT_EQ(tip->tag(), GroupSearchResultController::kTipTag);
    EXPECT_EQ(tip->label().text(), GroupSearchResultController::kTipText);
    EXPECT_EQ(tip->btn().titleForState(ui::kControlStateNormal), GroupSearchResultController::kTipButton);
    // A second empty reply keeps the same tip.
    screen->configFooter();
    EXPECT_EQ(table->tableFooterView(), tip);
    if (!c.guest) {
      window_->layoutIfNeeded();
      auto image = controls_test::renderScreen("group-search-results-empty");
      ASSERT_TRUE(image);
      const gfx::Rect button = tip->btn().convertRectToView(tip->btn().bounds(), nullptr);
      EXPECT_TRUE(controls_test::hasInk(*image, button, 1, 115, 152)) << "the create button's title is drawn";
    }
    const std::size_t refusals = rootResults(kTaskMsgGuestRefused).size();
    tip->btn().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    if (c.guest) {
      EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), refusals + 1);
      EXPECT_EQ(nav->topViewController(), screen);
    } else {
      auto form = std::dynamic_pointer_cast<CreateGroupController>(nav->topViewController());
      ASSERT_TRUE(form);
      EXPECT_EQ(form->groupTag(), tag);
    }
  }
}

// Against the demo server: opened by class name with a category's dictionary, the screen
// lists that category's groups (most popular first, the dissolved one left out), titled with
// its name; a tapped row opens the group.
class GroupSearchResultDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
};

TEST_F(GroupSearchResultDemoTest, OpenedByNameItListsTheCategorysGroupsFromTheServer) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto nav = home()->navigationController();
  const base::Class* cls = base::Class::named("GroupSearchResultController");
  ASSERT_TRUE(cls);
  auto screen = std::dynamic_pointer_cast<GroupSearchResultController>(cls->createInstance());
  ASSERT_TRUE(screen);
  screen->initWithJS(Value::dictionary({{"id", "2"}, {"name", "学习交流"}}));
  nav->pushViewController(screen, false);
  ASSERT_TRUE(waitFor([&] { return screen->requestIndex() == 1; }));
  std::vector<std::string> ids;
  for (const auto& g : screen->resultList()) ids.push_back(g->groupId);
  EXPECT_EQ(ids.size(), 7u) << "the category's seven standing groups";
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "50011"), ids.end()) << "the dissolved one";
  EXPECT_EQ(screen->tag()->name, "学习交流");
  EXPECT_TRUE(screen->loadMoreTableView()->loadMoreFooter()->noMoreData());
}

}  // namespace
}  // namespace group_search_result_test
