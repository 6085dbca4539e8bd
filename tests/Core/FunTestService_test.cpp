// The demo server's fun tests over HTTPS: the list and its pages as the app's test records read
// them, the pages and pictures on the download host, the conclusions by answer, and a test
// taken, shared and commented on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/DMGame.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace fun_test_service_test {
namespace {

using base::Value;

// Two ways to the server meet here: `get` returns the parsed reply of an account's call, while
// `download` returns the raw body of a full URL. `game` and `conclusion` are built on `get`, so
// each use asks the server afresh.
class FunTestServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value get(const std::string& path, const std::string& user = "20001") { return call("GET", user, path); }
  // A status other than 200 is recorded as a failure but does not stop the test; the body is
  // returned whatever it is, and the URL in the message tells which download failed.
  std::string download(const std::string& url) {
    auto r = net::HttpRequest::create(url);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << url;
    return r->responseString();
  }
  // Reads the list again on each call, so two calls around an action show what the action changed.
  // Gives nullptr when the id is not on the first page of up to 30.
  std::shared_ptr<DMGame> game(const std::string& user, const std::string& id) {
    for (const auto& g : DMGame::parseObjectDataArr(get("/" + user + "/test/tests?after=1&limit=30", user)["myspace"]["messages"]))
      if (g->gameId == id) return g;
    return nullptr;
  }
  // Returns just the text of the first content item and leaves the status unread; refusals are
  // therefore checked through `get`.
  std::string conclusion(const std::string& id, const std::string& answer) {
    return get("/20001/test/" + id + "/conclusion?answer=" + base::escapeQueryComponent(answer))["spacemessage"]["content"]["content"][0]["message"].stringValue();
  }
};

TEST_F(FunTestServiceTest, TheListPagesBackAndEveryTestHasItsPageAndPictures) {
  const Value page = get("/20001/test/tests?after=1&limit=30")["myspace"];
  const auto games = DMGame::parseObjectDataArr(page["messages"]);
  // Must stop here on a wrong count, since the loop below would pass without checking anything on
  // an empty list.
  ASSERT_EQ(games.size(), 6u);
  for (const auto& g : games) {
    SCOPED_TRACE(g->title);
    // The page answers through the app's bridge: the API host's, over HTTPS.
    EXPECT_EQ(g->url.rfind(server_->apiBase() + "/pages/tests/" + g->gameId + "/", 0), 0u) << g->url;
    // The page's script address is relative: from `/pages/tests/<id>/` the path `../test.js` leads
    // to `/pages/tests/test.js`, the file fetched after the loop.
    const std::string html = download(g->url);
    EXPECT_NE(html.find("<script src=\"../test.js\">"), std::string::npos);
    EXPECT_NE(html.find(g->title), std::string::npos);
    // Logo and cover are paths appended directly to the download base. The floor of 500 bytes
    // tells a picture from an empty or very short body.
    for (const std::string& picture : {g->logo, g->cover}) EXPECT_GT(download(server_->downloadBase() + picture).size(), 500u);
    EXPECT_FALSE(g->ownerId.empty());
    EXPECT_GT(std::stoi(g->commendation_count), 0);
    EXPECT_GT(std::stoi(g->comment_count), 0);
    EXPECT_FALSE(g->shareFlag);
  }
  EXPECT_NE(download(server_->apiBase() + "/pages/tests/test.js").find("\"objc://\" + answer.join(\"-\")"), std::string::npos)
      << "the pages' form goes to the answer";
  // All six tests fit in the first page of 30, so paging back from its `before` finds nothing, and
  // the empty page offers no further `before`.
  const Value older = get("/20001/test/tests?before=" + page["before"].stringValue() + "&limit=30")["myspace"];
  EXPECT_EQ(older["messages"].count(), 0u);
  EXPECT_FALSE(older["before"].isPresent());
}

TEST_F(FunTestServiceTest, ConclusionsFollowTheMostChosenLetter) {
  // Two of three letters decide: a-a-b gives a, b-c-b gives b and c-a-c gives c, wherever the odd
  // letter stands.
  const std::string a = conclusion("33001", "a-a-b");
  const std::string b = conclusion("33001", "b-c-b");
  const std::string c = conclusion("33001", "c-a-c");
  EXPECT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(conclusion("33001", "a-b-c"), a) << "a tie goes to the first letter";
  // The default user 20001 makes all these calls, so the two `/20002` paths are another account's
  // and give 403. An unknown test gives 19, and a malformed or absent answer gives 6. The `&` has
  // to be escaped, or it would end the answer and start a new query parameter.
  const struct {
    std::string path;
    const char* status;
  } refusals[] = {
      {"/20001/test/39999/conclusion?answer=a-b-c", "19"},
      {"/20001/test/33001/conclusion?answer=" + base::escapeQueryComponent("a&b c"), "6"},
      {"/20001/test/33001/conclusion", "6"},
      {"/20002/test/33001/conclusion?answer=a-b-c", "403"},
      {"/20002/test/tests?after=1&limit=30", "403"},
  };
  for (const auto& r : refusals) EXPECT_EQ(get(r.path)["status"].stringValue(), r.status) << r.path;
}

// 20001 takes a test: it is marked taken for him alone and counted once; his comment on it then
// leads the next comment page.
TEST_F(FunTestServiceTest, ATakenTestIsSharedAndItsNewCommentShows) {
  // Taken before the first conclusion is asked for, because asking for a conclusion is what marks
  // the test as taken.
  const auto before = game("20001", "33002");
  ASSERT_TRUE(before);
  EXPECT_FALSE(conclusion("33002", "b-b-a").empty());
  // A second taking with other answers; the count below must still have risen by one, not two.
  conclusion("33002", "a-a-a");
  const auto after = game("20001", "33002");
  EXPECT_TRUE(after->shareFlag);
  EXPECT_EQ(std::stoi(after->commendation_count), std::stoi(before->commendation_count) + 1);
  EXPECT_FALSE(game("20002", "33002")->shareFlag);

  // The page is limited to 20, so the later check for one more comment needs the sample comments
  // to number fewer than 20.
  const std::string comments = "/20001/myspace/" + after->ownerId + "/myspace/" + after->spaceId + "/comment?limit=20&after=1";
  const std::size_t sample = get(comments)["spacemessage"]["comments"].count();
  ASSERT_GT(sample, 0u);
  const Value sent = call("POST", "20001", "/20001/test/space/" + after->ownerId + "/" + after->spaceId + "/comment",
                          R"({"comments": [{"comment": [{"type": 0, "message": "视觉型，太准了"}]}]})");
  EXPECT_EQ(sent["status"].stringValue(), "0");
  const Value page = get(comments)["spacemessage"]["comments"];
  // Stops on a wrong count because the next line indexes from it. The new comment is expected in
  // the last place of the page.
  ASSERT_EQ(page.count(), sample + 1);
  EXPECT_EQ(page[page.count() - 1]["comment"][0]["message"].stringValue(), "视觉型，太准了");
  // The list's own count must agree with the comments just read, so the record is fetched again
  // instead of using `after`.
  EXPECT_EQ(std::stoi(game("20001", "33002")->comment_count), static_cast<int>(sample) + 1);
  EXPECT_EQ(call("POST", "20001", "/20001/test/space/20001/50001/comment", R"({"comments": [{"comment": []}]})")["status"].stringValue(), "404")
      << "only a test's post";
}

}  // namespace
}  // namespace fun_test_service_test
