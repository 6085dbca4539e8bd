/*
 * Keeps a layer's geometry, styling, sublayers and running animations, and works out the values to
 * show while something animates. An animatable setter takes a snapshot of the old value, stores
 * the new one and hands both to didChange, which records them if a view animation block is open.
 * Setters that change the drawing also stamp the layer from one counter shared by all layers.
 * Explicit animations are kept in a list and ended by a delayed call on the main loop.
 * presentationValue starts from the stored value, then applies the view block's interpolation and
 * then the explicit animations.
 */
#include "Platform/Kit/Layer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/ViewAnimation.h"

namespace ui {

// An animation under its key. The serial tells it from a later animation under the same key, so a
// delayed completion meant for the old one cannot end its replacement.
struct Layer::RunningAnimation {
  std::string key;
  std::shared_ptr<Animation> animation;
  // Includes the animation's beginTime, so it can lie in the future.
  double start = 0;  // monotonic
  std::uint64_t serial = 0;
  bool ended = false;  // active time over, kept for its forward fill
};

BASE_REGISTER_CLASS(Layer, base::Object)

namespace {
// Main thread only, like every layer.
std::uint64_t g_redrawSerial = 0;
}  // namespace

Layer::Layer() = default;

// ---- Redrawing ---------------------------------------------------------------------------

void Layer::setNeedsRedraw() { drawingSerial_ = ++g_redrawSerial; }

// Both serials get the same new stamp, so a subtree redraw also counts as a redraw of the layer
// itself.
void Layer::setNeedsSubtreeRedraw() {
  subtreeSerial_ = ++g_redrawSerial;
  drawingSerial_ = subtreeSerial_;
}

Layer::~Layer() {
  // Sublayers can outlive this layer through other owners, so their raw back pointers are cleared.
  for (auto& sub : sublayers_) sub->superlayer_ = nullptr;
}

// ---- Geometry ----------------------------------------------------------------------------

std::vector<double> Layer::snapshot(const char* key) const {
  // The order of the numbers matters: presentationValue reads y of a position at index 1, width
  // and height of bounds at 2 and 3, and a to d of a transform at 0 to 3. An unlisted key gives an
  // empty list.
  std::string_view k(key);
  if (k == "bounds") return {bounds_.origin.x, bounds_.origin.y, bounds_.size.width, bounds_.size.height};
  if (k == "position") return {position_.x, position_.y};
  if (k == "transform") {
    return {transform_.a, transform_.b, transform_.c, transform_.d, transform_.tx, transform_.ty};
  }
  if (k == "opacity") return {opacity_};
  if (k == "cornerRadius") return {cornerRadius_};
  if (k == "backgroundColor") {
    return {backgroundColor_.r(), backgroundColor_.g(), backgroundColor_.b(),
            backgroundColor_.a()};
  }
  return {};
}

// Call it after the new value is stored, with a snapshot taken before, because it reads the new
// value itself. Without a view or an open block it does nothing.
void Layer::didChange(const char* key, std::vector<double> from) {
  if (!view_ || !ViewAnimation::isRecording()) return;
  ViewAnimation::recordChange(*view_, key, std::move(from), snapshot(key));
}

void Layer::setBounds(const gfx::Rect& bounds) {
  gfx::Rect old = bounds_;
  auto from = snapshot("bounds");
  bounds_ = bounds.standardized();
  // A null rect is stored as a zero rect.
  if (bounds.isNull()) bounds_ = gfx::Rect();
  // A new origin scrolls everything drawn inside.
  if (!(old.origin == bounds_.origin)) {
    setNeedsSubtreeRedraw();
  } else if (!(old == bounds_)) {
    setNeedsRedraw();
  }
  didChange("bounds", std::move(from));
  // The view hears only of real changes, and gets the old bounds to compare with.
  if (view_ && !(old == bounds_)) view_->layerBoundsDidChange(old);
}

void Layer::setPosition(const gfx::Point& position) {
  auto from = snapshot("position");
  bool changed = !(position_ == position);
  position_ = position;
  didChange("position", std::move(from));
  if (view_ && changed) view_->layerPositionDidChange();
}

void Layer::setAnchorPoint(const gfx::Point& anchor) {
  anchorPoint_ = anchor;
  if (view_) view_->layerPositionDidChange();
}

// Moves the anchor to the origin, applies the transform there, then moves the anchor to position,
// so scaling and rotation turn about the anchor. With bounds 100 x 50 at the origin, anchor (0.5,
// 0.5), no transform and position (200, 100), the bounds' corner lands at (150, 75).
gfx::AffineTransform Layer::transformToSuperlayer() const {
  gfx::Point anchorInBounds(bounds_.origin.x + anchorPoint_.x * bounds_.size.width,
                            bounds_.origin.y + anchorPoint_.y * bounds_.size.height);
  return gfx::AffineTransform::makeTranslation(-anchorInBounds.x, -anchorInBounds.y)
      .concat(transform_)
      .concat(gfx::AffineTransform::makeTranslation(position_.x, position_.y));
}

gfx::Rect Layer::frame() const { return transformToSuperlayer().apply(bounds_); }

// Turns the frame into a position and bounds. With x = 10, width 100 and an anchor of 0.5 the
// position's x is 60. Under a rotation or skew the size goes to the bounds as given, so frame()
// may then read back differently.
void Layer::setFrame(const gfx::Rect& frame) {
  gfx::Rect f = frame.isNull() ? gfx::Rect() : frame.standardized();
  gfx::Size size = f.size;
  // Under a pure scale the bounds keep the unscaled size, so the frame comes out as asked.
  if (!transform_.isIdentity() && transform_.b == 0 && transform_.c == 0 && transform_.a != 0 &&
      transform_.d != 0) {
    // At a scale of 2 a frame 100 wide gives bounds 50 wide. fabs keeps the size positive when the
    // scale mirrors; a zero scale never gets here, as it would divide by zero.
    size = gfx::Size(size.width / std::fabs(transform_.a), size.height / std::fabs(transform_.d));
  }
  // Position first: a size change then lays the view out with its final place.
  setPosition(gfx::Point(f.origin.x + anchorPoint_.x * f.size.width,
                         f.origin.y + anchorPoint_.y * f.size.height));
  // The bounds' origin is kept, so setting a frame does not undo scrolling.
  setBounds(gfx::Rect(bounds_.origin, size));
}

void Layer::setTransform(const gfx::AffineTransform& transform) {
  auto from = snapshot("transform");
  bool changed = !(transform_ == transform);
  transform_ = transform;
  if (changed) setNeedsSubtreeRedraw();
  didChange("transform", std::move(from));
  if (view_ && changed) view_->layerPositionDidChange();
}

// ---- Visibility and styling --------------------------------------------------------------

void Layer::setOpacity(double opacity) {
  auto from = snapshot("opacity");
  double old = opacity_;
  // NaN is tested first because clamp would let it through; it counts as fully opaque.
  opacity_ = std::isnan(opacity) ? 1 : std::clamp(opacity, 0.0, 1.0);
  if (old != opacity_) setNeedsSubtreeRedraw();
  didChange("opacity", std::move(from));
}

// Not passed to didChange, so a view animation block does not record it.
void Layer::setHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  setNeedsSubtreeRedraw();
  if (view_) view_->setNeedsDisplay();
}

