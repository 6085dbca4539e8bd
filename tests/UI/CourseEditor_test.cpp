// The course editor in its three modes: the rows filled from the input screen and the pickers,
// what "完成", "添加到我的课程表" and a confirmed delete send (the record and the dictionary
// compared as JSON text), the checks that send nothing, the time sheet seeded from the values
// held now, the results that close the screen or keep it, and a render of an own course.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PickerView.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TouchDriver.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/ClassList/Controllers/AddCourseViewController.h"
#include "UI/ClassList/Controllers/ChooseClassNumController.h"
#include "UI/ClassList/Models/UserCourse.h"
#include "UI/ClassList/Views/ChooseWeeksAlert.h"
#include "UI/ClassList/Views/CourseActionSheet.h"
#include "UI/ClassList/Views/TabrinTableViewCell.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TabrinToast.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace course_editor_test {
namespace {

using base::Value;

// The form in which weeks are stored and sent: a comma on both sides of each number, so ",3,"
// finds week 3 without also matching 13. The row shows it without the first comma.
const std::string kOddWeeks = ",1,3,5,7,9,11,13,15,17,19,21,23,25,";

// A stored course of user 20001. Weekday 2 reads as 周一, and classes count from zero, so 0 to 0 is
// 第1节. Times are milliseconds: 28800000 is 08:00 and 5700000 is 95 minutes, which ends at 09:35.
// Numbers and text are mixed, and the editor has to take both.
Value ownRow() {
  return Value::dictionary({{"_course_id", "c-17"},
                            {"_course_user_id", "20001"},
                            {"_course_course_name", "高等数学"},
                            {"_course_teacher", "王老师"},
                            {"_course_addr", "教三 204"},
                            {"_course_weekday", 2},
                            {"_course_start_classes", 0},
                            {"_course_end_classes", 0},
                            {"_course_start_time", "28800000"},
                            {"_course_continue_time", "5700000"},
                            {"_course_week_count", ",1,3,5,"}});
}

// Opens the editor above a plain screen and records what it sends instead of passing it on. A test
// plays the server by calling answer(), so nothing closes the editor until the test delivers a
// result.
class CourseEditorTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handler_);
    // Alerts and the toast are shared by the whole process, so anything left by another test is
    // cleared before this one looks at them.
    ui::AlertPresenter::resetForTesting();
    TabrinToast::instance()->msgLabel().setText("");
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    // The session's user is 20001. The editor compares a course's user with it to choose between
    // editing an own course and taking over another user's.
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The editor needs a screen under it: closing is seen by the editor no longer being on top.
    behind_ = base::make<BaseViewController>();
    show(behind_);
  }
  void TearDown() override {
    ui::AlertPresenter::resetForTesting();
    editor_.reset();
    behind_.reset();
    FrameworkTest::TearDown();
  }
  AddCourseViewController& open(const Value& row) {
    // As other screens open it: by name.
    const base::Class* cls = base::Class::named("AddCourseViewController");
    // EXPECT is used because a function that returns a value cannot use ASSERT. The direct
    // construction further down makes sure there is still an object to return after a failure.
    EXPECT_TRUE(cls);
    editor_ = cls ? std::dynamic_pointer_cast<AddCourseViewController>(cls->createInstance()) : nullptr;
    EXPECT_TRUE(editor_);
    if (!editor_) editor_ = base::make<AddCourseViewController>();
    // No parameters at all means a new course; a stored row goes in under "courseDic".
    editor_->initWithJS(row.isNil() ? Value() : Value::dictionary({{"courseDic", row}}));
    nav_->pushViewController(editor_, false);
    settle();
    return *editor_;
  }
  bool onTop() { return nav_->topViewController() == editor_; }
  void tapRow(int section, int row) {
    editor_->didSelectRowAtIndexPath(*editor_->tableView(), ui::IndexPath(section, row));
    settle();
  }
  // The labels in order: name, teacher, place, day and classes, weeks, time.
  std::vector<std::string> values() {
    std::vector<std::string> out;
    for (int i = 0; i < 6; ++i) out.push_back(editor_->valueLabel(i)->text());
    return out;
  }
  // The bar's "完成".
  void save() {
    // The count is asserted before front() is used, which would be undefined on an empty list. A
    // course of another user has no such item, so save() fails there by design.
    const auto& items = editor_->tabrinNavigationItem()->rightBarItems();
    ASSERT_EQ(items.size(), 1u);
    auto* item = dynamic_cast<TabrinBarActionInvokeItem*>(items.front().get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), "完成");
    item->invokeWithSender(nullptr);
    settle();
  }
  void tapFooter() {
    ASSERT_TRUE(editor_->footerButton());
    ASSERT_TRUE(driver_->tap(*editor_->footerButton()));
    settle();
  }
  std::vector<Value> sentOf(int type) { return handler_->of(type); }
  // Null when no alert is up, and also when the current one is of another class, so a test can use
  // it to check that nothing was shown.
  std::shared_ptr<ui::AlertView> alert() {
    return std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  }
  // Looks through every window, since the chooser need not be in the one that holds the editor.
  // The search gives a plain pointer, and shared_from_this turns it into one that keeps the
  // chooser alive while it is used.
  std::shared_ptr<ChooseWeeksAlert> weeksAlert() {
    for (const auto& window : ui::Application::sharedApplication().windows()) {
      if (auto* found = ViewAdditions::subviewOfClass(*window, ChooseWeeksAlert::staticClass())) {
        return std::static_pointer_cast<ChooseWeeksAlert>(found->shared_from_this());
      }
    }
    return nullptr;
  }
  void tapInAlertWindow(ui::View* view) {
    ASSERT_TRUE(view);
    // The time sheet is in the alert window, which the fixture's own driver does not touch, so a
    // second driver is made for that window.
    ui::TouchDriver finger(ui::AlertPresenter::alertWindow());
    ASSERT_TRUE(finger.tap(*view));
    settle();
  }
  void answer(int type, int result) {
    // Plays the reply to a send: the message type, a result code and no data.
    Global::sendMessageToControllers(type, result, Value());
    settle();
  }

  std::shared_ptr<controls_test::RecordingBus> handler_ = std::make_shared<controls_test::RecordingBus>();
  std::shared_ptr<BaseViewController> behind_;
  std::shared_ptr<AddCourseViewController> editor_;
};

