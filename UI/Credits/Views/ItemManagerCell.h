// ItemManagerCell: the grid row of the item manager, every good of a list as an item tile
// (ItemManagerView) that knows the manager screen. A new layout replaces only the item tiles
// of the last one (tag kTileTag); other views of the cell stay.
#pragma once

#include <memory>

#include "UI/Credits/Views/TitleMangerCell.h"

namespace ui {
class ViewController;
}

class ItemManagerCell : public TitleMangerCell {
  BASE_DECLARE_CLASS(ItemManagerCell)

 public:
  static constexpr int kTileTag = 1235;

  using TitleMangerCell::TitleMangerCell;

  std::shared_ptr<ui::ViewController> controller() const { return controller_.lock(); }
  void setController(std::weak_ptr<ui::ViewController> controller) { controller_ = std::move(controller); }

 protected:
  std::shared_ptr<CreditsItemView> makeTile(std::shared_ptr<CreditsItem> good) override;
  bool isLaidTile(const ui::View& view) const override;

 private:
  std::weak_ptr<ui::ViewController> controller_;  // the screen owns the table that owns the cell
};
