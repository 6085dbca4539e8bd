// The hand-holding list and its row: photo and row heights, a row filled from a post (counters,
// signs, age) and reused for a post without signs; the list showing the stored posts at once,
// switching to a refreshed first page without going blank, paging on to the end, a pull before
// any first page, a row opening the post's detail; the demo server's posts paged and opened.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Views/TabrinLabel.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/DAO/BreakAreaDao.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/PK/Models/PKPageItem.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Xiuqiu/Controllers/BreakPageController.h"
#include "UI/Xiuqiu/Controllers/BreakPageDetailController.h"
#include "UI/Xiuqiu/Views/BreakPageCell.h"
#include "tests/Core/BreakPostSamples.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace xiuqiu_break_list_test {
namespace {

using base::Value;
using break_samples::Post;
using break_samples::areaReply;
using break_samples::postAt;

// A post as the list reads it back from its table (whose columns are the row's keys prefixed).
std::shared_ptr<DMBreakSpace> breakSpace(const Post& p) {
  // Takes the same road as a real post: the server's form is parsed, each key gets the table's
  // prefix, and the row is converted back. A field lost in either conversion therefore shows up in
  // the tests of the row.
  Value row = Value::dictionary();
  DMPersonalSpace::parseBreakSpace(break_samples::serverPost(p)).forEachEntry(
      [&row](std::string_view key, const Value& value) { row.set("_break_area_" + std::string(key), value); });
  auto space = base::make<DMBreakSpace>();
  space->convertFromBreakAreaDBDic(row);
  return space;
}

// parseBreakPageItem works out the photo height and both picture addresses from pkSpace, so the
// post must be set before it. The cell's height and its filling rely on those results.
std::shared_ptr<PKPageItem> preparedItem(const Post& p) {
  auto item = base::make<PKPageItem>();
  item->pkSpace = breakSpace(p);
  BreakPageCell::parseBreakPageItem(*item, BreakPageCell::kListWidth);
  return item;
}

// ---- the row -------------------------------------------------------------------------------

TEST(BreakPageCellTest, PhotoAndRowHeights) {
  // The photo is 142 wide and its height follows the picture: 142 * 600 / 800 = 106.5. A picture
  // of 100 x 1000 would give 1420 and is held at 240; one of 1000 x 100 would give 14.2 and is
  // lifted to 60. With a source height of 0 both sizes come from the thumbnail, 142 * 450 / 300 =
  // 213.
  const struct {
    const char* what;
    std::string meta;
    double photo;
  } cases[] = {
      {"800 x 600", R"({"srcWidth":800,"srcHeight":600})", 106.5},
      {"ten times as tall is capped", R"({"srcWidth":100,"srcHeight":1000})", 240},
      {"ten times as wide is raised", R"({"srcWidth":1000,"srcHeight":100})", 60},
      {"no sizes: square", R"({"duration":"0"})", 142},
      {"no metadata: square", "", 142},
      {"no source height: the thumbnail's", R"({"srcWidth":800,"srcHeight":0,"thumbnailWidth":300,"thumbnailHeight":450})", 213},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Post p = postAt("m1", 1700000000000);
    p.owner.meta = c.meta;
    // If this tall picture were used, every case would come out at 240.
    p.partner.meta = R"({"srcWidth":100,"srcHeight":1000})";  // the partner's never counts
    auto item = preparedItem(p);
    EXPECT_DOUBLE_EQ(item->pic_height, c.photo);
    // The row adds a fixed 83 to the photo: 106.5 gives 189.5.
    EXPECT_DOUBLE_EQ(BreakPageCell::cellHeightWithData(*item, 320), c.photo + 83);
    // The addresses must name the small "_s" files, with the publisher's photo on the left and the
    // partner's on the right.
    EXPECT_NE(item->owner_pic.find("/files/pk/stage_s.jpg"), std::string::npos) << item->owner_pic;
    EXPECT_NE(item->other_pic.find("/files/pk/crowd_s.jpg"), std::string::npos) << item->other_pic;
  }

  // Only the partner without a photo: no right picture. The publisher without one: height 0.
  Post partnerless = postAt("m2", 1700000000000);
  partnerless.partner.photo.clear();
  EXPECT_EQ(preparedItem(partnerless)->other_pic, "");
  // A missing photo is not the same as missing metadata: without metadata the height is a square's
  // 142, without a photo it is 0 and the row keeps only its fixed 83.
  Post ownerless = postAt("m3", 1700000000000);
  ownerless.owner.photo.clear();
  auto item = preparedItem(ownerless);
  EXPECT_EQ(item->owner_pic, "");
  EXPECT_EQ(item->pic_height, 0);
  EXPECT_EQ(BreakPageCell::cellHeightWithData(*item, 286), 83);
}

// What a reader sees in one row, in plain values, so that expected rows can be written as a table.
// The two flags tell whether a sign's picture is set, not which one.
struct Filled {
  std::string votes, shares, comments, signL, signR, age;
  bool signLPicture, signRPicture;
};

// The values are matched to the fields of Filled by position, so a field added or moved there must
// be added or moved here, and in the table of expected rows.
Filled filledRow(BreakPageCell& cell) {
  return {cell.zanLabel().textLabel()->text(),       cell.shareLabel().textLabel()->text(),
          cell.commentsLabel().textLabel()->text(),  cell.xinzuoL().textLabel()->text(),
          cell.xinzuoR().textLabel()->text(),        cell.timeLabel().text(),
          cell.xinzuoL().imageView()->image() != nullptr, cell.xinzuoR().imageView()->image() != nullptr};
}

// One cell, reused row after row as the list reuses it.
TEST(BreakPageCellTest, ARowIsRewrittenWholeByEachPost) {
  // The clock gives seconds, posts carry milliseconds.
  const double now = base::Clock::now() * 1000;
  // Built from the localized string, so the check holds in whatever language the bundle provides.
  const std::string minuteAgo = "1 " + base::Bundle::localizedString("minute ago");
  // 90 seconds is 1 whole minute with 30 seconds to spare: the age stays "1 minute" until 120
  // seconds, so a slow run doesn't change the text.
  Post signs = postAt("m1", static_cast<long long>(now - 90000));
  signs.owner.birthday = "1995-04-25";  // 金牛座 from the birthday
  signs.partner.constellation = "6";    // 狮子座 from the sign number, which wins over a birthday
  signs.partner.birthday = "1995-01-01";
  // Old enough to be shown as a date. 16:53:20 UTC on the 13th becomes 00:53 on the 14th in the
  // expected row, so the age is written in a zone eight hours ahead of UTC.
  Post none = postAt("m2", 1400000000000);  // 2014-05-13 16:53:20 UTC
  none.owner.birthday = "";
  none.partner.constellation = "";
  // An empty count must be shown as "0", just like the comments' real "0".
  none.votes = "";
  none.comments = "0";
  none.shares = "5";
  Post badSign = postAt("m3", static_cast<long long>(now - 90000));
  badSign.owner.constellation = "12";
  badSign.partner.constellation = "";
  // The order of the cases is part of the test. The row without signs comes right after one with
  // both, so a text or picture not cleared on reuse would show up in it.
  const struct {
    const char* what;
    Post post;
    Filled row;
  } cases[] = {
      {"both signs, 90 seconds old", signs, {"12", "1", "3", "金牛座", "狮子座", minuteAgo, true, true}},
      {"no signs, no votes, days old", none, {"0", "5", "0", "", "", "2014-05-14 00:53", false, false}},
      {"a sign number out of range", badSign, {"12", "1", "3", "", "", minuteAgo, false, false}},
  };
  auto cell = base::make<BreakPageCell>(ui::TableViewCellStyle::Default, BreakPageCell::kIdentifier);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cell->updateWithData(preparedItem(c.post));
    const Filled row = filledRow(*cell);
    EXPECT_EQ(row.votes, c.row.votes);
    EXPECT_EQ(row.shares, c.row.shares);
    EXPECT_EQ(row.comments, c.row.comments);
    EXPECT_EQ(row.signL, c.row.signL);
    EXPECT_EQ(row.signR, c.row.signR);
    // The pictures are compared apart from the texts, because a cleared label could still keep the
    // previous post's sign picture.
    EXPECT_EQ(row.signLPicture, c.row.signLPicture);
    EXPECT_EQ(row.signRPicture, c.row.signRPicture);
    EXPECT_EQ(row.age, c.row.age);
    EXPECT_EQ(cell->leftNameLabel().textLabel()->text(), "林晓雨");
    EXPECT_EQ(cell->rightNameLabel().textLabel()->text(), "周明");
  }
}

