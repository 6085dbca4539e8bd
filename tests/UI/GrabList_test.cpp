// The grab list and its row and alert: the countdown on the mock clock to a new request, the
// offers kept on top of the next reply, the grab line's count, the grab and its answers (the
// success alert leading to the chat, a refused grab removing the junior), the paid renewal with
// and without enough credits, the alert's name text (escaped, cut on a character), renders.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/PangoTextMeasurer.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/MasterDisciple/Controllers/GrabDiscipleController.h"
#include "UI/MasterDisciple/Controllers/MasterDiscipleController.h"
#include "UI/MasterDisciple/Models/MARecommendUser.h"
#include "UI/MasterDisciple/Views/GrabSuccessAlert.h"
#include "UI/MasterDisciple/Views/RecommandDiscipleCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"
#include "tests/UI/RecordingPostsEngine.h"

namespace grab_list_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// Serves as both the account's and the student's id, so the session belongs to one person.
constexpr const char* kMe = "20001";

// A bus that records what the list sends and answers the credits cost of a renewal.
class GrabBus : public controls_test::RecordingBus {
 public:
  // The message is recorded before it is answered, so a test can read it through of() whatever the
  // answer is. The hook is moved on to the base class and must not be used after that. Types other
  // than the credits query get an empty value.
  Value handMessage(int type, Value arg, TaskHook hook) override {
    RecordingBus::handMessage(type, arg, std::move(hook));
    if (type == kTaskMsgActionCredits) return cost;
    return Value();
  }
  // Empty until a test sets it, which stands for a renewal with no cost stored.
  Value cost;
};

// Builds one entry as the server lists it; the same form serves as an offer from the board. The
// avatar path is derived from the id, and sex 2, the default, gives the female mark.
Value junior(const std::string& id, const std::string& name, int taskCount, int sex = 2) {
  return Value::dictionary({{"id", Value(id)},
                            {"name", Value(name)},
                            {"avatar", Value("/files/avatars/" + id + ".jpg")},
                            {"sex", Value(sex)},
                            {"school_name", Value("演示大学")},
                            {"task_count", Value(taskCount)}});
}

// An absent remainTime leaves the "remain_time" key out altogether, so a reply without a time can
// be told from one that carries 0. The time is in milliseconds.
Value listReply(std::vector<Value> juniors, int total, Value remainTime) {
  Value list = Value::array();
  for (auto& j : juniors) list.append(j);
  Value users = Value::dictionary({{"total_count", Value(total)}, {"list", list}});
  if (remainTime.isPresent()) users.set("remain_time", remainTime);
  return Value::dictionary({{"maRecommendUsers", users}});
}

// Keeps the order of the list, so one comparison covers both which juniors are there and where
// they stand.
std::vector<std::string> idsOf(const GrabDiscipleController& list) {
  std::vector<std::string> out;
  for (const auto& u : list.userList()) out.push_back(u->user_id);
  return out;
}

template <class T>
T* firstViewOf(ui::View& root) {
  // Depth first, beginning with the root itself, so the topmost match along the first branch wins.
  // The pointer still belongs to the view tree and is good only as long as the view stays in it;
  // null means that no such view is shown.
  if (auto* hit = dynamic_cast<T*>(&root)) return hit;
  for (const auto& sub : root.subviews()) {
    if (auto* hit = firstViewOf<T>(*sub)) return hit;
  }
  return nullptr;
}

