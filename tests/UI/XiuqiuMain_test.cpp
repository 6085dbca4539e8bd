// The catch-ball waterfall: the ball page files (display data written once, read back newest
// first, the cursor of the last reply written), the quilt's column placement with the tile
// height rule, and the screen's road: page 1 from disk at once, a first-page reply that starts
// the files over, load-more from the next file or the server, failures, a ball just thrown at
// the top, and what a tap opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Views/TabrinLabel.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "TabrinUtilities/VXQueue.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "UI/Xiuqiu/Controllers/XiuqiuMainController.h"
#include "UI/Xiuqiu/Views/XiuQiuViewCell.h"
#include "UI/Xiuqiu/Views/XiuqiuQuiltView.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace xiuqiu_main_test {
namespace {

using base::Value;

// Posts carry some of their objects as JSON text inside a string, not as nested dictionaries. In a
// file part this happens twice: the meta data is text within the object data, which is text
// itself.
Value asText(const Value& object) { return Value(base::Json::write(object)); }

// A file part (type 7) of object `type`; a nil width or height is left out of its meta data.
Value filePart(int type, const std::string& uri, const Value& w, const Value& h) {
  // An absent size and a size of 0 are different inputs, so a nil value must leave its key out
  // instead of writing a zero.
  Value meta = Value::dictionary();
  if (w.isPresent()) meta.set("thumbnailWidth", w);
  if (h.isPresent()) meta.set("thumbnailHeight", h);
  // The outer type is text and marks the part as a file, while the inner one is a number and tells
  // a picture (3) from a video (5) or a voice clip (6). The thumbnail address gets the suffix
  // "_s", so a test can tell which of the two addresses was used.
  return Value::dictionary({{"type", "7"},
                            {"item", uri},
                            {"object_data", asText(Value::dictionary({{"type", type},
                                                                      {"uri", uri},
                                                                      {"sub_uri", uri + "_s"},
                                                                      {"meta_data", asText(meta)}}))}});
}
Value textPart(const std::string& text) { return Value::dictionary({{"type", "0"}, {"message", text}}); }
Value numberPart(const std::string& number) { return Value::dictionary({{"type", "40"}, {"item", number}}); }

// Builds one post as the server's area reply lists it. The defaults make it a ball (message type
// 14, space type 0). The time is written as decimal text, and that is what the page files are
// sorted by.
Value ballPost(const std::string& id, long long time, Value parts, bool showNumber = true,
               const char* messageType = "14", const char* spaceType = "0") {
  return Value::dictionary(
      {{"message", id},
       {"owner", "20002"},
       {"space_type", spaceType},
       {"message_type", messageType},
       {"enterprise_id", "1"},
       {"realtimeInfo", Value::dictionary({{"commendation_count", 4}, {"comment_count", 2}, {"share_count", 0}})},
       {"messageInfo", Value::dictionary({{"19", showNumber ? "true" : "false"}})},
       {"content", Value::dictionary({{"publisher", "20002"},
                                      {"name", "演示同学乙"},
                                      {"avatar", "/files/avatar_20002.jpg"},
                                      {"time", std::to_string(time)},
                                      {"update", std::to_string(time)},
                                      {"content", std::move(parts)}})}});
}

Value areaReply(Value infos, const char* before) {
  // A null `before` leaves the cursor key out altogether, which is how a reply says that it is the
  // last page.
  Value area = Value::dictionary({{"infos", std::move(infos)}});
  if (before) area.set("before", before);
  return Value::dictionary({{"area", area}});
}

// A page of `count` balls numbered down from `first`, their times out of order.
Value ballPage(int first, int count, const char* before) {
  Value infos = Value::array();
  for (int i = 0; i < count; ++i) {
    const int n = first - i;
    const long long time = 1400000000000LL + 1000LL * (i % 2 == 0 ? n : n - 3);
    // Odd positions are set three seconds back so that the reply's order differs from the order by
    // time. ballPage(50, 3, ...) lists 50, 49, 48 with the second counts 50, 46, 48, so newest
    // first it reads 50, 48, 49.
    infos.append(ballPost(std::to_string(n), time,
                          Value::array({filePart(3, "/files/ball/" + std::to_string(n) + ".jpg", Value(300),
                                                 Value(300 + 60 * (n % 4))),
                                        numberPart(std::to_string(n % 100)),
                                        textPart("第" + std::to_string(n) + "个绣球")})));
  }
  return areaReply(infos, before);
}

// Common ground for the tests below: a logged-in user 20001, a bus that records what is sent, an
// empty toast and no page files 1 to 4.
class SessionTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session's first use installs its own bus; the recording one goes in after it.
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(bus_);
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    account->name = "演示同学甲";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲"}, {"avatar", "/files/avatar_20001.jpg"}}));
    // The toast is a shared instance that outlives a test. Text left in it could satisfy a later
    // check on toast() without the message having been shown again.
    TabrinToast::instance()->msgQueue().clear();
    TabrinToast::instance()->msgLabel().setText("");
    // Page files live in the caches folder and survive from test to test, so a leftover page 1
    // would show up in a screen that is meant to start empty.
    for (int n = 1; n <= 4; ++n) base::FileUtil::removeItem(file(n));
  }
  // The last folder is the user's id and has to match the account put in by SetUp, or these paths
  // would miss the files the cache writes.
  static std::string folder() { return base::AppFolders::caches() + "/xiu_qiu/20001"; }
  static std::string file(int n) { return folder() + "/" + std::to_string(n) + ".txt"; }
  std::shared_ptr<controls_test::RecordingBus> bus_ = std::make_shared<controls_test::RecordingBus>();
};

