// The fixed band at the top of a screen whose title bar stays put while its list scrolls: the
// status bar's strip down to the bar (for a screen that has one) and, below it, the top of the
// screen's backdrop picture as it lies at rest (laid across the width, at its own proportions,
// its top `backdropTop` points down), on the page's `ground` where the picture does not reach.
// Rows that scroll up pass under the band and the bar in front of it, so nothing moves around
// the bar, and a tap on the band reaches no row beneath it.
#pragma once

#include <memory>

namespace gfx {
class Color;
class Image;
}
namespace ui {
class View;
}

namespace pinned_bar {

// Points from the screen's top to a pinned bar's top: the status bar, then 5.
inline constexpr double kBarTop = 25;

// A band `width` x `height` at the screen's top.
std::shared_ptr<ui::View> makeBand(double width, double height, const std::shared_ptr<gfx::Image>& backdrop,
                                   bool statusStrip, double backdropTop, const gfx::Color& ground);

}  // namespace pinned_bar
