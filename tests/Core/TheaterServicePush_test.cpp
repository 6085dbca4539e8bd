// A line one sample account writes in a theater channel's chat reaches the channel's other
// online members through a real Prosody as the space-message push the app turns into its
// pushed group message; the sender and those who are no member hear nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/XmppStream.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/XMPPHandler/PushStanza.h"
#include "tests/support/DemoPushRig.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoPushes.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/ProsodyServer.h"

namespace theater_service_push_test {
namespace {

using base::Value;

constexpr double kCap = 60.0;  // real seconds for any one network event

using testsupport::SampleAccount;
constexpr SampleAccount kFirst = testsupport::kFirstAccount;
constexpr SampleAccount kSecond = testsupport::kSecondAccount;
constexpr SampleAccount kBystander = testsupport::kThirdAccount;
using Listener = testsupport::PushListener;

class TheaterServicePushTest : public testsupport::TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    std::string error;
    ASSERT_TRUE(rig_.start(dir_, {kFirst, kSecond, kBystander}, kCap, &error)) << error;
  }
  void TearDown() override {
    listeners_.clear();
    rig_.stop();
    TemporaryFolderTest::TearDown();
  }
  Listener& online(const SampleAccount& a) {
    auto& listener = listeners_.emplace_back(std::make_unique<Listener>(rig_.prosody->port()));
    EXPECT_TRUE(listener->stream->connect(std::string(a.userId) + "@tabrin/iphone_test", a.password));
    EXPECT_TRUE(env_.runUntil([&] { return listener->connected; }, kCap))
        << a.userId << "\n" << base::FileUtil::readText(dir_ + "/prosody/prosody.log").value_or("");
    return *listener;
  }
  std::string call(const SampleAccount& a, const std::string& method, const std::string& path, const Value& body = Value()) {
    auto r = net::HttpRequest::create(rig_.server->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(a.userId, a.password);
    if (body.isPresent()) {
      r->setHeader("Content-Type", "application/json");
      r->setBody(base::Json::write(body));
    }
    rig_.client->startSynchronous(r);
    return base::Json::parse(r->responseString())["status"].stringValue();
  }
  std::string say(const SampleAccount& a, const std::string& group, const std::string& text) {
    const Value line = Value::dictionary(
        {{"owner", group}, {"space_type", 5}, {"message_type", 2005},
         {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", "0"}, {"message", text}})})}})}});
    return call(a, "POST", "/" + std::string(a.userId) + "/enterprise/1/group/" + group + "/spacemessage", line);
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  testsupport::DemoPushRig rig_;
  std::vector<std::unique_ptr<Listener>> listeners_;
};

TEST_F(TheaterServicePushTest, AChannelLineReachesTheOtherOnlineMembersAsAGroupChatPush) {
  // Channel 9006 (group 209906): 20003 owns it, 20001 joins it, 20002 is no member.
  Listener& first = online(kFirst);
  Listener& second = online(kSecond);
  Listener& bystander = online(kBystander);
  ASSERT_EQ(call(kFirst, "POST", "/20001/movie/channel/9006/member/add"), "0");
  ASSERT_EQ(say(kBystander, "209906", "有人在看吗"), "0");
  ASSERT_TRUE(env_.runUntil([&] { return first.messages.size() == 1; }, kCap));

  const PushStanza parsed = PushStanza::parse(first.messages[0].xml);
  ASSERT_TRUE(parsed.valid) << first.messages[0].xml;
  EXPECT_EQ(parsed.kind, PushStanza::kSpaceMessage);
  EXPECT_EQ(PushStanza::bareOf(parsed.from), "push@tabrin");
  const Value payload = base::Json::parse(parsed.eventText);
  // What the push channel hands on as the pushed group message.
  EXPECT_EQ(payload["space_type"].intValue(), 5);
  EXPECT_EQ(payload["message_type"].intValue(), 2005);
  EXPECT_EQ(payload["owner"].stringValue(), "209906");
  EXPECT_EQ(payload["content"]["publisher"].stringValue(), "20003");
  EXPECT_EQ(payload["content"]["content"][0]["message"].stringValue(), "有人在看吗");

  // The owner hears the joined member's line.
  ASSERT_EQ(say(kFirst, "209906", "我在！"), "0");
  ASSERT_TRUE(env_.runUntil([&] { return bystander.messages.size() == 1; }, kCap));
  EXPECT_EQ(base::Json::parse(PushStanza::parse(bystander.messages[0].xml).eventText)["content"]["publisher"].stringValue(), "20001");
  // A last line from the owner marks the end of what the others hear.
  ASSERT_EQ(say(kBystander, "209906", "好的"), "0");
  ASSERT_TRUE(env_.runUntil([&] { return first.messages.size() == 2; }, kCap));
  EXPECT_EQ(bystander.messages.size(), 1u) << "not its own lines";
  EXPECT_TRUE(second.messages.empty()) << "no member of the channel";
}

}  // namespace
}  // namespace theater_service_push_test
