// The letter-paper chooser ("选择信纸"): the papers stored on the device (every folder below
// Caches/LetterPager, at any depth) as a two-column grid of their previews, the current one
// marked. A tap hands the paper's folder name to the delegate and closes the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class View;
}  // namespace ui
class SelectLetterPaperDelegate;
class WallPageCell;

class SelectLetterPaperController : public TabrinContainerController {
  BASE_DECLARE_CLASS(SelectLetterPaperController)

 public:
  static constexpr int kTagBase = 2000;
  static constexpr const char* kPreviewFile = "loveImage@2x.png";

  SelectLetterPaperController();
  // The paper of that name is marked; the first one when the name is empty or matches none.
  explicit SelectLetterPaperController(const std::string& selectedName);
  ~SelectLetterPaperController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  void configureCell(WallPageCell& cell, const std::string& picturePath);
  void actionCellSelected(WallPageCell& cell);
  WallPageCell* wallPageCellForIndex(int index) const;

  void setDelegate(std::weak_ptr<SelectLetterPaperDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  int selectedIndex() const { return selectedIndex_; }
  const std::vector<std::string>& docArr() const { return docArr_; }
  const std::vector<std::shared_ptr<WallPageCell>>& cellArray() const { return cellArray_; }
  ui::View* gridView() const { return grid_.get(); }

 private:
  std::weak_ptr<SelectLetterPaperDelegate> delegate_;
  int selectedIndex_ = 0;
  std::vector<std::shared_ptr<WallPageCell>> cellArray_;
  std::vector<std::string> docArr_;
  std::shared_ptr<ui::View> grid_;
};
