// The dashed column behind the home's pages: two vertical dashed lines `marginX` in from the
// edges, drawn from reusable 56-point tiles, placed so that it starts where the page content
// starts and keeps its dash phase as the page scrolls.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {
class Layer;
}

class HomeDashView : public ui::View {
  BASE_DECLARE_CLASS(HomeDashView)

 public:
  static constexpr double kTileHeight = 56;

  HomeDashView();
  explicit HomeDashView(const gfx::Rect& frame);
  ~HomeDashView() override;
  static std::shared_ptr<HomeDashView> create(const gfx::Rect& frame);

  double marginX() const { return marginX_; }
  void setMarginX(double margin) { marginX_ = margin; }
  double dashOffsetY() const { return dashOffsetY_; }

  void updateWithStartOffsetY(double y);

  std::shared_ptr<ui::Layer> makeDashLayer();
  std::shared_ptr<ui::Layer> deque();
  void enqueue(const std::shared_ptr<ui::Layer>& tile);

  const std::shared_ptr<ui::Layer>& clipLayer() const { return clipLayer_; }
  const std::vector<std::shared_ptr<ui::Layer>>& displayArray() const { return displayArray_; }
  // Tiles ever made (the pool and the display list together).
  std::size_t tileCount() const { return tilesMade_; }

 private:
  double marginX_ = 6.0;
  double dashOffsetY_ = 0;
  std::vector<std::shared_ptr<ui::Layer>> layerArray_;
  std::vector<std::shared_ptr<ui::Layer>> displayArray_;
  std::shared_ptr<ui::Layer> clipLayer_;
  std::size_t tilesMade_ = 0;
};
