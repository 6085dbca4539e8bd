// What both create-activity forms share: the alerts of their checks, the fields every new
// activity of the current student carries, the create request (700198), the toasts of its
// refusals and the sheet that picks a day.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Owner.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/DatePicker.h"

class DMActivity;
namespace ui {
class View;
}

namespace activity_create {

// A failed check: the alert's title, message and single button.
struct Refusal {
  std::string title;
  std::string message;
  std::string button;
};

// A missing or wrong field: no title, one button "OK".
Refusal fieldRefusal(const std::string& message);
// The name holds an emoji.
Refusal emojiNameRefusal();
void showRefusal(const Refusal& refusal);

// Nil, or nothing left after trimming white space and line breaks.
bool isBlank(const base::Value& text);

// The fields every new activity of the current student carries: a new local id, the school
// group, the student's group, avatar and name, one member, the owner, "being created" and
// neither disabled nor entered.
void fillOwnNewActivity(DMActivity& activity, const std::string& schoolGroupId);

// The body of 700198: the record and the home-board charge ("0" when not on the home board).
base::Value createMessage(const std::shared_ptr<DMActivity>& activity, const std::string& credit);

// Whether a 700198 answer belongs to `activity` (its job carries the activity's local id; an
// answer without one is taken as the form's own).
bool isAnswerTo(const base::Value& arg, const DMActivity& activity);

// The toast of a refused creation: the refused word for 1002, else the general text.
std::string refusalToast(int result, const base::Value& arg);

// Shows, at the bottom of the application's last window, a sheet (tagged `sheetTag`) with the
// buttons "取消" and "确定" over a date picker (tagged `pickerTag`, in `mode`) showing now. The
// actions run while `owner` lives. None when there is no window.
std::shared_ptr<ui::View> showDaySheet(int sheetTag, int pickerTag, base::Owner owner,
                                       std::function<void()> cancel, std::function<void()> done,
                                       ui::DatePicker::Mode mode = ui::DatePicker::Mode::Date);

}  // namespace activity_create
