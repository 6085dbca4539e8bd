// The stand-alone topic list on the real app against the demo server: each screen opened has a
// topic page of its own that loads the stored topics, and going back releases the page of the
// screen that was left while the other keeps working. A render of the screen with probes.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Kit/NavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/Controller/HomeTopicController.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/PersonalMessage/Controllers/TopicListController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace topic_list_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;

class TopicListTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ui::NavigationController> nav() const {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }
  std::shared_ptr<TopicListController> open() {
    auto screen = std::dynamic_pointer_cast<TopicListController>(
        base::Class::named("TopicListController")->createInstance());
    EXPECT_TRUE(screen) << "registered by name for the conversation list";
    if (!screen) return nullptr;
    nav()->pushViewController(screen, false);
    settle();
    return screen;
  }
  static bool loaded(const std::shared_ptr<HomeTopicController>& page) {
    return page && page->subjectArr().size() == 2 && !page->refreshing();
  }
};

TEST_F(TopicListTest, EachScreenHasItsOwnPageAndGoingBackReleasesIt) {
  logIn("20001");
  ASSERT_TRUE(nav());
  auto first = open();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->tabrinNavigationItem()->title(), "话题列表");
  auto firstPage = first->homeTopicController();
  ASSERT_TRUE(firstPage);
  EXPECT_EQ(first->currentChildViewController(), firstPage) << "the page is the screen's child";
  EXPECT_EQ(firstPage->parentViewController(), first);
  ASSERT_TRUE(waitFor([&] { return loaded(firstPage); }));
  EXPECT_EQ(firstPage->subjectArr()[0]->messageId, "t1");
  // The page fills the panel.
  const gfx::Rect area = first->contentView()->contentArea();
  EXPECT_EQ(firstPage->view()->frame(), area);

  std::weak_ptr<HomeTopicController> secondPage;
  {
    auto second = open();
    ASSERT_TRUE(second);
    secondPage = second->homeTopicController();
    ASSERT_TRUE(secondPage.lock());
    EXPECT_NE(secondPage.lock(), firstPage) << "a page of its own";
    EXPECT_NE(secondPage.lock()->view(), firstPage->view());
    ASSERT_TRUE(waitFor([&] { return loaded(secondPage.lock()); }));
    EXPECT_EQ(nav()->topViewController(), second);

    // The notice strip that slides in after a login leaves the bar first.
    auto bar = second->tabrinNavigationBar();
    auto window = ui::Application::sharedApplication().keyWindow();
    ASSERT_TRUE(waitFor([&] {
      const gfx::Rect r = bar->convertRectToView(bar->bounds(), nullptr);
      ui::View* hit = window->hitTest(gfx::Point(r.midX(), r.midY()));
      return hit && (hit == bar.get() || hit->isDescendantOfView(bar.get()));
    }));
    settle();
    auto image = controls_test::renderScreen("topic-list");
    ASSERT_TRUE(image);
    auto table = secondPage.lock()->loadMoreTableView();
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath(0, 0));
    ASSERT_TRUE(cell);
    const gfx::Rect row = cell->convertRectToView(cell->bounds(), nullptr);
    EXPECT_TRUE(hasInk(*image, gfx::Rect(row.minX(), row.minY(), row.width(), 60), 0, 0, 0, 40))
        << "the first topic's title";
    const gfx::Rect barRect = bar->convertRectToView(bar->bounds(), nullptr);
    EXPECT_TRUE(hasInk(*image, gfx::Rect(barRect.midX() - 40, barRect.minY(), 80, barRect.height()), 255, 255, 255, 30))
        << "the title on the bar";
    EXPECT_TRUE(probe(*image, barRect.midX() - 70, barRect.midY()).near(0x2f, 0x6f, 0xb0, 30))
        << "the bar itself, uncovered: " << probe(*image, barRect.midX() - 70, barRect.midY());
  }

  // Back: the page of the screen that was left goes with it; the first keeps its own.
  nav()->popViewControllerAnimated(false);
  settle();
  EXPECT_EQ(nav()->topViewController(), first);
  EXPECT_TRUE(waitFor([&] { return secondPage.expired(); })) << "the left page is released";
  EXPECT_EQ(first->homeTopicController(), firstPage);
  EXPECT_TRUE(loaded(firstPage));
  // The page that stays still reloads from the store.
  Global::sendMessage(kTaskMsgTopicRows, base::Value());
  const auto shown = firstPage->subjectArr()[0];
  ASSERT_TRUE(waitFor([&] { return !firstPage->subjectArr().empty() && firstPage->subjectArr()[0] != shown; }));
  EXPECT_EQ(firstPage->subjectArr().size(), 2u);
}

}  // namespace
}  // namespace topic_list_test
