// The newest class post on the class page: the campus-hall post row with a content inset of 20
// points on every side.
#pragma once

#include "UI/CampusSpace/View/CampusSpaceCell.h"

class LatestClassSpaceCell : public CampusSpaceCell {
  BASE_DECLARE_CLASS(LatestClassSpaceCell)

 public:
  static constexpr const char* kReuseIdentifier = "LatestClassSpaceCell";

  LatestClassSpaceCell();
  LatestClassSpaceCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~LatestClassSpaceCell() override;

  gfx::EdgeInsets edgeInset() const override { return gfx::EdgeInsets(20, 20, 20, 20); }
};
