/*
 * Two rows with the same look, an add icon followed by a grey caption, share one helper for the
 * caption and one for the layout. Each class creates its views in didInit and passes its own
 * positions and icon size to layoutResultAddRow on every layout pass, so the row follows changes
 * of width and height.
 */
#include "UI/Activity/Views/ActivityResultCells.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(AddCatagoryCell, StrangeSectionTitleCell)
BASE_REGISTER_CLASS(AddUserCell, ui::TableViewCell)

namespace {

std::shared_ptr<ui::Label> resultAddLabel(const char* text, double fontSize) {
  auto label = ui::Label::create();
  label->setText(text);
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setTextColor(gfx::Color::gray());
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

// The icon at `x`, square of `side`, centred in the row's height, and the label after it.
void layoutResultAddRow(ui::ImageView& icon, ui::Label& label, const gfx::Rect& area, double x, double labelX,
                        double side) {
  // Icon and label share the same top and height, which keeps them level: a side of 20 in a
  // 50-point row gives y 15. The label ends 10 points before the row's right edge, so at width 320
  // and labelX 105 it is 205 wide.
  const double y = (area.height() - side) / 2;
  icon.setFrame(gfx::Rect(x, y, side, side));
  label.setFrame(gfx::Rect(labelX, y, area.width() - labelX - 10, side));
}

}  // namespace

AddCatagoryCell::AddCatagoryCell() : StrangeSectionTitleCell(ui::TableViewCellStyle::Default, kIdentifier) {}
AddCatagoryCell::~AddCatagoryCell() = default;

void AddCatagoryCell::didInit() {
  StrangeSectionTitleCell::didInit();
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // The base class brings its own title and picture; they are hidden so that only the icon and
  // caption added here show.
  title().setHidden(true);
  mailPic().setHidden(true);
  addImage_ = ui::ImageView::create(gfx::Image::named("campus_switch_add"));
  contentView().addSubview(addImage_);
  label_ = resultAddLabel(kText, 14);
  contentView().addSubview(label_);
}

void AddCatagoryCell::layoutSubviews() {
  StrangeSectionTitleCell::layoutSubviews();
  // The icon covers x 80 to 100 and the caption starts 5 points later; a change to the side needs
  // a matching change to labelX.
  layoutResultAddRow(*addImage_, *label_, contentView().bounds(), 80, 105, 20);
}

AddUserCell::AddUserCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {}
AddUserCell::~AddUserCell() = default;

void AddUserCell::didInit() {
  ui::TableViewCell::didInit();
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  addImage_ = ui::ImageView::create(gfx::Image::named("campus_switch_add"));
  contentView().addSubview(addImage_);
  label_ = resultAddLabel(kText, 18);
  contentView().addSubview(label_);
}

void AddUserCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The same 5-point gap with a larger icon: 100 + 25 + 5 = 130.
  layoutResultAddRow(*addImage_, *label_, contentView().bounds(), 100, 130, 25);
}
