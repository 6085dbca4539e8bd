// What a tap on a waterfall page's tile opens: every kind of item with the record its screen
// gets (or the message or session call it makes instead), the item taken when the tile was
// touched whatever the list holds when the dispatch runs, the bottom strip's own rules, and the
// press overlays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/Model/School.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"
#include "UI/NovelThings/Controllers/NovelNewsPageController.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace novel_news_item_open_test {
namespace {

using base::Value;

// One content part with its type as text. `key` picks where the value sits: the texts, the titles
// and the activity ids use "message", the letter paper and the emoji use "object_data".
Value part(const char* type, const char* key, const std::string& value) {
  return Value::dictionary({{"type", Value(type)}, {key, Value(value)}});
}

// A picture part nests JSON as text twice: object_data is a written JSON string, not a dictionary,
// and meta_data is another string inside it. The small picture's path is derived, so
// "/files/p/1.jpg" gets "/files/p/1.jpg_s".
Value filePart(const std::string& item, const std::string& uri) {
  return Value::dictionary(
      {{"type", Value("7")},
       {"item", Value(item)},
       {"object_data", Value(base::Json::write(Value::dictionary(
                           {{"name", Value("照片")}, {"uri", Value(uri)}, {"sub_uri", Value(uri + "_s")},
                            {"type", Value("3")}, {"meta_data", Value("{\"thumbnailWidth\":200}")}})))}});
}

// A post as a page file gives it back: its counters, its publisher and the server's post.
std::shared_ptr<News> post(const char* messageType, const char* spaceType, Value parts = Value::array()) {
  // The id, owner and types are held twice, in the item's fields and in novelSpaceDic. Keep both
  // in step when changing one, since the records are checked against values that come from either.
  auto n = base::make<News>();
  n->newsId = "7001";
  n->message_type = messageType;
  n->space_type = spaceType;
  n->time = "1766000000000";
  n->owner = "91001";
  auto counts = base::make<RealTimeInfo>();
  counts->commendation_count = "5";
  counts->comment_count = "2";
  counts->share_count = "1";
  counts->commendation_flag = "1";
  counts->share_flag = "0";
  n->realtimeInfo = counts;
  auto content = base::make<CampusSpaceContent>();
  // The publisher (20002) differs from the owner (91001) on purpose for the checks: the activity
  // request carries the owner, while the contest launch and the publisher's space carry this id.
  content->publisher = "20002";
  content->name = "演示同学乙";
  content->avatar = "/files/avatar_20002.jpg";
  auto school = base::make<School>();
  school->school_name = "演示大学";
  school->depart_name = "计算机学院";
  content->setSchool(school);
  n->spaceContent = content;
  // The update time ends in 500 while the item's own time ends in 000, so a check on a record's
  // update tells which of the two it was read from.
  n->novelSpaceDic = Value::dictionary(
      {{"message", Value("7001")},
       {"owner", Value("91001")},
       {"message_type", Value(messageType)},
       {"space_type", Value(spaceType)},
       {"content", Value::dictionary({{"update", Value("1766000000500")}, {"content", std::move(parts)}})}});
  return n;
}

// A news item carries no novelSpaceDic and no publisher, just its display fields. Each call makes
// a new object, so a test may change one item without touching another.
std::shared_ptr<News> newsItem() {
  auto n = base::make<News>();
  n->cid = "30";
  n->newsId = "5001";
  n->title = "演示新闻";
  n->summary = "摘要";
  n->time = "1766000000000";
  n->imageURL = "/files/news/5001.jpg_md";
  n->md_w = n->sm_w = "143";
  n->md_h = n->sm_h = "96";
  n->realtimeInfo = base::make<RealTimeInfo>();
  return n;
}

// A text part, a part typed "00" (text by number only), letter paper, a picture and an emoji.
Value mixedParts() {
  // Five parts that the two post records sort differently. A personal post keeps "0", "00" and the
  // picture in its content; a campus post keeps "0", the letter paper and the picture. Both counts
  // are 3, so the checks also look at the text to tell the rules apart.
  return Value::array({part("0", "message", "正文"), part("00", "message", "零零"),
                       part("28", "object_data", "{\"name\":\"default0\"}"), filePart("i1", "/files/p/1.jpg"),
                       part("24", "object_data", "{\"id\":\"3\",\"name\":\"笑\"}")});
}

// Puts a waterfall page on the navigation stack with a signed-in account and a recording message
// bus, then drives the page by calling its quilt view delegate methods directly, without real
// touch events.
class NovelNewsItemOpenTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    // The bus is registered before the page is made, so the page finds it in place from its first
    // moment.
    Global::registerMessageHandle(bus_);
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    // The signed-in user is 20001, which is not the publisher of the posts made above; the strip
    // test switches a post's publisher to this id to cover the user's own space.
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    StandInScreen::registerStandIns();
    show(base::make<TabrinContainerController>());
    page_ = base::make<NovelNewsPageController>();
    // The same 12 ends the homepage URL of the refresh answer in the touched-item test; the two
    // have to match for the page to take that answer as its own.
    page_->initWithCustomTipsType(12);
    nav_->pushViewController(page_, false);
    settle();
  }
  // Pops without animation and lets pending work finish, so the next tap starts with the page on
  // top. The loops also call it when the page is on top already.
  void backToPage() {
    nav_->popToViewController(page_, false);
    settle();
  }
  std::string topName() const {
    auto top = nav_->topViewController();
    if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(top)) return standIn->standsForName();
    return top ? top->className() : "";
  }
  // The tile of `item` tapped: touch-down, touch-up, then the dispatch.
  void tap(const std::shared_ptr<News>& item, bool strip = false) {
    // The new item goes to the top of the list, so row 0 is the tapped one however many items
    // earlier taps have left behind.
    page_->insertNews(item);
    const ui::IndexPath first(0, 0);
    auto& quilt = *page_->newsQuiltView();
    if (strip) {
      page_->willSelectSpecialCellAtIndexPath(quilt, first);
      page_->didSelectSpecialCellAtIndexPath(quilt, first);
    } else {
      page_->willSelectCellAtIndexPath(quilt, first);
      page_->didSelectCellAtIndexPath(quilt, first);
    }
    // The touch handlers just schedule the opening; the screen is pushed while this runs. Checking
    // the top screen before it would still see the page.
    settle();
  }
  // Null when the top screen is anything else, so callers assert it before reading from it.
  std::shared_ptr<PostBrowserController> browser() const {
    return std::dynamic_pointer_cast<PostBrowserController>(nav_->topViewController());
  }

  std::shared_ptr<controls_test::RecordingBus> bus_ = std::make_shared<controls_test::RecordingBus>();
  std::shared_ptr<NovelNewsPageController> page_;
};