// Checks the frames for a list 320 wide, with a photo height of 106.5. The numbers below are
// relative to the content area, except for that area's own frame.
TEST(BreakPageCellTest, LayoutAtTheListWidth) {
  auto cell = base::make<BreakPageCell>(ui::TableViewCellStyle::Default, BreakPageCell::kIdentifier);
  auto item = preparedItem(postAt("m1", 1700000000000));
  cell->updateWithData(item);
  // The height comes from the same calculation the list uses: 106.5 + 83 = 189.5. The content area
  // takes all of it but 6, and leaves 17 free on either side: 17 + 286 + 17 = 320.
  cell->setFrame(gfx::Rect(0, 0, 320, BreakPageCell::cellHeightWithData(*item, 320)));
  cell->layoutIfNeeded();
  // The content area is 286 wide: 284 inside the frame, photos of 142 by 106.5.
  EXPECT_EQ(cell->dashContentView()->frame(), gfx::Rect(17, 0, 286, 189.5 - 6));
  EXPECT_EQ(cell->leftImageView().frame(), gfx::Rect(1, 1, 142, 106.5));
  // The photos touch without a gap: the left one starts at 1 and is 142 wide, so the right one
  // starts at 143.
  EXPECT_EQ(cell->rightImageView().frame(), gfx::Rect(143, 1, 142, 106.5));
  // The heart sits over the seam: its middle is at 124.5 + 17.5 = 142, and its lower edge at 77.5
  // + 30 = 107.5 is the photos' lower edge.
  EXPECT_EQ(cell->loveImage().frame(), gfx::Rect(124.5, 77.5, 35, 30));
  // Everything under the photos hangs from this line, 117.5 here: the name starts at 112.5, the
  // age at 157.5 and the votes at 161.5. A taller photo moves them all down together.
  const double y = 1 + 106.5 + 10;
  EXPECT_EQ(cell->rightNameLabel().frame(), gfx::Rect(43 + 100, y - 5, 100, 25));
  EXPECT_EQ(cell->timeLabel().frame(), gfx::Rect(182, y + 40, 100, 20));
  EXPECT_EQ(cell->zanLabel().frame().origin, gfx::Point(20, y + 44));
  // Checked against the votes label and not a fixed number, as the place of the shares depends on
  // how wide the votes turn out.
  EXPECT_EQ(cell->shareLabel().frame().minX(), cell->zanLabel().frame().maxX() + 15);
  EXPECT_FALSE(cell->showSeperator());
}

