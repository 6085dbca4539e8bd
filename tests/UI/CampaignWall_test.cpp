// A campaign topic wall: each topic's title and page requests, which replies it takes (only its
// own topic's, only a "homePage"), the page files (a refresh leaving only "1.txt", a load-more
// served from a file still on disk, none without a plain user id), the screen's own page
// counters, the user's new post at the top, the tile of a new post with bad thumbnail sizes,
// and the plug-in's message types.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Activity/Controllers/CampaignPostMenu.h"
#include "UI/Activity/Controllers/GreenOlympicPageController.h"
#include "UI/Activity/Green_Olympic_Extension.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Controller/ShowMainPageController.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace campaign_wall_test {
namespace {

using base::Value;
using Wall = GreenOlympicPageController;

// A post of a topic as the server sends it; a picture thumbnail of w × h unless w is nil.
Value campaignPost(const std::string& id, long long time, int messageType, const Value& w = Value(200),
                   const Value& h = Value(100)) {
  // An item of type 0 carries the text, and its number repeats the id so that posts can be told
  // apart.
  Value items = Value::array({Value::dictionary({{"type", 0}, {"message", "帖子" + id}})});
  if (w.isPresent()) {
    // The picture is JSON within JSON: the sizes are written to a string inside the object, and
    // the object is written to a string again. The wall has to parse twice to reach the
    // thumbnail's width.
    const Value meta = Value::dictionary({{"thumbnailWidth", w}, {"thumbnailHeight", h}});
    const Value object = Value::dictionary(
        {{"type", 3}, {"sub_uri", "/files/activity_posts/track.jpg"}, {"meta_data", base::Json::write(meta)}});
    items.append(Value::dictionary({{"type", 7}, {"object_data", base::Json::write(object)}}));
  }
  return Value::dictionary({{"message", id},
                            {"owner", "20002"},
                            {"message_type", messageType},
                            {"space_type", 0},
                            {"content", Value::dictionary({{"publisher", "20002"},
                                                           {"name", "演示同学乙"},
                                                           {"time", std::to_string(time)},
                                                           {"content", items}})}});
}

// A page reply of homepage `pageNumber`: `count` posts from id `first` down, newer first.
Value campaignPage(int pageNumber, int first, int count, const char* before, bool newest = true) {
  Value messages = Value::array();
  // Ids fall while the loop runs and each id is worth 60000 in time, so first 40 with count 20
  // gives posts 40 down to 21, each newer than the next. The message type is taken from the page
  // number, so the posts match the topic.
  for (int i = 0; i < count; ++i)
    messages.append(campaignPost(std::to_string(first - i), 1766180000000LL + 60000LL * (first - i),
                                 Wall::convertTypeToMessageType(pageNumber)));
  Value homePage = Value::dictionary({{"messages", messages}});
  // Without this mark the page counts as the last one, and a load-more afterwards sends no
  // request.
  if (before) homePage.set("before", Value(before));
  (void)newest;
  // The reply carries the address of its request, and with it the page number, so a reply for one
  // topic differs from another's even where the posts have the same ids.
  return Value::dictionary(
      {{"homePage", homePage},
       {"VxUploadModule_url", ApiURL::user(base::format("/campus/myspace/homepage/%d", pageNumber))}});
}

// Gives the walls a signed-in user, an empty page cache and a recording bus. No server replies
// here: open() makes a wall, answer() plays its replies, and files() shows what the wall wrote to
// disk.
class CampaignWallTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    signIn("20001", 0);
    TabrinToast::instance()->msgLabel().setText("");
    Global::registerMessageHandle(bus_);
    // The page files outlive a test, and a new wall shows file 1 before its reply, so leftovers
    // would fill lists that should start empty.
    std::filesystem::remove_all(PersistentDirectory::libraryPath() + "/Caches/green_olympic");
    show(base::make<TabrinContainerController>());
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  void signIn(const std::string& user, int flag) {
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = user;
    account->flag = flag;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", user}, {"name", "演示同学甲"}}));
  }
  // Page files are kept by user and page number; the path is fixed to user 20001, so files() is of
  // use only while that user is signed in.
  static std::string folder(int pageNumber) {
    return PersistentDirectory::libraryPath() + base::format("/Caches/green_olympic/20001/0/%d", pageNumber);
  }
  static std::vector<std::string> files(int pageNumber) {
    std::vector<std::string> out;
    // A folder that was never made counts as one without files, since iterating over a missing
    // directory would throw.
    if (std::filesystem::exists(folder(pageNumber)))
      for (const auto& entry : std::filesystem::directory_iterator(folder(pageNumber)))
        out.push_back(entry.path().filename());
    // Directory iteration has no fixed order, so the names are sorted to be compared with a
    // literal list.
    std::sort(out.begin(), out.end());
    return out;
  }
  // The topic is set before the push, because the title and the first page request depend on it.
  std::shared_ptr<Wall> open(int topic) {
    auto wall = base::make<Wall>();
    wall->initWithType(topic);
    nav_->pushViewController(wall, false);
    settle();
    return wall;
  }
  void answer(int type, int result, const Value& reply) {
    Global::sendMessageToControllers(type, result, reply);
    settle();
  }
  std::vector<std::string> urls(int type) const {
    std::vector<std::string> out;
    for (const auto& v : bus_->of(type)) out.push_back(v.stringValue());
    return out;
  }
  // An empty list gives an empty id, so a check on it fails normally instead of reading the front
  // of an empty vector.
  static std::string firstId(const Wall& wall) {
    return wall.newsArray().empty() ? "" : wall.newsArray().front()->newsId;
  }

