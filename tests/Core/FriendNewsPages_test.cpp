// The demo server's friends' news: pages of 20 newest first, older pages after a cursor with
// "all" on the last one, the newer-news probe, every kind of news in the sample feed with
// pictures that the sample files hold, a day post's photograph of its words, and news added
// during the run coming first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include "Platform/Base/StdRegex.h"
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/FriendNewsService.h"

namespace friend_news_pages_test {
namespace {

using demo::FriendNewsService;

// Runs without a server or a socket: the service hands over its handler when it is installed, the
// fixture keeps it, and page() calls it directly.
class FriendNewsPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stands in for the server's route registration. The method and pattern are checked here
    // because page() bypasses routing and would not notice a wrong route.
    service_.install([this](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
      EXPECT_EQ(method, "GET");
      EXPECT_EQ(pattern, "/{uid}/myspace/friendfresh");
      handler_ = std::move(handler);
    });
    // A fatal failure in SetUp keeps the test body from running, so page() is not reached with an
    // empty handler.
    ASSERT_TRUE(handler_);
  }
  // The reply's "myspace" for a query of key=value pairs.
  base::Value page(const std::vector<std::pair<std::string, std::string>>& query) {
    // The path is not matched against the pattern here, so the uid that routing would take from it
    // is passed to the handler separately.
    demo::RecordedRequest r;
    r.method = "GET";
    r.path = "/20001/myspace/friendfresh";
    for (const auto& [k, v] : query) r.query.insert({k, v});
    const demo::DemoReply reply = handler_(r, {{"uid", "20001"}});
    const base::Value body = base::Json::parse(reply.body);
    EXPECT_EQ(body["status"].stringValue(), "0");
    return body["myspace"];
  }
  // Reads the time inside each message's content, in the order of the reply and without sorting,
  // so the caller can check that order.
  static std::vector<long long> times(const base::Value& myspace) {
    std::vector<long long> out;
    for (std::size_t i = 0; i < myspace["messages"].count(); ++i)
      out.push_back(myspace["messages"][i]["content"]["time"].longLongValue());
    return out;
  }
  // Index 0 is the newest sample and each step goes kStep further back, so the first page of 20
  // runs from at(0) to at(19).
  static long long at(int index) { return FriendNewsService::kNewestTime - FriendNewsService::kStep * index; }

  FriendNewsService service_;
  demo::DemoServer::Handler handler_;
};

TEST_F(FriendNewsPagesTest, PagesGoNewestFirstAndTheLastOneSaysAll) {
  // The time of the oldest sample, used as a cursor with nothing behind it.
  const std::string last = std::to_string(at(FriendNewsService::kSampleCount - 1));
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> query;
    std::size_t count;
    long long first;   // time of the first news, when any
    bool hasAll;
    bool all;
  };
  // Cursors leave out their own time: before at(19) the page starts with at(20), and before
  // at(229) ten samples are left, 230 to 239. A probe after at(5) + 1 has several newer news to
  // choose from but takes the newest, at(0), and says there is more. "all" is expected in every
  // reply, on empty pages too.
  const Case cases[] = {
      {"first page", {{"after", "1"}, {"limit", "20"}}, 20, at(0), true, false},
      {"no limit takes 20", {{"after", "1"}}, 20, at(0), true, false},
      {"older page", {{"before", std::to_string(at(19))}, {"limit", "20"}}, 20, at(20), true, false},
      {"the last older page", {{"before", std::to_string(at(229))}, {"limit", "20"}}, 10, at(230), true, true},
      {"older than everything", {{"before", last}, {"limit", "20"}}, 0, 0, true, true},
      {"the probe finds newer news", {{"after", std::to_string(at(5) + 1)}, {"limit", "1"}}, 1, at(0), true, false},
      {"the probe finds nothing", {{"after", std::to_string(at(0) + 1)}, {"limit", "1"}}, 0, 0, true, true},
      {"a huge limit is capped", {{"after", "1"}, {"limit", "100000"}}, FriendNewsService::kMaxLimit, at(0), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const base::Value myspace = page(c.query);
    const auto t = times(myspace);
    ASSERT_EQ(t.size(), c.count);
    // Strictly falling times also mean that no two news on a page share one. With equal times, a
    // cursor that leaves out its own time could skip a news.
    for (std::size_t i = 1; i < t.size(); ++i) EXPECT_GT(t[i - 1], t[i]);
    if (!t.empty()) {
      EXPECT_EQ(t.front(), c.first);
      // The oldest time on the page is the cursor for the next older page, and the newest one is
      // the cursor for the probe.
      EXPECT_EQ(myspace["before"].longLongValue(), t.back());
      EXPECT_EQ(myspace["after"].longLongValue(), t.front());
    } else {
      EXPECT_FALSE(myspace["before"].isPresent()) << "no cursor past the end";
    }
    // Presence and value are checked separately, because a missing "all" and a false one are
    // different replies.
    EXPECT_EQ(myspace["all"].isPresent(), c.hasAll);
    EXPECT_EQ(myspace["all"].boolValue(), c.all);
  }
}