// ---- the screen ----------------------------------------------------------------------------

// Sees each table report after the list (screens hear broadcasts newest first, so it must be
// made before the list) and notes how many rows the list shows then.
class RowsProbe : public BaseViewController {
 public:
  bool handleMessage(int type, int, base::Value) override {
    // The callback may still be unset when a report comes in; the report is then passed over.
    if (type == kTaskMsgBreakAreaStored && onStored) onStored();
    return false;
  }
  std::function<void()> onStored;
};

// Runs the list in the app against the demo server. A test logs in, stores posts with keep() or
// sets up replies with serveArea(), and only then calls open(), since opening already asks for the
// first page.
class BreakPageListTest : public apptest::DemoAppTest {
 protected:
  // The hand-holding area of this test: the first page, and the pages that follow it in turn.
  void serveArea(Value firstPage, std::vector<Value> next = {}) {
    // The queue is shared with the route, which outlives this call and takes pages from it as
    // requests arrive.
    auto pages = std::make_shared<std::vector<Value>>(std::move(next));
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/myspace/{area}/area",
                           [firstPage, pages](const demo::RecordedRequest& r, const demo::DemoServer::Params& params) {
                             // The route matches every area, so the others are declined and only
                             // area 13 gets these posts.
                             if (params.at("area") != "13") return demo::DemoReply::decline();
                             // "after" equal to 1 marks a request for the first page, which may be
                             // answered any number of times. Other requests use up the following
                             // pages, one each.
                             if (r.queryValue("after") == "1") return demo::DemoReply::ok(firstPage);
                             // Once the pages are used up, the reply is a valid one without posts
                             // and not an error.
                             if (pages->empty()) return demo::DemoReply::ok(areaReply({}));
                             Value page = pages->front();
                             pages->erase(pages->begin());
                             return demo::DemoReply::ok(page);
                           });
  }
  void keep(const std::vector<Post>& posts) {
    BreakAreaDao().saveList(areaReply(posts), 0, true);
    // Waits until the posts can be read back, so the list opened next finds them. The number must
    // match exactly, so this counts on a table that was empty before.
    ASSERT_TRUE(waitFor([&] { return Global::sendMessageSync(kTaskMsgReadBreakArea, Value()).count() == posts.size(); }));
  }
  std::shared_ptr<BreakPageController> open() {
    // Creates the screen by its class name, so a class that isn't registered fails here. The
    // result is then null, and the callers' own checks stop the test.
    const base::Class* cls = base::Class::named("BreakPageController");
    EXPECT_TRUE(cls);
    auto screen = cls ? std::dynamic_pointer_cast<BreakPageController>(cls->createInstance()) : nullptr;
    if (screen) {
      // Initialized before the push, because being shown is what starts the screen reading and
      // asking for posts.
      screen->initWithJS(Value::dictionary());
      app.navigation()->pushViewController(screen, false);
    }
    return screen;
  }
  static std::vector<std::string> ids(const BreakPageController& screen) {
    std::vector<std::string> out;
    for (const auto& item : screen.itemArray()) out.push_back(item->pkSpace->messageId);
    return out;
  }
  // Does what a finger pulling at the end of the list causes, in the same order: the footer starts
  // to spin, then the screen is told. Without the first step the tests could not tell when loading
  // has ended.
  void pull(BreakPageController& screen) {
    auto table = screen.loadMoreTableView();
    auto footer = table->loadMoreFooter();
    footer->startAnimatingWithScrollView(*table);
    screen.loadMoreTableFooterDidTriggerLoadMore(*footer);
  }
  bool footerLoading(BreakPageController& screen) {
    return screen.loadMoreTableView()->loadMoreFooter()->isLoading();
  }
  std::vector<demo::RecordedRequest> areaRequests() { return requestsTo("/20001/myspace/13/area"); }
  // Compares the text of the shared toast, not whether it is visible at the moment, so the check
  // doesn't depend on how long the toast stays up.
  static bool endShown() { return TabrinToast::instance()->msgLabel().text() == BreakPageController::kNoMorePosts; }
};