// The screen's two ways out are replaced: messages go to bus_ and posts to engine_, which record
// them. No server replies here, so a test plays the reply itself with answer() and then looks at
// the list, the toast or the window.
class GrabListTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Whatever session an earlier test left is dropped first, so the account and student below go
    // into a new one.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"school_group_id", "1001"}}));
    // The toast is shared by the whole process and its label keeps the last text, which would
    // otherwise pass for a message of this test.
    TabrinToast::instance()->msgLabel().setText("");
    Global::registerMessageHandle(bus_);
    RequestEngineCalls::setBackendForTesting(engine_);
  }
  void TearDown() override {
    // The screen goes before the clock runs on, so the test no longer holds it while the remaining
    // work is done.
    home_.reset();
    // Toasts still queued would show in the next test.
    settle();
    // Taken out before the fixture, and engine_ with it, is destroyed.
    RequestEngineCalls::setBackendForTesting(nullptr);
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
  }
  // The home as the grid opens it, with the grab list shown.
  GrabDiscipleController& open(Value offer = Value()) {
    home_ = base::make<MasterDiscipleController>();
    // Handed over before the screen is shown, so the offer is already in the list while the first
    // request is out. The reference returned by open() is valid only as long as home_ holds this
    // controller.
    if (offer.isPresent()) home_->initWithRecommendUser(offer);
    show(home_);
    return *home_->grabController();
  }
  // The list's results as the bus hands them to the screens, newest first; no settle, so a
  // running countdown does not move.
  void answer(int type, int result, Value arg) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    env_.runUntilIdle();
  }
  // The URLs of the list requests in the order they were sent. Their number tells whether the
  // screen asked again, by itself or after a paid renewal.
  std::vector<std::string> listRequests() const {
    std::vector<std::string> out;
    for (const auto& v : bus_->of(kTaskMsgRecommendDisciples)) out.push_back(v.stringValue());
    return out;
  }
  // The name and the last number are fixed; only the credits matter to the tests, which compare
  // them with the cost given by bus_.
  void setCredits(int credits) {
    CampusSingleton::sharedInstance()->setCreditInfo(base::make<DMCreditsInfo>("学霸", credits, 3));
  }
  // Taps the confirm button of the renewal dialog now on screen.
  void confirmRenewal() {
    // A failed ASSERT here leaves only this helper, not the test that called it, so the checks
    // after the call still run and may fail as well.
    auto* dialog = firstViewOf<MaskView>(*window_);
    ASSERT_TRUE(dialog && dialog->confirmbutton());
    ASSERT_TRUE(driver_->tap(*dialog->confirmbutton()));
    env_.runUntilIdle();
    env_.fastForwardBy(1.0);
  }
  // Reads the label, which keeps its text until the next one is set. A test that expects the same
  // toast twice has to clear it in between.
  static std::string toastText() { return TabrinToast::instance()->msgLabel().text(); }

  // The concrete type is kept so that tests can set the cost and read the records. Each test runs
  // on a fixture of its own, so both recorders start out empty.
  std::shared_ptr<GrabBus> bus_ = base::make<GrabBus>();
  std::shared_ptr<screen_test::RecordingPostsEngine> engine_ = std::make_shared<screen_test::RecordingPostsEngine>();
  std::shared_ptr<MasterDiscipleController> home_;
};

// The time left is 125000 milliseconds, or 125 seconds, shown as 02:05. The steps of 1, 63 and 61
// seconds add up to exactly 125, so the last one lands on zero.
TEST_F(GrabListTest, CountdownRunsOnTheClockToANewRequest) {
  auto& list = open();
  ASSERT_EQ(listRequests(), std::vector<std::string>{ApiURL::user("/campus/recommand?limit=20")});
  EXPECT_EQ(list.stateLabel()->text(), "正在刷新...");

  answer(kTaskMsgRecommendDisciples, 0, listReply({junior("20002", "演示同学乙", 1)}, 3, Value(125000.0)));
  EXPECT_EQ(list.stateLabel()->text(), "刷新倒计时 02:05");
  env_.fastForwardBy(1.0);
  EXPECT_EQ(list.stateLabel()->text(), "刷新倒计时 02:04");
  // 64 seconds have gone by now, and 125 - 64 = 61 is shown as 01:01.
  env_.fastForwardBy(63.0);
  EXPECT_EQ(list.stateLabel()->text(), "刷新倒计时 01:01");
  EXPECT_EQ(listRequests().size(), 1u);
  env_.fastForwardBy(61.0);
  EXPECT_EQ(listRequests().size(), 2u) << "at zero the list is asked again";
  EXPECT_EQ(list.stateLabel()->text(), "正在刷新...");
  // The old juniors go as soon as the new request is sent, not when its reply comes.
  EXPECT_TRUE(list.userList().empty());
  env_.fastForwardBy(5.0);
  EXPECT_EQ(listRequests().size(), 2u) << "the timer stopped at zero";
}