// ---- the page files --------------------------------------------------------------------------

using BallPageFileTest = SessionTest;

// Runs single posts through the parser. Pictures are scaled to a width of 143 and the height is
// cut to a whole number: 300 by 450 gives 143 * 450 / 300 = 214.5, so "214". Where no usable
// height comes out (no sizes, width 0, a quotient that overflows, a negative height) it is 100. A
// video after a picture replaces the height but not the picture, whereas a picture after a video
// replaces both.
TEST_F(BallPageFileTest, DisplayDataOfAPost) {
  struct Case {
    const char* name;
    std::vector<Value> parts;
    const char* height;
    const char* picture;
    const char* title;
    const char* attachment;
  } cases[] = {
      {"300 by 450", {filePart(3, "/p/a", Value(300), Value(450))}, "214", "/p/a_s", "", ""},
      {"no sizes", {filePart(3, "/p/a", Value(), Value())}, "100", "/p/a_s", "", ""},
      {"width 0", {filePart(3, "/p/a", Value(0), Value(450))}, "100", "/p/a_s", "", ""},
      {"not finite", {filePart(3, "/p/a", Value(1e-300), Value(1e300))}, "100", "/p/a_s", "", ""},
      {"two pictures: the first wins",
       {filePart(3, "/p/a", Value(143), Value(50)), filePart(3, "/p/b", Value(143), Value(90))}, "50", "/p/a_s", "", ""},
      {"a video before the picture",
       {filePart(5, "/v/a", Value(143), Value(70)), filePart(3, "/p/b", Value(143), Value(90))}, "90", "/p/b_s", "", "5"},
      {"a video after the picture",
       {filePart(3, "/p/a", Value(143), Value(50)), filePart(5, "/v/b", Value(143), Value(90))}, "90", "/p/a_s", "", "5"},
      {"a video at -1", {filePart(5, "/v/a", Value(143), Value(-1))}, "100", "/v/a_s", "", "5"},
      {"a voice clip", {filePart(3, "/p/a", Value(143), Value(50)), filePart(6, "/c/a", Value(), Value())},
       "50", "/p/a_s", "", "6"},
      {"two texts: the last", {textPart("第一段"), numberPart("27"), textPart("第二段")}, "", "", "第二段", ""},
      {"a leading mention goes", {textPart("@A(11)一起来抢")}, "", "", "一起来抢", ""},
  };
  HomeFeedCache cache(HomeFeedCache::kBallPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value page = cache.parserUIStruct(areaReply(Value::array({ballPost("9", 5, Value::array(c.parts))}), "3"));
    const Value d = page["campusSpaceMessage"][0]["DispalyData"];
    EXPECT_EQ(c.height, d["news_h"].stringValue());
    // Width and height go together: a post with neither picture nor video has both fields empty,
    // not zero.
    EXPECT_EQ(*c.height ? "143" : "", d["news_w"].stringValue());
    EXPECT_EQ(c.picture, d["imageURLString"].stringValue());
    EXPECT_EQ(c.title, d["title"].stringValue());
    // Despite its name the field holds what getLableHeight returns for the title, so the
    // expectation comes from that same function and not from a count of lines.
    EXPECT_EQ(TMPhotoQuiltViewCell::getLableHeight(c.title), d["titleLines"].intValue());
    EXPECT_EQ(c.attachment, d["attachmentType"].stringValue());
    // The display data is added beside the reply, which stays in the page under its own key.
    EXPECT_EQ("9", page["area"]["infos"][0]["message"].stringValue()) << "the reply stays whole";
  }
}