// The list starts with two stored posts and must change over to three fetched ones. Storing the
// first page clears the old rows and then writes the new ones, and the list must not show the
// empty moment between the two.
TEST_F(BreakPageListTest, StoredPostsFirstThenTheFirstPageWithoutGoingBlank) {
  logIn("20001");
  keep({postAt("k1", 1700000100000), postAt("k2", 1700000200000)});
  Post newest = postAt("n3", 1700000900000);
  newest.owner.name = "欧阳明月";
  newest.votes = "27";
  // The last argument is the position for the next page, equal to the time of the oldest post
  // here. The screen must keep it as its beforeTime.
  serveArea(areaReply({newest, postAt("n2", 1700000800000), postAt("n1", 1700000700000)}, "1700000700000"));

  std::vector<std::size_t> shown;
  auto probe = base::make<RowsProbe>();
  std::shared_ptr<BreakPageController> screen;
  probe->onStored = [&] {
    // `screen` is set only when open() has returned, so reports from before that are not counted.
    if (screen) shown.push_back(screen->itemArray().size());
  };
  screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(ids(*screen), (std::vector<std::string>{"k2", "k1"})) << "the stored posts at once, newest first";
  const std::vector<std::string> firstPage{"n3", "n2", "n1"};
  ASSERT_TRUE(waitFor([&] { return ids(*screen) == firstPage; }));
  ASSERT_TRUE(waitFor([&] { return shown.size() == 2; })) << "the clearing and the rows both report";
  // Had the list read its table again at the clearing, the first of the two numbers would be 0.
  for (std::size_t rows : shown) EXPECT_GT(rows, 0u) << "the list never goes blank";
  ASSERT_EQ(areaRequests().size(), 1u);
  EXPECT_EQ(areaRequests()[0].queryValue("limit"), "10");
  EXPECT_EQ(screen->beforeTime(), "1700000700000");
  EXPECT_FALSE(endShown());

  settle(1.0);
  auto table = screen->loadMoreTableView();
  auto first = std::dynamic_pointer_cast<BreakPageCell>(table->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(first);
  ASSERT_TRUE(waitFor([&] { return first->leftImageView().image() && first->rightImageView().image(); }))
      << "both thumbnails from the download host";
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 189.5);
  EXPECT_EQ(first->leftNameLabel().textLabel()->text(), "欧阳明月");
  EXPECT_EQ(first->zanLabel().textLabel()->text(), "27");

  auto image = controls_test::renderScreen("couple-list");
  ASSERT_TRUE(image);
  controls_test::expectLinkersWholeAcrossBar(*image, *screen);
  auto onScreen = [](const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); };
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(first->loveImage()), 0xe0, 0x7a, 0x97, 24)) << "the heart";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(first->leftNameLabel()), 144, 141, 136, 30)) << "the name";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(first->xinzuoL()), 144, 141, 136, 30)) << "the sign";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(first->zanLabel()), 88, 120, 43, 30)) << "the votes in green";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(first->commentsLabel()), 35, 120, 142, 30)) << "the comments in blue";
  const gfx::Rect left = onScreen(first->leftImageView());
  const auto photo = controls_test::probe(*image, left.midX(), left.midY());
  // The middle of the left photo must be neither white nor the frame's grey, within 10 per
  // channel, so an empty image view can't pass for a loaded one.
  EXPECT_FALSE(photo.near(255, 255, 255, 10) || photo.near(180, 180, 180, 10)) << "a photo, not its frame: " << photo;
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "牵手帖");

  // The bar at the top of the screen, staying there while the rows scroll under it.
  const auto& bar = *screen->tabrinNavigationBar();
  const gfx::Rect barRect = onScreen(bar);
  EXPECT_EQ(barRect.minY(), 25);
  EXPECT_GE(left.minY(), barRect.maxY()) << "the first row starts under the bar";
  // The picture at rest is taken only after the bar can be reached, so that nothing passing over
  // it is caught in one picture and missing in the other.
  ASSERT_TRUE(waitUntilBarInReach(bar));
  auto& window = *ui::Application::sharedApplication().keyWindow();
  image = controls_test::renderScreen("couple-list-at-rest");
  ASSERT_TRUE(image);
  table->setContentOffset(gfx::Point(0, 120));
  auto scrolled = controls_test::renderScreen("couple-list-scrolled");
  ASSERT_TRUE(scrolled);
  EXPECT_EQ(onScreen(bar), barRect);
  // The rows have moved by 120 points between the two pictures, so equal pixels at these four
  // points mean that no row is drawn over the bar or shows beside it there.
  controls_test::expectUnmovedPixels(*image, *scrolled,
                                     {{barRect.midX(), barRect.midY()}, {barRect.minX() + 25, barRect.midY()}, {1, 60}, {160, 22}});
  // Drawing on top is not enough: a touch on the bar must go to the bar and not to a row that has
  // scrolled beneath it.
  EXPECT_TRUE(controls_test::fingerReaches(window, gfx::Point(barRect.minX() + 25, barRect.midY()), bar));
  table->setContentOffset(gfx::Point(0, 0));
}

