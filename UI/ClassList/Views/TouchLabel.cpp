#include "UI/ClassList/Views/TouchLabel.h"

#include "Platform/Graphics/Color.h"

BASE_REGISTER_CLASS(TouchLabel, ui::Label)

TouchLabel::TouchLabel() = default;
TouchLabel::TouchLabel(const gfx::Rect& frame) : ui::Label(frame) {}
TouchLabel::~TouchLabel() = default;

std::shared_ptr<TouchLabel> TouchLabel::create(const gfx::Rect& frame) { return base::make<TouchLabel>(frame); }

void TouchLabel::didInit() { ui::Label::didInit(); }

void TouchLabel::setIsShowBackColor(bool show) { _isShowBackColor = show; }