TEST_F(NovelNewsItemOpenTest, EachKindOpensItsScreenWithItsRecord) {
  using Check = std::function<void(const News& item)>;
  // Gives null when no browser is on top. Casting null gives null again, so a check fails at its
  // own assertion and does not crash.
  const auto record = [this] { return browser() ? browser()->data().object() : nullptr; };
  // A fatal assertion in a lambda leaves just the lambda, so a check goes on after a failure here;
  // that is why the checks assert their record again.
  const auto inArea = [this](bool expected) {
    ASSERT_TRUE(browser());
    EXPECT_EQ(browser()->usedForType(), 1);
    EXPECT_EQ(browser()->isInSpecialArea(), expected);
  };
  // Of the two cover marks, c1 has no picture part and c2 has one, which makes c2 the expected
  // cover. c3 is a picture without a mark and has to stay in the content. The title part goes to
  // the title, so six parts leave two in the content.
  Value twoCovers = Value::array({Value::dictionary({{"type", Value("41")}, {"item", Value("c1")}}),
                                  part("12", "message", "话题标题"), part("0", "message", "话题正文"),
                                  Value::dictionary({{"type", Value("41")}, {"item", Value("c2")}}),
                                  filePart("c2", "/files/p/cover.jpg"), filePart("c3", "/files/p/3.jpg")});
  // One row per kind. An empty `screen` means the page stays on top, and a null `check` is
  // skipped.
  struct Case {
    const char* name;
    std::shared_ptr<News> item;
    const char* screen;  // "" nothing is pushed
    Check check;
  };
  const Case cases[] = {
      {"news", newsItem(), "PostBrowserController",
       [&](const News&) {
         inArea(true);
         auto news = std::dynamic_pointer_cast<DMNews>(record());
         ASSERT_TRUE(news);
         EXPECT_EQ(news->cid, "30");
         EXPECT_EQ(news->newsId, "5001");
         EXPECT_EQ(news->title, "演示新闻");
         EXPECT_EQ(news->summary, "摘要");
         EXPECT_EQ(news->md_h, "96");
         EXPECT_EQ(news->image(), "/files/news/5001.jpg_md");
       }},
      {"duel 4000", post("4000", "0"), "PhotoPKViewController",
       [](const News& item) {
         // The tap turns the post's value into a pkSpace record, stores it in the item and drops
         // the value. A later tap therefore has nothing left to convert and has to use the stored
         // record, which the end of this test confirms.
         ASSERT_TRUE(item.pkSpace) << "kept in the item";
         EXPECT_FALSE(item.novelSpaceDic.isPresent()) << "converted once";
       }},
      {"hand-holding 13", post("13", "0"), "BreakPageDetailController",
       [](const News& item) { EXPECT_TRUE(item.pkSpace); }},
      {"ball 14", post("14", "0"), "", nullptr},
      {"personal post 0/0", post("0", "0", mixedParts()), "PostBrowserController",
       [&](const News&) {
         inArea(true);
         auto space = std::dynamic_pointer_cast<DMPersonalSpace>(record());
         ASSERT_TRUE(space);
         // The cast above would also accept a record of a derived class, so this line rules out
         // the campus record.
         EXPECT_FALSE(std::dynamic_pointer_cast<DMCampusSpace>(space));
         EXPECT_EQ(space->messageId, "7001");
         EXPECT_EQ(space->owner, "91001");
         EXPECT_EQ(space->publisher, "20002");
         EXPECT_EQ(space->update, "1766000000500");
         EXPECT_EQ(space->commendationCount, 5);
         EXPECT_EQ(space->status, "0");
         // Text by number (both), the picture; no letter paper; the emoji apart.
         ASSERT_EQ(space->contentArray.count(), 3u);
         EXPECT_EQ(space->emoArray.count(), 1u);
         // Both "正文" and "零零" count as text here, and the later one is what content() gives.
         EXPECT_EQ(space->content(), "零零");
       }},
      {"campus post 0/4", post("0", "4", mixedParts()), "PostBrowserController",
       [&](const News&) {
         inArea(true);
         auto campus = std::dynamic_pointer_cast<DMCampusSpace>(record());
         ASSERT_TRUE(campus);
         EXPECT_EQ(campus->schoolName, "演示大学");
         EXPECT_EQ(campus->departName, "计算机学院");
         EXPECT_EQ(campus->commendationFlag, "1");
         // The text typed exactly "0", the letter paper and the picture.
         ASSERT_EQ(campus->contentArray.count(), 3u);
         // The "00" part is left out for a campus post, so the text is the first one, unlike in
         // the personal post made from the same parts.
         EXPECT_EQ(campus->content(), "正文");
         auto paper = std::dynamic_pointer_cast<ContentInfo>(campus->contentArray[1].object());
         ASSERT_TRUE(paper);
         EXPECT_EQ(paper->object_data, "{\"name\":\"default0\"}");
       }},
      {"freshman handbook 1608/4", post("1608", "4"), "PostBrowserController",
       [&](const News&) { EXPECT_TRUE(std::dynamic_pointer_cast<DMCampusSpace>(record())); }},
      {"post 0/7", post("0", "7"), "", nullptr},
      {"handbook 1608/0", post("1608", "0"), "", nullptr},
      {"post 6203/0", post("6203", "0", mixedParts()), "PostBrowserController",
       [&](const News&) {
         inArea(true);
         auto space = std::dynamic_pointer_cast<DMPersonalSpace>(record());
         ASSERT_TRUE(space);
         EXPECT_EQ(space->messageType, 6203);
         EXPECT_EQ(space->contentArray.count(), 3u);
       }},
      {"topic with two covers", post("15", "0", twoCovers), "PostBrowserController",
       [&](const News&) {
         inArea(false);
         auto topic = std::dynamic_pointer_cast<DMTopic>(record());
         ASSERT_TRUE(topic && topic->coverInfo);
         EXPECT_EQ(topic->coverInfo->contentItem, "c2");
         EXPECT_EQ(topic->title(), "话题标题");
         // The text and the picture that is not the cover.
         ASSERT_EQ(topic->contentArray.count(), 2u);
         EXPECT_EQ(std::dynamic_pointer_cast<ContentInfo>(topic->contentArray[1].object())->contentItem, "c3");
       }},
      {"topic without a cover", post("15", "0", Value::array({filePart("c2", "/files/p/2.jpg")})),
       "PostBrowserController",
       [&](const News&) {
         auto topic = std::dynamic_pointer_cast<DMTopic>(record());
         ASSERT_TRUE(topic);
         // A picture becomes a cover through a part of type 41 that names it. Without one it stays
         // an ordinary picture in the content.
         EXPECT_FALSE(topic->coverInfo);
         EXPECT_EQ(topic->contentArray.count(), 1u);
       }},
      {"other 9999", post("9999", "0"), "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    backToPage();
    tap(c.item);
    // Tests the first character of the name: an empty name means the waterfall page itself has to
    // be on top.
    EXPECT_EQ(topName(), *c.screen ? c.screen : "NovelNewsPageController");
    if (c.check) c.check(*c.item);
  }

  // A duel tapped again shows the record it made the first time.
  backToPage();
  auto duel = post("4000", "0");
  tap(duel);
  const auto first = duel->pkSpace;
  backToPage();
  tap(duel);
  // Compares pointers, not contents: a second conversion with equal fields would still fail here.
  EXPECT_EQ(duel->pkSpace, first);
}

TEST_F(NovelNewsItemOpenTest, ActivityAndContestPostsGoThroughTheServerAndTheSession) {
  for (const char* messageType : {"1707", "1712"}) {
    SCOPED_TRACE(messageType);
    // Emptied for each type, so the count of one below belongs to this tap alone.
    bus_->sent.clear();
    tap(post(messageType, "4"));
    EXPECT_EQ(topName(), "NovelNewsPageController");
    ASSERT_EQ(bus_->of(kTaskMsgActivityInformationAnswer).size(), 1u);
    // The path carries the post's owner, 91001, and not its publisher, 20002.
    EXPECT_EQ(bus_->of(kTaskMsgActivityInformationAnswer)[0].stringValue(),
              ApiURL::user("/campus/activity/91001/0/information"));
    EXPECT_TRUE(page_->progressHUB()->isShowing());
    // The answer hides the overlay (any result) and travels on.
    Global::sendMessageToControllers(kTaskMsgActivityInformationAnswer, 59, Value::dictionary());
    settle();
    EXPECT_FALSE(page_->progressHUB()->isShowing());
  }

  // A contest post names the activity in its first part of type 56; without one nothing opens.
  Value parts = Value::array({part("0", "message", "参赛"), part("56", "message", "81005"), part("56", "message", "9")});
  for (const char* messageType : {"200", "203", "210", "211", "212"}) {
    SCOPED_TRACE(messageType);
    root_->results.clear();
    tap(post(messageType, "0", parts));
    std::vector<Value> launched;
    // The root collects other messages as well, so the launches are picked out by type before they
    // are counted.
    for (const auto& r : root_->results)
      if (r.type == kTaskMsgActivityUserDetail) launched.push_back(r.arg);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0]["_user_id"].stringValue(), "20002");
    // The parts hold two of type 56, "81005" and then "9"; the first one wins.
    EXPECT_EQ(launched[0]["_activity_id"].stringValue(), "81005");
  }
  root_->results.clear();
  tap(post("200", "0", Value::array({part("0", "message", "没有活动")})));
  for (const auto& r : root_->results) EXPECT_NE(r.type, kTaskMsgActivityUserDetail);
  EXPECT_EQ(topName(), "NovelNewsPageController");
}

