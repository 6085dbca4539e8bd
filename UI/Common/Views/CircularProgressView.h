// A thin ring with an arc over it that grows clockwise from twelve o'clock with `progress`.
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/View.h"

class CircularProgressView : public ui::View {
  BASE_DECLARE_CLASS(CircularProgressView)

 public:
  CircularProgressView();
  explicit CircularProgressView(const gfx::Rect& frame);
  ~CircularProgressView() override;
  static std::shared_ptr<CircularProgressView> create(const gfx::Rect& frame,
                                                      const gfx::Color& backColor,
                                                      const gfx::Color& progressColor,
                                                      double lineWidth);

  // Sets the progress (not clamped) and asks for a redraw.
  void updateProgressCircle(double progress);
  // Back to the bare ring.
  void revert() { updateProgressCircle(0); }

  // Plain accessors; their setters do not redraw.
  const gfx::Color& backColor() const { return backColor_; }
  void setBackColor(const gfx::Color& color) { backColor_ = color; }
  const gfx::Color& progressColor() const { return progressColor_; }
  void setProgressColor(const gfx::Color& color) { progressColor_ = color; }
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double width) { lineWidth_ = width; }
  double progress() const { return progress_; }
  void setProgress(double progress) { progress_ = progress; }

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  gfx::Color backColor_;
  gfx::Color progressColor_;
  double lineWidth_ = 0;
  double progress_ = 0;
};
