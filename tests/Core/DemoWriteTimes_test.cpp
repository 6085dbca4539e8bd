// The demo server stamps what users write with its own clock, as the real service does: a new
// post, a comment on a post and a comment on a news item carry the time they were written (now,
// not a day of the sample data), and two writes in a row keep their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoClock.h"

namespace demo_write_times_test {
namespace {

using base::Value;

class DemoWriteTimesTest : public testsupport::DemoServiceTest {
 protected:
  Value post(const std::string& path, const std::string& body) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod("POST");
    r->setCredentials("20001", "demo-apple-11");
    r->setHeader("Content-Type", "application/json");
    r->setBody(body);
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
};

TEST_F(DemoWriteTimesTest, NewPostsAndCommentsAreDatedWhenWritten) {
  const std::string comment = R"({"comments": [{"comment": [{"type": 0, "message": "写于今天"}]}]})";
  const std::string news = "n1";  // a sample news item (fixtures/news.json)
  struct Write {
    const char* name;
    std::string path;
    std::string body;
    std::vector<std::string> time;  // the key path of the written time in the reply
  } writes[] = {
      {"a post", "/20001/myspace/personal",
       R"({"message_type": 0, "space_type": 0, "content": {"content": [{"type": 0, "message": "今天"}]}})",
       {"spacemessage", "content", "time"}},
      // 20002's sample post on the home page.
      {"a comment on a post", "/20001/myspace/20002/50006/comment", comment, {"spacemessage", "comments", "0", "time"}},
      {"a comment on a news item", "/20001/information/" + news + "/comment", comment,
       {"spacemessage", "comments", "0", "time"}},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Write& w : writes) {
      SCOPED_TRACE(std::string(w.name) + " #" + std::to_string(round));
      const long long before = demo::wallClockMillis();
      Value at = post(w.path, w.body);
      const long long after = demo::wallClockMillis();
      ASSERT_EQ(at["status"].stringValue(), "0") << base::Json::write(at);
      for (const std::string& key : w.time) at = key == "0" ? at[0] : at[key];
      const long long written = at.longLongValue();
      EXPECT_GE(written, before);
      EXPECT_LE(written, after + 1000) << "a few writes within one millisecond step on";
    }
  }
}

}  // namespace
}  // namespace demo_write_times_test
