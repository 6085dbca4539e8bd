// The demo server's group chat over HTTPS: a group's lines after a marker (newest 100 at most),
// members only; a send answered with the stored line, which later reads list; deletes by the
// sender or the creator only; the latest line of each of the asker's groups.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/DMGroupChat.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace group_chat_service_test {
namespace {

using base::Value;

// 50001: created by 20001, joined by 20002; 50002: created by 20002, joined by 20001 and 20004.
constexpr const char* kPhoto = "50001";

const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{
      {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20003", "demo-plum-33"}, {"20004", "demo-fig-44"}};
  return p;
}

struct Reply {
  int http = 0;
  Value body;
  std::string status() const { return body["status"].stringValue(); }
};

class GroupChatServiceTest : public testsupport::DemoServiceTest {
 protected:
  Reply call(const std::string& user, const std::string& method, const std::string& path, const std::string& body = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, passwords().at(user));
    if (!body.empty()) {
      r->setHeader("Content-Type", "application/json");
      r->setBody(body);
    }
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString())};
  }
  std::string pagePath(const std::string& user, const std::string& group, const std::string& after, int limit = 100) {
    return "/" + user + "/enterprise/1/group/" + group + "/spacemessage/2005?limit=" + std::to_string(limit) +
           "&after=" + after;
  }
  Reply send(const std::string& user, const std::string& group, const std::string& text) {
    const Value body = Value::dictionary(
        {{"message_id", 0}, {"enterprise_id", "1"}, {"owner", group}, {"space_type", 5}, {"message_type", 2005},
         {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", "0"}, {"message", text}})})}})},
         {"comments", Value::null()}});
    return call(user, "POST", "/" + user + "/enterprise/1/group/" + group + "/spacemessage", base::Json::write(body));
  }
  std::vector<std::string> texts(const Value& reply) {
    std::vector<std::string> out;
    DMGroupChat::parseSpace(reply).forEachItem([&](const Value& row) { out.push_back(row["_groups_chat_text"].stringValue()); });
    return out;
  }
};

TEST_F(GroupChatServiceTest, PagesAfterTheMarkerForMembersOnly) {
  const Reply first = call("20002", "GET", pagePath("20002", kPhoto, "1"));
  ASSERT_EQ("0", first.status()) << first.body.description();
  EXPECT_EQ((std::vector<std::string>{"这周六去玄武湖拍日落，有人一起吗？", "我去！带上三脚架[微笑]", "下午四点图书馆门口集合"}),
            texts(first.body));
  const std::string mark = first.body["myspace"]["after"].stringValue();
  ASSERT_FALSE(mark.empty());
  // Nothing newer than the marker: an empty page that keeps the marker.
  const Reply again = call("20002", "GET", pagePath("20002", kPhoto, mark));
  EXPECT_EQ(0u, again.body["myspace"]["messages"].count());
  EXPECT_EQ(mark, again.body["myspace"]["after"].stringValue());
  // The exit request's form: the newest line only.
  const Reply exit = call("20002", "GET", pagePath("20002", kPhoto, "1", 1));
  EXPECT_EQ(std::vector<std::string>{"下午四点图书馆门口集合"}, texts(exit.body));
  EXPECT_EQ(mark, exit.body["myspace"]["after"].stringValue());

  struct Case {
    const char* user;
    std::string path;
    const char* status;
  };
  const Case refused[] = {
      {"20003", pagePath("20003", kPhoto, "1"), "403"},   // not a member
      {"20002", pagePath("20001", kPhoto, "1"), "403"},   // another's path
      {"20002", pagePath("20002", "59999", "1"), "404"},  // no such group
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.status, call(c.user, "GET", c.path).status());
  }
}

