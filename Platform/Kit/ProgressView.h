// ui::ProgressView: a thin bar filled to `progress` (0..1) in the progress tint over the
// track tint.
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/View.h"

namespace ui {

class ProgressView : public View {
  BASE_DECLARE_CLASS(ProgressView)

 public:
  ProgressView();
  explicit ProgressView(const gfx::Rect& frame);
  ~ProgressView() override;
  static std::shared_ptr<ProgressView> create(const gfx::Rect& frame = gfx::Rect());

  double progress() const { return progress_; }
  // Clamped to 0..1 (NaN is ignored).
  void setProgress(double progress, bool animated = false);
  const gfx::Color& progressTintColor() const { return progressTint_; }
  void setProgressTintColor(const gfx::Color& c) { progressTint_ = c; setNeedsDisplay(); }
  const gfx::Color& trackTintColor() const { return trackTint_; }
  void setTrackTintColor(const gfx::Color& c) { trackTint_ = c; setNeedsDisplay(); }

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  double progress_ = 0;
  gfx::Color progressTint_ = gfx::Color::fromRGB255(0, 122, 255);
  gfx::Color trackTint_ = gfx::Color::fromRGB255(183, 183, 183);
};

}  // namespace ui
