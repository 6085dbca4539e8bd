/*
 * Draws a conversation-list entry as an icon and a title over stretched background pictures.
 * didInit creates the views, and the owner fills them through iconView() and titleLabel().
 * layoutSubviews insets the backgrounds and the content view by the same amount, which leaves a
 * gap between neighbouring rows.
 */
#include "UI/PersonalMessage/Views/PMListActionCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(PMListActionCell, ui::TableViewCell)

PMListActionCell::PMListActionCell() : PMListActionCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
PMListActionCell::PMListActionCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
PMListActionCell::~PMListActionCell() = default;

// A picture that cannot be found gives null, so there is nothing to stretch. The caps keep 300
// points across and 120 points down at their drawn size; only the part between them stretches.
std::shared_ptr<gfx::Image> PMListActionCell::backgroundImage(const std::string& name) {
  auto image = gfx::Image::named(name);
  if (!image) return nullptr;
  return image->resizable(gfx::EdgeInsets(40, 100, 80, 200), gfx::ImageResizingMode::Stretch);
}

void PMListActionCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundView(ui::ImageView::create(backgroundImage("pm_cell_background")));
  setSelectedBackgroundView(ui::ImageView::create(backgroundImage("pm_cell_background_highlight")));
  iconView_ = ui::ImageView::create(gfx::Rect(0, 0, kIconSide, kIconSide));
  // Icons that are not square are fitted inside the 44-point box without distortion.
  iconView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView().addSubview(iconView_);
  titleLabel_ = ui::Label::create(gfx::Rect(0, 0, kTitleWidth, kTitleHeight));
  titleLabel_->setFont(gfx::Font::systemFont(16));
  titleLabel_->setTextColor(gfx::Color(0.42, 0.42, 0.42, 1));
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(titleLabel_);
}

void PMListActionCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // A row 66 high gives an area from y 3 that is 60 high. The icon and title are centred in that
  // height, not the row's, because their superview is moved too: the icon gets y 8 and the title y
  // 20.
  const gfx::Rect area(0, kVerticalInset, bounds().width(), bounds().height() - 2 * kVerticalInset);
  if (auto* view = backgroundView()) view->setFrame(area);
  if (auto* view = selectedBackgroundView()) view->setFrame(area);
  contentView().setFrame(area);
  const double h = area.height();
  iconView_->setFrame(gfx::Rect(kIconX, (h - kIconSide) / 2, kIconSide, kIconSide));
  titleLabel_->setFrame(gfx::Rect(kTitleX, (h - kTitleHeight) / 2, kTitleWidth, kTitleHeight));
}
