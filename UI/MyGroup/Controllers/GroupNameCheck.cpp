/*
 * Runs the name checks in turn and shows the first failure as an alert.
 */
#include "UI/MyGroup/Controllers/GroupNameCheck.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/AlertView.h"
#include "Toolkit/StringExtends.h"

std::string GroupNameCheck::refusalFor(std::string_view name) {
  if (!StringExtends::enteredTextIsCorrect(std::string(name))) return kBlankText;
  if (StringExtends::stringContainsEmoji(name)) return kEmojiText;
  // Exactly 20 units pass and 21 are refused; a character outside the basic plane counts as two.
  if (base::utf16Length(name) > kMaxLength) return kTooLongText;
  return {};
}

bool GroupNameCheck::alertIfRefused(std::string_view name) {
  const std::string refusal = refusalFor(name);
  if (refusal.empty()) return false;
  ui::AlertView::create(kAlertTitle, refusal, {}, kAlertButton)->show();
  return true;
}
