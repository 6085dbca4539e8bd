// A group of radio boxes of which one is selected. The group does not own its boxes; each box
// owns its group, so the group lives as long as its creator or any member holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Base/Object.h"

class TabrinRadioBox;
class TabrinRadioGroup;

class TabrinRadioGroupDelegate {
 public:
  virtual ~TabrinRadioGroupDelegate() = default;
  // `lastRadio` is the box selected before (null when none; the same box when reselected).
  virtual void didSelectRadio(TabrinRadioGroup& group, TabrinRadioBox* radio,
                              TabrinRadioBox* lastRadio) = 0;
};

class TabrinRadioGroup : public base::Object {
  BASE_DECLARE_CLASS(TabrinRadioGroup)

 public:
  TabrinRadioGroup();
  ~TabrinRadioGroup() override;

  void addRadio(const std::shared_ptr<TabrinRadioBox>& radio);
  // Deselects the previous box, selects this one and tells the delegate.
  void selectRadio(TabrinRadioBox* radio);

  TabrinRadioBox* selectedRadioBox() const;
  // The members still alive, in the order they joined.
  std::vector<std::shared_ptr<TabrinRadioBox>> radioArray() const;
  std::int32_t tag() const { return tag_; }
  void setTag(std::int32_t tag) { tag_ = tag; }
  void setDelegate(std::weak_ptr<TabrinRadioGroupDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::vector<std::weak_ptr<TabrinRadioBox>> radioArray_;
  std::weak_ptr<base::Object> selectedRadioBox_;
  std::weak_ptr<TabrinRadioGroupDelegate> delegate_;
  std::int32_t tag_ = 0;
};
