// How the single-field editor ("EditProfileController", opened by name with {"editType",
// "name", "delegate"}) hands its confirmed text back: exactly as typed, with the edit type
// ("Name", "Class", ...).
#pragma once

#include <string>

class EditProfileControllerDelegate {
 public:
  virtual ~EditProfileControllerDelegate() = default;
  virtual void delegateToSettingContr(const std::string& text, const std::string& editType) = 0;
};
