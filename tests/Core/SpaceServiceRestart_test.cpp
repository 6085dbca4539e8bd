// The demo server's space on a state file: what students wrote (a post with a photo, comments,
// likes, deletes, on new and on sample posts) is all there after a restart, in the timelines,
// the friends' news and the school's 最新, the photo's bytes too; a state file without the
// space's keys (or with a damaged one) starts from the samples and keeps what comes next.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoStore.h"
#include "tools/demo-server/SpaceService.h"

namespace space_service_restart_test {
namespace {

using base::Value;

std::string textPost(const std::string& text, const Value& more = Value::array()) {
  Value items = Value::array({Value::dictionary({{"type", 0}, {"message", Value(text)}})});
  more.forEachItem([&](const Value& item) { items.append(item); });
  return base::Json::write(
      Value::dictionary({{"message_type", 1}, {"content", Value::dictionary({{"content", items}})}}));
}

std::string commentBody(const std::string& text) {
  return base::Json::write(Value::dictionary(
      {{"comments", Value::array({Value::dictionary(
                        {{"comment", Value::array({Value::dictionary({{"type", 0}, {"message", Value(text)}})})}})})}}));
}

bool listsPost(const Value& messages, const std::string& id) {
  bool found = false;
  messages.forEachItem([&](const Value& m) { found = found || m["message"].stringValue() == id; });
  return found;
}

class SpaceServiceRestartTest : public testsupport::DemoServiceTest {
 protected:
  std::string stateFile() const { return dir_ + "/demo/demo-server.db"; }
  void start() { startServer(stateFile()); }

