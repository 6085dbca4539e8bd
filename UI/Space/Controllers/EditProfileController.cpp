/*
 * Runs a single-field editor whose title and checks come from one table, looked up by the edit
 * type given at init. During set-up the screen registers itself as its own input delegate, so a
 * confirm comes back here: one callback decides whether the text may go, the other hands it to the
 * opener. The type therefore has to be set before the container is set up. Refused text raises an
 * alert and stays in the field.
 */
#include "UI/Space/Controllers/EditProfileController.h"

#include <utility>

#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/NavigationController.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinTextField.h"

BASE_REGISTER_CLASS(EditProfileController, FieldInputController)

namespace {

// blanksText switches on both text checks, and emojiText is then used without a null test of its
// own, so a row sets both messages or neither.
struct EditKind {
  const char* type;
  const char* title;
  // The messages of a text of blanks only and of one with emoji (null: no such check).
  const char* blanksText;
  const char* emojiText;
};

constexpr EditKind kEditKinds[] = {
    {EditProfileController::kTypeName, "更改姓名", "亲,姓名暂不支持全空格的,请稍做修改!~ ",
     "亲,姓名暂不支持表情的,请稍做修改!~ "},
    {EditProfileController::kTypeClass, "更改班级", nullptr, nullptr},
    {EditProfileController::kTypeMobile, "更改号码", nullptr, nullptr},
    {EditProfileController::kTypePhone, "更改号码", nullptr, nullptr},
    {EditProfileController::kTypeChannelName, "频道名称", "亲,频道名称暂不支持全空格的,请稍做修改!~ ",
     "亲,频道名称暂不支持表情的,请稍做修改!~ "},
    {EditProfileController::kTypeChannelDeclaration, "频道说明", nullptr, nullptr},
};

// The result points into the static table, so it stays valid for the life of the program; an
// unknown type gives null, which callers have to handle.
const EditKind* editKindOf(const std::string& type) {
  for (const auto& kind : kEditKinds) {
    if (type == kind.type) return &kind;
  }
  return nullptr;
}

constexpr const char* kRefuseNameButton = "好,我改";
constexpr const char* kRefuseMobileButton = "确定";
// Compared with the UTF-16 length of the text, not its byte count.
constexpr std::size_t kMobileLength = 11;

}  // namespace

EditProfileController::EditProfileController() = default;
EditProfileController::~EditProfileController() = default;

// The field is filled from the member because the parameter has already been moved from. oldData_
// keeps the starting text while the field value changes.
void EditProfileController::initWithEditType(std::string editType, std::string oldData) {
  editType_ = std::move(editType);
  oldData_ = std::move(oldData);
  setFieldValue(oldData_);
}

void EditProfileController::initWithJS(const base::Value& argument) {
  initWithEditType(argument["editType"].stringValue(), argument["oldData"].stringValue());
  // A missing delegate, or one of another type, leaves the current one in place.
  if (auto delegate = argument["delegate"].objectAs<EditProfileControllerDelegate>()) setM_delegate(delegate);
}

std::string EditProfileController::titleForEditType(const std::string& editType) {
  const EditKind* kind = editKindOf(editType);
  return kind ? kind->title : "";
}

void EditProfileController::setUpTabrinContainer() {
  FieldInputController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(titleForEditType(editType_));
  // The base screen asks its delegate at "确定"; the checks of the kind of value live here.
  setDelegate(std::static_pointer_cast<EditProfileController>(shared_from_this()));
}

void EditProfileController::viewWillAppear(bool animated) {
  FieldInputController::viewWillAppear(animated);
  // field() can be null, and the responder test avoids asking for a focus the field already has.
  if (field() && !field()->isFirstResponder()) field()->becomeFirstResponder();
}

void EditProfileController::viewWillDisappear(bool animated) {
  FieldInputController::viewWillDisappear(animated);
  if (field() && field()->isFirstResponder()) field()->resignFirstResponder();
}

void EditProfileController::textFieldDidBeginEditing(ui::TextField& field) {
  if (mainKeyboardBinder()) mainKeyboardBinder()->setBoardScrollable(true);
  if (!field.isFirstResponder()) field.becomeFirstResponder();
}

bool EditProfileController::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  if (mainKeyboardBinder()) mainKeyboardBinder()->setBoardScrollable(false);
  return true;
}

void EditProfileController::refuse(const std::string& message, const char* button) {
  ui::AlertView::create(kAlertTitle, message, {}, button)->show();
}

void EditProfileController::dropKeyboard() {
  if (field() && field()->isFirstResponder()) field()->resignFirstResponder();
}

// The order matters: empty text is settled first, so the later checks see at least one character.
// Types without blanksText skip the blank and emoji checks. The length rule is tied to kTypeMobile
// alone: ten digits are refused there but pass as kTypePhone, although both share a title.
bool EditProfileController::fieldInputShouldEndInputting(FieldInputController& screen) {
  const std::string& text = screen.fieldValue();
  if (text.empty()) {
    // Clearing the class is how the user leaves it unchanged; the others wait for a text.
    if (editType_ != kTypeClass) return false;
    dropKeyboard();
    return true;
  }
  const EditKind* kind = editKindOf(editType_);
  if (kind && kind->blanksText) {
    if (!StringExtends::enteredTextIsCorrect(text)) {
      refuse(kind->blanksText, kRefuseNameButton);
      return false;
    }
    if (StringExtends::stringContainsEmoji(text)) {
      refuse(kind->emojiText, kRefuseNameButton);
      return false;
    }
  }
  if (editType_ == kTypeMobile && base::utf16Length(text) != kMobileLength) {
    refuse(kMobileLengthText, kRefuseMobileButton);
    return false;
  }
  return true;
}

void EditProfileController::fieldInputDidEndInputting(FieldInputController& screen) {
  // An empty class closes the screen without a result.
  if (screen.fieldValue().empty()) return;
  // The opener is held weakly; if it is already gone, the text is dropped silently.
  if (auto delegate = delegate_.lock()) delegate->delegateToSettingContr(screen.fieldValue(), editType_);
}