TEST_F(GroupChatServiceTest, ASendIsStoredAndReadBackAndDeletesFollowTheRights) {
  const Reply sent = send("20002", kPhoto, "我也带一个镜头");
  ASSERT_EQ("0", sent.status()) << sent.body.description();
  const Value row = DMGroupChat::parseSingleSpace(sent.body["spacemessage"]);
  const std::string id = row["message"].stringValue();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ("我也带一个镜头", row["_groups_chat_text"].stringValue());
  EXPECT_EQ("20002", sent.body["spacemessage"]["content"]["publisher"].stringValue());
  EXPECT_EQ("我也带一个镜头", texts(call("20001", "GET", pagePath("20001", kPhoto, "1")).body).back());

  // Bodies of the wrong shape or from outsiders store nothing.
  EXPECT_EQ("403", send("20003", kPhoto, "路过").status());
  // (A body is a chat line by its message type; the path is shared with the group's posts.)
  EXPECT_EQ("400", call("20002", "POST", "/20002/enterprise/1/group/50001/spacemessage",
                        R"({"message_type":2005,"owner":"50002","content":{"content":[{"type":"0","message":"x"}]}})")
                       .status());
  EXPECT_EQ("400", call("20002", "POST", "/20002/enterprise/1/group/50001/spacemessage",
                        R"({"message_type":2005,"owner":"50001","content":{"content":[]}})").status());
  EXPECT_EQ(4u, call("20001", "GET", pagePath("20001", kPhoto, "1")).body["myspace"]["messages"].count());

  // The creator's own line cannot be deleted by a member; the creator deletes anyone's.
  const std::string creatorsLine = DMGroupChat::parseSpace(call("20001", "GET", pagePath("20001", kPhoto, "1")).body)[0]["message"].stringValue();
  struct Case {
    const char* user;
    std::string line;
    const char* status;
  };
  const Case deletes[] = {
      {"20002", creatorsLine, "403"}, {"20003", id, "403"}, {"20002", "nope", "404"},
      {"20001", id, "0"},             {"20001", id, "404"}, {"20001", creatorsLine, "0"},
  };
  for (const auto& c : deletes) {
    SCOPED_TRACE(std::string(c.user) + " " + c.line);
    EXPECT_EQ(c.status, call(c.user, "DELETE", "/" + std::string(c.user) + "/enterprise/1/group/50001/spacemessage/" + c.line).status());
  }
  EXPECT_EQ((std::vector<std::string>{"我去！带上三脚架[微笑]", "下午四点图书馆门口集合"}),
            texts(call("20002", "GET", pagePath("20002", kPhoto, "1")).body));
}

TEST_F(GroupChatServiceTest, LatestLineOfEachOfTheAskersGroupsNewestFirst) {
  const std::string path = "/20001/enterprise/1/group/0/spacemessage/2005/latest?after=0&limit=500";
  const Reply reply = call("20001", "GET", path);
  ASSERT_EQ("0", reply.status());
  EXPECT_EQ((std::vector<std::string>{"明天的探访照片我晚上发到群相册[微笑]", "今天跑了五公里，大家辛苦了",
                                      "下午四点图书馆门口集合", "我多带几副手套和垃圾袋"}),
            texts(reply.body));
  ASSERT_EQ("0", send("20001", kPhoto, "最新一句").status());
  EXPECT_EQ((std::vector<std::string>{"最新一句", "明天的探访照片我晚上发到群相册[微笑]", "今天跑了五公里，大家辛苦了",
                                      "我多带几副手套和垃圾袋"}),
            texts(call("20001", "GET", path).body));
  // A user in one group sees that group only; one in none sees nothing.
  EXPECT_EQ(std::vector<std::string>{"今天跑了五公里，大家辛苦了"},
            texts(call("20004", "GET", "/20004/enterprise/1/group/0/spacemessage/2005/latest?after=0&limit=500").body));
  EXPECT_TRUE(texts(call("20003", "GET", "/20003/enterprise/1/group/0/spacemessage/2005/latest?after=0&limit=500").body).empty());
}

}  // namespace
}  // namespace group_chat_service_test