// Follows one cache object through saving, reading, a last page, a missing file, a broken file and
// deletion. The steps build on each other: `items` keeps growing and the cursor carries over.
TEST_F(BallPageFileTest, FilesReadBackNewestFirstAndTheCursorFollowsTheReplies) {
  HomeFeedCache cache(HomeFeedCache::kBallPage);
  // Equal times keep their order, a time that is no number goes last.
  Value infos = Value::array({ballPost("a", 10, Value::array()), ballPost("b", 30, Value::array()),
                              ballPost("c", 10, Value::array()), ballPost("d", 20, Value::array())});
  // With b's time unreadable the order becomes d (20), then a and c (both 10, in reply order),
  // then b. Had its 30 been kept, b would have come first.
  infos[1]["content"].set("time", "nan");
  ASSERT_TRUE(cache.saveToFile(areaReply(infos, "77"), 1));
  EXPECT_EQ("77", cache.beforeTime());
  EXPECT_TRUE(base::FileUtil::exists(file(1)));

  std::vector<std::shared_ptr<News>> items;
  ASSERT_TRUE(cache.readFile(1, items));
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item->newsId);
  EXPECT_EQ((std::vector<std::string>{"d", "a", "c", "b"}), ids);
  EXPECT_EQ("14", items[0]->message_type);
  EXPECT_EQ("20002", items[0]->owner);
  EXPECT_EQ("4", items[0]->realtimeInfo->commendation_count);
  EXPECT_EQ("77", cache.beforeTime());

  // The last page has no cursor: nothing further is asked for.
  ASSERT_TRUE(cache.saveToFile(areaReply(Value::array({ballPost("e", 5, Value::array())}), nullptr), 2));
  // A last page must clear the cursor 77 of the page before; if the old one stayed, load-more
  // would ask for the same page again.
  EXPECT_EQ("", cache.beforeTime());
  // False means that there is no such file, which is the signal to ask the server. A file that is
  // there but broken returns true, as checked next.
  EXPECT_FALSE(cache.readFile(3, items));

  // A file that does not parse adds nothing and still counts as there.
  ASSERT_TRUE(base::FileUtil::writeFile(file(3), "{not json"));
  const std::size_t before = items.size();
  EXPECT_TRUE(cache.readFile(3, items));
  EXPECT_EQ(before, items.size());
  // File 3 was written directly and not through the cache, yet it goes as well: the deletion works
  // on what is on disk, not on what this object has saved.
  cache.deleteOldData();
  EXPECT_FALSE(base::FileUtil::exists(file(1)) || base::FileUtil::exists(file(2)) || base::FileUtil::exists(file(3)));
}

// ---- layout and tile heights -----------------------------------------------------------------

// Answers the quilt with fixed heights, or with the waterfall's rule for the items.
class Heights : public TMQuiltViewDataSource, public TMQuiltViewDelegate {
 public:
  std::int32_t quiltViewNumberOfCells(TMQuiltView&) override {
    return static_cast<std::int32_t>(screen ? screen->itemArray().size() : fixed.size());
  }
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quilt, const ui::IndexPath&) override {
    // The dequeue gives null while no used tile is waiting, so a new one is made under the same
    // reuse identifier and can be picked up later.
    auto cell = quilt.dequeueReusableCellWithReuseIdentifier("t");
    return cell ? cell : base::make<TMQuiltViewCell>("t");
  }
  double heightForCellAtIndexPath(TMQuiltView& quilt, const ui::IndexPath& path) override {
    return screen ? screen->heightForCellAtIndexPath(quilt, path) : fixed[path.row];
  }
  std::vector<double> fixed;
  std::shared_ptr<XiuqiuMainController> screen;
};