// The four cases are no time at all, less than a whole second (999 ms), a zero given as text, and
// a negative time. If one of them started a countdown, it would reach zero within the 3 seconds
// and send a second request.
TEST_F(GrabListTest, NoOrShortRenewalTimeShowsZeroWithoutCountdown) {
  auto& list = open();
  for (Value remain : {Value(), Value(999), Value("0"), Value(-5000)}) {
    SCOPED_TRACE(remain.description());
    answer(kTaskMsgRecommendDisciples, 0, listReply({junior("20002", "乙", 0)}, 3, remain));
    EXPECT_EQ(list.stateLabel()->text(), "刷新倒计时 00:00");
    env_.fastForwardBy(3.0);
    EXPECT_EQ(listRequests().size(), 1u);
  }
}

// Result 96 has a message of its own about credits; the other failure tried here, 1, gets the one
// about the network.
TEST_F(GrabListTest, FailedListTellsWhyAndKeepsRefreshing) {
  auto& list = open();
  const struct {
    int result;
    const char* toast;
  } cases[] = {{96, "亲,你的积分不够哟~"}, {1, "亲,网络超时,请稍后再试!"}};
  for (const auto& c : cases) {
    // Without this the text of the first case would still be there, and a second failure that
    // showed nothing could not be told from one that showed the wrong toast.
    TabrinToast::instance()->msgLabel().setText("");
    answer(kTaskMsgRecommendDisciples, c.result, Value::dictionary());
    env_.fastForwardBy(1.0);
    EXPECT_EQ(toastText(), c.toast);
    settle();
    // A failure brings no time to count down from, so the line stays as it was when the request
    // went out.
    EXPECT_EQ(list.stateLabel()->text(), "正在刷新...");
    EXPECT_TRUE(list.userList().empty());
  }
}

// Follows an offer through three stages: before the first reply, when that reply is merged with
// it, and after the reply. The list never holds a junior twice; when two records meet, the one
// with the larger task_count is kept, and on equal counts the newer offer.
TEST_F(GrabListTest, OffersStayOnTopOfTheNextReplyAndKeepTheLargerTaskCount) {
  auto& list = open(junior("20005", "甲offer", 0));
  // A second offer from the board while the first reply is still out.
  answer(kTaskMsgGrabDiscipleTapped, 0, junior("20007", "丁offer", 0));
  // The latest offer comes first, and both are visible although no reply has arrived.
  EXPECT_EQ(idsOf(list), (std::vector<std::string>{"20007", "20005"}));

  // 20005 is listed with a larger count; 20003 too, but with a smaller one than the offer below.
  answer(kTaskMsgRecommendDisciples, 0,
         listReply({junior("20002", "乙", 0), junior("20005", "甲", 3), junior("20003", "丙", 1)}, 5, Value()));
  // The two offers keep their places at the top, and the listed juniors follow in the reply's
  // order. 20005 is in both, so it appears once, among the offers, but with the listed record: 3
  // against the offer's 0.
  EXPECT_EQ(idsOf(list), (std::vector<std::string>{"20007", "20005", "20002", "20003"}));
  EXPECT_EQ(list.userList()[1]->task_count, 3) << "the listed entry grabbed more often stays";
  EXPECT_EQ(list.userList()[1]->name, "甲");
  EXPECT_TRUE(list.cachedUserList().empty()) << "after a reply the offers are placed for good";

  // An offer after the reply: on top at once; a listed one moves up with the larger count kept.
  answer(kTaskMsgGrabDiscipleTapped, 0, junior("20003", "丙offer", 2));
  // 20003 was last with count 1. The offer's 2 is larger, so its record replaces the listed one
  // and moves to the front.
  EXPECT_EQ(idsOf(list), (std::vector<std::string>{"20003", "20007", "20005", "20002"}));
  EXPECT_EQ(list.userList()[0]->task_count, 2);
  EXPECT_EQ(list.userList()[0]->name, "丙offer");
  answer(kTaskMsgGrabDiscipleTapped, 0, junior("20003", "丙again", 2));
  EXPECT_EQ(list.userList()[0]->name, "丙again") << "equal counts take the new record";
  // Offering the junior at the top again replaces the record in place of adding a row.
  EXPECT_EQ(idsOf(list).size(), 4u);

  // The next reply no longer carries the offers.
  answer(kTaskMsgRecommendDisciples, 0, listReply({junior("20002", "乙", 0)}, 5, Value()));
  EXPECT_EQ(idsOf(list), std::vector<std::string>{"20002"});
}

