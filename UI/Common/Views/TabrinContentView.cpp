/*
 * Draws the panel and keeps its linker pairs in place. The show setters attach or remove a pair
 * and ask for layout; layoutSubviews then computes each frame, and placeLinker decides whether the
 * panel or its superview holds the linker. Whether a pair is showing is read from its left view
 * alone, so both views must be attached and removed together. Adding another subview to the panel
 * raises the linkers it holds again.
 */
#include "UI/Common/Views/TabrinContentView.h"

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(TabrinContentView, ui::View)

namespace {
constexpr const char* kLinkerImage = "common_link";
}

TabrinContentView::TabrinContentView() { setDefaults(); }
TabrinContentView::TabrinContentView(const gfx::Rect& frame) : ui::View(frame) { setDefaults(); }
TabrinContentView::~TabrinContentView() = default;

std::shared_ptr<TabrinContentView> TabrinContentView::create(const gfx::Rect& frame) {
  return base::make<TabrinContentView>(frame);
}

void TabrinContentView::setDefaults() {
  contentColor_ = gfx::Color::fromRGB255(244, 244, 244);
  lineColor_ = gfx::Color::fromRGB255(228, 227, 224);
  borderColor_ = gfx::Color::clear();
  setBackgroundColor(gfx::Color::clear());
  // Not opaque, because the corners outside the rounded path must let the view behind show
  // through; not clipping, because the linkers reach past the edge.
  setOpaque(false);
  setClipsToBounds(false);
}

void TabrinContentView::setShowUpLink(bool show) { showLinkers(upLinkeViewL_, upLinkeViewR_, show); }
void TabrinContentView::setShowDownLink(bool show) {
  showLinkers(downLinkeViewL_, downLinkeViewR_, show);
}

// Any superview counts, not just the panel, since placeLinker may have moved the pair into the
// view that holds the panel.
bool TabrinContentView::showUpLink() const { return upLinkeViewL_ && upLinkeViewL_->superview(); }
bool TabrinContentView::showDownLink() const {
  return downLinkeViewL_ && downLinkeViewL_->superview();
}

void TabrinContentView::showLinkers(std::shared_ptr<ui::ImageView>& left,
                                    std::shared_ptr<ui::ImageView>& right, bool show) {
  if (!show) {
    if (left) left->removeFromSuperview();
    if (right) right->removeFromSuperview();
    return;
  }
  if (!left) {
    auto image = linkerImage();
    // The picture's width replaces a linkerWidth set before this first show; one set later stays,
    // as the views are then reused.
    if (image) linkerWidth_ = image->size().width;
    left = ui::ImageView::create(image);
    right = ui::ImageView::create(image);
  }
  // The references are the member fields, already filled here, so didAddSubview recognises both
  // views as linkers. A pair held by the superview is not reordered, only laid out again.
  if (!left->superview()) {
    addSubview(left);
    addSubview(right);
  } else if (left->superview() == this) {
    bringSubviewToFront(left.get());
    bringSubviewToFront(right.get());
  }
  setNeedsLayout();
}

std::shared_ptr<gfx::Image> TabrinContentView::linkerImage() {
  auto image = gfx::Image::named(kLinkerImage);
  // The 10 points at each end keep their shape: at the default height of 26, the stretched middle
  // fills 6.
  return image ? image->resizable(gfx::EdgeInsets(10, 0, 10, 0), gfx::ImageResizingMode::Stretch) : nullptr;
}

// With a dash margin of 6, a height of 26 and a picture 10 wide, the left x is 6 - 5 + 2 = 3, and
// in a panel 200 wide the right x is 200 - 10 - 3 = 187. The upper y is 6 + 5 + 2 - 26 = -13, half
// above the edge; the lower one starts 9 points above the bottom edge and ends 17 below it.
gfx::Rect TabrinContentView::linkerFrame(bool up, bool left) const {
  const double lw = linkerWidth_;
  const double lh = linkerHeight_;
  const double m = dashMargin_;
  const double leftX = m - lw / 2 + 2;
  const double x = left ? leftX : bounds().width() - lw - leftX;
  const double y = up ? m + lw / 2 + 2 - lh : bounds().height() + m + lw / 2 + 2 - lh + 4;
  return gfx::Rect(x, y, lw, lh);
}

void TabrinContentView::bringLinkersToFront() {
  // While the flag is set, didAddSubview returns early, so reordering can't start another round of
  // reordering.
  bringingToFront_ = true;
  for (auto* linker : {upLinkeViewL_.get(), upLinkeViewR_.get(), downLinkeViewL_.get(),
                       downLinkeViewR_.get()}) {
    if (linker && linker->superview() == this) bringSubviewToFront(linker);
  }
  bringingToFront_ = false;
}

