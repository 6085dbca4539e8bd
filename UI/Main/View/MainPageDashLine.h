// A transparent decoration behind a scrolling page: a dashed outline 8 points in from the
// screen's sides whose top corners curve while the top of the content is on screen and whose
// bottom corners curve once its end is. It draws in screen measures, whatever its bounds; the
// owner sets the scroll values and asks for a redraw.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class MainPageDashLine : public ui::View {
  BASE_DECLARE_CLASS(MainPageDashLine)

 public:
  MainPageDashLine();
  explicit MainPageDashLine(const gfx::Rect& frame);
  ~MainPageDashLine() override;
  static std::shared_ptr<MainPageDashLine> create(const gfx::Rect& frame);
  void didInit() override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

  // The dash phase of the straight and bottom outlines.
  double height() const { return height_; }
  void setHeight(double height) { height_ = height; }
  // The y of the top of the outlined content.
  double topMargin() const { return topMargin_; }
  void setTopMargin(double margin) { topMargin_ = margin; }
  // The current scroll offset.
  double offset() const { return offset_; }
  void setOffset(double offset) { offset_ = offset; }
  // The scroll offset at which the end of the content is reached.
  double contenty() const { return contenty_; }
  void setContenty(double contenty) { contenty_ = contenty; }

 private:
  double height_ = 0;
  double topMargin_ = 0;
  double offset_ = 0;
  double contenty_ = 0;
};
