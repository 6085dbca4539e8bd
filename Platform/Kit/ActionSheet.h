// ui::ActionSheet: a list of choices sliding up from the bottom. Buttons are numbered as the
// phone numbers them: the destructive button first (index 0) when given, then the other
// buttons in order, then the cancel button last (its index = the number of buttons before it).
// See ModalPanel for the show / click / dismiss sequence; a dismissal without a button never
// picks the destructive button.
//
// A sheet that holds a chooser of its own (a picker) instead of buttons gets the Cancel / Done
// bar across its top (setCancelDoneToolbar) and its accessory views, laid at their own frames
// in the sheet; a title of several lines keeps room for them (twenty points a line).
#pragma once

#include <functional>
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

  static constexpr double kToolbarHeight = 44;
  static constexpr const char* kCancelItemTitle = "Cancel";
  static constexpr const char* kDoneItemTitle = "Done";
  // The bar across the sheet's top, dark and translucent, with the system Cancel item at the
  // left and Done at the right. Each action runs after its tap (it usually closes the sheet
  // with dismissWithClickedButtonIndex); the sheet stays up until it is closed.
  void setCancelDoneToolbar(std::function<void()> cancel, std::function<void()> done);
  // Null until the bar is set.
  View* toolbar() const { return toolbar_.get(); }
  Button* toolbarCancelItem() const { return cancelItem_.get(); }
  Button* toolbarDoneItem() const { return doneItem_.get(); }
  // A view of the sheet's own, at its frame in the sheet, over the title.
  void addAccessoryView(std::shared_ptr<View> view);

 protected:
  void notifyWillPresent() override;
  void notifyDidPresent() override;
  void notifyClicked(int index) override;
  void notifyCancel() override;
  void notifyWillDismiss(int index) override;
  void notifyDidDismiss(int index) override;
  void buildFace(const gfx::Rect& bounds) override;

 private:
  std::shared_ptr<Button> makeToolbarItem(const char* title, std::function<void()> action);

  std::weak_ptr<ActionSheetDelegate> delegate_;
  int destructiveButtonIndex_ = -1;
  std::shared_ptr<View> toolbar_;
  std::shared_ptr<Button> cancelItem_;
  std::shared_ptr<Button> doneItem_;
  std::vector<std::shared_ptr<View>> accessoryViews_;
};

}  // namespace ui
