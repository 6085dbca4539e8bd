// Pushed messages become status-bar notices through the root's hidden alert screen: who the
// notice names, when the screen on view keeps it back, the receipt, shielded groups, the
// vibration and the alert sound by the user's settings, and the notices gone at log-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/Label.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/SystemSound.h"
#include "TabrinCampusDatabase/DAO/FriendDAO.h"
#include "TabrinCampusDatabase/DAO/GroupSettingDao.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Controllers/ALertViewController.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/Core/RootTestSupport.h"

namespace push_notices_test {
namespace {

using base::Value;

constexpr const char* kFriendId = "20002";
constexpr const char* kFriendName = "小红";

// A pushed personal message whose content makes the given content type (0 plain, 4 friend
// request, 5 reply to one).
Value personal(const std::string& other, int contentType, Value extra = Value::dictionary()) {
  Value message = Value::dictionary({{"enterprise_id", "1"},
                                     {"message", "m9"},
                                     {"message_type", "0"},
                                     {"dir", "false"},
                                     {"other", other},
                                     {"time", "1400000000001"},
                                     {"content", Value::array({Value::dictionary({{"type", contentType}, {"message", "hi"}})})}});
  for (const auto& [key, value] : extra.dictionaryRef()->entries()) message.set(key, value);
  return message;
}

Value group(const std::string& owner, const std::string& sender, const std::string& name) {
  return Value::dictionary(
      {{"owner", owner}, {"content", Value::dictionary({{"publisher", sender}, {"name", name}, {"avatar", "a.png"}})}});
}

std::shared_ptr<DMAlert> pageNotice(int type, const std::string& id, const std::string& userId = "") {
  auto alert = base::make<DMAlert>();
  alert->type = type;
  alert->alertId = id;
  alert->data = UserInfo::userInfoWithUserID(userId, "", "");
  return alert;
}

class PushNoticesTest : public roottest::RootFixture {
 protected:
  void SetUp() override {
    StatusBarHandle::releaseInstance();
    RootFixture::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    sink_ = base::AppFolders::tmp() + "/played.pcm";
    backend_->setPlaybackSink(sink_);
    media::AudioBackend::setCurrent(backend_);
    for (const auto& child : root->childViewControllers()) {
      if (auto found = std::dynamic_pointer_cast<ALertViewController>(child)) alerts_ = found;
    }
    // The friend's row, as the friend list stores it.
    base::make<FriendDAO>()->save(Value::dictionary({{"_friends_id", "f1"},
                                                     {"_friends_user", "20001"},
                                                     {"_friends_friend", kFriendId},
                                                     {"_friends_name", kFriendName},
                                                     {"_friends_avatar", "hong.png"}}),
                                  0, false);
    env.runUntilIdle();
  }
  void TearDown() override {
    alerts_.reset();
    base::AddressBook::setPeopleForTesting(std::nullopt);
    RootFixture::TearDown();
    media::AudioBackend::setCurrent(nullptr);
    StatusBarHandle::releaseInstance();
  }

  static std::shared_ptr<StatusBarHandle> handle() { return StatusBarHandle::sharedInstance(); }
  // "id/type/count" of each pending notice, oldest first.
  static std::vector<std::string> pending() {
    std::vector<std::string> out;
    for (const auto& a : handle()->alertArr())
      out.push_back(a->alertId + "/" + std::to_string(a->type) + "/" + std::to_string(a->count));
    return out;
  }
  void settings(const char* shake, const char* sound) {
    auto set = [&](const char* key, const char* value) {
      if (value) {
        session()->saveCurrentUserData(Value(value), key);
      } else {
        session()->removeCurrentUserDataForKey(key);
      }
    };
    set("isShake", shake);
    set("isOpenSound", sound);
  }

  struct Heard {
    int plays;        // vibration and sound started by the message
    bool sound;       // the alert sound reached the device
    int leftPlaying;  // plays not finished and disposed of a few seconds later
  };
  // Hands the message to the alert screen as the bus would and reports what was heard.
  Heard deliver(int type, const Value& message) {
    base::FileUtil::removeItem(sink_);
    const int before = media::SystemSound::activePlays();
    EXPECT_FALSE(alerts_->handleMessage(type, 0, message)) << "the alert screen never claims";
    const int plays = media::SystemSound::activePlays() - before;
    env.fastForwardBy(3);
    env.runUntilIdle();
    return {plays, base::FileUtil::fileSize(sink_).value_or(0) > 0, media::SystemSound::activePlays()};
  }

