// The name and logo editor of a group ("社团" or "小组"): a panel with the logo button (a press
// picks a square picture through the photo picker) and the name field, and the buttons "取消"
// and "确认". It works on its own copy of the opener's record: "确认" checks the name
// (GroupNameCheck), writes the copy's name, logo and signature into the opener's record, tells
// the delegate and closes; "取消" closes and leaves the opener's record as it was. It sends
// nothing to the server: the opener saves or uploads later.
//
// Opened by class name with {"group": DMGroup, "delegate": an object answering
// GroupCreateEditControllerDeleage}, or through initWithGroup and setDelegate.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/GestureRecognizer.h"
#include "UI/Common/Controllers/TabrinBoardController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"

class DMGroup;
namespace ui {
class Button;
class ImageView;
class TextField;
}  // namespace ui

class GroupCreateEditControllerDeleage {
 public:
  virtual ~GroupCreateEditControllerDeleage() = default;
  // The opener's own record, after a confirmed edit.
  virtual void refreshData(const std::shared_ptr<DMGroup>& group) = 0;
};

class GroupCreateEditController : public TabrinBoardController,
                                  public DLCImagePickerDelegate,
                                  public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(GroupCreateEditController)

 public:
  static constexpr const char* kNamePlaceholder = "%@名字不得超过20字";

  GroupCreateEditController();
  ~GroupCreateEditController() override;

  void initWithGroup(const std::shared_ptr<DMGroup>& group);
  void initWithJS(const base::Value& argument) override;
  void setDelegate(std::weak_ptr<GroupCreateEditControllerDeleage> delegate) { delegate_ = std::move(delegate); }

  // The opener's record (changed only by a confirmed edit) and the editor's working copy.
  const std::shared_ptr<DMGroup>& group() const { return group_; }
  const std::shared_ptr<DMGroup>& draft() const { return draft_; }

  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void textChange1();
  void takePhoto();
  void cancelBtnHadle();
  void sureBtnHanle();
  void hiddenKeyBoard();

  // DLCImagePickerDelegate
  void passSyncFile(const std::string& path, int type, float duration) override;
  void cancelPicker() override {}
  // ui::GestureRecognizerDelegate: a touch on a button or on the name field is theirs.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  ui::TextField* nameField() const { return name_.get(); }
  ui::Button* uploadAvatarBtn() const { return uploadAvatarBtn_.get(); }
  ui::Button* cancelButton() const { return cancelBtn_.get(); }
  ui::Button* sureButton() const { return sureBtn_.get(); }
  ui::ImageView* panel() const { return panel_.get(); }

 private:
  void close();

  std::shared_ptr<DMGroup> group_;
  std::shared_ptr<DMGroup> draft_;
  std::weak_ptr<GroupCreateEditControllerDeleage> delegate_;
  std::shared_ptr<ui::ImageView> panel_;
  std::shared_ptr<ui::TextField> name_;
  std::shared_ptr<ui::Button> uploadAvatarBtn_;
  std::shared_ptr<ui::Button> cancelBtn_;
  std::shared_ptr<ui::Button> sureBtn_;
};
