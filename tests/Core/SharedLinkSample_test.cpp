// The demo server's shared-link sample: a post of 20002 whose shared link names a page of the
// download host, sent as that host's full address in the post, its timeline and its comments;
// the page itself is a real HTML page with its title, served as HTML.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "tests/Core/OutboxTestSupport.h"

namespace shared_link_sample_test {
namespace {

using base::Value;
using outboxtest::Seen;

constexpr const char* kPagePath = "/share/campus_week.html";

class SharedLinkSampleTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp();
  }
  Seen get(int type, const std::string& path) {
    const int before = watch_->count(type);
    Global::sendMessage(type, Value(ApiURL::user(path)));
    EXPECT_TRUE(waitFor(type, before + 1)) << "no answer to " << path;
    auto seen = watch_->of(type);
    return seen.empty() ? Seen{} : seen.back();
  }
  // The item of a post's content with this kind, or nil.
  static Value itemOf(const Value& message, int kind) {
    if (auto items = message["content"]["content"].arrayRef())
      for (const Value& item : items->items())
        if (item["type"].intValue() == kind) return item;
    return {};
  }
};

TEST_F(SharedLinkSampleTest, ThePostNamesTheDownloadHostsPageAndThePageHasItsTitle) {
  const std::string link = server_->downloadBase() + kPagePath;
  const Seen post = get(kSpaceMsgPost, "/myspace/20002/51044");
  ASSERT_EQ(0, post.result) << post.arg.description();
  EXPECT_EQ(link, itemOf(post.arg["spacemessage"], 53)["message"].stringValue());
  EXPECT_EQ("校园周报：社团招新周", itemOf(post.arg["spacemessage"], 12)["message"].stringValue());

  const Seen timeline = get(kSpaceMsgTimelineFirst, "/myspace/20002/myspace?after=1&limit=30");
  ASSERT_EQ(0, timeline.result);
  Value listed;
  if (auto messages = timeline.arg["myspace"]["messages"].arrayRef())
    for (const Value& m : messages->items())
      if (m["message"].stringValue() == "51044") listed = m;
  ASSERT_TRUE(listed.isDictionary()) << "on 20002's timeline";
  EXPECT_EQ(link, itemOf(listed, 53)["message"].stringValue());

  const Seen comments = get(kSpaceMsgCommentsFirst, "/myspace/20002/myspace/51044/comment?limit=20&after=1");
  ASSERT_EQ(0, comments.result);
  EXPECT_EQ(2u, comments.arg["spacemessage"]["comments"].count());

  // The page as a browser gets it.
  net::HttpClient client;
  client.setExtraCaFile(server_->caCertPath());
  auto request = net::HttpRequest::create(link);
  client.startSynchronous(request);
  EXPECT_EQ(200, request->responseStatusCode());
  EXPECT_EQ(0u, request->responseHeader("Content-Type").find("text/html"));
  EXPECT_NE(std::string::npos, request->responseString().find("<title>校园周报：社团招新周</title>"));
  // Other files keep their plain type.
  auto picture = net::HttpRequest::create(server_->downloadBase() + "/files/f1.jpg");
  client.startSynchronous(picture);
  EXPECT_EQ("application/octet-stream", picture->responseHeader("Content-Type"));
}

}  // namespace
}  // namespace shared_link_sample_test
