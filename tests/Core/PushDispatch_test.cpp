// The push channel's dispatch of received stanzas, fed straight to the handle: which broadcast
// or local work each push kind leads to, who may send what, presence, and the JID.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Net/XmppStream.h"
#include "StoreTestSupport.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/XMPPHandler/PieceNotice.h"
#include "TabrinData/XMPPHandler/PushStanza.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "UI/Push2Talk/Models/Push2TalkMsg.h"

namespace push_dispatch_test {
namespace {

using base::Value;
using store_test::RecorderScreen;
using store_test::Report;

constexpr const char* kSender = "push@tabrin/server";

std::string pushStanza(const std::string& from, const std::string& elements,
                       const std::string& payload) {
  return "<message from=\"" + from + "\" to=\"20001@tabrin/iphone\" xmlns=\"jabber:client\">" +
         elements + (payload.empty() ? "" : "<event>" + base::escapeHtml(payload) + "</event>") +
         "</message>";
}

class PushDispatchTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    base::Settings::reset();
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", "20001"}}));
    openStore();
    // The recorder is the root; this newer screen sees broadcasts but not root-only results.
    top_ = base::make<RecorderScreen>();
    top_->reports = &broadcasts_;
    handle_ = base::make<XMPPConnetHandle>();
    pushToken_ = base::NotificationCenter::defaultCenter().addObserver(
        {}, XMPPConnetHandle::kPush2TalkPush, nullptr,
        [this](const base::Notification& n) { talk_.push_back(n.userInfo); });
  }
  void TearDown() override {
    pushToken_.reset();
    handle_.reset();
    top_.reset();
    StoreTest::TearDown();
  }

  void receive(const std::string& xml) {
    handle_->didReceiveStanza(net::XmppStanza{"message", "", xml});
  }
  std::vector<int> broadcastTypes() const {
    std::vector<int> types;
    for (const auto& r : broadcasts_) types.push_back(r.type);
    return types;
  }

  std::shared_ptr<RecorderScreen> top_;
  std::vector<Report> broadcasts_;
  std::shared_ptr<XMPPConnetHandle> handle_;
  std::vector<Value> talk_;
  base::NotificationCenter::ObserverToken pushToken_;
};

TEST_F(PushDispatchTest, EachKindFromTheSenderReachesItsBroadcast) {
  struct Case {
    const char* elements;
    const char* payload;
    int broadcast;
  };
  const Case cases[] = {
      {"<pm/>", R"({"message_type":0})", 700553},
      {"<ue/>", R"({"a":1})", 700567},
      {"<rl/>", R"({"id":"r1"})", 700562},
      {"<ss/>", R"({"mobile":"13800000000"})", 700565},
      {"<bp/>", R"({"a":1})", 700638},
      {"<ct/>", R"({"a":1})", 700638},
      {"<gm/>", R"({"a":1})", 700638},
      {"<gp/>", R"({"a":1})", 700638},
      {"<gr/>", R"({"a":1})", 700638},
      {"<ms/>", R"({"space_type":1,"message_type":2005})", 700552},
      {"<ms/>", R"({"space_type":5,"message_type":2005})", 700182},
      {"<ms/>", R"({"space_type":5,"message_type":2002})", 700183},
      {"<nt/>", R"({"type":51})", 700564},
      {"<nt/>", R"({"type":9,"object_data":"{}"})", 700564},
      {"", R"({"a":1})", 700638},                       // no known element
      {"<x><nt/></x><body>hi</body>", R"({"type":1})", 700563},  // the last element decides
      {"<body>hi</body><x><nt/></x>", R"({"type":1})", 700564},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.elements) + " " + c.payload);
    broadcasts_.clear();
    receive(pushStanza(kSender, c.elements, c.payload));
    env_.runUntilIdle();
    ASSERT_EQ(broadcastTypes(), std::vector<int>{c.broadcast});
    EXPECT_EQ(broadcasts_[0].result, 0);
    EXPECT_EQ(base::Json::write(broadcasts_[0].arg), base::Json::write(base::Json::parse(c.payload)));
  }
}

TEST_F(PushDispatchTest, FriendEventIsRewrapped) {
  receive(pushStanza(kSender, "<fr/>", R"({"user_id":"7"})"));
  env_.runUntilIdle();
  ASSERT_EQ(broadcastTypes(), std::vector<int>{700555});
  EXPECT_EQ(base::Json::write(broadcasts_[0].arg), R"({"friends":{"friends":[{"user_id":"7"}]}})");
}

