// "选择分类": a prompt line over a three-column grid of the service's group categories, asked
// for anew each time the picker opens (1900015). A tap hands the category to the delegate and
// closes the picker; the back item leaves without a choice. The picker never claims the list's
// reply, so the category page below it takes the same reply too.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/CollectionView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class GroupTag;
class SelectCategoryViewDelegate;
namespace ui {
class Label;
}  // namespace ui

class SelectCategoryViewController : public TabrinContainerController,
                                     public ui::CollectionViewDataSource,
                                     public ui::CollectionViewDelegate {
  BASE_DECLARE_CLASS(SelectCategoryViewController)

 public:
  static constexpr const char* kTitle = "选择分类";
  static constexpr const char* kPrompt = "请选择您的小组分类\n有助于别人快速查找加入哦！";
  static constexpr const char* kCellIdentifier = "CategoryCell";
  static constexpr double kPromptHeight = 60;
  static constexpr double kSpacing = 5;
  static constexpr double kTileHeight = 40;
  static constexpr int kColumns = 3;

  SelectCategoryViewController();
  ~SelectCategoryViewController() override;

  // The categories of a category-list reply ("groupOwnTags.list"), in reply order, without
  // the disabled ones.
  static std::vector<std::shared_ptr<GroupTag>> tagsOfReply(const base::Value& reply);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void setDelegate(std::weak_ptr<SelectCategoryViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::vector<std::shared_ptr<GroupTag>>& itemsArray() const { return itemsArray_; }
  const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<ui::Label>& promptLabel() const { return promptLabel_; }

  // ---- grid ----
  std::size_t numberOfItemsInSection(ui::CollectionView& collectionView, std::size_t section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 private:
  std::weak_ptr<SelectCategoryViewDelegate> delegate_;
  std::shared_ptr<ui::CollectionView> collectionView_;
  std::shared_ptr<ui::Label> promptLabel_;
  std::vector<std::shared_ptr<GroupTag>> itemsArray_;
};
