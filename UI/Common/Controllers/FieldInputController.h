// A ready-made screen that asks for one line of text: a field and a commit button under it.
// An optional limit (UTF-16 units) refuses, keystroke by keystroke, any change that would pass
// it, with a toast naming the limit. The commit button hands the text back through the
// delegate, and the screen pops itself when the delegate accepts; going back hands nothing back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TextField.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class FieldInputController;
class TabrinTextField;

class FieldInputDelegate {
 public:
  virtual ~FieldInputDelegate() = default;
  // Asked at the commit button, after fieldValue() took the field's text; false keeps the
  // screen open.
  virtual bool fieldInputShouldEndInputting(FieldInputController& screen) = 0;
  // The result is accepted; the screen pops itself after this.
  virtual void fieldInputDidEndInputting(FieldInputController& screen) = 0;
};

class FieldInputController : public TabrinContainerController, public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(FieldInputController)

 public:
  static constexpr const char* kDefaultCommitTitle = "确定";
  static constexpr const char* kLimitToastFormat = "最多只允许输入%d个字符";

  FieldInputController();
  ~FieldInputController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  // The limit rule: a change whose result would pass maxLength() is refused whole.
  bool shouldChangeCharactersInRange(ui::TextField& field, base::Utf16Range range,
                                     const std::string& replacement) override;
  // The commit button's action.
  void actionFinishEditing();

  bool shouldAutorotateToInterfaceOrientation(int orientation) const {
    return orientation == ui::kInterfaceOrientationPortrait;
  }

  std::shared_ptr<FieldInputDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<FieldInputDelegate> delegate) { delegate_ = std::move(delegate); }
  std::int32_t tag() const { return tag_; }
  void setTag(std::int32_t tag) { tag_ = tag; }
  const std::string& fieldValue() const { return fieldValue_; }
  void setFieldValue(std::string value) { fieldValue_ = std::move(value); }
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string text) { placeholder_ = std::move(text); }
  const std::string& commitButtonTitle() const { return commitButtonTitle_; }
  void setCommitButtonTitle(std::string title) { commitButtonTitle_ = std::move(title); }
  const base::Value& userInfo() const { return userInfo_; }
  void setUserInfo(base::Value info) { userInfo_ = std::move(info); }
  std::uint32_t maxLength() const { return maxLength_; }
  void setMaxLength(std::uint32_t limit) { maxLength_ = limit; }

  TabrinTextField* field() const { return field_.get(); }
  ui::View* commitButton() const { return commitButton_.get(); }

 private:
  std::shared_ptr<TabrinTextField> field_;
  std::shared_ptr<ui::View> commitButton_;
  std::weak_ptr<FieldInputDelegate> delegate_;
  std::int32_t tag_ = 0;
  std::string fieldValue_;
  std::string placeholder_;
  std::string commitButtonTitle_ = kDefaultCommitTitle;
  base::Value userInfo_;
  std::uint32_t maxLength_ = 0;
};