void TabrinContentView::didAddSubview(ui::View* subview) {
  ui::View::didAddSubview(subview);
  if (bringingToFront_) return;
  const bool isLinker = subview == upLinkeViewL_.get() || subview == upLinkeViewR_.get() ||
                        subview == downLinkeViewL_.get() || subview == downLinkeViewR_.get();
  if (!isLinker) bringLinkersToFront();
}

void TabrinContentView::frameDidChange() {
  setNeedsLayout();
  setNeedsDisplay();
}

gfx::Rect TabrinContentView::contentArea() const {
  const double inset = 2 * dashMargin_;
  return bounds().insetBy(inset, inset);
}

void TabrinContentView::layoutSubviews() {
  if (showUpLink()) {
    placeLinker(upLinkeViewL_, linkerFrame(true, true));
    placeLinker(upLinkeViewR_, linkerFrame(true, false));
  }
  if (showDownLink()) {
    placeLinker(downLinkeViewL_, linkerFrame(false, true));
    placeLinker(downLinkeViewR_, linkerFrame(false, false));
  }
}

void TabrinContentView::placeLinker(const std::shared_ptr<ui::ImageView>& linker, const gfx::Rect& frame) {
  // A linker lies across the panel's edge. A panel that clips its content (a page whose list
  // scrolls under the bar) would cut it in half: the linker is then laid just above the panel
  // in the view that holds it, at the same place.
  ui::View* holder = superview();
  // The superview's copy is placed by a plain offset, which matches the panel only when no
  // transform scales or turns it.
  const bool outside = clipsToBounds() && holder && transform().isIdentity();
  if (outside) {
    if (linker->superview() != holder) {
      linker->removeFromSuperview();
      holder->insertSubviewAbove(linker, this);
    }
    // For a panel at (20, 100) with a zero bounds origin, a linker at (3, -13) goes to (23, 87) in
    // the superview.
    linker->setFrame(frame.offsetBy(this->frame().minX() - bounds().minX(), this->frame().minY() - bounds().minY()));
    return;
  }
  // Takes the linker back once the conditions for laying it outside no longer hold.
  if (linker->superview() != this) {
    linker->removeFromSuperview();
    addSubview(linker);
  }
  linker->setFrame(frame);
}

void TabrinContentView::drawRoundRect(gfx::GraphicsContext& c, const gfx::Rect& rect,
                                      double r, bool full) const {
  const double minX = rect.minX(), maxX = rect.maxX(), minY = rect.minY(), maxY = rect.maxY();
  // The path starts low on the left side and runs up, across, down and back, so the last corner
  // ends where it began.
  c.moveTo(minX, maxY - r);
  c.lineTo(minX, minY + r);
  if (full || !openTop_) {
    c.addArcToPoint(minX, minY, minX + r, minY, r);
    c.lineTo(maxX - r, minY);
    c.addArcToPoint(maxX, minY, maxX, minY + r, r);
  } else {
    // An open top lifts the pen to the right side, leaving two separate strokes.
    c.moveTo(maxX, minY + r);
  }
  c.lineTo(maxX, maxY - r);
  if (!full && openBottom_) return;
  c.addArcToPoint(maxX, maxY, maxX - r, maxY, r);
  c.lineTo(minX + r, maxY);
  c.addArcToPoint(minX, maxY, minX, maxY - r, r);
}

void TabrinContentView::drawRect(gfx::GraphicsContext& c, const gfx::Rect&) {
  const gfx::Rect b(0, 0, bounds().width(), bounds().height());
  // The save and restore pair confines the tile clip; without it the border and the dashes would
  // be clipped too.
  c.save();
  c.beginPath();
  drawRoundRect(c, b, roundRadius_, true);
  if (tiledImage_) {
    c.clip();
    c.drawTiledImage(*tiledImage_, gfx::Rect(0, 0, b.width(), b.height()));
  } else {
    c.setFillColor(contentColor_);
    c.fillPath();
  }
  c.restore();
  if (borderColor_.alpha() > 0) {
    c.save();
    c.beginPath();
    drawRoundRect(c, b, roundRadius_, true);
    c.setStrokeColor(borderColor_);
    c.setLineWidth(1);
    c.strokePath();
    c.restore();
  }
  c.save();
  c.beginPath();
  // Only this outline honours openTop and openBottom; the fill and the border pass true and stay
  // whole.
  drawRoundRect(c, b.insetBy(dashMargin_, dashMargin_), roundRadius_, false);
  c.setStrokeColor(lineColor_);
  c.setLineWidth(1);
  c.setLineDash(0, {dashLength_, dashLength_});
  c.strokePath();
  c.restore();
}
