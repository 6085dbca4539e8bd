// ui::ActionSheet: a list of choices sliding up from the bottom. Buttons are numbered as the
// phone numbers them: the destructive button first (index 0) when given, then the other
// buttons in order, then the cancel button last (its index = the number of buttons before it).
// See ModalPanel for the show / click / dismiss sequence; a dismissal without a button never
// picks the destructive button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ModalPanel.h"

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void clickedButtonAtIndex(ActionSheet& actionSheet, int buttonIndex) {
    (void)actionSheet;
    (void)buttonIndex;
  }
  // The system cancels the sheet (Escape, the window closing), before its dismissal.
  virtual void actionSheetCancel(ActionSheet& actionSheet) { (void)actionSheet; }
  virtual void willPresentActionSheet(ActionSheet& actionSheet) { (void)actionSheet; }
  virtual void didPresentActionSheet(ActionSheet& actionSheet) { (void)actionSheet; }
  virtual void willDismissWithButtonIndex(ActionSheet& actionSheet, int buttonIndex) {
    (void)actionSheet;
    (void)buttonIndex;
  }
  virtual void didDismissWithButtonIndex(ActionSheet& actionSheet, int buttonIndex) {
    (void)actionSheet;
    (void)buttonIndex;
  }
};

class ActionSheet : public ModalPanel {
  BASE_DECLARE_CLASS(ActionSheet)

 public:
  ActionSheet();
  ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
              const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
              const std::vector<std::string>& otherButtonTitles);
  ~ActionSheet() override;

  static std::shared_ptr<ActionSheet> create(std::string title,
                                             std::weak_ptr<ActionSheetDelegate> delegate,
                                             const std::string& cancelButtonTitle,
                                             const std::string& destructiveButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles = {});

  int destructiveButtonIndex() const override { return destructiveButtonIndex_; }
  void setDestructiveButtonIndex(int index) {
    destructiveButtonIndex_ = (index >= 0 && index < numberOfButtons()) ? index : -1;
  }
  // Index of the first button that is neither destructive nor cancel (-1 when none).
  int firstOtherButtonIndex() const;

  // Shows the sheet over the window stack; `view` only tells where it was asked from.
  void showInView(View* view);

  std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }

 protected:
  void notifyWillPresent() override;
  void notifyDidPresent() override;
  void notifyClicked(int index) override;
  void notifyCancel() override;
  void notifyWillDismiss(int index) override;
  void notifyDidDismiss(int index) override;
  void buildFace(const gfx::Rect& bounds) override;

 private:
  std::weak_ptr<ActionSheetDelegate> delegate_;
  int destructiveButtonIndex_ = -1;
};

}  // namespace ui
