// What a screen puts in its navigation bar: a title, one left item and the right items (laid
// out from the right edge inwards; index 0 ends up leftmost), with the layout switches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"

class TabrinBarItem;

class TabrinNavigationItem : public base::Object {
  BASE_DECLARE_CLASS(TabrinNavigationItem)

 public:
  using Items = std::vector<std::shared_ptr<TabrinBarItem>>;

  TabrinNavigationItem();
  ~TabrinNavigationItem() override;

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::shared_ptr<TabrinBarItem>& leftBarItem() const { return leftBarItem_; }
  void setLeftBarItem(std::shared_ptr<TabrinBarItem> item) { leftBarItem_ = std::move(item); }
  const Items& rightBarItems() const { return rightBarItems_; }
  void setRightBarItems(Items items) { rightBarItems_ = std::move(items); }
  // Spread the items so they fill the row with equal gaps.
  bool flexAligment() const { return flexAligment_; }
  void setFlexAligment(bool on) { flexAligment_ = on; }
  // A separator picture between neighbouring right items.
  bool showSeperator() const { return showSeperator_; }
  void setShowSeperator(bool on) { showSeperator_ = on; }
  // The title takes all the free space between the items, instead of centring on the bar.
  bool smartCenterTitle() const { return smartCenterTitle_; }
  void setSmartCenterTitle(bool on) { smartCenterTitle_ = on; }

 private:
  std::string title_;
  std::shared_ptr<TabrinBarItem> leftBarItem_;
  Items rightBarItems_;
  bool flexAligment_ = false;
  bool showSeperator_ = true;
  bool smartCenterTitle_ = false;
};