TEST_F(FriendNewsPagesTest, EveryKindIsInTheSampleFeedWithPicturesOfTheSampleFiles) {
  std::set<std::pair<int, int>> kinds;
  std::set<std::string> pictures;
  // The search goes over the message written out as text, so it finds addresses at any depth,
  // including those within object_data, which is itself JSON in a string. A match ends at the
  // closing quote, which the pattern does not allow.
  static const std::regex address(R"(/files/[A-Za-z0-9_./-]+)");
  for (const auto& message : service_.news()) {
    // The message type alone does not name a kind: 0 occurs in space type 0 and in space type 4,
    // so the pair is collected.
    kinds.insert({message["space_type"].intValue(), message["message_type"].intValue()});
    const std::string text = base::Json::write(message);
    for (std::sregex_iterator it(text.begin(), text.end(), address), end; it != end; ++it) pictures.insert(it->str());
  }
  // The shares are posts of type 0 too (their marker names the shared post).
  const std::set<std::pair<int, int>> expected = {{0, 0},    {4, 0},    {0, 1000}, {4, 1603}, {0, 8},   {0, 13},
                                                  {0, 4000}, {0, 4001}, {6, 512},  {6, 513},  {6, 514}};
  // The sets must be equal, so a kind added to the samples fails here until it is added to the
  // expected list.
  EXPECT_EQ(kinds, expected);
  // Whoever runs the test has to set this variable to the source directory. The check that follows
  // also guards the std::string made from it, which must not be given a null pointer.
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  // Without a lower bound, a feed with no addresses at all would pass, because the loop below
  // would have nothing to check.
  EXPECT_GE(pictures.size(), 8u);
  for (const auto& path : pictures) {
    // The address already begins with "/files/", so "/files/a.jpg" is looked up as
    // "fixtures/files/files/a.jpg"; the doubled folder is intended by this path.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(root) + "/tools/demo-server/fixtures/files" + path)) << path;
  }
}

