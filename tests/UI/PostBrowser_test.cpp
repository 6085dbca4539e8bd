// The post browser: one table over the items it is given (news, topics, a shared link, posts in
// one's own space, a group and the hall, someone else's, an item of another class, a page class
// that is missing) gives the child page with its argument, the title and the right-hand item;
// the delete confirmation sends 200012 only for "是的", once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Controllers/DetailBaseChildController.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace post_browser_test {
namespace {

using base::Value;

// kMe is also the signed-in account, so publisher and owner decide whether a post counts as one's
// own.
constexpr const char* kMe = "20001";
constexpr const char* kOther = "20002";

// A child page that keeps what the browser gave it.
class PostBrowserTestPage : public DetailBaseChildController {
  BASE_DECLARE_CLASS(PostBrowserTestPage)

 public:
  void initWithJS(const Value& a) override {
    // Keeps the argument and notes whether the view already existed at this moment, which is how
    // the test checks that the item arrives before the view is loaded.
    argument = a;
    viewLoadedAtInit = isViewLoaded();
  }
  void viewDidLoadWithMaxSize(const gfx::Size& size) override {
    DetailBaseChildController::viewDidLoadWithMaxSize(size);
    laidOutIn = size;
  }
  Value argument;
  // Starts as true so that a page whose initWithJS never ran fails the check for false.
  bool viewLoadedAtInit = true;
  gfx::Size laidOutIn;
};
// This class and the next two add nothing but a name of their own, so className() tells which page
// the browser chose.
class PostBrowserTestNewsPage : public PostBrowserTestPage {
  BASE_DECLARE_CLASS(PostBrowserTestNewsPage)
};
class PostBrowserTestSpacePage : public PostBrowserTestPage {
  BASE_DECLARE_CLASS(PostBrowserTestSpacePage)
};
class PostBrowserTestLinkPage : public PostBrowserTestPage {
  BASE_DECLARE_CLASS(PostBrowserTestLinkPage)
};
// Registration lets a class be found by its name, which is all the browser is given for its pages
// in SetUp.
BASE_REGISTER_CLASS(PostBrowserTestPage, DetailBaseChildController)
BASE_REGISTER_CLASS(PostBrowserTestNewsPage, PostBrowserTestPage)
BASE_REGISTER_CLASS(PostBrowserTestSpacePage, PostBrowserTestPage)
BASE_REGISTER_CLASS(PostBrowserTestLinkPage, PostBrowserTestPage)

class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  // Picks out the arguments of one message type in the order sent, so other traffic on the bus
  // does not disturb a count.
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
};

// Works for any model with these post fields. The message ID and text are the same for each post,
// so results differ only by class, publisher, owner, space type and message type.
template <class T>
std::shared_ptr<T> post(const std::string& publisher, const std::string& owner, int spaceType, int messageType = 0) {
  auto p = base::make<T>();
  p->messageId = "m1";
  p->publisher = publisher;
  p->owner = owner;
  p->spaceType = spaceType;
  p->messageType = messageType;
  p->setContent("正文");
  return p;
}

class PostBrowserTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Dropping the shared session first makes the account below go into a new one, with nothing
    // left from an earlier test.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    // Swaps the three real page classes for the recording ones. It has to happen before a browser
    // is opened, since the page is chosen from this table.
    PostBrowserController::setPageClassNamesForTesting(
        {{PostBrowserController::kNewsPageClass, "PostBrowserTestNewsPage"},
         {PostBrowserController::kSpacePageClass, "PostBrowserTestSpacePage"},
         {PostBrowserController::kShareLinkPageClass, "PostBrowserTestLinkPage"}});
    // Only error lines are kept. The sink captures this fixture, so TearDown has to remove it
    // before the fixture is destroyed.
    base::Logger::setSink([this](base::LogLevel level, const std::string& line) {
      if (level == base::LogLevel::Error) errors_.push_back(line);
    });
    // An ordinary page forms the root of the stack, so popping to the root takes the browser away.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    base::Logger::setSink(nullptr);
    PostBrowserController::setPageClassNamesForTesting({});
    ui::AlertPresenter::resetForTesting();
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }

  // Opens the browser the way a caller does, with a dictionary of four entries, and waits until
  // the push has settled. The caller's title is there to show that the browser sets its own.
  std::shared_ptr<PostBrowserController> open(const std::shared_ptr<base::Object>& item, int usedForType = 1,
                                              bool inSpecialArea = false) {
    auto browser = base::make<PostBrowserController>();
    browser->initWithJS(Value::dictionary({{"messageData", Value(item)},
                                           {"usedForType", Value(usedForType)},
                                           {"isInSpecialArea", Value(inSpecialArea)},
                                           {"title", Value("调用者的标题")}}));
    nav_->pushViewController(browser, false);
    settle();
    return browser;
  }

  std::shared_ptr<Bus> bus_;
  std::vector<std::string> errors_;
};