// Sizes are text, as News keeps them, and may be empty or negative. The title is given as a
// finished height in points, so no text is measured here.
std::shared_ptr<News> tileItem(const char* smW, const char* smH, const char* mdW, const char* mdH, int title) {
  auto item = base::make<News>();
  item->newsId = "1";
  item->sm_w = smW;
  item->sm_h = smH;
  item->md_w = mdW;
  item->md_h = mdH;
  item->titleHeight = title;
  return item;
}

using BallQuiltTest = SessionTest;

// Each tile goes to the column that is shorter so far, with 6 points between tiles. For 100, 50,
// 30 the left column starts with 100, so the 30 goes right, under the 50, at 194 + 50 + 6 = 250.
// The content is the header, the taller column and 12 more: 180 + 100 + 12 = 292.
TEST_F(BallQuiltTest, ColumnsTopsAndHeights) {
  gfx::Screen::setHeight(568);
  // The tallest picture a tile may show on this screen: 568 - 112 = 456. The height has to be set
  // before the quilt asks for heights, since the rule depends on it.
  const double cap = 568 - 112;
  struct Case {
    const char* name;
    // A case fills either `fixed` or `items`, never both. With items, a tile's height is the
    // picture's height plus the title's height plus 50, for example 456 + 16 + 50 = 522 for the
    // picture that is cut.
    std::vector<double> fixed;                // heights as given, or
    std::vector<std::shared_ptr<News>> items;  // items through the waterfall's rule
    std::vector<double> heights;
    std::vector<std::size_t> left;
    std::vector<double> leftTops;
    std::vector<double> rightTops;
    double content;
    const char* fieldAfter;  // the first item's picture field after the pass
    bool readsSmall;         // that field is sm_h (else md_h)
  } cases[] = {
      {"three tiles", {100, 50, 30}, {}, {100, 50, 30}, {0}, {194}, {194, 250}, 292, "", false},
      {"equal bottoms go left", {60, 60, 40}, {}, {60, 60, 40}, {0, 2}, {194, 260}, {194}, 298, "", false},
      {"too tall a picture is cut, in the item", {}, {tileItem("143", "900", "143", "900", 16)},
       {cap + 16 + 50}, {0}, {194}, {}, 180 + cap + 66 + 6 + 6, "456.000000", false},
      {"a negative picture is 100", {}, {tileItem("143", "-5", "143", "-5", 0)}, {150}, {0}, {194}, {}, 342, "100", false},
      {"wide small picture reads sm_h", {}, {tileItem("200", "70", "143", "99", 0)}, {120}, {0}, {194}, {}, 312, "70", true},
      {"no picture, no title", {}, {tileItem("", "", "", "", 0)}, {50}, {0}, {194}, {}, 242, "", true},
  };
  auto heights = std::make_shared<Heights>();
  auto quilt = XiuqiuQuiltView::create(gfx::Rect(0, 0, 320, 480));
  quilt->setDataSource(heights);
  quilt->setDelegate(heights);
  // A header of 180 points, its card from 175.
  quilt->setContentHeaderHeight(180);
  quilt->setContentBgViewStartY(175);
  window_->addSubview(quilt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heights->fixed = c.fixed;
    heights->screen.reset();
    if (!c.items.empty()) {
      // The controller is neither initialised nor pushed here; its item list and its height rule
      // are all that is used.
      heights->screen = std::dynamic_pointer_cast<XiuqiuMainController>(
          base::Class::named("XiuqiuMainController")->createInstance());
      // The list shares its items with the case table, so what the height rule writes into an item
      // can be read from `c.items` afterwards.
      heights->screen->itemArray() = c.items;
    }
    // The height rule corrects the item it measures, for example "900" becomes "456.000000" and
    // "-5" becomes "100". The second pass starts from the corrected text and must arrive at the
    // same heights, or tiles would change size on a reload.
    for (int pass = 0; pass < 2; ++pass) {
      quilt->reloadData();
      quilt->layoutIfNeeded();
      EXPECT_EQ(c.heights, quilt->heightArray()) << "pass " << pass << ": the same heights again";
    }
    std::vector<std::size_t> left;
    for (const auto& p : quilt->indexPathsByColumn()[0]) left.push_back(p.row);
    EXPECT_EQ(c.left, left);
    EXPECT_EQ(c.leftTops, quilt->cellTopByColumn()[0]);
    EXPECT_EQ(c.rightTops, quilt->cellTopByColumn()[1]);
    EXPECT_EQ(c.content, quilt->contentSize().height);
    const gfx::Rect card = quilt->backGroundView()->frame();
    // The card behind the tiles begins at its own start, 175, and ends 2 points below the content:
    // for a content of 292 it is 292 - 6 - 175 + 8 = 119 high and ends at 294. It has to follow
    // the content's height in every case.
    EXPECT_EQ(gfx::Rect(4, 175, 312, c.content - 6 - 175 + 8), card);
    if (!c.items.empty()) {
      EXPECT_EQ(c.fieldAfter, c.readsSmall ? c.items[0]->sm_h : c.items[0]->md_h);
    }
  }
  // Tiles of a 320-point view: 146 wide at x 15 and 164.
  heights->screen.reset();
  heights->fixed = {100, 50};
  quilt->reloadData();
  quilt->layoutIfNeeded();
  // The tile itself starts at 188, 8 below the header, while cellTopByColumn reports 194 for the
  // same tile. Don't mix the two when working out positions.
  EXPECT_EQ(gfx::Rect(15, 188, 146, 100), quilt->rectForCellAtIndex(0, 0));
  EXPECT_EQ(gfx::Rect(164, 188, 146, 50), quilt->rectForCellAtIndex(0, 1));
}

