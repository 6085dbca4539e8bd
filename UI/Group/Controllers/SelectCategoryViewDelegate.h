// Told the category the user chose in SelectCategoryViewController.
#pragma once

#include <memory>

class GroupTag;
class SelectCategoryViewController;

class SelectCategoryViewDelegate {
 public:
  virtual ~SelectCategoryViewDelegate() = default;
  // Called once per choice, before the picker closes itself.
  virtual void selectCategoryViewControllerDidSelectWithGroupTag(SelectCategoryViewController& picker,
                                                                 const std::shared_ptr<GroupTag>& tag) = 0;
};
