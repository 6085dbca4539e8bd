/*
 * Draws the dashed column from tiles that are reused as the page scrolls. Each
 * updateWithStartOffsetY returns the shown tiles to a hidden pool, places clipLayer_ at the offset
 * and takes back as many tiles as cover the height below it. Tiles stay sublayers of clipLayer_
 * for good and are just hidden or shown, so new ones are made only when the pool runs dry.
 */
#include "UI/Home/HomeDashView.h"

#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ShapeLayer.h"

BASE_REGISTER_CLASS(HomeDashView, ui::View)

HomeDashView::HomeDashView() = default;

HomeDashView::HomeDashView(const gfx::Rect& frame) : ui::View(frame) {
  setBackgroundColor(gfx::Color::clear());
  clipLayer_ = base::make<ui::Layer>();
  clipLayer_->setBackgroundColor(gfx::Color::fromRGB255(246, 246, 244));
  layer().addSublayer(clipLayer_);
}

HomeDashView::~HomeDashView() = default;

std::shared_ptr<HomeDashView> HomeDashView::create(const gfx::Rect& frame) {
  return base::make<HomeDashView>(frame);
}

std::shared_ptr<ui::Layer> HomeDashView::makeDashLayer() {
  // Width and margin are read once per tile, so setMarginX has to come before the first update to
  // reach all tiles.
  const double width = bounds().size.width;
  auto tile = ui::ShapeLayer::create();
  tile->setFrame(gfx::Rect(0, 0, width, kTileHeight));
  auto path = std::make_shared<ui::BezierPath>();
  path->moveTo(gfx::Point(marginX_, 0));
  path->lineTo(gfx::Point(marginX_, kTileHeight));
  path->moveTo(gfx::Point(width - marginX_, 0));
  path->lineTo(gfx::Point(width - marginX_, kTileHeight));
  tile->setPath(path);
  tile->setFillColor(gfx::Color::clear());
  tile->setStrokeColor(gfx::Color::fromRGB255(228, 227, 224));
  tile->setLineWidth(1);
  // A dash and its gap take 14 points, and 56 is four times that, so the pattern runs on unbroken
  // from tile to tile.
  tile->setLineDashPattern({7, 7});
  tile->setBackgroundColor(gfx::Color::clear());
  clipLayer_->addSublayer(tile);
  ++tilesMade_;
  return tile;
}

std::shared_ptr<ui::Layer> HomeDashView::deque() {
  if (layerArray_.empty()) return makeDashLayer();
  auto tile = layerArray_.back();
  layerArray_.pop_back();
  tile->setHidden(false);
  return tile;
}

void HomeDashView::enqueue(const std::shared_ptr<ui::Layer>& tile) {
  layerArray_.push_back(tile);
  tile->setHidden(true);
}

void HomeDashView::updateWithStartOffsetY(double y) {
  dashOffsetY_ = y;
  for (const auto& tile : displayArray_) enqueue(tile);
  displayArray_.clear();
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  if (y > height) {
    clipLayer_->setFrame(gfx::Rect(0, height, width, 0));
    return;
  }
  // Above the top the column keeps its phase: only the part of a tile that shows moves.
  if (y < 0) y = -std::fmod(std::floor(-y), kTileHeight);
  clipLayer_->setFrame(gfx::Rect(0, y, width, height - y));
  // Positions are relative to clipLayer_, which already carries the offset, so the first centre is
  // at 28 for any y.
  gfx::Point centre(width / 2, kTileHeight / 2);
  while (y < height) {
    auto tile = deque();
    displayArray_.push_back(tile);
    tile->setPosition(centre);
    centre.y += kTileHeight;
    y += kTileHeight;
  }
}
