// EditProfileController: edits one text value (a name, a class, a number, a channel's name or
// description) in the field screen and hands the confirmed text back to its opener, which
// decides what to do with it; nothing is sent from here. The kind of value ("Name", "Class",
// "Mobile", "Phone", "Channel Name", "Channel Declaration") picks the title and the check made
// at "确定": names refuse texts of blanks only (U+0020) and emoji, a mobile number must be 11
// characters long. An empty text does nothing, except for a class, where it closes the screen
// without a result. The return key only closes the keyboard.
//
//   auto editor = base::make<EditProfileController>();
//   editor->initWithEditType(EditProfileController::kTypeName, student->name);
//   editor->setM_delegate(weakSelf);
//   push(editor);
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Space/Controllers/EditProfileControllerDelegate.h"


class EditProfileController : public FieldInputController, public FieldInputDelegate {
  BASE_DECLARE_CLASS(EditProfileController)

 public:
  static constexpr const char* kTypeName = "Name";
  static constexpr const char* kTypeClass = "Class";
  static constexpr const char* kTypeMobile = "Mobile";
  static constexpr const char* kTypePhone = "Phone";
  static constexpr const char* kTypeChannelName = "Channel Name";
  static constexpr const char* kTypeChannelDeclaration = "Channel Declaration";
  static constexpr const char* kAlertTitle = "提示";
  static constexpr const char* kMobileLengthText = "号码输入有误,请确认输入";

  EditProfileController();
  ~EditProfileController() override;

  void initWithEditType(std::string editType, std::string oldData);
  // By class name: {"editType": ..., "oldData": ..., "delegate": an EditProfileControllerDelegate}.
  void initWithJS(const base::Value& argument) override;

  // The title of a kind of value ("" for an unknown kind).
  static std::string titleForEditType(const std::string& editType);

  void setUpTabrinContainer() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void textFieldDidBeginEditing(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;

  // The checks of "确定" (the base's actionFinishEditing asks these).
  bool fieldInputShouldEndInputting(FieldInputController& screen) override;
  void fieldInputDidEndInputting(FieldInputController& screen) override;

  TabrinTextField* commonField() const { return field(); }
  const std::string& editType() const { return editType_; }
  const std::string& oldData() const { return oldData_; }
  std::shared_ptr<EditProfileControllerDelegate> m_delegate() const { return delegate_.lock(); }
  void setM_delegate(std::weak_ptr<EditProfileControllerDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  // The alert of a refused text; the screen stays as it was.
  static void refuse(const std::string& message, const char* button);
  void dropKeyboard();

  std::string editType_;
  std::string oldData_;
  std::weak_ptr<EditProfileControllerDelegate> delegate_;
};
