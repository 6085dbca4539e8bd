// The demo contest's player pages: the refusal codes of its answers (against a small seed of
// zones in each state, with a clock of the test's own), and one road over HTTPS through the
// sample contest: follow, the fans list and the real-time counts; an uploaded photo posted as
// a work, listed, served and deleted; support gifts counted into the gift list; the sign-up's
// own-profile save with its avatar.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/ContestService.h"
#include "tools/demo-server/DemoServer.h"

namespace contest_player_service_test {
namespace {

using base::Value;
using demo::ContestService;
using demo::RecordedRequest;

// Zone 1 votes in its second round (its fourth player is out of it), zone 2 has ended, zone 3
// only signs up.
constexpr const char* kSeed = R"({
  "kinds": {"207": {"template": "2", "signup_media": 3, "messages": {}},
            "208": {"template": "26", "signup_media": 3, "messages": {}}},
  "zones": [
    {"id": "1", "activity_id": "1", "type": 208, "level": 4, "state": 3, "round": 2, "start_flag": true},
    {"id": "2", "activity_id": "2", "type": 208, "level": 3, "state": 4, "round": 1, "start_flag": true},
    {"id": "3", "activity_id": "3", "type": 208, "level": 2, "state": 1, "round": 1, "start_flag": true}],
  "out_every": 4,
  "enroll_base": 1890000000000,
  "photos": [{"uri": "/files/contest/p1.jpg", "sub_uri": "/files/contest/p1_s.jpg"}],
  "tracks": [{"uri": "/files/media/song.mp3", "duration": 4049}],
  "songs": ["小幸运"],
  "fans": [{"id": "f1", "name": "粉丝甲", "avatar": "/files/avatar_20003.jpg", "school_name": "演示大学"}],
  "fan_messages": ["加油！"],
  "entries": [
    {"user": "u1", "zone": "1", "name": "甲", "photos": 1, "videos": 0, "songs": 1, "fan_messages": 1, "gifts": 0},
    {"user": "u2", "zone": "1", "name": "乙"},
    {"user": "u3", "zone": "1", "name": "丙"},
    {"user": "u4", "zone": "1", "name": "丁"},
    {"user": "u5", "zone": "2", "name": "戊"},
    {"user": "u6", "zone": "3", "name": "己"}]
})";

// Without arguments the request has neither query nor body. A body is written as JSON text only if
// one is given, so a missing body is not sent as a written null.
RecordedRequest request(std::map<std::string, std::string> query = {}, const Value& body = Value()) {
  RecordedRequest r;
  for (auto& [key, value] : query) r.query.emplace(key, value);
  if (body.isPresent()) r.body = base::Json::write(body);
  return r;
}

Value bodyOf(const demo::DemoReply& reply) { return base::Json::parse(reply.body); }
// The status is read as text, so the codes in the tables below are strings.
std::string statusOf(const demo::DemoReply& reply) { return bodyOf(reply)["status"].stringValue(); }

