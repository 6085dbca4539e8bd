// The waterfall page: its kinds (title, analytics name, first and next requests, folder), the
// picture source read from stored markup, the tile heights of its items, and the road of a topic
// page against the demo server: its first page written as page file 1 and read back, replies of
// other pages left alone, paging on to the last page, a reopened page showing its files at once
// and paging through them without asking, two pages keeping their own files. PNG
// "news-waterfall".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/MarkupPictureSource.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "UI/NovelThings/Controllers/NovelNewsPageController.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace novel_news_page_test {
namespace {

using base::Value;

// ---- kinds ---------------------------------------------------------------------------------

class NovelNewsKindsTest : public framework_test::FrameworkTest {
 protected:
  // The order matters here: the recording bus is registered before any page exists, because a page
  // asks for its first page while it is being initialised. The account's "20001" comes back in the
  // expected folder paths, "/Caches/20001/novel_news/...".
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(bus_);
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    show(base::make<TabrinContainerController>());
  }
  // Replaces the signed-in student with one of the given school group. Only the message kind's
  // expectations use the group: with "77" and message type 1608 the path is
  // "/campus/myspace/77/1608" and the folder "2/1608_77".
  void setSchool(const std::string& group) {
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", "20001"}, {"school_group_id", Value(group)}}));
  }
  // Keeps the sent requests in `sent` for the tests to inspect. The replies are made up by the
  // tests and handed straight to the page's handleReceivedData.
  std::shared_ptr<controls_test::RecordingBus> bus_ = std::make_shared<controls_test::RecordingBus>();
};