// The kind of right-hand item expected in the navigation bar.
enum class Right { None, Share, Delete };

TEST_F(PostBrowserTest, EachItemGetsItsPageTitleAndRightItem) {
  auto topic = post<DMTopic>(kMe, "g7", 1);
  auto link = post<DMPersonalSpace>(kOther, kOther, 0);
  // The shareLink entry is what sends this post to the link page; without it a personal post gets
  // the space page.
  link->extendInfo = Value::dictionary({{"shareLink", Value("http://example.com/a")}});
  auto news = base::make<DMNews>();
  news->newsId = "n1";
  news->cid = "631";
  struct Case {
    const char* name;
    std::shared_ptr<base::Object> item;
    const char* page;  // null: no page
    const char* title;
    Right right;
  };
  // Three cases share publisher 20001, group g7 and space type 1. A DMTopic or message type 15
  // gives the share item, while a DMGroupSpace with message type 0 gives the delete item, so being
  // a topic outranks being one's own post. One's own post in space type 0 or 4 gets no item.
  const Case cases[] = {
      {"news", news, "PostBrowserTestNewsPage", "帖子详情", Right::None},
      {"topic record, published by me into a group", topic, "PostBrowserTestSpacePage", "话题详情", Right::Share},
      {"post of message type 15", post<DMPersonalSpace>(kMe, "g7", 1, 15), "PostBrowserTestSpacePage", "话题详情",
       Right::Share},
      {"shared link", link, "PostBrowserTestLinkPage", "帖子详情", Right::None},
      {"my post in my space", post<DMPersonalSpace>(kMe, kMe, 0), "PostBrowserTestSpacePage", "帖子详情", Right::None},
      {"my post in a group", post<DMGroupSpace>(kMe, "g7", 1), "PostBrowserTestSpacePage", "帖子详情", Right::Delete},
      {"my post in the hall", post<DMCampusSpace>(kMe, "1001", 4), "PostBrowserTestSpacePage", "帖子详情", Right::None},
      {"someone else's post in a group", post<DMGroupSpace>(kOther, "g7", 1), "PostBrowserTestSpacePage", "帖子详情",
       Right::None},
      {"an item of another class", base::make<DMActivity>(), nullptr, "帖子详情", Right::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    // Both values differ from the defaults of open(), so finding them in the child's argument
    // shows that they were passed on.
    auto browser = open(c.item, 3, true);
    auto item = browser->tabrinNavigationItem();
    EXPECT_EQ(item->title(), c.title) << "the caller's title is replaced";
    ASSERT_TRUE(item->leftBarItem());
    EXPECT_EQ(std::static_pointer_cast<TabrinBarActionItem>(item->leftBarItem())->tabrinBarActionType(),
              TabrinBarActionItem::kActionBack);
    const auto& rights = item->rightBarItems();
    switch (c.right) {
      case Right::None:
        EXPECT_TRUE(rights.empty());
        break;
      case Right::Share: {
        ASSERT_EQ(rights.size(), 1u);
        auto share = std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(rights[0]);
        ASSERT_TRUE(share);
        EXPECT_EQ(share->title(), "分享");
        EXPECT_TRUE(share->hasInvocation());
        break;
      }
      case Right::Delete: {
        ASSERT_EQ(rights.size(), 1u);
        auto remove = std::dynamic_pointer_cast<TabrinBarActionItem>(rights[0]);
        ASSERT_TRUE(remove);
        EXPECT_EQ(remove->tabrinBarActionType(), TabrinBarActionItem::kActionNormal);
        EXPECT_TRUE(remove->image());
        // The same picture serves the normal and the pressed state.
        EXPECT_EQ(remove->image(), remove->highlightedImage());
        break;
      }
    }
    auto child = std::dynamic_pointer_cast<PostBrowserTestPage>(browser->currentChildViewController());
    // An item of a class the browser does not know still gets a title and a back item, but no
    // child page, and exactly one error is logged.
    if (!c.page) {
      EXPECT_FALSE(browser->currentChildViewController());
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_NE(errors_[0].find("Unknow data type, data : "), std::string::npos) << errors_[0];
    } else {
      ASSERT_TRUE(child);
      EXPECT_EQ(child->className(), c.page);
      EXPECT_FALSE(child->viewLoadedAtInit) << "the item comes before the view";
      EXPECT_EQ(child->argument["messageData"].object(), c.item);
      EXPECT_EQ(child->argument["usedForType"].intValue(), 3);
      EXPECT_TRUE(child->argument["isInSpecialArea"].boolValue());
      // Four entries went in and three come out: the title stays with the browser.
      EXPECT_EQ(child->argument.count(), 3u);
      EXPECT_GT(child->laidOutIn.height, 300) << "laid out in the content area";
      EXPECT_EQ(child->view()->superview() != nullptr, true);
      EXPECT_TRUE(errors_.empty());
    }
    // Each case leaves only the root page, so the next browser starts from the same stack.
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(PostBrowserTest, AMissingPageClassShowsNoPage) {
  // This name is not registered, so the lookup of the space page fails although the item itself is
  // of a known kind.
  PostBrowserController::setPageClassNamesForTesting(
      {{PostBrowserController::kSpacePageClass, "PostBrowserTestNoSuchPage"}});
  auto browser = open(post<DMPersonalSpace>(kOther, kOther, 0));
  EXPECT_FALSE(browser->currentChildViewController());
  EXPECT_EQ(browser->tabrinNavigationItem()->title(), "帖子详情");
  EXPECT_EQ(errors_.size(), 1u);
  // The share item of a topic does nothing without the space page.
  auto topic = open(post<DMTopic>(kOther, kOther, 0));
  // Called directly instead of through the bar item. With no child page to share from, it must
  // return quietly and send nothing.
  topic->actionShare();
  settle();
  EXPECT_TRUE(bus_->sent.empty());
}

TEST_F(PostBrowserTest, OnlyThePressOfYesDeletesAndOnlyOnce) {
  // One's own post in a group, the combination that gives the delete item which the loop below
  // takes from the bar.
  auto mine = post<DMGroupSpace>(kMe, "g7", 1);
  enum class Answer { Yes, No, Dismissed, BrowserGone };
  struct Case {
    const char* name;
    Answer answer;
    std::size_t deletes;
  };
  const Case cases[] = {
      {"是的", Answer::Yes, 1},
      {"不！", Answer::No, 0},
      {"dismissed without a button", Answer::Dismissed, 0},
      {"the browser goes away first", Answer::BrowserGone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    auto browser = open(mine);
    auto remove = std::static_pointer_cast<TabrinBarActionItem>(browser->tabrinNavigationItem()->rightBarItems().at(0));
    EXPECT_TRUE(browser->handleTabrinBarActionItem(*remove));
    // Both taps are reported as handled, but the second must not add another question. The one
    // alert is on show, so the queue behind it has to be empty.
    EXPECT_TRUE(browser->handleTabrinBarActionItem(*remove)) << "a second tap while the question is up";
    settle();
    EXPECT_EQ(ui::AlertPresenter::queuedCount(), 0u) << "one question";
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "您确定删除吗？");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "是的");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "不！");
    switch (c.answer) {
      case Answer::Yes:
        EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("是的"));
        break;
      case Answer::No:
        EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("不！"));
        break;
      case Answer::Dismissed:
        EXPECT_TRUE(ui::AlertPresenter::dismissCurrentWithoutButton());
        break;
      case Answer::BrowserGone:
        // Popping the page and dropping the local pointer gives up the references the test knows
        // of. The alert may or may not outlive the browser; if it does, pressing yes must still
        // send nothing.
        nav_->popToRootViewControllerAnimated(false);
        browser.reset();
        settle();
        if (ui::AlertPresenter::currentAlert()) ui::AlertPresenter::tapAlertButton("是的");
        break;
    }
    settle();
    const auto deletes = bus_->args(kSpaceMsgDeleteCampusPost);
    // An exact count, so the two taps before a yes may not lead to two deletes.
    ASSERT_EQ(deletes.size(), c.deletes);
    if (c.deletes) {
      // The message carries the post object itself, not its ID.
      EXPECT_EQ(deletes[0].object(), mine);
    }
    EXPECT_FALSE(ui::AlertPresenter::currentAlert());
    // The pointer is null only in the case where the browser was let go; in the others the page
    // must still be on top and is popped here for the next round.
    if (browser) {
      EXPECT_EQ(nav_->topViewController(), browser) << "the browser does not leave by itself";
      nav_->popToRootViewControllerAnimated(false);
      settle();
    }
  }
}

}  // namespace
}  // namespace post_browser_test
