// The player's content view: the black root of the picture and its bars. In full screen
// (wider than 320 points) a vertical drag on its left half sets the screen's brightness and on
// its right half the playback volume; dragging up raises them.
#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"

class MovieContentView : public ui::View {
  BASE_DECLARE_CLASS(MovieContentView)

 public:
  // Points of drag for the whole range: brightness, volume.
  static constexpr double kBrightnessTravel = 2000;
  static constexpr double kVolumeTravel = 200;

  MovieContentView();
  explicit MovieContentView(const gfx::Rect& frame);
  ~MovieContentView() override;

  void touchesBegan(const ui::TouchSet& touches) override;
  void touchesMoved(const ui::TouchSet& touches) override;
  void touchesEnded(const ui::TouchSet& touches) override;

  float volume() const { return volume_; }
  float brightness() const { return brightness_; }
  const gfx::Point& lastPoint() const { return lastPoint_; }

 private:
  float volume_ = 0;
  gfx::Point lastPoint_;
  float brightness_ = 0;
  // The drag began on the left half: it adjusts the brightness to its end.
  bool adjustsBrightness_ = false;
};