void Layer::setMasksToBounds(bool masks) {
  if (masksToBounds_ == masks) return;
  masksToBounds_ = masks;
  setNeedsSubtreeRedraw();
}

void Layer::setBackgroundColor(const gfx::Color& color) {
  auto from = snapshot("backgroundColor");
  backgroundColor_ = color;
  setNeedsRedraw();
  didChange("backgroundColor", std::move(from));
  if (view_) view_->setNeedsDisplay();
}

void Layer::setCornerRadius(double radius) {
  auto from = snapshot("cornerRadius");
  // A negative or NaN radius means square corners.
  cornerRadius_ = radius < 0 || std::isnan(radius) ? 0 : radius;
  setNeedsSubtreeRedraw();  // the clip of masksToBounds follows the corners
  didChange("cornerRadius", std::move(from));
}

void Layer::setBorderWidth(double width) {
  borderWidth_ = width < 0 || std::isnan(width) ? 0 : width;
  setNeedsRedraw();
}

void Layer::setBorderColor(const gfx::Color& color) {
  borderColor_ = color;
  setNeedsRedraw();
}

void Layer::setShadowOpacity(double opacity) {
  // Here NaN means no shadow, unlike setOpacity, where it means opaque.
  shadowOpacity_ = std::isnan(opacity) ? 0 : std::clamp(opacity, 0.0, 1.0);
  setNeedsRedraw();
}

