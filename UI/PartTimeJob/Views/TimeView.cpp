#include "UI/PartTimeJob/Views/TimeView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(TimeView, ui::View)

namespace {

std::shared_ptr<ui::Label> addTimeViewLabel(ui::View& card, int tag, const gfx::Rect& frame, const gfx::Font& font) {
  auto label = ui::Label::create(frame);
  label->setTag(tag);
  label->setFont(font);
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setBackgroundColor(gfx::Color::clear());
  card.addSubview(label);
  return label;
}

ui::Interface buildTimeViewLayout() {
  ui::Interface layout;
  auto block = base::make<TimeView>();
  block->setFrame(gfx::Rect(0, 0, TimeView::kWidth, TimeView::kHeight));
  block->setBackgroundColor(gfx::Color::clear());
  auto card = ui::View::create(gfx::Rect(12, 2, TimeView::kWidth - 24, TimeView::kHeight - 4));
  card->setBackgroundColor(gfx::Color::white());
  card->layer().setCornerRadius(6);
  card->layer().setBorderWidth(1);
  card->layer().setBorderColor(gfx::Color::fromRGB255(137, 206, 223));
  block->addSubview(card);
  const double w = card->frame().width();
  layout.outlets["month"] = addTimeViewLabel(*card, TimeView::kMonthTag, gfx::Rect(0, 3, w, 14), gfx::Font::systemFont(11));
  layout.outlets["day"] = addTimeViewLabel(*card, TimeView::kDayTag, gfx::Rect(0, 16, w, 20), gfx::Font::boldSystemFont(18));
  layout.outlets["time"] = addTimeViewLabel(*card, TimeView::kTimeTag, gfx::Rect(0, 36, w, 13), gfx::Font::systemFont(10));
  layout.topLevel.push_back(block);
  return layout;
}

BASE_REGISTER_AT_START(ui::InterfaceRegistry::registerInterface(TimeView::kInterfaceName, buildTimeViewLayout));

}  // namespace

TimeView::TimeView() = default;
TimeView::~TimeView() = default;

std::shared_ptr<TimeView> TimeView::load() {
  return std::dynamic_pointer_cast<TimeView>(ui::InterfaceRegistry::load(kInterfaceName).root());
}
