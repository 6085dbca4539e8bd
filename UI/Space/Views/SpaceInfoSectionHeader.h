// SpaceInfoSectionHeader: a timeline section head showing a year, a month ("%d月") and the
// fixed title "心历".
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Label;
}

class SpaceInfoSectionHeader : public ui::View {
 public:
  explicit SpaceInfoSectionHeader(const gfx::Rect& frame);
  ~SpaceInfoSectionHeader() override;
  void didInit() override;

  void updateWithYear(int year, int month);

  ui::Label* yearLabel() const { return yearLabel_.get(); }
  ui::Label* monthLabel() const { return monthLabel_.get(); }
  ui::Label* titleLabel() const { return titleLabel_.get(); }

 private:
  std::shared_ptr<ui::Label> yearLabel_;
  std::shared_ptr<ui::Label> monthLabel_;
  std::shared_ptr<ui::Label> titleLabel_;
};
