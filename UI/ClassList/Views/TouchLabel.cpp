/*
 * Sets up a bordered, centred label and switches its background and text colours together when it
 * is marked or unmarked.
 */
#include "UI/ClassList/Views/TouchLabel.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(TouchLabel, ui::Label)

TouchLabel::TouchLabel() = default;
TouchLabel::TouchLabel(const gfx::Rect& frame) : ui::Label(frame) {}
TouchLabel::~TouchLabel() = default;

std::shared_ptr<TouchLabel> TouchLabel::create(const gfx::Rect& frame) { return base::make<TouchLabel>(frame); }

void TouchLabel::didInit() {
  ui::Label::didInit();
  setUserInteractionEnabled(true);
  // These colours must match the unmarked state: the flag starts false, so
  // setIsShowBackColor(false) on a new label returns early and sets none.
  setBackgroundColor(gfx::Color::clear());
  setTextColor(gfx::Color::black());
  layer().setBorderWidth(1);
  layer().setBorderColor(gfx::Color::lightGray());
  setTextAlignment(gfx::TextAlignment::Center);
  setClipsToBounds(true);
}

void TouchLabel::setIsShowBackColor(bool show) {
  if (show == _isShowBackColor) return;
  _isShowBackColor = show;
  setBackgroundColor(show ? markedGreen() : gfx::Color::clear());
  setTextColor(show ? gfx::Color::white() : gfx::Color::black());
}
