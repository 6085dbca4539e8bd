// The older create-activity form: the first failing check for a table of form states, the
// types an opener or the picker gives, the start time from the sheet, the one 700198 a valid
// form sends, the refusals that reset the button, a PNG with pixel probes, and one road
// against the demo server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UI/Common/Views/TabrinLabel.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TouchDriver.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Activity/Controllers/CreateActivityController.h"
#include "UI/Activity/Views/ActivityTypeView.h"
#include "UI/Activity/Views/CreateActivityView1.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TabrinToast.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace activity_create_older_test {
namespace {

using base::Value;
using controls_test::hasInk;

// Serves both as the signed-in student's school_group_id and as the schoolGroupId that open()
// hands to the form, so the two agree. The test of another school's group depends on "1002" being
// different from it.
constexpr const char* kOwnSchool = "1001";

// Releases the shared session before filling it, so nothing set by an earlier test stays behind.
// The values given here come back as expected ones when a valid form is sent: "20001" as owerId,
// "70001" as groupId, and the name and avatar of the owner. Change them together.
void signInAsStudent() {
  CampusSingleton::releaseInstance();
  auto account = base::make<DMAccount>();
  account->userID = "20001";
  CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "20001"},
                                                                   {"name", "演示同学甲"},
                                                                   {"group_id", "70001"},
                                                                   {"school_group_id", kOwnSchool},
                                                                   {"avatar", "/a/20001.jpg"}}));
}

// A form with every field filled as a user leaves it.
void fillValid(CreateActivityController& form) {
  CreateActivityView1& v = *form.createView();
  // The type goes in the way a picker tap gives it, through a button carrying the kGame tag, which
  // sets type "2". The temporary picker lives until the end of this statement, so its button is
  // still there during the call; don't keep a reference to it beyond that.
  form.selectType(*ActivityTypeView::create()->buttonWithTag(ActivityTypeView::kGame));
  v.activityTitle().setText("周末桌游");
  v.content().setText("狼人杀，八人局");
  v.address().setText("图书馆三楼");
}

