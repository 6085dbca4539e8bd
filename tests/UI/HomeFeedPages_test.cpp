// The home's feed and topic pages on the real home against the demo server, driven by a finger:
// the featured page's tiles, its pull-to-refresh and load-more; a pull while an older page of
// the latest page is in flight; taps on a tile's body and band; a table of item kinds and the
// screen and record each opens; the topic page's stored rows, its composer button and the
// long-press delete of one's own topic after a reload. PNGs of both pages with pixel probes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/PK/Controllers/PhotoPKViewController.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/NovelThings/Controllers/NovelNewsPageController.h"
#include "UI/Main/Controller/HomeFeedPaging.h"
#include "UI/Main/Controller/HomeMsgPageController.h"
#include "UI/Main/Controller/HomeTopicController.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/Model/School.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Theater/Controllers/ChannelDetailController.h"
#include "UI/Xiuqiu/Controllers/BreakPageDetailController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace home_feed_pages_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::renderScreen;

// Lists the page's item ids in the order the paging holds them. A page whose paging does not exist
// yet gives an empty list, so a wait can ask for a non-empty list from the start without a null
// check.
std::vector<std::string> ids(const HomeMsgPageController& page) {
  std::vector<std::string> out;
  if (page.paging())
    for (const auto& n : page.paging()->newsArray()) out.push_back(n->newsId);
  return out;
}

// The helpers keep no controller of their own: they look the home up again through Global on every
// call and reach the stack, the top screen and the sub-pages from there. Apart from logInToHome()
// and home(), those that need the home dereference it unchecked, so a test has to log in first.
// driver, core, watch and settle() come from the base fixture.
class HomeFeedPagesTest : public apptest::DemoAppTest {
 protected:
  // Waits for the four sub-pages as well as for the home itself, since the tests fetch slots 0 to
  // 2 straight afterwards. A failed ASSERT in a helper leaves only the helper; the test body
  // carries on.
  void logInToHome() {
    logIn("20001");
    ASSERT_TRUE(waitFor([&] { return home() && home()->subPageCount() == 4; }));
  }
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  // Null when the slot holds a page of another class, as slot 2 does with its HomeTopicController.
  // The cast is therefore also the check that a slot carries a real feed page.
  std::shared_ptr<HomeMsgPageController> feedPage(unsigned slot) const {
    return std::dynamic_pointer_cast<HomeMsgPageController>(home()->subPageControllerInSlot(slot));
  }
  std::shared_ptr<ui::NavigationController> nav() const { return home()->navigationController(); }
  // Gives the class name of the top screen, which the tests compare with the opener's screen
  // constants. An empty stack gives an empty string, so a comparison fails instead of crashing.
  std::string topName() const {
    auto top = nav()->topViewController();
    return top ? top->className() : std::string();
  }
  const StandInScreen* topTarget() const {
    return dynamic_cast<const StandInScreen*>(nav()->topViewController().get());
  }
  // What the screen on top was opened with: a stand-in's argument, or what the post browser
  // hands its page.
  Value topArgument() const {
    // The casts run until one fits. Screens that keep a typed member have it wrapped under a key
    // such as "channelInfo" or "data", so the checks in the item table read one dictionary
    // whichever screen came up.
    if (auto* standIn = topTarget()) return standIn->argument();
    if (auto* browser = dynamic_cast<const PostBrowserController*>(nav()->topViewController().get()))
      return browser->childPageArgument();
    // The channel page keeps the channel it was opened with.
    if (auto* channel = dynamic_cast<const ChannelDetailController*>(nav()->topViewController().get()))
      return Value::dictionary({{"channelInfo", Value(std::static_pointer_cast<base::Object>(channel->channel()))}});
    // The waterfall page keeps the area it was opened with.
    if (auto* waterfall = dynamic_cast<const NovelNewsPageController*>(nav()->topViewController().get()))
      return Value::dictionary({{"newsType", Value(waterfall->newsType)}});
    // The hand-holding page keeps the post it was opened with.
    if (auto* couple = dynamic_cast<const BreakPageDetailController*>(nav()->topViewController().get()))
      return Value::dictionary({{"data", Value(std::static_pointer_cast<base::Object>(couple->breakSpace()))}});
    // A top screen of some other class ends here with an empty value. A table row that has a check
    // and opens such a screen needs its own branch above, or the check has nothing to read.
    return Value();
  }
  void backToHome() {
    // Popping without animation and then settling puts the home back on top before the next step
    // reads topName() or measures a tile.
    nav()->popToRootViewControllerAnimated(false);
    settle();
  }
  // Requests whose path ends with `end` and whose query has key=value (any query when key is "").
  int requestsEnding(const std::string& end, const std::string& key = "", const std::string& value = "") {
    // Counts over the server's whole request log, including what the login and the start fetched.
    // A test that wants to see one action's request takes a count beforehand and looks for a rise.
    int n = 0;
    for (const auto& r : core.server().requests()) {
      if (!r.path.ends_with(end)) continue;
      if (!key.empty() && r.queryValue(key) != value) continue;
      ++n;
    }
    return n;
  }
  // Once the notice strip that slides in after a login has gone from over the view.
  bool uncovered(const ui::View& view) {
    auto window = ui::Application::sharedApplication().keyWindow();
    // The centre is worked out once, in window coordinates, before the waiting starts. The view
    // must therefore stay where it is while the hit test is repeated.
    const gfx::Rect r = view.convertRectToView(view.bounds(), nullptr);
    if (!noticeStripGone()) return false;
    return waitFor([&] {
      // The view counts as reachable when the hit at its centre is the view itself or something
      // inside it, such as a button's label. A hit on anything laid over it keeps the wait going.
      ui::View* hit = window->hitTest(gfx::Point(r.midX(), r.midY()));
      return hit && (hit == &view || hit->isDescendantOfView(&view));
    });
  }
  // The home's refresh button, as a user taps it.
  void refreshShownPage() {
    // A tap while something still covers the button would land on the cover, so the button has to
    // be reachable before the finger goes down.
    ASSERT_TRUE(uncovered(*home()->updateBtn()));
    ASSERT_TRUE(driver->tap(*home()->updateBtn()));
  }
  bool idle(const HomeMsgPageController& page) {
    // False until paging exists, so a wait on idle() also covers the time before the page is set
    // up. The pulled header's reloading() is a separate flag that is not looked at here; tests
    // that pull wait for both.
    return page.paging() && page.paging()->pending() == HomeFeedPaging::Request::None && !page.refreshing();
  }
  // Scrolls the row's tile into the middle of the screen; answers its frame in the window.
  gfx::Rect showTile(HomeMsgPageController& page, std::size_t row) {
    auto quilt = page.quiltView();
    auto cell = quilt->cellAtIndexPath(ui::IndexPath(0, row));
    if (!cell) {
      // ASSERT needs a function returning void, so the failure is recorded by hand and the caller
      // goes on with an empty rectangle.
      ADD_FAILURE() << "no tile for row " << row;
      return {};
    }
    // Puts the tile's top 150 points below the quilt's top, but does not scroll above the start: a
    // tile at 400 gives offset 250, one at 90 gives 0.
    quilt->setContentOffset(gfx::Point(0, std::max(0.0, cell->frame().minY() - 150)));
    settle();
    // The cell is asked for again and measured after the scroll, because its place in the window
    // depends on the offset just set.
    cell = quilt->cellAtIndexPath(ui::IndexPath(0, row));
    return cell->convertRectToView(cell->bounds(), nullptr);
  }
};

