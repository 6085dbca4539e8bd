// The one check of a group's name, shared by the name editor and by every screen that sends a
// group's record to the server (creating or modifying it): a name holds a character other than
// the blank, no emoji, and at most kMaxLength characters (UTF-16 units). The screens that send
// check again, since a record may have been changed elsewhere after the editor accepted it.
#pragma once

#include <string>
#include <string_view>

class GroupNameCheck {
 public:
  GroupNameCheck() = delete;

  static constexpr std::size_t kMaxLength = 20;
  static constexpr const char* kBlankText = "亲,组名不能是空格的,请稍做修改!~";
  static constexpr const char* kEmojiText = "亲,组名不能包含表情的,请稍做修改!~";
  static constexpr const char* kTooLongText = "亲,组名不能超过20字!~";
  // The refusal alert's title and button.
  static constexpr const char* kAlertTitle = "提示";
  static constexpr const char* kAlertButton = "好,我改";

  // The message of the first check the name fails (blank, then emoji, then length), or "" when
  // the name may be used.
  static std::string refusalFor(std::string_view name);
  static bool isAcceptable(std::string_view name) { return refusalFor(name).empty(); }
  // Shows the refusal as the system alert ("提示", one button "好,我改"); true when there was one.
  static bool alertIfRefused(std::string_view name);
};
