// ui::SegmentedControl: a row of titled segments, one selectable at a time (none at start:
// selectedSegmentIndex is kNoSegment). A tap on another segment selects it and sends
// kControlEventValueChanged; a momentary control sends it on every tap and keeps no
// selection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Control.h"

namespace ui {

class SegmentedControl : public Control {
  BASE_DECLARE_CLASS(SegmentedControl)

 public:
  static constexpr int kNoSegment = -1;

  SegmentedControl();
  explicit SegmentedControl(std::vector<std::string> items);
  ~SegmentedControl() override;
  static std::shared_ptr<SegmentedControl> create(std::vector<std::string> items = {});

  int numberOfSegments() const { return int(items_.size()); }
  std::string titleForSegment(int index) const;
  void setTitle(const std::string& title, int index);
  // Index clamped to [0, count].
  void insertSegment(const std::string& title, int index);
  void removeSegment(int index);
  void removeAllSegments();

  int selectedSegmentIndex() const { return selected_; }
  // Out of range means none; sends nothing.
  void setSelectedSegmentIndex(int index);
  bool isMomentary() const { return momentary_; }
  void setMomentary(bool on) { momentary_ = on; }
  const gfx::Color& tintColor() const { return tint_; }
  void setTintColor(const gfx::Color& c) { tint_ = c; setNeedsDisplay(); }

  // The segment under `x` in bounds coordinates (kNoSegment outside).
  int segmentAtX(double x) const;
  gfx::Rect segmentRect(int index) const;

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 protected:
  void endTracking(const gfx::Point& point) override;

 private:
  std::vector<std::string> items_;
  int selected_ = kNoSegment;
  bool momentary_ = false;
  gfx::Color tint_ = gfx::Color::fromRGB255(0, 122, 255);
  gfx::Font font_ = gfx::Font::systemFont(13);
};

}  // namespace ui