void Layer::setContents(std::shared_ptr<const gfx::Image> image) {
  contents_ = std::move(image);
  setNeedsRedraw();
  if (view_) view_->setNeedsDisplay();
}

// ---- Sublayers ---------------------------------------------------------------------------

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
  insertSublayer(layer, sublayers_.size());
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
  if (!layer) return;
  if (layer->view_) {
    TLOG_ERROR("a view's own layer cannot be a sublayer; add the view instead");
    return;
  }
  // Walks from this layer up to the root. Accepting an ancestor would close a ring of owning
  // pointers that is never freed and make walks like this one endless.
  for (const Layer* l = this; l; l = l->superlayer_) {
    if (l == layer.get()) {
      TLOG_ERROR("addSublayer refused: a layer cannot contain itself or an ancestor");
      return;
    }
  }
  // The argument may refer to the very pointer in the old parent's list that the removal erases,
  // so a copy keeps the layer alive.
  std::shared_ptr<Layer> keep = layer;
  if (layer->superlayer_) layer->removeFromSuperlayer();
  // Clamped after the removal, because a move within the same parent shortens the list: moving A
  // to index 3 in A, B, C leaves two entries, and the index becomes 2.
  index = std::min(index, sublayers_.size());
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->superlayer_ = this;
}

void Layer::removeFromSuperlayer() {
  Layer* parent = superlayer_;
  if (!parent) return;
  auto& list = parent->sublayers_;
  auto it = std::find_if(list.begin(), list.end(),
                         [this](const std::shared_ptr<Layer>& l) { return l.get() == this; });
  // Cleared before the erase, which may free this layer.
  superlayer_ = nullptr;
  if (it != list.end()) list.erase(it);  // may destroy this layer: touch nothing after
}

// ---- Animations --------------------------------------------------------------------------

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key) {
  if (!animation) return;
  // An empty key gets a name made from the next serial, so unnamed animations do not replace each
  // other.
  std::string k = key.empty() ? base::format("animation-%llu",
                                             static_cast<unsigned long long>(nextAnimationSerial_))
                              : key;
  // One animation per key: the earlier one goes first, and its delegate hears a stop with finished
  // false if it had not ended yet.
  removeAnimationForKey(k);
  RunningAnimation running;
  running.key = k;
  running.animation = animation;
  running.start = base::Clock::monotonic() + animation->beginTime();
  running.serial = nextAnimationSerial_++;
  animations_.push_back(running);
  // The entry is already in the list, so the delegate may look it up or remove it. The code after
  // this uses local copies only, not the list's entry.
  if (auto delegate = animation->delegate()) delegate->animationDidStart(*animation);
  // An animation that repeats forever gets no completion call and stays until it is removed or
  // replaced.
  if (!animation->repeatsForever()) {
    std::uint64_t serial = running.serial;
    // The callback holds the layer weakly, so a waiting completion does nothing once the layer is
    // gone.
    auto weak = std::weak_ptr<Layer>(std::static_pointer_cast<Layer>(weak_from_this().lock()));
    // A beginTime of 0.5 and an active duration of 0.25 end the animation after 0.75 s.
    base::MainLoop::current().performAfterDelay(
        weak, std::max(0.0, animation->beginTime()) + animation->activeDuration(),
        [weak, k, serial] {
          if (auto self = weak.lock()) self->finishAnimation(k, serial, true);
        });
  }
}

// Does nothing if the entry was removed, replaced or already ended, so a late call cannot report a
// second stop.
void Layer::finishAnimation(const std::string& key, std::uint64_t serial, bool finished) {
  auto it = std::find_if(animations_.begin(), animations_.end(), [&](const RunningAnimation& r) {
    return r.key == key && r.serial == serial;
  });
  if (it == animations_.end() || it->ended) return;
  // Holds the animation past the erase, for the delegate call at the end.
  auto animation = it->animation;
  if (animation->isRemovedOnCompletion() || !finished) {
    animations_.erase(it);
  } else {
    // The entry stays so that presentationValue keeps asking it for its value.
    it->ended = true;
  }
  // Called last, with the list already updated and the iterator no longer used, because the
  // delegate may add or remove animations.
  if (auto delegate = animation->delegate()) delegate->animationDidStop(*animation, finished);
}