  // A picture uploaded as a post's attachment, into the outbox.
  Value uploadPicture(const std::string& bytes) {
    auto r = net::HttpRequest::create(server_->apiBase() + "/20001/file");
    r->setMethod("POST");
    r->setCredentials("20001", "demo-apple-11");
    const Value item = Value::dictionary({{"parent_id", "2"}, {"name", "晚霞.jpg"}, {"type", 3}});
    r->addData("json", base::Json::write(Value::dictionary({{"syncFiles", Value::array({item})}})), "application/json");
    r->addData("file", bytes, "image/jpeg", "晚霞.jpg");
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200);
    return base::Json::parse(r->responseString())["syncfile"];
  }
  std::string download(const std::string& uri, int* status) {
    auto r = net::HttpRequest::create(server_->downloadBase() + uri);
    client_->startSynchronous(r);
    *status = r->responseStatusCode();
    return r->responseString();
  }
  Value post(const std::string& id, const std::string& reader = "20001") {
    return call("GET", reader, "/" + reader + "/myspace/20001/" + id)["spacemessage"];
  }
  Value comments(const std::string& id) {
    return call("GET", "20001", "/20001/myspace/20001/myspace/" + id + "/comment?after=1&limit=all")["spacemessage"];
  }
  Value timeline() { return call("GET", "20001", "/20001/myspace/20001/myspace?after=0&limit=all")["myspace"]["messages"]; }
};

TEST_F(SpaceServiceRestartTest, PostsCommentsLikesDeletesAndPhotosAreThereAfterARestart) {
  start();
  const std::string photoBytes = "\xff\xd8\xff\xe0 sunset bytes";
  const Value photo = uploadPicture(photoBytes);
  ASSERT_FALSE(photo["file_id"].stringValue().empty());
  const Value withPhoto = Value::array({Value::dictionary({{"type", 7}, {"item", photo["file_id"]}})});
  const Value published = call("POST", "20001", "/20001/myspace/page", textPost("今天的晚霞真好看", withPhoto))["spacemessage"];
  const std::string id = published["message"].stringValue();
  ASSERT_FALSE(id.empty());
  const std::string kept = call("POST", "20002", "/20002/myspace/20001/" + id + "/comment", commentBody("真美"))["spacemessage"]["comments"][0]["id"].stringValue();
  const std::string dropped = call("POST", "20002", "/20002/myspace/20001/" + id + "/comment", commentBody("删掉的"))["spacemessage"]["comments"][0]["id"].stringValue();
  ASSERT_FALSE(dropped.empty());
  EXPECT_EQ(call("DELETE", "20001", "/20001/myspace/" + id + "/" + dropped)["status"].stringValue(), "0");
  call("POST", "20002", "/20002/campus/myspace/praise/space_message/" + id);
  // The sample posts meet writes too: a like on one, another deleted by its owner.
  const int sampleLikes = post("50003")["realtimeInfo"]["commendation_count"].intValue();
  call("POST", "20002", "/20002/campus/myspace/praise/space_message/50003");
  EXPECT_EQ(call("DELETE", "20001", "/20001/myspace/50002")["status"].stringValue(), "0");
  const std::string gone = call("POST", "20001", "/20001/myspace/page", textPost("发错了"))["spacemessage"]["message"].stringValue();
  EXPECT_EQ(call("DELETE", "20001", "/20001/myspace/" + gone)["status"].stringValue(), "0");

  start();
  const Value restored = post(id, "20002");
  EXPECT_EQ(restored["content"]["content"][0]["message"].stringValue(), "今天的晚霞真好看");
  EXPECT_EQ(restored["realtimeInfo"]["commendation_count"].intValue(), 1);
  EXPECT_EQ(restored["realtimeInfo"]["commendation_flag"].stringValue(), "true") << "the liker is still known";
  EXPECT_EQ(restored["realtimeInfo"]["comment_count"].intValue(), 1) << "the deleted comment stays deleted";
  const Value thread = comments(id)["comments"];
  ASSERT_EQ(thread.count(), 1u);
  EXPECT_EQ(thread[0]["id"].stringValue(), kept);
  EXPECT_EQ(thread[0]["comment"][0]["message"].stringValue(), "真美");
  // The photo the post names still shows: its file object and its bytes.
  const Value object = base::Json::parse(restored["content"]["content"][1]["object_data"].stringValue());
  ASSERT_FALSE(object["uri"].stringValue().empty());
  int status = 0;
  EXPECT_EQ(download(object["uri"].stringValue(), &status), photoBytes);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(download(object["sub_uri"].stringValue(), &status), photoBytes) << "its thumbnail too";

  EXPECT_TRUE(listsPost(timeline(), id));
  EXPECT_FALSE(listsPost(timeline(), gone)) << "a deleted post does not come back";
  EXPECT_FALSE(listsPost(timeline(), "50002")) << "nor a deleted sample post";
  EXPECT_TRUE(post("50002")["delete"].boolValue());
  EXPECT_EQ(post("50003")["realtimeInfo"]["commendation_count"].intValue(), sampleLikes + 1);
  // Rebuilt from the restored post: the friends' news and everybody's 最新 start with it.
  const Value news = call("GET", "20002", "/20002/myspace/friendfresh?after=0&limit=5")["myspace"]["messages"];
  ASSERT_GT(news.count(), 0u);
  EXPECT_EQ(news[0]["message"].stringValue(), id);
  EXPECT_FALSE(listsPost(call("GET", "20001", "/20001/myspace/friendfresh?after=0&limit=50")["myspace"]["messages"], id))
      << "still no news for its writer";
  EXPECT_EQ(call("GET", "20002", "/20002/campus/myspace/home")["homePage"]["campusSpaceMessage"][0]["message"].stringValue(), id);
  // The id counter and clock go on: a new post is newer and takes none of the kept ids.
  const Value next = call("POST", "20001", "/20001/myspace/page", textPost("第二天"))["spacemessage"];
  EXPECT_NE(next["message"].stringValue(), id);
  EXPECT_NE(next["message"].stringValue(), gone);
  EXPECT_GT(next["content"]["time"].longLongValue(), restored["content"]["time"].longLongValue());

  start();
  EXPECT_TRUE(listsPost(timeline(), next["message"].stringValue())) << "what the second run wrote is kept as well";
  EXPECT_TRUE(listsPost(timeline(), id));
}

// A client killed after its guest-book message reached the server, before the answer did,
// resends it at its next start: one that carries a photo the writer uploaded is answered with
// the message it made, in the same run and the next one; words alone are a new message.
TEST_F(SpaceServiceRestartTest, AGuestBookMessageWithAnUploadSentAgainIsAnsweredWithTheOneItMade) {
  start();
  const std::string fileId = uploadPicture("\xff\xd8\xff\xe0 guest-book photo")["file_id"].stringValue();
  ASSERT_FALSE(fileId.empty());
  const auto note = [](const std::string& words, const std::string& file) {
    Value items = Value::array({Value::dictionary({{"type", "0"}, {"message", Value(words)}})});
    if (!file.empty()) items.append(Value::dictionary({{"type", "7"}, {"item", Value(file)}}));
    return base::Json::write(Value::dictionary({{"space_type", 0},
                                                {"message_type", 12},
                                                {"message_id", 0},
                                                {"enterprise_id", "1"},
                                                {"owner", "20002"},
                                                {"content", Value::dictionary({{"content", items}})},
                                                {"comments", Value::null()}}));
  };
  const auto leave = [&](const std::string& body) {
    return call("POST", "20001", "/20001/myspace/20002/personal", body)["spacemessage"]["message"].stringValue();
  };
  const auto guestBook = [&] {
    std::vector<std::string> ids;
    call("GET", "20002", "/20002/myspace/message/12/20002?after=0&limit=all")["myspace"]["messages"].forEachItem(
        [&](const Value& m) { ids.push_back(m["message"].stringValue()); });
    return ids;
  };
  const std::string id = leave(note("来看看你", fileId));
  ASSERT_FALSE(id.empty());
  const std::size_t listed = guestBook().size();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "the same run" : "the next run on the same state");
    EXPECT_EQ(leave(note("来看看你", fileId)), id);
    EXPECT_EQ(guestBook().size(), listed) << "listed twice";
    start();
  }
  // Anything else is a message of its own.
  std::set<std::string> made = {id};
  for (const std::string& body : {note("你好", ""), note("你好", ""), note("再来看看你", fileId)}) {
    EXPECT_TRUE(made.insert(leave(body)).second) << body;
  }
  EXPECT_EQ(guestBook().size(), listed + 3);
}

