// The single-field editor: the title and check of each kind of value, what reaches the opener
// (the text as typed) and when the screen closes, the refusal alerts, and the return key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Space/Controllers/EditProfileController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace edit_profile_test {
namespace {

// Stands in for the screen that opened the editor. Each call appends one "editType:text" entry, so
// a single comparison checks the kind, the exact text and the number of reports; an empty list
// means nothing was handed back.
class Opener : public EditProfileControllerDelegate {
 public:
  void delegateToSettingContr(const std::string& text, const std::string& editType) override {
    heard.push_back(editType + ":" + text);
  }
  std::vector<std::string> heard;
};

class EditProfileTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The presenter's state is reached through static calls and outlives a fixture, so it is
    // cleared on both sides of a test. An alert left up would otherwise be read by alertText() in
    // a later one.
    ui::AlertPresenter::resetForTesting();
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    ui::AlertPresenter::resetForTesting();
    FrameworkTest::TearDown();
  }
  // Opened by class name, as the settings form opens it.
  std::shared_ptr<EditProfileController> open(const std::string& type, const std::string& old) {
    const base::Class* cls = base::Class::named("EditProfileController");
    EXPECT_TRUE(cls);
    // An unknown class name or a class of another type both end as null here. The tests assert on
    // the result before they use it.
    auto editor = std::dynamic_pointer_cast<EditProfileController>(cls ? cls->createInstance() : nullptr);
    if (!editor) return nullptr;
    // The kind and the old value go in before the push, because the callers read the title and the
    // field's text as soon as open() returns.
    editor->initWithJS(base::Value::dictionary({{"editType", base::Value(type)}, {"oldData", base::Value(old)}}));
    editor->setM_delegate(opener_);
    nav_->pushViewController(editor, false);
    settle();
    return editor;
  }
  // Gives "" when no AlertView is up, which is how the table below writes "no refusal".
  std::string alertText() const {
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    return alert ? alert->title() + "|" + alert->message() : "";
  }

  std::shared_ptr<Opener> opener_ = std::make_shared<Opener>();
};

TEST_F(EditProfileTest, EachKindChecksItsTextAndHandsItBackOrStays) {
  // The rows pin down the edges of each check. Mobile goes by length: eleven letters pass, while
  // ten or twelve digits are refused. For a Name, plain spaces alone are refused but tabs are
  // accepted. Empty text raises no alert for any kind tried: Name and Phone stay open, Class
  // closes.
  struct Case {
    const char* type;
    std::string text;
    const char* title;
    std::string alert;  // "title|message" of the refusal, "" for none
    const char* button;  // the refusal's button
    // Kept apart from closed because the two can differ: an empty Class closes the screen without
    // a report.
    bool heard;          // the opener got the text
    bool closed;
  } cases[] = {
      {"Name", "   ", "更改姓名", "提示|亲,姓名暂不支持全空格的,请稍做修改!~ ", "好,我改", false, false},
      {"Name", " a", "更改姓名", "", "", true, true},
      {"Name", "  \xF0\x9F\x98\x80", "更改姓名", "提示|亲,姓名暂不支持表情的,请稍做修改!~ ", "好,我改", false, false},
      {"Name", "\t\t", "更改姓名", "", "", true, true},
      {"Name", "\xE3\x80\x80\xE3\x80\x80", "更改姓名", "", "", true, true},
      {"Name", "", "更改姓名", "", "", false, false},
      {"Class", "", "更改班级", "", "", false, true},
      {"Class", "  三班", "更改班级", "", "", true, true},
      {"Mobile", "abcdefghijk", "更改号码", "", "", true, true},
      {"Mobile", "1380013800", "更改号码", "提示|号码输入有误,请确认输入", "确定", false, false},
      {"Mobile", "138001380000", "更改号码", "提示|号码输入有误,请确认输入", "确定", false, false},
      {"Phone", "123", "更改号码", "", "", true, true},
      {"Phone", "", "更改号码", "", "", false, false},
      {"Channel Name", " ", "频道名称", "提示|亲,频道名称暂不支持全空格的,请稍做修改!~ ", "好,我改", false, false},
      {"Channel Name", "摄影\xF0\x9F\x93\xB7", "频道名称", "提示|亲,频道名称暂不支持表情的,请稍做修改!~ ", "好,我改", false, false},
      {"Channel Declaration", "  ", "频道说明", "", "", true, true},
      {"Other", "\xF0\x9F\x98\x80", "", "", "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " [" + c.text + "]");
    // One opener serves the whole table, so the reports of the previous row are dropped first.
    opener_->heard.clear();
    auto editor = open(c.type, "旧的值");
    ASSERT_TRUE(editor && editor->commonField());
    EXPECT_EQ(c.title, editor->tabrinNavigationItem()->title());
    EXPECT_EQ("旧的值", editor->commonField()->text());
    EXPECT_TRUE(editor->commonField()->isFirstResponder()) << "the keyboard is up";
    editor->commonField()->setText(c.text);
    ASSERT_TRUE(driver_->tap(*editor->commitButton()));
    settle();
    EXPECT_EQ(c.alert, alertText());
    if (!c.alert.empty()) {
      // Closing the alert leaves the screen and the text as they were.
      EXPECT_TRUE(ui::AlertPresenter::tapAlertButton(c.button));
      settle();
      EXPECT_EQ(c.text, editor->commonField()->text());
    }
    // Comparing whole lists also catches a second report of the same text.
    EXPECT_EQ(c.heard ? std::vector<std::string>{std::string(c.type) + ":" + c.text} : std::vector<std::string>{},
              opener_->heard);
    EXPECT_EQ(!c.closed, nav_->topViewController() == editor);
    // A refused or ignored text leaves the editor on top. It is popped so that the next row's
    // editor is not stacked on it.
    if (nav_->topViewController() == editor) {
      nav_->popViewControllerAnimated(false);
      settle();
    }
  }
}

TEST_F(EditProfileTest, TheReturnKeyOnlyClosesTheKeyboard) {
  auto editor = open("Name", "小周");
  ASSERT_TRUE(editor);
  ASSERT_TRUE(editor->commonField()->isFirstResponder());
  ASSERT_TRUE(driver_->pressReturn());
  settle();
  // The field still holds a non-empty name, so the empty report list below is not the result of a
  // blank text being ignored.
  EXPECT_FALSE(editor->commonField()->isFirstResponder());
  EXPECT_EQ(nav_->topViewController(), editor);
  EXPECT_TRUE(opener_->heard.empty());
  // Going back reports nothing either.
  nav_->popViewControllerAnimated(false);
  // Pending work runs before the last check, so a report made while the screen goes away would be
  // seen.
  settle();
  EXPECT_TRUE(opener_->heard.empty());
}

}  // namespace
}  // namespace edit_profile_test