// A friend's day post shows a photograph of what its words say: one photograph for the same
// words every time, another for other words.
TEST_F(FriendNewsPagesTest, ADayPostShowsThePhotographOfItsWords) {
  // Collects every picture seen for the same words, so a text shown with two photographs ends up
  // with a set of two.
  std::map<std::string, std::set<std::string>> picturesOfWords;
  for (const auto& message : service_.news()) {
    if (message["space_type"].intValue() != 0 || message["message_type"].intValue() != 0) continue;
    std::string words, picture;
    bool share = false;
    // Text items are joined in order to make up the words. A picture item keeps its address in
    // object_data as JSON text, so it has to be parsed again.
    message["content"]["content"].forEachItem([&](const base::Value& item) {
      if (item["type"].intValue() == 0) words += item["message"].stringValue();
      if (item["type"].intValue() == 7) picture = base::Json::parse(item["object_data"].stringValue())["uri"].stringValue();
      // Collected with |= because the share marker may stand anywhere in the list, and an item
      // after it must not clear the flag.
      share |= item["type"].intValue() == 14;
    });
    // Shares have the same two types as day posts but carry the pictures of another post, so they
    // would add foreign pictures to their words. A post without a picture adds an empty string,
    // which counts as a picture of its own.
    if (!share) picturesOfWords[words].insert(picture);
  }
  ASSERT_EQ(picturesOfWords.size(), 6u);
  std::set<std::string> all;
  for (const auto& [words, pictures] : picturesOfWords) {
    EXPECT_EQ(pictures.size(), 1u) << words;
    all.insert(pictures.begin(), pictures.end());
  }
  // With one picture for each of the six texts, the union has six entries only if no two texts
  // share one; a single shared photograph would make it five.
  EXPECT_EQ(all.size(), picturesOfWords.size()) << "other words, another photograph";
}

// A shared post is a post of its sharer with the shared one's pictures and the share marker
// naming that post and its writer as the feed holds them: it opens with a publisher and text.
TEST_F(FriendNewsPagesTest, ASharedPostNamesAPostOfTheFeedAndItsWriter) {
  // The whole feed is indexed before any share is looked at, so a share finds its post whichever
  // of the two comes first.
  std::map<std::string, base::Value> byId;
  for (const auto& message : service_.news()) byId[message["message"].stringValue()] = message;
  int shares = 0;
  for (const auto& [id, message] : byId) {
    base::Value marker;
    message["content"]["content"].forEachItem([&](const base::Value& item) {
      if (item["type"].intValue() == 14) marker = item;
    });
    if (!marker.isPresent()) continue;
    ++shares;
    SCOPED_TRACE(id);
    EXPECT_EQ(message["message_type"].intValue(), 0) << "a share, not a ball toss";
    EXPECT_FALSE(message["content"]["publisher"].stringValue().empty());
    const base::Value from = base::Json::parse(marker["object_data"].stringValue());
    // This has to come before the lookup below: operator[] on a missing id would add an empty
    // entry to the very map the loop is walking.
    ASSERT_TRUE(byId.count(marker["item"].stringValue())) << "the shared post is in the feed";
    const base::Value& shared = byId[marker["item"].stringValue()];
    EXPECT_EQ(from["message"].stringValue(), marker["item"].stringValue());
    EXPECT_EQ(from["publisher"].stringValue(), shared["publisher"].stringValue());
    EXPECT_EQ(from["name"].stringValue(), shared["name"].stringValue());
    EXPECT_EQ(from["avatar"].stringValue(), shared["avatar"].stringValue());
    EXPECT_NE(from["publisher"].stringValue(), message["publisher"].stringValue()) << "a friend's post, not one's own";
    // The share's page draws the shared post's header from these.
    const base::Value info = message["messageInfo"];
    // messageInfo uses numbers written as strings for its keys. Each value must repeat a field of
    // the shared post and not the same field of the share.
    EXPECT_EQ(info["29"].stringValue(), shared["publisher"].stringValue());
    EXPECT_EQ(info["27"].stringValue(), shared["name"].stringValue());
    EXPECT_EQ(info["30"].stringValue(), shared["owner"].stringValue());
    EXPECT_EQ(info["31"].stringValue(), shared["message"].stringValue());
    EXPECT_EQ(info["37"].intValue(), shared["message_type"].intValue());
  }
  // Keeps the test from passing on a feed in which no share was found and the loop checked
  // nothing.
  EXPECT_GE(shares, 4);
}