// ---- the feed pages --------------------------------------------------------------------------

TEST_F(HomeFeedPagesTest, TheFeaturedPageShowsItsTilesAndAPullFetchesTheFirstPageAgain) {
  logInToHome();
  auto hot = feedPage(0);
  auto latest = feedPage(1);
  ASSERT_TRUE(hot && latest) << "both feed pages are the real page";
  // Slot and type numbers run opposite ways: slot 0 is the featured page with type 1, slot 1 the
  // latest page with type 0.
  EXPECT_EQ(hot->pageType(), 1);
  EXPECT_EQ(latest->pageType(), 0);
  refreshShownPage();
  ASSERT_TRUE(waitFor([&] { return idle(*hot) && !ids(*hot).empty(); }));
  EXPECT_EQ(ids(*hot), (std::vector<std::string>{"h1", "h2"}));
  // At least one, not exactly one, because the log also holds whatever was fetched before the
  // refresh button was tapped.
  EXPECT_GE(requestsEnding("/20001/campus/myspace/hotpage", "index", "0"), 1);
  EXPECT_EQ(requestsEnding("/20001/campus/myspace/hotpage", "index", "1"), 0) << "no older page yet";

  // The tiles are the items, in rows of the waterfall.
  settle();
  auto tiles = hot->quiltView()->visibleCells();
  ASSERT_FALSE(tiles.empty());
  for (const auto& tile : tiles) EXPECT_TRUE(std::dynamic_pointer_cast<TMPhotoQuiltViewCell>(tile));
  EXPECT_FALSE(hot->itemAtRow(2)) << "a row past the end has no item";

  // The title is shown and given time to settle before the tile is measured, so that the frame and
  // the picture rendered later belong to the same layout.
  home()->showTitle(true);
  settle(0.3);
  const gfx::Rect first = showTile(*hot, 0);
  // The tile's picture comes from the demo download host.
  auto firstTile = std::dynamic_pointer_cast<TMPhotoQuiltViewCell>(hot->quiltView()->cellAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(firstTile);
  // Having an image is not enough, since default_image would satisfy that too. Without this wait
  // the pixel probe further down could look at the placeholder instead of the downloaded picture.
  ASSERT_TRUE(waitFor([&] {
    auto* photo = firstTile->photoView();
    return photo && photo->image() && photo->image() != gfx::Image::named("default_image");
  })) << "the tile's picture arrives";
  settle();
  auto image = renderScreen("home-featured-page");
  ASSERT_TRUE(image);
  // The probed areas are counted up from the tile's bottom edge. For a tile ending at y 400 the
  // footer is sought from 360 to 396 and the caption from 320 to 350, so the two areas do not
  // overlap and neither text can pass for the other.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(first.minX() + 8, first.maxY() - 40, first.width() - 16, 36), 0x80, 0x80, 0x80, 80))
      << "the tile's footer text";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(first.minX() + 4, first.maxY() - 80, first.width() - 8, 30), 0x40, 0x40, 0x40, 40))
      << "the post's caption over the footer";
  // Measured without another scroll, so the second tile has to be present at the offset chosen for
  // the first. Both frames then refer to the same scroll position and can be compared.
  const gfx::Rect second = hot->quiltView()->cellAtIndexPath(ui::IndexPath(0, 1))->convertRectToView(
      hot->quiltView()->cellAtIndexPath(ui::IndexPath(0, 1))->bounds(), nullptr);
  EXPECT_GT(second.minX(), first.maxX()) << "the second item heads the second column";
  // The probe sits in the middle of the tile, 40 points below its top. It tells picture from
  // ground by colour, so the demo picture must not be close to the ground's grey at that spot.
  EXPECT_FALSE(probe(*image, first.midX(), first.minY() + 40).near(0xeb, 0xeb, 0xeb, 24))
      << "the picture is drawn, not the bare ground";

  // A finger pulls the page down past the header's threshold from the top.
  hot->quiltView()->setContentOffset(gfx::Point(0, 0));
  settle();
  // The same request has already gone out at least once, so only a rise above this count shows
  // that the pull caused a fetch.
  const int before = requestsEnding("/20001/campus/myspace/hotpage", "index", "0");
  const double pulledAt = base::Clock::now();
  // The finger moves straight down, x staying at 160 while y goes from 330 to 540, a drag of 210
  // points.
  driver->drag({gfx::Point(160, 330), gfx::Point(160, 380), gfx::Point(160, 450), gfx::Point(160, 540)}, 1.0, 0.3);
  // The request is awaited before idleness. The page is idle until the pull takes effect, so
  // waiting for idle() alone could succeed at once and check the old state.
  ASSERT_TRUE(waitFor([&] { return requestsEnding("/20001/campus/myspace/hotpage", "index", "0") > before; }));
  ASSERT_TRUE(waitFor([&] { return idle(*hot) && !hot->reloading(); }));
  EXPECT_EQ(ids(*hot), (std::vector<std::string>{"h1", "h2"})) << "the files were replaced by page 1 alone";
  EXPECT_EQ(hot->paging()->lastPage(), 1);
  EXPECT_EQ(hot->refreshHeaderView()->state(), EGORefreshTableHeaderView::kNormal);
  EXPECT_GE(hot->lastUpdateDate(), pulledAt) << "the pulled reply is the last update";

  // Load-more asks for the older featured page; its reply is page 2, shown under page 1.
  auto quilt = hot->quiltView();
  // The footer's trigger is called directly, with the quilt's own load-more view, so the test does
  // not depend on scrolling to the end.
  quilt->loadMoreTableFooterDidTriggerLoadMore(*quilt->loadMoreView());
  ASSERT_TRUE(waitFor([&] { return idle(*hot) && !quilt->pullTableIsLoadingMore(); }));
  // The engine sends the page's "index=-1" as the index after the last one it was given.
  EXPECT_EQ(requestsEnding("/20001/campus/myspace/hotpage", "index", "1"), 1);
  // Page 2 holds the demo's older posts, under page 1 and none of page 1's again.
  std::vector<std::string> shown{"h1", "h2"};
  // Odd numbers carry h1 and even ones h2: i = 1 gives "h1-older-1" and i = 20 gives
  // "h2-older-20". With the two items of page 1 that makes 22 ids, compared in order.
  for (int i = 1; i <= 20; ++i) shown.push_back(std::string(i % 2 ? "h1" : "h2") + "-older-" + std::to_string(i));
  EXPECT_EQ(ids(*hot), shown);
  EXPECT_EQ(hot->paging()->lastPage(), 2);
}

