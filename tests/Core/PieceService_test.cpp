// The demo server's collected pictures over HTTPS: an owner's pictures newest first with their
// pieces and images, the older page below the mark a page reports, one picture by its id, and
// the pictures' files on the download host; the day's sign-in chest brings a piece the owner
// lacks, with a reminder of it at the time of the grant; each sample account's piece reminder
// names a picture it collects.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/PieceService.h"

namespace piece_service_test {
namespace {

using base::Value;

class PieceServiceTest : public testsupport::DemoServiceTest {
 protected:
  static std::vector<std::string> ids(const Value& reply) {
    std::vector<std::string> out;
    reply["completeGraphs"]["graphs"].forEachItem([&out](const Value& g) { out.push_back(g["graph_id"].stringValue()); });
    return out;
  }
};

TEST_F(PieceServiceTest, PicturesPageNewestFirstAndNarrowToOne) {
  const Value first = get("/20001/campus/piece/20001?after=1&limit=1");
  EXPECT_EQ(ids(first), std::vector<std::string>{"301"});
  EXPECT_FALSE(first["completeGraphs"]["all"].boolValue());
  const Value picture = first["completeGraphs"]["graphs"][0];
  EXPECT_EQ(picture["row"].intValue(), 3);
  EXPECT_EQ(picture["col"].intValue(), 4);
  ASSERT_EQ(picture["pieces"].count(), 2u);
  EXPECT_EQ(picture["pieces"][1]["position"].intValue(), 7);
  EXPECT_EQ(picture["pieces"][1]["count"].intValue(), 3);

  const std::string mark = first["completeGraphs"]["before"].stringValue();
  const Value older = get("/20001/campus/piece/20001?before=" + mark + "&limit=1");
  EXPECT_EQ(ids(older), std::vector<std::string>{"302"});
  EXPECT_TRUE(older["completeGraphs"]["all"].boolValue());

  EXPECT_EQ(ids(get("/20001/campus/piece/20001?graph_id=302&after=1&limit=20")), std::vector<std::string>{"302"});
  EXPECT_EQ(ids(get("/20001/campus/piece/20002?after=1&limit=20")), std::vector<std::string>{"302"});
  EXPECT_TRUE(ids(get("/20001/campus/piece/20009?after=1&limit=20")).empty());
  EXPECT_EQ(get("/20002/campus/piece/20002?after=1&limit=20")["status"].stringValue(), "403");

  // Every image a picture names is a picture file on the download host.
  for (const char* key : {"img_url", "bg_url", "ad_url"}) {
    SCOPED_TRACE(key);
    std::string path = picture[key].stringValue();
    if (path.front() != '/') path = "/" + path;
    auto r = net::HttpRequest::create(server_->downloadBase() + path);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200);
    EXPECT_GT(r->responseString().size(), 1000u);
  }
}

TEST_F(PieceServiceTest, ThePiecePushNamesThePieceAndItsPicture) {
  const Value push = demo::PieceService::pushPayload("301", 7, "海边日落", "第7块");
  EXPECT_EQ(push["type"].intValue(), 121);
  const Value data = base::Json::parse(push["object_data"].stringValue());
  EXPECT_EQ(data["graph_id"].stringValue(), "301");
  EXPECT_EQ(data["img_url"].stringValue(), "/files/piece/g301/p7.jpg");
  EXPECT_EQ(data["message"].stringValue(), "你收集到了[海边日落]的[第7块]碎片");
}

// Opening the day's chest gives the owner the first piece it lacks of its newest picture not yet
// whole (an account without pictures begins the first); a chest refused gives nothing.
TEST_F(PieceServiceTest, TheDaysSignInChestBringsAPieceTheOwnerLacks) {
  const auto piecesOf = [this](const std::string& graph) {
    std::string out;
    get("/20001/campus/piece/20001?graph_id=" + graph + "&after=1&limit=20")["completeGraphs"]["graphs"][0]["pieces"]
        .forEachItem([&](const Value& p) { out += p["position"].stringValue() + "x" + p["count"].stringValue() + " "; });
    return out;
  };
  ASSERT_EQ(piecesOf("301"), "2x1 7x3 ");
  const std::string chest = get("/20001/credit?after=1&limit=500")["actions"]["chest_id"].stringValue();
  ASSERT_FALSE(chest.empty());
  ASSERT_EQ(call("POST", "20001", "/20001/credit/" + chest + "/chest")["status"].stringValue(), "0");
  EXPECT_EQ(piecesOf("301"), "2x1 7x3 1x1 ");
  EXPECT_EQ(ids(get("/20001/campus/piece/20001?after=1&limit=20")), (std::vector<std::string>{"301", "302"}));
  EXPECT_EQ(call("POST", "20001", "/20001/credit/" + chest + "/chest")["status"].stringValue(), "4");
  EXPECT_EQ(piecesOf("301"), "2x1 7x3 1x1 ") << "an opened chest opens once";

  // The grant itself: the next missing piece, its push naming the picture; a newcomer's first.
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  demo::PieceService pieces(std::string(root) + "/tools/demo-server/fixtures/pieces.json");
  const Value push = pieces.grant("20002");
  EXPECT_EQ(base::Json::parse(push["object_data"].stringValue())["message"].stringValue(),
            "你收集到了[湖光山色]的[第1块]碎片");
  EXPECT_EQ(base::Json::parse(pieces.grant("20009")["object_data"].stringValue())["graph_id"].stringValue(), "301");
  EXPECT_TRUE(pieces.grant("").isNil());
}

// A server on a state file, started again on it as the next run of the program would be: the
// piece a chest brought is still held, and the grant after it is the next piece lacking.
TEST_F(PieceServiceTest, APieceAChestBroughtIsHeldAfterARestart) {
  const std::string state = dir_ + "/demo-server.db";
  startServer(state);
  const auto piecesOf = [this] {
    std::string out;
    get("/20001/campus/piece/20001?graph_id=301&after=1&limit=20")["completeGraphs"]["graphs"][0]["pieces"].forEachItem(
        [&](const Value& p) { out += p["position"].stringValue() + "x" + p["count"].stringValue() + " "; });
    return out;
  };
  const std::string chest = get("/20001/credit?after=1&limit=500")["actions"]["chest_id"].stringValue();
  ASSERT_FALSE(chest.empty());
  ASSERT_EQ(call("POST", "20001", "/20001/credit/" + chest + "/chest")["status"].stringValue(), "0");
  ASSERT_EQ(piecesOf(), "2x1 7x3 1x1 ");
  startServer(state);
  EXPECT_EQ(piecesOf(), "2x1 7x3 1x1 ") << "the granted piece outlives the run";
  startServer(state);
  EXPECT_EQ(piecesOf(), "2x1 7x3 1x1 ") << "and the run after it";
  EXPECT_EQ(ids(get("/20001/campus/piece/20001?after=1&limit=20")), (std::vector<std::string>{"301", "302"}));
}

long long nowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// An account with no picture yet (the third) opens its chest: the piece is stamped with the time
// of the grant and leaves a system reminder of that time naming its picture and image, which
// the next runs on the same state list again (the push that told of it is gone by then).
TEST_F(PieceServiceTest, APieceAChestBroughtLeavesAReminderAtTheGrantsTimeAcrossRestarts) {
  const std::string state = dir_ + "/demo-server.db";
  startServer(state);
  const std::string chest = call("GET", "20003", "/20003/credit?after=1&limit=500")["actions"]["chest_id"].stringValue();
  ASSERT_FALSE(chest.empty());
  const long long before = nowMillis();
  ASSERT_EQ(call("POST", "20003", "/20003/credit/" + chest + "/chest")["status"].stringValue(), "0");
  const long long after = nowMillis();
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    if (run > 0) startServer(state);
    std::vector<Value> reminders;
    call("GET", "20003", "/20003/notice?type=1&after=1&limit=50")["notices"]["notices"].forEachItem([&](const Value& n) {
      if (n["type"].intValue() == 121) reminders.push_back(n);
    });
    ASSERT_EQ(reminders.size(), 1u);
    const Value& reminder = reminders.front();
    const long long time = reminder["time"].longLongValue();
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
    EXPECT_EQ(reminder["user_name"].stringValue(), "演示同学丙");
    const Value data = base::Json::parse(reminder["object_data"].stringValue());
    EXPECT_EQ(data["objType"].intValue(), 1) << "the row draws the piece's image";
    EXPECT_EQ(data["graph_id"].stringValue(), "301");
    auto image = net::HttpRequest::create(server_->downloadBase() + data["img_url"].stringValue());
    client_->startSynchronous(image);
    EXPECT_EQ(image->responseStatusCode(), 200) << data["img_url"].stringValue();

    // The picture the reminder opens holds the piece, marked with the grant's time.
    const Value page = call("GET", "20003", "/20003/campus/piece/20003?graph_id=301&after=1&limit=20");
    ASSERT_EQ(ids(page), std::vector<std::string>{"301"});
    EXPECT_EQ(page["completeGraphs"]["after"].longLongValue(), time);
    EXPECT_EQ(page["completeGraphs"]["graphs"][0]["pieces"][0]["position"].intValue(), 1);
  }
}

