// A news item of the running app against the demo server: the home feed's first news item opens
// in the post browser on the school news page, which shows the item's full text and its readers'
// comments from the server, and a like reaches the server once and shows as "已喜欢" with the
// count the server keeps; a comment written in the composer shows and counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMNewsComments.h"
#include "UI/DigPost/Controllers/ItemedNewsDetailChildController.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"

namespace news_opening_test {
namespace {

// The first news item of the home feed's reply, as the feed's tile hands it on.
std::shared_ptr<DMNews> feedNews() {
  const base::Value item = base::Json::parse(R"({"id": "n1", "cid": "12", "title": "校园新闻：图书馆延长开放时间",
      "summary": "期末周图书馆开放到23点", "time": "1400000800000", "image": "<img src=\"/files/news1\">",
      "sm_w": 143, "sm_h": 100, "md_w": 286, "md_h": 200})");
  auto news = base::make<DMNews>();
  news->convertDataFromDic(item);
  return news;
}

class NewsOpeningTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ItemedNewsDetailChildController> page() const {
    return std::dynamic_pointer_cast<ItemedNewsDetailChildController>(
        Global::getController(ItemedNewsDetailChildController::staticClass()));
  }
};

TEST_F(NewsOpeningTest, AFeedNewsItemOpensWithItsTextCommentsAndLike) {
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto nav = home->navigationController();
  ASSERT_TRUE(nav);
  auto browser = std::dynamic_pointer_cast<PostBrowserController>(
      base::Class::named("PostBrowserController")->createInstance());
  ASSERT_TRUE(browser);
  browser->initWithJS(base::Value::dictionary({{"messageData", base::Value(std::static_pointer_cast<base::Object>(feedNews()))},
                                               {"usedForType", base::Value(1)},
                                               {"isInSpecialArea", base::Value(false)}}));
  nav->pushViewController(browser, true);
  ASSERT_TRUE(waitFor([&] { return page() && page()->summaryText() && !page()->summaryText()->text().empty(); }));
  auto shown = page();
  EXPECT_NE(shown->summaryText()->text().find("图书馆自本周一起延长开放时间"), std::string::npos) << shown->summaryText()->text();
  EXPECT_EQ(shown->detailNews()->title, "校园新闻：图书馆延长开放时间");
  ASSERT_TRUE(waitFor([&] { return shown->commentsArray().size() == 1; }));
  EXPECT_EQ(shown->commentsArray()[0]->content(), "太好了，终于不用抢座位了");
  EXPECT_EQ(shown->functionView()->getCommendationCount(), 5);
  EXPECT_EQ(shown->functionView()->getCommentCount(), 1);
  EXPECT_EQ(requestsTo("/20001/information/n1").size(), 1u);
  EXPECT_TRUE(shown->readFile().isDictionary()) << "the copy on disk";

  settle();
  auto* love = shown->functionView()->loveBtn();
  ASSERT_EQ(love->titleForState(ui::kControlStateNormal), "喜欢");
  tap(*love);
  ASSERT_TRUE(waitFor([&] { return love->titleForState(ui::kControlStateNormal) == "已喜欢" && love->isEnabled(); }));
  EXPECT_EQ(shown->functionView()->getCommendationCount(), 6);
  EXPECT_EQ(requestsTo("/20001/information/praise/n1").size(), 1u);
  tap(*love);
  settle(2.0);
  EXPECT_EQ(requestsTo("/20001/information/praise/n1").size(), 1u) << "a liked item sends nothing";

  // A comment from the composer shows at once and, once the server has it, counts.
  shown->actionComment();
  settle();
  auto composer = std::dynamic_pointer_cast<WriteCommentController>(nav->topViewController());
  ASSERT_TRUE(composer);
  composer->spaceTextContentTextView()->setText("我也去自习");
  auto* send = dynamic_cast<TabrinBarActionItem*>(composer->tabrinNavigationItem()->rightBarItems().front().get());
  ASSERT_TRUE(send);
  composer->handleTabrinBarActionItem(*send);
  ASSERT_TRUE(waitFor([&] { return shown->commentsArray().size() == 2 && shown->functionView()->getCommentCount() == 2; }));
  const auto& list = shown->commentsArray();
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const auto& c) { return c->content() == "我也去自习"; }));
  EXPECT_EQ(requestsTo("/20001/information/n1/comment").size(), 1u);
}

}  // namespace
}  // namespace news_opening_test
