// A row under a collapsible section's title: a card middle, or the card's bottom for the
// section's last row.
#pragma once

#include <memory>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class TableView;
struct IndexPath;
}

class FoldContentCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(FoldContentCell)

 public:
  FoldContentCell();
  FoldContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~FoldContentCell() override;

  // Made on first use.
  const std::shared_ptr<ui::ImageView>& innerBgView();
  const std::shared_ptr<ui::ImageView>& bottomBgView();
  void setInnerBgView(std::shared_ptr<ui::ImageView> view) { innerBgView_ = std::move(view); }
  void setBottomBgView(std::shared_ptr<ui::ImageView> view) { bottomBgView_ = std::move(view); }

  // The bottom piece for the section's last row, else the middle one.
  void configureWithTableView(ui::TableView& tableView, const ui::IndexPath& indexPath);
  void setHighlighted(bool highlighted, bool animated) override;

 private:
  std::shared_ptr<ui::ImageView> innerBgView_;
  std::shared_ptr<ui::ImageView> bottomBgView_;
};