// With no first page there is no position to continue from. A pull must still look alive, so the
// footer spins for a second and stops by itself, without a request and without claiming that the
// list has ended.
TEST_F(BreakPageListTest, APullBeforeAnyFirstPageSpinsASecondAndAsksNothing) {
  logIn("20001");
  core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/myspace/{area}/area",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params& params) {
                           if (params.at("area") != "13") return demo::DemoReply::decline();
                           // The server answers, but with a status that is not a success, so the
                           // first page counts as failed.
                           return demo::DemoReply::statusOnly("9");
                         });
  keep({postAt("k1", 1700000100000)});
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return areaRequests().size() == 1; }));
  settle(1.0);
  EXPECT_EQ(ids(*screen), std::vector<std::string>{"k1"}) << "a failed first page keeps the stored posts";
  EXPECT_EQ(screen->beforeTime(), "");

  pull(*screen);
  EXPECT_TRUE(footerLoading(*screen));
  // Checked on both sides of the one-second mark: still spinning after 0.9, stopped after 1.1.
  settle(0.9);
  EXPECT_TRUE(footerLoading(*screen)) << "spinning for a second";
  settle(0.2);
  EXPECT_FALSE(footerLoading(*screen));
  EXPECT_FALSE(screen->pullTableIsLoadingMore());
  EXPECT_EQ(areaRequests().size(), 1u) << "no next page asked";
  EXPECT_FALSE(endShown());
}