// The album lists what its owner uploaded and deleted in an earlier run, each once.
TEST_F(SpaceServiceRestartTest, AnAlbumsUploadsAndDeletesAreThereAfterARestart) {
  start();
  const auto album = [&] {
    std::vector<std::string> ids;
    call("GET", "20001", "/20001/campus/myspace/20001/personal/1603?after=1&limit=500")["myspace"]["messages"].forEachItem(
        [&](const Value& m) { ids.push_back(m["message"].description()); });
    return ids;
  };
  const Value photo = uploadPicture("\xff\xd8\xff\xe0 album bytes");
  const Value item = Value::array({Value::dictionary({{"type", 7}, {"item", photo["file_id"]}})});
  const std::string body = base::Json::write(
      Value::dictionary({{"message_type", 1603}, {"content", Value::dictionary({{"content", item}})}}));
  const std::string uploaded = call("POST", "20001", "/20001/campus/myspace/1001", body)["spacemessage"]["message"].description();
  ASSERT_FALSE(uploaded.empty());
  EXPECT_EQ(call("DELETE", "20001", "/20001/myspace/59101")["status"].stringValue(), "0");
  const std::vector<std::string> before = album();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.front(), uploaded);

  start();
  EXPECT_EQ(album(), before) << "the new photo first, the deleted sample photo gone, nothing twice";
}

