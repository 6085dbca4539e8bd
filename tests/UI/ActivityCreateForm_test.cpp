// The create-activity form: the first failing check and its alert for a table of form states,
// the record and charge a valid form sends, the end day's last second, the players strip's
// cells, the options' sections, the organiser chooser, the results (players uploaded under the
// server's id, a failed upload retried without a second creation), a PNG with pixel probes,
// and two roads against the demo server: from a school's activity page, and a created activity
// opened from 活动天地's list into its detail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Activity/Controllers/ActiveDetailNewController.h"
#include "UI/Activity/Controllers/ActiveMainPageController.h"
#include "UI/Activity/Controllers/ActivityViewController.h"
#include "UI/Activity/Controllers/CreateActivityControllerNew.h"
#include "UI/Activity/Controllers/SelecteSponsorController.h"
#include "UI/Activity/Views/ActivityAttrItem.h"
#include "UI/Activity/Views/ActivityMemberView.h"
#include "UI/Activity/Views/CreateActivityFormViews.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/HomePageViewController.h"
#include "Toolkit/DateExtends.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace activity_create_form_test {
namespace {

using base::Value;
using controls_test::hasInk;
using Tag = CreateActivityView::Tag;

// Times in these tests are in seconds, and this is added to the current time to move by whole
// days. The record the form sends holds milliseconds instead.
constexpr double kDay = 86400;

// Only the id and the name are set. The id is what the strip's member list and the players upload
// are compared with.
std::shared_ptr<DMFriend> player(const std::string& id) {
  auto f = base::make<DMFriend>();
  f->serverId = id;
  f->name = "选手" + id;
  return f;
}

// Formatting with a day-only pattern drops the time of day, and parsing the text back gives the
// start of that day in the formatter's own time zone: 17:20 on a day becomes 00:00 of the same
// day. The result is dereferenced unchecked, which relies on the formatter reading its own output.
double midnightOf(double seconds) {
  auto f = base::DateFormatter::cached("yyyy.MM.dd");
  return *f->dateFromString(f->stringFromDate(seconds));
}

// The minute that holds `seconds`: what a start or end picked at that moment is.
double minuteOf(double seconds) { return std::floor(seconds / 60) * 60; }

// What a user does on the form, through its own controls.
struct FormDriver {
  // Held by reference, so the driver must not outlive the form. The fixture's driver() makes a new
  // one from the current form_ on each call.
  CreateActivityControllerNew& form;
  ui::Button& button(int tag) const { return *form.activityView()->buttonWithTag(tag); }
  // This flips the option rather than setting it. Options start unticked, and ticking one makes
  // its content required, so a single toggle on a valid form is enough to make a check fail.
  void toggle(int tag) const { form.activityView()->infoSelectAction(button(tag)); }
  void pickDay(int tag, double seconds) const {
    form.activityView()->timeSelectAction(button(tag));
    // An ASSERT leaves only this helper and the calling test goes on, which is also why the helper
    // has to return void.
    ASSERT_NE(form.datePicker(), nullptr);
    EXPECT_EQ(form.datePicker()->datePickerMode(), ui::DatePicker::Mode::DateAndTime) << "a day and its time";
    form.datePicker()->setDate(seconds);
    // The date reaches the form only here: the button opens the picker, setDate moves it, and this
    // confirms the choice. Picking the same tag again replaces the earlier value.
    form.doneSelectTime();
  }
  // Typed but not finished: the create button must still read it.
  void type(ui::TextField& field, const std::string& text) const { field.setText(text); }
  void describe(const std::string& text) const { form.activityView()->contentTextView().setText(text); }
  void choosePlayers(const std::vector<std::string>& ids) const {
    Value list = Value::array();
    // The cast to base::Object lets the Value carry the friend object itself, not a dictionary of
    // its fields.
    for (const auto& id : ids) list.append(Value(std::static_pointer_cast<base::Object>(player(id))));
    // The same call takes the friend picker's result, so players enter the form as a list under
    // FriendArr.
    form.confirmInviteFriend(Value::dictionary({{"FriendArr", list}}));
  }
  // A form that passes every check: a name, a description, today to tomorrow.
  void fillValid(double now) const {
    type(form.activityView()->themeTextFiled(), "周末篮球赛");
    describe("三对三，自带球");
    // A start of today passes the expiry check and an end one day later passes the order check. No
    // option is ticked, so no further content is required.
    pickDay(Tag::kBeginTime, now);
    pickDay(Tag::kEndTime, now + kDay);
  }
};

// Here no server answers. Messages the form sends land in the recording bus, and the tests play
// the server by calling handleMessage with a status, where 0 is success, and a reply. Each test
// opens a form with open(), drives it through driver(), and then reads the bus, the alert or the
// toast.
class ActivityCreateFormTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    StandInScreen::registerStandIns();
    // Alerts and the campus session live in process-wide objects, so both are dropped before the
    // new session is set up. Otherwise an alert or an account from an earlier test would show up
    // in this one.
    ui::AlertPresenter::resetForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    // The user id set here turns up in the paths the form's screens ask for, such as
    // /20001/enterprise/1/group/create.
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary(
        {{"user_id", "20001"}, {"name", "演示同学甲"}, {"group_id", "70001"}, {"avatar", "/a/20001.jpg"}}));
    Global::registerMessageHandle(bus_);
    // The toast label is shared and keeps its last text, so it is blanked to stop an old toast
    // from passing as a new one.
    TabrinToast::instance()->msgLabel().setText("");
    show(base::make<TabrinContainerController>());
  }
  void TearDown() override {
    // The form is released while the framework is still up. Left to the fixture's destructor, it
    // would go only after the base TearDown had run.
    form_.reset();
    ui::AlertPresenter::resetForTesting();
    FrameworkTest::TearDown();
  }
  // Creates the form by its class name, gives it its argument before the push, and keeps it in
  // form_, so driver() and the other helpers act on the form opened last. The leagueID key is left
  // out altogether when no league is given.
  std::shared_ptr<CreateActivityControllerNew> open(const std::string& league = "") {
    form_ = std::dynamic_pointer_cast<CreateActivityControllerNew>(
        base::Class::named("CreateActivityControllerNew")->createInstance());
    Value arg = Value::dictionary({{"schoolGroupId", "1001"}});
    if (!league.empty()) arg.set("leagueID", Value(league));
    form_->initWithJS(arg);
    nav_->pushViewController(form_, false);
    settle();
    return form_;
  }
  FormDriver driver() { return FormDriver{*form_}; }
  // Joins title, message and first button with bars, and gives an empty string when no alert is
  // up. An alert without a title therefore starts with a bar, as in "|请填写活动名称|OK".
  std::string alertText() const {
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    if (!alert) return "";
    return alert->title() + "|" + alert->message() + "|" + alert->buttonTitleAtIndex(0);
  }
  // Settles first, since the toast may not have reached the label when the form's handler returns.
  std::string toastText() {
    settle();
    return TabrinToast::instance()->msgLabel().text();
  }
  bool formOnTop() const { return nav_->topViewController() == form_; }
  // Gives the record from the latest creation message, or null when none was sent. Callers that
  // use it unchecked count on done() having passed every check.
  std::shared_ptr<DMActivity> sentActivity() const {
    const auto sent = bus_->of(kTaskMsgCreateActivity);
    return sent.empty() ? nullptr : sent.back()["dmActivity"].objectAs<DMActivity>();
  }

  std::shared_ptr<controls_test::RecordingBus> bus_ = base::make<controls_test::RecordingBus>();
  std::shared_ptr<CreateActivityControllerNew> form_;
};