TEST_F(BreakPageListTest, NextPagesAppendUntilTheEnd) {
  logIn("20001");
  // The same post as on the first page, with a new comment count, to be found again at the top of
  // the second page.
  Post updated = postAt("n2", 1700000800000);
  updated.comments = "44";
  serveArea(areaReply({postAt("n3", 1700000900000), postAt("n2", 1700000800000)}, "1700000800000"),
            {areaReply({updated, postAt("n1", 1700000700000)}, "1700000700000"),
             // The last page: the server gives no further position.
             areaReply({postAt("n0", 1700000600000)})});
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return ids(*screen).size() == 2; }));
  settle(1.0);

  pull(*screen);
  // Two rows plus a page of two makes three, because n2 is in both. The footer is waited for too,
  // as the next pull must not start while it is still loading.
  ASSERT_TRUE(waitFor([&] { return ids(*screen).size() == 3 && !footerLoading(*screen); }));
  EXPECT_EQ(ids(*screen), (std::vector<std::string>{"n3", "n2", "n1"})) << "a post listed again is updated in place";
  EXPECT_EQ(screen->itemArray()[1]->pkSpace->realtimeInfo()->comment_count, "44");
  ASSERT_EQ(areaRequests().size(), 2u);
  EXPECT_EQ(areaRequests()[1].queryValue("before"), "1700000800000") << "the engine's position for the 0";

  settle(1.0);
  pull(*screen);
  ASSERT_TRUE(waitFor([&] { return ids(*screen).size() == 4 && !footerLoading(*screen); }));
  // The page just loaded was the last, but it brought a post, so the end isn't announced until the
  // user pulls once more.
  EXPECT_FALSE(endShown());

  // After the last page the engine answers at once with nothing: the end is shown, nothing asked.
  settle(1.0);
  // Counted before the pull, so any request it causes would show as a difference.
  const std::size_t asked = areaRequests().size();
  pull(*screen);
  ASSERT_TRUE(waitFor([&] { return endShown(); }));
  ASSERT_TRUE(waitFor([&] { return !footerLoading(*screen); }));
  EXPECT_EQ(areaRequests().size(), asked);
  EXPECT_EQ(ids(*screen).size(), 4u);
}

