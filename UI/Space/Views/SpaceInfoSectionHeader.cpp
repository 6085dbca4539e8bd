/*
 * Builds a section head from three text labels and fills in the year and month on request. didInit
 * creates the labels once, and updateWithYear only rewrites two of them, so didInit has to run
 * first.
 */
#include "UI/Space/Views/SpaceInfoSectionHeader.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"

SpaceInfoSectionHeader::SpaceInfoSectionHeader(const gfx::Rect& frame) : ui::View(frame) {}
SpaceInfoSectionHeader::~SpaceInfoSectionHeader() = default;

void SpaceInfoSectionHeader::didInit() {
  ui::View::didInit();
  const gfx::Color accent = gfx::Color::fromRGB255(140, 207, 222);
  yearLabel_ = ui::Label::create(gfx::Rect(160, 10, 100, 20));
  yearLabel_->setTextColor(accent);
  titleLabel_ = ui::Label::create(gfx::Rect(160, 40, 100, 20));
  titleLabel_->setTextColor(gfx::Color::gray());
  titleLabel_->setText("心历");
  monthLabel_ = ui::Label::create(gfx::Rect(200, 30, 100, 60));
  monthLabel_->setTextColor(accent);
  monthLabel_->setFont(gfx::Font::systemFont(40));
  for (const auto& label : {yearLabel_, titleLabel_, monthLabel_}) {
    // The month box (x 200 to 300) overlaps the title box (x 160 to 260) and is added later, so an
    // opaque background would cover the title.
    label->setBackgroundColor(gfx::Color::clear());
    addSubview(label);
  }
}

void SpaceInfoSectionHeader::updateWithYear(int year, int month) {
  yearLabel_->setText(base::format("%d", year));
  monthLabel_->setText(base::format("%d月", month));
}
