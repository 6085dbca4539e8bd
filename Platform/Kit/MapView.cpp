#include "Platform/Kit/MapView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/MapViewDelegate.h"

namespace ui {

namespace {

constexpr double kMinZoom = 3;
constexpr double kMaxZoom = 19;
constexpr double kTileSize = 256;
// Web Mercator stops short of the poles.
constexpr double kMaxLatitude = 85.05112878;
constexpr double kPinHead = 5;
constexpr double kPinStem = 7;
constexpr double kUserDot = 6;

// The point of a coordinate in the world's square at `zoom`.
gfx::Point worldPoint(const MapCoordinate& c, double zoom) {
  const double size = kTileSize * std::pow(2.0, zoom);
  const double lat = std::clamp(c.latitude, -kMaxLatitude, kMaxLatitude) * M_PI / 180;
  const double x = (c.longitude + 180) / 360 * size;
  const double y = (1 - std::log(std::tan(lat) + 1 / std::cos(lat)) / M_PI) / 2 * size;
  return gfx::Point(x, y);
}

}  // namespace

BASE_REGISTER_CLASS(MapView, View)

MapView::MapView() : MapView(gfx::Rect()) {}
MapView::MapView(const gfx::Rect& frame) : View(frame) {
  setBackgroundColor(gfx::Color::fromRGB255(240, 237, 229));
}
MapView::~MapView() = default;

std::shared_ptr<MapView> MapView::create(const gfx::Rect& frame) { return base::make<MapView>(frame); }

void MapView::setMapType(int type) {
  mapType_ = type;
  setNeedsDisplay();
}

void MapView::setZoomLevel(double level) {
  zoom_ = std::clamp(level, kMinZoom, kMaxZoom);
  setNeedsDisplay();
}

void MapView::setCenterCoordinate(const MapCoordinate& centre) {
  centre_ = centre;
  setNeedsDisplay();
}

void MapView::setShowsUserLocation(bool shows) {
  if (showsUser_ == shows) return;
  showsUser_ = shows;
  if (!shows) userLocation_.reset();
  setNeedsDisplay();
}

void MapView::setUserTrackingMode(int mode) {
  tracking_ = mode;
  if (tracking_ == kTrackingFollow && userLocation_) setCenterCoordinate(*userLocation_);
}

void MapView::updateUserLocation(const MapCoordinate& location) {
  if (!showsUser_) return;
  userLocation_ = location;
  if (tracking_ == kTrackingFollow) centre_ = location;
  setNeedsDisplay();
  // The delegate may release the map.
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) d->mapViewDidUpdateUserLocation(*this, location);
}

void MapView::failToLocateUser(const std::string& error) {
  if (!showsUser_) return;
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) d->mapViewDidFailToLocateUser(*this, error);
}

void MapView::stopLocatingUser() {
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) d->mapViewDidStopLocatingUser(*this);
}

void MapView::addAnnotation(std::shared_ptr<MapAnnotation> annotation) {
  if (!annotation) return;
  annotations_.push_back(std::move(annotation));
  setNeedsDisplay();
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations) {
  // A copy: the caller may pass annotations() itself.
  const auto gone = annotations;
  std::erase_if(annotations_, [&](const auto& a) { return std::find(gone.begin(), gone.end(), a) != gone.end(); });
  setNeedsDisplay();
}

gfx::Point MapView::pointForCoordinate(const MapCoordinate& coordinate) const {
  const gfx::Point p = worldPoint(coordinate, zoom_), c = worldPoint(centre_, zoom_);
  const gfx::Rect b = bounds();
  return gfx::Point(b.midX() + (p.x - c.x), b.midY() + (p.y - c.y));
}

void MapView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  if (mapType_ == kMapTypeNone) return;
  const gfx::Rect b = bounds();
  // Pins first, their titles beside them; the user's dot over everything.
  const gfx::Font font = gfx::Font::systemFont(10);
  const gfx::Color pin = gfx::Color::fromRGB255(222, 62, 50);
  const gfx::Color title = gfx::Color::fromRGB255(70, 64, 56);
  for (const auto& a : annotations_) {
    const gfx::Point p = pointForCoordinate(a->coordinate);
    if (p.x < b.minX() - 80 || p.x > b.maxX() + 10 || p.y < b.minY() - 10 || p.y > b.maxY() + 20) continue;
    context.setStrokeColor(pin);
    context.setLineWidth(1.5);
    context.strokeLine(gfx::Point(p.x, p.y - kPinStem), p);
    context.setFillColor(pin);
    const double headY = p.y - kPinStem - kPinHead;
    context.fillEllipseInRect(gfx::Rect(p.x - kPinHead, headY - kPinHead, 2 * kPinHead, 2 * kPinHead));
    if (!a->title.empty()) context.drawText(a->title, gfx::Point(p.x + kPinHead + 2, headY - 6), font, title);
  }
  if (showsUser_ && userLocation_) {
    const gfx::Point u = pointForCoordinate(*userLocation_);
    context.setFillColor(gfx::Color::fromRGB255(58, 130, 240, 0.2));
    context.fillEllipseInRect(gfx::Rect(u.x - 3 * kUserDot, u.y - 3 * kUserDot, 6 * kUserDot, 6 * kUserDot));
    context.setFillColor(gfx::Color::fromWhite(1));
    context.fillEllipseInRect(gfx::Rect(u.x - kUserDot - 2, u.y - kUserDot - 2, 2 * kUserDot + 4, 2 * kUserDot + 4));
    context.setFillColor(gfx::Color::fromRGB255(38, 118, 235));
    context.fillEllipseInRect(gfx::Rect(u.x - kUserDot, u.y - kUserDot, 2 * kUserDot, 2 * kUserDot));
  }
}

}  // namespace ui