// One table drives every kind through the same road: create, check the first request and the
// folder, show the page, hand it an answer carrying the mark "B1", then ask for more and check
// that the mark is in the request.
TEST_F(NovelNewsKindsTest, EachKindHasItsTitleNameRequestsAndFolder) {
  using Page = NovelNewsPageController;
  // The prefix of the signed-in user's URLs. The table holds just the part after it, so the rows
  // don't depend on the host.
  const std::string base = ApiURL::user("");
  struct Case {
    int creation;  // 0 main page, 1 news area, 2 topic, 3 message kind
    int argument;
    const char* title;
    const char* tracked;
    // The request types of the first and the next page are separate columns because they don't
    // pair up by kind. The main page uses one type for both, news areas and topics use two, and
    // the message kind asks first as a news channel with limit 20 and then as a main page with
    // limit 30.
    int first;
    std::string firstURL;
    int more;
    std::string moreURL;
    // The leading number groups the folders: 0 for the main page, 1 for news areas and topics
    // alike, 2 for the message kind. A topic and a news area with the same number would therefore
    // share a folder, as topic 11 and area 56 both live under "1/".
    std::string folder;  // "" none
  } cases[] = {
      {0, 1, "图片帖子", "", kTaskMsgMainPageFirst, "/campus/myspace/home/3?after=1&v=2&limit=30",
       kTaskMsgMainPageFirst, "/campus/myspace/home/3?before=B1&v=2&limit=30", "0/3"},
      {0, 5, "文字帖子", "", kTaskMsgMainPageFirst, "/campus/myspace/home/28?after=1&v=2&limit=30",
       kTaskMsgMainPageFirst, "/campus/myspace/home/28?before=B1&v=2&limit=30", "0/28"},
      {0, 6, "", "", kTaskMsgMainPageFirst, "/campus/myspace/home/0?after=1&v=2&limit=30",
       kTaskMsgMainPageFirst, "/campus/myspace/home/0?before=B1&v=2&limit=30", "0/0"},
      {1, 56, "猎奇", "InfoAreaTechnologyr", kTaskMsgNewsChannelsFirst, "/campus/myspace/homepage/56?after=1&limit=20",
       kTaskMsgNewsChannelsMore, "/campus/myspace/homepage/56?&before=B1&limit=20", "1/56"},
      {1, 59, "绘声绘影", "InfoAreaBagua", kTaskMsgNewsChannelsFirst, "/campus/myspace/homepage/59?after=1&limit=20",
       kTaskMsgNewsChannelsMore, "/campus/myspace/homepage/59?&before=B1&limit=20", "1/59"},
      {1, 60, "", "", kTaskMsgNewsChannelsFirst, "/campus/myspace/homepage/60?after=1&limit=20",
       kTaskMsgNewsChannelsMore, "/campus/myspace/homepage/60?&before=B1&limit=20", "1/60"},
      {2, 11, "情感", "InfoAreaHumor", kTaskMsgNewsChannelsFirst, "/campus/myspace/homepage/11?after=1&limit=20",
       kTaskMsgNewsChannelsMore, "/campus/myspace/homepage/11?&before=B1&limit=20", "1/11"},
      {2, 12, "新事", "InfoAreaLove", kTaskMsgNewsChannelsFirst, "/campus/myspace/homepage/12?after=1&limit=20",
       kTaskMsgNewsChannelsMore, "/campus/myspace/homepage/12?&before=B1&limit=20", "1/12"},
      {2, 16, "吃货", "InfoAreaFoods", kTaskMsgNewsChannelsFirst, "/campus/myspace/homepage/16?after=1&limit=20",
       kTaskMsgNewsChannelsMore, "/campus/myspace/homepage/16?&before=B1&limit=20", "1/16"},
      {3, 1608, "新生宝典", "", kTaskMsgNewsChannelsFirst, "/campus/myspace/77/1608?after=1&limit=20",
       kTaskMsgMainPageFirst, "/campus/myspace/77/1608?before=B1&limit=30", "2/1608_77"},
  };
  // Must come before the loop, since the message kind puts the school group in its URL and folder
  // as soon as it is created.
  setSchool("77");
  for (const auto& c : cases) {
    SCOPED_TRACE(base::format("%d %d", c.creation, c.argument));
    // The bus is shared by all rows. Without clearing it, the requests of the row before would be
    // counted and index 0 would be the wrong one.
    bus_->sent.clear();
    auto page = base::make<Page>();
    // The init call alone sends the first request. The count of one is checked before the page is
    // pushed, so nothing that happens on appearing can account for it.
    switch (c.creation) {
      case 0: page->initWithMainPageType(c.argument); break;
      case 1: page->initWithNewsType(c.argument); break;
      case 2: page->initWithCustomTipsType(c.argument); break;
      default: page->initWithMessageType(c.argument); break;
    }
    EXPECT_EQ(page->title(), c.title);
    EXPECT_EQ(page->trackedViewName(), c.tracked);
    EXPECT_TRUE(page->isRefreshing()) << "every first page replaces what the files show";
    ASSERT_EQ(bus_->sent.size(), 1u);
    EXPECT_EQ(bus_->sent[0].type, c.first);
    EXPECT_EQ(bus_->sent[0].arg.stringValue(), base + c.firstURL);
    EXPECT_EQ(page->folderPath(), "/Caches/20001/novel_news/" + c.folder);
    // The page's own answer (by its path) gives the mark; the next page is asked before it.
    AnalyticsTracker::resetForTesting();
    // Appearing is what records the analytics name. The tracker was emptied just before, so the
    // last recorded screen can't be one left by an earlier row.
    nav_->pushViewController(page, false);
    settle();
    if (!std::string(c.tracked).empty()) {
      ASSERT_FALSE(AnalyticsTracker::screens().empty());
      EXPECT_EQ(AnalyticsTracker::screens().back(), c.tracked) << "the kind's own name is tracked on appearing";
    }
    // Answers are matched by path, so the paging part is cut off:
    // "/campus/myspace/home/3?after=1&v=2&limit=30" becomes "/campus/myspace/home/3".
    const std::string path = c.firstURL.substr(0, c.firstURL.find('?'));
    page->handleReceivedData(Value::dictionary({{"VxUploadModule_url", Value(base + path)},
                                                {"homePage", Value::dictionary({{"before", Value("B1")}})}}),
                             c.first, 0);
    EXPECT_EQ(page->beforeTime(), "B1");
    // Drops the first request, so the one counted next is the load-more and nothing else.
    bus_->sent.clear();
    page->pullPsCollectionViewDidTriggerLoadMore(*page->newsQuiltView());
    ASSERT_EQ(bus_->sent.size(), 1u);
    EXPECT_EQ(bus_->sent[0].type, c.more);
    EXPECT_EQ(bus_->sent[0].arg.stringValue(), base + c.moreURL);
    // Takes the page off again so that each row starts from the same navigation stack.
    nav_->popViewControllerAnimated(false);
    settle();
  }

  // A school group that is no plain id names no folder; its page still asks, escaped.
  setSchool("../x");
  bus_->sent.clear();
  auto page = base::make<Page>();
  page->initWithJS(Value::dictionary({{"messageType", Value(1608)}}));
  // "../x" would climb out of the cache folder if it were joined to the path, so the page is
  // expected to have no folder at all. In the URL the slash becomes "%2F", which keeps the group a
  // single path segment.
  EXPECT_EQ(page->folderPath(), "");
  ASSERT_EQ(bus_->sent.size(), 1u);
  EXPECT_EQ(bus_->sent[0].arg.stringValue(), base + "/campus/myspace/..%2Fx/1608?after=1&limit=20");
  // Opened by name with a news area.
  auto named = std::dynamic_pointer_cast<Page>(base::Class::named("NovelNewsPageController")->createInstance());
  ASSERT_TRUE(named);
  named->initWithJS(Value::dictionary({{"newsType", Value(58)}}));
  EXPECT_EQ(named->title(), "美图");
  EXPECT_EQ(named->newsType, 58);
}