TEST_F(PushDispatchTest, KindIsDecidedPerStanza) {
  receive(pushStanza(kSender, "<pm/>", R"({"a":1})"));
  receive(pushStanza(kSender, "", R"({"b":2})"));
  env_.runUntilIdle();
  EXPECT_EQ(broadcastTypes(), (std::vector<int>{700553, 700638}));
}

TEST_F(PushDispatchTest, OnlyTheSenderMayPush) {
  // A user's push of any kind is dropped; a malformed stanza too.
  receive(pushStanza("30001@tabrin/x", "<nt/>", R"({"type":20})"));
  receive(pushStanza("push@tabrin.evil/x", "<pm/>", R"({"a":1})"));
  receive(pushStanza("pushx@tabrin", "<pm/>", R"({"a":1})"));
  receive("<message from='push@tabrin'><pm></message>");
  env_.runUntilIdle();
  EXPECT_TRUE(broadcasts_.empty());
  EXPECT_EQ(count("_group_notice"), 0u);
}

TEST_F(PushDispatchTest, ChatSignallingFromUsersReachesPushToTalk) {
  struct Case {
    const char* body;
    bool signalled;
  };
  const Case cases[] = {
      {R"({"request":"q_sdp:","content":"v=0"})", true},
      {R"({"request":"hello"})", false},
      {"plain words", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    broadcasts_.clear();
    talk_.clear();
    // A user's event payload is not taken: the broadcast carries nothing.
    receive(pushStanza("30001@tabrin/iphone_x", "<body>" + base::escapeHtml(c.body) + "</body>",
                       R"({"type":20})"));
    env_.runUntilIdle();
    ASSERT_EQ(broadcastTypes(), std::vector<int>{700563});
    EXPECT_TRUE(broadcasts_[0].arg.isNil());
    ASSERT_EQ(talk_.size(), c.signalled ? 1u : 0u);
    if (c.signalled) {
      EXPECT_EQ(talk_[0]["kPush2TalkPushType"].intValue(), 1);
      auto msg = std::dynamic_pointer_cast<Push2TalkMsg>(talk_[0]["kPush2TalkPushValue"].object());
      ASSERT_TRUE(msg);
      EXPECT_EQ(msg->request, "q_sdp:");
      EXPECT_EQ(msg->content, "v=0");
      EXPECT_EQ(msg->otherUserId, "30001");
    }
  }
}

TEST_F(PushDispatchTest, GroupNoticesAreSavedAndLeftGroupsDeleted) {
  offMain([] {
    DataBaseManager::sharedInstance()->update(
        [](TFDatabase& db, bool&) {
          db.executeUpdate("INSERT INTO _groups (_groups_id, _groups_userId) VALUES ('g1', '20001')");
        },
        0, true, Value());
  });
  ASSERT_EQ(count("_groups"), 1u);
  for (int type : {10, 50, 12}) {
    SCOPED_TRACE(type);
    broadcasts_.clear();
    receive(pushStanza(kSender, "<nt/>",
                       base::format(R"({"id":"n%d","type":%d,"object_data":"{\"id\":\"g1\",\"name\":\"G\"}"})",
                                    type, type)));
    // The push's broadcast and the save's report are posted from two threads, in either order.
    const auto broadcastsOfNotice = [&] {
      const auto types = broadcastTypes();
      return std::count(types.begin(), types.end(), 700564);
    };
    ASSERT_TRUE(env_.runUntil([&] { return !reportsOf(700381).empty() && broadcastsOfNotice() > 0; }));
    EXPECT_EQ(broadcastsOfNotice(), 1);
    reports_.clear();
  }
  ASSERT_TRUE(env_.runUntil([&] { return count("_groups") == 0; }));
  EXPECT_EQ(count("_group_notice"), 3u);
}

