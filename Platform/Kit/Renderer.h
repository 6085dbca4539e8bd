// ui::Renderer: composites a view tree (views, their layers and free sublayers) into a
// drawing context, an image, or a PNG file. This is how tests and people look at screens.
//
// Per view, in order (inside the view's opacity group): the shadow, then (inside its clips) the
// background, the layer's contents image, the layer's own drawing (shape layers), the
// view's drawRect(), the free sublayers, the subviews, and the border on top. Hidden views
// and views with zero opacity are skipped with their subviews. masksToBounds clips to the
// bounds rounded by the corner radius; a mask layer clips to its shape. A shadow takes the
// shape of its path, else of all the layer draws (its alpha), in the shadow colour at the
// shadow opacity, moved by its offset, blurred by its radius (a Gaussian of half the radius),
// and fades with the layer's opacity. Model values are
// drawn: animations show their end state. What nothing would show is not drawn: a layer whose
// every pixel an opaque layer drawn later covers, or that the clip hides (CoveredLayers.h).
#pragma once

#include <memory>
#include <string>

namespace gfx {
class GraphicsContext;
class Image;
}  // namespace gfx

namespace ui {

class View;
class Layer;

class Renderer {
 public:
  // Draws `view` in its own bounds space (the context's origin is the bounds' top left).
  static void drawView(const View& view, gfx::GraphicsContext& context);
  // Draws a free-standing layer in its own bounds space.
  static void drawLayer(const Layer& layer, gfx::GraphicsContext& context);
  // The view at its bounds size, `scale` pixels per point, transparent where nothing draws.
  // Null when the view has no area.
  static std::shared_ptr<gfx::Image> renderToImage(const View& view, double scale = 2);
  // Writes renderToImage() as PNG; false (logged) on failure.
  static bool renderToPng(const View& view, const std::string& path, double scale = 2);
  // A picture that drawing `view` into `context` now would paint and that another thread is
  // decoding at this moment (the drawing would wait for it), or null. Only pictures of layers
  // the drawing does not leave out count (none while covered layers are not skipped).
  static std::shared_ptr<const gfx::Image> pictureBeingDecoded(const View& view,
                                                               gfx::GraphicsContext& context);
  // True when the layer's own background lays an opaque colour over every point of its bounds,
  // whatever was drawn there before: shown, at full opacity, unmasked, with square corners and a
  // solid colour of full alpha.
  static bool paintsItsBoundsOpaque(const Layer& layer);
  // On by default; off draws every layer, covered or not (the same pixels, more work): how
  // tests check that leaving layers out changes nothing.
  static void setSkipsCoveredLayers(bool skips);
  // The view whose layers this thread is drawing now (null outside a drawing): what a watcher
  // of drawn text (gfx::TextInkWatcher) names as the text's drawer.
  static const View* viewBeingDrawn();
};

inline std::shared_ptr<gfx::Image> renderToImage(const View& view, double scale = 2) {
  return Renderer::renderToImage(view, scale);
}
inline bool renderToPng(const View& view, const std::string& path, double scale = 2) {
  return Renderer::renderToPng(view, path, scale);
}

}  // namespace ui
