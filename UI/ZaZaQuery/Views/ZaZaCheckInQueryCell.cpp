#include "UI/ZaZaQuery/Views/ZaZaCheckInQueryCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "UI/ZaZaQuery/Models/DMZaZaCheckIn.h"

BASE_REGISTER_CLASS(ZaZaCheckInQueryCell, ui::TableViewCell)

namespace {

std::shared_ptr<ui::Label> recordLabel(const gfx::Rect& frame, gfx::TextAlignment alignment) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(14));
  label->setTextColor(gfx::Color::gray());
  label->setTextAlignment(alignment);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

ZaZaCheckInQueryCell::ZaZaCheckInQueryCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {}
ZaZaCheckInQueryCell::~ZaZaCheckInQueryCell() = default;

void ZaZaCheckInQueryCell::didInit() {
  ui::TableViewCell::didInit();
  contentView().setBackgroundColor(gfx::Color::clear());
  setBackgroundColor(gfx::Color::clear());
  addressLB_ = recordLabel(gfx::Rect(5, 4, 120, 40), gfx::TextAlignment::Left);
  timeLB_ = recordLabel(gfx::Rect(125, 4, 150, 40), gfx::TextAlignment::Right);
  contentView().addSubview(addressLB_);
  contentView().addSubview(timeLB_);
}

void ZaZaCheckInQueryCell::loadData(const DMZaZaCheckIn& record) {
  addressLB_->setText(record.punchAddress);
  timeLB_->setText(record.punchTime);
}