// The kept state of the grants, played into a service of the next run: the next grant goes on
// from what the owner holds (the next day's chest brings the next piece lacking, not the first
// again).
TEST_F(PieceServiceTest, TheKeptGrantsCarryIntoTheNextRunsService) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const std::string seed = std::string(root) + "/tools/demo-server/fixtures/pieces.json";
  Value kept;
  demo::PieceService first(seed);
  first.setKeeper([&kept](const Value& state) { kept = state; });
  first.grant("20001");
  ASSERT_TRUE(kept["20001"].isArray()) << "a grant is kept at once";
  EXPECT_FALSE(kept["20002"].isPresent()) << "only the owners a grant changed";

  demo::PieceService next(seed);
  next.restore(kept);
  const auto message = [](const Value& push) {
    return base::Json::parse(push["object_data"].stringValue())["message"].stringValue();
  };
  EXPECT_EQ(message(next.grant("20001")), "你收集到了[海边日落]的[第3块]碎片");
  EXPECT_EQ(message(next.grant("20002")), "你收集到了[湖光山色]的[第1块]碎片") << "the others start from the sample";
}

// The reminders that open the collection (type 121) name a picture the account holds pieces of,
// and the first account keeps one in its system reminders.
TEST_F(PieceServiceTest, EachSampleAccountsPieceReminderNamesAPictureItCollects) {
  for (const char* user : {"20001", "20002"}) {
    SCOPED_TRACE(user);
    int reminders = 0;
    call("GET", user, std::string("/") + user + "/notice?type=1&after=1&limit=50")["notices"]["notices"].forEachItem(
        [&](const Value& n) {
          if (n["type"].intValue() != 121) return;
          ++reminders;
          const Value data = base::Json::parse(n["object_data"].stringValue());
          const std::string graph = data["graph_id"].stringValue();
          EXPECT_EQ(ids(call("GET", user, std::string("/") + user + "/campus/piece/" + user + "?graph_id=" + graph +
                                               "&after=1&limit=20")),
                    std::vector<std::string>{graph});
          auto r = net::HttpRequest::create(server_->downloadBase() + "/" + data["img_url"].stringValue());
          client_->startSynchronous(r);
          EXPECT_EQ(r->responseStatusCode(), 200) << data["img_url"].stringValue();
        });
    EXPECT_EQ(reminders, 1);
  }
}

}  // namespace
}  // namespace piece_service_test