// The server holds back the reply to the older page, which keeps that request in flight for as
// long as the test needs. Without the hold the reply could arrive before the pull, and the refusal
// would not be exercised.
TEST_F(HomeFeedPagesTest, APullWhileAnOlderPageIsLoadingWaitsForItAndTakesNoReplyForPageOne) {
  logInToHome();
  auto latest = feedPage(1);
  ASSERT_TRUE(latest);
  // The start shows the featured page, so the latest page is brought on screen first and its page
  // 1 awaited.
  home()->scrollToPageAtIndex(1);
  ASSERT_TRUE(waitFor([&] { return idle(*latest) && !ids(*latest).empty(); }));
  EXPECT_EQ(ids(*latest), (std::vector<std::string>{"n1", "p1", "p2", "p3"}));
  const int firstPages = requestsEnding("/20001/campus/myspace/home", "after", "1");

  // Both pages of this list come from the same path and differ in their query. The hold is
  // therefore set after page 1 has arrived; set earlier, it could stall that reply as well.
  core.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/20001/campus/myspace/home");
  auto quilt = latest->quiltView();
  quilt->loadMoreTableFooterDidTriggerLoadMore(*quilt->loadMoreView());
  EXPECT_EQ(latest->paging()->pending(), HomeFeedPaging::Request::OlderPage);
  // The pull is refused while the older page is in flight; the header keeps loading.
  latest->egoRefreshTableHeaderDidTriggerRefresh(*latest->refreshHeaderView());
  // Two states move apart here: the header already counts as reloading, while the paging still has
  // the older page as its one pending request. The release below has to end both, which the next
  // wait checks.
  EXPECT_TRUE(latest->reloading());
  EXPECT_EQ(latest->paging()->pending(), HomeFeedPaging::Request::OlderPage);
  core.server().releaseHeldReplies();

  ASSERT_TRUE(waitFor([&] { return idle(*latest) && !latest->reloading() && !quilt->pullTableIsLoadingMore(); }));
  // The query key tells the two requests apart: "before" asks for older items, "after" for page 1.
  // One "before" and an unchanged number of "after" show that the pull was not queued up and sent
  // later.
  EXPECT_EQ(requestsEnding("/20001/campus/myspace/home", "before", "1400000000000"), 1);
  EXPECT_EQ(requestsEnding("/20001/campus/myspace/home", "after", "1"), firstPages) << "no second request";
  EXPECT_EQ(latest->paging()->lastPage(), 2) << "the older reply is page 2";
  // The demo's older posts stand under page 1, and no item twice.
  const std::vector<std::string> shown = ids(*latest);
  // Guards the range below, which reads the first four entries.
  ASSERT_GT(shown.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4),
            (std::vector<std::string>{"n1", "p1", "p2", "p3"}));
  // A set drops repeats, so equal sizes mean that no id occurs twice.
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
}

