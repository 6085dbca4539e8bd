/*
 * Drives the avatar button and its round variant through real views, a loopback picture server and
 * the notification centre, then checks the images, alpha values, frames and rendered pixels that
 * result. The fixture first rebuilds the shared singletons: the extension is registered before the
 * store opens, and the server starts before its address goes into the settings. A test then gives
 * a button a record, lets the event loop run, and reads the picture, mark or wiggle state.
 * Presence and delete mode arrive as posted notifications; taps come back through a recording
 * screen. Picture requests are counted in one counter, so a test can prove that nothing was
 * loaded.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Net/XmppStream.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "UI/Common/Cells/MsgContentCell.h"
#include "UI/Common/Views/AvatarSupport.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

// Two kinds of message cell, to tell whose delete mode a notification is about.
class ChatCellA : public MsgContentCell {
  BASE_DECLARE_CLASS(ChatCellA)
};
class ChatCellB : public MsgContentCell {
  BASE_DECLARE_CLASS(ChatCellB)
};
// Exists to show that a notification naming ChatCellA also reaches avatars in cells derived from
// it, while ChatCellB stays unaffected.
class ChatCellASub : public ChatCellA {
  BASE_DECLARE_CLASS(ChatCellASub)
};
// The class names registered here are the strings that postShake sends, so renaming a cell means
// changing those strings in the tests as well.
BASE_REGISTER_CLASS(ChatCellA, MsgContentCell)
BASE_REGISTER_CLASS(ChatCellB, MsgContentCell)
BASE_REGISTER_CLASS(ChatCellASub, ChatCellA)

namespace avatar_button_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::RecordingScreen;
using controls_test::render;
using controls_test::swatch;

constexpr const char* kMe = "100";
// SetUp stores this account as a friend of kMe, and the tests expect common_tag_official on its
// avatar in place of the online mark.
constexpr const char* kAssistant = "900";

// Owns the loopback server, the recording screen and the red sample picture. Each test gets a
// fresh fixture object, so hits_ starts at 0 for each test.
class AvatarTest : public ControlsTest {
 protected:
  // The order matters: old singletons go first, then the extension and the account are set, then
  // the store is opened. An ASSERT that fails here returns from SetUp early and the test body is
  // skipped, but TearDown still runs.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    base::UserDefaults::resetStandardForTesting();
    // A store an earlier test left open (a space header or a recommendation cell asks it who is
    // a friend) was made without the friends table: the store opens afresh, with the table of the
    // plug-in registered here.
    DataBaseManager::releaseInstance();
    DatabaseTablesSingleton::releaseInstance();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
    // The session user is the same id that the friend row below names as _friends_user, so the row
    // belongs to the signed-in account.
    CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kMe}}));
    auto db = DataBaseManager::sharedInstance();
    ASSERT_TRUE(db->isOpened());
    ASSERT_TRUE(db->mainThreadDB().executeUpdate(
        "INSERT INTO _friends(_friends_id, _friends_user, _friends_friend) VALUES ('0', :u, :f)",
        base::Value::dictionary({{"u", kMe}, {"f", kAssistant}})));

    // The colour is distinctive because the render tests look for 210, 40, 40 at the centre of an
    // avatar to prove that the downloaded picture was drawn.
    picture_ = swatch(40, 40, gfx::Color::fromRGB255(210, 40, 40));
    const base::Bytes png = picture_->pngData();
    const std::string bytes(png.begin(), png.end());
    // The handler copies the PNG bytes but reaches hits_ through this, so the server has to stop
    // before the fixture goes away. The counter rises for each request, including one that is
    // answered with 404.
    server_ = std::make_unique<net::LoopbackServer>([this, bytes](const net::LoopbackRequest& r) {
      ++hits_;
      auto reply = net::LoopbackResponse::text(200, bytes, "image/png");
      if (r.path.find("/missing") == 0) reply = net::LoopbackResponse::text(404, "none");
      return reply;
    });
    // The server picks a port from 47100 to 47199, so its base URL is read after the start and
    // then stored as the download host that avatar paths are resolved against.
    ASSERT_TRUE(server_->start(47100, 47199));
    base::Settings::set("download_host", base::Value(server_->baseUrl()));

    // Registered as a controller so that the messages a tap sends end up in screen_->results,
    // where opened() reads them.
    screen_ = base::make<RecordingScreen>();
    Global::addController(screen_);
  }
  // Stops the sources of callbacks first, the push channel and the server, and then drops the
  // state they could touch. The base fixture is torn down last because this one was built on top
  // of it.
  void TearDown() override {
    XMPPConnetHandle::releaseInstance();
    // (A set-up that failed before the server was made leaves none.)
    if (server_) server_->stop();
    base::Settings::reset();
    screen_.reset();
    Global::resetForTesting();
    DataBaseManager::releaseInstance();
    DatabaseTablesSingleton::releaseInstance();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }

  // A unique path per test, so the process-wide image cache never answers from an earlier one.
  std::string avatarPath(const std::string& name) const {
    return "/avatars/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "-" + name + ".png";
  }
  // The name is derived from the id, so id 7 becomes "user7". With the default empty avatar path
  // there is nothing to download and the placeholder stays.
  static std::shared_ptr<UserInfo> user(const std::string& id, const std::string& avatar = "") {
    return UserInfo::userInfoWithUserID(id, "user" + id, avatar);
  }
  // The button joins its parent before custominit runs, because that is when it looks for the cell
  // it sits in. With the two calls swapped, delete mode would not reach it.
  std::shared_ptr<TabrinAvatarButton> avatar(ui::View& parent, const gfx::Rect& frame) {
    auto button = TabrinAvatarButton::create(frame);
    parent.addSubview(button);
    button->custominit();
    return button;
  }
  static void postPresence(const base::Value& info) {
    base::NotificationCenter::defaultCenter().post(XMPPConnetHandle::kFriendStatusChangeKey, nullptr,
                                                   info);
  }
  // The key is spelled "stakeControlerClass" in the notification itself, so the spelling must stay
  // as it is. The value is the class name of the cells concerned.
  static void postShake(const char* cellClass, bool shaking) {
    base::NotificationCenter::defaultCenter().post(
        kShakeAvatarNotification, nullptr,
        base::Value::dictionary({{"stakeControlerClass", cellClass}, {"shakeStatus", shaking}}));
  }
  // Runs the loop until idle before reading, since a tap's message may still be queued. Results
  // are not cleared between calls, so a second tap in the same test gives a list of two.
  std::vector<RecordingScreen::Result> opened() {
    env_.runUntilIdle();
    std::vector<RecordingScreen::Result> out;
    for (const auto& r : screen_->results)
      if (r.type == kTaskMsgOpenPersonalSpace) out.push_back(r);
    return out;
  }

  std::shared_ptr<gfx::Image> picture_;
  std::unique_ptr<net::LoopbackServer> server_;
  // Atomic because the server's handler raises it while the test reads it.
  std::atomic<int> hits_{0};
  std::shared_ptr<RecordingScreen> screen_;
  // The push channel's presence table: exactly these users online.
  static void setOnline(const std::set<std::string>& users) {
    // Known keys are first overwritten with an empty value, then the wanted ids are set to true.
    // Going from {"7"} to {} therefore leaves key 7 present but empty, which counts as offline.
    base::Value friends = XMPPConnetHandle::sharedInstance()->friends();
    for (const auto& key : friends.dictionaryRef()->keys()) friends.set(key, base::Value());
    for (const auto& id : users) friends.set(id, true);
  }
};

// The placeholder must not be written to the record: a record that held it would look as if its
// picture were already loaded, and the next button would show the placeholder for good.
TEST_F(AvatarTest, TheRecordKeepsOnlyTheRealPicture) {
  auto shown = user("7", avatarPath("real"));
  auto button = avatar(*window_, gfx::Rect(20, 20, 40, 40));
  button->setUser(shown);
  // The placeholder shows while the picture loads, and the record does not keep it.
  EXPECT_EQ(gfx::Image::named("defaultAvatar"), button->currentBackgroundImage());
  EXPECT_EQ(nullptr, shown->img);

  ASSERT_TRUE(env_.runUntil([&] { return shown->img != nullptr; }));
  EXPECT_EQ(shown->img, button->currentBackgroundImage());
  EXPECT_EQ(1, hits_.load());

  // The same record again, in another button, shows its picture without a load.
  auto again = avatar(*window_, gfx::Rect(80, 20, 40, 40));
  again->setUser(shown);
  EXPECT_EQ(shown->img, again->currentBackgroundImage());
  // Gives a wrongly started second load time to reach the server, so that the unchanged count of 1
  // means something.
  env_.runUntilIdle();
  EXPECT_EQ(1, hits_.load());
}

// The first record has both a picture and an avatar path, so a load would be possible and the zero
// count shows that the picture in hand is preferred.
TEST_F(AvatarTest, APictureOnTheRecordWinsAndNothingLoads) {
  struct Case {
    const char* name;
    std::shared_ptr<UserInfo> record;
    bool placeholder;
  };
  auto withPicture = user("8", avatarPath("other"));
  withPicture->img = picture_;
  const std::vector<Case> cases = {
      {"record picture", withPicture, false},
      {"no avatar", user("9", ""), true},
      {"no record", nullptr, true},
  };
  auto button = avatar(*window_, gfx::Rect(20, 20, 40, 40));
  // One button goes through the cases in order, so the second case starts with the red picture
  // showing and also proves that the button returns to the placeholder.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    button->setUser(c.record);
    env_.runUntilIdle();
    EXPECT_EQ(c.placeholder ? gfx::Image::named("defaultAvatar") : picture_,
              button->currentBackgroundImage());
    if (c.record && c.placeholder) {
      EXPECT_EQ(nullptr, c.record->img);
    }
  }
  EXPECT_EQ(0, hits_.load());
}

// The first record's load is still under way when the second record is set. Its completion must
// notice that the button has moved on and leave the picture alone.
TEST_F(AvatarTest, ALateLoadNeverReplacesTheNextRecordsPicture) {
  auto button = avatar(*window_, gfx::Rect(20, 20, 40, 40));
  auto first = user("11", avatarPath("first"));
  button->setUser(first);
  auto second = user("12", avatarPath("second"));
  second->img = swatch(40, 40, gfx::Color::fromRGB255(0, 150, 0));
  button->setUser(second);
  env_.runUntilIdle();
  EXPECT_EQ(second->img, button->currentBackgroundImage());
}

TEST_F(AvatarTest, OnlineMarkFollowsPresenceOfTheShownUserOnly) {
  setOnline({"7"});
  auto button = avatar(*window_, gfx::Rect(20, 20, 40, 40));
  button->setUser(user("7"));
  // Called without a notification, so the mark is worked out from the presence table, where user 7
  // has just been set online.
  button->changeOnlineStatus(nullptr);
  EXPECT_EQ(1, button->onlineView()->alpha());
  EXPECT_EQ(gfx::Image::named("online"), button->onlineView()->image());

  // The table and the notification disagree on purpose. In the second step the table says 7 is
  // online but the notification says offline, and alpha becomes 0; the third step is the reverse.
  // The table counts when the notification has no "online" key.
  struct Step {
    const char* name;
    std::set<std::string> stored;  // the presence table at that moment
    base::Value info;
    double alpha;
  };
  const std::vector<Step> steps = {
      {"another user goes offline", {"7"},
       base::Value::dictionary({{"userID", "8"}, {"online", false}}), 1},
      {"the shown user goes offline", {"7"},
       base::Value::dictionary({{"userID", "7"}, {"online", false}}), 0},
      {"back online", {}, base::Value::dictionary({{"userID", "7"}, {"online", true}}), 1},
      {"a key missing: the stored table decides", {}, base::Value::dictionary({{"userID", "7"}}), 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    // The table is changed before the post because the button may read it while it handles the
    // notification. Alpha is checked straight afterwards, without running the loop.
    setOnline(s.stored);
    postPresence(s.info);
    EXPECT_EQ(s.alpha, button->onlineView()->alpha());
  }

  button->refreshMyStatus(false);
  EXPECT_EQ(gfx::Image::named("away"), button->onlineView()->image());

  // Without a mark, presence has nothing to show.
  button->setOnlineView(nullptr);
  EXPECT_EQ(nullptr, button->onlineView());
  postPresence(base::Value::dictionary({{"userID", "7"}, {"online", true}}));
  button->layoutSubviews();
  // The image views left should be the button's own image view and the border. Any other would be
  // a mark that presence or layout had created again after it was removed.
  for (const auto& sub : button->subviews()) {
    auto* mark = dynamic_cast<ui::ImageView*>(sub.get());
    if (mark && mark != button->imageView()) {
      EXPECT_EQ(button->avatarBorderView(), mark);
    }
  }
}

// A button reused for another user (a table row) shows that user's mark at once: not the online
// mark of the user it showed before, nor the official tag.
TEST_F(AvatarTest, AReusedButtonShowsTheNewUsersMark) {
  setOnline({"7"});
  auto button = avatar(*window_, gfx::Rect(20, 20, 40, 40));
  // The order covers the changes that could leave something behind: online to offline, offline to
  // official, official to offline, and back. For user 8 the image is reset to "online" even though
  // alpha 0 hides it, so the official tag does not linger underneath.
  struct Step {
    std::string user;
    double alpha;
    const char* image;
  } steps[] = {{"7", 1, "online"}, {"8", 0, "online"}, {kAssistant, 1, "common_tag_official"}, {"8", 0, "online"},
               {"7", 1, "online"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.user);
    button->setUser(user(s.user));
    EXPECT_EQ(s.alpha, button->onlineView()->alpha());
    EXPECT_EQ(gfx::Image::named(s.image), button->onlineView()->image());
  }
}

// The user's own avatar shows the presence the user announced on the push channel: online once
// signed in, away when the user hides, off when the stream goes; never a friend's entry and
// never the echo of the user's own presence. A button reused for the user shows it at once.
TEST_F(AvatarTest, TheUsersOwnAvatarShowsTheUsersOwnPresence) {
  // User 7 is put in the table so that one button starts out showing a friend, before it is reused
  // for the signed-in user near the end.
  setOnline({"7"});
  auto channel = XMPPConnetHandle::sharedInstance();
  auto mine = avatar(*window_, gfx::Rect(20, 20, 40, 40));
  auto reused = avatar(*window_, gfx::Rect(80, 20, 40, 40));
  mine->setUser(user(kMe));
  reused->setUser(user("7"));
  EXPECT_EQ(0, mine->onlineView()->alpha()) << "not signed in";
  // Builds the raw presence stanza that the stream would deliver, with the sender written as
  // id@tabrin/iphone, and hands it straight to the channel without a connection.
  const auto presence = [&](const char* from, const char* show) {
    channel->didReceiveStanza(net::XmppStanza{
        "presence", "", std::string("<presence from=\"") + from + "@tabrin/iphone\"><show>" + show + "</show></presence>"});
  };
  // Each step builds on the state left by the one before. After "hidden" alpha is 0, and the
  // echoed "chat" must leave it at 0; only the user's own changPresence call brings it back to 1.
  struct Step {
    const char* name;
    std::function<void()> act;
    double alpha;
  } steps[] = {
      {"signed in", [&] { channel->xmppStreamDidConnect(); channel->xmppStreamDidAuthenticate(); }, 1},
      {"the own presence echoed as away", [&] { presence(kMe, "away"); }, 1},
      {"a friend goes away", [&] { presence("7", "away"); }, 1},
      {"hidden", [&] { channel->changPresence("away"); }, 0},
      {"the own presence echoed as online", [&] { presence(kMe, "chat"); }, 0},
      {"online again", [&] { channel->changPresence("chat"); }, 1},
      {"the stream gone", [&] { channel->xmppStreamDidDisconnect("closed"); }, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    env_.runUntilIdle();
    EXPECT_EQ(channel->isOwnOnline(), s.alpha == 1);
    EXPECT_EQ(s.alpha, mine->onlineView()->alpha());
    EXPECT_EQ(channel->friends()[kMe], base::Value()) << "never stored as a friend's";
  }
  // The last step left the stream closed, so the user signs in again before the second button is
  // switched from user 7 to kMe.
  channel->xmppStreamDidConnect();
  channel->xmppStreamDidAuthenticate();
  reused->setUser(user(kMe));
  EXPECT_EQ(1, reused->onlineView()->alpha()) << "a reused row shows the user's own mark";
  channel->changPresence("away");
  EXPECT_EQ(0, reused->onlineView()->alpha());
}

// The record is set before custominit here, the reverse of the avatar() helper, so the setup has
// to pick up a user that is already there. An offline notification hides the tag, and the next
// layout pass brings it back.
TEST_F(AvatarTest, OfficialAccountShowsItsTagAfterEveryLayoutPass) {
  auto button = TabrinAvatarButton::create(gfx::Rect(20, 20, 40, 40));
  window_->addSubview(button);
  button->setUser(user(kAssistant));
  button->custominit();
  EXPECT_EQ(gfx::Image::named("common_tag_official"), button->onlineView()->image());
  EXPECT_EQ(1, button->onlineView()->alpha());

  postPresence(base::Value::dictionary({{"userID", kAssistant}, {"online", false}}));
  EXPECT_EQ(0, button->onlineView()->alpha());
  button->layoutSubviews();
  EXPECT_EQ(gfx::Image::named("common_tag_official"), button->onlineView()->image());
  EXPECT_EQ(1, button->onlineView()->alpha());
}

TEST_F(AvatarTest, DeleteModeWigglesAvatarsInCellsOfThatClassWithStatusSet) {
  struct Row {
    const char* name;
    std::shared_ptr<TabrinBaseCell> cell;
    int status;
    bool wiggles;
  };
  // Both conditions are needed: the cell is of the named class or derived from it, and its status
  // is set. The third row fails on status alone and the fourth on class alone.
  std::vector<Row> rows = {
      {"class A, in delete mode", base::make<ChatCellA>(), 1, true},
      {"subclass of A", base::make<ChatCellASub>(), 1, true},
      {"class A, status 0", base::make<ChatCellA>(), 0, false},
      {"class B", base::make<ChatCellB>(), 1, false},
  };
  std::vector<std::shared_ptr<TabrinAvatarButton>> avatars;
  for (auto& row : rows) {
    // The status is set before the avatar is created in the cell, so the control already finds the
    // cell in its final state.
    row.cell->setStatus(row.status);
    avatars.push_back(avatar(*row.cell, gfx::Rect(5, 5, 40, 40)));
  }
  // An avatar set up before it sits in a cell never finds one.
  auto loose = TabrinAvatarButton::create(gfx::Rect(5, 5, 40, 40));
  loose->custominit();
  auto looseCell = base::make<ChatCellA>();
  looseCell->setStatus(1);
  looseCell->addSubview(loose);

  postShake("ChatCellA", true);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(rows[i].wiggles, AvatarSupport::isShaking(*avatars[i]));
  }
  EXPECT_FALSE(AvatarSupport::isShaking(*loose));
  // The session remembers the mode by class name. That is how an avatar created later, with no new
  // notification, can start wiggling.
  EXPECT_TRUE(CampusSingleton::sharedInstance()->cellStatusDictionary()["ChatCellA"].boolValue());

  // A control set up later in a cell of that class starts in delete mode.
  auto later = base::make<ChatCellA>();
  later->setStatus(1);
  auto lateAvatar = avatar(*later, gfx::Rect(5, 5, 40, 40));
  EXPECT_TRUE(lateAvatar->shakeFlag());
  EXPECT_TRUE(AvatarSupport::isShaking(*lateAvatar));

  postShake("ChatCellA", false);
  for (const auto& a : avatars) EXPECT_FALSE(AvatarSupport::isShaking(*a));
}

// A plain user record is turned into a DMStudent carrying its id, name and avatar. A record that
// already is a DMStudent is passed on as the same object, which the pointer comparison at the end
// checks.
TEST_F(AvatarTest, TapAsksToOpenTheUsersSpace) {
  auto button = avatar(*window_, gfx::Rect(20, 20, 40, 40));
  driver_->tap(*button);
  EXPECT_TRUE(opened().empty());  // no record: nothing

  button->setUser(UserInfo::userInfoWithUserID("7", "小明", "/a/7.png"));
  driver_->tap(*button);
  auto results = opened();
  ASSERT_EQ(1u, results.size());
  EXPECT_EQ(0, results[0].result);
  auto student = results[0].arg.objectAs<DMStudent>();
  ASSERT_TRUE(student);
  EXPECT_EQ("7", student->user_id);
  EXPECT_EQ("小明", student->name);
  EXPECT_EQ("/a/7.png", student->avatar);

  auto own = base::make<DMStudent>();
  own->user_id = "8";
  button->setUser(own);
  driver_->tap(*button);
  results = opened();
  ASSERT_EQ(2u, results.size());
  EXPECT_EQ(own, results[1].arg.objectAs<DMStudent>());
}

// In a 50-point button the online mark at 38 with width 20 ends at 58, so it overhangs by 8. The
// button sits at 30, which puts the mark at 68 to 88 in the window and explains the probe at 78.
TEST_F(AvatarTest, MarksAndBorderOverhangTheCorners) {
  setOnline({"7"});
  auto button = avatar(*window_, gfx::Rect(30, 30, 50, 50));
  auto realname = ui::ImageView::create(gfx::Image::named("realname_verified"));
  button->setRealnameView(realname);
  button->setUser(user("7", avatarPath("shown")));
  // Before the load the background is the placeholder and the record's image is null, so the two
  // become equal only once the picture has arrived.
  ASSERT_TRUE(env_.runUntil([&] { return button->currentBackgroundImage() == button->user()->img; }));
  window_->layoutIfNeeded();
  EXPECT_EQ(gfx::Rect(38, 38, 20, 20), button->onlineView()->frame());
  EXPECT_EQ(gfx::Rect(-7, 40, 15, 14), button->realnameView()->frame());
  EXPECT_EQ(gfx::Rect(-2, -2, 54, 54), button->avatarBorderView()->frame());

  auto official = avatar(*window_, gfx::Rect(130, 30, 50, 50));
  official->setUser(user(kAssistant));
  auto placeholder = avatar(*window_, gfx::Rect(230, 30, 50, 50));
  placeholder->setUser(user("55"));
  window_->layoutIfNeeded();

  // The probes use window coordinates. For the offline user at 230 the mark would cover 268 to
  // 288, so 285 lies outside the avatar but inside the mark's place, and white there means that no
  // mark was drawn.
  auto image = render(*window_, "avatar-button-marks");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 55, 55).near(210, 40, 40)) << probe(*image, 55, 55);   // picture
  EXPECT_TRUE(probe(*image, 78, 78).near(60, 185, 90, 25)) << probe(*image, 78, 78);  // online
  EXPECT_TRUE(probe(*image, 25, 77).near(240, 140, 30, 25)) << probe(*image, 25, 77);  // real name
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(172, 72, 14, 14), 45, 127, 249, 25))
      << probe(*image, 178, 78);  // official
  EXPECT_TRUE(probe(*image, 285, 85).near(255, 255, 255)) << probe(*image, 285, 85);  // offline: no mark
  EXPECT_TRUE(probe(*image, 29, 55).near(200, 200, 200, 10)) << probe(*image, 29, 55);  // border
}

// The cell is of class A with its status set, exactly the case in which a plain avatar button
// wiggles, so the round view staying still is its own behaviour.
TEST_F(AvatarTest, RoundAvatarShowsThePictureInItsButtonAndNeverWiggles) {
  auto cell = base::make<ChatCellA>();
  cell->setStatus(1);
  auto round = RoundAvatarView::create(gfx::Rect(20, 20, 44, 44));
  cell->addSubview(round);
  window_->addSubview(cell);
  cell->setFrame(gfx::Rect(0, 0, 320, 80));
  auto shown = user("7", avatarPath("round"));
  round->setUser(shown);
  EXPECT_EQ(gfx::Image::named("defaultAvatar"), round->avatarBtn()->currentImage());
  ASSERT_TRUE(env_.runUntil([&] { return shown->img != nullptr; }));
  EXPECT_EQ(shown->img, round->avatarBtn()->currentImage());
  EXPECT_EQ(4, round->avatarBtn()->layer().cornerRadius());
  EXPECT_EQ(gfx::Color::fromRGB255(235, 235, 235), round->avatarBtn()->layer().borderColor());

  postShake("ChatCellA", true);
  EXPECT_FALSE(AvatarSupport::isShaking(*round));

  // In delete mode the cell's overlay takes every touch: the mode ends before the tap.
  base::NotificationCenter::defaultCenter().post(
      "ChatCellA", nullptr, base::Value::dictionary({{"shakeStatus", false}}));
  postShake("ChatCellA", false);
  window_->layoutIfNeeded();
  EXPECT_EQ(nullptr, cell->markView());
  driver_->tap(*round->avatarBtn());
  ASSERT_EQ(1u, opened().size());
  window_->layoutIfNeeded();
  // The view is 44 points wide and the mark runs from 32 to 52, the same overhang of 8 as on the
  // plain button.
  EXPECT_EQ(gfx::Rect(32, 32, 20, 20), round->onlineView()->frame());
  auto image = render(*cell, "round-avatar");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 42, 42).near(210, 40, 40)) << probe(*image, 42, 42);
  // The view's left edge is at 20 in the cell, so 20.25 falls inside the thin border line and the
  // tolerance allows for its blending with the background.
  EXPECT_TRUE(probe(*image, 20.25, 42).near(235, 235, 235, 20)) << probe(*image, 20.25, 42);
}

}  // namespace
}  // namespace avatar_button_test
