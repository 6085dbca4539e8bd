// The parts of a channel page: the countdown's texts, the poster's controls by state and
// playing, its description panel and reminder; the head's tab buttons and introduction; the
// programme the page follows on network time; the chat box's states and the offsets the page
// moves it by, the guest's refusal; the join sent once per page with a channel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/LocalNotification.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/Phiz/PhizsViews.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Theater/Controllers/ChannelDetailController.h"
#include "UI/Theater/Views/ChannelDetailHeadView.h"
#include "UI/Theater/Views/ChannelDetailHeadViewDelegate.h"
#include "UI/Theater/Views/ChannelIntroduceView.h"
#include "UI/Theater/Views/ChannelSwithBtn.h"
#include "UI/Theater/Views/TextSendBox.h"
#include "UI/Theater/Views/TextSendBoxDelegate.h"
#include "UI/Theater/Views/VideoPosterView.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"
#include "tests/UI/RecordingPostsEngine.h"

namespace channel_page_views_test {
namespace {

using base::Value;

// The cast drops fractions towards zero, so 1.5 s becomes "1500" and 0.0009 s becomes "0". The
// result is a decimal string because the schedule's time fields are filled with text.
std::string ms(double seconds) { return base::format("%lld", static_cast<long long>(seconds * 1000)); }

// Start and end are given in seconds of network time and stored as millisecond strings. A video is
// made even for an empty name, so a test may write to `video` without checking it first.
std::shared_ptr<DMSchedule> programme(const std::string& id, double start, double end, const std::string& name = "片") {
  auto s = base::make<DMSchedule>();
  s->schedule_id = id;
  s->start_time = ms(start);
  s->end_time = ms(end);
  s->video = base::make<DMVideo>();
  s->video->name = name;
  return s;
}

// The owner is "20002" while SetUp signs in "20001", so a page on this channel is a visitor's page
// until a test signs in as the owner. The list holds shared pointers, so the channel and the test
// see the same programme objects.
std::shared_ptr<DMChannel> channelWith(std::vector<std::shared_ptr<DMSchedule>> list) {
  auto c = base::make<DMChannel>();
  c->channel_id = "9001";
  c->group_id = "209001";
  c->channel_name = "演示频道";
  c->owner = UserInfo::userInfoWithUserID("20002", "演示同学乙", "");
  c->schedule_list = std::move(list);
  return c;
}

using RecordingEngine = screen_test::RecordingPostsEngine;

// Keeps the tab indexes in the order they arrive, so a missing, doubled or misplaced report shows
// up when the whole vector is compared.
class HeadListener : public ChannelDetailHeadViewDelegate {
 public:
  void switchChild(int index) override { children.push_back(index); }
  void touchView() override { ++touches; }
  std::vector<int> children;
  int touches = 0;
};

// Records texts and offsets apart from each other and in order of arrival; the offsets' number
// matters as much as their values, since a repeated state must add nothing.
class BoxListener : public TextSendBoxDelegate {
 public:
  void sendText(TextSendBox&, const std::string& text) override { texts.push_back(text); }
  void didChangeStateWithOffset(TextSendBox&, float offset) override { offsets.push_back(offset); }
  std::vector<std::string> texts;
  std::vector<float> offsets;
};

// The session, the reminders, the toast and the request backend are reached through static calls
// and outlive a test, so the fixture puts them into a known state before each one. gtest builds a
// new fixture per test, which gives every test an empty bus and an empty engine.
class ChannelPageViewsTest : public framework_test::FrameworkTest {
 protected:
  // The order counts: the old session is released before signIn fills the new one, otherwise the
  // account just set would be dropped with it. The toast's label is emptied because the shared
  // toast would still hold the words of an earlier test.
  void SetUp() override {
    FrameworkTest::SetUp();
    ui::LocalNotificationCenter::resetForTesting();
    CampusSingleton::releaseInstance();
    signIn("20001");
    Global::registerMessageHandle(bus_);
    RequestEngineCalls::setBackendForTesting(engine_);
    TabrinToast::instance()->msgLabel().setText("");
  }
  // After the base has torn down, the recording engine is withdrawn and the reminders and session
  // are dropped, so the next test starts without this one's account or alarms.
  void TearDown() override {
    FrameworkTest::TearDown();
    RequestEngineCalls::setBackendForTesting(nullptr);
    ui::LocalNotificationCenter::resetForTesting();
    CampusSingleton::releaseInstance();
  }
  // Sets both the account and the student record to the same id. It may be called again within a
  // test to change the user; pages made after that call are then judged against the new id.
  static void signIn(const std::string& userId) {
    auto account = base::make<DMAccount>();
    account->userID = userId;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", userId}, {"name", "演示同学甲"}}));
  }
  static double now() { return TabrinNetClock::networkTime(); }
  // Runs the test clock on by one second before reading, which gives the toast time to take its
  // text. Each call therefore also moves the time that programmes are measured against.
  std::string toastText() {
    env_.fastForwardBy(1);
    return TabrinToast::instance()->msgLabel().text();
  }

