/*
 * Finds what need not be drawn because later opaque backgrounds hide it, and which pictures still
 * need decoding. Walk::visit flattens the layer and view tree into nodes in drawing order,
 * recording the pixels a subtree may change and the boxes that opaque backgrounds surely fill.
 * CoveredLayers::find then tests the nodes against covers drawn after them. Estimates lean one way
 * throughout: changed areas are rounded outward and covers inward, so doubt leads to drawing more
 * rather than to dropping something visible.
 */
#include "Platform/Kit/CoveredLayers.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/View.h"

namespace ui {

namespace {

// Far beyond any surface; keeps huge or infinite geometry in range.
constexpr double kFar = 1e9;

// A box of whole device pixels, [x0, x1) x [y0, y1).
struct PixelBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  static PixelBox everything() { return {-kFar, -kFar, kFar, kFar}; }
  bool empty() const { return !(x0 < x1 && y0 < y1); }
  bool contains(const PixelBox& o) const {
    // An empty box lies inside any other, as it has no pixel left to hide.
    return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1);
  }
  PixelBox intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  PixelBox unite(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

double clampFar(double v) { return std::clamp(v, -kFar, kFar); }

// Every pixel a drawing inside `r` can touch, antialiased edges included.
PixelBox outward(const gfx::Rect& r) {
  // Geometry that can't be bounded counts as touching everything. Otherwise edges move outward:
  // 10.2 to 20.5 becomes [10, 21).
  if (r.isNull() || !std::isfinite(r.minX()) || !std::isfinite(r.minY()) ||
      !std::isfinite(r.maxX()) || !std::isfinite(r.maxY())) {
    return PixelBox::everything();
  }
  return {clampFar(std::floor(r.minX())), clampFar(std::floor(r.minY())),
          clampFar(std::ceil(r.maxX())), clampFar(std::ceil(r.maxY()))};
}

// The pixels a fill of `r` covers whole.
PixelBox inward(const gfx::Rect& r) {
  // The opposite fallback to outward: unknown geometry covers nothing. Edges move inward, so 10.2
  // to 20.5 becomes [11, 20). Infinite edges are allowed and end up clamped to kFar.
  if (r.isNull() || std::isnan(r.minX()) || std::isnan(r.minY()) || std::isnan(r.maxX()) ||
      std::isnan(r.maxY())) {
    return {};
  }
  return {clampFar(std::ceil(r.minX())), clampFar(std::ceil(r.minY())),
          clampFar(std::floor(r.maxX())), clampFar(std::floor(r.maxY()))};
}

// The part of a rounded rect that is surely filled: the rect shrunk by the radius all round.
gfx::Rect solidPart(const gfx::Rect& bounds, double radius) {
  // Insetting all sides gives up more than the corners, but leaves a plain rectangle: 100 by 100
  // with radius 10 keeps 10 to 90 on both axes.
  return radius > 0 ? bounds.insetBy(radius, radius) : bounds;
}

// Scaling and translation pass; rotation and skew don't, because a turned rect no longer fills its
// bounding box.
bool isAxisAligned(const gfx::AffineTransform& t) { return t.b == 0 && t.c == 0; }

PixelBox shadowBox(const Layer& layer, const gfx::AffineTransform& toDevice) {
  if (layer.shadowOpacity() <= 0 || layer.shadowColor().isClear()) return {};
  gfx::Rect shape = layer.shadowPath() ? layer.shadowPath()->bounds() : layer.bounds();
  if (shape.isNull()) return {};
  return outward(toDevice.apply(shape.offsetBy(layer.shadowOffset().width, layer.shadowOffset().height)));
}

class Walk {
 public:
  // Nodes are stored parent first, so the subtree of node i occupies the indexes from i up to but
  // not including end.
  struct Node {
    const Layer* layer = nullptr;
    std::size_t end = 0;  // one past the last node of its subtree
    PixelBox region;      // every pixel its subtree could change
    PixelBox background;  // every pixel its background could change
    std::shared_ptr<const gfx::Image> pattern;  // its background's picture, not yet decoded
    std::vector<std::shared_ptr<const gfx::Image>> undecoded;  // its other pictures, not yet decoded
  };
  struct Cover {
    std::size_t index = 0;  // the node whose background it is
    PixelBox box;
  };
  // known turns false when something in the subtree may draw outside box, which makes the box
  // unusable as a limit.
  struct Extent {
    PixelBox box;
    bool known = true;
  };

  std::vector<Node> nodes;
  std::vector<Cover> covers;

  static void notePicture(std::shared_ptr<const gfx::Image> picture,
                          std::vector<std::shared_ptr<const gfx::Image>>& out) {
    if (picture && !picture->isDecoded()) out.push_back(std::move(picture));
  }

  static void notePictures(const Layer& layer, const View* view,
                           std::vector<std::shared_ptr<const gfx::Image>>& out) {
    notePicture(layer.contents(), out);
    if (const auto* imageView = dynamic_cast<const ImageView*>(view)) {
      notePicture(imageView->displayedImage(), out);
    }
  }

  // clip limits what a subtree can change and is rounded outward; coverClip limits what it surely
  // fills and is rounded inward. They must stay separate, or a partly clipped edge pixel would
  // count as covered.
  Extent visit(const Layer& layer, const View* view, const gfx::AffineTransform& toDevice,
               const PixelBox& clip, const PixelBox& coverClip, bool coversAllowed) {
    // No node is recorded, so a hidden subtree appears in none of the results, and its empty
    // extent adds nothing to the parent's.
    if (layer.isHidden() || layer.opacity() <= 0) return {};  // not drawn at all
    const std::size_t index = nodes.size();
    // Later code uses the index rather than a reference, because visiting children grows the
    // vector and may move its elements.
    nodes.push_back(Node{&layer});
    const gfx::Rect bounds = layer.bounds();
    const bool aligned = isAxisAligned(toDevice);
    notePictures(layer, view, nodes[index].undecoded);
    // What lies behind a translucent or masked layer can show through, so neither it nor its
    // descendants may act as covers.
    const bool blended = layer.opacity() < 1 || layer.mask();
    const gfx::Color& bg = layer.backgroundColor();
    if (!bg.isClear()) {
      nodes[index].background = outward(toDevice.apply(bounds)).intersect(clip);
      // Kept apart from the other pictures so that find can leave it out when just the background
      // is hidden.
      if (bg.isPattern() && !bg.pattern()->isDecoded()) nodes[index].pattern = bg.pattern();
    }

    if (coversAllowed && !blended && aligned) {
      gfx::Rect solid = solidPart(bounds, layer.cornerRadius());
      if (!bg.isPattern() && bg.alpha() >= 1 && !solid.isNull()) {
        PixelBox box = inward(toDevice.apply(solid)).intersect(coverClip);
        // Pushed before the children are visited, which keeps covers sorted by index; the binary
        // search in find relies on that.
        if (!box.empty()) covers.push_back(Cover{index, box});
      }
    }

    PixelBox childClip = clip;
    PixelBox childCoverClip = coverClip;
    bool childCovers = coversAllowed && !blended;
    if (layer.masksToBounds()) {
      childClip = clip.intersect(outward(toDevice.apply(bounds)));
      gfx::Rect solid = solidPart(bounds, layer.cornerRadius());
      if (aligned && !solid.isNull()) {
        childCoverClip = coverClip.intersect(inward(toDevice.apply(solid)));
      } else {
        // A turned clip, or one whose solid part is null, gives no box of surely visible pixels,
        // so nothing below may count as a cover.
        childCovers = false;
      }
    }

    Extent children;
    auto add = [&](const Extent& e) {
      children.box = children.box.unite(e.box);
      children.known = children.known && e.known;
    };
    for (const auto& sub : layer.sublayers()) {
      add(visit(*sub, nullptr, sub->transformToSuperlayer().concat(toDevice), childClip,
                childCoverClip, childCovers));
    }
    if (view) {
      for (const auto& sub : view->subviews()) {
        const Layer& subLayer = sub->layer();
        add(visit(subLayer, sub.get(), subLayer.transformToSuperlayer().concat(toDevice), childClip,
                  childCoverClip, childCovers));
      }
    }
    nodes[index].end = nodes.size();

    Extent extent;
    const PixelBox shadow = shadowBox(layer, toDevice);
    // Masking bounds the children whatever they draw, so known stays true here even if theirs is
    // false.
    if (layer.masksToBounds()) {
      // All but the shadow is clipped to the bounds.
      extent.box = outward(toDevice.apply(bounds)).unite(shadow);
    } else {
      PixelBox own = outward(toDevice.apply(bounds)).unite(shadow);
      // The exact type is compared because a subclass could draw anywhere. Layer contents make the
      // extent unknown too.
      bool ownKnown = typeid(layer) == typeid(Layer) && !layer.contents();
      if (view) {
        const auto* imageView = dynamic_cast<const ImageView*>(view);
        ownKnown = ownKnown && (typeid(*view) == typeid(View) || typeid(*view) == typeid(ImageView));
        if (ownKnown && imageView) {
          if (auto shown = imageView->displayedImage()) {
            // Depending on the content mode, the picture can reach past the view's bounds.
            own = own.unite(outward(toDevice.apply(
                ImageView::rectForContentMode(view->contentMode(), shown->size(), bounds))));
          }
        }
      }
      extent.box = own.unite(children.box);
      extent.known = ownKnown && children.known;
    }
    // With an unknown extent the region is the whole clip, so just a cover spanning all of it can
    // hide the subtree.
    nodes[index].region = extent.known ? extent.box.intersect(clip) : clip;
    return extent;
  }
};

}  // namespace

CoveredLayers CoveredLayers::find(const Layer& root, const View* view,
                                  const gfx::AffineTransform& toDevice,
                                  const gfx::Rect& deviceClip, bool coversCount) {
  Walk walk;
  const PixelBox clip = outward(deviceClip);
  walk.visit(root, view, toDevice, clip, PixelBox::everything(), coversCount);

  CoveredLayers result;
  // There is no step in the loop header: a skipped subtree jumps to its end, other nodes advance
  // by one.
  for (std::size_t i = 0; i < walk.nodes.size();) {
    const Walk::Node& node = walk.nodes[i];
    // Covers are in drawing order: only those drawn after the whole subtree hide it, and
    // any drawn after the node's own background (its descendants' too) hide that.
    auto coveredAfter = [&](std::size_t at, const PixelBox& box) {
      auto it = std::lower_bound(walk.covers.begin(), walk.covers.end(), at,
                                 [](const Walk::Cover& c, std::size_t index) { return c.index < index; });
      for (; it != walk.covers.end(); ++it) {
        // One cover must contain the whole box; two that hide it only together don't count.
        if (it->box.contains(box)) return true;
      }
      return false;
    };
    // For node 3 with end 6, the search starts at covers from index 6 on. Just the top layer of a
    // skipped subtree is recorded, and its pictures are not listed for decoding.
    if (node.region.empty() || coveredAfter(node.end, node.region)) {
      result.skipped_.insert(node.layer);
      i = node.end;
      continue;
    }
    // Starting at i + 1 lets the node's own descendants hide its background, though they can't
    // hide the node as a whole.
    if (!node.background.empty() && coveredAfter(i + 1, node.background)) {
      result.hiddenBackgrounds_.insert(node.layer);
    } else if (node.pattern) {
      result.undecoded_.push_back(node.pattern);
    }
    for (const auto& picture : node.undecoded) result.undecoded_.push_back(picture);
    ++i;
  }
  return result;
}

}  // namespace ui