// ---- the screen --------------------------------------------------------------------------------

class XiuqiuMainTest : public SessionTest {
 protected:
  // Opens the waterfall on the navigation stack, building the container on first use only. The
  // settle at the end lets the screen read page 1 from disk and send its request before the test
  // looks.
  std::shared_ptr<XiuqiuMainController> open() {
    if (!nav_) show(base::make<TabrinContainerController>());
    auto screen = std::dynamic_pointer_cast<XiuqiuMainController>(
        base::Class::named("XiuqiuMainController")->createInstance());
    screen->initWithJS(Value::dictionary());
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  void reply(int type, int result, Value arg, const std::string& url) {
    // A result carries the address it answers, and the screen goes by it: the same message can
    // bring a first page, a further page or another list's page.
    if (arg.isDictionary()) arg.set(UpLoadResource::kKeyURL, Value(url));
    Global::sendMessageToControllers(type, result, arg);
    settle();
  }
  // The addresses of the area requests so far, oldest first. They are recorded and not answered;
  // answers come from reply().
  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> out;
    for (const auto& v : bus_->of(kTaskMsgBallArea)) out.push_back(v.stringValue());
    return out;
  }
  static std::string firstURL() { return ApiURL::user("/myspace/14/area") + "?after=1&limit=10"; }
  static std::string nextURL(const char* before) {
    return ApiURL::user("/myspace/14/area") + "?before=" + before + "&limit=30";
  }
  static std::vector<std::string> ids(const XiuqiuMainController& s) {
    std::vector<std::string> out;
    for (const auto& item : s.itemArray()) out.push_back(item->newsId);
    return out;
  }
  std::string topName() const {
    auto top = nav_->topViewController();
    if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(top)) return standIn->standsForName();
    return top ? top->className() : "";
  }
  std::string toast() const { return TabrinToast::instance()->msgLabel().text(); }
};