TEST_F(SpaceServiceRestartTest, AStateFileWithoutTheSpaceStartsFromTheSamplesAndKeepsWhatComesNext) {
  const struct {
    const char* what;
    const char* space;  // nullptr: no key at all, as an older server wrote the file
  } cases[] = {{"no space kept", nullptr}, {"a damaged space", "{not json"}, {"a space of another shape", "[1,2]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.reset();
    std::string error;
    {
      auto store = demo::DemoStore::open(stateFile(), /*reset=*/true, &error);
      ASSERT_TRUE(store) << error;
      ASSERT_TRUE(store->put("chests", "{}"));
      if (c.space) {
        ASSERT_TRUE(store->put("space", c.space));
      }
    }
    start();
    EXPECT_TRUE(listsPost(timeline(), "50001")) << "the samples are there";
    const std::string id = call("POST", "20001", "/20001/myspace/page", textPost("新学期"))["spacemessage"]["message"].stringValue();
    ASSERT_FALSE(id.empty());
    start();
    EXPECT_TRUE(listsPost(timeline(), id));
  }
}

// The credits a student spends (a promoted post, a duel's stake) stay spent after a restart.
TEST_F(SpaceServiceRestartTest, CreditsSpentAreKeptAcrossARestart) {
  start();
  const auto balance = [this](const std::string& cost) {
    return call("PUT", "20001", "/20001/myspace/top/homepage/50001?credit=" + cost)["response"].longLongValue();
  };
  const long long before = balance("0");
  ASSERT_GE(before, 110) << "the sample account can pay both";
  EXPECT_EQ(balance("100"), before - 100);
  const std::string duel = call("POST", "20001", "/20001/myspace/page?bet_score=10", textPost("来比一场"))["spacemessage"]["message"].stringValue();
  ASSERT_FALSE(duel.empty());

  start();
  EXPECT_EQ(balance("0"), before - 110);
  EXPECT_TRUE(listsPost(timeline(), duel)) << "the duel's post is kept with the stake it took";
}

// The service on its own: a change to a sample post that another service adds only after the
// restore (the campus halls add theirs last) waits for that post, and a deleted one stays away.
TEST(SpaceServiceKeeper, ChangesToSamplePostsAddedAfterTheRestoreApplyWhenTheyCome) {
  using Handlers = std::map<std::string, demo::DemoServer::Handler>;
  const auto install = [](demo::SpaceService& service, Handlers& handlers) {
    service.install([&handlers](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
      handlers[method + " " + pattern] = std::move(handler);
    });
  };
  const Value samples = Value::array(
      {Value::dictionary({{"message", "7001"}, {"owner", "20001"}, {"space_type", 4},
                          {"content", Value::dictionary({{"publisher", "20001"}, {"time", "1400000000000"}})}}),
       Value::dictionary({{"message", "7002"}, {"owner", "20001"}, {"space_type", 4},
                          {"content", Value::dictionary({{"publisher", "20001"}, {"time", "1400000000001"}})}})});
  const auto request = [](const std::string& method, const std::string& user) {
    demo::RecordedRequest r;
    r.method = method;
    r.user = user;
    return r;
  };
  demo::SpaceService first("", nullptr);
  Handlers a;
  install(first, a);
  int keeps = 0;
  Value kept;
  first.setKeeper([&](const Value& state) {
    kept = state;
    ++keeps;
  });
  first.addPosts(samples);
  a.at("POST /{uid}/campus/myspace/praise/space_message/{post}")(request("POST", "20002"), {{"uid", "20002"}, {"post", "7001"}});
  EXPECT_EQ(keeps, 1);
  a.at("DELETE /{uid}/campus/myspace/{owner}/{post}")(request("DELETE", "20001"), {{"uid", "20001"}, {"owner", "20001"}, {"post", "7002"}});
  EXPECT_EQ(keeps, 2);
  a.at("POST /{uid}/campus/myspace/praise/space_message/{post}")(request("POST", "20002"), {{"uid", "20002"}, {"post", "nope"}});
  EXPECT_EQ(keeps, 2) << "nothing changed: nothing written";

  demo::SpaceService second("", nullptr);
  second.restore(base::Json::parse(base::Json::write(kept)));
  EXPECT_TRUE(second.state()["changed"]["7001"].isPresent()) << "kept while its post has not come";
  second.addPosts(samples);
  EXPECT_EQ(second.countersOf("7001", "20002")["commendation_count"].intValue(), 1);
  EXPECT_EQ(second.countersOf("7001", "20002")["commendation_flag"].stringValue(), "true");
  EXPECT_FALSE(second.countersOf("7002", "20001").isPresent()) << "deleted, it stays away";
}

}  // namespace
}  // namespace space_service_restart_test
