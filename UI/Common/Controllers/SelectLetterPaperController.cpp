/*
 * Reads the paper folders once in the constructor, and viewDidLoad turns them into a two-column
 * grid of tiles in the same order. A tile's tag is its position in that order plus kTagBase, so a
 * tap leads from the tile back to its folder without a search. The tap moves the mark, reports the
 * folder name to the delegate and pops the screen.
 */
#include "UI/Common/Controllers/SelectLetterPaperController.h"

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/NavigationController.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Controllers/SelectLetterPaperDelegate.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Space/Views/WallPageCell.h"

BASE_REGISTER_CLASS(SelectLetterPaperController, TabrinContainerController)

namespace {

// "a/b/Rose" gives "Rose"; a path without a slash comes back whole, and one that ends in a slash
// gives an empty string.
std::string lastComponent(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SelectLetterPaperController::SelectLetterPaperController() : SelectLetterPaperController("") {}

SelectLetterPaperController::SelectLetterPaperController(const std::string& selectedName) {
  const std::string folder = PersistentDirectory::persistentDirectory("LetterPager");
  if (!folder.empty()) docArr_ = PersistentDirectory::readAllDocs(folder);
  if (selectedName.empty()) return;
  for (std::size_t i = 0; i < docArr_.size(); ++i)
    if (lastComponent(docArr_[i]) == selectedName) {
      // Folders at different depths can share a last component; the first one read is marked.
      selectedIndex_ = static_cast<int>(i);
      break;
    }
}

SelectLetterPaperController::~SelectLetterPaperController() = default;

// The bar only: the grid itself is the board's content.
void SelectLetterPaperController::setUpTabrinContainer() {
  // The inherited set-up is not called, so no content panel is made and the grid goes straight
  // into the scroll container.
  setUpTabrinNavigationBarWithTopMargin(5);
  if (auto* binder = mainKeyboardBinder()) binder->setBoardScrollable(true);
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setRightBarItems({base::make<TabrinBarActionItem>()});
  item->setTitle("选择信纸");
}

void SelectLetterPaperController::viewDidLoad() {
  // The base call runs setUpTabrinContainer(), so the bar is in the stack before the grid is
  // added.
  TabrinContainerController::viewDidLoad();
  cellArray_.clear();
  grid_ = ui::View::create();
  double x = 0, y = 0;
  for (std::size_t i = 0; i < docArr_.size(); ++i) {
    auto cell = WallPageCell::create(gfx::Rect(x, y, 152, 97));
    cell->setTag(kTagBase + static_cast<int>(i));
    // The controller owns the cells and each cell keeps this handler, so a strong pointer here
    // would keep both alive for good.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    cell->addTarget(weakSelf, [weakSelf](ui::Control& control) {
      auto self = std::static_pointer_cast<SelectLetterPaperController>(weakSelf.lock());
      if (auto* tile = dynamic_cast<WallPageCell*>(&control); self && tile)
        self->actionCellSelected(*tile);
    }, ui::kControlEventTouchUpInside);
    configureCell(*cell, docArr_[i] + "/" + kPreviewFile);
    grid_->addSubview(cell);
    cellArray_.push_back(cell);
    // An odd index ends a row: tile 1 lies at (157, 0), tile 2 at (0, 102), tile 3 at (157, 102),
    // with 5 points between tiles.
    if (i % 2 == 1) {
      x = 0;
      y += 102;
    } else {
      x += 157;
    }
  }
  // With no papers the index is still 0, and this test keeps it off the empty array.
  if (selectedIndex_ < static_cast<int>(cellArray_.size()))
    cellArray_[selectedIndex_]->setStatus(WallPageCell::kInUse);
  mainScrollView()->addContentView(grid_, 0, y + 97);
}

void SelectLetterPaperController::configureCell(WallPageCell& cell, const std::string& path) {
  auto image = gfx::Image::fromFile(path);
  cell.setBackgroundImage(image, ui::kControlStateNormal);
  cell.setBackgroundImage(image, ui::kControlStateHighlighted);
}

WallPageCell* SelectLetterPaperController::wallPageCellForIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(cellArray_.size())) return nullptr;
  return cellArray_[index].get();
}

void SelectLetterPaperController::actionCellSelected(WallPageCell& cell) {
  // A tap on the paper already in use leaves the marks alone but still reports it and closes the
  // screen.
  if (cell.status() == WallPageCell::kPlain) {
    // The old tile must be looked up before selectedIndex_ is overwritten on the next line.
    if (auto* old = wallPageCellForIndex(selectedIndex_)) old->setStatus(WallPageCell::kPlain);
    selectedIndex_ = cell.tag() - kTagBase;
    if (auto* now = wallPageCellForIndex(selectedIndex_)) now->setStatus(WallPageCell::kInUse);
  }
  if (selectedIndex_ >= 0 && selectedIndex_ < static_cast<int>(docArr_.size()))
    if (auto delegate = delegate_.lock()) delegate->selectLetterPager(lastComponent(docArr_[selectedIndex_]));
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