// Goes through every row as a user would, then compares the whole record as text, so a missing,
// extra or reordered field fails too.
TEST_F(CourseEditorTest, ANewCourseIsFilledFromItsPickersAndSentAsTheExactRecord) {
  auto& editor = open(Value());
  EXPECT_EQ(editor.tabrinNavigationItem()->title(), "添加课程");
  EXPECT_FALSE(editor.footerButton());
  EXPECT_EQ(values(), std::vector<std::string>(6, ""));

  // Name, teacher and place from the input screen.
  const struct {
    int row;
    const char* title;
    const char* text;
  } inputs[] = {{0, "课程名称", "线性代数"}, {1, "任课老师", "李老师"}, {2, "上课地点", "主楼 101"}};
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.title);
    tapRow(0, in.row);
    auto input = std::dynamic_pointer_cast<FieldInputController>(nav_->topViewController());
    ASSERT_TRUE(input);
    EXPECT_EQ(input->tabrinNavigationItem()->title(), in.title);
    EXPECT_EQ(input->tag(), in.row);
    EXPECT_EQ(input->maxLength(), 0u);
    input->field()->setText(in.text);
    // Finishing is what hands the text back; the input screen is also expected to close itself, so
    // the editor must be on top again.
    input->actionFinishEditing();
    settle();
    ASSERT_TRUE(onTop());
    EXPECT_EQ(editor.valueLabel(in.row)->text(), in.text);
  }

  // The class picker opens with no day, and its answer reads as weekday and classes.
  tapRow(1, 0);
  auto picker = std::dynamic_pointer_cast<ChooseClassNumController>(nav_->topViewController());
  ASSERT_TRUE(picker);
  // The cast turns the editor into the interface the picker holds. With several bases the address
  // of that part may differ from the editor's own, so the two are compared as the same type.
  ASSERT_EQ(picker->delegete().get(), static_cast<chooseClassNumConfirmDelegete*>(&editor));
  // The picker's day counts from zero and its classes from one, so (2, 3, 4) shows 周三 3~4节. The
  // record below stores the same choice as weekday 4 and classes 2 to 3: two added to the day, one
  // taken from each class.
  picker->delegete()->chooseClassFrom(2, 3, 4);
  nav_->popViewControllerAnimated(false);
  settle();
  EXPECT_EQ(editor.valueLabel(3)->text(), "周三 3~4节");

  // "单周" in the week chooser.
  tapRow(2, 0);
  auto weeks = weeksAlert();
  ASSERT_TRUE(weeks);
  EXPECT_EQ(weeks->title().text(), "选择周数");
  ASSERT_EQ(weeks->setButtons().size(), 3u);
  ASSERT_TRUE(driver_->tap(*weeks->setButtons()[0]));
  ASSERT_TRUE(driver_->tap(*weeks->confirmWeeksButton()));
  settle();
  EXPECT_EQ(editor.weekCount(), kOddWeeks);
  EXPECT_EQ(editor.valueLabel(4)->text(), kOddWeeks.substr(1));

  // The wheels at rows 24 and 13.
  tapRow(3, 0);
  ASSERT_TRUE(editor.timeSheet());
  // Both wheels move in steps of five minutes. The first starts at 06:00, so row 24 is 08:00; the
  // second starts at 30 minutes, so row 13 is 30 + 65 = 95 minutes.
  editor.timeSheet()->beginTimePiker().step(0, 24);
  editor.timeSheet()->beginTimePiker().step(1, 13);
  tapInAlertWindow(editor.timeSheet()->toolbarDoneItem());
  EXPECT_EQ(editor.classTime(), "28800000");
  EXPECT_EQ(editor.continueTime(), "5700000");
  EXPECT_EQ(editor.valueLabel(5)->text(), "08:00 ~ 09:35");

  save();
  const auto sent = sentOf(kTaskMsgCourseCreate);
  ASSERT_EQ(sent.size(), 1u);
  auto record = sent[0].objectAs<UserCourse>();
  ASSERT_TRUE(record);
  // The record has no id field, unlike the update sent for an own course. Times and numbers leave
  // as text, and the key order is part of the comparison.
  EXPECT_EQ(base::Json::write(UserCourse::generateCourseInfoDictionary(*record)),
            "{\"course_name\":\"线性代数\",\"weekday\":\"4\",\"start_classes\":\"2\",\"end_classes\":\"3\","
            "\"week_count\":\"" + kOddWeeks + "\",\"user_id\":\"20001\",\"teacher\":\"李老师\",\"addr\":\"主楼 101\","
            "\"start_time\":\"28800000\",\"continue_time\":\"5700000\"}");

  // A refused add keeps the screen and its values; the next save's success closes it.
  answer(kTaskMsgCourseCreate, 1);
  EXPECT_TRUE(onTop());
  // On this screen className() gives the course's name and not the name of the class. It being
  // unchanged shows that the refusal did not clear the form.
  EXPECT_EQ(editor.className(), "线性代数");
  // A new send is needed before the success, because a result only counts while a send of the
  // editor's own is waiting for it.
  save();
  answer(kTaskMsgCourseCreate, 0);
  EXPECT_FALSE(onTop());
}