TEST_F(NovelNewsItemOpenTest, TheTouchedItemOpensWhateverTheListHoldsByThen) {
  auto& quilt = *page_->newsQuiltView();
  const ui::IndexPath first(0, 0);
  // Touched, then another item comes to the top before the finger lifts.
  auto touched = newsItem();
  touched->newsId = "touched";
  page_->insertNews(touched);
  // Touch-down is when the page takes hold of the item. The insert that follows moves it to row 1
  // and puts item 5001 in row 0, yet the lift over row 0 has to open "touched".
  page_->willSelectCellAtIndexPath(quilt, first);
  page_->insertNews(newsItem());
  page_->didSelectCellAtIndexPath(quilt, first);
  // A refresh answer replaces the list before the dispatch runs.
  page_->handleReceivedData(
      Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/campus/myspace/homepage/12"))},
                         {"homePage", Value::dictionary({{"news", Value::array()}})}}),
      kTaskMsgNewsChannelsFirst, 0);
  // Checked before settling, which shows that the list is already empty when the dispatch runs and
  // that the item has to come from the touch.
  EXPECT_TRUE(page_->newsArray().empty());
  settle();
  ASSERT_TRUE(browser());
  auto news = std::dynamic_pointer_cast<DMNews>(browser()->data().object());
  ASSERT_TRUE(news);
  EXPECT_EQ(news->newsId, "touched");

  // A lift over a row the list no longer has opens nothing and does not crash.
  backToPage();
  // No touch-down comes before this lift, so neither the list nor this gesture offers an item to
  // open.
  page_->didSelectCellAtIndexPath(quilt, ui::IndexPath(0, 5));
  settle();
  EXPECT_EQ(topName(), "NovelNewsPageController");
}

