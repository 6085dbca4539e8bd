// The demo server's pushes through a real Prosody (demo::ProsodyServer): what one sample account
// writes for another reaches the other's connection as a message from the service account, in
// the push channel's form (a kind element, the JSON payload in `event`), at once or at its next
// login; an account the write is not for hears nothing.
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
#include "tests/support/DemoPushRig.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoPushes.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/ProsodyServer.h"

namespace demo_pushes_test {
namespace {

using base::Value;

constexpr double kCap = 60.0;  // real seconds for any one network event

using testsupport::SampleAccount;
// The sample accounts of fixtures/accounts.json taking part.
constexpr SampleAccount kFirst = testsupport::kFirstAccount;
constexpr SampleAccount kSecond = testsupport::kSecondAccount;
constexpr SampleAccount kBystander = testsupport::kThirdAccount;

// One received push: its kind element and payload.
struct Push {
  std::string kind;
  Value payload;
};

// A sample account's push-channel connection, available as the app makes it.
struct Listener : testsupport::PushListener {
  using PushListener::PushListener;

  // The pushes received, each read as the app reads it (only the first kind element counts
  // here: the demo server sends one).
  std::vector<Push> pushes() const {
    std::vector<Push> out;
    for (const auto& m : messages) {
      EXPECT_EQ(m.from.substr(0, m.from.find('/')), "push@tabrin") << m.xml;
      const auto open = m.xml.find("<event>");
      const auto close = m.xml.find("</event>");
      const auto kindStart = m.xml.find('>') + 2;  // "<message ...><kind ..."
      if (open == std::string::npos || close == std::string::npos) continue;
      out.push_back({m.xml.substr(kindStart, m.xml.find_first_of(" />", kindStart) - kindStart),
                     base::Json::parse(base::unescapeHtml(m.xml.substr(open + 7, close - open - 7)))});
    }
    return out;
  }
};

class DemoPushesTest : public testsupport::TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    std::string error;
    ASSERT_TRUE(rig_.start(dir_, {kFirst, kSecond, kBystander}, kCap, &error)) << error;
    // One login at a time, as the app makes its one connection.
    for (const auto& a : {kFirst, kSecond, kBystander}) {
      auto& listener = listeners_.emplace_back(std::make_unique<Listener>(rig_.prosody->port()));
      ASSERT_TRUE(listener->stream->connect(std::string(a.userId) + "@tabrin/iphone_test", a.password));
      ASSERT_TRUE(until([&] { return listener->connected; }))
          << a.userId << ": " << listener->reason << "\n"
          << base::FileUtil::readText(dir_ + "/prosody/prosody.log").value_or("");
    }
  }
  void TearDown() override {
    listeners_.clear();
    rig_.stop();
    TemporaryFolderTest::TearDown();
  }

  // A write of the account, as the app's outbox sends it; its HTTP status.
  int post(const SampleAccount& account, const std::string& path, const Value& body) {
    auto r = net::HttpRequest::create(rig_.server->apiBase() + path);
    r->setMethod("POST");
    r->setCredentials(account.userId, account.password);
    r->setHeader("Content-Type", "application/json");
    r->setBody(base::Json::write(body));
    rig_.client->startSynchronous(r);
    return r->responseStatusCode();
  }
  // A list of the account, parsed.
  Value get(const SampleAccount& account, const std::string& path) {
    auto r = net::HttpRequest::create(rig_.server->apiBase() + path);
    r->setCredentials(account.userId, account.password);
    rig_.client->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  bool until(const std::function<bool()>& predicate) { return env_.runUntil(predicate, kCap); }
  Listener& of(const SampleAccount& a) {
    return *listeners_[a.userId == kFirst.userId ? 0 : a.userId == kSecond.userId ? 1 : 2];
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  testsupport::DemoPushRig rig_;
  std::vector<std::unique_ptr<Listener>> listeners_;
};

TEST_F(DemoPushesTest, TheServerDropsAStanzaNestedTooDeepForAnotherAndRelaysTheNext) {
  auto chat = [](const std::string& body) {
    return "<message to='" + std::string(kSecond.userId) + "@tabrin' type='chat'>" + body + "</message>";
  };
  std::string deep;
  for (int i = 0; i < 70; ++i) deep += "<a>";
  for (int i = 0; i < 70; ++i) deep += "</a>";
  std::string shallow;
  for (int i = 0; i < demo::ProsodyServer::kMaxStanzaDepth - 3; ++i) shallow += "<a>";
  for (int i = 0; i < demo::ProsodyServer::kMaxStanzaDepth - 3; ++i) shallow += "</a>";
  of(kFirst).stream->sendRaw(chat("<body>deep</body>" + deep));
  of(kFirst).stream->sendRaw(chat("<body>shallow</body>" + shallow));
  of(kFirst).stream->sendRaw(chat("<body>next</body>"));
  ASSERT_TRUE(until([&] { return of(kSecond).messages.size() >= 2; }));
  ASSERT_TRUE(until([&] {
    return base::FileUtil::readText(dir_ + "/prosody/prosody.log").value_or("").find("dropped a stanza nested deeper") !=
           std::string::npos;
  }));
  const auto& got = of(kSecond).messages;
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0].xml.find("shallow"), std::string::npos);
  EXPECT_NE(got[1].xml.find("next"), std::string::npos);
  EXPECT_TRUE(of(kFirst).stream->isConnected()) << "the sender's stream is kept";
  EXPECT_TRUE(of(kSecond).stream->isConnected());
}