// Also covers the time sheet being opened twice, where the second opening must start from the
// values picked in the first.
TEST_F(CourseEditorTest, AnOwnCourseShowsItsRowsSeedsTheTimeSheetAndSendsItsDictionary) {
  auto& editor = open(ownRow());
  EXPECT_EQ(editor.tabrinNavigationItem()->title(), "编辑课程");
  EXPECT_TRUE(editor.isMine());
  EXPECT_FALSE(editor.isAdding());
  ASSERT_TRUE(editor.footerButton());
  EXPECT_EQ(editor.footerButton()->titleLabel()->text(), "删除课程");
  EXPECT_EQ(values(), (std::vector<std::string>{"高等数学", "王老师", "教三 204", "周一 第1节", "1,3,5,", "08:00 ~ 09:35"}));

  auto cell = editor.tableView()->cellForRowAtIndexPath(ui::IndexPath(3, 0));
  ASSERT_TRUE(std::dynamic_pointer_cast<TabrinTableViewCell>(cell));
  EXPECT_EQ(cell->textLabel()->text(), "上课时间");
  EXPECT_EQ(cell->accessoryView(), editor.valueLabel(5));

  // The sheet starts from the stored time, then from the last pick (not the stored one).
  tapRow(3, 0);
  ASSERT_TRUE(editor.timeSheet());
  // The stored values turned back into rows: 08:00 is 120 minutes after 06:00, so row 24, and 95
  // minutes is 65 above 30, so row 13.
  EXPECT_EQ(editor.timeSheet()->startRow(), 24);
  EXPECT_EQ(editor.timeSheet()->lastRow(), 13);
  // Steps are relative to the current rows: 24 + 12 = 36 is 09:00, and 13 - 7 = 6 is 60 minutes,
  // hence 10:00 as the end.
  editor.timeSheet()->beginTimePiker().step(0, 12);
  editor.timeSheet()->beginTimePiker().step(1, -7);
  tapInAlertWindow(editor.timeSheet()->toolbarDoneItem());
  EXPECT_EQ(editor.valueLabel(5)->text(), "09:00 ~ 10:00");
  tapRow(3, 0);
  EXPECT_EQ(editor.timeSheet()->startRow(), 36);
  EXPECT_EQ(editor.timeSheet()->lastRow(), 6);
  EXPECT_EQ(editor.timeSheet()->titleLabel().text(), "09:00 - 10:00");
  tapInAlertWindow(editor.timeSheet()->toolbarCancelItem());
  EXPECT_EQ(editor.classTime(), "32400000") << "Cancel keeps the time";

  save();
  EXPECT_TRUE(sentOf(kTaskMsgCourseCreate).empty());
  const auto sent = sentOf(kTaskMsgCourseUpdate);
  ASSERT_EQ(sent.size(), 1u);
  // An update is sent as a plain dictionary, not as the record object a new course uses, and ends
  // with the id that tells which course to change. The weekday and classes go back as stored, with
  // only the time changed.
  EXPECT_EQ(base::Json::write(sent[0]),
            "{\"course_name\":\"高等数学\",\"weekday\":\"2\",\"start_classes\":\"0\",\"end_classes\":\"0\","
            "\"week_count\":\",1,3,5,\",\"user_id\":\"20001\",\"teacher\":\"王老师\",\"addr\":\"教三 204\","
            "\"start_time\":\"32400000\",\"continue_time\":\"3600000\",\"id\":\"c-17\"}");
  answer(kTaskMsgCourseUpdate, -1);
  EXPECT_TRUE(onTop()) << "a failed update stays";
  answer(kTaskMsgCourseUpdate, 0);
  // The failure above already used up the waiting send, so this success belongs to no send of the
  // editor and must not close it. The save that follows makes the next one count.
  EXPECT_TRUE(onTop()) << "only the result of a send of its own";
  save();
  answer(kTaskMsgCourseUpdate, 0);
  EXPECT_FALSE(onTop());
}

