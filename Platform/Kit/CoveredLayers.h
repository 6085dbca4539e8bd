// ui::CoveredLayers: the layers of one drawing whose pixels nothing would show, because an
// opaque layer drawn later covers every pixel they could touch (or because the clip lets none
// of them through). Renderer skips them with their subtrees; a covered picture is then never
// painted nor decoded. Likewise a background that a later layer covers whole is not filled.
//
// Found in one walk over the tree, in the order Renderer draws it (hidden and fully
// transparent layers are not drawn and take no part).
//
// A cover is strict: a layer with a solid background colour of full alpha (no pattern), whose
// placement on the device is free of rotation and skew, with no mask and opacity 1, and no
// ancestor with opacity below 1 or a mask (whose drawing would be blended, not laid over).
// It covers only the whole pixels inside its background, shrunk by its corner radius and cut
// by the clips of its ancestors, so antialiased edges never count.
//
// What a layer could touch: the clip in force when it is drawn (the ancestors' masksToBounds
// and the caller's clip), narrowed to its own bounds and shadow when it clips to its bounds.
// Where the drawing is known to stay inside the layer's area (plain layers, plain views and
// image views: background, contents, picture, border, shadow), its subtree's area narrows it
// further. A view with drawing of its own (drawRect) is never assumed to stay in its bounds.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace gfx {
class Image;
}

namespace ui {

class Layer;
class View;

class CoveredLayers {
 public:
  CoveredLayers() = default;

  // Walks the tree of `root` (with `view` its view, or null) as Renderer draws it: `toDevice`
  // takes the root's bounds space to device pixels, and `deviceClip` is the caller's clip in
  // device pixels (what can be drawn at all). `coversCount` is false when the drawing is
  // blended as a whole (a global alpha or an operator other than "over"): then only what the
  // clip hides is skipped.
  static CoveredLayers find(const Layer& root, const View* view,
                            const gfx::AffineTransform& toDevice, const gfx::Rect& deviceClip,
                            bool coversCount);

  // True for the topmost layer of each subtree that is not to be drawn.
  bool contains(const Layer& layer) const {
    return !skipped_.empty() && skipped_.count(&layer) > 0;
  }
  bool empty() const { return skipped_.empty(); }
  // True for a drawn layer whose background (colour or pattern) a cover drawn later, inside
  // its subtree or after it, hides whole: the rest of the layer is drawn as usual.
  bool hidesBackground(const Layer& layer) const {
    return !hiddenBackgrounds_.empty() && hiddenBackgrounds_.count(&layer) > 0;
  }

  // The pictures the drawing will paint (image views' pictures, contents, pattern backgrounds
  // of the layers it draws) whose pixels still wait to be decoded, in drawing order.
  const std::vector<std::shared_ptr<const gfx::Image>>& undecodedPictures() const {
    return undecoded_;
  }

 private:
  std::unordered_set<const Layer*> skipped_;
  std::unordered_set<const Layer*> hiddenBackgrounds_;
  std::vector<std::shared_ptr<const gfx::Image>> undecoded_;
};

}  // namespace ui