TEST_F(PushDispatchTest, RootOnlyAndPresentedNotices) {
  std::shared_ptr<DMGift> gift;
  std::optional<PieceNotice> piece;
  handle_->setGiftPresenter([&](const std::shared_ptr<DMGift>& g) { gift = g; });
  handle_->setPieceNoticePresenter([&](const PieceNotice& p) { piece = p; });

  receive(pushStanza(kSender, "<nt/>", R"({"type":109,"id":"t"})"));
  env_.runUntilIdle();
  EXPECT_TRUE(broadcasts_.empty());  // not offered to the screens ...
  ASSERT_EQ(reports_.size(), 1u);    // ... only to the root
  EXPECT_EQ(reports_[0].type, 600011);

  receive(pushStanza(kSender, "<nt/>",
                     R"({"type":9,"id":"g7","user_id":"5","user_name":"Li","object_data":"{\"name\":\"Rose\"}"})"));
  env_.runUntilIdle();
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->name, "Rose");
  EXPECT_EQ(gift->giftId, "g7");

  broadcasts_.clear();
  const char* pieceData =
      R"({"graph_id":"88","img_url":"/p/1.png","message":"you got [<b>A&B</b>] of [Sky]!"})";
  receive(pushStanza(kSender, "<nt/>",
                     base::Json::write(Value::dictionary({{"type", 121}, {"object_data", pieceData}}))));
  env_.runUntilIdle();
  EXPECT_TRUE(broadcasts_.empty());
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->graphId, "88");
  EXPECT_EQ(piece->imageUrl, "/p/1.png");
  EXPECT_EQ(piece->markup,
            "恭喜您获得<span class=\"pieceNameAndQuantity\">&lt;b&gt;A&amp;B&lt;/b&gt;</span>的"
            "<span class=\"pieceNameAndQuantity\">Sky</span>碎片！");
}

TEST_F(PushDispatchTest, SmsStatusPushReachesItsSaveThroughTheRoot) {
  // A run whose root is the app's root screen.
  Global::resetForTesting();
  CampusSingleton::releaseInstance();
  auto root = base::make<TabrinRootController>();
  CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", "20001"}}));
  top_ = base::make<RecorderScreen>();
  top_->reports = &broadcasts_;
  receive(pushStanza(kSender, "<ss/>", R"({"mobile":"13800000000","user_id":"7","accept":"1"})"));
  ASSERT_TRUE(env_.runUntil([&] {
    for (const auto& r : broadcasts_)
      if (r.type == 700473) return true;
    return false;
  }));
  const Value rows = this->rows("SELECT * FROM _sms_status");
  ASSERT_EQ(rows.count(), 1u);
  EXPECT_EQ(rows[0]["_sms_status_current_user_id"].stringValue(), "20001");
}

TEST(PieceNoticeTest, MessagesWithoutTwoNamesGiveNothing) {
  for (const char* message : {"", "no names", "one [A] only", "[A", "x [A] y [B"}) {
    SCOPED_TRACE(message);
    EXPECT_FALSE(PieceNotice::markupForMessage(message));
  }
}

TEST_F(PushDispatchTest, PresenceKeepsOnlineUsers) {
  std::vector<Value> changes;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, XMPPConnetHandle::kFriendStatusChangeKey, nullptr,
      [&](const base::Notification& n) { changes.push_back(n.userInfo); });
  auto presence = [&](const std::string& xml) {
    handle_->didReceiveStanza(net::XmppStanza{"presence", "", xml});
  };
  presence("<presence from='123@tabrin/a'><show>chat</show></presence>");
  EXPECT_TRUE(handle_->friends()["123"].boolValue());
  presence("<presence from='123@tabrin/b' type='unavailable'/>");  // no show: nothing changes
  EXPECT_TRUE(handle_->friends()["123"].boolValue());
  presence("<presence from='123@tabrin/a'><show>dnd</show></presence>");
  EXPECT_TRUE(handle_->friends()["123"].isNil());
  env_.runUntilIdle();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(base::Json::write(changes[1]), R"({"userID":"123","online":false})");
  EXPECT_EQ(broadcastTypes(), (std::vector<int>{700181, 700181}));

  // The user's own presence (the server's echo, the user's other device) is no friend's.
  presence("<presence from='20001@tabrin/iphone_320_t_1111__7'><show>chat</show></presence>");
  presence("<presence from='20001@tabrin/watch'><show>chat</show></presence>");
  env_.runUntilIdle();
  EXPECT_FALSE(handle_->friends()["20001"].isPresent());
  EXPECT_EQ(changes.size(), 2u) << "no avatar is told of it";
  EXPECT_EQ(broadcastTypes().size(), 2u);
}

