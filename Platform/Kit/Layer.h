// ui::Layer: geometry and styling of a view, or a free-standing drawing element.
//
// Every view owns one layer and keeps its frame, bounds, centre (the layer's position),
// transform, opacity, hidden flag, background colour and clipping here. A view's layer tells
// the view when its geometry changes, so setting `view.layer().setBounds()` lays the view out
// just like `view.setBounds()`. Free-standing sublayers (added with addSublayer) are drawn
// above the view's own drawing and below its subviews.
//
// Styling: corner radius, masksToBounds (clips to the rounded bounds), border, shadow (colour,
// opacity, offset, radius, optional path), contents image with a gravity, and a mask layer
// whose filled area (its bounds, rounded by its corner radius, or a shape layer's path) keeps
// the pixels.
//
// Animations added with addAnimation() change only the presentation: the model values stay
// as set (see Animation.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

namespace gfx {
class GraphicsContext;
class Image;
}  // namespace gfx

namespace ui {

class View;
class Animation;
class BezierPath;

// Where a layer's contents image sits in its bounds.
enum class ContentsGravity {
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  Resize,             // stretched to the bounds (default)
  ResizeAspect,       // fit inside, keeping the aspect ratio
  ResizeAspectFill,   // fill, keeping the aspect ratio (clipped by masksToBounds)
};

class Layer : public base::Object {
  BASE_DECLARE_CLASS(Layer)

 public:
  Layer();
  ~Layer() override;

  static std::shared_ptr<Layer> create() { return base::make<Layer>(); }

  // ---- Geometry ------------------------------------------------------------------------
  gfx::Rect bounds() const { return bounds_; }
  void setBounds(const gfx::Rect& bounds);
  // The anchor point's place in the superlayer (for a view: its centre).
  gfx::Point position() const { return position_; }
  void setPosition(const gfx::Point& position);
  // Unit coordinates of the point of the bounds that sits at `position` and that the
  // transform turns about; (0.5, 0.5) by default.
  gfx::Point anchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(const gfx::Point& anchor);
  // The bounding box of the transformed bounds in the superlayer.
  gfx::Rect frame() const;
  void setFrame(const gfx::Rect& frame);
  const gfx::AffineTransform& transform() const { return transform_; }
  void setTransform(const gfx::AffineTransform& transform);
  // Bounds space -> superlayer space (the anchor, the transform, then the position).
  gfx::AffineTransform transformToSuperlayer() const;

  // ---- Visibility ----------------------------------------------------------------------
  double opacity() const { return opacity_; }
  void setOpacity(double opacity);  // clamped to 0..1
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks);