  std::shared_ptr<controls_test::RecordingBus> bus_ = std::make_shared<controls_test::RecordingBus>();
};

TEST_F(CampaignWallTest, EachTopicAsksForItsOwnPageAndTakesOnlyItsOwnReplies) {
  struct Case {
    int topic;
    const char* title;
    int page;
    // In these five cases the message type is the page number plus 6181: page 20 gives 6201 and
    // page 24 gives 6205.
    int messageType;
  } cases[] = {{0, "我要报名志愿者", 24, 6205}, {1, "我所见的青山绿水", 20, 6201}, {2, "运动风采", 21, 6202},
               {3, "勤工俭学", 22, 6203},       {4, "青春飞Young", 23, 6204}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    bus_->sent.clear();
    // Needed on each pass: topic 1 writes a file for page 20, and topic 2 then uses page 20 as the
    // foreign topic whose folder must be empty.
    std::filesystem::remove_all(PersistentDirectory::libraryPath() + "/Caches/green_olympic");
    auto wall = open(c.topic);
    EXPECT_EQ(wall->title(), c.title);
    EXPECT_EQ(wall->mainPageType(), c.page);
    EXPECT_EQ(Wall::convertTypeToMessageType(c.page), c.messageType);
    // Comparing the whole list also proves that opening the wall sends just one request.
    ASSERT_EQ(urls(kTaskMsgCampaignLatestPage),
              std::vector<std::string>{ApiURL::user(base::format("/campus/myspace/homepage/%d?after=1&v=2&limit=20", c.page))})
        << "asked as the screen is made";
    // Another topic's page is ignored.
    const int other = c.page == 20 ? 21 : 20;
    answer(kTaskMsgCampaignLatestPage, 0, campaignPage(other, 9, 3, nullptr));
    EXPECT_TRUE(wall->newsArray().empty());
    EXPECT_TRUE(files(other).empty()) << "nothing of the other topic is written";
    answer(kTaskMsgCampaignLatestPage, 0, campaignPage(c.page, 40, 20, "1766182000000"));
    ASSERT_EQ(wall->newsArray().size(), 20u);
    EXPECT_EQ(firstId(*wall), "40");
    EXPECT_TRUE(std::all_of(wall->newsArray().begin(), wall->newsArray().end(),
                            [](const auto& item) { return item->isQingAoZone; }));
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
  // Numbers outside 20 to 24 belong to no topic and give 0.
  EXPECT_EQ(Wall::convertTypeToMessageType(25), 0);
  EXPECT_EQ(Wall::convertTypeToMessageType(0), 0);
}

TEST_F(CampaignWallTest, ARefreshLeavesOnlyFileOneAndALoadMoreReadsAFileStillOnDisk) {
  auto wall = open(3);
  answer(kTaskMsgCampaignLatestPage, 0, campaignPage(22, 60, 20, "1766183000000"));
  wall->pullPsCollectionViewDidTriggerLoadMore(*wall->newsQuiltView());
  // The mark from the last reply comes back as "before", so the server continues where that page
  // ended.
  ASSERT_EQ(urls(kTaskMsgCampaignMorePage),
            std::vector<std::string>{ApiURL::user("/campus/myspace/homepage/22?before=1766183000000&v=2&limit=20")});
  // Posts 40 to 21 follow on from 60 to 41, so the list grows to 40 and the second page goes to a
  // file of its own.
  answer(kTaskMsgCampaignMorePage, 0, campaignPage(22, 40, 20, "1766181800000", false));
  ASSERT_EQ(wall->newsArray().size(), 40u);
  EXPECT_EQ(files(22), (std::vector<std::string>{"1.txt", "2.txt"}));

  // Pulled down: the list, the page files and the counters start again from file 1.
  wall->egoRefreshTableHeaderDidTriggerRefresh(*wall->refreshHeaderView());
  ASSERT_EQ(urls(kTaskMsgCampaignLatestPage).size(), 2u);
  answer(kTaskMsgCampaignLatestPage, 0, campaignPage(22, 61, 20, "1766183060000"));
  EXPECT_FALSE(wall->reloading());
  EXPECT_EQ(wall->newsArray().size(), 20u);
  EXPECT_EQ(firstId(*wall), "61");
  // File 2 belonged to the old list. If it stayed, the next load-more would read it behind a newer
  // first page instead of asking the server.
  EXPECT_EQ(files(22), std::vector<std::string>{"1.txt"});
  // The file holds the mark along with the posts, so a wall filled from disk still knows where the
  // next page starts.
  const Value file = base::Json::parse(*base::FileUtil::readFile(folder(22) + "/1.txt"));
  EXPECT_EQ(file["campusSpaceMessage"].count(), 20u);
  EXPECT_EQ(file["before"].stringValue(), "1766183060000");

  // An older page whose file is still there is shown from it, without a request.
  answer(kTaskMsgCampaignMorePage, 0, campaignPage(22, 41, 20, "1766181860000", false));
  ASSERT_EQ(files(22), (std::vector<std::string>{"1.txt", "2.txt"}));
  auto again = open(3);
  EXPECT_EQ(again->newsArray().size(), 20u) << "file 1 before its reply";
  EXPECT_EQ(again->fileReadNumber(), 1) << "the counters are the screen's own";
  EXPECT_EQ(wall->fileReadNumber(), 2);
  bus_->sent.clear();
  again->pullPsCollectionViewDidTriggerLoadMore(*again->newsQuiltView());
  // Checked without settling or answering: the 20 posts of file 2 are added within the call
  // itself.
  EXPECT_EQ(again->newsArray().size(), 40u);
  EXPECT_TRUE(urls(kTaskMsgCampaignMorePage).empty());
  EXPECT_TRUE(std::all_of(again->newsArray().begin(), again->newsArray().end(),
                          [](const auto& item) { return item->isQingAoZone; }));
}

TEST_F(CampaignWallTest, WhatEachPageReplyDoesToTheList) {
  // The same posts under another key, so the missing "homePage" is the only reason for the wall to
  // refuse them.
  Value noHomePage = campaignPage(21, 9, 2, nullptr);
  noHomePage.set("myspace", noHomePage["homePage"]);
  noHomePage.removeKey("homePage");
  struct Case {
    const char* name;
    int result;
    Value reply;
    std::size_t count;
    const char* toast;
    bool moreAfter;  // a load-more afterwards asks the server
  } cases[] = {
      {"a last page", 0, campaignPage(21, 9, 3, nullptr), 3, "", false},
      {"a page with a mark", 0, campaignPage(21, 9, 3, "1766180000000"), 3, "", true},
      {"a reply without homePage", 0, noHomePage, 0, "", false},
      {"a failure", -1, Value::dictionary(), 0, "亲,网络超时,请待会再试!", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With the folder gone the wall starts empty, and a file found later can only come from this
    // case's reply.
    std::filesystem::remove_all(folder(21));
    auto wall = open(2);
    TabrinToast::instance()->msgLabel().setText("");
    answer(kTaskMsgCampaignLatestPage, c.result, c.reply);
    EXPECT_EQ(wall->newsArray().size(), c.count);
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
    EXPECT_EQ(files(21).size(), c.count > 0 ? 1u : 0u);
    bus_->sent.clear();
    wall->pullPsCollectionViewDidTriggerLoadMore(*wall->newsQuiltView());
    // Only the page with a mark leads to a request. A last page, a refused reply and a failure
    // leave the wall with no place to continue from.
    EXPECT_EQ(urls(kTaskMsgCampaignMorePage).size(), c.moreAfter ? 1u : 0u);
    EXPECT_EQ(rootResults(kTaskMsgCampaignLatestPage).size(), 1u) << "never claimed";
    root_->results.clear();
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(CampaignWallTest, ThePublishedPostOfTheTopicComesFirstAndMarksTheFirstPost) {
  struct Case {
    const char* name;
    int type;
    int result;
    // A post joins the list only if its type fits the wall: this wall shows page 21, so 6202 makes
    // the count 3 + 1 = 4, while 6201 and 0 leave it at 3.
    int messageType;
    int flag;
    std::size_t count;
    const char* newer;
    const char* toast;
  } cases[] = {
      {"a text post of the topic", kTaskMsgDuelPosted, 0, 6202, 0, 4, "", ""},
      {"a photo post of the topic, the user's first", kTaskMsgHomePageShowPosted, 0, 6202, 1, 4, "1", ""},
      {"a post of another topic", kTaskMsgDuelPosted, 0, 6201, 0, 3, "", ""},
      {"a post without a topic", kTaskMsgHomePageShowPosted, 0, 0, 0, 3, "", ""},
      {"a timed-out post", kTaskMsgHomePageShowPosted, -1, 6202, 0, 3, "", "亲,网络超时,请待会再试!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Done again for each case, because a published post sets the account's flag to 0 and would
    // carry over to the next one.
    signIn("20001", c.flag);
    auto wall = open(2);
    answer(kTaskMsgCampaignLatestPage, 0, campaignPage(21, 3, 3, nullptr));
    TabrinToast::instance()->msgLabel().setText("");
    // The post is in the reply even in the timed-out case, so it is the result that keeps it out
    // of the list.
    answer(c.type, c.result, Value::dictionary({{"spacemessage", campaignPost("900", 1766190000000LL, c.messageType)}}));
    EXPECT_EQ(wall->newsArray().size(), c.count);
    if (c.count == 4) {
      EXPECT_EQ(firstId(*wall), "900");
      EXPECT_EQ(wall->newsArray().front()->newerFlag, c.newer);
    }
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
    if (c.result == 0) {
      // This holds for a post of another topic as well; the case that starts with flag 1 is the
      // one that shows the change.
      EXPECT_EQ(DMAccount::currentAccount()->flag, 0) << "a post was published";
    }
    EXPECT_EQ(rootResults(c.type).size(), 1u) << "left to other screens too";
    root_->results.clear();
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(CampaignWallTest, ThePostingMenuFixesTheComposersTagToTheTopic) {
  auto wall = open(4);
  wall->clickShowBtn();
  ASSERT_TRUE(wall->postMenu()->panMenu());
  wall->postMenu()->panMenu()->dismiss();
  wall->handleShowMainPageWithIndex(CampaignPostMenu::kPhoto);
  settle();
  auto composer = std::dynamic_pointer_cast<ShowMainPageController>(nav_->topViewController());
  ASSERT_TRUE(composer);
  // Unlike the board, which lets the user pick another topic, the wall fixes its own tag and turns
  // the label button off.
  EXPECT_EQ(composer->tagId, "760");
  EXPECT_EQ(composer->tagType, 1);
  EXPECT_FALSE(composer->labelBtnEnable);
  EXPECT_TRUE(composer->isOlympicActivity);
  EXPECT_EQ(wall->uploadPlace(), 0);
}

TEST_F(CampaignWallTest, ANewPostsTileGivesOneHundredForAThumbnailSizeThatScalesToNothing) {
  struct Case {
    const char* name;
    Value w;
    Value h;
    // The tile is 143 wide, so 200 by 100 scales to 100 * 143 / 200 = 71.5 and is given as "71".
    // When the width or the scaled height is not usable, the height falls back to "100".
    const char* height;
  } cases[] = {
      {"200 wide, 100 high", Value(200), Value(100), "71"},
      {"0 wide", Value(0), Value(100), "100"},
      {"no width", Value::dictionary(), Value(100), "100"},
      {"a width that is no number", Value("abc"), Value(100), "100"},
      {"a negative width", Value(-5), Value(100), "100"},
      {"a width too small to divide by", Value(5e-324), Value(1e308), "100"},
      {"an infinite height", Value(10), Value(std::numeric_limits<double>::infinity()), "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value post = campaignPost("1", 1766190000000LL, 6201, c.w, c.h);
    // A dictionary serves as the sign for "no width", since a nil width would make campaignPost()
    // leave out the picture altogether. The content is then rebuilt with a thumbnail that has only
    // a height.
    if (c.w.isDictionary()) {
      // The size without a width at all.
      const Value object = Value::dictionary({{"type", 3},
                                              {"sub_uri", "/files/activity_posts/track.jpg"},
                                              {"meta_data", base::Json::write(Value::dictionary({{"thumbnailHeight", 100}}))}});
      post.valueForKeyPath("content").set(
          "content", Value::array({Value::dictionary({{"type", 7}, {"object_data", base::Json::write(object)}})}));
    }
    const auto tile = Wall::parsePersonSpaceData(post);
    EXPECT_EQ(tile->sm_h, c.height);
    EXPECT_EQ(tile->sm_w, "143.0");
    EXPECT_TRUE(tile->isQingAoZone);
    // A bad size costs only the height: the tile still gets its picture.
    EXPECT_NE(tile->imageURL.find("/files/activity_posts/track.jpg"), std::string::npos);
  }
}

TEST(CampaignPluginTest, TakesThePagesAsPlainGetsAndClaims500003) {
  Green_Olympic_Extension plugin;
  EXPECT_EQ(plugin.extensionID(), 5);
  // This asks for the registered plug-in, a different object from the local one, and finds it by
  // the text of its class name.
  EXPECT_EQ(TabrinExtension::named("Green_Olympic_Extension")->extensionID(), 5) << "registered by class name";
  struct Case {
    int type;
    bool plainGet;
    bool claimed;
  } cases[] = {{500001, true, false}, {500002, true, false}, {500003, false, true}, {500004, false, false},
               {700393, false, false}};
  // The two answers exclude each other here: 500001 and 500002 are plain gets that the plug-in
  // does not claim, 500003 is claimed but no plain get, and the last two types are neither.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(plugin.autoHttpGetTaskMsg(c.type), c.plainGet);
    TFMessage message(c.type, Value("x"));
    EXPECT_EQ(plugin.handleResourceMessage(message), c.claimed);
  }
}

}  // namespace
}  // namespace campaign_wall_test