TEST_F(NovelNewsItemOpenTest, TheBottomStripOpensTheTopicOrThePublishersSpace) {
  tap(post("15", "0", Value::array({part("12", "message", "标题")})), true);
  ASSERT_TRUE(browser());
  EXPECT_TRUE(std::dynamic_pointer_cast<DMTopic>(browser()->data().object()));
  EXPECT_FALSE(browser()->isInSpecialArea());

  // Another user's id and then the signed-in user's own: both lead to the same kind of screen.
  for (const char* publisher : {"20002", "20001"}) {
    SCOPED_TRACE(publisher);
    backToPage();
    auto item = post("0", "0");
    // Just the display content is changed; novelSpaceDic names no publisher, so the student's id
    // has to come from here.
    item->spaceContent->publisher = publisher;
    tap(item, true);
    auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav_->topViewController());
    ASSERT_TRUE(space);
    ASSERT_TRUE(space->student());
    EXPECT_EQ(space->student()->user_id, publisher);
    EXPECT_EQ(space->student()->name, "演示同学乙");
  }

  // A news tile's strip opens the news item as its picture does.
  backToPage();
  tap(newsItem(), true);
  ASSERT_TRUE(browser());
  EXPECT_TRUE(std::dynamic_pointer_cast<DMNews>(browser()->data().object()));
  EXPECT_TRUE(browser()->isInSpecialArea());
}