  // ---- Styling -------------------------------------------------------------------------
  const gfx::Color& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const gfx::Color& color);
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  const gfx::Color& borderColor() const { return borderColor_; }
  void setBorderColor(const gfx::Color& color);

  const gfx::Color& shadowColor() const { return shadowColor_; }
  void setShadowColor(const gfx::Color& color) { shadowColor_ = color; setNeedsRedraw(); }
  // 0 by default: no shadow is drawn until it is raised.
  double shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(double opacity);
  gfx::Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(const gfx::Size& offset) { shadowOffset_ = offset; setNeedsRedraw(); }
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double radius) { shadowRadius_ = radius < 0 ? 0 : radius; setNeedsRedraw(); }
  // The shadow's shape in bounds coordinates; without one the shadow follows the
  // (rounded) bounds.
  const std::shared_ptr<const BezierPath>& shadowPath() const { return shadowPath_; }
  void setShadowPath(std::shared_ptr<const BezierPath> path) {
    shadowPath_ = std::move(path);
    setNeedsRedraw();
  }

  const std::shared_ptr<const gfx::Image>& contents() const { return contents_; }
  void setContents(std::shared_ptr<const gfx::Image> image);
  ContentsGravity contentsGravity() const { return contentsGravity_; }
  void setContentsGravity(ContentsGravity gravity) { contentsGravity_ = gravity; setNeedsRedraw(); }
  // Pixels per point of the contents image; 0 (default) uses the image's own scale.
  double contentsScale() const { return contentsScale_; }
  void setContentsScale(double scale) { contentsScale_ = scale; setNeedsRedraw(); }

  // A layer whose filled area keeps this layer's pixels (its own frame is in this layer's
  // bounds space). Null by default.
  const std::shared_ptr<Layer>& mask() const { return mask_; }
  void setMask(std::shared_ptr<Layer> mask) {
    mask_ = std::move(mask);
    setNeedsSubtreeRedraw();
  }

  bool shouldRasterize() const { return shouldRasterize_; }
  void setShouldRasterize(bool on) { shouldRasterize_ = on; }  // accepted, has no effect

  // A name to find the layer by (as free-standing layers are often looked up).
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // ---- Sublayers -----------------------------------------------------------------------
  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
  Layer* superlayer() const { return superlayer_; }
  // Adding a layer that already has a superlayer moves it. A view's own layer cannot become
  // a sublayer (refused and logged): add its view instead.
  void addSublayer(const std::shared_ptr<Layer>& layer);
  void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
  void removeFromSuperlayer();

  // The view whose layer this is, or null for a free-standing layer.
  View* owningView() const { return view_; }

  // ---- Redrawing -----------------------------------------------------------------------
  // A renderer that keeps its pixels between frames (ScreenRenderer) draws a layer's area
  // again when the layer's place on the screen changed or one of these serials moved. The
  // drawing serial counts changes of the layer's own look (styling, contents, its view's
  // setNeedsDisplay()); the subtree serial counts changes that alter everything drawn inside
  // it (opacity, clipping, mask, bounds origin). Serials are unique across all layers.
  std::uint64_t drawingSerial() const { return drawingSerial_; }
  std::uint64_t subtreeSerial() const { return subtreeSerial_; }
  void setNeedsRedraw();
  void setNeedsSubtreeRedraw();

  // ---- Drawing -------------------------------------------------------------------------
  // Custom content, drawn in bounds coordinates after the background and contents image.
  virtual void drawInContext(gfx::GraphicsContext& context) { (void)context; }

  // ---- Animations (presentation only) --------------------------------------------------
  // Adds or replaces the animation under `key` (an empty key gets a unique one). A replaced
  // animation stops with finished = false. The animation's start is the clock's now plus
  // its beginTime offset.
  void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key);
  void removeAnimationForKey(const std::string& key);
  void removeAllAnimations();
  std::shared_ptr<Animation> animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;
  // The value of a scalar key path as shown now: the running (or filled-forward) animation
  // interpolated on the main loop's clock, else the model value. Key paths: "opacity",
  // "transform.scale", "transform.scale.x", "transform.scale.y", "transform.rotation.z"
  // (also "transform.rotation"), "position.x", "position.y", "bounds.size.width",
  // "bounds.size.height", "cornerRadius". Unknown keys give 0.
  double presentationValue(std::string_view keyPath) const;
  // The model value of a scalar key path (same keys).
  double modelValue(std::string_view keyPath) const;

  std::string description() const override;

 private:
  friend class View;
  friend class Animation;
  struct RunningAnimation;

  // The model value of an animatable key ("bounds", "position", "transform", "opacity",
  // "backgroundColor", "cornerRadius") as numbers, for view animations.
  std::vector<double> snapshot(const char* key) const;
  void didChange(const char* key, std::vector<double> from);
  void finishAnimation(const std::string& key, std::uint64_t serial, bool finished);

  gfx::Rect bounds_;
  gfx::Point position_;
  gfx::Point anchorPoint_{0.5, 0.5};
  gfx::AffineTransform transform_;
  double opacity_ = 1;
  bool hidden_ = false;
  bool masksToBounds_ = false;
  gfx::Color backgroundColor_;
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  gfx::Color borderColor_ = gfx::Color::black();
  gfx::Color shadowColor_ = gfx::Color::black();
  double shadowOpacity_ = 0;
  gfx::Size shadowOffset_{0, -3};
  double shadowRadius_ = 3;
  std::shared_ptr<const BezierPath> shadowPath_;
  std::shared_ptr<const gfx::Image> contents_;
  ContentsGravity contentsGravity_ = ContentsGravity::Resize;
  double contentsScale_ = 0;
  std::shared_ptr<Layer> mask_;
  bool shouldRasterize_ = false;
  std::string name_;

  std::vector<std::shared_ptr<Layer>> sublayers_;
  Layer* superlayer_ = nullptr;
  View* view_ = nullptr;

  std::uint64_t drawingSerial_ = 0;
  std::uint64_t subtreeSerial_ = 0;

  std::vector<RunningAnimation> animations_;
  std::uint64_t nextAnimationSerial_ = 1;
};

}  // namespace ui
