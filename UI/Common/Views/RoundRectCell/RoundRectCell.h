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

  // Between the cell's bounds and the card, and between the card and the content view.
  virtual gfx::EdgeInsets roundRectEdgeInsets() const;
  virtual gfx::EdgeInsets roundRectInnerEdgeInsets() const;

  void layoutSubviews() override;
};
