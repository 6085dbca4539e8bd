// One picture button of the post-kind menu: a 60-point picture over a small grey title on a
// light grey ground. While a finger is held on it, it darkens and shows a green strip along
// its left edge.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/Control.h"

namespace gfx {
class Image;
}  // namespace gfx
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class PKMenuItem : public ui::Control {
  BASE_DECLARE_CLASS(PKMenuItem)

 public:
  static constexpr double kStripWidth = 5;

  PKMenuItem();
  explicit PKMenuItem(const gfx::Rect& frame);
  ~PKMenuItem() override;
  static std::shared_ptr<PKMenuItem> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  void setImage(std::shared_ptr<gfx::Image> image, const std::string& title);
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

  ui::ImageView& imageView() const { return *imageView_; }
  ui::Label& titleLabel() const { return *titleLabel_; }
  // A touch is being tracked inside the entry: it draws itself pressed.
  bool drawsPressed() const { return isTracking() && isTouchInside(); }

 private:
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> titleLabel_;
};
