// ui::MapView: a map area without map data. A plain panel in a local projection (the
// spherical Mercator of the web maps, 256 points around the world at zoom 0) about a centre
// coordinate, with the user's position as a dot and pins titled with their places.
//
// The position comes from outside: whoever owns the device's position calls
// updateUserLocation() (and failToLocateUser() / stopLocatingUser()); the map takes it only
// while it shows the user's position. With the tracking mode kTrackingFollow each position it
// takes becomes the centre. The delegate hears every position taken.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {

class MapViewDelegate;

struct MapCoordinate {
  double latitude = 0;
  double longitude = 0;
};

// A pin; removeAnnotations() goes by identity.
struct MapAnnotation {
  MapCoordinate coordinate;
  std::string title;
};

class MapView : public View {
  BASE_DECLARE_CLASS(MapView)

 public:
  enum MapType { kMapTypeNone = 0, kMapTypeStandard = 1 };
  enum TrackingMode { kTrackingNone = 0, kTrackingFollow = 1 };
  static constexpr double kDefaultZoomLevel = 15;

  MapView();
  explicit MapView(const gfx::Rect& frame);
  ~MapView() override;
  static std::shared_ptr<MapView> create(const gfx::Rect& frame);

  void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }

  void setMapType(int type);
  int mapType() const { return mapType_; }
  // Zoom levels 3 to 19, as the web maps count them.
  void setZoomLevel(double level);
  double zoomLevel() const { return zoom_; }
  void setCenterCoordinate(const MapCoordinate& centre);
  const MapCoordinate& centerCoordinate() const { return centre_; }

  // Switching it off forgets the position.
  void setShowsUserLocation(bool shows);
  bool showsUserLocation() const { return showsUser_; }
  void setUserTrackingMode(int mode);
  int userTrackingMode() const { return tracking_; }
  // The user's position; nullopt until one was taken.
  const std::optional<MapCoordinate>& userLocation() const { return userLocation_; }

  // ---- the position source ----
  void updateUserLocation(const MapCoordinate& location);
  void failToLocateUser(const std::string& error);
  void stopLocatingUser();

  const std::vector<std::shared_ptr<MapAnnotation>>& annotations() const { return annotations_; }
  void addAnnotation(std::shared_ptr<MapAnnotation> annotation);
  void removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations);

  // Where a coordinate lies in the view's bounds (outside them when off the panel).
  gfx::Point pointForCoordinate(const MapCoordinate& coordinate) const;

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  std::weak_ptr<MapViewDelegate> delegate_;
  int mapType_ = kMapTypeStandard;
  double zoom_ = kDefaultZoomLevel;
  MapCoordinate centre_;
  bool showsUser_ = false;
  int tracking_ = kTrackingNone;
  std::optional<MapCoordinate> userLocation_;
  std::vector<std::shared_ptr<MapAnnotation>> annotations_;
};

}  // namespace ui
