/*
 * Edits a contestant's declaration in the inherited signature editor and sends it as a message to
 * the task layer. An init method stores the activity id and the length limit, and the declaration
 * type then picks both the title and the request. Sending runs from sendText, which trims and
 * escapes, to doSendText, which builds the URL, after which the editor closes without waiting for
 * a reply.
 */
#include "UI/SingerCompetition/Controllers/WriteDeclarationController.h"

#include "Platform/Base/Escape.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/View.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(WriteDeclarationController, WriteSignatureController)

WriteDeclarationController::WriteDeclarationController() = default;
WriteDeclarationController::~WriteDeclarationController() = default;

// Leaves declarationType_ alone, so an editor opened this way keeps kOwnDeclaration unless
// setDeclarationType is called before the title is applied.
void WriteDeclarationController::initWithActivityID(const std::string& activityID) {
  activityID_ = activityID;
  setMaxLength(kMaxDeclarationLength);
}

void WriteDeclarationController::initWithJS(const base::Value& argument) {
  // An id that is not a string, such as a number, is taken through its description, because
  // activityID_ is put into the URL as text.
  initWithActivityID(argument["activityID"].isString() ? argument["activityID"].stringValue()
                                                       : argument["activityID"].description());
  setDeclarationType(argument["declarationType"].intValue());
}

void WriteDeclarationController::setUpTabrinContainer() {
  WriteSignatureController::setUpTabrinContainer();
  applyTitle();
}

// The signature editor names itself once more after its set-up; the declaration's title wins.
void WriteDeclarationController::viewDidLoad() {
  WriteSignatureController::viewDidLoad();
  applyTitle();
}

// Any other type leaves the title that the base class has set.
void WriteDeclarationController::applyTitle() {
  if (declarationType_ == kCanvassDeclaration) {
    tabrinNavigationItem()->setTitle("拉票宣言");
  } else if (declarationType_ == kOwnDeclaration) {
    tabrinNavigationItem()->setTitle("我的宣言");
  }
}

// Text of spaces and newlines only trims to empty, so no request goes out but the editor still
// closes. For example, " a&b " is trimmed to "a&b" and passed on as "a%26b".
void WriteDeclarationController::sendText(const std::string& text) {
  const std::string trimmed = base::trimWhitespaceAndNewlines(text);
  // One query value: "&", "=", "+", "#" and "?" of the text must not end or split it.
  if (!trimmed.empty()) doSendText(base::escapeQueryComponent(trimmed));
  if (view()) view()->endEditing(true);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WriteDeclarationController::doSendText(const std::string& escapedText) {
  switch (declarationType_) {
    case kOwnDeclaration:
      // The text is appended after ApiURL::user has filled in "%@", so the percent signs of the
      // escaped text never pass through that template.
      sendMessage(kTaskMsgContestDeclaration,
                  base::Value(ApiURL::user("/telecom/%@/user/update", {activityID_}) + "?declaration=" + escapedText));
      break;
    case kCanvassDeclaration:
      sendMessage(kTaskMsgContestCanvass, base::Value(ApiURL::user("/telecom/%@/user/pm", {activityID_})));
      break;
    default:
      break;
  }
}