TEST_F(CourseEditorTest, AMissingFieldIsAnAlertAndNothingIsSent) {
  // Every row built here is an own course with an id, so the editor shows "完成" and a missing field
  // is the only thing that can stop the send.
  auto row = [](std::initializer_list<std::pair<std::string, Value>> fields) {
    Value r = Value::dictionary({{"_course_user_id", "20001"}, {"_course_id", "c-1"}});
    for (const auto& [k, v] : fields) r.set(k, v);
    return r;
  };
  // The checks run in the order name, day, classes, weeks, and each case fills in what the one
  // before it lacked, so the alert names the first gap. A day of "0" counts as none, and one
  // missing class is enough to be refused.
  const struct {
    const char* name;
    Value row;
    const char* title;
    const char* message;
  } cases[] = {
      {"new course", Value(), "课程名称不能为空", "请输入课程名称"},
      {"empty name", row({{"_course_course_name", ""}, {"_course_weekday", 2}}), "课程名称不能为空", "请输入课程名称"},
      {"no day", row({{"_course_course_name", "物理"}}), "未选择周几", "请选择"},
      {"day 0", row({{"_course_course_name", "物理"}, {"_course_weekday", "0"}}), "未选择周几", "请选择"},
      {"no end class",
       row({{"_course_course_name", "物理"}, {"_course_weekday", 3}, {"_course_start_classes", 1}}),
       "未选择开始或结束课节", "请选择"},
      {"no weeks",
       row({{"_course_course_name", "物理"}, {"_course_weekday", 3}, {"_course_start_classes", 1},
            {"_course_end_classes", 2}}),
       "周数未确定", "请选择"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.row);
    save();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), c.title);
    EXPECT_EQ(shown->message(), c.message);
    EXPECT_EQ(shown->numberOfButtons(), 1);
    // The alert is closed before the next case; otherwise that case could find this one's alert
    // and pass on it.
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
    settle();
    EXPECT_TRUE(onTop());
    nav_->popViewControllerAnimated(false);
    settle();
  }
  // Looked at once after all the cases: not one of them may have sent anything of any type.
  EXPECT_TRUE(handler_->sent.empty());

  // An empty week list passes and reads as nothing.
  auto& editor = open(row({{"_course_course_name", "物理"}, {"_course_weekday", 3}, {"_course_start_classes", 1},
                           {"_course_end_classes", 2}, {"_course_week_count", ""}}));
  // A week list that is present but empty is accepted, while an absent one is refused above. The
  // time is missing here as well and does not stop the save.
  EXPECT_EQ(editor.valueLabel(4)->text(), "");
  EXPECT_EQ(editor.valueLabel(3)->text(), "周二 2~3节");
  EXPECT_EQ(editor.valueLabel(5)->text(), "");
  save();
  EXPECT_FALSE(alert());
  EXPECT_EQ(sentOf(kTaskMsgCourseUpdate).size(), 1u);
}