// The number is the total less the junior's task count: 3 - 1 = 2. A total of zero or less counts
// as not given and shows 5 whatever the task count is, as the case with 4 proves.
TEST_F(GrabListTest, GrabLineCountsThePlacesLeft) {
  const struct {
    int total, taskCount;
    const char* shown;
  } cases[] = {{3, 1, "还可以被2人抢"}, {0, 4, "还可以被5人抢"}, {-1, 0, "还可以被5人抢"}, {2, 3, "还可以被-1人抢"}};
  // The cell is filled directly, without a table or a screen around it.
  auto cell = base::make<RecommandDiscipleCell>(ui::TableViewCellStyle::Default, RecommandDiscipleCell::kIdentifier);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    auto user = base::make<MARecommendUser>();
    user->convertFromDictionary(junior("20002", "乙", c.taskCount));
    cell->updateWithRecommendUser(user, c.total);
    EXPECT_EQ(cell->grabInfoLabel()->plainText(), c.shown);
    // The plain text has no markup, so the style that sets the count apart can only be found in
    // the html.
    EXPECT_NE(cell->grabInfoLabel()->html().find("grabCountText"), std::string::npos);
  }
  EXPECT_EQ(RecommandDiscipleCell::cellHeight(), 70);
}

// Code 2 alone gives the female mark. The others tried, including 7, fall back to the male one.
TEST_F(GrabListTest, SexMarkFollowsTheCode) {
  auto cell = base::make<RecommandDiscipleCell>(ui::TableViewCellStyle::Default, RecommandDiscipleCell::kIdentifier);
  for (const auto& [sex, image] : std::vector<std::pair<int, std::string>>{
           {2, "common_female_clear"}, {0, "common_male_clear"}, {1, "common_male_clear"}, {7, "common_male_clear"}}) {
    cell->setUser(UserInfo::userInfoWithUserID("20002", "乙", ""), sex);
    EXPECT_EQ(cell->sexImageName(), image) << sex;
    // The mark starts where the name ends, so its place depends on the name label having been
    // sized for the current name.
    EXPECT_EQ(cell->sexView()->frame().minX(), cell->nameLabel()->frame().maxX());
    EXPECT_EQ(cell->sexView()->frame().minY(), cell->nameLabel()->frame().minY());
  }
}

TEST_F(GrabListTest, GrabAnsweredZeroOpensTheAlertWhoseConquerButtonOpensTheChat) {
  auto& list = open();
  answer(kTaskMsgRecommendDisciples, 0, listReply({junior("20002", "演示同学乙", 1), junior("20003", "丙", 0)}, 3, Value()));
  // Lets the new rows come on screen, so that the table has a cell to hand out and the button can
  // be tapped.
  settle();
  auto* table = list.userTable();
  ASSERT_TRUE(table);
  auto cell = std::dynamic_pointer_cast<RecommandDiscipleCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver_->tap(*cell->grabBtn()));
  env_.runUntilIdle();
  ASSERT_EQ(engine_->posts.size(), 1u);
  // The junior's id is part of the address; the post is recorded and stays unanswered until the
  // test answers it below.
  EXPECT_EQ(engine_->posts[0], (std::pair<int, std::string>{kTaskMsgGrabDisciple, ApiURL::user("/task/0/grab/20002")}));
  // Between the post and its answer the list remembers whom it is grabbing and shows the progress
  // sign. The answer itself carries no junior, so the alert's user must come from this memory.
  ASSERT_TRUE(list.grabbingUser());
  EXPECT_TRUE(list.progressHUB()->isShowing());

  answer(kTaskMsgGrabDisciple, 0, Value::dictionary());
  settle();
  EXPECT_FALSE(list.progressHUB()->isShowing());
  EXPECT_FALSE(list.grabbingUser());
  // The grabbed junior leaves the list without a new request; the others stay.
  EXPECT_EQ(idsOf(list), std::vector<std::string>{"20003"});
  auto* alert = firstViewOf<GrabSuccessAlert>(*window_);
  ASSERT_TRUE(alert);
  ASSERT_TRUE(alert->user());
  EXPECT_EQ(alert->user()->user_id, "20002");
  EXPECT_NE(alert->tipLabel()->plainText().find("演示同学乙"), std::string::npos);

  ASSERT_TRUE(driver_->tap(*alert->chatButton()));
  settle();
  EXPECT_FALSE(firstViewOf<GrabSuccessAlert>(*window_)) << "the alert closed";
  auto top = nav_->topViewController();
  ASSERT_TRUE(top);
  // Compared by class name, which needs no header of the chat screen.
  EXPECT_EQ(top->className(), "ChatRoomContainerController");
}