  std::shared_ptr<media::FileAudioBackend> backend_;
  std::string sink_;
  std::shared_ptr<ALertViewController> alerts_;
};

TEST_F(PushNoticesTest, TheRootKeepsTheAlertScreenWhichHearsTheBus) {
  ASSERT_TRUE(alerts_) << "the root keeps the alert screen as a child";
  plugin->sent.clear();
  Global::sendMessageToControllers(kTaskMsgPersonalMessagePush, 0, personal(kFriendId, 0));
  env.runUntilIdle();
  EXPECT_EQ(pending(), std::vector<std::string>{"20002/0/1"});
  // The root still saw the push after the alert screen: the message went on to be saved.
  const auto sent = plugin->types();
  EXPECT_NE(std::find(sent.begin(), sent.end(), kTaskMsgSavePushPM), sent.end());
}

TEST_F(PushNoticesTest, PersonalMessagesRaiseNoticesUnlessTheirScreenIsOnView) {
  ASSERT_TRUE(alerts_);
  settings("true", "true");
  struct Case {
    const char* what;
    std::shared_ptr<DMAlert> onScreen;
    std::vector<Value> messages;
    std::vector<std::string> pending;
  };
  const std::vector<Case> cases = {
      {"two messages of a friend merge", nullptr, {personal(kFriendId, 0), personal(kFriendId, 0)}, {"20002/0/2"}},
      {"the friend's conversation on view", pageNotice(DMAlert::kPersonalMessage, kFriendId),
       {personal(kFriendId, 0)}, {}},
      {"another conversation on view", pageNotice(DMAlert::kPersonalMessage, "20009"), {personal(kFriendId, 0)},
       {"20002/0/1"}},
      {"a friend request", nullptr, {personal(kFriendId, 4)}, {"20002/1/1"}},
      {"a friend request while the hub is on view", pageNotice(DMAlert::kFriendRequest, ""),
       {personal(kFriendId, 4)}, {}},
      {"a reply to a friend request, even with the hub on view", pageNotice(DMAlert::kFriendRequest, ""),
       {personal(kFriendId, 5)}, {"20002/2/1"}},
      {"a request and messages of one person are two notices", nullptr,
       {personal(kFriendId, 4), personal(kFriendId, 0)}, {"20002/1/1", "20002/0/1"}},
      {"a message the user sent", nullptr, {personal(kFriendId, 0, Value::dictionary({{"dir", "true"}}))}, {}},
      {"a kind that raises nothing", nullptr, {personal(kFriendId, 0, Value::dictionary({{"message_type", "1"}}))},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    handle()->cleanup();
    handle()->setCurrentPageAlert(c.onScreen);
    env.runUntilIdle();
    for (const auto& message : c.messages) {
      const bool raisesNothing = message["dir"].boolValue() || message["message_type"].intValue() == 1;
      const Heard heard = deliver(kTaskMsgPersonalMessagePush, message);
      // Vibration and sound follow every message that is not the user's own or silent, noticed
      // or not; each sound is disposed of once heard.
      EXPECT_EQ(heard.plays, raisesNothing ? 0 : 2);
      EXPECT_EQ(heard.sound, !raisesNothing);
      EXPECT_EQ(heard.leftPlaying, 0);
    }
    EXPECT_EQ(pending(), c.pending);
  }
  handle()->setCurrentPageAlert(nullptr);
  handle()->cleanup();
  deliver(kTaskMsgPersonalMessagePush, personal(kFriendId, 0));
  EXPECT_EQ(handle()->customView().titleLb().text(), std::string(kFriendName) + " (1)");
  EXPECT_EQ(handle()->alertArr().back()->data->avatar, "hong.png");
}

TEST_F(PushNoticesTest, ASenderKnownByNumberIsNamedFromTheAddressBook) {
  ASSERT_TRUE(alerts_);
  base::AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{{"老王", {"139 0000 0003"}}});
  env.runUntilIdle();  // the contacts table is rebuilt on its own queue
  struct Case {
    const char* what;
    Value mobile;
    std::string name;
  } cases[] = {
      {"in the address book", Value("13900000003"), "老王"},
      {"a number the book does not hold", Value("13900000004"), "13900000004"},
      {"no number", Value(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    handle()->cleanup();
    Value message = personal("0", 0);
    if (c.mobile.isPresent()) message.set("mobile", c.mobile);
    deliver(kTaskMsgPersonalMessagePush, message);
    const auto notices = handle()->alertArr();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->alertId, "0");
    EXPECT_EQ(notices[0]->data->name, c.name);
    EXPECT_EQ(notices[0]->data->avatar, "");
    EXPECT_EQ(notices[0]->content, notices[0]->data->displayName());
  }
}

TEST_F(PushNoticesTest, ARequestedReceiptGoesOutEvenForTheUsersOwnMessage) {
  ASSERT_TRUE(alerts_);
  plugin->sent.clear();
  plugin->claimAll = true;
  deliver(kTaskMsgPersonalMessagePush,
          personal(kFriendId, 0, Value::dictionary({{"feedback", "true"}, {"dir", "true"}, {"message", "m/7"}})));
  deliver(kTaskMsgPersonalMessagePush, personal(kFriendId, 0, Value::dictionary({{"feedback", "false"}})));
  plugin->claimAll = false;
  std::vector<base::Value> receipts;
  for (const auto& [type, arg] : plugin->sent) {
    if (type == kTaskMsgCreditsAction282) receipts.push_back(arg);
  }
  ASSERT_EQ(receipts.size(), 1u) << "only the message that asked for one";
  auto receipt = receipts[0].objectAs<CreditsAction>();
  ASSERT_TRUE(receipt);
  EXPECT_EQ(receipt->method, "PUT");
  // The message id is one path component, escaped.
  EXPECT_EQ(receipt->url, std::string(roottest::kApiBase) + "/20001/pm/m%2F7/feedback");
  EXPECT_EQ(pending(), std::vector<std::string>{"20002/0/1"});
}

TEST_F(PushNoticesTest, GroupMessagesOfShieldedGroupsDoNothing) {
  ASSERT_TRUE(alerts_);
  settings("true", "true");
  // The user shielded g1; another user of the device shielded g2, which stays open here.
  auto settingsTable = base::make<GroupSettingDao>();
  settingsTable->shieldOffWithGroupID("g1", 0);
  logIn("20003");
  settingsTable->shieldOffWithGroupID("g2", 0);
  settingsTable->shieldOffWithGroupID("g3", 0);
  settingsTable->undoShieldWithGroupID("g3", 0);
  env.runUntilIdle();
  logIn("20001");
  EXPECT_TRUE(settingsTable->isShieldedOffWithGroupID("g1"));
  EXPECT_FALSE(settingsTable->isShieldedOffWithGroupID("g2"));
  EXPECT_TRUE(settingsTable->isShieldedOffWithGroupID("")) << "no group: nothing is raised";

  struct Case {
    const char* what;
    std::shared_ptr<DMAlert> onScreen;
    Value message;
    std::vector<std::string> pending;
    int plays;
  };
  const std::vector<Case> cases = {
      {"a shielded group", nullptr, group("g1", "7", "阿花"), {}, 0},
      {"a message naming no group", nullptr, group("", "7", "阿花"), {}, 0},
      {"a group another user shielded", nullptr, group("g2", "7", "阿花"), {"g2/5/1"}, 2},
      {"the sender's group message on view", pageNotice(DMAlert::kGroupMessage, "g2", "7"),
       group("g2", "7", "阿花"), {}, 0},
      {"another sender of the group on view", pageNotice(DMAlert::kGroupMessage, "g2", "8"),
       group("g2", "7", "阿花"), {"g2/5/1"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    handle()->cleanup();
    handle()->setCurrentPageAlert(c.onScreen);
    env.runUntilIdle();
    EXPECT_EQ(deliver(kTaskMsgGroupChatPush, c.message).plays, c.plays);
    EXPECT_EQ(pending(), c.pending);
  }
  EXPECT_EQ(handle()->customView().titleLb().text(), "阿花(小组消息)");
}

TEST_F(PushNoticesTest, TheUsersSettingsChooseVibrationAndSound) {
  ASSERT_TRUE(alerts_);
  struct Case {
    const char* shake;
    const char* sound;
    int plays;
    bool heard;
  } cases[] = {
      {"true", "true", 2, true},
      {"true", nullptr, 1, false},
      {nullptr, "true", 1, true},
      {"false", "yes", 0, false},
      {nullptr, nullptr, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shake ? c.shake : "-") + "/" + (c.sound ? c.sound : "-"));
    settings(c.shake, c.sound);
    const Heard heard = deliver(kTaskMsgGroupChatPush, group("g5", "7", "阿花"));
    EXPECT_EQ(heard.plays, c.plays);
    EXPECT_EQ(heard.sound, c.heard);
    EXPECT_EQ(heard.leftPlaying, 0);
  }
}

TEST_F(PushNoticesTest, TheNoticesOfAUserWhoLeftAreGone) {
  ASSERT_TRUE(alerts_);
  deliver(kTaskMsgPersonalMessagePush, personal(kFriendId, 0));
  deliver(kTaskMsgGroupChatPush, group("g5", "7", "阿花"));
  ASSERT_EQ(pending().size(), 2u);
  session()->setLogoutFlag(true);
  base::NotificationCenter::defaultCenter().post(RootViewController::kCleanupNotification);
  env.fastForwardBy(1.9);
  EXPECT_EQ(pending().size(), 2u);
  env.fastForwardBy(0.2);
  env.runUntilIdle();
  EXPECT_TRUE(pending().empty());
  env.fastForwardBy(1.0);
  EXPECT_TRUE(handle()->customView().isHidden()) << "the strip left";
}

}  // namespace
}  // namespace push_notices_test
