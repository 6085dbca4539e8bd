/*
 * Builds a line's label, button and separator once and forwards taps to the delegate. Sizes come
 * from the bounds at that moment and aren't recomputed here, so the frame should be final by then.
 * The delegate and the tag are read at tap time and may be set later.
 */
#include "UI/Group/Views/CellItemView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(CellItemView, ui::View)

CellItemView::CellItemView() = default;
CellItemView::CellItemView(const gfx::Rect& frame) : ui::View(frame) {}
CellItemView::~CellItemView() = default;

std::shared_ptr<CellItemView> CellItemView::create(const gfx::Rect& frame) { return base::make<CellItemView>(frame); }

// The accessors dereference the subviews made here, so they can be used only after this has run.
void CellItemView::didInit() {
  ui::View::didInit();
  const gfx::Rect area = bounds();
  setBackgroundColor(gfx::Color::clear());
  contentLB_ = ui::Label::create(gfx::Rect(5, 5, 200, 30));
  contentLB_->setFont(gfx::Font::systemFont(14));
  contentLB_->setTextColor(gfx::Color::fromRGB255(210, 210, 210));
  contentLB_->setBackgroundColor(gfx::Color::clear());
  addSubview(contentLB_);

  button_ = ui::Button::create(ui::ButtonType::Custom, area);
  button_->setBackgroundColor(gfx::Color::clear());
  // The view owns the button and the button keeps the handler, so a strong pointer here would form
  // a cycle and the view would never be freed.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        auto self = std::static_pointer_cast<CellItemView>(weakSelf.lock());
        if (!self) return;
        if (auto delegate = self->delegate_.lock()) delegate->clickBtn(self->tag());
      },
      ui::kControlEventTouchUpInside);
  addSubview(button_);

  line_ = ui::View::create(gfx::Rect(0, area.height() - 1, area.width(), 1));
  line_->setBackgroundColor(gfx::Color::fromRGB255(220, 220, 220));
  addSubview(line_);
}