// The row and its button are separate targets: a tap beside the button must open the space and
// send no post.
TEST_F(GrabListTest, ATappedRowOpensTheJuniorsSpace) {
  auto& list = open();
  answer(kTaskMsgRecommendDisciples, 0, listReply({junior("20002", "演示同学乙", 1)}, 3, Value()));
  settle();
  auto cell = list.userTable()->cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  // Outside the grab button: on the school line.
  auto row = std::dynamic_pointer_cast<RecommandDiscipleCell>(cell);
  ASSERT_TRUE(driver_->tap(*row->schoolLabel()));
  settle();
  EXPECT_TRUE(engine_->posts.empty()) << "no grab";
  auto top = nav_->topViewController();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->className(), "SpaceContainerController");
}

// Results 434, 435 and 436 mean that this junior is out of reach, so the row goes. After 500 or 1
// the row stays and can be tried again. In both cases the grab is over and no success alert
// appears.
TEST_F(GrabListTest, RefusedGrabsRemoveTheJuniorOtherFailuresKeepIt) {
  auto& list = open();
  const struct {
    int result;
    bool removed;
  } cases[] = {{435, true}, {434, true}, {436, true}, {500, false}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // Every pass starts from a new reply, which puts 20009 back in the first row after a pass that
    // removed it.
    answer(kTaskMsgRecommendDisciples, 0, listReply({junior("20009", "屏蔽者", 0), junior("20002", "乙", 0)}, 3, Value()));
    auto cell = std::dynamic_pointer_cast<RecommandDiscipleCell>(list.userTable()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    // Called directly, without a tap, so the loop does not depend on where the row lies or whether
    // an earlier toast covers it.
    list.grabDiscipleOnCell(*cell);
    answer(kTaskMsgGrabDisciple, c.result, Value::dictionary());
    EXPECT_EQ(idsOf(list).size(), c.removed ? 1u : 2u);
    // 20002 is last whether one or two rows remain, so this shows that the junior removed was the
    // one grabbed.
    EXPECT_EQ(idsOf(list).back(), "20002");
    EXPECT_FALSE(list.grabbingUser());
    EXPECT_FALSE(firstViewOf<GrabSuccessAlert>(*window_));
  }
}

TEST_F(GrabListTest, PaidRenewalChecksTheCreditsFirst) {
  auto& list = open();
  answer(kTaskMsgRecommendDisciples, 0, listReply({junior("20002", "乙", 0)}, 3, Value()));
  // Given as text, yet it has to be compared with the credits as a number.
  bus_->cost = Value("20");

  // Not enough credits: the toast and no request.
  setCredits(19);
  ASSERT_TRUE(driver_->tap(*list.refreshButton()));
  env_.runUntilIdle();
  auto* dialog = firstViewOf<MaskView>(*window_);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->contentLabel().plainText(), "消耗 20 积分立即刷新吗？");
  confirmRenewal();
  EXPECT_EQ(toastText(), "亲，你的积分不够哟~");
  EXPECT_EQ(listRequests().size(), 1u);
  // A renewal that was turned down leaves the juniors where they are.
  EXPECT_EQ(idsOf(list).size(), 1u);

  // Enough: the list empties and asks with the cost.
  settle();
  // Exactly the cost is enough, so together with the 19 above this fixes the limit from both
  // sides.
  setCredits(20);
  ASSERT_TRUE(driver_->tap(*list.refreshButton()));
  env_.runUntilIdle();
  confirmRenewal();
  ASSERT_EQ(listRequests().size(), 2u);
  // The flag and the credit mark a paid request; the first, free one carried neither.
  EXPECT_EQ(listRequests()[1], ApiURL::user("/campus/recommand?limit=20&flag=1&credit=20"));
  EXPECT_TRUE(list.userList().empty());
  EXPECT_EQ(list.stateLabel()->text(), "正在刷新...");

  // No cost stored: asked with 0 and sent with 0.
  settle();
  bus_->cost = Value();
  // With no credits and no cost the check still passes, since 0 covers 0.
  setCredits(0);
  ASSERT_TRUE(driver_->tap(*list.refreshButton()));
  env_.runUntilIdle();
  confirmRenewal();
  ASSERT_EQ(listRequests().size(), 3u);
  EXPECT_EQ(listRequests()[2], ApiURL::user("/campus/recommand?limit=20&flag=1&credit=0"));
}

