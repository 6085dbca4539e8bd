/*
 * Carries a form from its checks to the answer on its record. A failed check becomes a Refusal
 * that showRefusal puts up as an alert; fillOwnNewActivity gives the record the new id by which
 * isAnswerTo later picks out the reply. These functions keep no state between calls, so the form
 * has to hold the same record from filling to answer. showDaySheet stands apart: it builds and
 * shows the sheet, and leaves what its buttons do to the caller.
 */
#include "UI/Activity/Controllers/ActivityCreateRequest.h"

#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinUtilities/VXUtilities.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/StringExtends.h"

namespace activity_create {

namespace {

// Stores nil for an empty text, so a detail the student record lacks reads as absent and not as an
// empty string.
void activityCreateSetText(base::Value& field, const std::string& text) {
  field = text.empty() ? base::Value() : base::Value(text);
}

}  // namespace

Refusal fieldRefusal(const std::string& message) { return Refusal{"", message, "OK"}; }

Refusal emojiNameRefusal() { return Refusal{"提示", "亲,活动名称暂不支持表情的,请稍做修改!~ ", "好,我改"}; }

void showRefusal(const Refusal& refusal) {
  ui::AlertView::create(refusal.title, refusal.message, {}, refusal.button)->show();
}

bool isBlank(const base::Value& text) { return text.isNil() || StringExtends::isEmpty(text.stringValue()); }

void fillOwnNewActivity(DMActivity& a, const std::string& schoolGroupId) {
  auto session = CampusSingleton::sharedInstance();
  const base::Value student = session->student();
  // Has to be set before createMessage sends the record, since isAnswerTo compares this id with
  // the reply's "_task_id".
  a.activityId = base::Value(genUUID());
  activityCreateSetText(a.schoolGroupId, schoolGroupId);
  activityCreateSetText(a.groupId, student["group_id"].stringValue());
  a.userSum = base::Value("1");
  activityCreateSetText(a.avatar, student["avatar"].stringValue());
  activityCreateSetText(a.owerName, student["name"].stringValue());
  a.status = base::Value("1");
  a.owerId = base::Value(session->currentUserID());
  a.disabled = base::Value("false");
  a.enterFlag = base::Value("false");
}

base::Value createMessage(const std::shared_ptr<DMActivity>& activity, const std::string& credit) {
  return base::Value::dictionary(
      {{"dmActivity", base::Value(std::static_pointer_cast<base::Object>(activity))}, {"credit", credit}});
}

bool isAnswerTo(const base::Value& arg, const DMActivity& activity) {
  const std::string task = arg["key_task"]["_task_id"].stringValue();
  return task.empty() || task == activity.activityId.stringValue();
}

std::string refusalToast(int result, const base::Value& arg) {
  // For 1002 the "response" is the refused word itself and is put between the quotes.
  if (result == 1002) return "抱歉，活动创建失败，系统检测到非法字符\"" + arg["response"].stringValue() + "\"";
  return "抱歉，活动创建失败...";
}

std::shared_ptr<ui::View> showDaySheet(int sheetTag, int pickerTag, base::Owner owner,
                                       std::function<void()> cancel, std::function<void()> done,
                                       ui::DatePicker::Mode mode) {
  auto windows = ui::Application::sharedApplication().windows();
  if (windows.empty()) return nullptr;
  auto window = windows.back();
  const gfx::Rect area = window->bounds();
  // 50 for the button row plus 240 for the picker: in a window 568 high the sheet starts at 278.
  const double height = 50 + 240;
  auto sheet = ui::View::create(gfx::Rect(0, area.height() - height, area.width(), height));
  sheet->setTag(sheetTag);
  sheet->setBackgroundColor(gfx::Color::white());
  // Captures by reference, which holds because it is only called before this function returns; the
  // action itself is moved into the button's own closure.
  auto sheetButton = [&](double x, const char* title, std::function<void()> action) {
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setFrame(gfx::Rect(x, 10, 60, 32));
    button->setTitle(title, ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    button->setBackgroundColor(gfx::Color::clear());
    if (auto cyan = gfx::Image::named("common_btn_cyan"))
      button->setBackgroundImage(cyan->stretchable(10, 10), ui::kControlStateNormal);
    // Neither button takes the sheet down by itself; the caller's action has to remove it, through
    // the returned view or its tag.
    button->addTarget(owner, [action = std::move(action)](ui::Control&) { action(); }, ui::kControlEventTouchUpInside);
    sheet->addSubview(button);
  };
  sheetButton(10, "取消", std::move(cancel));
  sheetButton(250, "确定", std::move(done));
  auto picker = ui::DatePicker::create(gfx::Rect(0, 50, area.width(), 240));
  picker->setTag(pickerTag);
  picker->setDatePickerMode(mode);
  picker->setDate(base::Clock::now());
  sheet->addSubview(picker);
  window->addSubview(sheet);
  return sheet;
}

}  // namespace activity_create