// The same course under another user's id: it can only be added, so it is sent as a create with
// the current user's id in place of the original one.
TEST_F(CourseEditorTest, AnotherUsersCourseIsTakenOverAsANewOwnCourse) {
  Value theirs = ownRow().deepCopy();
  theirs.set("_course_user_id", "20002");
  auto& editor = open(theirs);
  EXPECT_EQ(editor.tabrinNavigationItem()->title(), "编辑课程");
  EXPECT_TRUE(editor.tabrinNavigationItem()->rightBarItems().empty()) << "no 完成";
  ASSERT_TRUE(editor.footerButton());
  EXPECT_EQ(editor.footerButton()->titleLabel()->text(), "添加到我的课程表");
  // The place edited on the input screen.
  auto input = base::make<FieldInputController>();
  // The tag tells the editor which row the text belongs to, so it must be set before the text is
  // handed over.
  input->setTag(AddCourseViewController::kPlaceRow);
  input->setFieldValue("图书馆");
  editor.fieldInputDidEndInputting(*input);
  tapFooter();
  const auto sent = sentOf(kTaskMsgCourseCreate);
  ASSERT_EQ(sent.size(), 1u);
  auto record = sent[0].objectAs<UserCourse>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->user_id, "20001");
  EXPECT_EQ(record->addr, "图书馆");
  EXPECT_FALSE(record->course_id) << "the server gives it a new id";
  answer(kTaskMsgCourseCreate, 0);
  EXPECT_FALSE(onTop());
}

// Unlike a save, a delete closes the editor on failure as well; only the toast tells the results
// apart.
TEST_F(CourseEditorTest, ADeleteIsConfirmedFirstAndEveryResultCloses) {
  // Asking and cancelling sends nothing.
  open(ownRow());
  tapFooter();
  auto question = alert();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->message(), AddCourseViewController::kDeleteQuestion);
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("取消"));
  settle();
  EXPECT_TRUE(handler_->sent.empty());
  EXPECT_TRUE(onTop());
  nav_->popViewControllerAnimated(false);
  settle();

  // Result 2 has a text of its own, while 1 and -1 share the general failure.
  const struct {
    int result;
    const char* toast;
  } cases[] = {{0, "删除成功"}, {1, "删除失败"}, {2, "课程不存在或者已经被删除"}, {-1, "删除失败"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // Sends and toast text are cleared for each case, so the count of one and the text compared
    // below can only come from this delete.
    handler_->sent.clear();
    TabrinToast::instance()->msgLabel().setText("");
    open(ownRow());
    tapFooter();
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("删除"));
    settle();
    const auto sent = sentOf(kTaskMsgCourseDelete);
    ASSERT_EQ(sent.size(), 1u);
    // Only the id is sent, as bare text and not in a dictionary.
    EXPECT_EQ(sent[0].stringValue(), "c-17");
    answer(kTaskMsgCourseDelete, c.result);
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
    EXPECT_FALSE(onTop());
  }
}

TEST_F(CourseEditorTest, RendersAnOwnCourse) {
  auto& editor = open(ownRow());
  // Laid out before the rectangles are converted, so the places looked at match what is drawn.
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("course-editor");
  ASSERT_TRUE(image);
  const gfx::Rect button = editor.footerButton()->convertRectToView(editor.footerButton()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, button, 255, 255, 255)) << "the white title";
  // Sampled 8 points in from the left edge, where the button's colour is not covered by its
  // centred title.
  EXPECT_TRUE(controls_test::probe(*image, button.minX() + 8, button.midY()).near(0xb3, 0x5c, 0x00, 40)) << "orange";
  const gfx::Rect value = editor.valueLabel(0)->convertRectToView(editor.valueLabel(0)->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, value, 158, 158, 158, 40)) << "the grey value";
}

}  // namespace
}  // namespace course_editor_test