// The limit is ten UTF-16 units, not bytes or characters. Eleven characters are cut to ten and
// dots. In the emoji case nine characters and a pair make eleven units, so the cut at ten would
// split the pair, and the text stops after nine.
TEST_F(GrabListTest, AlertNamesAreEscapedAndCutOnACharacter) {
  const std::string ten = "一二三四五六七八九十";
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"<b>x", "<b>x"},
      {ten, ten},
      {ten + "多", ten + "..."},
      // The tenth unit is the first half of a pair: the cut keeps the character whole.
      {"一二三四五六七八九😀尾", "一二三四五六七八九..."},
      {"a&b\"c'", "a&b\"c'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto alert = base::make<GrabSuccessAlert>(gfx::Screen::applicationFrame());
    alert->setUser(UserInfo::userInfoWithUserID("20002", c.name, ""));
    const std::string text = alert->tipLabel()->plainText();
    // The plain text is what is left once the markup has been read. A name such as "<b>x" is found
    // here in full only if it was escaped on its way into the html; otherwise its tag would be
    // taken as markup.
    EXPECT_NE(text.find("恭喜您已抢占" + c.shown + "的先机"), std::string::npos) << text;
    EXPECT_NE(text.find("征服值达到100%，"), std::string::npos) << text;
  }
  // The same user again, or none, keeps the text.
  auto alert = base::make<GrabSuccessAlert>(gfx::Screen::applicationFrame());
  auto user = UserInfo::userInfoWithUserID("20002", "乙", "");
  alert->setUser(user);
  const std::string before = alert->tipLabel()->html();
  // No user is ignored: the call clears neither the text nor the user already set.
  alert->setUser(nullptr);
  EXPECT_EQ(alert->tipLabel()->html(), before);
  EXPECT_EQ(alert->user(), user);
}

TEST_F(GrabListTest, ConquerHandsTheJuniorOverBeforeTheAlertCloses) {
  struct Chat : GrabSuccessAlertDelegate {
    // Notes whether an alert is up at the very moment of the call, which cannot be found out
    // afterwards. A missing user is recorded as an empty id.
    void chatWithUser(const std::shared_ptr<UserInfo>& user) override {
      users.push_back(user ? user->user_id : "");
      stillShown.push_back(BaseAlertView::isShow());
    }
    std::vector<std::string> users;
    std::vector<bool> stillShown;
  };
  auto chat = std::make_shared<Chat>();
  auto alert = base::make<GrabSuccessAlert>(gfx::Screen::applicationFrame());
  alert->setUser(UserInfo::userInfoWithUserID("20002", "乙", ""));
  alert->setDelegate(chat);
  alert->show();
  settle();
  ASSERT_TRUE(driver_->tap(*alert->chatButton()));
  settle();
  // Exactly one entry: the tap hands the junior over once, and closing the alert does not do it
  // again.
  EXPECT_EQ(chat->users, std::vector<std::string>{"20002"});
  EXPECT_EQ(chat->stillShown, std::vector<bool>{true});
  EXPECT_FALSE(BaseAlertView::isShow());

  // "继续抢" only closes.
  auto again = base::make<GrabSuccessAlert>(gfx::Screen::applicationFrame());
  again->setUser(UserInfo::userInfoWithUserID("20003", "丙", ""));
  again->setDelegate(chat);
  again->show();
  settle();
  ASSERT_TRUE(driver_->tap(*again->continueButton()));
  settle();
  // Still the one call from the first alert, although this alert has the same delegate.
  EXPECT_EQ(chat->users.size(), 1u);
  EXPECT_FALSE(BaseAlertView::isShow());
}

// Where a view lies on the screen, in points.
gfx::Rect onScreen(const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); }