TEST_F(BreakPageListTest, AnEmptyNextPageShowsTheEnd) {
  logIn("20001");
  // The second page has a position but no list of posts. The missing posts alone must be enough to
  // show the end, without waiting for a missing position.
  serveArea(areaReply({postAt("n3", 1700000900000)}, "1700000900000"),
            {Value::dictionary({{"area", Value::dictionary({{"before", Value("1")}})}})});
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return ids(*screen).size() == 1; }));
  settle(1.0);
  pull(*screen);
  ASSERT_TRUE(waitFor([&] { return endShown(); })) << "an area without posts";
  ASSERT_TRUE(waitFor([&] { return !footerLoading(*screen); }));
  EXPECT_EQ(ids(*screen), std::vector<std::string>{"n3"});
}

TEST_F(BreakPageListTest, ARowOpensThePostsDetail) {
  logIn("20001");
  serveArea(areaReply({postAt("n3", 1700000900000), postAt("n2", 1700000800000)}, "1700000800000"));
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return ids(*screen).size() == 2; }));
  settle(1.0);
  // The second row is used on purpose: a list that opened its first post whatever was tapped would
  // fail here.
  auto cell = screen->loadMoreTableView()->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(*cell));
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != screen; }));
  auto detail = std::dynamic_pointer_cast<BreakPageDetailController>(app.navigation()->topViewController());
  ASSERT_TRUE(detail);
  // Compares the objects, not their ids: the detail is handed the very post the row holds.
  EXPECT_EQ(detail->breakSpace(), screen->itemArray()[1]->pkSpace) << "the row's own post";
}

// The demo server's hand-holding posts (one page of them, its last): the list opens, a pull
// asks for nothing further, and a row opens the post's detail.
TEST_F(BreakPageListTest, TheDemoPostsListedAndOpened) {
  logIn("20001");
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return !screen->itemArray().empty() && areaRequests().size() == 1; }));
  settle(1.0);
  const std::size_t shown = screen->itemArray().size();
  // The demo data may grow, so the number shown is compared with the number stored instead of a
  // constant.
  EXPECT_EQ(shown, Global::sendMessageSync(kTaskMsgReadBreakArea, Value()).count());
  for (std::size_t i = 1; i < shown; ++i) {
    // Times are compared as numbers, newest first; equal times are accepted.
    EXPECT_GE(std::stoll(screen->itemArray()[i - 1]->pkSpace->time()), std::stoll(screen->itemArray()[i]->pkSpace->time()));
  }
  pull(*screen);
  ASSERT_TRUE(waitFor([&] { return !footerLoading(*screen); }));
  EXPECT_EQ(areaRequests().size(), 1u) << "a last first page has no position to page from";
  EXPECT_EQ(screen->itemArray().size(), shown);
  auto cell = screen->loadMoreTableView()->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(*cell));
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != screen; }));
  auto detail = std::dynamic_pointer_cast<BreakPageDetailController>(app.navigation()->topViewController());
  ASSERT_TRUE(detail);
  // As the list is unchanged by the pull, the first item is still the post of the row that was
  // tapped.
  EXPECT_EQ(detail->breakSpace(), screen->itemArray()[0]->pkSpace);
  const std::string id = screen->itemArray()[0]->pkSpace->messageId;
  // The post's id is part of the path, so this also shows that the detail asks for this post and
  // no other.
  EXPECT_TRUE(waitFor([&] { return !requestsTo("/20001/myspace/" + id + "/breakinfo").empty(); }))
      << "the detail asks for its post";
}

}  // namespace
}  // namespace xiuqiu_break_list_test