TEST_F(XiuqiuMainTest, PageOneFromDiskThenTheFirstReplyStartsTheFilesOver) {
  // An earlier visit left pages 1 and 2.
  {
    // A separate cache object plays the earlier visit. The screen can learn about these pages from
    // the disk alone.
    HomeFeedCache earlier(HomeFeedCache::kBallPage);
    ASSERT_TRUE(earlier.saveToFile(ballPage(50, 3, "47"), 1));
    ASSERT_TRUE(earlier.saveToFile(ballPage(47, 3, "44"), 2));
  }
  auto screen = open();
  EXPECT_EQ(std::vector<std::string>{firstURL()}, pagesAsked());
  EXPECT_EQ((std::vector<std::string>{"50", "48", "49"}), ids(*screen)) << "page 1 at once, newest first";
  EXPECT_TRUE(screen->isRefreshing());

  // Pulling before the first reply asks nothing; the footer stops after a second.
  screen->quiltView()->setPullTableIsLoadingMore(true);
  screen->pullPsCollectionViewDidTriggerLoadMore(*screen->quiltView());
  settle();
  EXPECT_EQ(1u, pagesAsked().size());
  EXPECT_FALSE(screen->quiltView()->pullTableIsLoadingMore());

  // The first ball has two of everything that could be confused: the first picture must win
  // (height 214; the second would give 429) and the last text must win, losing both its mentions.
  Value first = areaReply(
      Value::array({ballPost("90", 2000,
                             Value::array({filePart(3, "/files/ball/a.jpg", Value(300), Value(450)),
                                           filePart(3, "/files/ball/b.jpg", Value(300), Value(900)),
                                           numberPart("27"), textPart("开场白"),
                                           Value::dictionary({{"type", "23"}, {"object_data", "{\"ids\":[11,12]}"}}),
                                           textPart("@A(11)@B(12)抢到就是缘分")})),
                    ballPost("89", 1000, Value::array({filePart(3, "/files/ball/c.jpg", Value(300), Value(300))}))}),
      "89");
  reply(kTaskMsgBallArea, 0, first, firstURL());
  EXPECT_FALSE(base::FileUtil::exists(file(2))) << "old pages are gone";
  const Value written = base::Json::parse(base::FileUtil::readText(file(1)).value_or(""));
  const Value d = written["campusSpaceMessage"][0]["DispalyData"];
  EXPECT_EQ("214", d["news_h"].stringValue());
  EXPECT_EQ("143", d["news_w"].stringValue());
  EXPECT_EQ("/files/ball/a.jpg_s", d["imageURLString"].stringValue());
  EXPECT_EQ("抢到就是缘分", d["title"].stringValue()) << "the last text, without its mentions";
  // The two new balls replace the three from disk; a first page is not appended to the cached one.
  EXPECT_EQ((std::vector<std::string>{"90", "89"}), ids(*screen));
  EXPECT_FALSE(screen->isRefreshing());
  EXPECT_EQ(1, XiuqiuMainController::fileSaveNumber());
  EXPECT_EQ("89", screen->beforeTime());
  EXPECT_EQ(2u, screen->quiltView()->visibleCells().size());
}

