// The demo server's collected pictures over HTTPS: an owner's pictures newest first with their
// pieces and images, the older page below the mark a page reports, one picture by its id, and
// the pictures' files on the download host.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace piece_service_test