// The student publishes from the featured page, the one a start shows: the latest page has
// never been shown, and still says how the post went.
TEST_F(HomeFeedPagesTest, APublishedPostIsToldOfWhileTheLatestPageWasNeverShown) {
  logInToHome();
  auto latest = feedPage(1);
  ASSERT_TRUE(latest);
  // This is the premise of the test. If the view were already loaded, the toasts would say nothing
  // about a page that has not been shown.
  ASSERT_FALSE(latest->isViewLoaded()) << "the start shows the featured page alone";
  std::vector<std::string> toasts;
  // The presenter writes into the local vector by reference, and the call hands back the previous
  // presenter for restoring.
  auto saved = ResourceHandler::setToastPresenter([&](const std::string& text, bool) { toasts.push_back(text); });
  // The same reply goes out with each result code, so the differing toasts can come from the code
  // alone: 0 tells of success, 96 of too few points, 1 of a failed upload.
  const Value reply = Value::dictionary(
      {{"status", "0"},
       {"spacemessage", Value::dictionary({{"message", "mine"}, {"owner", "20001"}, {"message_type", 0},
                                           {"space_type", 0}})}});
  const struct {
    int result;
    const char* toast;
  } cases[] = {{0, "成功show到首页"}, {96, "积分不够，创建PK帖失败"}, {1, "上传失败"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // Emptied for each case, so that the comparison below demands exactly one toast and not merely
    // the right one among several.
    toasts.clear();
    Global::sendMessageToControllers(kTaskMsgHomePageShowPosted, c.result, reply);
    settle();
    EXPECT_EQ(toasts, (std::vector<std::string>{c.toast}));
  }
  // Must run before the vector goes out of scope, since the installed presenter refers to it. The
  // checks above are EXPECTs, which let the test go on after a failure, so this line is still
  // reached.
  ResourceHandler::setToastPresenter(std::move(saved));
  EXPECT_FALSE(latest->isViewLoaded()) << "the word alone: the page loads when it is shown";
}

TEST_F(HomeFeedPagesTest, ATapOnATilesBodyOpensTheItemAndOnItsBandWhereItComesFrom) {
  logInToHome();
  auto hot = feedPage(0);
  refreshShownPage();
  ASSERT_TRUE(waitFor([&] { return idle(*hot) && ids(*hot).size() == 2; }));
  settle();

  // The body of h1 (a personal post): the post browser with the post.
  gfx::Rect tile = showTile(*hot, 0);
  // Touch down and touch up are sent separately so that the highlight can be looked at in between.
  // The point 30 below the tile's top is in the body; the band taps further down use 20 above its
  // bottom.
  driver->touchDown({gfx::Point(tile.midX(), tile.minY() + 30)});
  auto cell = hot->quiltView()->cellAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  // The highlight is expected as the cell's last subview, the topmost one. Holding on to it here
  // allows the later check that it has lost its superview.
  auto overlay = cell->subviews().back();
  EXPECT_NEAR(overlay->alpha(), 0.3, 1e-9) << "the touched zone is highlighted";
  driver->touchUp();
  // Checked before settle() on purpose: the opening is due on a later turn, and settle() is what
  // lets that turn run.
  EXPECT_EQ(topName(), "HomePageViewController") << "the body opens on a later turn";
  settle();
  ASSERT_EQ(topName(), HomeFeedItemOpener::kPostBrowser);
  EXPECT_EQ(hot->selectedIndex(), 0);
  EXPECT_FALSE(overlay->superview()) << "the highlight went away";
  auto post = std::dynamic_pointer_cast<DMPersonalSpace>(topArgument()["messageData"].object());
  ASSERT_TRUE(post);
  EXPECT_EQ(post->messageId, "h1");
  EXPECT_EQ(topArgument()["usedForType"].intValue(), 1);
  backToHome();

  // The band of h1: the publisher's space.
  tile = showTile(*hot, 0);
  // Tile h1 was opened by its body above and now by its band, so the two zones of one tile are
  // shown to lead to different screens.
  driver->tap(gfx::Point(tile.midX(), tile.maxY() - 20));
  settle();
  EXPECT_EQ(topName(), HomeFeedItemOpener::kSpace);
  backToHome();

  // The band of h2 (a topic) opens the topic like its body.
  tile = showTile(*hot, 1);
  driver->tap(gfx::Point(tile.midX(), tile.maxY() - 20));
  settle();
  ASSERT_EQ(topName(), HomeFeedItemOpener::kPostBrowser);
  auto topic = std::dynamic_pointer_cast<DMTopic>(topArgument()["messageData"].object());
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->messageId, "h2");
}

