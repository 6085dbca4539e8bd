// A whole number written with one picture per character ("TabrinNumber%@": the ten digits and
// the minus sign), scaled to a height and set side by side 3 points apart.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class TabrinNumberView : public ui::View {
  BASE_DECLARE_CLASS(TabrinNumberView)

 public:
  static constexpr double kDefaultHeight = 48;
  static constexpr double kGap = 3;

  TabrinNumberView();
  explicit TabrinNumberView(const gfx::Rect& frame);
  ~TabrinNumberView() override;
  // Lays out the digits and sizes the view to them (the width includes the gap after the
  // last digit).
  static std::shared_ptr<TabrinNumberView> create(int number, double height = kDefaultHeight);

  // Replaces the digits with those of `number` at the view's current height, from the left
  // edge; the frame stays as it is.
  void setNumber(int number);

 private:
  // Adds the digit views; returns the width they take with their gaps.
  double layoutDigits(int number, double height);
};
