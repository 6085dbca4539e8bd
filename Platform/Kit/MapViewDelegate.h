// Told what a ui::MapView learns of the user's position.
#pragma once

#include <string>

#include "Platform/Kit/MapView.h"

namespace ui {

class MapViewDelegate {
 public:
  virtual ~MapViewDelegate() = default;
  // Every position the map takes while it shows the user's position.
  virtual void mapViewDidUpdateUserLocation(MapView& mapView, const MapCoordinate& location) = 0;
  virtual void mapViewDidStopLocatingUser(MapView& mapView) { (void)mapView; }
  virtual void mapViewDidFailToLocateUser(MapView& mapView, const std::string& error) {
    (void)mapView;
    (void)error;
  }
};

}  // namespace ui