// The page asks for topic 1, and the answers come from near misses: "12" begins with the same
// digit, another user's URL ends the same way, and a longer path contains the whole of the right
// one. A comparison by prefix, suffix or substring would accept one of them.
TEST_F(NovelNewsKindsTest, OnlyTheAnswerToItsOwnPathReachesAPage) {
  auto page = base::make<NovelNewsPageController>();
  page->initWithCustomTipsType(1);
  nav_->pushViewController(page, false);
  settle();
  // Gives the page one answer and tells whether it was taken, which shows in the mark becoming
  // "M". The accepted row stands last in the table, so a mark left over from it can't make another
  // row look accepted.
  const auto answer = [&](const std::string& url, int result) {
    Value reply = Value::dictionary({{"homePage", Value::dictionary({{"before", Value("M")}})}});
    // An empty url leaves the key out entirely. Such a failure names no request, and the page is
    // expected to treat it as its own and show the toast.
    if (!url.empty()) reply.set("VxUploadModule_url", Value(url));
    TabrinToast::instance()->msgLabel().setText("");
    // Starts a fresh refresh for each row, so the icon is turning when the answer arrives. Whether
    // it still turns afterwards then depends on this answer alone.
    page->clickRefreshBtn();
    page->handleReceivedData(reply, kTaskMsgNewsChannelsFirst, result);
    return page->beforeTime() == "M";
  };
  struct Case {
    const char* name;
    std::string url;
    int result;
    bool taken;
    bool toast;
  } cases[] = {
      {"page 12's answer", ApiURL::user("/campus/myspace/homepage/12"), 0, false, false},
      {"page 12's failure", ApiURL::user("/campus/myspace/homepage/12"), -1, false, false},
      {"another user's page 1", ApiURL::make("/20002/campus/myspace/homepage/1"), 0, false, false},
      {"page 1 below another path", ApiURL::user("/x/campus/myspace/homepage/1"), 0, false, false},
      {"its own failure", ApiURL::user("/campus/myspace/homepage/1"), -1, false, true},
      {"a failure naming no request", "", -1, false, true},
      {"its own answer, with the paging part", ApiURL::user("/campus/myspace/homepage/1") + "?after=1", 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(answer(c.url, c.result), c.taken);
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast ? NovelNewsPageController::kNetworkFailure : "");
    EXPECT_EQ(page->isAnimating(), !(c.taken || c.toast)) << "another page's answer leaves the icon turning";
  }
}

// ---- stored markup and tile heights -----------------------------------------------------------