TEST_F(XiuqiuMainTest, LoadMoreReadsTheNextFileElseAsksWithTheCursor) {
  auto screen = open();
  reply(kTaskMsgBallArea, 0, ballPage(60, 4, "57"), firstURL());
  ASSERT_EQ(4u, screen->itemArray().size());

  // A page 2 on disk is served from there.
  {
    HomeFeedCache other(HomeFeedCache::kBallPage);
    // The cursor 55 is stored with page 2, and this screen never received it in a reply. It can
    // only come from the file, which the request for page 3 depends on.
    ASSERT_TRUE(other.saveToFile(ballPage(56, 2, "55"), 2));
  }
  screen->pullPsCollectionViewDidTriggerLoadMore(*screen->quiltView());
  settle();
  EXPECT_EQ(1u, pagesAsked().size());
  EXPECT_EQ((std::vector<std::string>{"60", "58", "59", "57", "56", "55"}), ids(*screen));
  EXPECT_EQ(2, XiuqiuMainController::fileReadNumber());

  // No page 3: the server is asked with the cursor of the page shown last.
  screen->pullPsCollectionViewDidTriggerLoadMore(*screen->quiltView());
  // The cursor has moved on from 57, given by the first reply, to 55 from the file. Asking with 57
  // would fetch page 2 a second time.
  EXPECT_EQ(nextURL("55"), pagesAsked().back());
  EXPECT_TRUE(screen->isLoadingMore());
  // Sending the request does not count as reading a page; the number must wait until the reply is
  // on disk, or a failure would skip a page.
  EXPECT_EQ(2, XiuqiuMainController::fileReadNumber());

  // A failure jumps the toast queue and changes nothing else.
  reply(kTaskMsgBallArea, 7, Value::dictionary(), nextURL("55"));
  EXPECT_EQ(XiuqiuMainController::kPageFailed, toast());
  EXPECT_FALSE(screen->isLoadingMore());
  EXPECT_EQ(6u, screen->itemArray().size());

  // The reply is written as the next file and read back from it.
  screen->pullPsCollectionViewDidTriggerLoadMore(*screen->quiltView());
  reply(kTaskMsgBallArea, 0, ballPage(54, 2, nullptr), nextURL("55"));
  EXPECT_TRUE(base::FileUtil::exists(file(3)));
  // The screen has saved just one page itself, but has read two. The next file number must follow
  // the pages read; counting its own saves would overwrite page 2.
  EXPECT_NE(std::string::npos, base::FileUtil::readText(file(2)).value_or("").find("\"56\"")) << "page 2 kept";
  EXPECT_EQ(8u, screen->itemArray().size());
  // Index 6 is the first place after the six balls already shown, so the new page went to the end.
  EXPECT_EQ("54", screen->itemArray()[6]->newsId);

  // That was the last page: the footer asks for nothing more.
  const std::size_t asked = pagesAsked().size();
  screen->pullPsCollectionViewDidTriggerLoadMore(*screen->quiltView());
  settle();
  EXPECT_EQ(asked, pagesAsked().size());

  // Another list's page on the same message is not this screen's.
  reply(kTaskMsgBallArea, 0, ballPage(10, 2, "8"), ApiURL::user("/myspace/13/area?after=1&limit=10"));
  EXPECT_EQ(8u, screen->itemArray().size());
}

TEST_F(XiuqiuMainTest, AnEmptyFirstReplyKeepsTheCachedPage) {
  {
    HomeFeedCache earlier(HomeFeedCache::kBallPage);
    ASSERT_TRUE(earlier.saveToFile(ballPage(50, 2, "48"), 1));
  }
  auto screen = open();
  // An empty first page is a success, yet it must not start the files over as a filled one does:
  // that would leave the user with nothing where there were two balls. It still ends the refresh.
  reply(kTaskMsgBallArea, 0, areaReply(Value::array(), nullptr), firstURL());
  EXPECT_EQ((std::vector<std::string>{"50", "49"}), ids(*screen));
  EXPECT_TRUE(base::FileUtil::exists(file(1)));
  EXPECT_FALSE(screen->isRefreshing());
}

