// SBTableAlertCell: the cell a table alert's data source returns: clear labels over a drawn
// background (a light line along the top edge, a dark one along the bottom).
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace gfx {
class GraphicsContext;
}

class SBTableAlertCellBackgroundView;

class SBTableAlertCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(SBTableAlertCell)

 public:
  SBTableAlertCell();
  SBTableAlertCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~SBTableAlertCell() override;

  static std::shared_ptr<SBTableAlertCell> create(ui::TableViewCellStyle style,
                                                  const std::string& reuseIdentifier);

  SBTableAlertCellBackgroundView* cellBackgroundView() const { return cellBackgroundView_.get(); }

  void layoutSubviews() override;
  // Redraws the cell and its background.
  void setNeedsDisplay();
  // The background's lines, drawn into `rect` of the background view.
  void drawCellBackgroundView(gfx::GraphicsContext& context, const gfx::Rect& rect);

  void didInit() override;

 private:
  std::shared_ptr<SBTableAlertCellBackgroundView> cellBackgroundView_;
};
