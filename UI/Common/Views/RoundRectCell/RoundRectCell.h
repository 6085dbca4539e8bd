// The base of list rows drawn on a rounded card picture with a margin around it. Subclasses
// change the two margins by overriding the inset operations.
#pragma once

#include <string>

#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Cells/TabrinBaseCell.h"

class RoundRectCell : public TabrinBaseCell {
  BASE_DECLARE_CLASS(RoundRectCell)

 public:
  RoundRectCell();
  RoundRectCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~RoundRectCell() override;
  void didInit() override;

  // The margins of this class; subclasses that keep them can read them without a cell.
  static constexpr gfx::EdgeInsets kEdgeInsets{5, 5, 5, 5};
  static constexpr gfx::EdgeInsets kInnerEdgeInsets{5, 5, 5, 5};

  // Between the cell's bounds and the card, and between the card and the content view.
  virtual gfx::EdgeInsets roundRectEdgeInsets() const;
  virtual gfx::EdgeInsets roundRectInnerEdgeInsets() const;

  // The card is the bounds inset by the cell's own roundRectEdgeInsets(); the content view is
  // the card inset by its roundRectInnerEdgeInsets().
  void layoutSubviews() override;
};
