// ui::ActivityIndicatorView: a spinner. While hidesWhenStopped (the default) it is hidden
// whenever it is not animating.
#pragma once

#include <memory>
#include <optional>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/View.h"

namespace ui {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
  BASE_DECLARE_CLASS(ActivityIndicatorView)

 public:
  ActivityIndicatorView();
  // 20 x 20, or 37 x 37 for WhiteLarge, centred where the frame puts it.
  explicit ActivityIndicatorView(ActivityIndicatorStyle style);
  ~ActivityIndicatorView() override;
  static std::shared_ptr<ActivityIndicatorView> create(
      ActivityIndicatorStyle style = ActivityIndicatorStyle::White);

  ActivityIndicatorStyle style() const { return style_; }
  void setStyle(ActivityIndicatorStyle style);
  // The spokes' colour: set, or white / grey by style.
  gfx::Color color() const;
  void setColor(const gfx::Color& color) { color_ = color; setNeedsDisplay(); }

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool on);

  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  ActivityIndicatorStyle style_ = ActivityIndicatorStyle::White;
  std::optional<gfx::Color> color_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};

}  // namespace ui