// Compares rendered pixels with the places the views report, so it catches views that are laid out
// correctly but drawn wrongly, hidden or covered. Colours are matched with a tolerance.
TEST_F(GrabListTest, RendersTheListAndTheSuccessAlert) {
  // Laid out with the app's own text measurement, as people see it.
  gfx::ScopedTextMeasurer pango(std::make_shared<gfx::PangoTextMeasurer>());
  auto& list = open();
  answer(kTaskMsgRecommendDisciples, 0,
         listReply({junior("20002", "演示同学乙", 1), junior("20003", "林小雨", 0, 1), junior("20004", "陈晓", 2)}, 3,
                   Value(125000.0)));
  // A short, fixed step instead of settle(), so that the countdown from 125 seconds has hardly
  // moved when the picture is taken.
  env_.fastForwardBy(0.5);
  window_->layoutIfNeeded();
  auto shot = controls_test::renderScreen("md-grab-list");
  ASSERT_TRUE(shot);
  // The banner, the state line's grey text and the renewal button's orange.
  auto banner = onScreen(*list.userTable()->tableHeaderView()->subviews()[0]);
  // Two points far apart, near the top in the middle and near the bottom on the left, so a picture
  // that is shifted or scaled wrongly does not match at both.
  for (const gfx::Point at : {gfx::Point(banner.midX(), banner.minY() + 10), gfx::Point(banner.minX() + 20, banner.maxY() - 20)}) {
    EXPECT_TRUE(controls_test::showsPictureAt(*shot, "grab_disciple_qiangxuemei_head.jpg", banner, at.x, at.y))
        << "the banner's photograph at " << at.x << "," << at.y << ": " << probe(*shot, at.x, at.y);
  }
  EXPECT_TRUE(hasInk(*shot, onScreen(*list.stateLabel()), 128, 128, 128, 60));
  auto refresh = onScreen(*list.refreshButton());
  EXPECT_FALSE(probe(*shot, refresh.midX(), refresh.midY()).clear());
  // Each row on screen (the third is cut by the panel's bottom): the orange grab button, the
  // grab line's orange count, the grey school line.
  for (std::size_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    auto cell = std::dynamic_pointer_cast<RecommandDiscipleCell>(list.userTable()->cellForRowAtIndexPath(ui::IndexPath(0, row)));
    ASSERT_TRUE(cell);
    auto grab = onScreen(*cell->grabBtn());
    EXPECT_TRUE(probe(*shot, grab.midX() - 12, grab.midY()).near(0xe8, 0x50, 0x3a, 40)) << probe(*shot, grab.midX() - 12, grab.midY());
    EXPECT_TRUE(hasInk(*shot, onScreen(*cell->grabInfoLabel()), 222, 130, 72, 50));
    EXPECT_TRUE(hasInk(*shot, onScreen(*cell->schoolLabel()), 128, 128, 128, 60));
  }

  // The alert after a grab of the first junior.
  auto first = std::dynamic_pointer_cast<RecommandDiscipleCell>(list.userTable()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  // The cell has to be on screen still: the list finds the junior to grab by way of it.
  list.grabDiscipleOnCell(*first);
  answer(kTaskMsgGrabDisciple, 0, Value::dictionary());
  env_.fastForwardBy(1.0);
  auto* alert = firstViewOf<GrabSuccessAlert>(*window_);
  ASSERT_TRUE(alert);
  auto success = controls_test::renderScreen("md-grab-success");
  ASSERT_TRUE(success);
  auto card = onScreen(*alert->contentView());
  EXPECT_EQ(card.width(), GrabSuccessAlert::kCardWidth);
  // 160 is half of the 320-point screen width.
  EXPECT_NEAR(card.midX(), 160, 1) << "centred";
  EXPECT_TRUE(hasInk(*success, onScreen(*alert->tipLabel()), 222, 130, 72, 50)) << "the name in its colour";
  auto conquer = onScreen(*alert->chatButton());
  auto keepOn = onScreen(*alert->continueButton());
  // The two buttons share the card without overlapping: the one that goes on grabbing ends before
  // 190, where this one starts.
  EXPECT_EQ(conquer.minX(), 190);
  EXPECT_LT(keepOn.maxX(), conquer.minX());
  EXPECT_GE(conquer.minY(), onScreen(*alert->tipLabel()).maxY()) << "the buttons under the text";
  EXPECT_LE(conquer.maxY(), card.maxY());
  EXPECT_TRUE(probe(*success, conquer.midX(), conquer.minY() + 3).near(0x0e, 0x7c, 0x8c, 40)) << probe(*success, conquer.midX(), conquer.minY() + 3);
}

// ---- against the demo server ----------------------------------------------------------------

class GrabListDemoTest : public apptest::DemoAppTest {
 protected:
  // Looked up anew at each call, and null as long as no home page is registered, which the test
  // asserts before it goes on.
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  }
  // Finds the row by the junior's id, since positions shift whenever one is removed. The row is
  // scrolled to the middle first, because the table may have no cell for a row outside its visible
  // part. Null if the junior is not listed.
  std::shared_ptr<RecommandDiscipleCell> rowOf(GrabDiscipleController& list, const std::string& id) {
    for (std::size_t i = 0; i < list.userList().size(); ++i) {
      if (list.userList()[i]->user_id != id) continue;
      list.userTable()->scrollToRowAtIndexPath(ui::IndexPath(0, i), ui::TableViewScrollPosition::Middle, false);
      settle();
      return std::dynamic_pointer_cast<RecommandDiscipleCell>(list.userTable()->cellForRowAtIndexPath(ui::IndexPath(0, i)));
    }
    return nullptr;
  }
};

