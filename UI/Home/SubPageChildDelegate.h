// What a page in a horizontal pager under a collapsible header expects of the pager's owner.
#pragma once

#include <string>

class SubPageChildController;
namespace ui {
class ScrollView;
}

class SubPageChildDelegate {
 public:
  virtual ~SubPageChildDelegate() = default;
  // The owner reacts to a vertical offset of the page (title bar, cover, scroll-to-top).
  virtual void verticallyScrollOffset(SubPageChildController& page, double offset) = 0;
  // Called by the page on every scroll of its scroll view.
  virtual void verticallyScroll(SubPageChildController& page, ui::ScrollView& scrollView) = 0;
  // The height the header now takes over the top of the page.
  virtual double currentHeaderHeight() = 0;
  virtual void showProgress(const std::string& text, bool animated) = 0;
  virtual void hideProgressAnimated(bool animated) = 0;
  virtual void refresh() = 0;
};