// A space message whose one item is a file slot with `item` (an uploaded file id, or a slot
// still waiting for one).
Value postWith(int type, const char* item) {
  // The file slot sits two levels down, in the "content" array inside the message's "content". The
  // tests use type 210 for a photo and 211 for a song.
  return Value::dictionary(
      {{"message_type", type},
       {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", 7}, {"item", item}})})}})}});
}

// Calls the service's methods directly, with no server or network between, so that a refusal code
// comes straight from the method under test.
class ContestPlayerCodesTest : public testsupport::TemporaryFolderTest {
 protected:
  // The base runs first because the seed is written under its folder, and the service is built
  // last because it is given the seed's path.
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    const std::string seed = dir_ + "/contest.json";
    ASSERT_TRUE(base::FileUtil::writeFile(seed, kSeed));
    // The last callback reads now_ whenever it is called instead of copying it once, so a test
    // moves the service's time by adding to the member.
    service_ = std::make_unique<ContestService>(
        seed, [](const std::string&, long long) { return 0LL; }, [](const std::string&) { return std::string(); },
        [this] { return now_; });
  }
  // The id of the first post of `user` in `zone` of message type `type`.
  std::string postOf(const std::string& user, const std::string& zone, int type) {
    // The user reads their own list here: the first argument is the reader, the third the player
    // whose posts are listed.
    const Value list = bodyOf(service_->posts(user, zone, user, request({{"flag", "1"}})))["myspace"]["messages"];
    for (std::size_t i = 0; i < list.count(); ++i)
      if (list[i]["message_type"].intValue() == type) return list[i]["message"].stringValue();
    // No match gives an empty string, so callers check the id before they use it.
    return {};
  }

  // Time stands still unless a test adds to it. Declared before service_, it is also destroyed
  // after it, so the clock callback never outlives the value it reads.
  std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
  std::unique_ptr<ContestService> service_;
};

TEST_F(ContestPlayerCodesTest, AnswersAndRefusals) {
  // The seed gives u1 one photo and one song. Both ids are fetched before the table runs, and the
  // single photo is what makes its deletion a refusal.
  const std::string photo = postOf("u1", "1", 210);
  const std::string song = postOf("u1", "1", 211);
  ASSERT_FALSE(photo.empty());
  ASSERT_FALSE(song.empty());
  // A complete sign-up. Most refusal rows change just one key of it, so the code they get can be
  // traced to that key.
  const Value full = Value::dictionary({{"mobile", "13800000000"}, {"declaration", "唱出青春"},
                                        {"photo", postWith(210, "f7")}, {"music", postWith(211, "f8")}});
  // Works on a copy so that the full body stays complete for later rows. With a value the key is
  // replaced, without one it is removed.
  auto without = [&full](const char* key, const Value& value = Value()) {
    Value body = full.copy();
    if (value.isPresent()) {
      body.set(key, value);
    } else {
      body.removeKey(key);
    }
    return body;
  };
  // The singer path is off unless asked for; one row turns it on for zone 1, whose kind is 208,
  // and expects to be refused.
  auto enrolAs = [this](const char* user, const char* zone, const Value& body, bool singer = false) {
    return service_->enrol(user, zone, request({}, body), singer);
  };
  // The rows hold calls that have not run yet, and they share one service, so their order matters.
  // The second like needs the first, the immediate repeat of the canvass needs the one before it,
  // and u7 must still be no player when canvassing, which is why the successful sign-up comes
  // last.
  const struct {
    const char* name;
    std::function<demo::DemoReply()> answer;
    const char* status;
  } cases[] = {
      {"real-time info of no player", [&] { return service_->realtime("u2", "1", "nobody"); }, "65"},
      {"follow no player", [&] { return service_->follow("u2", "nobody", "1", true); }, "65"},
      {"a first like", [&] { return service_->like("u2", song); }, "0"},
      {"a second like", [&] { return service_->like("u2", song); }, "64"},
      {"deleting another's work", [&] { return service_->removePost("u2", song); }, "403"},
      {"deleting the last photo", [&] { return service_->removePost("u1", photo); }, "657"},
      {"a work of a fan-message type", [&] { return service_->publishWork("u1", "1", request({}, postWith(204, "f9"))); }, "6"},
      {"a work whose file never arrived", [&] { return service_->publishWork("u1", "1", request({}, postWith(210, "[%s]"))); },
       "6"},
      {"sign-up without a declaration", [&] { return enrolAs("u7", "1", without("declaration")); }, "650"},
      {"sign-up with a short mobile", [&] { return enrolAs("u7", "1", without("mobile", Value("1380000"))); }, "651"},
      {"sign-up with a mobile of letters", [&] { return enrolAs("u7", "1", without("mobile", Value("1380000000a"))); }, "651"},
      {"sign-up without a photo", [&] { return enrolAs("u7", "1", without("photo")); }, "652"},
      {"sign-up whose photo never arrived", [&] { return enrolAs("u7", "1", without("photo", postWith(210, "[%s]"))); }, "652"},
      {"sign-up without a song", [&] { return enrolAs("u7", "1", without("music")); }, "653"},
      {"sign-up of a player", [&] { return enrolAs("u1", "1", full); }, "654"},
      {"sign-up where it is closed", [&] { return enrolAs("u7", "2", full); }, "670"},
      {"the singer path for another kind", [&] { return enrolAs("u7", "1", full, true); }, "59"},
      {"canvass", [&] { return service_->canvass("u1", "1"); }, "0"},
      {"canvass again at once", [&] { return service_->canvass("u1", "1"); }, "660"},
      {"canvass out of the round", [&] { return service_->canvass("u4", "1"); }, "666"},
      {"canvass when it has ended", [&] { return service_->canvass("u5", "2"); }, "56"},
      {"canvass before voting", [&] { return service_->canvass("u6", "3"); }, "68"},
      {"canvass of no player", [&] { return service_->canvass("u7", "1"); }, "65"},
      {"a sign-up", [&] { return enrolAs("u7", "1", full); }, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer is asked for once per row, since a call can change the state: liking the song
    // twice would turn "0" into "64".
    EXPECT_EQ(statusOf(c.answer()), c.status);
  }
  // The clock stood still during the table, so exactly one interval separates the two canvasses;
  // reaching the limit is enough, without passing it.
  now_ += std::chrono::seconds(ContestService::kCanvassIntervalSeconds);
  EXPECT_EQ(statusOf(service_->canvass("u1", "1")), "0") << "the interval has passed";
  // A third player likes the song that u2 liked in the table. The count in this answer must match
  // the one that the post list reports afterwards.
  const int likes = bodyOf(service_->like("u3", song))["creditCount"]["count"].intValue();
  // Read as u3 from the list of u1, because the like flag below belongs to whoever reads, not to
  // the owner of the post.
  const Value liked = bodyOf(service_->posts("u3", "1", "u1", request()))["myspace"]["messages"][0];
  EXPECT_EQ(liked["message"].stringValue(), song);
  EXPECT_EQ(liked["realtimeInfo"]["commendation_count"].intValue(), likes);
  EXPECT_EQ(liked["realtimeInfo"]["commendation_flag"].stringValue(), "true") << "the reader's own like";
  // The new player has the sign-up's posts, its song the title song.
  const Value player = bodyOf(service_->realtime("u2", "1", "u7"))["telecomUser"];
  // Both counts come from the one photo and one song of the full body. The refused attempts of u7
  // in the table must have left nothing behind.
  EXPECT_EQ(player["image_count"].intValue(), 1);
  EXPECT_EQ(player["music_count"].intValue(), 1);
  // The title song is given as a message id, so it has to equal the id of the song post that the
  // sign-up made.
  EXPECT_EQ(player["music_message_id"].stringValue(), postOf("u7", "1", 211));
  EXPECT_EQ(player["declaration"].stringValue(), "唱出青春");
}

// ---- over HTTPS, the sample contest ----

const std::map<std::string, std::string>& playerPasswords() {
  // Built on the first call and then shared. Looking up a user who is not listed throws, so a
  // mistyped id stops the test at once.
  static const std::map<std::string, std::string> p{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}};
  return p;
}

// Unlike the tests above, these go through the base's client and a running server, and compare
// with counts read beforehand instead of fixed numbers from the sample contest.
class ContestPlayerRoadTest : public testsupport::DemoServiceTest {
 protected:
  // Sends one request in the name of the given user and waits for the answer. The JSON header is
  // set only together with a body.
  Value call(const std::string& method, const std::string& user, const std::string& path,
             const std::string& body = std::string()) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, playerPasswords().at(user));
    if (!body.empty()) {
      r->setHeader("Content-Type", "application/json");
      r->setBody(body);
    }
    client_->startSynchronous(r);
    // A wrong HTTP status is reported with its path but does not stop the test; the answer is
    // parsed all the same. The contest's own result is the separate status field in the body.
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }
  // The player is always 20001 and only the reader changes. That lets the test tell the shared
  // counts from the reader's own follow flag.
  Value player(const std::string& viewer) {
    return call("GET", viewer, "/" + viewer + "/telecom/72080/user/20001/realtimeinfo")["telecomUser"];
  }
  // The key may be a path, so "entity.id" reaches into a nested object. The order of the list is
  // kept, which the checks for the first entry rely on.
  std::vector<std::string> ids(const Value& list, const char* key) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.count(); ++i) out.push_back(list[i].valueForKeyPath(key).stringValue());
    return out;
  }
  // Asks for one page of at most 24 works, so a check that an id is absent speaks for that page
  // only.
  std::vector<std::string> works(const char* flag) {
    return ids(call("GET", "20001", std::string("/20001/telecom/72080/user/messages/20001?flag=") + flag +
                                        "&activity_type=208&after=1&limit=24")["myspace"]["messages"],
               "message");
  }
  // Reads the fans of 20001 as 20002, up to 50 of them.
  std::vector<std::string> fans() {
    return ids(call("GET", "20002", "/20002/telecom/follow/20001/all?after=1&limit=50&activity_id=72080")["followUsers"]["members"],
               "entity.id");
  }
};