// Shows a container on nav_ and pushes a form onto it for each case. What the form sends lands in
// bus_, where the tests read it, and replies are played by calling the form's handleMessage
// directly.
class ActivityCreateOlderTest : public framework_test::FrameworkTest {
 protected:
  // The session and the bus are in place before the container is shown, so whatever runs while
  // showing already finds them. The toast is one shared instance whose label keeps its last text;
  // without clearing it, toastText() could read a message of an earlier test.
  void SetUp() override {
    FrameworkTest::SetUp();
    ui::AlertPresenter::resetForTesting();
    signInAsStudent();
    Global::registerMessageHandle(bus_);
    TabrinToast::instance()->msgLabel().setText("");
    show(base::make<TabrinContainerController>());
  }
  // The fixture's own reference to the form goes first, so that it doesn't keep the form alive
  // while the framework beneath it is taken down.
  void TearDown() override {
    form_.reset();
    ui::AlertPresenter::resetForTesting();
    FrameworkTest::TearDown();
  }
  // Opened by its class name, as nothing opens it otherwise.
  std::shared_ptr<CreateActivityController> open(const std::string& type = "") {
    // Replaces the form of the previous case, which form_ still held after closeForm(). The
    // arguments go in before the push, so the form has them by the time its view loads, and
    // settle() lets the push finish before a test looks at the fields.
    form_ = std::dynamic_pointer_cast<CreateActivityController>(
        base::Class::named("CreateActivityController")->createInstance());
    Value arg = Value::dictionary({{"schoolGroupId", kOwnSchool}});
    // An empty type leaves the key out altogether instead of passing an empty string, which is how
    // a form without an opener's type is made.
    if (!type.empty()) arg.set("type", Value(type));
    form_->initWithJS(arg);
    nav_->pushViewController(form_, false);
    settle();
    return form_;
  }
  // Takes the form off the stack but leaves form_ pointing at it, so a closed form can still be
  // examined until the next open().
  void closeForm() {
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
  // Joins title, message and first button with bars, so one comparison covers the three. An alert
  // without a title starts with the bar, as in "|请选择活动类型|OK", and no alert at all gives "", which
  // the table of form states uses for a form that was sent.
  std::string alertText() const {
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    if (!alert) return "";
    return alert->title() + "|" + alert->message() + "|" + alert->buttonTitleAtIndex(0);
  }
  // Settles first, so a toast still waiting in the run loop has reached the label. The text stays
  // there until something replaces it, so a test with several cases clears it before each.
  std::string toastText() {
    settle();
    return TabrinToast::instance()->msgLabel().text();
  }
  // Compares the object itself, so another form of the same class on top wouldn't count.
  bool formOnTop() const { return nav_->topViewController() == form_; }
  // The button's title tells the form's state: "创建活动" when it may be sent, "活动创建中..." while an
  // answer is awaited.
  std::string createTitle() const { return form_->createView()->createBtn().currentTitle(); }

  std::shared_ptr<controls_test::RecordingBus> bus_ = base::make<controls_test::RecordingBus>();
  std::shared_ptr<CreateActivityController> form_;
};

// Each row starts from a form with good texts and spoils one thing, so the alert that comes up can
// be put down to that one check. Blanks, tabs and line breaks count as empty, as the rows for the
// name and the description show.
TEST_F(ActivityCreateOlderTest, TheFirstFailingCheckGivesItsAlertAndSendsNothing) {
  struct Case {
    const char* what;
    const char* openerType;
    // Runs after the good texts are set and before the tap, so what it writes is what the checks
    // see.
    std::function<void(CreateActivityView1&)> change;
    const char* alert;  // "" when the form is sent
  } cases[] = {
      {"all filled", "2", [](CreateActivityView1&) {}, ""},
      {"no type chosen", nullptr, [](CreateActivityView1&) {}, "|请选择活动类型|OK"},
      {"an opener's unknown type", "5", [](CreateActivityView1&) {}, "|请选择活动类型|OK"},
      {"a name of three blanks", "2", [](CreateActivityView1& v) { v.activityTitle().setText("   "); },
       "|请填写活动名称|OK"},
      {"a name of blanks and a tab", "2", [](CreateActivityView1& v) { v.activityTitle().setText(" \t "); },
       "|请填写活动名称|OK"},
      {"a description of line breaks", "2", [](CreateActivityView1& v) { v.content().setText("\n\n"); },
       "|请填写活动描述|OK"},
      {"no address", "2", [](CreateActivityView1& v) { v.address().setText(""); }, "|请填写活动地址|OK"},
      {"an emoji in the name", "2", [](CreateActivityView1& v) { v.activityTitle().setText("桌游😀"); },
       "提示|亲,活动名称暂不支持表情的,请稍做修改!~ |好,我改"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bus and the alert presenter outlast a row. Without both resets, the message count and
    // the alert of one row would leak into the next.
    bus_->sent.clear();
    ui::AlertPresenter::resetForTesting();
    // A null type becomes "" and so leaves the key out, while "5" does reach the form as a type.
    // Both must end in the same alert, since an unknown type counts as none chosen.
    open(c.openerType ? c.openerType : "");
    CreateActivityView1& v = *form_->createView();
    v.activityTitle().setText("周末桌游");
    v.content().setText("狼人杀");
    v.address().setText("图书馆");
    c.change(v);
    // Sent as a touch on the button instead of a call to creatActivity(), so the link from the
    // button to the check is tested too.
    v.createBtn().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    EXPECT_EQ(alertText(), c.alert);
    // Alert and message exclude each other: a row without an alert must send exactly one message,
    // a row with one must send none.
    EXPECT_EQ(bus_->of(kTaskMsgCreateActivity).size(), std::string(c.alert).empty() ? 1u : 0u);
    // The sent form is left out here, because its button has changed to the title shown during
    // sending.
    if (!std::string(c.alert).empty()) {
      EXPECT_EQ(createTitle(), "创建活动") << "nothing started";
      // The row without an address emptied that field itself, so for it "" is the content that has
      // to survive.
      EXPECT_EQ(v.address().text(), std::string(c.what) == "no address" ? "" : "图书馆") << "the fields keep their contents";
    }
    closeForm();
  }
}

TEST_F(ActivityCreateOlderTest, TheOpenersTypeAndThePickersTagChooseTheType) {
  // Another school's group gives no form, only the toast.
  EXPECT_EQ(CreateActivityController::forSchool("1002", "0"), nullptr);
  // The student's school is "1001", so a request for "1002" is turned down before a form exists,
  // and the toast is the one trace of it.
  EXPECT_EQ(toastText(), "不是自己的学校不能创建哟^_^!");

  // The picker's tags don't follow the order of the types: 201 gives "0", 202 gives "2", 203 gives
  // "1" and 204 gives "3". An unknown tag changes nothing, so 299 leaves the opener's "1" and its
  // picture in place.
  struct Case {
    const char* openerType;
    int pickerTag;  // 0: the picker is not used
    const char* chosen;  // "" when unchosen
    const char* picture;
  } cases[] = {
      {"2", 0, "2", "activity_create_game"},     {"0", 0, "0", "activity_create_sport"},
      {"5", 0, "", nullptr},                     {"", 203, "1", "activity_create_music"},
      {"", 202, "2", "activity_create_game"},    {"", 201, "0", "activity_create_sport"},
      {"", 204, "3", "activity_create_club"},    {"1", 299, "1", "activity_create_music"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.openerType) + "/" + std::to_string(c.pickerTag));
    open(c.openerType);
    ui::Button& typeButton = form_->createView()->selectTypeBtn();
    if (c.pickerTag) {
      typeButton.sendActionsForControlEvents(ui::kControlEventTouchUpInside);
      // Ends the test if the tap made no picker, as the lines below dereference it.
      ASSERT_TRUE(form_->typeView());
      EXPECT_EQ(form_->typeView()->superview(), window_.get()) << "the picker covers the screen";
      EXPECT_DOUBLE_EQ(form_->typeView()->alpha(), 0.85);
      // A button made here carries the row's tag, so a row can try any number, 299 included,
      // without having to find such a button in the picker.
      auto tapped = ui::Button::create(ui::ButtonType::Custom);
      tapped->setTag(c.pickerTag);
      // This copy keeps the picker alive during the fade, even if the form lets go of its own
      // reference; the wait below still asks it for its superview.
      auto picker = form_->typeView();
      picker->clickBtn(*tapped);
      EXPECT_TRUE(env_.runUntil([&] { return picker->superview() == nullptr; })) << "the picker fades out";
    }
    EXPECT_EQ(form_->selectedType().stringValue(), c.chosen);
    if (c.picture)
      EXPECT_EQ(typeButton.imageForState(ui::kControlStateNormal), gfx::Image::named(c.picture));
    else
      EXPECT_EQ(typeButton.imageForState(ui::kControlStateNormal), nullptr);
    // The background depends on a type having been given, not on its being known: with "5" the
    // button gets its background although there is no picture and the chosen type is "".
    const bool typed = !std::string(c.openerType).empty() || c.pickerTag;
    EXPECT_EQ(typeButton.backgroundImageForState(ui::kControlStateNormal) != nullptr, typed);
    closeForm();
  }
}

// Goes through real touches on the window, unlike the test that calls clickBtn() itself. A caption
// that swallowed the touch, or let it miss the button, would fail here.
TEST_F(ActivityCreateOlderTest, TheWordUnderAPickersPictureChoosesItsType) {
  struct Case {
    const char* caption;
    const char* chosen;
  } cases[] = {{"运动", "0"}, {"音乐", "1"}, {"游戏", "2"}, {"社团", "3"}};
  ui::TouchDriver finger(window_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Opened without a type, so the value checked at the end can have come from the tap alone.
    open();
    form_->createView()->selectTypeBtn().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    auto picker = form_->typeView();
    ASSERT_TRUE(picker);
    // A plain pointer is enough, as the label belongs to the picker and the local reference above
    // keeps that alive. The search covers the picker's direct subviews, so captions moved into a
    // nested view wouldn't be found.
    const ui::Label* caption = nullptr;
    for (const auto& v : picker->subviews()) {
      auto label = std::dynamic_pointer_cast<ui::Label>(v);
      if (label && label->text() == c.caption) caption = label.get();
    }
    ASSERT_TRUE(caption);
    ASSERT_TRUE(finger.tap(*caption));
    EXPECT_TRUE(env_.runUntil([&] { return picker->superview() == nullptr; })) << "the picker fades out";
    EXPECT_EQ(form_->selectedType().stringValue(), c.chosen);
    closeForm();
  }
}

TEST_F(ActivityCreateOlderTest, TheSheetSetsTheStartAndCancellingStartsNow) {
  // Collects the height changes announced as the sheet comes and goes. It is declared before the
  // token, so if an ASSERT leaves the test early, the token is destroyed first, ahead of the
  // vector its callback writes to.
  std::vector<double> rooms;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, ScrollViewKeyboardBinder::kTabrinViewDidBeginEditingNotification, nullptr,
      [&rooms](const base::Notification& n) {
        rooms.push_back(n.userInfo[ScrollViewKeyboardBinder::kDeltHeightKey].doubleValue());
      });
  const double opened = base::Clock::now();
  open("2");
  // startTime() is text in milliseconds while the clock counts seconds, hence the division. The
  // clock may move while the form opens, so the moment is checked as a range from before open() to
  // now.
  const double loaded = std::stod(form_->startTime()) / 1000;
  EXPECT_TRUE(loaded >= opened && loaded <= base::Clock::now()) << "the moment the view loaded";
  EXPECT_EQ(form_->startTime(), base::format("%f", loaded * 1000)) << "six decimals";
  ui::Button& dateBtn = form_->createView()->dateBtn();
  EXPECT_EQ(dateBtn.currentTitle(), CreateActivityView1::dateTitle(opened));