TEST_F(FriendNewsPagesTest, NewsAddedDuringTheRunComeFirst) {
  // Starts from a complete sample and changes just its id and time, so the order is the only thing
  // that can set it apart.
  base::Value added = FriendNewsService::sampleMessage(0);
  added.set("message", "new-post");
  base::Value content = added["content"].copy();
  content.set("time", std::to_string(at(0) + 5000));
  added.set("content", content);
  service_.addNews(added);
  // The same query finds nothing in the samples alone, as the paging test shows. The one news
  // returned therefore has to be the added one, which is 5000 newer than at(0).
  const base::Value probe = page({{"after", std::to_string(at(0) + 1)}, {"limit", "1"}});
  ASSERT_EQ(probe["messages"].count(), 1u);
  EXPECT_EQ(probe["messages"][0]["message"].stringValue(), "new-post");
}

// Against the whole server: a Show post the user publishes into his own space is the newest
// news of his friends' feeds, and his own feed leaves it out.
class FriendNewsServerTest : public testsupport::DemoServiceTest {};

TEST_F(FriendNewsServerTest, APublishedShowPostReachesTheFriendsNews) {
  const std::string post = base::Json::write(base::Value::dictionary(
      {{"message_type", 1},
       {"content", base::Value::dictionary({{"content", base::Value::array({base::Value::dictionary(
                                                            {{"type", 0}, {"message", "今天的晚霞真好看"}})})}})}}));
  const base::Value published = call("POST", "20001", "/20001/myspace/page", post)["spacemessage"];
  ASSERT_FALSE(published["message"].stringValue().empty());
  const base::Value friends = call("GET", "20002", "/20002/myspace/friendfresh?after=0&limit=5")["myspace"];
  // An empty feed has no first message to compare, so the test stops here instead of reading one.
  ASSERT_GT(friends["messages"].count(), 0u);
  EXPECT_EQ(friends["messages"][0]["message"].stringValue(), published["message"].stringValue());
  EXPECT_EQ(friends["messages"][0]["owner"].stringValue(), "20001");
  const base::Value own = call("GET", "20001", "/20001/myspace/friendfresh?after=0&limit=5")["myspace"];
  ASSERT_GT(own["messages"].count(), 0u);
  // The writer's own feed must hold other news, which the check above makes sure of; with an empty
  // feed this comparison would prove nothing.
  EXPECT_NE(own["messages"][0]["message"].stringValue(), published["message"].stringValue()) << "no news for its writer";
}

// The school's 最新 starts with the post for everybody, its writer too; its older pages stay.
TEST_F(FriendNewsServerTest, APublishedShowPostIsFirstOnEverybodysLatest) {
  // Taken before publishing, because both the number of posts already there and the older-page
  // cursor are compared with the replies afterwards.
  const base::Value before = call("GET", "20002", "/20002/campus/myspace/home")["homePage"];
  const std::size_t seeded = before["campusSpaceMessage"].count();
  ASSERT_GT(seeded, 0u);
  const std::string post = base::Json::write(base::Value::dictionary(
      {{"message_type", 1},
       {"content", base::Value::dictionary({{"content", base::Value::array({base::Value::dictionary(
                                                            {{"type", 0}, {"message", "图书馆的新书架"}})})}})}}));
  const std::string id = call("POST", "20001", "/20001/myspace/page", post)["spacemessage"]["message"].stringValue();
  ASSERT_FALSE(id.empty());
  // 20001 is the writer and 20002 a reader; unlike the friends' news, this list must show the post
  // to both.
  for (const std::string user : {"20001", "20002"}) {
    const base::Value latest = call("GET", user, "/" + user + "/campus/myspace/home")["homePage"];
    // One more than before means that the new post was added in front without pushing an older one
    // off the page.
    ASSERT_EQ(latest["campusSpaceMessage"].count(), seeded + 1) << user;
    EXPECT_EQ(latest["campusSpaceMessage"][0]["message"].stringValue(), id) << user;
    EXPECT_EQ(latest["before"].stringValue(), before["before"].stringValue()) << "older pages go on where they did";
  }
}

}  // namespace
}  // namespace friend_news_pages_test
