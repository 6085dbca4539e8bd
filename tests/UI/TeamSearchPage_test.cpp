// The groups home's category page: the one request at creation, replies replacing the list
// (disabled categories left out, failures keeping it), the cards' gaps, and a tap opening the
// category's groups. PNG of the cards with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Group/Controllers/GroupSearchResultController.h"
#include "UI/Group/Controllers/TeamContainerController.h"
#include "UI/Group/Controllers/TeamSearchController.h"
#include "UI/Group/Views/GroupSettingCell.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace team_search_page_test {
namespace {

using base::Value;
using framework_test::FrameworkTest;

// Stands in for the network: it records each request and returns an empty value, so no reply
// arrives by itself and the test passes replies to the page directly.
class SentHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg.stringValue()});
    return {};
  }
  std::vector<std::pair<int, std::string>> sent;
  // Keeps the order of sending, so the size gives the number of requests of a type and index 0 is
  // the first of them.
  std::vector<std::string> urls(int type) const {
    std::vector<std::string> out;
    for (const auto& [t, url] : sent)
      if (t == type) out.push_back(url);
    return out;
  }
};

// Wraps the list the way the page expects it, under groupOwnTags and then list. Ids count from 1
// in list order and disabled entries use one up too: with the second of three disabled, the
// enabled ones have ids 1 and 3.
Value tags(const std::vector<std::pair<std::string, bool>>& names) {
  auto list = Value::array();
  int id = 1;
  for (const auto& [name, disabled] : names)
    list.append(Value::dictionary({{"id", id++}, {"name", name}, {"logo", ""}, {"disabled", disabled}}));
  return Value::dictionary({{"groupOwnTags", Value::dictionary({{"list", list}})}});
}

class TeamSearchPageTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    // Registered before a test creates a controller, since the request under test goes out at
    // creation and would otherwise be missed.
    Global::registerMessageHandle(handle_);
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  }
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
};

TEST_F(TeamSearchPageTest, RepliesReplaceTheCardsAndATapOpensTheCategorysGroups) {
  auto home = base::make<TeamContainerController>();
  show(home);
  // Index 2 is also the segment tapped further down; the page exists and has sent its request
  // before that tap.
  auto page = std::dynamic_pointer_cast<TeamSearchController>(home->page(2));
  ASSERT_TRUE(page);
  EXPECT_EQ(handle_->urls(kTaskMsgGroupTags), std::vector<std::string>{ApiURL::user("/group/tag?after=1")})
      << "asked once, with the home";
  ASSERT_TRUE(driver_->tap(*home->segmentedControl()->buttons()[2]));
  settle();
  auto table = page->loadMoreTableView();
  ASSERT_TRUE(table);
  // The footer may not start a load: a reply replaces the whole list, so there is no further page
  // to ask for.
  EXPECT_FALSE(page->LoadMoreTableShouldBegin(*table->loadMoreFooter()));

  struct Case {
    const char* what;
    // 0 is success and -1 a failure; only the failure leaves the earlier names in place, while a
    // successful reply without a list empties them.
    int result;
    Value reply;
    std::vector<std::string> names;
  } cases[] = {
      {"three, one disabled", 0, tags({{"兴趣爱好", false}, {"停用", true}, {"学习交流", false}}), {"兴趣爱好", "学习交流"}},
      {"a failure keeps them", -1, Value(), {"兴趣爱好", "学习交流"}},
      {"all disabled", 0, tags({{"停用", true}}), {}},
      {"no list", 0, Value::dictionary({}), {}},
      {"a new list replaces", 0, tags({{"运动健身", false}, {"校园生活", false}, {"学习交流", false}}),
       {"运动健身", "校园生活", "学习交流"}},
  };
  // The cases share one page and run in order: the failure case expects the names left by the
  // first case, and the checks after the loop use the three categories of the last one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The page claims the message on failure as well.
    EXPECT_TRUE(page->handleMessage(kTaskMsgGroupTags, c.result, c.reply)) << "claimed";
    std::vector<std::string> names;
    for (const auto& t : page->itemsArray()) names.push_back(t->name);
    EXPECT_EQ(names, c.names);
    // Each category is a section of its own, which is why the cards below are addressed by section
    // with row 0.
    EXPECT_EQ(table->numberOfSections(), c.names.size());
  }
  // No gap above the first card; the 5 points separate a card from the one before it.
  EXPECT_EQ(page->heightForHeaderInSection(*table, 0), 0);
  EXPECT_EQ(page->heightForHeaderInSection(*table, 1), 5);
  window_->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<GroupSettingCell>(table->cellForRowAtIndexPath(ui::IndexPath(1, 0)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->titleLabel().text(), "校园生活");
  auto image = controls_test::renderScreen("group-category-search");
  ASSERT_TRUE(image);
  // Converting to a null view gives the position on the screen, which is what the rendered image
  // is measured in.
  const gfx::Rect card = cell->convertRectToView(cell->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, card, 0, 0, 0, 80)) << "the category's name";

  page->didSelectRowAtIndexPath(*table, ui::IndexPath(2, 0));
  settle();
  auto results = std::dynamic_pointer_cast<GroupSearchResultController>(home->navigationController()->topViewController());
  ASSERT_TRUE(results);
  // Compares pointers: the results page works on the very tag held by the list, not on an equal
  // one.
  EXPECT_EQ(results->tag(), page->itemsArray()[2]);
  ASSERT_EQ(handle_->urls(kTaskMsgGroupsOfTag).size(), 1u);
  // The category's name travels as percent-encoded UTF-8, three bytes for each of its four
  // characters.
  EXPECT_NE(handle_->urls(kTaskMsgGroupsOfTag)[0].find("&q=%E5%AD%A6%E4%B9%A0%E4%BA%A4%E6%B5%81"), std::string::npos);
}

}  // namespace
}  // namespace team_search_page_test
