// The push channel against a real Prosody on loopback: login after the app's login, presence,
// pushes of every kind from the push service account, a user who is not the sender, chat,
// reconnection after the server went away, and log-out without any retry afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Net/XmppStream.h"
#include "StoreTestSupport.h"
#include "TabrinData/XMPPHandler/PushStanza.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandleDelegate.h"
#include "tools/demo-server/ProsodyServer.h"

namespace xmpp_channel_test {
namespace {

using base::Value;

constexpr double kCap = 30.0;  // real seconds for any one network event

class Delegate : public XMPPConnetHandleDelegate {
 public:
  void xmppConnetSuccess() override { ++successes; }
  void xmppConnetFailed() override { ++failures; }
  int successes = 0;
  int failures = 0;
};

// Another client on the server: the push service, another user, or a second resource.
struct Peer {
  std::shared_ptr<net::XmppStream> stream = base::make<net::XmppStream>();
  std::vector<net::XmppStanza> received;
  bool connected = false;

  Peer(int port) {
    stream->setHostPort(port);
    stream->setRequireTls(false);
    net::XmppStream::Callbacks callbacks;
    callbacks.connected = [this] { connected = true; };
    callbacks.disconnected = [this](const std::string&) { connected = false; };
    callbacks.stanzaReceived = [this](const net::XmppStanza& s) { received.push_back(s); };
    stream->setCallbacks(std::move(callbacks));
  }
  ~Peer() { stream->setCallbacks({}); }
};

class XmppChannelTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    prosody_ = std::make_unique<demo::ProsodyServer>(env_.appRoot() + "/prosody");
    for (const auto& [user, password] : {std::pair{"20001", "pw-20001"}, {"30001", "pw-30001"},
                                         {"push", "pw-push"}})
      prosody_->addAccount(user, password);
    ASSERT_TRUE(startProsody());
    base::Settings::reset();
    base::Settings::set("xmpp_host", "127.0.0.1");
    base::Settings::set("xmpp_port", prosody_->port());
    base::Settings::set("xmpp_allow_plain", true);
    base::Settings::set("xmpp_push_sender", "push@tabrin");
    openStore();
    // What the login save leaves in the session.
    CampusSingleton::sharedInstance()->setAccount(
        Value::dictionary({{"userID", "20001"}, {"password", "pw-20001"}}));
  }
  void TearDown() override {
    handle_.reset();
    peers_.clear();
    prosody_.reset();
    base::Settings::reset();
    StoreTest::TearDown();
  }

  bool startProsody() {
    std::string error;
    const bool started = prosody_->start(&error);
    EXPECT_TRUE(started) << error;
    return started;
  }
  std::shared_ptr<XMPPConnetHandle> makeHandle() {
    handle_ = base::make<XMPPConnetHandle>();
    handle_->setDelegate(delegate_);
    return handle_;
  }
  Peer& peer(const std::string& jid, const std::string& password) {
    peers_.push_back(std::make_unique<Peer>(prosody_->port()));
    Peer& p = *peers_.back();
    EXPECT_TRUE(p.stream->connect(jid, password));
    EXPECT_TRUE(env_.runUntil([&] { return p.connected; }, kCap));
    return p;
  }
  bool until(const std::function<bool()>& predicate) { return env_.runUntil(predicate, kCap); }
  std::size_t broadcastsOf(int type) const { return reportsOf(type).size(); }

  // A show presence from `jid` reached `p`.
  static bool sawShow(const Peer& p, const std::string& jid, const std::string& show) {
    for (const auto& s : p.received) {
      auto parsed = PushStanza::parse(s.xml);
      if (s.name == "presence" && parsed.from == jid && parsed.showText == show) return true;
    }
    return false;
  }

  std::unique_ptr<demo::ProsodyServer> prosody_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::shared_ptr<Delegate> delegate_ = std::make_shared<Delegate>();
  std::shared_ptr<XMPPConnetHandle> handle_;
};