// ---- opening items of every kind -------------------------------------------------------------

std::shared_ptr<News> item(const std::string& messageType, const std::string& spaceType) {
  // The item carries something for many kinds at once, and message_type and space_type pick which
  // is used. A table row then needs to change just the one field that matters to it.
  auto n = base::make<News>();
  n->newsId = "m1";
  n->message_type = messageType;
  n->space_type = spaceType;
  n->time = "1400000000000";
  // The owner differs from the publisher 20002 on purpose, so a check can tell which one was used:
  // posts and the contest entry take 20002, the campus hall's activity request takes a1.
  n->owner = "a1";
  n->realtimeInfo = base::make<RealTimeInfo>();
  n->realtimeInfo->commendation_count = "4";
  n->realtimeInfo->comment_count = "2";
  n->realtimeInfo->commendation_flag = "1";
  n->spaceContent = base::make<CampusSpaceContent>();
  n->spaceContent->publisher = "20002";
  n->spaceContent->name = "小红";
  n->spaceContent->setSchool(base::make<School>());
  n->spaceContent->school()->depart_name = "计算机系";
  const auto element = [](int type, const std::string& key, const std::string& value) {
    return Value::dictionary({{"type", Value(type)}, {key, Value(value)}});
  };
  // The order and the repeats matter. File f1 appears both as element 41 and as element 7, which
  // lets a topic show that its cover is not listed twice, and two links of type 53 show which one
  // is kept.
  Value content = Value::array();
  content.append(element(12, "message", "标题"));
  content.append(element(0, "message", "正文"));
  content.append(element(41, "item", "f1"));
  content.append(Value::dictionary({{"type", Value(7)}, {"item", Value("f1")},
                                    {"object_data", Value("{\"uri\":\"/files/f1.jpg\",\"type\":3}")}}));
  // The metadata is JSON inside a string inside another JSON string, hence the doubled escaping.
  // The topic case reads srcWidth as 8, which works only after both layers have been parsed.
  content.append(Value::dictionary({{"type", Value(7)}, {"item", Value("f2")},
                                    {"object_data", Value("{\"uri\":\"/files/f2.jpg\",\"type\":3,\"meta_data\":\"{\\\"srcWidth\\\":8}\"}")}}));
  content.append(element(53, "message", "http://one"));
  content.append(element(53, "message", "http://two"));
  // The contest entry case expects this value back as "_activity_id".
  content.append(element(56, "message", "act9"));
  // The element list sits two levels down, under "content" within "content", beside the update
  // mark that the personal post case reads as "u1".
  n->novelSpaceDic = Value::dictionary(
      {{"owner", Value("20002")}, {"content", Value::dictionary({{"update", Value("u1")}, {"content", content}})}});
  return n;
}