TEST(NovelNewsMarkupTest, TheLastStartedElementNamesThePicture) {
  // The expected source is that of the last element started before parsing ends or fails. In
  // "<p><img a/><br/></p>" that element is the br, which has no src, so the result is empty even
  // though a picture came before it.
  struct Case {
    const char* markup;
    const char* source;
  } cases[] = {
      {"<img src=\"/files/a.jpg\"/>", "/files/a.jpg"},
      {"<img src=\"/files/a.jpg\">", "/files/a.jpg"},  // never closed: kept up to the error
      {"<p><img src=\"/files/a.jpg\"/><img src=\"/files/b.jpg\"/></p>", "/files/b.jpg"},
      {"<p><img src=\"/files/a.jpg\"/><br/></p>", ""},  // the last element has no src
      {"<img src='/files/&amp;c.jpg'/>", "/files/&c.jpg"},
      {"<img src=\"/a\"/><img src=\"/b\"/>", "/a"},  // a second root is an error
      {"<p><img src=\"/a\"/>&undefined;<img src=\"/b\"/></p>", "/a"},
      {"<!DOCTYPE p [<!ENTITY e SYSTEM \"http://127.0.0.1:1/x\">]><p><img src=\"&e;\"/></p>", ""},
      {"text <img src=\"/a\"/>", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkupPictureSource::lastSource(c.markup), c.source) << c.markup;
}

// A tile is its picture height, plus the title height, plus 48 for the footer. The cached tile
// gives 96 + 32 + 48 = 176; one 500 high is cut to the cap and gives 368 + 32 + 48 = 448.
TEST_F(NovelNewsKindsTest, TileHeightsFollowThePictureFieldTheCapAndTheFooter) {
  // 480 points high: the cap is 368.
  auto page = base::make<NovelNewsPageController>();
  page->initWithCustomTipsType(12);
  nav_->pushViewController(page, false);
  settle();
  // Width 143 marks a middle form that already fits the tile, so md_h is used. With a middle width
  // of 144 the row expects the small height: 80 + 48 = 128, and the 60 is ignored. A height of -5
  // falls back to 100.
  struct Case {
    const char* name;
    const char* smW;
    const char* smH;
    const char* mdW;
    const char* mdH;
    int title;
    const char* attachment;
    double height;
    // Asking for the height may rewrite the item. The capped and the negative heights are stored
    // back as text, and the capped one with six decimals, "368.000000", so the comparison is on
    // the exact string.
    const char* field;  // the field after the rule
  } cases[] = {
      {"cached tile", "143", "96", "143", "96", 32, "", 96 + 32 + 48, "96"},
      {"taller than the screen", "143", "500", "143", "500", 32, "", 368 + 32 + 48, "368.000000"},
      {"negative", "143", "-5", "143", "-5", 16, "", 100 + 16 + 48, "100"},
      {"middle width 144 takes the small height", "143", "80", "144", "60", 0, "", 80 + 48, "80"},
      {"a channel item has the same footer", "143", "90", "143", "90", 0, "29", 90 + 48, "90"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto n = base::make<News>();
    n->sm_w = c.smW;
    n->sm_h = c.smH;
    n->md_w = c.mdW;
    n->md_h = c.mdH;
    n->titleHeight = c.title;
    n->attachmentType = c.attachment;
    // One page serves all the rows and row 0 is measured each time, so this relies on insertNews
    // putting the newest item first.
    page->insertNews(n);
    EXPECT_DOUBLE_EQ(page->heightForCellAtIndexPath(*page->newsQuiltView(), ui::IndexPath(0, 0)), c.height);
    // Looks at the field the height was taken from: md_h when the middle width is 143, sm_h
    // otherwise.
    EXPECT_EQ(std::string(c.mdW) == "143" ? n->md_h : n->sm_h, c.field);
  }
}

// ---- against the demo server ------------------------------------------------------------------

Value postOf(int id, long long time, const std::string& picture, int w, int h) {
  // The picture's size is nested twice as text: `meta` is written as JSON inside `file`, and
  // `file` is written as JSON again in object_data. Passing plain dictionaries would give the page
  // a shape it does not get from this message format.
  const Value meta = Value::dictionary({{"thumbnailWidth", Value(w)}, {"thumbnailHeight", Value(h)}});
  const Value file = Value::dictionary({{"type", Value(3)}, {"uri", Value(picture)}, {"sub_uri", Value(picture)},
                                        {"meta_data", Value(base::Json::write(meta))}});
  return Value::dictionary(
      {{"message", Value(std::to_string(id))},
       {"message_type", Value("0")},
       {"space_type", Value("0")},
       {"owner", Value("20002")},
       {"realtimeInfo", Value::dictionary({{"commendation_count", Value(3)}, {"comment_count", Value(1)},
                                           {"share_count", Value(0)}})},
       {"content", Value::dictionary(
                       {{"time", Value(std::to_string(time))},
                        {"name", Value("演示同学乙")},
                        {"publisher", Value("20002")},
                        {"avatar", Value("/files/avatar_20002.jpg")},
                        {"content", Value::array({Value::dictionary({{"type", Value(0)},
                                                                     {"message", Value("新鲜事第" + std::to_string(id) + "条")}}),
                                                  Value::dictionary({{"type", Value(7)},
                                                                     {"object_data", Value(base::Json::write(file))}})})}})}});
}

// A news item differs from a post in that its picture is stored markup and its sizes are strings
// in the item itself. The middle size varies with the arguments while the small size stays 120 by
// 80.
Value newsOf(int id, long long time, const std::string& picture, int w, int h) {
  return Value::dictionary({{"cid", Value("30")},
                            {"id", Value(std::to_string(id))},
                            {"title", Value("校园新闻第" + std::to_string(id) + "则")},
                            {"time", Value(std::to_string(time))},
                            {"summary", Value("摘要")},
                            {"image", Value("<img src=\"" + picture + "\"/>")},
                            {"md_w", Value(std::to_string(w))},
                            {"md_h", Value(std::to_string(h))},
                            {"sm_w", Value("120")},
                            {"sm_h", Value("80")}});
}

// Each name must end in "_s.jpg", because pageOf cuts those two characters out by position for
// news items. With six items a page and five names, the last item uses the first picture again.
const char* const kPictures[] = {"/files/pk/stage_s.jpg", "/files/pk/crowd_s.jpg", "/files/pk/lantern_s.jpg",
                                 "/files/pk/balloons_s.jpg", "/files/pk/track_s.jpg"};

// A page of `n` on topic `topic`: posts and news interleaved, times out of order.
Value pageOf(int topic, int first, bool last) {
  Value posts = Value::array();
  Value news = Value::array();
  for (int i = 0; i < 6; ++i) {
    const int id = topic * 1000 + first + i;
    // Even items go back by their index and odd ones by 6 - i, so the first page has offsets 0, 5,
    // 2, 3, 4, 1: all different and not in order. The second page has 6 to 11 in the same pattern,
    // so everything on it is older than the first page.
    const long long time = 1766000000000LL - 1000LL * (first + (i % 2 == 0 ? i : 6 - i));
    // True for i = 2 and i = 5, which makes two news items and four posts on a page.
    if (i % 3 == 2) {
      // The news item names the picture itself; the page shows its middle form.
      std::string picture = kPictures[i % 5];
      // The last six characters are "_s.jpg", and erasing two there removes the "_s":
      // "/files/pk/lantern_s.jpg" becomes "/files/pk/lantern.jpg". The page then adds "_md" at the
      // end.
      picture.erase(picture.size() - 6, 2);
      news.append(newsOf(id, time, picture, 300, 200 + 20 * i));
    } else {
      posts.append(postOf(id, time, kPictures[i % 5], 200, 150 + 30 * i));
    }
  }
  Value part = Value::dictionary({{"news", news}, {"campusSpaceMessage", posts}});
  // The mark carries the index of the next item, "B6" after the first six. The route reads the
  // number back from it, and leaving the mark out is how the server says that the list has ended.
  if (!last) part.set("before", Value("B" + std::to_string(first + 6)));
  return Value::dictionary({{"status", Value("0")}, {"homePage", part}});
}

class NovelNewsPageRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen height is global state, so TearDown sets the tall one again for the tests that
    // follow.
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ASSERT_TRUE(core_.startServer());
    // A demo account's copy under the id "1234", which is the first segment of the page's request
    // paths and the folder its page files are written to.
    demo::DemoServer::Account me = core_.server().accounts().front();
    me.userId = "1234";
    coretest::CoreTestEnvironment::App app{me};
    app.startOutbox = false;
    core_.startApp(app);
    StandInScreen::registerStandIns();
    // Collects the toasts in toasts_ instead of showing them. The presenter holds `this`, so
    // TearDown must put the old one back before the fixture is destroyed.
    savedToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts_.push_back(text); });
    core_.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/myspace/homepage/{n}",
                            [](const demo::RecordedRequest& r, const demo::DemoServer::Params& p) {
                              const int topic = std::stoi(p.at("n"));
                              const std::string before = r.queryValue("before");
                              // Turns the mark into a start index: "B6" gives 6, no mark gives 0.
                              // Since any start of 6 or more counts as the last page, a topic has
                              // exactly two pages, twelve items in all.
                              const int first = before.empty() ? 0 : std::stoi(before.substr(1));
                              return demo::DemoReply::json(base::Json::write(pageOf(topic, first, first >= 6)));
                            });
    // The news pictures in their middle form.
    core_.server().addRoute(demo::DemoServer::Host::Download, "GET", "/files/pk/{name}",
                            [](const demo::RecordedRequest&, const demo::DemoServer::Params& p) {
                              std::string name = p.at("name");
                              // The pictures are on disk under their plain names, so the size
                              // suffix is taken off: "lantern.jpg_md" is served from
                              // "lantern.jpg".
                              if (name.ends_with("_md") || name.ends_with("_sm")) name.resize(name.size() - 3);
                              const auto bytes = base::FileUtil::readFile(
                                  std::string(std::getenv("TABRIN_SOURCE_DIR") ? std::getenv("TABRIN_SOURCE_DIR") : ".") + "/tools/demo-server/fixtures/files/files/pk/" + name);
                              // The JSON reply is used as a carrier for raw bytes, which is why
                              // the content type is overwritten below. A picture that can't be
                              // read gives 404.
                              demo::DemoReply reply = demo::DemoReply::json(bytes ? *bytes : "", bytes ? 200 : 404);
                              reply.contentType = "image/jpeg";
                              return reply;
                            },
                            false);
    ui::Application::resetForTesting();
    window_ = ui::Window::create();
    window_->makeKeyAndVisible();
    // An empty controller lies at the bottom of the stack, so a page pushed on it can be popped
    // again.
    nav_ = TabrinNavigationController::create(base::make<BaseTabrinController>());
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    core_.task().runUntilIdle();
  }
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    window_.reset();
    ResourceHandler::setToastPresenter(savedToasts_);
    ui::Application::resetForTesting();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }

  // Opens the page the way the app does, with its creation request. The answer may still be on its
  // way when this returns, so callers wait for the list to fill.
  std::shared_ptr<NovelNewsPageController> open(int topic) {
    auto page = base::make<NovelNewsPageController>();
    page->initWithCustomTipsType(topic);
    nav_->pushViewController(page, false);
    core_.task().runUntilIdle();
    return page;
  }
  bool waitFor(const std::function<bool()>& condition) { return core_.task().runUntil(condition); }
  std::string folder(int topic) const {
    return PersistentDirectory::libraryPath() + "/Caches/1234/novel_news/1/" + std::to_string(topic);
  }
  // The error code keeps a folder that does not exist from throwing; the result is then an empty
  // list. Sorting is needed because a directory is read in no fixed order.
  std::vector<std::string> files(int topic) const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder(topic), ec)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Compares the whole path, so requests for topic 1 and topic 12 are never mixed up.
  std::vector<demo::RecordedRequest> pageRequests(int topic) {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core_.server().requests())
      if (r.path == "/1234/campus/myspace/homepage/" + std::to_string(topic)) out.push_back(r);
    return out;
  }
  // Checks the items from `from` up to but not including `to`; equal times pass. The caller must
  // make sure that the list holds `to` items.
  static bool newestFirst(const NovelNewsPageController& page, std::size_t from, std::size_t to) {
    for (std::size_t i = from + 1; i < to; ++i)
      if (Value(page.newsArray()[i - 1]->time).doubleValue() < Value(page.newsArray()[i]->time).doubleValue())
        return false;
    return true;
  }

  coretest::CoreTestEnvironment core_;
  ResourceHandler::ToastPresenter savedToasts_;
  std::vector<std::string> toasts_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