TEST_F(XmppChannelTest, LoginPresencePushesDropAndLogOut) {
  Peer& watcher = peer("20001@tabrin/watch", "pw-20001");  // the user's own second device
  watcher.stream->sendRaw("<presence/>");
  Peer& service = peer("push@tabrin/server", "pw-push");
  Peer& other = peer("30001@tabrin/iphone_x", "pw-30001");
  other.stream->sendRaw("<presence/>");

  auto handle = makeHandle();
  handle->createConnet();
  ASSERT_TRUE(until([&] { return handle->isXmppAuthenticated(); }));
  EXPECT_EQ(delegate_->successes, 1);
  const std::string jid = handle->xmppStream()->myJID();
  ASSERT_TRUE(jid.starts_with("20001@tabrin/iphone_")) << jid;
  // "chat" is announced: the other device sees it; the server's echo of the user's own presence
  // is no friend's and is not stored as one.
  EXPECT_TRUE(until([&] { return sawShow(watcher, jid, "chat"); }));

  struct Push {
    const char* element;
    const char* payload;
    int broadcast;
  };
  const Push pushes[] = {
      {"pm", R"({"message_type":0,"content":"hi"})", 700553},
      {"ue", R"({"x":1})", 700567},
      {"ss", R"({"mobile":"13800000000","accept":"1"})", 700565},
      {"fr", R"({"user_id":"40001"})", 700555},
      {"bp", R"({"x":2})", 700638},
      {"ms", R"({"space_type":5,"message_type":2005})", 700182},
      {"nt", R"({"type":20,"id":"gn1","object_data":"{\"id\":\"g9\",\"name\":\"Club\"}"})", 700564},
  };
  for (const auto& push : pushes) {
    SCOPED_TRACE(push.element);
    service.stream->sendRaw("<message to='" + jid + "'><" + push.element + " xmlns='urn:x'/><event>" +
                            base::escapeHtml(push.payload) + "</event></message>");
    ASSERT_TRUE(until([&] { return broadcastsOf(push.broadcast) == 1; }));
    EXPECT_EQ(base::Json::write(reportsOf(push.broadcast)[0].arg.isDictionary() &&
                                        push.broadcast == 700555
                                    ? reportsOf(push.broadcast)[0].arg["friends"]["friends"][0]
                                    : reportsOf(push.broadcast)[0].arg),
              base::Json::write(base::Json::parse(push.payload)));
  }
  // The group notice reached its save.
  ASSERT_TRUE(waitForReports(700381));
  EXPECT_EQ(count("_group_notice"), 1u);

  // Another user's push is ignored; the same user's chat signalling is taken, in order.
  std::vector<Value> talk;
  auto talkToken = base::NotificationCenter::defaultCenter().addObserver(
      {}, XMPPConnetHandle::kPush2TalkPush, nullptr,
      [&](const base::Notification& n) { talk.push_back(n.userInfo); });
  other.stream->sendRaw("<message to='" + jid + "'><nt xmlns='urn:x'/><event>" +
                        base::escapeHtml(R"({"type":20,"id":"fake"})") + "</event></message>");
  other.stream->sendRaw("<message type='chat' to='" + jid + "'><body>" +
                        base::escapeHtml(R"({"request":"q_con:"})") + "</body></message>");
  ASSERT_TRUE(until([&] { return talk.size() == 1; }));
  env_.runUntilIdle();
  EXPECT_EQ(broadcastsOf(700564), 1u);
  EXPECT_EQ(count("_group_notice"), 1u);

  // Chat goes out to a user.
  handle->sendChatMessage("30001", R"({"request":"r_con:"})");
  ASSERT_TRUE(until([&] {
    for (const auto& s : other.received)
      if (s.name == "message" && PushStanza::parse(s.xml).bodyText == R"({"request":"r_con:"})")
        return true;
    return false;
  }));

  // The server goes away: the channel retries and is back once the server is.
  const int attempts = handle->xmppStream()->connectAttempts();
  prosody_->stop();
  ASSERT_TRUE(until([&] { return !handle->isXmppConnected(); }));
  EXPECT_DOUBLE_EQ(handle->reconnectDelayTime(), 1.5);
  ASSERT_TRUE(startProsody());
  ASSERT_TRUE(until([&] { return handle->isXmppConnected() && handle->xmppStream()->isConnected(); }));
  EXPECT_GT(handle->xmppStream()->connectAttempts(), attempts);
  EXPECT_DOUBLE_EQ(handle->reconnectDelayTime(), 1.0);
  EXPECT_EQ(delegate_->successes, 2);

  // Log-out: "away" is announced, the connection closes and nothing tries again.
  Peer& watcher2 = peer("20001@tabrin/watch2", "pw-20001");
  watcher2.stream->sendRaw("<presence/>");
  const std::string jid2 = handle->xmppStream()->myJID();
  // Once the new device is available the server shows it the channel's presence.
  ASSERT_TRUE(until([&] { return sawShow(watcher2, jid2, "chat"); }));
  handle->disconnect();
  EXPECT_TRUE(until([&] { return sawShow(watcher2, jid2, "away"); }));
  ASSERT_TRUE(until([&] { return handle->xmppStream()->isDisconnected(); }));
  const int afterLogout = handle->xmppStream()->connectAttempts();
  env_.fastForwardBy(3600);
  EXPECT_EQ(handle->xmppStream()->connectAttempts(), afterLogout);
  EXPECT_FALSE(handle->isXmppConnected());
}

