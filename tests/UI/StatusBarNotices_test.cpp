/*
 * Feeds notices to the shared StatusBarHandle and checks its pending list together with the strip
 * it shows in the status bar. The fixture releases the shared handle before and after each test,
 * so a test begins with a new handle. Tests add or remove notices, settle, and then compare
 * pending(), the strip's text and its place. A tap goes through a touch driver on the bar's own
 * window, and the messages it broadcasts are read from root_->results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace status_bar_notices_test {
namespace {

using framework_test::FrameworkTest;

// The id and content go into the UserInfo as well as the alert, because a tap hands that data
// object on to the screen it opens.
std::shared_ptr<DMAlert> notice(int type, const std::string& id, const std::string& content = "") {
  auto alert = base::make<DMAlert>();
  alert->type = type;
  alert->alertId = id;
  alert->content = content;
  alert->data = UserInfo::userInfoWithUserID(id, content, "");
  return alert;
}

class StatusBarNoticesTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Releasing first matters: sharedInstance() could otherwise answer a handle still holding
    // notices from earlier.
    StatusBarHandle::releaseInstance();
    handle_ = StatusBarHandle::sharedInstance();
  }
  void TearDown() override {
    // The fixture's own reference goes first, since it would keep the handle alive after the
    // release.
    handle_.reset();
    StatusBarHandle::releaseInstance();
    FrameworkTest::TearDown();
  }

  // "id/type/count" of each pending notice, oldest first.
  std::vector<std::string> pending() const {
    std::vector<std::string> out;
    for (const auto& a : handle_->alertArr())
      out.push_back(a->alertId + "/" + std::to_string(a->type) + "/" + std::to_string(a->count));
    return out;
  }
  const std::string& stripText() const { return handle_->customView().titleLb().text(); }
  // All three conditions are needed: a visible strip in a hidden bar is not on screen, and a strip
  // still moving is not yet at frameShown().
  bool stripShown() const {
    return !handle_->customView().isHidden() && !handle_->barView().isHidden() &&
           handle_->customView().frame() == StatusBarHandle::frameShown();
  }
  void tapStrip() {
    // The strip sits in the bar's window, so the tap needs a driver for that window. A failed
    // ASSERT_TRUE here leaves this helper but not the test that called it.
    ui::TouchDriver bar(std::static_pointer_cast<ui::Window>(handle_->barView().shared_from_this()));
    ASSERT_TRUE(bar.tap(handle_->customView()));
    settle();
  }

  std::shared_ptr<StatusBarHandle> handle_;
};

TEST_F(StatusBarNoticesTest, NoticesOfOnePersonAndKindMergeAndMoveToTheEnd) {
  handle_->addAlert(notice(DMAlert::kPersonalMessage, "7", "小明"));
  handle_->addAlert(notice(DMAlert::kFriendRequest, "7"));
  handle_->addAlert(notice(DMAlert::kGroupMessage, "g1", "阿花(小组消息)"));
  settle();
  EXPECT_EQ("阿花(小组消息)", stripText());
  // Id and type must both match to merge: the friend request of "7" stays apart, while the first
  // personal message counts 2, takes the new name and moves behind "g1".
  handle_->addAlert(notice(DMAlert::kPersonalMessage, "7", "小明同学"));
  settle();
  EXPECT_EQ((std::vector<std::string>{"7/1/1", "g1/5/1", "7/0/2"}), pending());
  EXPECT_EQ("小明同学 (2)", stripText());
  // The second argument is added to the count: 2 + 3 = 5.
  handle_->addAlert(notice(DMAlert::kPersonalMessage, "7", "小明同学"), 3);
  settle();
  EXPECT_EQ("小明同学 (5)", stripText());
  EXPECT_TRUE(stripShown());
  EXPECT_EQ(ui::StatusBarStyle::BlackOpaque, ui::Application::sharedApplication().statusBarStyle());
}

TEST_F(StatusBarNoticesTest, RemovingByTypeTakesAllOfThemAndByIdOnlyTheFirst) {
  handle_->addAlert(notice(DMAlert::kFriendRequest, "1"));
  handle_->addAlert(notice(DMAlert::kFriendRequest, "2"));
  handle_->addAlert(notice(DMAlert::kPersonalMessage, "3", "甲"));
  handle_->addAlert(notice(DMAlert::kFriendRequestAnswer, "3"));
  handle_->addAlert(notice(DMAlert::kFriendRequest, "4"));
  handle_->removeAlertByType(DMAlert::kFriendRequest);
  settle();
  EXPECT_EQ((std::vector<std::string>{"3/0/1", "3/2/1"}), pending());
  EXPECT_EQ(StatusBarView::kFriendRequestAnswerText, stripText());
  // Two notices carry the id "3". The older one, of type 0, goes and the answer of type 2 stays.
  handle_->removeAlertById("3");
  settle();
  EXPECT_EQ((std::vector<std::string>{"3/2/1"}), pending());
  handle_->cleanup();
  settle();
  EXPECT_TRUE(pending().empty());
}

TEST_F(StatusBarNoticesTest, TheLastRemovalSendsTheStripUpAndANewNoticeRaisesItFromBelow) {
  EXPECT_TRUE(handle_->customView().isHidden());
  handle_->addAlert(notice(DMAlert::kFriendRequest, "1"));
  env_.runUntilIdle();
  // Rising: placed below the bar, moving up.
  EXPECT_FALSE(handle_->customView().isHidden());
  settle();
  EXPECT_TRUE(stripShown());
  handle_->removeAlertById("1");
  settle();
  EXPECT_TRUE(handle_->customView().isHidden());
  EXPECT_TRUE(handle_->barView().isHidden());
  EXPECT_EQ(StatusBarHandle::frameAbove(), handle_->customView().frame());
  handle_->addAlert(notice(DMAlert::kPersonalMessage, "2", "乙"));
  settle();
  EXPECT_TRUE(stripShown());
  EXPECT_EQ("乙 (1)", stripText());
  // A notice that comes in while the strip leaves keeps it up.
  handle_->removeAlertById("2");
  // Running until idle, and not settling, keeps the strip on its way out. Settling would let it
  // finish leaving, as after the first removal, and the next notice would meet a hidden strip.
  env_.runUntilIdle();
  handle_->addAlert(notice(DMAlert::kPersonalMessage, "5", "丙"));
  settle();
  EXPECT_TRUE(stripShown());
}

// A tap opens what the notice is about and removes exactly the tapped notice.
TEST_F(StatusBarNoticesTest, ATapOpensItsScreenByKind) {
  struct Case {
    int type;
    std::vector<int> broadcasts;  // in order
    bool becomesCurrentPage;
  };
  const Case cases[] = {
      {DMAlert::kPersonalMessage, {kTaskMsgShowMainPage, kTaskMsgOpenChat}, true},
      {DMAlert::kFriendRequest, {kTaskMsgShowMainPage, kTaskMsgOpenFriendRequests}, true},
      {DMAlert::kFriendRequestAnswer, {kTaskMsgShowMainPage, kTaskMsgOpenFriendRequestAnswers}, true},
      {DMAlert::kStrangerList, {kTaskMsgShowMainPage, kTaskMsgOpenChat}, true},
      {DMAlert::kGroupMessage, {kTaskMsgOpenGroup}, false},
      {DMAlert::kSilent, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    root_->results.clear();
    // Cleared for each case, so that a null expected for the group and silent kinds is not masked
    // by the page of the case before.
    handle_->setCurrentPageAlert(nullptr);
    // Another notice of the same person stays when the newest is tapped.
    auto other = notice(c.type == DMAlert::kFriendRequest ? DMAlert::kPersonalMessage : DMAlert::kFriendRequest, "9", "丁");
    // Both notices have the id "9", so their kinds must differ. Two of one kind would merge into a
    // single notice, and the tap would leave nothing behind to check.
    auto tapped = notice(c.type, "9", "丁");
    handle_->addAlert(other);
    handle_->addAlert(tapped);
    settle();
    tapStrip();
    std::vector<int> types;
    for (const auto& r : root_->results) types.push_back(r.type);
    EXPECT_EQ(c.broadcasts, types);
    for (const auto& r : root_->results) {
      if (r.type == kTaskMsgShowMainPage) {
        EXPECT_EQ(kTaskMsgShowMainPage, r.result);
        EXPECT_TRUE(r.arg.isNil());
      } else if (r.type == kTaskMsgOpenGroup) {
        EXPECT_EQ(1, r.result);
        EXPECT_EQ("9", r.arg.stringValue());
      } else {
        EXPECT_EQ(0, r.result);
        // Compares pointers: the very UserInfo of the tapped notice has to arrive.
        EXPECT_EQ(tapped->data.get(), r.arg.objectAs<UserInfo>().get());
      }
    }
    EXPECT_EQ(c.becomesCurrentPage ? tapped : nullptr, handle_->currentPageAlert());
    ASSERT_EQ(1u, handle_->alertArr().size());
    EXPECT_EQ(other, handle_->alertArr().front());
    handle_->cleanup();
    settle();
  }
}

TEST_F(StatusBarNoticesTest, TheStripDrawsItsTextOverTheRightHalfOfTheBar) {
  // The app's own top is white, as the home's is: the strip's black opaque bar covers it.
  auto top = ui::View::create(gfx::Rect(0, 0, 320, 64));
  top->setBackgroundColor(gfx::Color::white());
  window_->addSubview(top);
  handle_->addAlert(notice(DMAlert::kPersonalMessage, "7", "小明"));
  settle();
  auto image = controls_test::renderScreen("status-bar-notice");
  // The label starts at 195 + 19 = 214 and is 106 wide, so it ends at 320, the right edge of the
  // screen.
  const gfx::Rect label(195 + 19, 0, 106, 20);
  EXPECT_TRUE(controls_test::hasInk(*image, label, 255, 255, 255, 30)) << "the white text";
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(0, 2, 190, 16), 255, 255, 255, 30)) << "left half untouched";
  EXPECT_TRUE(controls_test::probe(*image, 100, 10).near(0, 0, 0, 10)) << "the bar is black";
  EXPECT_TRUE(controls_test::probe(*image, 100, 30).near(255, 255, 255, 10)) << "the app below it is not";
  // The icon: something other than the bar's black where it sits.
  bool icon = false;
  for (double x = 196; x < 211 && !icon; x += 1)
    icon = !controls_test::probe(*image, x, 9).near(0, 0, 0, 10);
  EXPECT_TRUE(icon);
}

}  // namespace
}  // namespace status_bar_notices_test
