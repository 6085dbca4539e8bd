/*
 * Draws a whole store as a single table row: one tall cell lays out the goods of the current list,
 * and the row height is computed from the same list and column count. The working order for a
 * subclass is to fill a list, pass it through adoptGoods(), point setCurrentArray() at it and call
 * reloadTable(). The list is held by pointer, so it must live as long as it is shown.
 */
#include "UI/Credits/Controllers/ItemStoreViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/View.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "UI/Credits/Views/TitleMangerCell.h"

BASE_REGISTER_CLASS(ItemStoreViewController, BaseTabrinController)

ItemStoreViewController::ItemStoreViewController() = default;
ItemStoreViewController::~ItemStoreViewController() = default;

void ItemStoreViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  const double w = size.width;
  const double h = size.height;
  // Wider than the panel by the tiles' margin on each side, so the grid lines up with the
  // panel's rounded edge.
  auto panel = ui::View::create(gfx::Rect(-kOverhang, -kOverhang, w + 2 * kOverhang, 2 * h));
  // The panel is twice as tall as the view so that its lower rounded corners fall out of sight:
  // with h = 400 it runs from -12 to 788.
  panel->layer().setCornerRadius(8);
  panel->setClipsToBounds(true);
  view()->addSubview(panel);

  // The panel starts 12 above the view, so a height of h + 12 ends the table exactly at h.
  headtable_ = ui::TableView::create(gfx::Rect(0, 0, w + 2 * kOverhang, h + kOverhang));
  headtable_->setBackgroundColor(gfx::Color::clear());
  headtable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  auto self = std::static_pointer_cast<ItemStoreViewController>(shared_from_this());
  headtable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  headtable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  panel->addSubview(headtable_);

  auto header = ui::View::create(gfx::Rect(0, 0, w + 2 * kOverhang, kHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  headtable_->setTableHeaderView(header);
  setupHeaderView(*header);
}

void ItemStoreViewController::setupHeaderView(ui::View&) {}

bool ItemStoreViewController::handleMessage(int, int, base::Value) { return false; }

std::size_t ItemStoreViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

std::shared_ptr<ui::TableViewCell> ItemStoreViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath&) {
  auto cell = std::dynamic_pointer_cast<TitlesCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<TitlesCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setColums(kColums);
  }
  cell->updateData(currentArray());
  return cell;
}

double ItemStoreViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return TitlesCell::cellHeight(currentArray(), kColums);
}

// A later setDelegate() does not reach goods already adopted; they need adopting again.
void ItemStoreViewController::adoptGoods(const Goods& goods) const {
  for (const auto& good : goods) good->setDelegate(delegate_);
}

void ItemStoreViewController::reloadTable() {
  // Before the view loads there is no table to reload.
  if (headtable_) headtable_->reloadData();
}
