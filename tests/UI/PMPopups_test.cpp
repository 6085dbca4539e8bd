// The chat's drop-down for a partner who is not a friend (block or unblock by the stored
// record, the choices and the one closing call) and the stranger's request card.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/PersonalMessage/Views/PMAlertView.h"
#include "UI/PersonalMessage/Views/PMaddFriendPopView.h"
#include "UI/Space/Models/UserInfo.h"

namespace pm_popups_test {
namespace {

using controls_test::probe;
using controls_test::renderScreen;

// Answers the friend-record read with the record it is given (or nothing).
class FriendStore : public MessageHandle {
 public:
  // Logs each read before answering, so a test can check both how many reads were made and for
  // which id. An empty value stands for "no record".
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    asked.push_back({type, arg.stringValue()});
    return record ? base::Value(record) : base::Value();
  }
  std::shared_ptr<DMFriend> record;
  std::vector<std::pair<int, std::string>> asked;
};

// Keeps the calls in the order they arrive, so one comparison with an expected list checks order,
// count and the flag passed.
class Listener : public PMaddFriendPopViewDelegate {
 public:
  void addFriend() override { calls.push_back("add"); }
  void shieldUser(bool shield) override { calls.push_back(shield ? "block" : "unblock"); }
  void popViewclosed() override { calls.push_back("closed"); }
  std::vector<std::string> calls;
};

class PMPopupsTest : public controls_test::ControlsTest {
 protected:
  // A failed ASSERT leaves the test before its own reset at the end of a pass, so the reset is
  // repeated here.
  void TearDown() override {
    Global::resetForTesting();
    ControlsTest::TearDown();
  }
};

TEST_F(PMPopupsTest, DropDownOffersBlockingByTheStoredRecordAndReportsOnce) {
  struct Case {
    const char* name;
    const char* pmFlag;  // nullptr: no friend record
    const char* tapped;  // "add", "shield", "outside", "panel"
    // The block button's expected tag: 1 while a tap would block (no record, or flag "0"), 0 when
    // it would unblock (flag "10").
    int tag;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"no record, block", nullptr, "shield", 1, {"block", "closed"}},
      {"not blocked, add", "0", "add", 1, {"add", "closed"}},
      {"blocked, unblock", "10", "shield", 0, {"unblock", "closed"}},
      {"outside the panel", "10", "outside", 0, {"closed"}},
      {"panel between the buttons", nullptr, "panel", 1, {"closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = std::make_shared<FriendStore>();
    if (c.pmFlag) {
      store->record = base::make<DMFriend>();
      store->record->pmFlag = c.pmFlag;
    }
    Global::registerMessageHandle(store);
    auto listener = std::make_shared<Listener>();
    std::weak_ptr<PMaddFriendPopView> weak;
    {
      // The only strong reference here ends with this scope, so the lock below succeeds only if
      // something else owns the menu.
      auto menu = base::make<PMaddFriendPopView>(
          gfx::Rect(), UserInfo::userInfoWithUserID("3003", "路人甲", ""));
      menu->showWithAnimation(true);
      menu->setDelegate(listener);
      weak = menu;
    }
    // From here the test owns the menu too, so it can still be inspected after it leaves the
    // window.
    auto menu = weak.lock();
    ASSERT_TRUE(menu) << "the window keeps the shown menu";
    EXPECT_EQ(store->asked, (std::vector<std::pair<int, std::string>>{{700466, "3003"}}));
    EXPECT_EQ(menu->shieldBtn().tag(), c.tag);
    env_.fastForwardBy(1);  // the drop-in
    EXPECT_DOUBLE_EQ(menu->bgView().frame().height(), 94);
    EXPECT_EQ(menu->frame(), window_->bounds());
    // The pictures and pixel checks are chosen by the case's name; renaming a case in the table
    // alone would silently skip them.
    if (std::string(c.name) == "no record, block") renderScreen("pm-dropdown-not-blocked");
    if (std::string(c.name) == "blocked, unblock") {
      auto image = renderScreen("pm-dropdown-blocked");
      // The button's bounds are converted to window coordinates, then probed 3 points in from the
      // left edge at mid-height.
      const gfx::Rect b = menu->shieldBtn().convertRectToView(menu->shieldBtn().bounds(), nullptr);
      EXPECT_TRUE(probe(*image, b.minX() + 3, b.midY()).near(0xf0, 0xad, 0x4e, 20))
          << probe(*image, b.minX() + 3, b.midY());
      const gfx::Rect p = menu->bgView().frame();
      EXPECT_TRUE(probe(*image, p.minX() + 4, p.midY()).near(0x3a, 0x44, 0x50, 20));
    }
    // Copied into a string so that == compares text; on the raw pointers it would compare
    // addresses.
    const std::string tapped = c.tapped;
    if (tapped == "add") {
      ASSERT_TRUE(driver_->tap(menu->addBtn()));
    }
    if (tapped == "shield") {
      ASSERT_TRUE(driver_->tap(menu->shieldBtn()));
    }
    if (tapped == "outside") driver_->tap(gfx::Point(40, 400));
    if (tapped == "panel") driver_->tap(gfx::Point(205, 110));
    // Compared before the clock moves, so the listener must hear both calls without waiting for
    // the closing animation.
    EXPECT_EQ(listener->calls, c.calls) << "the choice, then one closing call at once";
    env_.fastForwardBy(1);
    EXPECT_FALSE(menu->superview()) << "the menu has left the window";
    // Compared again after the animation to catch a late repeat: {"add", "closed"} must still have
    // two entries.
    EXPECT_EQ(listener->calls, c.calls);
    // The test's own reference has to go first, or the weak one would still lock and hide a leak.
    menu.reset();
    EXPECT_FALSE(weak.lock());
    Global::resetForTesting();
  }
  // Shown without animation, the panel is in place at once.
  auto store = std::make_shared<FriendStore>();
  Global::registerMessageHandle(store);
  auto menu = base::make<PMaddFriendPopView>(gfx::Rect(), nullptr);
  // The clock is not advanced after this call or after the hide below, so both must take full
  // effect before returning.
  menu->showWithAnimation(false);
  EXPECT_TRUE(store->asked.empty()) << "no user, nothing to read";
  EXPECT_DOUBLE_EQ(menu->bgView().frame().height(), 94);
  EXPECT_DOUBLE_EQ(menu->bgView().alpha(), 1);
  menu->hideWithAnmition(false);
  EXPECT_FALSE(menu->superview());
}

TEST_F(PMPopupsTest, RequestCardShowsTheSenderTilted) {
  const base::Value row = base::Value::dictionary({{"_friends_name", base::Value("王小明")},
                                                   {"_friends_friend", base::Value("4004")},
                                                   {"_friends_avatar", base::Value("")},
                                                   {"_personal_messages_text", base::Value("我们一起上过高数课")}});
  auto card = PMAlertView::create(window_->bounds());
  card->setAlterView(row, "加%@为好友");
  EXPECT_EQ(card->title().text(), "加王小明为好友");
  EXPECT_EQ(card->content().text(), "我们一起上过高数课");
  ASSERT_TRUE(card->pmAvatarButton().user());
  EXPECT_EQ(card->pmAvatarButton().user()->user_id, "4004");
  // Compares addresses: both accessors must return the very same button.
  EXPECT_EQ(&card->avatarButton(), &card->pmAvatarButton());
  EXPECT_EQ(card->pmAvatarButton().superview(), &card->alter());
  // A rotation's b component is the sine of its angle: 0.31415927 radians is 18 degrees, so b is
  // about 0.309.
  EXPECT_NEAR(card->pmAvatarButton().transform().b, std::sin(0.31415927), 1e-6);
  EXPECT_EQ(card->dataDic()["_friends_friend"].stringValue(), "4004");
  // Without a format only the name is looked for, so the default wording may change freely.
  card->setAlterView(row);
  EXPECT_NE(card->title().text().find("王小明"), std::string::npos);
  card->setAlterView(row, "和%@开通密友");
  card->show();
  env_.fastForwardBy(1);
  auto image = renderScreen("pm-request-alert");
  ASSERT_TRUE(image);
  const gfx::Rect title = card->title().convertRectToView(card->title().bounds(), nullptr);
  bool ink = false;
  // Scans in half-point steps until the first dark pixel; the alpha test keeps transparent pixels,
  // whose red can also be low, from counting as ink.
  for (double x = title.minX(); x < title.maxX() && !ink; x += 0.5)
    for (double y = title.minY(); y < title.maxY() && !ink; y += 0.5)
      ink = probe(*image, x, y).r < 110 && probe(*image, x, y).a > 200;
  EXPECT_TRUE(ink) << "the title is drawn";
  // Only the centre is probed: the upright box around a tilted button shares its centre, but the
  // box's corners lie outside the button.
  const gfx::Rect avatar =
      card->pmAvatarButton().convertRectToView(card->pmAvatarButton().bounds(), nullptr);
  EXPECT_FALSE(probe(*image, avatar.midX(), avatar.midY()).near(255, 255, 255, 3));
}

}  // namespace
}  // namespace pm_popups_test
