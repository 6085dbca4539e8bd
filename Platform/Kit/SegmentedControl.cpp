/*
 * Draws a row of equally wide titled segments and turns a finished touch into a selection and a
 * value-changed event. Titles and the selected index are kept in step: the index is either
 * kNoSegment or a valid position in items_, and inserting or removing segments adjusts it. Drawing
 * and hit testing both divide the current bounds by the number of titles, so no segment positions
 * are stored. Changes made from code redraw without sending an event.
 */
#include "Platform/Kit/SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/GraphicsContext.h"

namespace ui {

BASE_REGISTER_CLASS(SegmentedControl, Control)

SegmentedControl::SegmentedControl() : SegmentedControl(std::vector<std::string>()) {}

SegmentedControl::SegmentedControl(std::vector<std::string> items)
    : Control(gfx::Rect(0, 0, 0, 29)), items_(std::move(items)) {
  setOpaque(false);
  // Starts at 60 per segment, so three titles give 180; an empty control still gets 60. Reads
  // items_, since the parameter has been moved from.
  setFrame(gfx::Rect(0, 0, std::max(1.0, double(items_.size())) * 60, 29));
}

SegmentedControl::~SegmentedControl() = default;

std::shared_ptr<SegmentedControl> SegmentedControl::create(std::vector<std::string> items) {
  return base::make<SegmentedControl>(std::move(items));
}

std::string SegmentedControl::titleForSegment(int index) const {
  if (index < 0 || index >= numberOfSegments()) return std::string();
  return items_[std::size_t(index)];
}

void SegmentedControl::setTitle(const std::string& title, int index) {
  if (index < 0 || index >= numberOfSegments()) return;
  items_[std::size_t(index)] = title;
  setNeedsDisplay();
}

void SegmentedControl::insertSegment(const std::string& title, int index) {
  index = std::clamp(index, 0, numberOfSegments());
  items_.insert(items_.begin() + index, title);
  // Keeps the same title selected: with 1 selected, inserting at 1 makes it 2. No selection is -1,
  // below any clamped index, so it stays as it is.
  if (selected_ >= index) ++selected_;
  setNeedsDisplay();
}

void SegmentedControl::removeSegment(int index) {
  if (index < 0 || index >= numberOfSegments()) return;
  items_.erase(items_.begin() + index);
  if (selected_ == index) {
    selected_ = kNoSegment;
  } else if (selected_ > index) {
    --selected_;
  }
  setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
  items_.clear();
  selected_ = kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  selected_ = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
  setNeedsDisplay();
}

gfx::Rect SegmentedControl::segmentRect(int index) const {
  gfx::Rect b = bounds();
  double w = items_.empty() ? 0 : b.width() / double(items_.size());
  return gfx::Rect(b.minX() + w * index, b.minY(), w, b.height());
}

int SegmentedControl::segmentAtX(double x) const {
  gfx::Rect b = bounds();
  if (items_.empty() || x < b.minX() || x >= b.maxX() || b.width() <= 0) return kNoSegment;
  // In a control 180 wide with three segments, x = 125 gives 125 / 180 * 3 = 2.08, so segment 2.
  // The clamp below catches rounding up to the count near the right edge.
  int index = int(std::floor((x - b.minX()) / b.width() * double(items_.size())));
  return std::clamp(index, 0, numberOfSegments() - 1);
}

void SegmentedControl::endTracking(const gfx::Point& point) {
  if (!bounds().contains(point)) return;
  int index = segmentAtX(point.x);
  if (index == kNoSegment) return;
  if (momentary_) {
    sendActionsForControlEvents(kControlEventValueChanged);
    return;
  }
  if (index == selected_) return;
  // Stored before the event goes out, so handlers read the new index.
  selected_ = index;
  setNeedsDisplay();
  sendActionsForControlEvents(kControlEventValueChanged);
}

void SegmentedControl::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  // Half a unit in, the one-unit outline falls wholly inside the bounds.
  gfx::Rect b = bounds().insetBy(0.5, 0.5);
  if (b.isNull()) return;
  context.setLineWidth(1);
  context.setStrokeColor(tint_);
  for (int i = 0; i < numberOfSegments(); ++i) {
    gfx::Rect r = segmentRect(i);
    bool on = i == selected_;
    if (on) {
      context.setFillColor(tint_);
      context.fillRect(r);
    }
    if (i > 0) context.strokeLine(gfx::Point(r.minX(), b.minY()), gfx::Point(r.minX(), b.maxY()));
    context.drawText(items_[std::size_t(i)], r.insetBy(2, 0).isNull() ? r : r.insetBy(2, 0), font_,
                     on ? gfx::Color::white() : tint_, gfx::TextAlignment::Center,
                     gfx::LineBreakMode::TruncateTail, 1);
  }
  // The outline comes last, so the selected segment's fill does not cover it.
  context.beginPath();
  context.addRoundedRect(b, 4);
  context.strokePath();
}

}  // namespace ui
