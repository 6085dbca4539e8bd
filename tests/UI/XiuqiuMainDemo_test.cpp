// The catch-ball waterfall against the demo server, with the app's own folders: the first
// visit writes page 1 of the balls and pages on to the last one, the next visit shows page 1
// from disk before the server answers, and a ball the user throws goes to the top.
// PNG "ball-waterfall".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Xiuqiu/Controllers/XiuqiuMainController.h"
#include "UI/Xiuqiu/Views/XiuQiuViewCell.h"
#include "UI/Xiuqiu/Views/XiuqiuQuiltView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace xiuqiu_main_demo_test {
namespace {

using base::Value;

class XiuqiuMainDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<XiuqiuMainController> open() {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    EXPECT_TRUE(home);
    if (!home) return nullptr;
    auto screen = std::dynamic_pointer_cast<XiuqiuMainController>(
        base::Class::named("XiuqiuMainController")->createInstance());
    screen->initWithJS(Value::dictionary());
    home->navigationController()->pushViewController(screen, false);
    return screen;
  }
  static std::string file(int n) {
    return base::AppFolders::caches() + "/xiu_qiu/20001/" + std::to_string(n) + ".txt";
  }
  std::size_t areaRequests() {
    std::size_t n = 0;
    for (const auto& r : core.server().requests())
      if (r.path == "/20001/myspace/14/area") ++n;
    return n;
  }
};

