// A screen whose whole content lives in one vertical stack, the main scroll container, laid
// out below the status bar; a keyboard binder keeps the edited field above the keyboard once
// the screen switches keyboard handling on (mainKeyboardBinder()->setBoardScrollable(true)).
#pragma once

#include <memory>

#include "UI/Common/Controllers/BaseTabrinController.h"

class ScrollViewKeyboardBinder;
class TabrinScrollableContainer;

class TabrinBoardController : public BaseTabrinController {
  BASE_DECLARE_CLASS(TabrinBoardController)

 public:
  TabrinBoardController();
  ~TabrinBoardController() override;

  TabrinScrollableContainer* mainScrollView() const { return scrollView_.get(); }
  const std::shared_ptr<TabrinScrollableContainer>& mainScrollViewRef() const { return scrollView_; }
  ScrollViewKeyboardBinder* mainKeyboardBinder() const { return keyboardBinder_.get(); }
  // True lets the content start under the status bar.
  virtual bool isFreeTopStyle() const { return false; }

  // A plain view with the main scroll container (screen height - 20 unless free-top), bound
  // to the keyboard binder with keyboard handling off.
  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  std::shared_ptr<TabrinScrollableContainer> scrollView_;
  std::shared_ptr<ScrollViewKeyboardBinder> keyboardBinder_;
};