TEST_F(XiuqiuMainTest, AThrownBallGoesToTheTopWithTheNewcomerMarkOnce) {
  auto screen = open();
  reply(kTaskMsgBallArea, 0, ballPage(60, 2, "59"), firstURL());
  // The flag marks the user as a newcomer. The first ball accepted uses it up: that item gets
  // newerFlag "1" and the flag falls to 0, so the second ball stays unmarked.
  DMAccount::currentAccount()->flag = 1;
  // The cases run on one screen and build on each other: two balls at the start, 3 and 4 after the
  // two accepted ones, then still 4 because another kind of post and a failure add nothing. Their
  // order matters.
  struct Case {
    const char* name;
    int result;
    const char* messageType;
    std::size_t count;
    const char* newer;
  } cases[] = {
      {"a ball", 0, "14", 3, "1"},
      {"another ball: the flag is spent", 0, "14", 4, ""},
      {"another kind of post", 0, "0", 4, ""},
      {"a failed publish", 5, "14", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so the count of one below means that this very message was passed on,
    // whether or not the screen made use of it.
    root_->results.clear();
    Value posted = ballPost("n" + std::to_string(c.count), 9000,
                            Value::array({filePart(3, "/files/ball/new.jpg", Value(300), Value(450)), numberPart("27"),
                                          textPart("新绣球")}),
                            true, c.messageType);
    reply(kTaskMsgHomePageShowPosted, c.result, Value::dictionary({{"spacemessage", posted}}),
          ApiURL::user("/myspace"));
    ASSERT_EQ(c.count, screen->itemArray().size());
    EXPECT_EQ(1u, rootResults(kTaskMsgHomePageShowPosted).size()) << "others still see it";
    if (c.result == 0 && std::string(c.messageType) == "14") {
      EXPECT_EQ(c.newer, screen->itemArray()[0]->newerFlag);
      EXPECT_EQ("新绣球", screen->itemArray()[0]->title);
      // A thrown ball never passes through a page file, so its display data has to be worked out
      // in memory by the same rule: 300 by 450 gives 214.
      EXPECT_EQ("214", screen->itemArray()[0]->md_h);
    }
  }
  EXPECT_EQ(0, DMAccount::currentAccount()->flag);
  EXPECT_FALSE(base::FileUtil::readText(file(1)).value_or("").find("新绣球") != std::string::npos)
      << "a thrown ball is not written to a page file";
}

TEST_F(XiuqiuMainTest, TapsOpenThePostOrTheThrowersSpace) {
  StandInScreen::registerStandIns();
  auto screen = open();
  // A tap on the tile opens the post only for message type 14 with space type 0; changing either
  // one opens nothing. A tap on the band leads to the thrower's space instead. An empty `opens`
  // means that the stack must not change.
  struct Case {
    const char* messageType;
    const char* spaceType;
    bool band;
    const char* opens;
  } cases[] = {
      {"14", "0", false, "PostBrowserController"},
      {"14", "4", false, ""},
      {"0", "0", false, ""},
      {"14", "0", true, "SpaceContainerController"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.messageType) + "/" + c.spaceType + (c.band ? " band" : ""));
    // Reading a page adds to the list it is given, so the previous case's ball would stay at index
    // 0 and take the tap.
    screen->itemArray().clear();
    HomeFeedCache page(HomeFeedCache::kBallPage);
    ASSERT_TRUE(page.saveToFile(
        areaReply(Value::array({ballPost("7", 1, Value::array({textPart("看这里")}), true, c.messageType, c.spaceType)}),
                  nullptr),
        1));
    ASSERT_TRUE(page.readFile(1, screen->itemArray()));
    const std::size_t depth = nav_->viewControllers().size();
    if (c.band) {
      screen->didSelectSpecialCellAtIndexPath(*screen->quiltView(), ui::IndexPath(0, 0));
    } else {
      screen->didSelectCellAtIndexPath(*screen->quiltView(), ui::IndexPath(0, 0));
    }
    settle();
    if (*c.opens) {
      EXPECT_EQ(c.opens, topName());
      // Goes back to the waterfall, so that the next case starts from the same stack.
      nav_->popViewControllerAnimated(false);
      settle();
    } else {
      EXPECT_EQ(depth, nav_->viewControllers().size());
    }
  }
}

// The button opens nothing by itself: it first asks for the lucky range. When that fails, the user
// gets a toast, the stack keeps its depth and the result is still passed on.
TEST_F(XiuqiuMainTest, TheThrowButtonAsksForTheRange) {
  auto screen = open();
  screen->createNewXiuQiu();
  ASSERT_EQ(1u, bus_->of(kTaskMsgBallLuckyRange).size());
  EXPECT_EQ(ApiURL::user("/myspace/word?type=2"), bus_->of(kTaskMsgBallLuckyRange)[0].stringValue());
  const std::size_t depth = nav_->viewControllers().size();
  reply(kTaskMsgBallLuckyRange, 3, Value::dictionary(), ApiURL::user("/myspace/word?type=2"));
  EXPECT_EQ("数据异常，无法创建绣球帖!", toast());
  EXPECT_EQ(1u, rootResults(kTaskMsgBallLuckyRange).size()) << "a failure goes on to older screens";
  EXPECT_EQ(depth, nav_->viewControllers().size());
}

}  // namespace
}  // namespace xiuqiu_main_test
