// A plain grouped row with a small icon and a one-line title: the action rows of the add-friend
// and around-me screens, which set the title and the icon, then call configureWithTableView.
#pragma once

#include <string>

#include "UI/Common/Views/RoundRectCell/TabrinRoundRectCell.h"

class FriendRecommendActionCell : public TabrinRoundRectCell {
  BASE_DECLARE_CLASS(FriendRecommendActionCell)

 public:
  static constexpr double kIconSide = 12;
  static constexpr double kIconX = 9;
  static constexpr double kTitleX = 31;
  static constexpr double kTitleHeight = 20;

  FriendRecommendActionCell();
  FriendRecommendActionCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~FriendRecommendActionCell() override;
  void didInit() override;
  void layoutSubviews() override;
};