TEST_F(ContestPlayerRoadTest, FollowUploadDeleteAndGifts) {
  // Follow: the viewer joins the fans list once, the count and the flag follow.
  const Value before = player("20002");
  // The steps below need a reader who does not follow yet, or the count could not rise by one.
  EXPECT_FALSE(before["follow_flag"].boolValue());
  // One path serves both directions: POST follows and PUT ends it.
  const std::string follow = "/20002/telecom/follow/20001/follow?activity_id=72080";
  EXPECT_EQ(call("POST", "20002", follow)["status"].stringValue(), "0");
  // A repeated follow is answered with success as well, yet it must add neither a second entry nor
  // a second count.
  EXPECT_EQ(call("POST", "20002", follow)["status"].stringValue(), "0");
  const auto following = fans();
  // Stops here if the list is empty, because front() on an empty vector is undefined.
  ASSERT_FALSE(following.empty());
  EXPECT_EQ(following.front(), "20002");
  EXPECT_EQ(std::count(following.begin(), following.end(), "20002"), 1) << "never listed twice";
  EXPECT_EQ(player("20002")["follow_count"].intValue(), before["follow_count"].intValue() + 1);
  EXPECT_TRUE(player("20002")["follow_flag"].boolValue());
  EXPECT_FALSE(player("20001")["follow_flag"].boolValue()) << "the flag is the reader's";
  EXPECT_EQ(call("PUT", "20002", follow)["status"].stringValue(), "0");
  const auto unfollowed = fans();
  EXPECT_EQ(std::count(unfollowed.begin(), unfollowed.end(), "20002"), 0);
  // Back to the count from before the follow, so two follows are undone by a single PUT.
  EXPECT_EQ(player("20002")["follow_count"].intValue(), before["follow_count"].intValue());

  // Upload a picture, post it as a work: listed first among works and photos, served back.
  auto upload = net::HttpRequest::create(server_->apiBase() + "/20001/file");
  upload->setMethod("POST");
  upload->setCredentials("20001", playerPasswords().at("20001"));
  // The upload has two parts: a JSON description of the file and then its bytes. That is why it is
  // built by hand instead of through call(), which sends a single JSON body.
  upload->addData("json", R"({"syncFiles":[{"type":3,"name":"stage.jpg"}]})", "application/json");
  upload->addData("file", "picture bytes", "image/jpeg", "stage.jpg");
  client_->startSynchronous(upload);
  // The answer lists the stored files; only one was sent, so the first entry is the one.
  const Value file = base::Json::parse(upload->responseString()).valueForKeyPath("syncfiles.syncFiles")[0];
  // Without a file id there is nothing to post, so the test ends here.
  ASSERT_TRUE(file["file_id"].isString());
  // The file id is passed as a pointer into a temporary string. That string lives until the end of
  // this full statement, and the message has been built and sent by then.
  const Value posted = call("POST", "20001", "/20001/telecom/72080/user/music",
                            base::Json::write(postWith(210, file["file_id"].stringValue().c_str())))["spacemessage"];
  EXPECT_EQ(posted["message_type"].intValue(), 210);
  const std::string work = posted["message"].stringValue();
  EXPECT_EQ(works("1").front(), work);
  EXPECT_EQ(works("0").front(), work);
  // The item's object_data is JSON text inside the answer, so it needs a parse of its own before
  // the file's address can be read.
  const Value object = base::Json::parse(posted["content"]["content"][0]["object_data"].stringValue());
  // The address is relative to the download base, not the API base, and is fetched without
  // credentials.
  auto picture = net::HttpRequest::create(server_->downloadBase() + object["sub_uri"].stringValue());
  client_->startSynchronous(picture);
  EXPECT_EQ(picture->responseString(), "picture bytes");
  // The earlier count was read by 20002 and this one by 20001: image counts, unlike the follow
  // flag, do not depend on the reader.
  EXPECT_EQ(player("20001")["image_count"].intValue(), before["image_count"].intValue() + 1);

  // Delete it again; the sample photos stay.
  EXPECT_EQ(call("DELETE", "20001", "/20001/myspace/telecom/" + work + "?activity_id=72080")["status"].stringValue(), "0");
  const auto left = works("1");
  EXPECT_EQ(std::count(left.begin(), left.end(), work), 0);
  // Deleting must lower the count as well as remove the entry from the list.
  EXPECT_EQ(player("20001")["image_count"].intValue(), before["image_count"].intValue());

  // Two flowers from one giver are one entry of count 2, at the top of the receiver's gift list.
  const std::string gifts = "/20001/telecom/72080/user/27120/giftlist?index=0&limit=50";
  // The total before giving; the check below compares with it, so gifts already in the sample do
  // not matter.
  const Value received = call("GET", "20001", gifts)["myspace"];
  // The first gift on offer is used, and its id and price are read from the answer, so the test
  // does not depend on what the sample sells.
  const Value flower = call("GET", "20001", "/20001/commodity/72080/gift")["commoditys"]["commodityList"][0];
  const std::string give = "/20001/commodity/gift/" + flower["title_id"].stringValue() + "/to/27120?credit=" +
                           std::to_string(flower["credit"].intValue()) + "&activity_id=72080&count_type=1";
  EXPECT_EQ(call("POST", "20001", give)["status"].stringValue(), "0");
  EXPECT_EQ(call("POST", "20001", give)["status"].stringValue(), "0");
  const Value after = call("GET", "20001", gifts)["myspace"];
  // The total grows by one, not two, because it counts entries and the second gift joins the first
  // one's entry.
  EXPECT_EQ(after["total"].intValue(), received["total"].intValue() + 1);
  const Value top = after["messages"][0];
  EXPECT_EQ(top.valueForKeyPath("content.publisher").stringValue(), "20001");
  // The number of gifts in the entry is read under the key "52", apart from the list's total.
  EXPECT_EQ(top["messageInfo"]["52"].intValue(), 2);
  EXPECT_EQ(base::Json::parse(top["content"]["content"][0]["object_data"].stringValue())["id"].stringValue(),
            flower["title_id"].stringValue());
}