// Who sent a chat's signalling or a presence: a user only when the sender's bare JID is
// digits at the push server's own domain. An account elsewhere named like a friend, or an
// address that merely begins like one, is nobody: its signalling and presence are dropped.
TEST_F(PushDispatchTest, ASenderIsAUserOnlyByItsWholeBareAddress) {
  const struct {
    const char* from;
    const char* user;  // "" for nobody
  } cases[] = {
      {"30001@tabrin/iphone_x", "30001"},
      {"30001@tabrin", "30001"},
      {"30001@tabrin/a@b/c", "30001"},  // the resource may hold anything
      {"30001@another.domain/x", ""},
      {"30001@tabrin.evil/x", ""},
      {"30001@evil.tabrin/x", ""},
      {"30001@tabrin@evil/x", ""},
      {"30001@/x", ""},
      {"30001/x", ""},
      {"30001", ""},
      {"tabrin/30001@tabrin", ""},  // an "@" only in the resource: a server's address
      {"@tabrin/x", ""},
      {"x30001@tabrin/x", ""},
      {"30001x@tabrin/x", ""},
      {"+30001@tabrin/x", ""},
      {" 30001@tabrin/x", ""},
      {"\xef\xbc\x93\xef\xbc\x90@tabrin/x", ""},  // full-width digits
      {"push@tabrin/server", ""},  // the push service is no user
  };
  const std::string signalling = base::escapeHtml(R"({"request":"q_sdp:","content":"v=0"})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    const std::string from = base::escapeHtml(c.from);
    const std::string user = c.user;
    handle_ = base::make<XMPPConnetHandle>();
    talk_.clear();
    receive(pushStanza(from, "<body>" + signalling + "</body>", ""));
    handle_->didReceiveStanza(
        net::XmppStanza{"presence", "", "<presence from=\"" + from + "\"><show>chat</show></presence>"});
    env_.runUntilIdle();
    if (user.empty()) {
      EXPECT_TRUE(talk_.empty());
      EXPECT_EQ(handle_->friends().count(), 0u);
      continue;
    }
    ASSERT_EQ(talk_.size(), 1u);
    auto msg = std::dynamic_pointer_cast<Push2TalkMsg>(talk_[0]["kPush2TalkPushValue"].object());
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->otherUserId, user);
    EXPECT_EQ(handle_->friends().count(), 1u);
    EXPECT_TRUE(handle_->friends()[user].boolValue());
  }
}

TEST_F(PushDispatchTest, TheLogNamesNeitherTheTokenNorTheText) {
  std::vector<std::string> lines;
  const base::LogLevel level = base::Logger::minimumLevel();
  base::Logger::setMinimumLevel(base::LogLevel::Trace);
  base::Logger::setSink([&](base::LogLevel, const std::string& line) { lines.push_back(line); });
  const std::string token = "c2VjcmV0dG9rZW4";
  const std::string resource = "iphone_320_" + token + "_1111__9";
  handle_->didReceiveStanza(
      net::XmppStanza{"presence", "", "<presence from='30001@tabrin/" + resource + "'><show>chat</show></presence>"});
  receive(pushStanza("30001@tabrin/" + resource, "<body>悄悄话 meet at nine</body>", ""));
  receive(pushStanza(std::string(kSender), "<body>期末加油 private words</body>", R"({"type":20})"));
  env_.runUntilIdle();
  base::Logger::setSink({});
  base::Logger::setMinimumLevel(level);
  ASSERT_FALSE(lines.empty()) << "the pushes are logged at trace level";
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find(token), std::string::npos);
    EXPECT_EQ(line.find("悄悄话"), std::string::npos);
    EXPECT_EQ(line.find("meet at nine"), std::string::npos);
    EXPECT_EQ(line.find("private words"), std::string::npos);
  }
}

TEST(XmppJidTest, ResourceCarriesVersionTokenAndRandom) {
  EXPECT_EQ(XMPPConnetHandle::buildJID("20001", "320", "tok", 42),
            "20001@tabrin/iphone_320_tok_1111__42");
  EXPECT_EQ(XMPPConnetHandle::buildJID("20001", "320", "tok", -7),
            "20001@tabrin/iphone_320_tok_1111__-7");
  EXPECT_EQ(XMPPConnetHandle::buildJID("20001", "320", "", 1),
            "20001@tabrin/iphone_320_" +
                base::Crypto::base64Encode(std::string_view(XMPPConnetHandle::kPlaceholderToken)) +
                "_1111__1");
}

}  // namespace
}  // namespace push_dispatch_test