  // Confirming takes the turned date; turning and cancelling starts the activity now.
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    dateBtn.sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    ASSERT_NE(form_->datePicker(), nullptr);
    EXPECT_EQ(form_->timeSheet()->tag(), 1315);
    // Counted from the load time: 3 days, or 259200 seconds, when confirming and 5 days, or
    // 432000, when cancelling. Two different dates make sure the second round's title isn't a
    // leftover of the first.
    const double picked = loaded + (confirm ? 3 : 5) * 86400;
    form_->datePicker()->setDate(picked);
    // Setting the date is followed by the event a turned wheel would send, since it is the event
    // that this test uses to bring the title along.
    form_->datePicker()->sendActionsForControlEvents(ui::kControlEventValueChanged);
    EXPECT_EQ(dateBtn.currentTitle(), CreateActivityView1::dateTitle(picked)) << "the title follows the wheel";
    // Ten minutes pass between turning and closing, so on cancelling "now" differs from both the
    // load time and the turned date.
    env_.fastForwardBy(600);
    // Read just before the sheet is closed. The exact comparison below, down to six decimals,
    // holds because the test's clock stands still between the two.
    const double start = confirm ? picked : base::Clock::now();
    if (confirm) form_->doneSelectTime();
    else form_->cancelSelectTime();
    EXPECT_EQ(form_->timeSheet(), nullptr);
    EXPECT_EQ(form_->startTime(), base::format("%f", start * 1000));
    EXPECT_EQ(dateBtn.currentTitle(), CreateActivityView1::dateTitle(start));
  }
  // Each round posts a pair, -260 on opening and 260 on closing, whether confirmed or cancelled. A
  // missing second half would leave the page shifted.
  EXPECT_EQ(rooms, (std::vector<double>{-260, 260, -260, 260})) << "the sheet's room taken and given back";
  // Ends the observation while rooms still exists.
  token.reset();
}