TEST_F(DemoPushesTest, WritesForAnotherAccountArePushedToItFromTheServiceAccount) {
  // A friend request: the one asked hears of it, after the friend record that says who asks;
  // the asker gets its own record.
  ASSERT_EQ(post(kFirst, "/20001/friend/campus/20002?from=0", Value::dictionary()), 200);
  ASSERT_TRUE(until([&] { return of(kSecond).pushes().size() == 2 && of(kFirst).pushes().size() == 1; }));
  EXPECT_EQ(of(kSecond).pushes()[0].kind, "fr");
  EXPECT_EQ(of(kSecond).pushes()[0].payload["friend"].stringValue(), "20001");
  EXPECT_EQ(of(kSecond).pushes()[0].payload["fstate"].stringValue(), "2");
  Push request = of(kSecond).pushes()[1];
  EXPECT_EQ(request.kind, "pm");
  EXPECT_EQ(request.payload["other"].stringValue(), "20001");
  EXPECT_EQ(request.payload["enterprise_id"].stringValue(), "1");
  EXPECT_EQ(request.payload["content"][0]["type"].intValue(), 4);
  EXPECT_EQ(of(kFirst).pushes()[0].kind, "fr");
  EXPECT_EQ(of(kFirst).pushes()[0].payload["ustate"].stringValue(), "2");

  // The same request back is the answer: the asker hears of it, and each gets the other's
  // friend record.
  ASSERT_EQ(post(kSecond, "/20002/friend/campus/20001?from=0", Value::dictionary()), 200);
  ASSERT_TRUE(until([&] { return of(kFirst).pushes().size() == 3 && of(kSecond).pushes().size() == 3; }));
  EXPECT_EQ(of(kFirst).pushes()[1].kind, "pm");
  EXPECT_EQ(of(kFirst).pushes()[1].payload["content"][0]["type"].intValue(), 5);
  EXPECT_EQ(of(kFirst).pushes()[2].kind, "fr");
  EXPECT_EQ(of(kFirst).pushes()[2].payload["friend"].stringValue(), "20002");
  EXPECT_EQ(of(kSecond).pushes()[2].kind, "fr");
  EXPECT_EQ(of(kSecond).pushes()[2].payload["friend"].stringValue(), "20001");

  // A personal message to its receiver.
  ASSERT_EQ(post(kFirst, "/20001/pm",
                 Value::dictionary({{"content", Value::array({Value::dictionary({{"type", 0}, {"message", "你好"}})})},
                                    {"receivers", Value::array({Value(20002)})},
                                    {"type", 0}})),
            200);
  ASSERT_TRUE(until([&] { return of(kSecond).pushes().size() == 4; }));
  Push message = of(kSecond).pushes()[3];
  EXPECT_EQ(message.kind, "pm");
  EXPECT_EQ(message.payload["content"][0]["message"].stringValue(), "你好");
  EXPECT_EQ(message.payload["other"].stringValue(), "20001");

  // A request to join the second account's group, which takes members by approval: a group
  // notice to its owner.
  ASSERT_EQ(post(kFirst, "/20001/enterprise/1/group/50004/request", Value::dictionary({{"message", "想加入"}})),
            200);
  ASSERT_TRUE(until([&] { return of(kSecond).pushes().size() == 5; }));
  Push notice = of(kSecond).pushes()[4];
  EXPECT_EQ(notice.kind, "nt");
  EXPECT_EQ(notice.payload["type"].intValue(), 11);
  EXPECT_EQ(notice.payload["user_id"].stringValue(), "20001");
  EXPECT_EQ(base::Json::parse(notice.payload["object_data"].stringValue())["id"].stringValue(), "50004");
  // The owner's next group notice list answers it too, newest first.
  const Value groupNotices = get(kSecond, "/20002/notice?type=2&after=1&limit=20")["notices"]["notices"];
  ASSERT_GT(groupNotices.count(), 0u);
  EXPECT_EQ(groupNotices[0]["id"].stringValue(), notice.payload["id"].stringValue());
  EXPECT_EQ(groupNotices[0]["type"].intValue(), 11);

  // Writes about nobody of the demo, or to oneself, push nothing; the bystander heard nothing.
  ASSERT_EQ(post(kFirst, "/20001/friend/campus/99999?from=0", Value::dictionary()), 200);
  ASSERT_EQ(post(kSecond, "/20002/enterprise/1/group/50004/request", Value::dictionary({{"message", ""}})), 200);
  EXPECT_EQ(rig_.pushes->sent(), 8);
  EXPECT_EQ(get(kSecond, "/20002/notice?type=2&after=1&limit=20")["notices"]["notices"].count(), groupNotices.count())
      << "a request to one's own group is no notice";
  // A last push to the bystander's neighbour marks the end: everything sent before it arrived.
  ASSERT_EQ(post(kFirst, "/20001/pm",
                 Value::dictionary({{"content", Value::array()}, {"receivers", Value::array({Value(20002)})},
                                    {"type", 0}})),
            200);
  ASSERT_TRUE(until([&] { return of(kSecond).pushes().size() == 6; }));
  EXPECT_TRUE(of(kBystander).messages.empty()) << of(kBystander).messages[0].xml;
}

