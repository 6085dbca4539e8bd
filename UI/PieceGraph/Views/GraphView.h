// A picture's piece grid over its background image: every place of the row × column grid shows
// its number, and each piece the user holds lies above its place with its image and count.
// Each layout rebuilds all the place views for the current size.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
}
class DMGraph;

class GraphView : public ui::View {
  BASE_DECLARE_CLASS(GraphView)

 public:
  // The gap the grid asks of the picture's layout (the picture keeps its own).
  static constexpr int kCap = 3;

  GraphView();
  explicit GraphView(const gfx::Rect& frame);
  ~GraphView() override;
  static std::shared_ptr<GraphView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  void loadData(const std::shared_ptr<DMGraph>& graph);
  void creatBgViewPiece() {}
  void layoutSubviews() override;

  const std::shared_ptr<DMGraph>& graph() const { return graph_; }
  void setGraph(std::shared_ptr<DMGraph> graph) { graph_ = std::move(graph); }
  ui::ImageView* bgView() const { return bgView_.get(); }

 private:
  std::shared_ptr<ui::ImageView> bgView_;
  std::shared_ptr<DMGraph> graph_;
};