TEST_F(ActivityCreateOlderTest, AValidFormSendsOneRecordLastingSevenDaysWithoutCharge) {
  open();
  fillValid(*form_);
  // The start is text such as "1893456000000.000000"; its first 13 characters are the whole
  // milliseconds, the form in which the record carries it. Thirteen digits fit dates from 2001 to
  // 2286.
  const std::string start = form_->startTime().substr(0, 13);
  // Half a minute separates opening from sending, so a record that mixed up its start with its
  // creation time would be noticed.
  env_.fastForwardBy(30);
  const std::string now = std::to_string(static_cast<long long>(base::Clock::now() * 1000));
  form_->creatActivity();
  const auto sent = bus_->of(kTaskMsgCreateActivity);
  // Prints the alert on failure, which names the check that held the form back.
  ASSERT_EQ(sent.size(), 1u) << alertText();
  std::set<std::string> keys;
  // The whole set of keys is compared, so a surplus key fails as much as a missing one.
  for (const auto& [key, value] : sent[0].dictionaryRef()->entries()) keys.insert(key);
  EXPECT_EQ(keys, (std::set<std::string>{"dmActivity", "credit"}));
  EXPECT_EQ(sent[0]["credit"].stringValue(), "0");
  auto a = sent[0]["dmActivity"].objectAs<DMActivity>();
  ASSERT_TRUE(a);
  // 32 hexadecimal digits and 4 hyphens make 36. The value is new each time, so its length is what
  // can be checked.
  EXPECT_EQ(a->activityId.stringValue().size(), 36u) << "a new UUID";
  // Everything is compared as text, which lets numbers and flags share one table. The end is the
  // start plus 604800000 milliseconds, that is 7 × 86400 × 1000.
  struct Field {
    const char* name;
    std::string got;
    std::string want;
  } fields[] = {
      {"name", a->name.stringValue(), "周末桌游"},
      {"des", a->des.stringValue(), "狼人杀，八人局"},
      {"address", a->address.stringValue(), "图书馆三楼"},
      {"type", a->type.stringValue(), "2"},
      {"schoolGroupId", a->schoolGroupId.stringValue(), kOwnSchool},
      {"groupId", a->groupId.stringValue(), "70001"},
      {"startTime", a->startTime.stringValue(), start},
      {"endTime", a->endTime.stringValue(), std::to_string(std::stoll(start) + 604800000LL)},
      {"enterpriseId", a->enterpriseId.stringValue(), "1"},
      {"time", a->time.stringValue(), now},
      {"updateTime", a->updateTime.stringValue(), now},
      {"userSum", a->userSum.stringValue(), "1"},
      {"avatar", a->avatar.stringValue(), "/a/20001.jpg"},
      {"status", a->status.stringValue(), "1"},
      {"owerId", a->owerId.stringValue(), "20001"},
      {"owerName", a->owerName.stringValue(), "演示同学甲"},
      {"disabled", a->disabled.stringValue(), "false"},
      {"enterFlag", a->enterFlag.stringValue(), "false"},
  };
  for (const Field& f : fields) EXPECT_EQ(f.got, f.want) << f.name;
  EXPECT_EQ(createTitle(), "活动创建中...");
}