TEST_F(NovelNewsPageRoadTest, ATopicPageWritesReadsAndPagesThroughItsFiles) {
  auto page = open(12);
  EXPECT_EQ(page->title(), "新事");
  ASSERT_TRUE(waitFor([&] { return !page->newsArray().empty(); }));
  // Creating and showing the page together ask once: appearing must not add a second request.
  ASSERT_EQ(pageRequests(12).size(), 1u);
  EXPECT_TRUE(pageRequests(12)[0].target.starts_with("/1234/campus/myspace/homepage/12?after=1&limit=20"))
      << pageRequests(12)[0].target;

  // Page file 1 holds the wrapped record; the list is read back from it, newest first.
  const auto text = base::FileUtil::readText(folder(12) + "/1.txt");
  ASSERT_TRUE(text);
  const Value record = base::Json::parse(*text);
  ASSERT_EQ(record["campusSpaceMessage"].count(), 4u);
  ASSERT_EQ(record["news"].count(), 2u);
  EXPECT_EQ(record["before"].stringValue(), "B6");
  EXPECT_EQ(record["news"][0]["CampusSpace"]["id"].stringValue(), "12002");
  EXPECT_EQ(record["news"][0]["DispalyData"]["imageURLString"].stringValue(), "/files/pk/lantern.jpg_md");
  // Heights are scaled to the tile width of 143 and cut to whole numbers: 240 × 143 / 300 is 114.4
  // and gives "114", 180 × 143 / 200 is 128.7 and gives "128", not "129".
  EXPECT_EQ(record["news"][0]["DispalyData"]["news_h"].stringValue(), "114");  // 240 × 143 / 300
  EXPECT_EQ(record["campusSpaceMessage"][1]["DispalyData"]["news_h"].stringValue(), "128");  // 180 × 143 / 200
  ASSERT_EQ(page->newsArray().size(), 6u);
  EXPECT_TRUE(newestFirst(*page, 0, 6));
  for (std::size_t row = 0; row < 6; ++row) {
    const auto& item = *page->newsArray()[row];
    EXPECT_DOUBLE_EQ(page->heightForCellAtIndexPath(*page->newsQuiltView(), ui::IndexPath(0, row)),
                     News::intOf(item.md_h) + item.titleHeight + 48)
        << row;
    EXPECT_GT(item.titleHeight, 0);
  }

  // Another page's answer (page 1, page 123) leaves the list and the files as they are.
  for (const char* other : {"/campus/myspace/homepage/1", "/campus/myspace/homepage/123"}) {
    // The items of topic 99 have ids beginning with "99", so the id check below would show at once
    // if the page had taken this answer.
    Value reply = pageOf(99, 0, true);
    reply.set("VxUploadModule_url", Value(ApiURL::user(other)));
    Global::sendMessageToControllers(kTaskMsgNewsChannelsFirst, 0, reply);
    core_.task().runUntilIdle();
  }
  EXPECT_EQ(page->newsArray().size(), 6u);
  EXPECT_EQ(page->newsArray()[0]->newsId.substr(0, 2), "12");
  EXPECT_EQ(files(12), std::vector<std::string>{"1.txt"});

  // The next page is asked with the mark (700312) and appended; a page without "before"
  // ends the list.
  const int mores = core_.watch->count(kTaskMsgNewsChannelsMore);
  page->pullPsCollectionViewDidTriggerLoadMore(*page->newsQuiltView());
  ASSERT_TRUE(waitFor([&] { return page->newsArray().size() == 12; }));
  EXPECT_EQ(core_.watch->count(kTaskMsgNewsChannelsMore), mores + 1);
  ASSERT_EQ(pageRequests(12).size(), 2u);
  EXPECT_TRUE(pageRequests(12)[1].target.starts_with("/1234/campus/myspace/homepage/12?&before=B6&limit=20"))
      << pageRequests(12)[1].target;
  EXPECT_EQ(files(12), (std::vector<std::string>{"1.txt", "2.txt"}));
  // Each page is sorted by itself and appended. The range starts at 6 because the order inside the
  // second batch is what is checked here.
  EXPECT_TRUE(newestFirst(*page, 6, 12));
  EXPECT_TRUE(page->newsQuiltView()->loadMoreView()->noMoreData());
  EXPECT_EQ(page->beforeTime(), "B6") << "the last mark stays";
  EXPECT_TRUE(toasts_.empty());

  // Reopened (without its creation request, whose answer would end the load-more at once):
  // file 1 shows at once; a load-more shows file 2 and ends a second later, unasked.
  nav_->popViewControllerAnimated(false);
  page.reset();
  auto again = base::make<NovelNewsPageController>();
  // Setting the kind and the topic by hand, in place of an init call, gives the page its folder
  // without sending anything.
  again->type = NovelNewsPageController::kNewsAreaPage;
  again->newsType = 12;
  nav_->pushViewController(again, false);
  core_.task().runUntilIdle();
  EXPECT_EQ(again->newsArray().size(), 6u) << "from the file";
  const std::size_t asked = pageRequests(12).size();
  // The trigger is called directly and not by a pull, so the loading state has to be set by hand
  // for its end to be seen.
  again->newsQuiltView()->setPullTableIsLoadingMore(true);
  again->pullPsCollectionViewDidTriggerLoadMore(*again->newsQuiltView());
  EXPECT_EQ(again->newsArray().size(), 12u);
  // The two steps bracket the one second: still loading at 0.9, finished at 1.1.
  core_.task().fastForwardBy(0.9);
  EXPECT_TRUE(again->newsQuiltView()->pullTableIsLoadingMore());
  core_.task().fastForwardBy(0.2);
  EXPECT_FALSE(again->newsQuiltView()->pullTableIsLoadingMore());
  EXPECT_EQ(pageRequests(12).size(), asked) << "no request for a page on disk";

  // A refresh answer replaces the list and leaves only file 1.
  again->requestLatestData();
  // Waits for both results together, the list going from twelve items back to six and the second
  // page file disappearing.
  ASSERT_TRUE(waitFor([&] { return again->newsArray().size() == 6 && files(12).size() == 1; }));
  EXPECT_EQ(again->fileSaveNumber(), 1);
}

