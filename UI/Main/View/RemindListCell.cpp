/*
 * Builds a list row in code and fits it to the width it is finally given. A registered builder
 * creates the cell, adds its views, hands them to the cell as outlets and then has it make its
 * backgrounds. Later layout passes read those outlets back and move everything but the icon. The
 * outlets are weak, so each is locked and checked before use.
 */
#include "UI/Main/View/RemindListCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(RemindListCell, ui::TableViewCell)

RemindListCell::RemindListCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

RemindListCell::~RemindListCell() = default;

// Needs the cell's frame to be set already, because both backgrounds take their size from it; the
// builder therefore calls this after setFrame.
void RemindListCell::awakeFromNib() {
  setBackgroundView(allocBackGroundViewWithImageName("pm_cell_background"));
  setSelectedBackgroundView(allocBackGroundViewWithImageName("pm_cell_background_highlight"));
}

std::shared_ptr<ui::View> RemindListCell::allocBackGroundViewWithImageName(const std::string& imageName) const {
  auto background = ui::View::create(frame());
  auto image = gfx::Image::named(imageName);
  auto picture = ui::ImageView::create(image);
  // A picture that cannot be found leaves the image null, so a default Size is used instead of
  // reading through the null pointer.
  const gfx::Size size = image ? image->size() : gfx::Size();
  // The row's ground spans the row, however wide the list lays it out.
  picture->setFrame(gfx::Rect(0, (frame().size.height - size.height) / 2, frame().size.width, size.height));
  // The background is built at the cell's current width; the flexible width lets the picture
  // stretch when the background is resized later.
  picture->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  background->addSubview(picture);
  return background;
}

void RemindListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView().bounds().width();
  // Without a width there is nothing to fit to, so the frames from the last layout, or from the
  // builder, stay as they are.
  if (w <= 0) return;
  constexpr double kRight = 10;
  if (auto time = TimeLabel()) time->setFrame(gfx::Rect(w - kRight - 80, 10, 80, 16));
  // Measured from the right edge: a width of 320 gives x 282, the same place the builder uses. The
  // picture and the number share this rectangle, so the centred number sits in the middle of the
  // badge.
  const gfx::Rect badge(w - kRight - 28, 32, 28, 20);
  if (auto view = countBgView()) view->setFrame(badge);
  if (auto label = countLabel()) label->setFrame(badge);
  // The title gets what is left between the icon column and the time: 320 - 10 - 80 - 60 = 170. On
  // a row narrower than 150 the sum turns negative and is held at 0.
  if (auto title = UpperLabel()) title->setFrame(gfx::Rect(60, 10, std::max(0.0, w - kRight - 80 - 60), 20));
  if (auto latest = LowerLabel()) latest->setFrame(gfx::Rect(60, 32, std::max(0.0, badge.minX() - 6 - 60), 18));
}

namespace {

// The layout: a 320 x 60 row with its icon on the left, title and newest reminder beside it,
// the time at the top right and the count badge below it.
ui::Interface buildRemindListCell() {
  ui::Interface layout;
  auto cell = base::make<RemindListCell>();
  cell->setFrame(gfx::Rect(0, 0, 320, 60));
  ui::View& content = cell->contentView();
  auto icon = ui::ImageView::create(gfx::Rect(10, 10, 40, 40));
  auto title = ui::Label::create(gfx::Rect(60, 10, 170, 20));
  title->setFont(gfx::Font::boldSystemFont(15));
  auto latest = ui::Label::create(gfx::Rect(60, 32, 200, 18));
  latest->setFont(gfx::Font::systemFont(13));
  latest->setTextColor(gfx::Color(0.42, 0.42, 0.42));
  auto time = ui::Label::create(gfx::Rect(230, 10, 80, 16));
  time->setFont(gfx::Font::systemFont(11));
  time->setTextColor(gfx::Color(0.42, 0.42, 0.42));
  time->setTextAlignment(gfx::TextAlignment::Right);
  auto badge = ui::ImageView::create(gfx::Rect(282, 32, 28, 20));
  badge->setImage(gfx::Image::named("pm_countCircle"));
  auto count = ui::Label::create(gfx::Rect(282, 32, 28, 20));
  count->setFont(gfx::Font::systemFont(11));
  count->setTextColor(gfx::Color::white());
  count->setTextAlignment(gfx::TextAlignment::Center);
  count->setBackgroundColor(gfx::Color::clear());
  // The order is the stacking order: the count comes after the badge, so its number is drawn over
  // the picture. The casts give the list a single element type.
  for (const std::shared_ptr<ui::View>& view : {std::shared_ptr<ui::View>(icon), std::shared_ptr<ui::View>(title),
                                                std::shared_ptr<ui::View>(latest), std::shared_ptr<ui::View>(time),
                                                std::shared_ptr<ui::View>(badge), std::shared_ptr<ui::View>(count)}) {
    content.addSubview(view);
  }
  cell->setLeftImageView(icon);
  cell->setUpperLabel(title);
  cell->setLowerLabel(latest);
  cell->setTimeLabel(time);
  cell->setCountLabel(count);
  cell->setCountBgView(badge);
  cell->awakeFromNib();
  layout.topLevel.push_back(cell);
  layout.outlets = {{"LeftImageView", icon}, {"UpperLabel", title}, {"LowerLabel", latest},
                    {"TimeLabel", time},     {"countLabel", count}, {"countBgView", badge}};
  return layout;
}

// The constant exists for its initialiser, which registers the builder during static
// initialisation.
const bool kLayoutRegistered = ui::InterfaceRegistry::registerInterface("RemindListCell", buildRemindListCell);

}  // namespace
