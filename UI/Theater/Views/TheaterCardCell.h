// The row of the theater's channel lists: a card of a fixed height at the top of a slightly
// taller row, framed by a 1-point grey line, so that the bottom of each row stays uncovered and
// the cards stand apart. The content, background and selected-background views all take the
// card's height.
#pragma once

#include <string>

#include "Platform/Kit/TableViewCell.h"

class TheaterCardCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(TheaterCardCell)

 public:
  TheaterCardCell();
  TheaterCardCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TheaterCardCell() override;

  double cardHeight() const { return cardHeight_; }
  void layoutSubviews() override;

 protected:
  // The card's height and grey (0-255); called by the subclass when it builds its card.
  void setUpCard(double height, double grey);

 private:
  double cardHeight_ = 0;
};