TEST_F(ActivityCreateOlderTest, ARefusalResetsTheButtonAndOnlySuccessCloses) {
  struct Case {
    int status;
    // Goes into the toast for status 1002, in quotation marks, as the word that was refused; the
    // other refusals share one general text.
    const char* response;
    const char* toast;
    bool closes;
  } cases[] = {
      {0, "", "", true},
      {1002, "赌博", "抱歉，活动创建失败，系统检测到非法字符\"赌博\"", false},
      {96, "", "抱歉，活动创建失败...", false},
      {7, "", "抱歉，活动创建失败...", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    TabrinToast::instance()->msgLabel().setText("");
    bus_->sent.clear();
    open();
    fillValid(*form_);
    form_->creatActivity();
    // The activity's own id doubles as the task id by which the form recognizes its answer, so it
    // is read after sending and before any reply is played.
    const std::string local = form_->sentActivity()->activityId.stringValue();
    // Another form's answer is not this form's.
    form_->handleMessage(kTaskMsgCreateActivity, 0,
                         Value::dictionary({{"key_task", Value::dictionary({{"_task_id", "someone-else"}})}}));
    EXPECT_TRUE(formOnTop());
    // Even its own answer is returned as unclaimed, so it can travel on to other handlers; the
    // activity home asks for its list again on the same message.
    EXPECT_FALSE(form_->handleMessage(
        kTaskMsgCreateActivity, c.status,
        Value::dictionary({{"response", c.response}, {"key_task", Value::dictionary({{"_task_id", Value(local)}})}})))
        << "never claimed";
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_EQ(formOnTop(), !c.closes);
    if (!c.closes) {
      EXPECT_EQ(createTitle(), "创建活动");
      EXPECT_EQ(form_->createView()->activityTitle().text(), "周末桌游") << "the form keeps its contents";
      // The bus was cleared at the start of the row, so the first sending and this one make 2. A
      // form still locked after a refusal would stay at 1.
      form_->creatActivity();
      EXPECT_EQ(bus_->of(kTaskMsgCreateActivity).size(), 2u) << "the form may be sent again";
    }
    closeForm();
  }
}

TEST_F(ActivityCreateOlderTest, TheFormAsSeen) {
  open("3");
  CreateActivityView1& v = *form_->createView();
  v.activityTitle().setText("社团招新");
  v.content().setText("欢迎新同学来摄影社看看");
  v.address().setText("学生活动中心");
  settle();
  auto image = controls_test::renderScreen("activity-create-older");
  ASSERT_TRUE(image);
  // Converts a view's own bounds to window coordinates, as the rendered picture covers the whole
  // screen. A frame would be relative to the superview and probe the wrong spot for nested views.
  auto onScreen = [](const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); };
  EXPECT_TRUE(hasInk(*image, onScreen(v.monthLable()), 26, 120, 145, 30)) << "today's month in cyan";
  EXPECT_TRUE(hasInk(*image, onScreen(v.dayLable()), 26, 120, 145, 30)) << "today's day in cyan";
  EXPECT_TRUE(hasInk(*image, onScreen(v.selectTypeBtn()), 0xf0, 0xa0, 0x20, 40)) << "the club picture";
  EXPECT_TRUE(hasInk(*image, onScreen(v.createBtn()), 0x0e, 0x7c, 0x8c, 30)) << "the cyan create button";
  EXPECT_TRUE(hasInk(*image, onScreen(v.activityTitle()), 0, 0, 0, 90)) << "the name's text";
  EXPECT_TRUE(hasInk(*image, onScreen(v.dateBtn()), 85, 85, 85, 60)) << "the time's title";
}

