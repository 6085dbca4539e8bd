// CouplePostUserRankCell: a row of the ranking of users by hand-holding posts sent; the
// leaderboard's user row with nothing of its own.
#pragma once

#include <string>

#include "UI/FullRank/Views/FullRankCell.h"

class CouplePostUserRankCell : public FullRankCell {
  BASE_DECLARE_CLASS(CouplePostUserRankCell)

 public:
  CouplePostUserRankCell();
  CouplePostUserRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~CouplePostUserRankCell() override;
};