// The replies come from a running server in their own time, so each step waits for a visible
// result and not for a fixed moment. The order matters: the refused grab comes first, because the
// successful one ends in the chat.
TEST_F(GrabListDemoTest, TheGridsEntryOpensTheDemoJuniorsAndGrabsThem) {
  logIn("20001");
  ASSERT_TRUE(home());
  // What a tap on the grid's tile does.
  home()->launcher()->launchingComponent(*home()->quickLaunchView(), 9);
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<MasterDiscipleController>(home()->navigationController()->topViewController()) != nullptr; }));
  auto screen = std::dynamic_pointer_cast<MasterDiscipleController>(home()->navigationController()->topViewController());
  auto list = screen->grabController();
  // The controller exists before its list does; the juniors can be checked only after the first
  // reply.
  ASSERT_TRUE(waitFor([&] { return list->requested(); }));
  for (const char* id : {"20011", "20014", "20005", "20009"}) {
    EXPECT_NE(std::find(idsOf(*list).begin(), idsOf(*list).end(), id), idsOf(*list).end()) << id;
  }
  EXPECT_EQ(list->total_count(), 3);
  // Only the start is compared. The countdown is already running, so the last digit depends on how
  // long the reply and the checks took.
  EXPECT_EQ(list->stateLabel()->text().rfind("刷新倒计时 02:0", 0), 0u) << list->stateLabel()->text();

  // The juniors' own pictures arrive from the download host.
  auto first = std::dynamic_pointer_cast<RecommandDiscipleCell>(list->userTable()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  const auto placeholder = gfx::Image::named("defaultAvatar");
  // The placeholder is an image too, so having one is not enough; it must have been replaced.
  ASSERT_TRUE(waitFor([&] { return first->avatarView()->image() && first->avatarView()->image() != placeholder; }));
  // The login's notice strip over the bar goes away by itself.
  settle(4.0);
  auto shot = controls_test::renderScreen("md-grab-list-demo");
  ASSERT_TRUE(shot);
  const gfx::Rect avatar = first->avatarView()->convertRectToView(first->avatarView()->bounds(), nullptr);
  EXPECT_FALSE(probe(*shot, avatar.midX(), avatar.midY()).clear());

  // 20009 blocked the user: removed, and the root says why.
  auto blocked = rowOf(*list, "20009");
  ASSERT_TRUE(blocked);
  tap(*blocked->grabBtn());
  // The grab in progress is cleared when its answer has been handled, whether it succeeded or not.
  ASSERT_TRUE(waitFor([&] { return !list->grabbingUser(); }));
  settle();
  // One copy for both iterators below, since idsOf() builds a new vector at each call.
  const auto ids = idsOf(*list);
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "20009"), ids.end());
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), "该用户屏蔽了你~");

  // 20011 is grabbed: the alert, and "征服TA" opens the chat with her.
  auto junior = rowOf(*list, "20011");
  ASSERT_TRUE(junior) << ::testing::PrintToString(idsOf(*list));
  tap(*junior->grabBtn());
  ASSERT_TRUE(waitFor([&] { return !list->grabbingUser(); }));
  settle(1.0);
  // Searched from the application's key window, where the alert is shown above the screens.
  auto* alert = firstViewOf<GrabSuccessAlert>(*ui::Application::sharedApplication().keyWindow());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->user()->user_id, "20011");
  tap(*alert->chatButton());
  ASSERT_TRUE(waitFor([&] {
    auto top = home()->navigationController()->topViewController();
    return top && top->className() == "ChatRoomContainerController";
  }));
}

}  // namespace
}  // namespace grab_list_test