// The sign-up's own-profile save: the profile as a "json" part, a new avatar as the "file" part.
TEST_F(ContestPlayerRoadTest, ProfileSaveOfTheSignUpKeepsItsAvatar) {
  // The school details form an object of their own, kept in a variable because its written text is
  // needed twice: to send it and to compare the answer.
  const Value data = Value::dictionary(
      {{"basicInfSchoolType", "5"},
       {"sdatas", Value::array({Value::dictionary({{"type", "5"}, {"school_name", "演示大学"}, {"school_serverId", "1001"},
                                                   {"depart_name", "音乐学院"}, {"depart_server_id", "10012"}})})}});
  // The inner object goes in as JSON text, so it is written once here and again with the whole
  // profile. The other two data fields hold an empty object, also as text.
  const Value profile = Value::dictionary({{"name", "演示同学乙"}, {"data", base::Json::write(data)}, {"fdata", "{}"},
                                           {"pdata", "{}"}, {"visible", "1"}, {"user_id", "20002"}});
  auto save = net::HttpRequest::create(server_->apiBase() + "/20002/campus/student");
  save->setMethod("PUT");
  save->setCredentials("20002", playerPasswords().at("20002"));
  save->addData("json", base::Json::write(profile), "application/json");
  // The avatar travels in the same request as the profile, so one PUT has to store both.
  save->addData("file", "avatar bytes", "image/jpeg", "avatar.jpg");
  client_->startSynchronous(save);
  const Value student = base::Json::parse(save->responseString())["student"];
  // Compared as text: the server must return the string it was given, not a rewritten form of it.
  EXPECT_EQ(student["data"].stringValue(), base::Json::write(data));
  const std::string avatar = student["avatar"].stringValue();
  // An empty path would make the download below ask for the bare base address, so the test stops
  // before that.
  ASSERT_FALSE(avatar.empty());
  EXPECT_NE(avatar, "/files/avatar_20002.jpg");
  auto picture = net::HttpRequest::create(server_->downloadBase() + avatar);
  client_->startSynchronous(picture);
  // The bytes come back as sent, which ties the returned path to this upload.
  EXPECT_EQ(picture->responseString(), "avatar bytes");
  // A separate read shows that the new avatar was stored and not merely repeated in the answer to
  // the save.
  EXPECT_EQ(call("GET", "20002", "/20002/campus/student")["student"]["avatar"].stringValue(), avatar);
}

}  // namespace
}  // namespace contest_player_service_test