TEST_F(HomeFeedPagesTest, EachItemKindOpensItsScreenWithItsRecord) {
  logInToHome();
  // The opener is called directly on the home's navigation stack, so the table tests the choice of
  // screen and record without tiles or touches.
  HomeFeedItemOpener opener(nav(), home().get());
  using Check = std::function<void(const Value& argument)>;
  const auto messageData = [](const Value& argument) { return argument["messageData"].object(); };
  // One row of the table: band chooses between openBand and openBody, and a null check means that
  // the screen's name is the whole expectation. Most checks capture the local messageData by
  // reference, so the table must stay within this test.
  struct Case {
    const char* name;
    std::shared_ptr<News> news;
    bool band;
    std::string screen;  // "" opens nothing
    Check check;
  };
  // Changes the item in place and hands it back, so that a row stays one expression. Each row
  // calls item() anew, and no change reaches another row.
  const auto with = [](std::shared_ptr<News> n, const std::function<void(News&)>& change) {
    change(*n);
    return n;
  };
  const Case cases[] = {
      {"news item", with(item("0", "0"), [](News& n) { n.cid = "12"; n.imageURL = "/files/n.jpg"; }), false,
       HomeFeedItemOpener::kPostBrowser,
       [&](const Value& a) {
         // The cid alone decides between the first two rows: "12" gives a DMNews, "0" a
         // DMPersonalSpace, with the same message and space types.
         auto news = std::dynamic_pointer_cast<DMNews>(messageData(a));
         ASSERT_TRUE(news);
         EXPECT_EQ(news->newsId, "m1");
         EXPECT_EQ(news->image(), "/files/n.jpg");
       }},
      {"personal post, cid 0", with(item("0", "0"), [](News& n) { n.cid = "0"; n.newerFlag = "1"; }), false,
       HomeFeedItemOpener::kPostBrowser,
       [&](const Value& a) {
         auto post = std::dynamic_pointer_cast<DMPersonalSpace>(messageData(a));
         ASSERT_TRUE(post);
         // The body text comes from the element of type 0, not from the title in the element of
         // type 12.
         EXPECT_EQ(post->content(), "正文");
         EXPECT_EQ(post->owner, "20002");
         EXPECT_EQ(post->update, "u1");
         EXPECT_EQ(post->commendationCount, 4);
         EXPECT_EQ(post->newerFlag, 1);
         // Eight elements go in and three are listed: the text, f1 and f2. The title, the element
         // of type 41, both links and the activity id are left out.
         EXPECT_EQ(post->contentArray.count(), 3u) << "text and two files";
         EXPECT_EQ(post->extendInfo["shareLink"].stringValue(), "http://two") << "the later link";
       }},
      {"campus post", item("0", "4"), false, HomeFeedItemOpener::kPostBrowser,
       [&](const Value& a) {
         auto post = std::dynamic_pointer_cast<DMCampusSpace>(messageData(a));
         ASSERT_TRUE(post);
         EXPECT_EQ(post->departName, "计算机系");
         EXPECT_EQ(post->commendationFlag, "1");
         EXPECT_EQ(post->spaceType, 4);
       }},
      {"reduced post", item("6203", "0"), false, HomeFeedItemOpener::kPostBrowser,
       [&](const Value& a) {
         auto post = std::dynamic_pointer_cast<DMPersonalSpace>(messageData(a));
         ASSERT_TRUE(post);
         // The item carries the same two links as the personal post above, so the missing
         // extendInfo is due to the message type.
         EXPECT_FALSE(post->extendInfo.isPresent()) << "no share link kept";
         EXPECT_EQ(post->messageType, 6203);
       }},
      {"topic", item("15", "0"), false, HomeFeedItemOpener::kPostBrowser,
       [&](const Value& a) {
         auto topic = std::dynamic_pointer_cast<DMTopic>(messageData(a));
         ASSERT_TRUE(topic);
         EXPECT_EQ(topic->title(), "标题");
         ASSERT_TRUE(topic->coverInfo);
         EXPECT_EQ(topic->coverInfo->contentItem, "f1");
         ASSERT_EQ(topic->contentArray.count(), 2u) << "the cover's file is not listed again";
         auto file = std::dynamic_pointer_cast<ContentInfo>(topic->contentArray[1].object());
         ASSERT_TRUE(file);
         EXPECT_EQ(file->contentItem, "f2");
         EXPECT_EQ(file->metaData["srcWidth"].intValue(), 8);
       }},
      // The test page itself holds the test (tests/UI/FunTestsDemo_test.cpp).
      {"fun test", item("0", "7"), false, HomeFeedItemOpener::kGameDetail, nullptr},
      {"hand holding", item("13", "0"), false, HomeFeedItemOpener::kHandHolding,
       [&](const Value& a) { EXPECT_TRUE(std::dynamic_pointer_cast<DMBreakSpace>(a["data"].object())); }},
      {"channel",
       with(item("9", "0"),
            [](News& n) {
              // The record is replaced whole, and its owner is a dictionary with an id here, where
              // item() has a plain string. The next row keeps the attachment type but drops the
              // record, and then nothing opens.
              n.attachmentType = "29";
              n.novelSpaceDic = Value::dictionary({{"id", "9001"}, {"owner", Value::dictionary({{"id", "20002"}})}});
            }),
       false, HomeFeedItemOpener::kChannel,
       [&](const Value& a) {
         auto channel = a["channelInfo"].objectAs<DMChannel>();
         ASSERT_TRUE(channel);
         EXPECT_EQ(channel->channel_id, "9001");
         ASSERT_TRUE(channel->owner);
         EXPECT_EQ(channel->owner->user_id, "20002");
       }},
      {"channel without its record", with(item("9", "0"), [](News& n) { n.attachmentType = "29"; n.novelSpaceDic = Value(); }),
       false, "", nullptr},
      {"activity post outside the hall", item("1712", "0"), false, "", nullptr},
      {"unknown kind", item("77", "0"), false, "", nullptr},
      {"contest entry without its link", with(item("210", "0"), [](News& n) { n.novelSpaceDic = Value(); }), false, "", nullptr},
      {"band of a fun test", item("0", "7"), true, HomeFeedItemOpener::kGameMain, nullptr},
      {"band of news 435", with(item("0", "0"), [](News& n) { n.cid = "435"; }), true, HomeFeedItemOpener::kNewsWaterfall,
       [&](const Value& a) { EXPECT_EQ(a["newsType"].intValue(), 58); }},
      {"band of news 31", with(item("0", "0"), [](News& n) { n.cid = "31"; }), true, HomeFeedItemOpener::kNewsList,
       nullptr},
      {"band of news 0", with(item("0", "0"), [](News& n) { n.cid = "0"; }), true, "", nullptr},
      {"band of a post", item("0", "0"), true, HomeFeedItemOpener::kSpace, nullptr},
      {"band of a topic", item("15", "0"), true, HomeFeedItemOpener::kPostBrowser,
       [&](const Value& a) { EXPECT_TRUE(std::dynamic_pointer_cast<DMTopic>(messageData(a))); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Going home first matters most for rows that open nothing: they expect the home on top and
    // would otherwise find the screen of the row before.
    backToHome();
    if (c.band) {
      opener.openBand(*c.news);
    } else {
      opener.openBody(*c.news);
    }
    settle();
    if (c.screen.empty()) {
      EXPECT_EQ(topName(), "HomePageViewController");
      continue;
    }
    EXPECT_EQ(topName(), c.screen);
    // An ASSERT that fails inside a check leaves only that check, and the loop goes on to the next
    // row. The ASSERT just below stands in the test body and would end the whole test.
    if (c.check) {
      ASSERT_TRUE(topArgument().isDictionary());
      c.check(topArgument());
    }
  }
  backToHome();

  // A duel converts its post once: the second tap shows the same record.
  auto duel = item("4000", "0");
  opener.openBody(*duel);
  settle();
  ASSERT_EQ(topName(), HomeFeedItemOpener::kDuel);
  // Looks the top screen up afresh on each call, because the first duel page is popped before the
  // second one is opened.
  auto duelPage = [this] { return dynamic_cast<const PhotoPKViewController*>(nav()->topViewController().get()); };
  ASSERT_TRUE(duelPage());
  auto first = duelPage()->pkSpace();
  EXPECT_TRUE(first);
  // The raw record is gone after the first opening, so the second tap has nothing to convert again
  // and must use the stored one. The comparison after the second tap confirms that it is the same
  // object.
  EXPECT_FALSE(duel->novelSpaceDic.isPresent());
  backToHome();
  opener.openBody(*duel);
  settle();
  ASSERT_TRUE(duelPage());
  EXPECT_EQ(duelPage()->pkSpace(), first);
  backToHome();

  // A contest entry opens the contestant page of its publisher and linked activity.
  const std::size_t contestants = watch->of(kTaskMsgActivityUserDetail).size();
  // The test lets go of the item as soon as this call returns, before settle() runs, so work left
  // for a later turn cannot count on this reference.
  opener.openBody(*item("200", "0"));
  settle();
  // The watch also holds earlier messages, so exactly one more than the count taken before the
  // call is asked for, and the last one is read.
  ASSERT_EQ(watch->of(kTaskMsgActivityUserDetail).size(), contestants + 1);
  const Value detail = watch->of(kTaskMsgActivityUserDetail).back().arg;
  EXPECT_EQ(detail["_user_id"].stringValue(), "20002");
  EXPECT_EQ(detail["_activity_id"].stringValue(), "act9");

  // An activity post of the campus hall asks for the activity behind it by its owner.
  opener.openBody(*item("1707", "4"));
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/campus/activity/a1/0/information").size() == 1; }));
  EXPECT_EQ(requestsTo("/20001/campus/activity/a1/0/information").size(), 1u);
}

// ---- the topic page --------------------------------------------------------------------------

TEST_F(HomeFeedPagesTest, TheTopicPageListsStoredTopicsWritesOneAndDeletesOnlyTheUsersOwn) {
  logInToHome();
  auto topics = std::dynamic_pointer_cast<HomeTopicController>(home()->subPageControllerInSlot(2));
  ASSERT_TRUE(topics);
  home()->scrollToPageAtIndex(2);
  // Waits for the rows and for the end of the refresh, since stored rows may be listed while a
  // refresh is still running.
  ASSERT_TRUE(waitFor([&] { return topics->subjectArr().size() == 2 && !topics->refreshing(); }));
  EXPECT_EQ(topics->subjectArr()[0]->messageId, "t1") << "newest first";
  EXPECT_EQ(topics->subjectArr()[1]->messageId, "t2");
  ASSERT_TRUE(topics->subjectArr()[0]->coverInfo) << "rows come back with their covers";
  // An unset time becomes an empty string and fails as a plain mismatch. The saved "homepageTopic"
  // value checked next is the larger of the two times, so the two marks must not be mixed up.
  EXPECT_EQ(topics->beforeTime().value_or(""), "1400000000000");
  EXPECT_EQ(CampusSingleton::sharedInstance()->currentUserDataForKey("homepageTopic").stringValue(), "1400000900000");
  auto table = topics->loadMoreTableView();
  settle();

  // Works like showTile() with 120 points of room above the row: a row at 300 gives offset 180. It
  // is a lambda that returns a value, so a missing cell is noted by EXPECT and answered with an
  // empty rectangle.
  const auto showRow = [&](std::size_t row) {
    const gfx::Rect r = table->rectForRowAtIndexPath(ui::IndexPath(0, row));
    table->setContentOffset(gfx::Point(0, std::max(0.0, r.minY() - 120)));
    settle();
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath(0, row));
    EXPECT_TRUE(cell) << row;
    return cell ? cell->convertRectToView(cell->bounds(), nullptr) : gfx::Rect();
  };

  // The notice strip has to be gone before the screen is rendered and before the long presses, or
  // it could cover what is probed or touched.
  ASSERT_TRUE(uncovered(*home()->updateBtn()));
  home()->showTitle(true);
  settle(0.3);
  const gfx::Rect firstRow = showRow(0);
  auto image = renderScreen("home-topic-page");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(firstRow.minX(), firstRow.minY(), firstRow.width(), 60), 0, 0, 0, 40))
      << "the topic's title";
  // This area begins 30 points above the first row and reaches 2 points into it, so it covers the
  // lower part of the section header and the border between the two.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(firstRow.minX(), firstRow.minY() - 30, firstRow.width(), 32), 58, 113, 162, 20))
      << "the section header's blue line and button title";

  // Someone else's topic: the row is noted, no menu.
  gfx::Rect r = showRow(1);
  driver->longPress(gfx::Point(r.midX(), r.midY()), 1.0);
  settle();
  // The press is recorded for a foreign topic too. It is deleteTarget() that separates the cases,
  // so selectRow() alone does not mean that a deletion is possible.
  EXPECT_EQ(topics->selectRow(), 1);
  EXPECT_FALSE(topics->deleteTarget());
  EXPECT_FALSE(ui::EditMenu::shared().isMenuVisible());

  // One's own topic: the menu offers delete; a reload before the command changes nothing.
  r = showRow(0);
  driver->longPress(gfx::Point(r.midX(), r.midY()), 1.0);
  settle();
  EXPECT_EQ(topics->selectRow(), 0);
  ASSERT_TRUE(ui::EditMenu::shared().isMenuVisible());
  // Keeps hold of the row object from before the reload. The reloaded list has a different object
  // for the same topic, and the comparison in the wait below uses that to tell when the reload has
  // happened.
  const auto shown = topics->subjectArr()[0];
  Global::sendMessage(kTaskMsgTopicRows, Value());
  ASSERT_TRUE(waitFor([&] { return !topics->subjectArr().empty() && topics->subjectArr()[0] != shown; }));
  // The command is given by its action name while the row objects have already been replaced. The
  // DELETE for t1 awaited below shows that the topic picked by the long press survived the reload.
  ASSERT_TRUE(ui::EditMenu::shared().performAction("delete:"));
  ui::EditMenu::shared().setMenuVisible(false);
  // Fixes the reported network state as reachable, whatever the test machine's own is, before the
  // DELETE is awaited.
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  ASSERT_TRUE(waitFor([&] {
    for (const auto& req : core.server().requests())
      if (req.method == "DELETE" && req.path == "/20001/myspace/t1") return true;
    return false;
  }));
  ASSERT_TRUE(waitFor([&] { return topics->subjectArr().size() == 1; })) << "the row goes once the server agrees";
  EXPECT_EQ(topics->subjectArr()[0]->messageId, "t2");

  // The section header's button writes a topic.
  table->setContentOffset(gfx::Point(0, 0));
  settle();
  auto header = table->tableHeaderView();
  ASSERT_TRUE(header);
  std::shared_ptr<ui::Button> write;
  // A std::function because the search calls itself for each subview, which a plain lambda held in
  // auto cannot do by name.
  const std::function<void(ui::View&)> find = [&](ui::View& v) {
    for (const auto& sub : v.subviews()) {
      // The cast is null for views that are not buttons, and the exact title singles out the right
      // one. The walk does not stop at a match, so a later button with the same title would
      // replace an earlier one.
      if (auto b = std::dynamic_pointer_cast<ui::Button>(sub); b && b->titleForState(ui::kControlStateNormal) == "话题投稿") write = b;
      find(*sub);
    }
  };
  // The walk starts at the table, so it also reaches a section header that is not part of the
  // table's own header view.
  find(*table);
  ASSERT_TRUE(write);
  ASSERT_TRUE(driver->tap(*write));
  settle();
  EXPECT_EQ(topName(), "WriteTopicController");
}

}  // namespace
}  // namespace home_feed_pages_test