// ---- against the demo server ------------------------------------------------------------

class ActivityCreateOlderRoadTest : public apptest::DemoAppTest {};

TEST_F(ActivityCreateOlderRoadTest, TheFormOpenedByNameCreatesWithoutChargeAndNamesARefusedWord) {
  logIn("20001");
  auto nav = app.navigation();
  // Taken from the session that the login filled, so the form opens for whatever school the server
  // gives this user.
  const std::string school = CampusSingleton::sharedInstance()->student()["school_group_id"].description();
  ASSERT_FALSE(school.empty());

  struct Case {
    const char* name;
    const char* toast;  // "" when the form closes
  } cases[] = {
      {"代考讲座", "抱歉，活动创建失败，系统检测到非法字符\"代考\""},
      {"周末桌游", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = std::dynamic_pointer_cast<CreateActivityController>(
        base::Class::named("CreateActivityController")->createInstance());
    form->initWithJS(Value::dictionary({{"schoolGroupId", Value(school)}}));
    nav->pushViewController(form, false);
    settle();
    // Fills in a valid name as well, which the next line replaces with the row's; the other fields
    // stay good, so the name alone decides the outcome.
    fillValid(*form);
    form->createView()->activityTitle().setText(c.name);
    // Requests pile up over the rows. Waiting for more than this number makes sure that back()
    // below is the request of this row and not the one before.
    const std::size_t before = requestsTo("/20001/campus/activity").size();
    form->creatActivity();
    ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/campus/activity").size() > before; }));
    EXPECT_EQ(requestsTo("/20001/campus/activity").back().queryValue("credit"), "0");
    if (std::string(c.toast).empty()) {
      EXPECT_TRUE(waitFor([&] { return nav->topViewController() != form; })) << "created: the form closes";
    } else {
      EXPECT_TRUE(waitFor([&] { return TabrinToast::instance()->msgLabel().text() == c.toast; }))
          << TabrinToast::instance()->msgLabel().text();
      // The title is waited for separately, so the test doesn't depend on whether the toast or the
      // button changes first.
      EXPECT_TRUE(waitFor([&] { return form->createView()->createBtn().currentTitle() == "创建活动"; }));
      EXPECT_EQ(nav->topViewController(), form);
      // A refused form stays open, so it is taken off by hand and the next row starts from the
      // same stack.
      nav->popViewControllerAnimated(false);
      settle();
    }
  }
}

}  // namespace
}  // namespace activity_create_older_test
