/*
 * Drives the process-wide board on a mock clock and checks what it shows at given moments. An
 * offer goes in through showBoard; if a student is set and the board is enabled and idle, it
 * slides in and runs through its states, otherwise it waits in msgQueue or, for a guest, is
 * dropped. Taps are seen as messages that reach a recording screen. Since the board outlives a
 * test, the fixture sets up the session first, then empties the queue and brings the enable count
 * back to zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/VXQueue.h"
#include "UI/Common/Views/GrabDiscipleBoard.h"
#include "tests/UI/ControlsTestSupport.h"

namespace grab_disciple_board_test {
namespace {

using controls_test::ControlsTest;
using controls_test::RecordingScreen;
using Board = GrabDiscipleBoard;

class GrabDiscipleBoardTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(base::Value::dictionary({{"userID", "20001"}}));
    session->setStudent(base::Value::dictionary({{"user_id", "20001"}}));
    // The board is one for the process: back to its state at creation.
    auto& b = board();
    // Emptied before the count is raised: an enabling request shows a queued offer, so one left by
    // an earlier test would appear here.
    b.msgQueue().clear();
    while (b.enableCount() < 0) b.requestEnable(true);
    while (b.enableCount() > 0) b.requestEnable(false);
    screen_ = base::make<RecordingScreen>();
  }
  void TearDown() override {
    // Runs while the screen and session are still there, so a cycle in progress finishes before
    // they go. One cycle takes about 6.5 seconds.
    env_.fastForwardBy(30);  // any cycle ends
    screen_.reset();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  static Board& board() { return *Board::instance(); }
  // A negative showTime leaves the "show_time" key out, which is a different case from a time of
  // 0.
  static base::Value offer(const std::string& name, int sex, int showTime) {
    auto o = base::Value::dictionary({{"name", name}, {"sex", sex}});
    if (showTime >= 0) o.set("show_time", showTime);
    return o;
  }
  std::string onBoard() const { return board().curData()["name"].stringValue(); }
  int taps() const {
    int n = 0;
    for (const auto& r : screen_->results) n += r.type == kTaskMsgGrabDiscipleTapped;
    return n;
  }

  std::shared_ptr<RecordingScreen> screen_;
};

// The second offer arrives while the first is on the board, so it has to wait for the whole cycle
// and the pause.
TEST_F(GrabDiscipleBoardTest, OneCycleThenThePauseThenTheNextOffer) {
  Board::showBoard(offer("甲", 0, 2500));
  Board::showBoard(offer("乙", 1, -1));
  EXPECT_EQ("甲", onBoard());
  EXPECT_EQ(window_.get(), board().boardView().superview());
  EXPECT_EQ(gfx::Rect(224, 64, 60, 100), board().boardView().frame());
  EXPECT_EQ(Board::kSlidingIn, board().boardState());
  EXPECT_EQ(gfx::Rect(27.5, 18.5, 5, 15), board().lineImage().frame());
  EXPECT_EQ(gfx::Rect(4, 28.5, 52, 52), board().flipContainerView().frame());
  struct Step {
    double at;
    int state;
  };
  // Slide 0.4, bounces 0.1 + 0.1, wait 1, flip 0.3, wait 1, flip 0.3, wait 3, leave 0.3.
  const Step steps[] = {{0.45, Board::kFirstBounce}, {0.55, Board::kSecondBounce},
                        {1.65, Board::kGrabFace},    {2.95, Board::kAvatarFace},
                        {6.25, Board::kLeaving},     {6.55, Board::kIdle}};
  double now = 0;
  for (const Step& s : steps) {
    // Each sample lies 0.05 after a change of state. The first bounce starts at 0.4, and the grab
    // face at 0.4 + 0.1 + 0.1 + 1 = 1.6, so it is read at 1.65.
    env_.fastForwardBy(s.at - now);
    now = s.at;
    EXPECT_EQ(s.state, board().boardState()) << "at " << s.at;
    if (s.state == Board::kFirstBounce) {
      EXPECT_EQ(25, board().lineImage().frame().height());
    }
    if (s.state == Board::kGrabFace) {
      EXPECT_EQ(&board().flipContainerView(), board().backView().superview());
    }
  }
  EXPECT_FALSE(board().isShowing());
  EXPECT_TRUE(board().scheduled());  // "show_time" 2500: a 2-second pause
  // The cycle ended at 6.5 and the pause ends at 8.5. This step reaches 8.45 and the next 8.65,
  // which a pause of a full 2.5 seconds would outlast.
  env_.fastForwardBy(1.9);
  EXPECT_FALSE(board().isShowing());
  env_.fastForwardBy(0.2);
  EXPECT_EQ("乙", onBoard());
  EXPECT_EQ(gfx::Color::fromRGB255(68, 177, 230), board().grabLabel().backgroundColor());
  EXPECT_EQ(gfx::Image::named("grab_disciple_default_male"), board().avatarView().image());
  EXPECT_EQ(&board().flipContainerView(), board().frontView().superview());
  // No "show_time": no pause after it.
  env_.fastForwardBy(6.5);
  EXPECT_FALSE(board().scheduled());
  EXPECT_EQ(0, taps());
}

// Requests are counted: after two off requests the first on request changes nothing, and the
// second shows the offer that was queued meanwhile.
TEST_F(GrabDiscipleBoardTest, OffRequestsBalanceOnRequests) {
  Board::enable(false);
  Board::enable(false);
  Board::showBoard(offer("甲", 0, 0));
  EXPECT_FALSE(board().isShowing());
  Board::enable(true);
  EXPECT_FALSE(board().enabled());
  EXPECT_FALSE(board().isShowing());
  Board::enable(true);
  EXPECT_TRUE(board().enabled());
  EXPECT_EQ("甲", onBoard());

  // Switching off while it shows sends it away; the offer is not queued again.
  env_.fastForwardBy(1);
  Board::enable(false);
  EXPECT_EQ(Board::kLeaving, board().boardState());
  Board::enable(true);
  env_.fastForwardBy(1);
  EXPECT_FALSE(board().isShowing());
  EXPECT_EQ(0u, board().msgQueue().length());
}

// The account stays set; the missing student alone makes the board drop the offer instead of
// queueing it.
TEST_F(GrabDiscipleBoardTest, GuestsNeverSeeOffers) {
  CampusSingleton::sharedInstance()->setStudent(base::Value());
  Board::showBoard(offer("甲", 0, 0));
  EXPECT_FALSE(board().isShowing());
  EXPECT_EQ(0u, board().msgQueue().length());
}

TEST_F(GrabDiscipleBoardTest, TapBroadcastsOnceAndThePendingWaitFindsNothingToDo) {
  Board::showBoard(offer("甲", 0, 0));
  env_.fastForwardBy(0.7);  // waiting after the second bounce
  ASSERT_EQ(Board::kSecondBounce, board().boardState());
  // The middle of the board, whose frame starts at 224,64 and measures 60 by 100.
  driver_->tap(gfx::Point(224 + 30, 64 + 50));
  env_.runUntilIdle();
  EXPECT_EQ(1, taps());
  EXPECT_EQ("甲", screen_->results.back().arg["name"].stringValue());
  EXPECT_EQ(Board::kLeaving, board().boardState());
  // Goes past 1.6, when the wait that was running at the tap would have started the flip.
  env_.fastForwardBy(5);
  EXPECT_EQ(Board::kIdle, board().boardState());
  EXPECT_FALSE(board().isShowing());
  EXPECT_EQ(1, taps());
}

TEST_F(GrabDiscipleBoardTest, LeavingDuringTheSlideInEndsTheCycle) {
  Board::showBoard(offer("甲", 0, 0));
  // A quarter of the way through the 0.4-second slide.
  env_.fastForwardBy(0.1);
  board().actionToControl();
  env_.runUntilIdle();
  EXPECT_EQ(Board::kLeaving, board().boardState());
  env_.fastForwardBy(0.5);
  EXPECT_EQ(Board::kIdle, board().boardState());
  env_.fastForwardBy(10);  // the interrupted slide-in started no bounce or flip
  EXPECT_EQ(Board::kIdle, board().boardState());
  EXPECT_FALSE(board().isShowing());
  EXPECT_FALSE(board().scheduled());
}

}  // namespace
}  // namespace grab_disciple_board_test
