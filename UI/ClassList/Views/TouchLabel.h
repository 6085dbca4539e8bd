// One cell of the timetable's picking layer and of the week chooser: a bordered label that can
// be marked (green with white text) or unmarked (clear with black text).
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Label.h"

class TouchLabel : public ui::Label {
  BASE_DECLARE_CLASS(TouchLabel)

 public:
  TouchLabel();
  explicit TouchLabel(const gfx::Rect& frame);
  ~TouchLabel() override;
  static std::shared_ptr<TouchLabel> create(const gfx::Rect& frame);
  void didInit() override;

  // The green of a marked cell: green deep enough for its white number to read at 4.5:1.
  static gfx::Color markedGreen() { return gfx::Color::fromRGB255(0, 135, 0); }

  bool isShowBackColor() const { return _isShowBackColor; }
  // Does nothing when the value is unchanged.
  void setIsShowBackColor(bool show);

 private:
  bool _isShowBackColor = false;
};
