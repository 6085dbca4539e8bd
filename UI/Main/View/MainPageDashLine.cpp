/*
 * Draws a dashed frame for a scrolling page in one of three shapes, chosen at each draw from the
 * scroll values the owner has set: curved top corners, curved bottom corners, or two straight
 * sides. The setters only store their values, so a new offset shows at the next draw.
 */
#include "UI/Main/View/MainPageDashLine.h"

#include <numbers>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Screen.h"

BASE_REGISTER_CLASS(MainPageDashLine, ui::View)

namespace {

constexpr double kEdge = 8;
constexpr double kRadius = 8;
constexpr double kPi = std::numbers::pi;

}  // namespace

MainPageDashLine::MainPageDashLine() = default;
MainPageDashLine::MainPageDashLine(const gfx::Rect& frame) : ui::View(frame) {}
MainPageDashLine::~MainPageDashLine() = default;

std::shared_ptr<MainPageDashLine> MainPageDashLine::create(const gfx::Rect& frame) {
  return base::make<MainPageDashLine>(frame);
}

void MainPageDashLine::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
}

// The top shape is tested first, so it wins when short content has both its top and its end on
// screen.
void MainPageDashLine::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  const double W = gfx::Screen::width();
  const double H = gfx::Screen::height();
  const double left = kEdge, right = W - kEdge, r = kRadius;
  context.save();
  context.setLineWidth(1);
  context.setStrokeColor(gfx::Color::fromRGB255(218, 217, 216));
  const std::vector<double> dashes = {5, 8};
  // Angles grow clockwise on screen (y down).
  if (topMargin_ > offset_) {
    // Both halves start at the middle with phase 2, so each opens with the last 3 points of a
    // 5-point dash; together they make one 6-point dash, mirrored left and right.
    context.setLineDash(2, dashes);
    const double y0 = topMargin_ - offset_ - 4;
    context.beginPath();
    context.moveTo(W / 2, y0);
    context.lineTo(right - r, y0);
    context.addArc(right - r, y0 + r, r, 3 * kPi / 2, 2 * kPi, true);
    context.lineTo(right, H);
    context.strokePath();
    context.beginPath();
    context.moveTo(W / 2, y0);
    context.lineTo(left + r, y0);
    context.addArc(left + r, y0 + r, r, 3 * kPi / 2, kPi, false);
    context.lineTo(left, H);
    context.strokePath();
  } else if (contenty_ - offset_ < 3) {
    context.setLineDash(height_, dashes);
    // The edge rises with the content: with H 568 it lies at 501 when offset_ equals contenty_,
    // and at 491 ten points further.
    const double yb = H - 20 - 44 - (offset_ - contenty_) - 3;
    context.beginPath();
    context.moveTo(left, 0);
    context.lineTo(left, yb - r);
    context.addArc(left + r, yb - r, r, kPi, kPi / 2, false);
    context.lineTo(right - r, yb);
    context.addArc(right - r, yb - r, r, kPi / 2, 0, false);
    context.strokePath();
    // A path of its own from the top keeps these dashes level with the left side's; it ends where
    // the corner arc ended.
    context.beginPath();
    context.moveTo(right, 0);
    context.lineTo(right, yb - r);
    context.strokePath();
  } else {
    context.setLineDash(height_, dashes);
    context.beginPath();
    context.moveTo(left, 0);
    context.lineTo(left, H);
    context.strokePath();
    context.beginPath();
    context.moveTo(right, 0);
    context.lineTo(right, H);
    context.strokePath();
  }
  context.restore();
}