TEST_F(XiuqiuMainDemoTest, PagesAreKeptOnDiskAndAThrownBallGoesToTheTop) {
  logIn("20001");
  auto screen = open();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return !screen->isRefreshing(); }));
  ASSERT_EQ(10u, screen->itemArray().size());
  const Value page1 = base::Json::parse(base::FileUtil::readText(file(1)).value_or(""));
  ASSERT_EQ(10u, page1["campusSpaceMessage"].count());
  // The newest sample ball: a 300 x 450 photo, a voice clip and a text that names two friends.
  const Value newest = page1["campusSpaceMessage"][0]["DispalyData"];
  EXPECT_EQ("214", newest["news_h"].stringValue());
  EXPECT_EQ("143", newest["news_w"].stringValue());
  EXPECT_EQ("/files/ball/b01_s.jpg", newest["imageURLString"].stringValue());
  EXPECT_EQ("63101", newest["newsId"].stringValue());
  // A ball whose text ends with two mentions: the title is the text without them.
  Value mentioning;
  for (const auto& entry : page1["campusSpaceMessage"].arrayRef()->items())
    if (entry["DispalyData"]["newsId"].stringValue() == "63104") mentioning = entry["DispalyData"];
  EXPECT_EQ("喜欢拍照，也喜欢被拍，抛个绣球看看缘分", mentioning["title"].stringValue());
  EXPECT_EQ("80", mentioning["news_h"].stringValue());
  EXPECT_FALSE(screen->beforeTime().empty());

  // Page 2 is not on disk: the server is asked with the cursor, and the reply becomes file 2.
  const std::string before = screen->beforeTime();
  screen->pullPsCollectionViewDidTriggerLoadMore(*screen->quiltView());
  ASSERT_TRUE(waitFor([&] { return screen->itemArray().size() == 12; }));
  bool cursorAsked = false;
  for (const auto& r : core.server().requests())
    if (r.path == "/20001/myspace/14/area" && r.target.find("before=" + before + "&limit=30") != std::string::npos)
      cursorAsked = true;
  EXPECT_TRUE(cursorAsked);
  EXPECT_TRUE(base::FileUtil::exists(file(2)));
  EXPECT_EQ("", screen->beforeTime()) << "the last page";

  // The tiles on screen, once their photos have come from the download host.
  auto& window = *ui::Application::sharedApplication().keyWindow();
  window.layoutIfNeeded();
  ASSERT_GE(screen->quiltView()->visibleCells().size(), 2u);
  ASSERT_TRUE(waitFor([&] {
    for (const auto& cell : screen->quiltView()->visibleCells())
      if (!std::dynamic_pointer_cast<XiuQiuViewCell>(cell)->photoView()->image()) return false;
    return true;
  }));
  settle();
  ASSERT_TRUE(waitUntilReachable(*screen->headerStrip(), screen->headerStrip()->convertPointToView(gfx::Point(29, 24), nullptr)));
  auto image = controls_test::renderScreen("ball-waterfall");
  ASSERT_TRUE(image);
  // The header strip in the common head's blue at the top of the screen, over the fixed
  // ball-area picture.
  const gfx::Rect strip = screen->headerStrip()->convertRectToView(screen->headerStrip()->bounds(), nullptr);
  EXPECT_EQ(25, strip.minY());
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(strip.minX() + 60, strip.minY() + 2, 20, 10), 0x2f, 0x6f, 0xb0, 40));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(0, 2, 320, 20), 0xd0, 0x40, 0x10, 40))
      << "the ball-area picture (a flower's warm petals)";
  bool left = false;
  bool right = false;
  for (const auto& cell : screen->quiltView()->visibleCells()) {
    auto tile = std::dynamic_pointer_cast<XiuQiuViewCell>(cell);
    ASSERT_TRUE(tile);
    const gfx::Rect r = tile->photoView()->convertRectToView(tile->photoView()->bounds(), nullptr);
    if (r.maxY() > 560 || r.minY() < 0 || r.height() < 40) continue;
    (r.midX() < 160 ? left : right) = true;
    // A photo of the download host, not the tile's flat grey, with the ball mark at x 114 of
    // the tile, 28 above the photo's foot.
    EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(r.midX() - 2, r.midY() - 2, 4, 4), 235, 235, 235, 4));
    ASSERT_FALSE(tile->contentTypeView()->isHidden());
    const gfx::Rect mark = tile->contentTypeView()->convertRectToView(tile->contentTypeView()->bounds(), nullptr);
    EXPECT_EQ(tile->convertRectToView(tile->bounds(), nullptr).minX() + 114, mark.minX());
    EXPECT_EQ(r.maxY() - 28, mark.minY());
    EXPECT_TRUE(controls_test::hasInk(*image, mark, 0xe0, 0x24, 0x5e, 60)) << "the ball mark";
  }
  EXPECT_TRUE(left && right) << "two columns of tiles";

  // The tiles scroll under the strip, which stays with its back button in reach.
  screen->quiltView()->setContentOffset(gfx::Point(0, 150));
  window.layoutIfNeeded();
  auto scrolled = controls_test::renderScreen("ball-waterfall-scrolled");
  ASSERT_TRUE(scrolled);
  EXPECT_EQ(screen->headerStrip()->convertRectToView(screen->headerStrip()->bounds(), nullptr), strip);
  controls_test::expectUnmovedPixels(
      *image, *scrolled, {{strip.minX() + 29, strip.midY()}, {strip.midX(), strip.midY()}, {160, 12}, {1, strip.midY()}});
  EXPECT_TRUE(controls_test::fingerReaches(window, gfx::Point(strip.minX() + 29, strip.minY() + 24), *screen->headerStrip()))
      << "the back button takes the tap";
  screen->quiltView()->setContentOffset(gfx::Point(0, 0));

  // The next visit: page 1 from disk at once.
  screen->navigationController()->popViewControllerAnimated(false);
  settle();
  const std::size_t asked = areaRequests();
  auto again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(10u, again->itemArray().size()) << "before the server answers";
  ASSERT_TRUE(waitFor([&] { return !again->isRefreshing(); }));
  EXPECT_EQ(asked + 1, areaRequests());
  EXPECT_FALSE(base::FileUtil::exists(file(2))) << "the first reply starts the files over";

  // A ball thrown the way the ball editor publishes it.
  auto number = base::make<ContentInfo>();
  number->contentType = "40";
  number->contentItem = "27";
  const Value items = Value::array({Value(ContentInfo::generateContentWithMessage("演示同学甲的新绣球")), Value(number)});
  auto post = DMSpace::generateSpacewithContentArray(items, 14, 0, "20001");
  Global::sendMessage(kTaskMsgHomePageShowPosted, Value(std::static_pointer_cast<base::Object>(post)));
  ASSERT_TRUE(waitFor([&] { return again->itemArray().size() == 11; }));
  EXPECT_EQ("演示同学甲的新绣球", again->itemArray()[0]->title);
  EXPECT_EQ("27", again->itemArray()[0]->getTheLuckyNumber());
  EXPECT_EQ("20001", again->itemArray()[0]->spaceContent->publisher);
}

}  // namespace
}  // namespace xiuqiu_main_demo_test
