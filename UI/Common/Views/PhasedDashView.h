// Two vertical dashed lines 6 points in from the left and right edges, over the whole height,
// and optionally a solid separator along the bottom edge, 11 points in from each side. The
// dashes take their phase from the y of an offset view, so that stacked pieces line up;
// without an offset view nothing is drawn.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class PhasedDashView : public ui::View {
  BASE_DECLARE_CLASS(PhasedDashView)

 public:
  static constexpr double kInset = 6;
  static constexpr double kDash = 7;
  static constexpr double kSeparatorInset = 11;

  PhasedDashView();
  explicit PhasedDashView(const gfx::Rect& frame);
  ~PhasedDashView() override;
  static std::shared_ptr<PhasedDashView> create(const gfx::Rect& frame = gfx::Rect());

  // Held weakly (a view may name itself).
  void setOffsetView(const std::shared_ptr<ui::View>& view) { offsetView_ = view; }
  std::shared_ptr<ui::View> offsetView() const { return offsetView_.lock(); }
  // y - ceil(y / 14) x 14 of the offset view's frame.
  double dashPhase() const;
  // Neither setter redraws.
  bool showSeperator() const { return showSeperator_; }
  void setShowSeperator(bool show) { showSeperator_ = show; }

  void layoutSubviews() override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  std::weak_ptr<ui::View> offsetView_;
  bool showSeperator_ = false;
};
