// A tab of the bar's plain radio group (style 1); `selected` marks the tab to select when the
// bar is configured.
#pragma once

#include <memory>

#include "UI/Common/Views/TabrinBarItem.h"

class TabrinBarRadioItem : public TabrinBarItem {
  BASE_DECLARE_CLASS(TabrinBarRadioItem)

 public:
  TabrinBarRadioItem();
  ~TabrinBarRadioItem() override;

  template <class T = TabrinBarRadioItem>
  static std::shared_ptr<T> tabrinBarRadioItem() {
    return tabrinBarWithStyle<T>(kStyleRadio);
  }

  bool selected() const { return selected_; }
  void setSelected(bool selected) { selected_ = selected; }

 private:
  bool selected_ = false;
};