  std::shared_ptr<controls_test::RecordingBus> bus_ = std::make_shared<controls_test::RecordingBus>();
  std::shared_ptr<RecordingEngine> engine_ = std::make_shared<RecordingEngine>();
};

// ---- the poster ----------------------------------------------------------------------------

TEST_F(ChannelPageViewsTest, CountdownTextsLeaveOutZeroPartsAfterTheFirst) {
  // At most two units are shown and the rest is cut, not rounded: 90061 s is 1 day, 1 hour, 1
  // minute and 1 second and gives "1天1小时". 93540 s still gives that text with 59 minutes left
  // over. A second unit of zero is left out, as for 86400, but a plain 0 keeps its "0秒".
  const struct {
    long long seconds;
    const char* text;
  } cases[] = {
      {90061, "1天1小时"}, {86400, "1天"},  {86399, "23小时59分钟"}, {90000 + 59 * 60, "1天1小时"},
      {3661, "1小时1分钟"}, {3600, "1小时"}, {3599, "59分钟59秒"},  {61, "1分钟1秒"},
      {60, "1分钟"},       {59, "59秒"},    {1, "1秒"},            {0, "0秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(VideoPosterView::countdownText(c.seconds), c.text) << c.seconds;

  // The suffix follows the count's right edge, bottoms aligned.
  auto poster = VideoPosterView::loadFromLayout();
  ASSERT_TRUE(poster);
  poster->setChannelState(VideoPosterView::kStateNotStarted);
  EXPECT_EQ(poster->countTypeLabel()->text(), "后开始");
  // One second short of a day gives a long two-part text, so the suffix has to be placed by the
  // text's new width. The frames are read after this call for that reason.
  poster->updateCount(86399);
  EXPECT_EQ(poster->countDownLabel()->text(), "23小时59分钟");
  const gfx::Rect count = poster->countDownLabel()->frame();
  const gfx::Rect suffix = poster->countTypeLabel()->frame();
  EXPECT_DOUBLE_EQ(suffix.x(), count.maxX() + 5);
  EXPECT_DOUBLE_EQ(suffix.maxY(), count.maxY());
  poster->setChannelState(VideoPosterView::kStateOnAir);
  EXPECT_EQ(poster->countTypeLabel()->text(), "后结束");
  poster->setChannelState(VideoPosterView::kStateNothing);
  EXPECT_EQ(poster->countTypeLabel()->text(), "");
}

TEST_F(ChannelPageViewsTest, PosterControlsFollowStateAndPlaying) {
  // States are 0 for not started, 1 for on air and 2 for nothing. Playing makes a difference on
  // air, where it hides the description, play and countdown controls and shows the words at the
  // right; in state 0 the two rows are alike.
  const struct {
    int state;
    bool playing;
    bool descShown, playShown, countShown, rightShown;
    const char* right;
  } cases[] = {
      {0, false, true, false, true, false, ""},
      {0, true, true, false, true, false, ""},
      {1, false, true, true, true, true, ""},
      {1, true, false, false, false, true, "正在播放"},
      {2, false, true, false, false, false, ""},
  };
  // One poster goes through all rows, so a row also proves that controls hidden or shown by the
  // row before are set back. The last row follows the playing one and must take its words away
  // again.
  auto poster = VideoPosterView::loadFromLayout();
  ASSERT_TRUE(poster);
  for (const auto& c : cases) {
    SCOPED_TRACE(base::format("state %d playing %d", c.state, c.playing ? 1 : 0));
    poster->setChannelState(c.state);
    poster->setPlaying(c.playing);
    poster->update();
    EXPECT_EQ(!poster->showDescBtn()->isHidden(), c.descShown);
    EXPECT_EQ(!poster->playBtn()->isHidden(), c.playShown);
    EXPECT_EQ(!poster->countDownLabel()->isHidden(), c.countShown);
    EXPECT_EQ(!poster->countTypeLabel()->isHidden(), c.countShown);
    EXPECT_EQ(!poster->rightStateLabel()->isHidden(), c.rightShown);
    EXPECT_EQ(poster->rightStateLabel()->text(), c.right);
    // Tests the first character: an empty string has no words to measure against, so the rows
    // without them skip the layout check.
    if (*c.right) {
      // The programme's name takes the bar up to the state's words, not to their wider label
      // (it was cut with a fifth of the bar free).
      const gfx::Rect right = poster->rightStateLabel()->frame();
      // The words end at the label's right edge, so their left edge is that edge less their
      // measured width. With a label ending at 310 and words 60 wide this is 250, and the name's
      // label must then end between 240 and 250.
      const double words = right.maxX() - poster->rightStateLabel()->sizeThatFits(right.size).width;
      const double left = poster->leftStateLabel()->frame().maxX();
      EXPECT_LE(left, words) << "clear of " << c.right;
      EXPECT_GE(left, words - 10) << "up to " << c.right;
    }
  }
}

TEST_F(ChannelPageViewsTest, PosterShowsTheProgrammeAndItsDescriptionPanel) {
  auto poster = VideoPosterView::loadFromLayout();
  window_->addSubview(poster);
  // An hour ahead leaves ample room for a reminder, and the few seconds the test runs forward do
  // not bring the start near.
  const double start = now() + 3600;
  auto unnamed = programme("s1", start, start + 600, "");
  poster->updateWithSchedule(unnamed, nullptr);
  EXPECT_EQ(poster->leftStateLabel()->text().substr(0, 4), "    ") << "blanks for a missing name";
  EXPECT_NE(poster->leftStateLabel()->text().find(" 播放"), std::string::npos);
  // A null programme is valid input and stands for an empty schedule; the poster must replace the
  // previous name with its notice.
  poster->updateWithSchedule(nullptr, nullptr);
  EXPECT_EQ(poster->leftStateLabel()->text(), "暂无节目");

  // State 0: the panel offers the reminder; its alpha follows the reminder.
  auto future = programme("s2", start, start + 600, "好片");
  future->video->descrip = "一部好片";
  poster->updateWithSchedule(future, nullptr);
  poster->setChannelState(VideoPosterView::kStateNotStarted);
  poster->showDescription(*poster->showDescBtn());
  // Half a second lets the opening slide finish. The panel is then shifted up by exactly the state
  // bar's top, which is the height of the poster above the bar.
  env_.fastForwardBy(0.5);
  ASSERT_TRUE(poster->desctiptionView());
  EXPECT_DOUBLE_EQ(poster->desctiptionView()->transform().ty, -poster->stateBarView()->frame().y());
  EXPECT_EQ(poster->descriptionTitleLabel()->text(), "好片");
  EXPECT_EQ(poster->descriptionTextView()->text(), "一部好片");
  ASSERT_TRUE(poster->alarmButton());
  // Full alpha means the reminder can still be switched on, 0.6 that it is on. The play button
  // gives way through its alpha here, not through its hidden flag, so the two have to be checked
  // separately.
  EXPECT_DOUBLE_EQ(poster->alarmButton()->alpha(), 1.0);
  EXPECT_DOUBLE_EQ(poster->playBtn()->alpha(), 0.0);

  // The reminder: on, off, and refused once its moment has passed.
  poster->actionToAlarm(*poster->alarmButton());
  EXPECT_EQ(toastText(), "亲,节目提醒开启");
  // The flag is read from the programme itself, so the press must reach the schedule object and
  // not just change the button. The same action pressed again switches it off.
  EXPECT_TRUE(future->isAlert());
  EXPECT_DOUBLE_EQ(poster->alarmButton()->alpha(), 0.6);
  poster->actionToAlarm(*poster->alarmButton());
  EXPECT_EQ(toastText(), "亲,节目提醒关闭");
  EXPECT_FALSE(future->isAlert());
  EXPECT_DOUBLE_EQ(poster->alarmButton()->alpha(), 1.0);

  // A new programme closes the panel at once.
  auto soon = programme("s3", now() + 5, now() + 600);
  // The clock does not move between this call and the checks below it, so the open panel has to go
  // without its closing slide, and the play button has to be back at full alpha at the same
  // moment.
  poster->updateWithSchedule(soon, nullptr);
  EXPECT_FALSE(poster->desctiptionView());
  EXPECT_FALSE(poster->targetShowState());
  EXPECT_DOUBLE_EQ(poster->playBtn()->alpha(), 1.0);
  poster->showDescription(*poster->showDescBtn());
  // The programme is still 5 s from its start here, yet the reminder is refused as expired: a
  // reminder's moment lies ahead of the start, and for this programme it is already gone. A
  // refused press must leave the button at full alpha.
  poster->actionToAlarm(*poster->alarmButton());
  EXPECT_EQ(toastText(), "亲,节目已过期");
  EXPECT_DOUBLE_EQ(poster->alarmButton()->alpha(), 1.0);

  // Closing slides it back and drops it; on air there is no reminder to offer.
  poster->showDescription(*poster->showDescBtn());
  // showDescription works as a switch, so the call before this one closes the panel. The panel is
  // checked after the slide has had its half second.
  env_.fastForwardBy(0.5);
  EXPECT_FALSE(poster->desctiptionView());
  poster->setChannelState(VideoPosterView::kStateOnAir);
  poster->showDescription(*poster->showDescBtn());
  EXPECT_FALSE(poster->alarmButton());
  poster->removeFromSuperview();
}

// ---- the head ------------------------------------------------------------------------------

TEST_F(ChannelPageViewsTest, HeadTabsTellTheChildIndexAndTheIntroductionOpensOnce) {
  // The head's 236 points are made up of the poster's 203 and the 33 of the tab row below it.
  auto head = ChannelDetailHeadView::create(gfx::Rect(0, 0, 320, 236));
  auto listener = std::make_shared<HeadListener>();
  head->setDelegate(listener);
  window_->addSubview(head);
  EXPECT_EQ(head->videoPosterView()->frame(), gfx::Rect(0, 0, 320, 203));
  // A tab's child index is its tag less 1234: the tags 1234, 1235 and 1237 give 0, 1 and 3. The
  // gap at 1236 is why index 2 has no button. The three tabs share the width of 320 in thirds,
  // which are not exact in floating point and so are compared with a tolerance.
  const struct {
    const std::shared_ptr<ChannelSwithBtn>& button;
    const char* title;
    int tag;
    double x;
  } tabs[] = {{head->channelChatBtn(), "边看边聊", 1234, 0},
              {head->channelUsersBtn(), "频道成员", 1235, 320.0 / 3},
              {head->channelListBtn(), "节目列表", 1237, 640.0 / 3}};
  for (const auto& t : tabs) {
    EXPECT_EQ(t.button->titleForState(ui::kControlStateNormal), t.title);
    EXPECT_EQ(t.button->tag(), t.tag);
    EXPECT_NEAR(t.button->frame().x(), t.x, 1e-9);
    EXPECT_EQ(t.button->frame().y(), 203);
    EXPECT_EQ(t.button->frame().height(), 33);
  }
  EXPECT_TRUE(head->channelChatBtn()->isSwitchSelected());

  ASSERT_TRUE(driver_->tap(*head->channelListBtn()));
  EXPECT_EQ(listener->children, std::vector<int>{3});
  EXPECT_TRUE(head->channelListBtn()->isSwitchSelected());
  EXPECT_FALSE(head->channelChatBtn()->isSwitchSelected());
  // An index without a tab must not reach the delegate, while a valid index passed in code is
  // reported just as a tap is. The listener's vector shows both: it stays {3} here and grows to
  // {3, 0} below.
  head->switchBtnWithChild(2);
  EXPECT_EQ(listener->children, std::vector<int>{3}) << "index 2 has no tab";
  head->switchBtnWithChild(0);
  EXPECT_EQ(listener->children, (std::vector<int>{3, 0}));
  EXPECT_TRUE(head->channelChatBtn()->isSwitchSelected());
  // The point lies inside the poster's 320 by 203 area, above the tab row, so it counts as a touch
  // on the view and not as a change of tab.
  driver_->tap(gfx::Point(100, 100));
  EXPECT_EQ(listener->touches, 1) << "a touch on the poster";

  head->updateWithChannelInfo(channelWith({}));
  head->showChannelIntroduce(true);
  auto panel = head->introduceView();
  ASSERT_TRUE(panel);
  head->showChannelIntroduce(true);
  EXPECT_EQ(head->introduceView(), panel) << "the same flag again does nothing";
  // The panel keeps 12 points clear of the poster on every side: 320 - 24 = 296 and 203 - 24 =
  // 179.
  EXPECT_EQ(panel->frame(), gfx::Rect(12, 12, 296, 179));
  EXPECT_EQ(panel->channelNameLabel()->text(), "演示频道");
  // The poster is moved up by the head's whole height, not just its own 203. No time has to pass
  // for this check, since the transform holds its final value as soon as the slide begins.
  EXPECT_DOUBLE_EQ(head->videoPosterView()->transform().ty, -236);
  head->showChannelIntroduce(false);
  env_.fastForwardBy(0.5);
  EXPECT_FALSE(head->introduceView());
  EXPECT_TRUE(head->videoPosterView()->transform().isIdentity());
  head->removeFromSuperview();
}

// ---- the programme the page follows ----------------------------------------------------------

TEST_F(ChannelPageViewsTest, TheFirstProgrammeNotOverIsFollowed) {
  // Whole seconds pass through the millisecond strings and back without loss, so the targets can
  // be compared exactly as 32-bit integers. The margins of 10 s and more keep a row's state from
  // changing while the test runs.
  const double t = std::floor(now());
  // The target depends on the state: a future programme is counted to its start (t + 90), one on
  // air to its end (t + 50). Programmes already over are passed by, so the last two rows choose
  // the second entry, and a list with nothing left gives state 2 and no countdown.
  const struct {
    const char* what;
    std::vector<std::shared_ptr<DMSchedule>> list;
    const char* chosen;  // nullptr: none
    int state;
    double target;
  } cases[] = {
      {"no list", {}, nullptr, 2, 0},
      {"future", {programme("f", t + 90, t + 300)}, "f", 0, t + 90},
      {"on air", {programme("a", t - 10, t + 50)}, "a", 1, t + 50},
      {"over", {programme("o", t - 100, t - 10)}, nullptr, 2, 0},
      {"over, then on air", {programme("o", t - 100, t - 10), programme("a", t - 10, t + 50)}, "a", 1, t + 50},
      {"over, then future", {programme("o", t - 100, t - 10), programme("f", t + 90, t + 300)}, "f", 0, t + 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto page = base::make<ChannelDetailController>();
    page->initWithChannelInfo(channelWith(c.list));
    page->configNextSchedule();
    EXPECT_EQ(page->channelState(), c.state);
    if (c.chosen) {
      ASSERT_TRUE(page->nextSchedule());
      EXPECT_EQ(page->nextSchedule()->schedule_id, c.chosen);
      EXPECT_EQ(page->nextTimeInterval(), static_cast<std::uint32_t>(c.target));
      EXPECT_TRUE(page->isCounting());
    } else {
      EXPECT_FALSE(page->nextSchedule());
      EXPECT_FALSE(page->isCounting());
    }
    // Rows with a programme leave the page counting; the timer is stopped so that it does not run
    // on beside the pages of later rows.
    page->timerWrapper()->stopTimer();
  }
}

TEST_F(ChannelPageViewsTest, APageJoinsOnceWhenItHasAChannel) {
  auto none = base::make<ChannelDetailController>();
  // A null channel is accepted by the initialiser and must not lead to a request, as there would
  // be no channel id to put in its path.
  none->initWithChannelInfo(nullptr);
  EXPECT_TRUE(engine_->posts.empty()) << "a page without a channel joins nothing";
  auto byId = base::make<ChannelDetailController>();
  byId->initWithChannelId("9003");
  // The join goes out from the initialiser itself, before the page is shown. Its path carries the
  // signed-in user first and the channel's id after it.
  ASSERT_EQ(engine_->posts.size(), 1u);
  EXPECT_EQ(engine_->posts[0].first, kTaskMsgJoinChannel);
  EXPECT_NE(engine_->posts[0].second.find("/20001/movie/channel/9003/member/add"), std::string::npos);
  EXPECT_FALSE(byId->isMyChannel());
  // "20002" is the owner set by channelWith, so the next page belongs to the signed-in user. The
  // engine is not emptied in between: the count of 2 below is the visitor's join plus the owner's.
  signIn("20002");
  auto own = base::make<ChannelDetailController>();
  own->initWithChannelInfo(channelWith({}));
  EXPECT_TRUE(own->isMyChannel());
  EXPECT_EQ(engine_->posts.size(), 2u) << "the owner joins too";
}

// ---- the chat box ----------------------------------------------------------------------------

TEST_F(ChannelPageViewsTest, SendBoxReportsItsOffsetsAndThePageMovesIt) {
  auto page = base::make<ChannelDetailController>();
  page->initWithChannelInfo(channelWith({}));
  show(page);
  auto box = page->sendBox();
  ASSERT_TRUE(box);
  const double h = page->view()->bounds().height();
  // The box is 261 high, a bar of 45 and an emoji panel of 216. Closed, just the bar stands on the
  // page and the panel hangs below its edge. On a page 400 high the top is at 355 when closed and
  // at 139 when raised.
  EXPECT_EQ(box->frame(), gfx::Rect(0, h - 45, page->view()->bounds().width(), 261));
  auto listener = std::make_shared<BoxListener>();
  // A second box reports to the listener, so the page's own box keeps the delegate that moves it.
  auto spy = TextSendBox::create(gfx::Rect(0, 0, 320, 261));
  spy->setDelegate(listener);

  // The steps run in order on one box, each starting from the state the last one left. Keyboard
  // (1) and panel (2) both raise the box by 216, so changing from one to the other must not move
  // it. The last step goes through the page, whose touchView has to close the box.
  const struct {
    const char* step;
    std::function<void(TextSendBox&)> act;
    int state;
    double y;
  } steps[] = {
      {"keyboard", [](TextSendBox& b) { b.inputTextView()->becomeFirstResponder(); }, 1, h - 45 - 216},
      {"panel while typing", [](TextSendBox& b) { b.switchToState(TextSendBox::kStatePanel); }, 2, h - 45 - 216},
      {"panel again", [](TextSendBox& b) { b.switchToState(TextSendBox::kStatePanel); }, 2, h - 45 - 216},
      {"closed", [](TextSendBox& b) { b.switchToState(TextSendBox::kStateClosed); }, 0, h - 45},
      {"panel", [](TextSendBox& b) { b.emoButtonClick(*b.emoIconButton()); }, 2, h - 45 - 216},
      {"a touch on the head", [&page](TextSendBox&) { page->touchView(); }, 0, h - 45},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act(*box);
    env_.fastForwardBy(0.5);
    EXPECT_EQ(box->state(), s.state);
    EXPECT_DOUBLE_EQ(box->frame().y(), s.y);
    // Exactly one of the two icons is visible: the text icon while the panel is open, the emoji
    // icon in the other states.
    EXPECT_EQ(box->textIconButton()->isHidden(), s.state != 2);
    EXPECT_EQ(box->emoIconButton()->isHidden(), s.state == 2);
  }
  ASSERT_TRUE(box->phizsViews());
  EXPECT_EQ(box->phizsViews()->frame(), gfx::Rect(0, 45, box->frame().width(), 216));

  // The same steps on a box alone: what it reports, once per change.
  window_->addSubview(spy);
  spy->inputTextView()->becomeFirstResponder();
  spy->switchToState(TextSendBox::kStatePanel);
  spy->switchToState(TextSendBox::kStatePanel);
  spy->switchToState(TextSendBox::kStateClosed);
  env_.fastForwardBy(0.5);
  // Four calls give three reports. Going from keyboard to panel is reported although the offset
  // stays -216, because the state changed; asking for the panel a second time changes nothing and
  // is silent.
  EXPECT_EQ(listener->offsets, (std::vector<float>{-216, -216, 0}));
  spy->removeFromSuperview();
}

TEST_F(ChannelPageViewsTest, ReturnSendsClearsAndClosesAndEmojiAppend) {
  auto listener = std::make_shared<BoxListener>();
  auto box = TextSendBox::create(gfx::Rect(0, 0, 320, 261));
  box->setDelegate(listener);
  window_->addSubview(box);
  // The field has to hold the focus before anything is typed, as the shared keyboard types into
  // the first responder.
  box->inputTextView()->becomeFirstResponder();
  env_.fastForwardBy(0.5);
  ASSERT_TRUE(ui::Keyboard::shared().typeText("你好"));
  auto panel = PhizsViews::create(gfx::Rect(0, 0, 320, 216));
  // The box's callback is called directly, with a panel made just to fill the argument. Both codes
  // must be added at the end, behind the typed text.
  box->aPhizMeaning(*panel, "[微笑]");
  box->aPhizMeaning(*panel, "[大哭]");
  EXPECT_EQ(box->inputTextView()->text(), "你好[微笑][大哭]");
  // "[微笑]" shows as its picture; "[大哭]" names no emoji of the list and stays text.
  ASSERT_EQ(1u, box->inputTextView()->inlinePictures().size());
  // The picture's start is a byte offset, not a count of characters: the two characters before it
  // take three bytes each in UTF-8, so it starts at 6.
  EXPECT_EQ(std::string("你好").size(), box->inputTextView()->inlinePictures()[0].start);
  ui::Keyboard::shared().pressReturn();  // refused as an edit: it sends instead
  env_.fastForwardBy(0.5);
  // What is sent is the field's text with the emoji codes in it; the inline picture changes the
  // display and not the message.
  EXPECT_EQ(listener->texts, std::vector<std::string>{"你好[微笑][大哭]"});
  EXPECT_EQ(box->inputTextView()->text(), "") << "no line break stays behind";
  EXPECT_EQ(box->state(), TextSendBox::kStateClosed);
  EXPECT_FALSE(box->inputTextView()->isFirstResponder());
  // Called with the field already cleared by the first send. The box does not filter, so whoever
  // takes the text has to be ready for an empty string.
  box->actionSendText();
  EXPECT_EQ(listener->texts.back(), "") << "an empty field is handed over as it is";
  box->removeFromSuperview();
}

TEST_F(ChannelPageViewsTest, AGuestCannotTypeAndIsAskedToLogIn) {
  // Replaces the user signed in by SetUp: the id "0" with an empty student record is what makes
  // the session a guest's.
  CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", "0"}}));
  CampusSingleton::sharedInstance()->setStudent(Value());
  auto box = TextSendBox::create(gfx::Rect(0, 0, 320, 261));
  window_->addSubview(box);
  // The refusal is immediate, while the request to log in comes later. At 0.1 s nothing has been
  // sent; at 0.3 s in total the list holds a single 0, so the message came once and with result 0.
  EXPECT_FALSE(box->inputTextView()->becomeFirstResponder());
  env_.fastForwardBy(0.1);
  EXPECT_TRUE(rootResults(kTaskMsgGuestRefused).empty()) << "0.2 s later";
  env_.fastForwardBy(0.2);
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused), std::vector<int>{0});
  EXPECT_EQ(box->state(), TextSendBox::kStateClosed);
  box->removeFromSuperview();
}

}  // namespace
}  // namespace channel_page_views_test