void Layer::removeAnimationForKey(const std::string& key) {
  auto it = std::find_if(animations_.begin(), animations_.end(),
                         [&](const RunningAnimation& r) { return r.key == key; });
  if (it == animations_.end()) return;
  auto animation = it->animation;
  bool ended = it->ended;
  animations_.erase(it);
  // An ended animation has already reported its stop.
  if (!ended) {
    if (auto delegate = animation->delegate()) delegate->animationDidStop(*animation, false);
  }
}

// Takes the first entry anew each time, because a delegate told of a stop may change the list and
// spoil an iterator. Animations a delegate adds meanwhile are removed too.
void Layer::removeAllAnimations() {
  while (!animations_.empty()) removeAnimationForKey(animations_.front().key);
}

// Also finds ended animations that are still kept for their fill.
std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
  for (const auto& r : animations_) {
    if (r.key == key) return r.animation;
  }
  return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& r : animations_) keys.push_back(r.key);
  return keys;
}

// Scales are the lengths of the transform's axes, so a mirrored layer still reads positive, and
// rotation is in radians. For a = 0, b = 2, c = -2, d = 0 both scales are 2 and the rotation is pi
// / 2. An unlisted key path gives 0.
double Layer::modelValue(std::string_view keyPath) const {
  if (keyPath == "opacity") return opacity_;
  if (keyPath == "transform.scale" || keyPath == "transform.scale.x") {
    return std::hypot(transform_.a, transform_.b);
  }
  if (keyPath == "transform.scale.y") return std::hypot(transform_.c, transform_.d);
  if (keyPath == "transform.rotation.z" || keyPath == "transform.rotation") {
    return std::atan2(transform_.b, transform_.a);
  }
  if (keyPath == "position.x") return position_.x;
  if (keyPath == "position.y") return position_.y;
  if (keyPath == "bounds.size.width") return bounds_.size.width;
  if (keyPath == "bounds.size.height") return bounds_.size.height;
  if (keyPath == "cornerRadius") return cornerRadius_;
  return 0;
}

// Builds the value in layers, each step starting from the result of the one before. A step that
// has nothing for the key path leaves the value as it was.
double Layer::presentationValue(std::string_view keyPath) const {
  double value = modelValue(keyPath);
  // A view block animating the property shows its interpolation first.
  if (view_) {
    std::string_view blockKey;
    std::size_t index = 0;
    if (keyPath == "opacity") {
      blockKey = "opacity";
    } else if (keyPath == "position.x" || keyPath == "position.y") {
      blockKey = "position";
      index = keyPath == "position.y" ? 1 : 0;
    } else if (keyPath == "bounds.size.width" || keyPath == "bounds.size.height") {
      blockKey = "bounds";
      index = keyPath == "bounds.size.height" ? 3 : 2;
    } else if (keyPath == "cornerRadius") {
      blockKey = "cornerRadius";
    }
    if (!blockKey.empty()) {
      auto numbers = ViewAnimation::presentationNumbers(*view_, blockKey);
      // Too short a list leaves the stored value in place.
      if (index < numbers.size()) value = numbers[index];
    } else if (keyPath.substr(0, 9) == "transform") {
      auto t = ViewAnimation::presentationNumbers(*view_, "transform");
      // The transform is read only when all six numbers are there, with the same formulas as
      // modelValue.
      if (t.size() == 6) {
        if (keyPath == "transform.rotation.z" || keyPath == "transform.rotation") {
          value = std::atan2(t[1], t[0]);
        } else if (keyPath == "transform.scale.y") {
          value = std::hypot(t[2], t[3]);
        } else {
          value = std::hypot(t[0], t[1]);
        }
      }
    }
  }
  double now = base::Clock::monotonic();
  // Goes in the order the animations were added, each receiving the value so far, so a later one
  // on the same key path has the last word. The elapsed time is negative until beginTime has
  // passed.
  for (const auto& r : animations_) {
    bool applies = false;
    double v = r.animation->valueAt(keyPath, now - r.start, value, &applies);
    if (applies) value = v;
  }
  return value;
}

std::string Layer::description() const {
  gfx::Rect f = frame();
  return base::format("<%@: %p; frame = (%g %g; %g %g)>", className(),
                      static_cast<const void*>(this), f.x(), f.y(), f.width(), f.height());
}

}  // namespace ui