// The lower page has two page files before the upper one opens and writes its first. Counters
// shared between pages would show here as a change from 2 to 1 in the lower page.
TEST_F(NovelNewsPageRoadTest, TwoOpenPagesKeepTheirOwnFilesAndCounters) {
  auto lower = open(12);
  ASSERT_TRUE(waitFor([&] { return lower->newsArray().size() == 6; }));
  lower->pullPsCollectionViewDidTriggerLoadMore(*lower->newsQuiltView());
  ASSERT_TRUE(waitFor([&] { return lower->newsArray().size() == 12; }));
  EXPECT_EQ(lower->fileSaveNumber(), 2);

  auto upper = open(13);
  ASSERT_TRUE(waitFor([&] { return upper->newsArray().size() == 6; }));
  EXPECT_EQ(upper->fileSaveNumber(), 1);
  EXPECT_EQ(lower->fileSaveNumber(), 2) << "the other page moved nothing of this one";
  EXPECT_EQ(lower->fileReadNumber(), 2);
  EXPECT_EQ(files(12), (std::vector<std::string>{"1.txt", "2.txt"}));
  EXPECT_EQ(files(13), std::vector<std::string>{"1.txt"});
  EXPECT_EQ(lower->newsArray().size(), 12u);
}

TEST_F(NovelNewsPageRoadTest, RendersPicturePostsAndNewsInTwoColumns) {
  auto page = open(12);
  ASSERT_TRUE(waitFor([&] { return page->newsArray().size() == 6; }));
  // The pictures come from the download host.
  ASSERT_TRUE(waitFor([&] {
    // Counts visible tiles whose picture has really arrived. Rendering earlier would probe tiles
    // without their photos.
    int shown = 0;
    for (const auto& cell : page->newsQuiltView()->visibleCells()) {
      auto tile = std::dynamic_pointer_cast<TMPhotoQuiltViewCell>(cell);
      if (tile && tile->photoView()->image()) ++shown;
    }
    return shown >= 4;
  }));
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("news-waterfall");
  ASSERT_TRUE(image);
  bool left = false;
  bool right = false;
  for (const auto& cell : page->newsQuiltView()->visibleCells()) {
    const gfx::Rect r = cell->convertRectToView(cell->bounds(), nullptr);
    // Skips tiles that reach into the top 70 points or below 470, where the probes and the caption
    // area could be cut off. Of the rest, a centre left of 160 counts as the left column.
    if (r.maxY() > 470 || r.minY() < 70) continue;
    (r.midX() < 160 ? left : right) = true;
    // A photo is no flat colour: of a few probes inside the picture, some differ.
    const auto a = controls_test::probe(*image, r.minX() + 20, r.minY() + 20);
    bool varies = false;
    for (const auto& [dx, dy] : {std::pair{r.width() - 20, 40.0}, {r.width() / 2, 60.0}, {30.0, 80.0}, {r.width() - 30, 15.0}}) {
      const auto b = controls_test::probe(*image, r.minX() + dx, r.minY() + dy);
      // One probe that differs from the first by more than the tolerance is enough. A flat
      // placeholder would give the same colour at all five points.
      varies = varies || !a.near(b.r, b.g, b.b, 4);
    }
    EXPECT_TRUE(varies) << "picture at " << r.minX() << "," << r.minY();
    // The caption's dark ink under the picture.
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(r.minX() + 6, r.maxY() - 80, r.width() - 12, 75), 85, 85, 85, 40));
  }
  // Also guards the loop itself: if every tile had been skipped, no check in it would have run.
  EXPECT_TRUE(left && right);
}

}  // namespace
}  // namespace novel_news_page_test