TEST_F(XmppChannelTest, DisconnectCancelsAScheduledRetry) {
  auto handle = makeHandle();
  handle->createConnet();
  ASSERT_TRUE(until([&] { return handle->isXmppAuthenticated(); }));
  prosody_->stop();
  ASSERT_TRUE(until([&] { return !handle->isXmppConnected(); }));  // retry now scheduled
  const int attempts = handle->xmppStream()->connectAttempts();
  handle->disconnect();
  ASSERT_TRUE(startProsody());
  env_.fastForwardBy(3600);
  EXPECT_EQ(handle->xmppStream()->connectAttempts(), attempts);
}

TEST_F(XmppChannelTest, RetriesBackOffWhileTheServerIsAway) {
  auto handle = makeHandle();
  handle->createConnet();
  ASSERT_TRUE(until([&] { return handle->isXmppAuthenticated(); }));
  prosody_->stop();
  // Each failed retry schedules the next one half as long again.
  ASSERT_TRUE(until([&] { return handle->reconnectDelayTime() > 1.5 * 1.5 * 1.5 - 1e-9; }));
  EXPECT_FALSE(handle->isXmppConnected());
  ASSERT_TRUE(startProsody());
  ASSERT_TRUE(until([&] { return handle->isXmppAuthenticated() && handle->isXmppConnected(); }));
  EXPECT_DOUBLE_EQ(handle->reconnectDelayTime(), 1.0);
}

TEST_F(XmppChannelTest, RefusedLoginsAreNotRetried) {
  struct Case {
    const char* name;
    const char* password;
    bool requireTls;
    int failures;  // refused-password reports to the delegate
  };
  const Case cases[] = {
      {"wrong password", "wrong", false, 1},
      // The production setting: a server without STARTTLS is not logged in to at all.
      {"TLS required", "pw-20001", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base::Settings::set("xmpp_allow_plain", !c.requireTls);
    CampusSingleton::sharedInstance()->setAccount(
        Value::dictionary({{"userID", "20001"}, {"password", c.password}}));
    delegate_ = std::make_shared<Delegate>();
    auto handle = makeHandle();
    handle->createConnet();
    ASSERT_TRUE(until([&] { return handle->xmppStream()->connectAttempts() == 1 &&
                                   handle->xmppStream()->isDisconnected(); }));
    env_.fastForwardBy(3600);
    EXPECT_EQ(handle->xmppStream()->connectAttempts(), 1);
    EXPECT_FALSE(handle->isXmppAuthenticated());
    EXPECT_EQ(delegate_->failures, c.failures);
    EXPECT_EQ(delegate_->successes, 0);
  }
}

}  // namespace
}  // namespace xmpp_channel_test