// An account whose program is not running misses nothing: what was pushed to it meanwhile
// comes, in order, once it logs in again.
TEST_F(DemoPushesTest, PushesForAnAccountThatIsNotOnlineComeAtItsNextLogin) {
  // The second account's program ends; Prosody has seen it go before anything is pushed.
  const auto gone = [&] {
    const std::string log = base::FileUtil::readText(dir_ + "/prosody/prosody.log").value_or("");
    std::size_t count = 0;
    for (auto at = log.find("Client disconnected"); at != std::string::npos; at = log.find("Client disconnected", at + 1))
      ++count;
    return count;
  };
  const std::size_t before = gone();
  listeners_[1]->stream->disconnect();
  listeners_[1].reset();
  ASSERT_TRUE(until([&] { return gone() > before; })) << base::FileUtil::readText(dir_ + "/prosody/prosody.log").value_or("");
  ASSERT_EQ(post(kFirst, "/20001/friend/campus/20002?from=0", Value::dictionary()), 200);
  ASSERT_TRUE(until([&] { return of(kFirst).pushes().size() == 1; })) << "the asker's own record came";
  auto& again = listeners_[1] = std::make_unique<Listener>(rig_.prosody->port());
  ASSERT_TRUE(again->stream->connect(std::string(kSecond.userId) + "@tabrin/iphone_test", kSecond.password));
  ASSERT_TRUE(until([&] { return again->pushes().size() == 2; }))
      << base::FileUtil::readText(dir_ + "/prosody/prosody.log").value_or("");
  EXPECT_EQ(again->pushes()[0].kind, "fr");
  EXPECT_EQ(again->pushes()[0].payload["friend"].stringValue(), "20001");
  EXPECT_EQ(again->pushes()[1].kind, "pm");
  EXPECT_EQ(again->pushes()[1].payload["content"][0]["type"].intValue(), 4);
}

TEST_F(DemoPushesTest, AGiftIsPushedToItsRecipientAsAGiftNotice) {
  const Value message = Value::dictionary(
      {{"space_type", 0}, {"message_type", 8}, {"message_id", "6f1c2d3e-0000-4000-8000-000000000001"},
       {"owner", kFirst.userId},
       {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", "0"}, {"message", "送你"}})})}})}});
  // Refused (a price of the client's own): nobody hears of it.
  ASSERT_EQ(post(kFirst, "/20001/commodity/gift/7203/to/20002?credit=1&activity_id=0", message), 200);
  ASSERT_EQ(post(kFirst, "/20001/commodity/gift/7203/to/20002?credit=10&activity_id=0", message), 200);
  ASSERT_TRUE(until([&] { return of(kSecond).pushes().size() == 1; }));
  const Push gift = of(kSecond).pushes()[0];
  EXPECT_EQ(gift.kind, "nt");
  EXPECT_EQ(gift.payload["type"].intValue(), 9);
  EXPECT_EQ(gift.payload["user_id"].stringValue(), "20001");
  const Value object = base::Json::parse(gift.payload["object_data"].stringValue());
  EXPECT_EQ(object["name"].stringValue(), "星星");
  EXPECT_EQ(object["message"].stringValue(), "送你");
  EXPECT_EQ(rig_.pushes->sent(), 1);
  EXPECT_TRUE(of(kFirst).messages.empty());
  EXPECT_TRUE(of(kBystander).messages.empty());
}

}  // namespace
}  // namespace demo_pushes_test
