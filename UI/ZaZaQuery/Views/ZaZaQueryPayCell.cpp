#include "UI/ZaZaQuery/Views/ZaZaQueryPayCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "UI/ZaZaQuery/Models/DMZaZaPay.h"

BASE_REGISTER_CLASS(ZaZaQueryPayCell, ui::TableViewCell)

namespace {

std::shared_ptr<ui::Label> recordLabel(const gfx::Rect& frame) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(12));
  label->setTextColor(gfx::Color::gray());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

ZaZaQueryPayCell::ZaZaQueryPayCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {}
ZaZaQueryPayCell::~ZaZaQueryPayCell() = default;

void ZaZaQueryPayCell::didInit() {
  ui::TableViewCell::didInit();
  contentView().setBackgroundColor(gfx::Color::clear());
  setBackgroundColor(gfx::Color::clear());
  adressLB_ = recordLabel(gfx::Rect(0, 4, 110, 40));
  moneyLB_ = recordLabel(gfx::Rect(110, 4, 60, 40));
  timeLB_ = recordLabel(gfx::Rect(180, 4, 105, 40));
  contentView().addSubview(adressLB_);
  contentView().addSubview(moneyLB_);
  contentView().addSubview(timeLB_);
}

std::string ZaZaQueryPayCell::kindText(const DMZaZaPay& record) {
  return (record.type == "0" ? "充值 " : "消费 ") + record.winNo;
}

void ZaZaQueryPayCell::loadData(const DMZaZaPay& record) {
  adressLB_->setText(kindText(record));
  moneyLB_->setText(record.amount);
  timeLB_->setText(record.time);
}
