// The demo server's activity pages over HTTPS: page posts name the page folder whose pages the
// download host sends on to the API host (the only origin the app's bridge serves), which
// serves them with their bridge script; the balloon games start, end and list, and the comment
// wall pages 50 and then 30 from the last post; a post wall's and a member's posts show the
// pictures their texts name.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace activity_page_service_test {
namespace {

using base::Value;

// The page folder a page post names (its content item of type 35), "" for none.
std::string pageFolderOf(const Value& reply) {
  const Value items = reply["spacemessage"]["content"]["content"];
  std::string folder;
  for (std::size_t i = 0; i < items.count(); ++i)
    if (items[i]["type"].intValue() == 35) folder = items[i]["message"].stringValue();
  return folder;
}

class ActivityPageServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value call(const std::string& method, const std::string& path, const std::string& user = "20001") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, user == "20001" ? "demo-apple-11" : "demo-pear-22");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  std::string download(const std::string& path) {
    auto r = net::HttpRequest::create(server_->downloadBase() + path);
    r->setFollowRedirects(true);
    client_->startSynchronous(r);
    return r->responseStatusCode() == 200 ? r->responseString() : std::string();
  }
  // A plain GET (no credentials, no redirect followed).
  std::shared_ptr<net::HttpRequest> fetch(const std::string& url) {
    auto r = net::HttpRequest::create(url);
    client_->startSynchronous(r);
    return r;
  }
};