TEST_F(NovelNewsItemOpenTest, PressOverlaysCoverTheirAreaForFourTenthsOfASecondEach) {
  auto item = post("0", "0");
  item->md_w = item->sm_w = "143";
  item->md_h = item->sm_h = "120";
  // Each insert goes to the top, so the post put in first ends up in row 1 and the news item in
  // row 0, as the table's rows expect.
  page_->insertNews(item);
  page_->insertNews(newsItem());
  // Cells exist after a reload and a layout pass; without them cellAtIndexPath below would have no
  // tile to give.
  page_->newsQuiltView()->reloadData();
  page_->newsQuiltView()->layoutIfNeeded();
  struct Case {
    const char* name;
    std::size_t row;  // 0 the news item, 1 the post
    bool strip;
    // A news tile has no separate strip area, so its strip row expects the same frame as its
    // picture row.
    double x, y, dw, dh;  // frame: x, y, width - dw, height - dh (y < 0: height - 43)
  } cases[] = {
      {"post, picture", 1, false, 4, 3, 11, 45},
      {"post, bottom strip", 1, true, 4, -1, 11, 0},
      {"news, picture", 0, false, 4, 3, 11, 4},
      {"news, bottom strip", 0, true, 4, 3, 11, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ui::IndexPath path(0, static_cast<std::int64_t>(c.row));
    auto cell = page_->newsQuiltView()->cellAtIndexPath(path);
    ASSERT_TRUE(cell);
    // Counted anew for each case, because the two post cases share one cell and so do the two news
    // cases.
    const std::size_t before = cell->subviews().size();
    // Two quick touches leave two overlays.
    for (int i = 0; i < 2; ++i) {
      if (c.strip) {
        page_->willSelectSpecialCellAtIndexPath(*page_->newsQuiltView(), path);
      } else {
        page_->willSelectCellAtIndexPath(*page_->newsQuiltView(), path);
      }
    }
    ASSERT_EQ(cell->subviews().size(), before + 2);
    const auto overlay = cell->subviews().back();
    const double w = cell->frame().width();
    const double h = cell->frame().height();
    // For a cell 150 wide and 200 high, the post's picture overlay is (4, 3, 139, 155), its strip
    // overlay (4, 157, 139, 45) and the news overlay (4, 3, 139, 196).
    const gfx::Rect expected(c.x, c.y < 0 ? h - 43 : c.y, w - c.dw, c.y < 0 ? 45 : h - c.dh);
    EXPECT_EQ(overlay->frame(), expected);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 0.3);
    EXPECT_DOUBLE_EQ(overlay->layer().cornerRadius(), 3);
    // No time passes between the two touches, so both overlays end together: still there at 0.39
    // s, gone at 0.41 s.
    env_.fastForwardBy(0.39);
    EXPECT_EQ(cell->subviews().size(), before + 2);
    env_.fastForwardBy(0.02);
    EXPECT_EQ(cell->subviews().size(), before);
  }
}

}  // namespace
}  // namespace novel_news_item_open_test