// Each row starts from a form that would pass and makes one change, so the alert that appears
// belongs to that change. An empty alert text means the form stays valid and must send exactly one
// creation.
TEST_F(ActivityCreateFormTest, TheFirstFailingCheckGivesItsAlertAndSendsNothing) {
  // Read once, so that every row works from the same moment. The date rows show that the form
  // compares a start with today and not with now: midnight plus one second is accepted, a day
  // earlier is refused. A start equal to the end is accepted too, while now + 2 days against an
  // end of now + 1 day is refused.
  const double now = base::Clock::now();
  struct Case {
    const char* what;
    std::function<void(const FormDriver&)> change;
    const char* alert;
    const char* voteFieldAfter;  // null: not looked at
  } cases[] = {
      {"a name of blanks", [](const FormDriver& d) { d.type(d.form.activityView()->themeTextFiled(), " \n "); },
       "|请填写活动名称|OK", nullptr},
      {"the prompt left as description", [](const FormDriver& d) { d.describe(CreateActivityView::kDescPrompt); },
       "|请填写活动描述|OK", nullptr},
      {"a description cleared", [](const FormDriver& d) { d.describe(""); }, "|请填写活动描述|OK", nullptr},
      {"no picture", [](const FormDriver& d) { d.toggle(Tag::kImage); }, "|请选择主题图片|OK", nullptr},
      {"no place", [](const FormDriver& d) { d.toggle(Tag::kLocation); }, "|请填写活动地点|OK", nullptr},
      {"no players", [](const FormDriver& d) { d.toggle(Tag::kMember); }, "|请添加活动选手|OK", nullptr},
      {"votes abc",
       [](const FormDriver& d) {
         // The vote count is checked only while the players option is on, so players are ticked
         // and chosen before the vote option.
         d.toggle(Tag::kMember);
         d.choosePlayers({"20002"});
         d.toggle(Tag::kVote);
         // Text that is no number gets the request for a count, and the refused text is cleared
         // from the field.
         d.type(d.form.voteCountView()->voteCountTextField(), "abc");
       },
       "|请输入每人最多投票数|OK", ""},
      {"votes 0",
       [](const FormDriver& d) {
         d.toggle(Tag::kMember);
         d.choosePlayers({"20002"});
         d.toggle(Tag::kVote);
         // Zero is a number but below the minimum of one, so it gets an alert of its own. The
         // field is cleared here as well.
         d.type(d.form.voteCountView()->voteCountTextField(), "0");
       },
       "|可投票数不少于1|OK", ""},
      {"votes off with the players: no vote check",
       [](const FormDriver& d) {
         d.toggle(Tag::kMember);
         d.choosePlayers({"20002"});
         d.toggle(Tag::kVote);
         d.type(d.form.voteCountView()->voteCountTextField(), "abc");
         // The second toggle turns the players option off and takes the votes with it. The text
         // abc is then never checked: the form sends, and the field keeps it.
         d.toggle(Tag::kMember);
       },
       "", "abc"},
      {"a start before today", [now](const FormDriver& d) { d.pickDay(Tag::kBeginTime, now - kDay); },
       "时间错误|不能创建过期活动|确定", nullptr},
      {"a start after the end", [now](const FormDriver& d) { d.pickDay(Tag::kBeginTime, now + 2 * kDay); },
       "时间错误|活动开始时间不能大于结束时间|确定", nullptr},
      {"start and end the same day", [now](const FormDriver& d) { d.pickDay(Tag::kEndTime, now); }, "", nullptr},
      {"today, earlier than now",
       [now](const FormDriver& d) { d.pickDay(Tag::kBeginTime, midnightOf(now) + 1); }, "", nullptr},
      {"an emoji name", [](const FormDriver& d) { d.type(d.form.activityView()->themeTextFiled(), "篮球赛😀"); },
       "提示|亲,活动名称暂不支持表情的,请稍做修改!~ |好,我改", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bus and the alert outlast a row, so both are emptied here to make the counts and texts
    // below belong to this row alone.
    bus_->sent.clear();
    ui::AlertPresenter::resetForTesting();
    open();
    driver().fillValid(now);
    c.change(driver());
    // Goes in through the bottom bar's create action, while most other tests call done() on the
    // form directly.
    form_->bottomView()->createActivity();
    settle();
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_EQ(bus_->of(kTaskMsgCreateActivity).size(), std::string(c.alert).empty() ? 1u : 0u);
    if (c.voteFieldAfter) {
      EXPECT_EQ(form_->voteCountView()->voteCountTextField().text(), c.voteFieldAfter);
    }
    // A refused form stays on the stack, so it is popped before the next row pushes its own.
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
  // No start or end day: checks 3 and 4.
  for (int missing : {Tag::kBeginTime, Tag::kEndTime}) {
    ui::AlertPresenter::resetForTesting();
    open();
    driver().type(form_->activityView()->themeTextFiled(), "周末篮球赛");
    driver().describe("三对三");
    // Picks only the day that is not under test. With the start missing the end is picked, and the
    // other way round.
    driver().pickDay(missing == Tag::kBeginTime ? Tag::kEndTime : Tag::kBeginTime, now);
    form_->done();
    EXPECT_EQ(alertText(), missing == Tag::kBeginTime ? "|活动开始时间选择有误|OK" : "|活动结束时间选择有误|OK");
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityCreateFormTest, AValidFormSendsOneRecordWithTheChargeOfTheHomeBoardOption) {
  const double now = base::Clock::now();
  // The two rounds differ only in the home board option, which decides the charge, 50000 or 0, and
  // two keys of the record.
  for (bool homeBoard : {true, false}) {
    SCOPED_TRACE(homeBoard);
    bus_->sent.clear();
    open("5001");
    auto d = driver();
    d.fillValid(now);
    // Replaces the end that fillValid picked, so the record must carry the third day and not the
    // first.
    d.pickDay(Tag::kEndTime, now + 3 * kDay);
    // The area goes out as scope_flag: the province is 2 here, and the city is 1 in the options
    // test.
    form_->activityView()->areaSelectAction(d.button(Tag::kProvince));
    if (homeBoard) {
      // This also ticks the picture option, which makes a picture required. The file handed over
      // on the next line meets that check.
      form_->bottomView()->isShowImageOnFirstPage();
      form_->passSyncFile("/tmp/theme.jpg", 3, 0);
    }
    d.toggle(Tag::kJoin);
    d.toggle(Tag::kMember);
    d.choosePlayers({"20002", "20003"});
    d.toggle(Tag::kVote);
    d.type(form_->voteCountView()->voteCountTextField(), "3");
    form_->done();
    const auto sent = bus_->of(kTaskMsgCreateActivity);
    // The alert's text is printed on failure, since a check that stopped the form is the likeliest
    // reason for a missing message.
    ASSERT_EQ(sent.size(), 1u) << alertText();
    EXPECT_EQ(sent[0]["credit"].stringValue(), homeBoard ? "50000" : "0");
    auto a = sentActivity();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->voting, 1);
    EXPECT_EQ(a->ticketcount, 3);
    // The expected value is cut to the minute and then turned into milliseconds: 1700000123
    // seconds becomes 1700000100, sent as 1700000100000.
    EXPECT_EQ(a->endTime.stringValue(), std::to_string(static_cast<long long>(minuteOf(now + 3 * kDay) * 1000)))
        << "the picked day and time, to the minute";
    EXPECT_EQ(a->startTime.stringValue(), std::to_string(static_cast<long long>(minuteOf(now) * 1000)));
    // The record is turned into its request JSON here, because the key names and the number or
    // string form of each value are settled in that step.
    const Value json = GenerateJson::generateCreateActivityDic(a)["json"];
    std::set<std::string> keys;
    for (const auto& [key, value] : json.dictionaryRef()->entries()) keys.insert(key);
    // Whole key sets are compared, so an extra key fails the test just as a missing one does.
    std::set<std::string> expected = {"id", "name", "school_group_id", "description", "type", "start_time",
                                      "end_time", "status", "user_sum", "scope_flag", "enroll_flag",
                                      "result_flag", "play_flag", "community_group_id", "voting", "ticketcount"};
    if (homeBoard) expected.insert({"home_page", "page_logo"});
    EXPECT_EQ(keys, expected) << "absent fields are left out";
    EXPECT_EQ(json["type"].stringValue(), "20");
    EXPECT_EQ(json["status"].stringValue(), "1");
    EXPECT_TRUE(json["voting"].isInteger() && json["ticketcount"].isInteger()) << "the vote fields are numbers";
    EXPECT_EQ(json["ticketcount"].intValue(), 3);
    EXPECT_EQ(json["scope_flag"].stringValue(), "2");
    EXPECT_EQ(json["enroll_flag"].stringValue(), "1");
    EXPECT_EQ(json["result_flag"].stringValue(), "0");
    EXPECT_EQ(json["community_group_id"].stringValue(), "5001") << "the opener's organisation";
    EXPECT_EQ(json["school_group_id"].stringValue(), "1001");
    // The button stays disabled while the creation runs; a second tap sends nothing.
    EXPECT_FALSE(form_->bottomView()->createButton().isEnabled());
    EXPECT_EQ(form_->bottomView()->createButton().currentTitle(), "活动创建中...");
    // done() is called directly, past the disabled button, so the form itself has to refuse while
    // a creation is running.
    form_->done();
    EXPECT_EQ(bus_->of(kTaskMsgCreateActivity).size(), 1u);
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

// Creation and players upload are two steps. The upload needs the id the server gave the activity,
// and the form stays open between them so that a failed upload can be repeated without repeating
// the creation.
TEST_F(ActivityCreateFormTest, PlayersGoUpUnderTheServersIdAndAFailedUploadIsRetriedAlone) {
  open();
  auto d = driver();
  d.fillValid(base::Clock::now());
  d.toggle(Tag::kMember);
  d.choosePlayers({"20003", "20002", "20005"});
  // Tapping an avatar removes that player; the rest keep their order.
  auto* strip = form_->activityMemberView()->backImageView().get();
  form_->activityMemberView()->deleteMember(*std::dynamic_pointer_cast<ActivityMemberButton>(strip->subviews()[1]));
  EXPECT_EQ(form_->selectFriendArray().size(), 2u);
  form_->done();
  // The record carries an id made before the server has answered. The reply brings it back as
  // _task_id, which is how the form knows the answer is its own.
  const std::string local = sentActivity()->activityId.stringValue();
  // Another form's activity is not this form's answer.
  form_->handleMessage(kTaskMsgCreateActivity, 0,
                       Value::dictionary({{"key_task", Value::dictionary({{"_task_id", "someone-else"}})},
                                          {"info", Value::dictionary({{"id", "99"}})}}));
  EXPECT_TRUE(bus_->of(kTaskMsgAddActivityPlayers).empty());
  // Now the id matches. The form takes 83001 from the reply's info and sends the players under it,
  // not under its local id.
  form_->handleMessage(kTaskMsgCreateActivity, 0,
                       Value::dictionary({{"key_task", Value::dictionary({{"_task_id", Value(local)}})},
                                          {"info", Value::dictionary({{"id", "83001"}})}}));
  settle();
  auto uploads = bus_->of(kTaskMsgAddActivityPlayers);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0], base::Json::parse(R"({"activityID":"83001","playersList":["20003","20005"]})"));
  EXPECT_TRUE(formOnTop()) << "the form waits for the players";
  EXPECT_FALSE(form_->bottomView()->createButton().isEnabled());

  // A status other than 0 means the upload failed. The button comes back with its usual title, so
  // the user can try again.
  form_->handleMessage(kTaskMsgAddActivityPlayers, 4, Value::dictionary());
  EXPECT_EQ(toastText(), "抱歉，上传选手失败...");
  EXPECT_TRUE(form_->bottomView()->createButton().isEnabled());
  EXPECT_EQ(form_->bottomView()->createButton().currentTitle(), "创建活动");
  // The form remembers that the activity exists, so this tap goes straight to the upload: the
  // creation count stays at 1 while the uploads rise to 2.
  form_->done();
  EXPECT_EQ(bus_->of(kTaskMsgCreateActivity).size(), 1u) << "no second activity, no second charge";
  uploads = bus_->of(kTaskMsgAddActivityPlayers);
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[1]["activityID"].stringValue(), "83001");
  // Once the players are accepted nothing is left to do, and the form leaves the stack.
  form_->handleMessage(kTaskMsgAddActivityPlayers, 0, Value::dictionary());
  settle();
  EXPECT_FALSE(formOnTop());
}

// A create answered with success but without the server's id: the activity exists, and nothing,
// a second tap included, ever sends it (and its charge) again.
TEST_F(ActivityCreateFormTest, ACreatedActivityWithoutItsIdIsNeverCreatedAgain) {
  open();
  auto d = driver();
  d.fillValid(base::Clock::now());
  d.toggle(Tag::kMember);
  d.choosePlayers({"20003", "20005"});
  form_->done();
  const std::string local = sentActivity()->activityId.stringValue();
  // The local id matches and the status is success, but info holds no id. The form has to treat
  // the activity as created and the players as failed.
  form_->handleMessage(kTaskMsgCreateActivity, 0,
                       Value::dictionary({{"key_task", Value::dictionary({{"_task_id", Value(local)}})},
                                          {"info", Value::dictionary()}}));
  settle();
  EXPECT_TRUE(bus_->of(kTaskMsgAddActivityPlayers).empty()) << "no activity to add players to";
  EXPECT_EQ(toastText(), CreateActivityControllerNew::kPlayersFailedToast);
  form_->done();
  settle();
  // Without a server id no upload can be retried either, so the second tap must not fall back to
  // creating again.
  EXPECT_EQ(bus_->of(kTaskMsgCreateActivity).size(), 1u) << "no second activity, no second charge";
  EXPECT_FALSE(formOnTop());
}

// Each row gives the status the server answers with, the word it objects to, if there is one, and
// the toast. For 1002 that word is quoted inside the toast; the other rows leave it empty.
TEST_F(ActivityCreateFormTest, CreationResultsGiveTheirToastsAndOnlySuccessCloses) {
  struct Case {
    int status;
    const char* response;
    const char* toast;
    bool closes;
  } cases[] = {
      {0, "", "活动创建成功", true},
      {96, "", "亲，您的积分不够哦，还请努力赚取积分", false},
      {1002, "赌博", "抱歉，活动创建失败，系统检测到非法字符\"赌博\"", false},
      {7, "", "抱歉，活动创建失败...", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The label still holds the previous row's toast, so it is blanked to make sure the text read
    // below was set by this row.
    TabrinToast::instance()->msgLabel().setText("");
    open();
    driver().fillValid(base::Clock::now());
    form_->done();
    // This reply has no key_task at all and the form still takes it as its own; only an id that
    // differs is passed over. No players are chosen, so success closes the form at once without an
    // upload.
    EXPECT_FALSE(form_->handleMessage(kTaskMsgCreateActivity, c.status,
                                      Value::dictionary({{"response", c.response},
                                                         {"info", Value::dictionary({{"id", "83009"}})}})))
        << "never claimed";
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_EQ(formOnTop(), !c.closes);
    if (!c.closes) {
      EXPECT_TRUE(form_->bottomView()->createButton().isEnabled());
      EXPECT_EQ(form_->bottomView()->createButton().currentTitle(), "创建活动");
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityCreateFormTest, OptionsShowTheirSectionsAndTheHomeBoardNeedsThePicture) {
  open();
  auto d = driver();
  // Players come first because the vote option belongs to them. Turning players off again hides
  // both sections and leaves the vote button unticked and disabled.
  d.toggle(Tag::kMember);
  d.toggle(Tag::kVote);
  EXPECT_TRUE(form_->isSectionShown(CreateActivityControllerNew::kPlayersSection));
  EXPECT_TRUE(form_->isSectionShown(CreateActivityControllerNew::kVotesSection));
  d.toggle(Tag::kMember);
  EXPECT_FALSE(form_->isSectionShown(CreateActivityControllerNew::kPlayersSection));
  EXPECT_FALSE(form_->isSectionShown(CreateActivityControllerNew::kVotesSection));
  EXPECT_FALSE(d.button(Tag::kVote).isSelected());
  EXPECT_FALSE(d.button(Tag::kVote).isEnabled());

  // The home board and the picture are tied both ways. Choosing the board ticks the picture, and
  // unticking the picture drops the board and sets home_page back to 0.
  form_->bottomView()->isShowImageOnFirstPage();
  EXPECT_TRUE(d.button(Tag::kImage).isSelected());
  EXPECT_TRUE(form_->isSectionShown(CreateActivityControllerNew::kPictureSection));
  EXPECT_EQ(form_->dmActivity()->home_page.stringValue(), "1");
  d.toggle(Tag::kImage);
  EXPECT_FALSE(form_->bottomView()->showImageButton().isSelected());
  EXPECT_EQ(form_->dmActivity()->home_page.stringValue(), "0");

  // The same area twice changes nothing.
  form_->activityView()->areaSelectAction(d.button(Tag::kCity));
  // The areas work as a single choice. A second tap on the chosen one does not clear it, and
  // choosing the city unticks the school, which is the area a new form starts with.
  form_->activityView()->areaSelectAction(d.button(Tag::kCity));
  EXPECT_TRUE(d.button(Tag::kCity).isSelected());
  EXPECT_FALSE(d.button(Tag::kSchool).isSelected());
  EXPECT_EQ(form_->dmActivity()->scope_flag.stringValue(), "1");
}

TEST_F(ActivityCreateFormTest, TheStripPlacesFourCellsARowAndGrowsFromThreeRows) {
  open();
  auto strip = form_->activityMemberView();
  const double width = strip->backImageView()->frame().width();
  // Four cells of 45 make 180, and the rest is shared by five gaps, one before each cell and one
  // at the end. A width of 320 gives a gap of 28.
  const double g = (width - 180) / 5;
  const double loaded = strip->frame().height();
  // The add button takes the cell after the last player, at x = g + column * (45 + g) and y = 5 +
  // row * 50. With 7 players and a gap of 28 it is in column 3 of row 1, at 247 and 55. With 8 it
  // opens a third row at y 105, and the height becomes 2 * 28 + 10 + 135 = 201.
  struct Case {
    int players;
    double addX, addY;
    double height;  // 0: as loaded
  } cases[] = {
      {0, g, 5, 0}, {3, g + 3 * (45 + g), 5, 0}, {4, g, 55, 0}, {7, g + 3 * (45 + g), 55, 0}, {8, g, 105, g * 2 + 10 + 135},
  };
  // Rows run from few players to many, because the strip keeps its height once it has grown and a
  // smaller case after the eight would no longer have the loaded height.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players);
    std::vector<std::shared_ptr<DMFriend>> list;
    for (int i = 0; i < c.players; ++i) list.push_back(player(std::to_string(20002 + i)));
    // With no players the strip is left as it was loaded, which shows that the add button is there
    // from the start.
    if (c.players > 0) strip->fillMembers(list);
    // The extra subview is the add button.
    EXPECT_EQ(strip->backImageView()->subviews().size(), static_cast<std::size_t>(c.players) + 1);
    EXPECT_DOUBLE_EQ(strip->addButton()->frame().x(), c.addX);
    EXPECT_DOUBLE_EQ(strip->addButton()->frame().y(), c.addY);
    EXPECT_DOUBLE_EQ(strip->frame().height(), c.height > 0 ? c.height : loaded);
  }
  // Removing players never shrinks the strip, and the ids follow the cells.
  strip->fillMembers({player("20009"), player("20004")});
  // Two players need a single row, yet the height is still the one reached with eight.
  EXPECT_DOUBLE_EQ(strip->frame().height(), g * 2 + 10 + 135);
  EXPECT_EQ(strip->getMemberArray(), (std::vector<std::string>{"20009", "20004"}));
}

TEST_F(ActivityCreateFormTest, TheOrganiserChooserListsPagesAndHandsTheTappedOrganisationBack) {
  open("5001");
  driver().toggle(Tag::kSponsor);
  settle();
  auto chooser = std::dynamic_pointer_cast<SelecteSponsorController>(nav_->topViewController());
  ASSERT_TRUE(chooser);
  const auto first = bus_->of(kTaskMsgCreatedGroups);
  ASSERT_EQ(first.size(), 1u);
  // The message's value is the request address itself, so paging and user can be read from its
  // text.
  EXPECT_NE(first[0].stringValue().find("/20001/enterprise/1/group/create?after=1&limit=100"), std::string::npos);
  // Builds a reply in the server's shape, where the list sits in a groups key inside another
  // groups key.
  auto groups = [](std::vector<std::pair<std::string, std::string>> list) {
    Value arr = Value::array();
    for (const auto& [id, name] : list)
      arr.append(Value::dictionary({{"id", Value(id)}, {"name", Value(name)}, {"disabled", "false"}}));
    return Value::dictionary({{"groups", Value::dictionary({{"groups", arr}})}});
  };
  chooser->handleMessage(kTaskMsgCreatedGroups, 0, groups({{"6001", "篮球社"}}));
  chooser->loadMoreTableFooterDidTriggerLoadMore(*chooser->loadMoreTableView()->loadMoreFooter());
  EXPECT_EQ(bus_->of(kTaskMsgCreatedGroupsMore).size(), 1u);
  // The second page is added after the first, so 羽毛球社 becomes row 1.
  chooser->handleMessage(kTaskMsgCreatedGroupsMore, 0, groups({{"6002", "羽毛球社"}}));
  // The engine's answers to a next page of a list read to its end, and to a failed one: they
  // add nothing and the footer ends.
  auto& table = *chooser->loadMoreTableView();
  // Both answers below are built from the address the chooser really asked for, so they belong to
  // its own request.
  const std::string asked = bus_->of(kTaskMsgCreatedGroupsMore)[0].stringValue();
  const Value answers[] = {UpLoadResource::completeListAnswer(asked),
                           Value::dictionary({{UpLoadResource::kKeyURL, Value(PagingTable::withoutPagingPart(asked))},
                                              {UpLoadResource::kKeyRequestURL, Value(asked)},
                                              {UpLoadResource::kKeyHttpCode, Value(500)}})};
  for (const Value& answer : answers) {
    // The footer is started again for each answer. Unless it is loading beforehand, finding it
    // idle afterwards would prove nothing.
    table.loadMoreFooter()->startAnimatingWithScrollView(table);
    ASSERT_TRUE(table.loadMoreFooter()->isLoading());
    // A list read to its end arrives with status 0 and the HTTP 500 answer with -1. Neither holds
    // groups, and both have to stop the footer.
    chooser->handleMessage(kTaskMsgCreatedGroupsMore, answer[UpLoadResource::kKeyListComplete].boolValue() ? 0 : -1, answer);
    EXPECT_FALSE(table.loadMoreFooter()->isLoading()) << answer.description();
  }
  ASSERT_EQ(chooser->dataArr().size(), 2u) << "a reply without groups adds nothing";
  // Row 1 is the organisation from the second page. The tap closes the chooser, and the form takes
  // the name and the id, which replaces the 5001 it was opened with.
  chooser->didSelectRowAtIndexPath(*chooser->loadMoreTableView(), ui::IndexPath(0, 1));
  settle();
  EXPECT_TRUE(formOnTop());
  EXPECT_EQ(form_->sponsorLB()->text(), "主办方: 羽毛球社");
  EXPECT_EQ(form_->leagueID(), "6002");
  EXPECT_EQ(form_->dmActivity()->community_group_name.stringValue(), "羽毛球社");
}

TEST_F(ActivityCreateFormTest, TheFormAsSeen) {
  open();
  auto d = driver();
  d.fillValid(base::Clock::now());
  // Ticking the place, the players and the votes opens their sections, so the picture shows the
  // form at its fullest.
  d.toggle(Tag::kLocation);
  d.toggle(Tag::kMember);
  d.choosePlayers({"20002", "20003", "20004"});
  d.toggle(Tag::kVote);
  settle();
  // Scrolls back to the top, since the controls probed below have to be inside the rendered
  // screen.
  form_->createTable()->setContentOffset(gfx::Point(0, 0));
  auto image = controls_test::renderScreen("activity-create-form");
  ASSERT_TRUE(image);
  // Turns a view's bounds into whole-screen coordinates, the ones hasInk looks in.
  auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  EXPECT_TRUE(hasInk(*image, onScreen(d.button(Tag::kSchool)), 0x0e, 0x7c, 0x8c, 30)) << "the chosen area's cyan";
  EXPECT_TRUE(hasInk(*image, onScreen(d.button(Tag::kMember)), 0x2d, 0x7f, 0xf9, 40)) << "a ticked option";
  EXPECT_TRUE(hasInk(*image, onScreen(d.button(Tag::kSponsor)), 0xb0, 0xb0, 0xb0, 30)) << "an unticked option";
  EXPECT_TRUE(hasInk(*image, onScreen(d.button(Tag::kBeginTime)), 85, 85, 85, 40)) << "the picked start day";
  EXPECT_TRUE(hasInk(*image, onScreen(*form_->activityView()->themeTextFiled().superview()), 0, 0, 0, 90))
      << "the name's text";
}

// ---- against the demo server ------------------------------------------------------------

class ActivityCreateFormRoadTest : public apptest::DemoAppTest {
 protected:
  // A theme picture as the picker leaves it in the app's folder.
  static std::string themePicture() {
    const std::string path = ::testing::TempDir() + "activity-create-theme.jpg";
    // The bytes are no real JPEG; the form needs a file to send here, not a picture to draw. The
    // temporary stream closes at the end of the statement, so the file is complete before its path
    // is returned.
    std::ofstream(path, std::ios::binary) << "jpeg-bytes";
    return path;
  }
  // Counts creations only. The players upload goes to a longer path, below the activity's id, and
  // is looked up separately.
  std::vector<demo::RecordedRequest> creations() { return requestsTo("/20001/campus/activity"); }
};

TEST_F(ActivityCreateFormRoadTest, ASchoolsPageOpensTheFormWhichCreatesUploadsPlayersAndRetriesOnlyThem) {
  logIn("20001");
  auto nav = app.navigation();
  auto page = base::make<ActiveMainPageController>();
  page->initWithJS(Value::dictionary({{"schoolName", "演示大学"}, {"groupID", "1001"}}));
  nav->pushViewController(page, false);
  settle();
  page->createActivity();
  settle();
  auto form = std::dynamic_pointer_cast<CreateActivityControllerNew>(nav->topViewController());
  ASSERT_TRUE(form) << "the school's page opens the form";

  // The first players upload fails.
  int playerPosts = 0;
  // Takes the place of the server's own players route until clearRoutes and refuses each upload
  // with status 4. The counter is captured by reference and so must live as long as the route
  // does.
  core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/{uid}/campus/activity/{activity}/player",
                         [&playerPosts](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           ++playerPosts;
                           return demo::DemoReply::statusOnly("4");
                         });
  FormDriver d{*form};
  d.fillValid(base::Clock::now());
  form->bottomView()->isShowImageOnFirstPage();
  form->passSyncFile(themePicture(), 3, 0);
  d.toggle(Tag::kMember);
  d.choosePlayers({"20002", "20003"});
  form->done();
  // The counter rises while the server is still answering, so the enabled button is awaited too.
  // It shows that the form has dealt with the refusal.
  ASSERT_TRUE(waitFor([&] { return playerPosts == 1 && form->bottomView()->createButton().isEnabled(); }));
  ASSERT_EQ(creations().size(), 1u);
  EXPECT_EQ(creations()[0].queryValue("credit"), "50000");
  // The server's id is kept in the form after the failed upload. The retry depends on it, and the
  // upload path is built from it below.
  const std::string id = form->createdActivityId();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(nav->topViewController(), form);

  // The retry goes to the server's own route and sends no second creation.
  core.server().clearRoutes();
  form->done();
  // A successful retry closes the form, so its leaving the top of the stack marks the end of the
  // upload.
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() != form; }));
  EXPECT_EQ(creations().size(), 1u);
  const auto uploads = requestsTo("/20001/campus/activity/" + id + "/player");
  ASSERT_EQ(uploads.size(), 2u) << "the refused upload and its retry";
  // The server recorded the refused upload as well, so the retry is entry 1. Bodies are compared
  // as parsed JSON, so spacing does not matter.
  EXPECT_EQ(base::Json::parse(uploads[1].body), base::Json::parse(R"({"ids":["20002","20003"]})"));

  // The credits left (10000) do not cover a second home-board activity; a refused word is named.
  struct Case {
    const char* name;
    bool homeBoard;
    const char* toast;
  } cases[] = {
      {"再来一场", true, "亲，您的积分不够哦，还请努力赚取积分"},
      {"代考讲座", false, "抱歉，活动创建失败，系统检测到非法字符\"代考\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->createActivity();
    settle();
    auto again = std::dynamic_pointer_cast<CreateActivityControllerNew>(nav->topViewController());
    ASSERT_TRUE(again);
    FormDriver d2{*again};
    d2.fillValid(base::Clock::now());
    d2.type(again->activityView()->themeTextFiled(), c.name);
    if (c.homeBoard) {
      again->bottomView()->isShowImageOnFirstPage();
      again->passSyncFile(themePicture(), 3, 0);
    }
    // Earlier creations stay recorded, so each row looks for one more than before. A refused
    // creation is recorded as a request too.
    const std::size_t before = creations().size();
    again->done();
    ASSERT_TRUE(waitFor([&] { return creations().size() > before && again->bottomView()->createButton().isEnabled(); }));
    // Queued behind the home-board notice, when there is one.
    EXPECT_TRUE(waitFor([&] { return TabrinToast::instance()->msgLabel().text() == c.toast; }))
        << TabrinToast::instance()->msgLabel().text();
    EXPECT_EQ(nav->topViewController(), again);
    // A refused form stays open, so it is popped to bring the school's page back for the next row.
    nav->popViewControllerAnimated(false);
    settle();
  }
}