TEST_F(ActivityPageServiceTest, APagePostNamesAFolderWhosePagesCallTheBridge) {
  struct Case {
    std::string path;
    std::string file;  // "" : no page
  } cases[] = {
      {"/20001/campus/myspace/91006/81006/1708", "detail.html"},
      {"/20001/campus/myspace/91006/81006/1711", "game.html"},
      {"/20001/campus/myspace/91006/81006/1713", "lottery.html"},
      {"/20001/campus/myspace/1001/81006/1709", "result.html"},
      {"/20001/campus/myspace/91003/81003/1708", "detail.html"},
      {"/20001/campus/myspace/91001/81999/1708", ""},  // no such activity in the group
      {"/20001/campus/myspace/91006/81006/1709", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Value reply = call("GET", c.path);
    if (c.file.empty()) {
      EXPECT_EQ(reply["status"].stringValue(), "404");
      continue;
    }
    ASSERT_EQ(reply["status"].stringValue(), "0");
    const std::string folder = pageFolderOf(reply);
    ASSERT_FALSE(folder.empty());
    // The page with the scripts it names beside it ("../x.js").
    std::string page = download("/" + folder + "/" + c.file);
    for (std::size_t at = page.find("<script src=\"../"); at != std::string::npos;
         at = page.find("<script src=\"../", at + 1)) {
      const std::size_t name = at + 16;
      page += download("/" + folder.substr(0, folder.rfind('/')) + "/" + page.substr(name, page.find('"', name) - name));
    }
    EXPECT_NE(page.find("function connectBackFun"), std::string::npos);
    EXPECT_NE(page.find("tabrinproxy://"), std::string::npos);
  }
}

// The bridge's pages live on the API host over HTTPS, open to anyone; their download-host
// addresses (where the app names the activity pages) are sent there with their query; nothing
// else of the files folder is served under "/pages".
TEST_F(ActivityPageServiceTest, TheBridgesPagesAreServedByTheApiHostAndTheDownloadHostSendsThemThere) {
  struct Case {
    std::string downloadPath;  // "" : none
    std::string pagesPath;     // below "<api>/pages"
    std::string type;          // "" : not served
  } cases[] = {
      {"/activity_pages/81006/game.html?v=2&x=1", "/activity_pages/81006/game.html?v=2&x=1", "text/html"},
      {"/tests/33001/index.html", "/tests/33001/index.html", "text/html"},
      {"/campus/index.html", "/campus/index.html", "text/html"},
      {"", "/tests/test.js", "text/javascript"},
      {"", "/tests/33001/cover.jpg", "application/octet-stream"},
      {"", "/files/avatar_20001.jpg", ""},
      {"", "/rules/grade.html", ""},
      {"", "/activity_pages/../../accounts.json", ""},
      {"", "/activity_pages/%2e%2e/%2e%2e/accounts.json", ""},
      {"", "/campus", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pagesPath);
    const auto page = fetch(server_->apiBase() + "/pages" + c.pagesPath);
    if (c.type.empty()) {
      EXPECT_NE(page->responseStatusCode(), 200);
      continue;
    }
    EXPECT_EQ(page->responseStatusCode(), 200);
    EXPECT_EQ(page->responseHeader("Content-Type").rfind(c.type, 0), 0u) << page->responseHeader("Content-Type");
    if (c.downloadPath.empty()) continue;
    const auto sent = fetch(server_->downloadBase() + c.downloadPath);
    EXPECT_EQ(sent->responseStatusCode(), 302);
    EXPECT_EQ(sent->responseHeader("Location"), server_->apiBase() + "/pages" + c.pagesPath);
  }
  // The pictures the feeds show stay on the download host; its other pages are its own.
  EXPECT_EQ(fetch(server_->downloadBase() + "/tests/33001/cover.jpg")->responseStatusCode(), 200);
  EXPECT_EQ(fetch(server_->downloadBase() + "/rules/grade.html")->responseStatusCode(), 200);
}

// Every zone of the campus contest offers its introduction (its own group's detail page) and
// its results (the school's result page): the contest home's buttons open them.
TEST_F(ActivityPageServiceTest, TheContestZonesPagePostsNameTheContestsIntroductionAndResults) {
  struct Case {
    std::string path;
    std::string file;
    std::string text;
  } cases[] = {
      {"/20001/campus/myspace/73073/72073/1708", "detail.html", "投票规则"},
      {"/20001/campus/myspace/73070/72070/1708", "detail.html", "投票规则"},
      {"/20001/campus/myspace/1001/72073/1709", "result.html", "赛区排名"},
      {"/20001/campus/myspace/1001/72081/1709", "result.html", "赛区排名"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Value reply = call("GET", c.path);
    ASSERT_EQ(reply["status"].stringValue(), "0");
    const std::string folder = pageFolderOf(reply);
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(download("/" + folder + "/" + c.file).find(c.text), std::string::npos);
  }
  // A zone's group holds no other page, and another group none of the zone's.
  EXPECT_EQ(call("GET", "/20001/campus/myspace/73073/72073/1711")["status"].stringValue(), "404");
  EXPECT_EQ(call("GET", "/20001/campus/myspace/73070/72073/1708")["status"].stringValue(), "404");
}

// An activity's introduction page tells a student about that activity: its name, where it
// happens and what there is to do, not the activity's number.
TEST_F(ActivityPageServiceTest, AnActivitysIntroductionTellsItsNamePlaceAndProgramme) {
  struct Case {
    std::string path;
    std::string name;
    std::string place;
    std::string programme;
  } cases[] = {
      {"/20001/campus/myspace/91003/81003/1708", "演示大学第十届校园歌手大赛", "大学生活动中心礼堂", "赛程安排"},
      {"/20001/campus/myspace/91006/81006/1708", "演示大学校园文化节", "全校", "活动安排"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Value reply = call("GET", c.path);
    ASSERT_EQ(reply["status"].stringValue(), "0");
    const std::string page = download("/" + pageFolderOf(reply) + "/detail.html");
    EXPECT_NE(page.find("<h1>" + c.name + "</h1>"), std::string::npos);
    EXPECT_NE(page.find(c.place), std::string::npos);
    EXPECT_NE(page.find(c.programme), std::string::npos);
    EXPECT_EQ(page.find("活动 8100"), std::string::npos) << "no number in the activity's place";
  }
}

// While the photo contest's vote runs, an entrant's camera answers "只有晋级才可继续上传照片哦~":
// the contest's rules say the same, that nobody adds photos while the vote runs and that the
// promoted entrants add them afterwards.
TEST_F(ActivityPageServiceTest, ThePhotoContestsRulesTellWhoAddsPhotosAndWhen) {
  const Value reply = call("GET", "/20001/campus/myspace/91004/81004/1708");
  ASSERT_EQ(reply["status"].stringValue(), "0");
  const std::string page = download("/" + pageFolderOf(reply) + "/detail.html");
  const std::size_t item = page.find("<li>投票期间不能再加照片");
  ASSERT_NE(item, std::string::npos);
  const std::string rule = page.substr(item, page.find("</li>", item) - item);
  EXPECT_NE(rule.find("只有晋级"), std::string::npos) << rule;
  EXPECT_NE(rule.find("继续上传照片"), std::string::npos) << rule;
}

TEST_F(ActivityPageServiceTest, ABalloonGameStartsEndsOnceAndIsListedBestFirst) {
  const Value started = call("POST", "/20001/campus/balloon/start");
  ASSERT_EQ(started["status"].stringValue(), "0");
  const std::string game = started["balloon_id"].stringValue();
  ASSERT_FALSE(game.empty());
  EXPECT_EQ(call("POST", "/20002/campus/balloon/" + game + "/end?score=5", "20002")["status"].stringValue(), "3")
      << "not the other account's game";
  const Value ended = call("POST", "/20001/campus/balloon/" + game + "/end?score=42");
  EXPECT_EQ(ended["status"].stringValue(), "0");
  EXPECT_EQ(ended["score"].intValue(), 42);
  EXPECT_EQ(call("POST", "/20001/campus/balloon/" + game + "/end?score=99")["status"].stringValue(), "3")
      << "a game ends once";
  const std::string second = call("POST", "/20002/campus/balloon/start", "20002")["balloon_id"].stringValue();
  call("POST", "/20002/campus/balloon/" + second + "/end?score=7", "20002");
  for (const char* path : {"/20001/campus/balloon?page=1", "/20001/campus/balloon/list"}) {
    SCOPED_TRACE(path);
    // Among the sample students' games, each with the player's name.
    const Value list = call("GET", path)["balloons"];
    std::string ranking;
    for (std::size_t i = 0; i < list.count(); ++i)
      ranking += list[i]["name"].stringValue() + ":" + list[i]["score"].stringValue() + " ";
    EXPECT_EQ(ranking, "演示同学甲:42 演示同学丙:31 演示同学丁:26 演示同学乙:19 演示同学乙:7 ");
    EXPECT_EQ(list[0]["user_id"].stringValue(), "20001");
  }
  EXPECT_EQ(call("GET", "/20002/campus/balloon")["status"].stringValue(), "403");
}

TEST_F(ActivityPageServiceTest, TheCommentWallPagesFromTheLastPost) {
  const Value first = call("GET", "/20001/campus/myspace/91006/1706?after=1&limit=50")["myspace"];
  ASSERT_EQ(first["messages"].count(), 50u);
  EXPECT_FALSE(first["all"].boolValue());
  EXPECT_EQ(first["messages"][0]["message_type"].intValue(), 1706);
  const std::string last = first["messages"][49]["message"].stringValue();
  const Value older = call("GET", "/20001/campus/myspace/91006/1706?before=" + last + "&limit=30")["myspace"];
  ASSERT_EQ(older["messages"].count(), 14u);
  EXPECT_TRUE(older["all"].boolValue());
  EXPECT_LT(base::Value(older["messages"][0]["content"]["time"]).longLongValue(),
            base::Value(first["messages"][49]["content"]["time"]).longLongValue());
  EXPECT_EQ(call("GET", "/20001/campus/myspace/91009/1706?after=1&limit=50")["myspace"]["messages"].count(), 0u);
  // A contest zone's comment lottery holds as many comments as the zone's card counts.
  struct Zone {
    const char* group;
    std::size_t comments;
  } zones[] = {{"73073", 3}, {"73071", 18}, {"73072", 0}};
  for (const auto& zone : zones) {
    SCOPED_TRACE(zone.group);
    const Value page =
        call("GET", std::string("/20001/campus/myspace/") + zone.group + "/1706?after=1&limit=50")["myspace"];
    EXPECT_EQ(page["messages"].count(), zone.comments);
  }
}

TEST_F(ActivityPageServiceTest, ThePostWallHoldsEveryKindOfPostInPagesOf30) {
  const Value first = call("GET", "/20001/campus/myspace/91001/1707?after=1&limit=30")["myspace"];
  ASSERT_EQ(first["messages"].count(), 30u);
  EXPECT_FALSE(first["all"].boolValue());
  // The kinds of file a page holds, and a letter-paper item.
  std::set<int> kinds;
  bool letterPaper = false;
  for (const auto& post : first["messages"].arrayRef()->items()) {
    EXPECT_EQ(post["owner"].stringValue(), "91001");
    EXPECT_EQ(post["message_type"].intValue(), 1707);
    for (const auto& item : post["content"]["content"].arrayRef()->items()) {
      if (item["type"].intValue() == 28) letterPaper = true;
      if (item["type"].intValue() == 7) kinds.insert(base::Json::parse(item["object_data"].stringValue())["type"].intValue());
    }
  }
  EXPECT_EQ(kinds, (std::set<int>{3, 4, 5, 6}));
  EXPECT_TRUE(letterPaper);
  const Value older = call("GET", "/20001/campus/myspace/91001/1707?before=" + first["before"].stringValue() + "&limit=30")["myspace"];
  ASSERT_EQ(older["messages"].count(), 15u);
  EXPECT_TRUE(older["all"].boolValue());
  EXPECT_EQ(call("GET", "/20002/campus/myspace/91001/1707?after=1&limit=30")["status"].stringValue(), "403");
}

// A post wall's text always comes with the same pictures (or the same video cover), so the
// words never meet a photograph of something else.
TEST_F(ActivityPageServiceTest, APostWallsTextAlwaysComesWithTheSamePictures) {
  std::map<std::string, std::string> picturesOf;
  std::string before;
  for (int page = 0; page < 3; ++page) {
    const std::string query = before.empty() ? "?after=1&limit=30" : "?before=" + before + "&limit=30";
    const Value wall = call("GET", "/20001/campus/myspace/91006/1707" + query)["myspace"];
    for (const auto& post : wall["messages"].arrayRef()->items()) {
      std::string text;
      std::string pictures;
      for (const auto& item : post["content"]["content"].arrayRef()->items()) {
        if (item["type"].intValue() == 0 || item["type"].intValue() == 28) text = item["message"].stringValue();
        if (item["type"].intValue() != 7) continue;
        const Value object = base::Json::parse(item["object_data"].stringValue());
        if (object["sub_uri"].isPresent()) pictures += object["sub_uri"].stringValue() + " ";
      }
      const auto [seen, first] = picturesOf.emplace(text, pictures);
      EXPECT_EQ(seen->second, pictures) << text;
    }
    if (wall["all"].boolValue()) break;
    before = wall["before"].stringValue();
  }
  EXPECT_EQ(picturesOf["文化节太热闹，两只狗狗也趴在窗口看"], "/files/activity_posts/crowd.jpg ");
  EXPECT_EQ(picturesOf["手工市集上的风筝和木头小鸟，都是同学们自己做的"], "/files/activity_posts/balloons.jpg /files/activity_posts/lantern.jpg ");
}

// A member's posts in an activity show, with each text, the picture that text names in the
// fixture, or none: the same words always come with the same photograph.
TEST_F(ActivityPageServiceTest, AMembersPostShowsThePictureItsTextNames) {
  const Value posts =
      call("GET", "/20001/campus/myspace/91006/20001/personal/1707?after=1&limit=50")["myspace"]["messages"];
  ASSERT_EQ(posts.count(), 26u);
  std::map<std::string, std::string> pictureOf;
  for (std::size_t i = 0; i < posts.count(); ++i) {
    const Value items = posts[i]["content"]["content"];
    const std::string text = items[0]["message"].stringValue();
    const std::string picture =
        items.count() > 1 ? base::Json::parse(items[1]["object_data"].stringValue())["uri"].stringValue() : "";
    const auto [seen, first] = pictureOf.emplace(text, picture);
    EXPECT_EQ(seen->second, picture) << text;
  }
  EXPECT_EQ(pictureOf["风筝节开场啦，操场上空全是彩色的风筝！"], "/files/activity_posts/balloons.jpg");
  EXPECT_EQ(pictureOf["舞台上的乐队唱得真好听"], "/files/activity_posts/stage.jpg");
  EXPECT_EQ(pictureOf["晚上的灯光秀太美了，拍了好多张"], "/files/activity_posts/lantern.jpg");
  EXPECT_EQ(pictureOf["今天的风刚刚好，风筝飞得特别高"], "") << "a text that names no picture";
}

}  // namespace
}  // namespace activity_page_service_test
