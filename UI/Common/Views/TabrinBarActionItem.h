// A bar item that acts when tapped. Its action type says what a tap does: 0 the screen's own
// action, 1 call a target, 2 back, 3 home, 4 present, 5 push, 6 pop back to a screen class.
#pragma once

#include <cstdint>
#include <memory>

#include "UI/Common/Views/TabrinBarItem.h"

class TabrinBarActionItem : public TabrinBarItem {
  BASE_DECLARE_CLASS(TabrinBarActionItem)

 public:
  static constexpr std::int32_t kActionNormal = 0;
  static constexpr std::int32_t kActionInvoke = 1;
  static constexpr std::int32_t kActionBack = 2;
  static constexpr std::int32_t kActionHome = 3;
  static constexpr std::int32_t kActionPresent = 4;
  static constexpr std::int32_t kActionPush = 5;
  static constexpr std::int32_t kActionPopToClass = 6;

  TabrinBarActionItem();
  ~TabrinBarActionItem() override;

  // Style 0 items of type 2 ("navibar_back") and 3 ("navibar_home"), with their "_touch"
  // pressed pictures, of class T.
  template <class T = TabrinBarActionItem>
  static std::shared_ptr<T> backTabrinBarItem() {
    return withPictures<T>(kActionBack, "navibar_back");
  }
  template <class T = TabrinBarActionItem>
  static std::shared_ptr<T> homeTabrinBarItem() {
    return withPictures<T>(kActionHome, "navibar_home");
  }

  std::int32_t tabrinBarActionType() const { return tabrinBarActionType_; }

 protected:
  template <class T>
  static std::shared_ptr<T> withPictures(std::int32_t type, const char* name) {
    auto item = TabrinBarItem::tabrinBarWithStyle<T>(kStyleAction);
    item->tabrinBarActionType_ = type;
    item->setPictures(name);
    return item;
  }
  // The named picture and "<name>_touch" as the pressed one.
  void setPictures(const char* name);

  std::int32_t tabrinBarActionType_ = kActionNormal;
};
