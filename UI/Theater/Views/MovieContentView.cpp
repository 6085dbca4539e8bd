/*
 * Turns vertical drags into screen brightness or output volume: touchesBegan takes the current
 * levels and picks the one to change, and touchesMoved steps it as the finger travels.
 */
#include "UI/Theater/Views/MovieContentView.h"

#include <algorithm>

#include "Platform/Kit/Screen.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Media/AudioBackend.h"

BASE_REGISTER_CLASS(MovieContentView, ui::View)

MovieContentView::MovieContentView() = default;
MovieContentView::MovieContentView(const gfx::Rect& frame) : ui::View(frame) {}
MovieContentView::~MovieContentView() = default;

void MovieContentView::touchesBegan(const ui::TouchSet& touches) {
  volume_ = media::AudioBackend::outputVolume();
  if (!touches.empty() && touches.front()) lastPoint_ = touches.front()->locationInView(this);
  brightness_ = static_cast<float>(ui::Screen::mainScreen().brightness());
  // The half is chosen where the finger lands and holds for the whole drag, even when the finger
  // crosses the middle.
  adjustsBrightness_ = lastPoint_.x < bounds().width() / 2;
}

void MovieContentView::touchesMoved(const ui::TouchSet& touches) {
  // Only the landscape picture of full screen takes drags.
  if (bounds().width() <= 320 || touches.empty() || !touches.front()) return;
  const gfx::Point p = touches.front()->locationInView(this);
  const double dy = p.y - lastPoint_.y;
  // Each move counts only the distance since the one before, on either half.
  lastPoint_ = p;
  if (adjustsBrightness_) {
    // y grows downwards, so a drag up has a negative dy and raises the level: from 0.5, a quarter
    // of kBrightnessTravel upwards gives 0.75. Travel past either end is dropped and not saved up,
    // so turning back takes effect at once.
    brightness_ = static_cast<float>(std::clamp(brightness_ - dy / kBrightnessTravel, 0.0, 1.0));
    ui::Screen::mainScreen().setBrightness(brightness_);
  } else {
    volume_ = static_cast<float>(std::clamp(volume_ - dy / kVolumeTravel, 0.0, 1.0));
    media::AudioBackend::setOutputVolume(volume_);
  }
}

void MovieContentView::touchesEnded(const ui::TouchSet&) {}