// An activity organised on the form is opened from 活动天地's list as a student opens it: its
// detail tells its place when it has one (and no empty place row when it has none), its start
// (a later day by that day and the chosen time of day, not as "just now"), and offers the
// sign-up with its list exactly when the form's 报名 option was ticked.
TEST_F(ActivityCreateFormRoadTest, ACreatedActivitysDetailTellsItsPlaceAndItsStart) {
  logIn("20001");
  AppComponentManager::launch(17);  // 活动天地
  std::shared_ptr<ActivityViewController> list;
  // The list screen and its rows come up some time after the launch, so the wait covers both and
  // keeps the controller it finds.
  ASSERT_TRUE(waitFor([&] {
    list = std::dynamic_pointer_cast<ActivityViewController>(Global::getController(ActivityViewController::staticClass()));
    return list && !list->itemArray().empty();
  }));
  auto nav = list->navigationController();
  ASSERT_TRUE(nav);
  const double now = base::Clock::now();
  // 9.5 * 3600 is 34200 seconds after midnight. Being a whole minute, it passes through the picker
  // unchanged, so the expected text can be made from the same number.
  const double later = midnightOf(now + 3 * kDay) + 9.5 * 3600;  // 09:30, three days on
  // Uses the detail screen's own format constant, so the expected start follows that screen if its
  // format changes.
  auto shown = [](double seconds) {
    return DateExtends::parseDateWithFormat(seconds, ActiveDetailNewController::kStartAheadFormat);
  };
  struct Case {
    const char* name;
    const char* place;  // "" leaves the place option off
    double start, end;
    bool signUp;        // the 报名 option
    std::string when;
  } cases[] = {
      {"周末篮球赛", "二号篮球场", now, now + kDay, false, "刚刚"},
      {"周日读书会", "", later, later + 2 * 3600, true, shown(later)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list already has rows, so success is measured as exactly one more than this.
    const std::size_t before = list->itemArray().size();
    // This form is pushed on the list's own navigation stack, so that closing it leads back to the
    // list.
    auto form = std::dynamic_pointer_cast<CreateActivityControllerNew>(
        base::Class::named("CreateActivityControllerNew")->createInstance());
    form->initWithJS(Value::dictionary({{"schoolGroupId", "1001"}}));
    nav->pushViewController(form, false);
    settle();
    FormDriver d{*form};
    d.type(form->activityView()->themeTextFiled(), c.name);
    d.describe("带上自己的书");
    d.pickDay(Tag::kBeginTime, c.start);
    d.pickDay(Tag::kEndTime, c.end);
    if (c.signUp) d.toggle(Tag::kJoin);
    // An empty place leaves the option unticked, since a ticked place option without text is
    // refused.
    if (*c.place) {
      d.toggle(Tag::kLocation);
      d.type(form->locationView()->locationTextFiled(), c.place);
    }
    form->done();
    // No players are chosen, so the accepted creation closes the form. The list then has to gain
    // the new activity by itself.
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == list && list->itemArray().size() == before + 1; }));

    // The row is found by name, so the test does not depend on where the list puts a new activity.
    // If the name is absent the loop stops at the size, and the check after it ends the test
    // before the tap.
    std::size_t row = 0;
    while (row < list->itemArray().size() && list->itemArray()[row]->name.description() != c.name) ++row;
    ASSERT_LT(row, list->itemArray().size());
    list->didSelectRowAtIndexPath(*list->loadMoreTableView(), ui::IndexPath::forRow(row, 0));
    std::shared_ptr<ActiveDetailNewController> hub;
    ASSERT_TRUE(waitFor([&] {
      hub = std::dynamic_pointer_cast<ActiveDetailNewController>(nav->topViewController());
      return hub != nullptr;
    }));
    // The live state's answer rebuilds the header; read it after that.
    ASSERT_TRUE(waitFor([&] { return !watch->of(kTaskMsgActivityRealtimeState).empty(); }));
    settle();
    // Gathers the texts of the labels directly inside the header; labels nested deeper are not
    // seen. The lookup below needs a whole text to match.
    std::vector<std::string> texts;
    for (const auto& v : hub->headView()->subviews())
      if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) texts.push_back(label->text());
    auto shows = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(shows(c.name));
    EXPECT_TRUE(shows(c.when)) << "the start";
    std::vector<std::string> items;
    for (const auto& item : hub->itemArray()) items.push_back(item->titleLabel()->text());
    const std::vector<std::string> signUpItems = {"我要报名", "报名列表"};
    // The comparison covers order and count: both sign-up entries when the option was ticked, no
    // entry at all when it was not.
    EXPECT_EQ(items, c.signUp ? signUpItems : std::vector<std::string>()) << "what the form offered";
    EXPECT_EQ(shows("地址:"), *c.place != '\0') << "a place row only with a place";
    if (*c.place) {
      EXPECT_TRUE(shows(c.place));
    } else {
      EXPECT_TRUE(controls_test::renderScreen("activity-created-detail"));
    }
    // Goes back to the list, which the next row's opening count and wait both start from.
    nav->popToViewController(list, false);
    settle();
  }
}

}  // namespace
}  // namespace activity_create_form_test
