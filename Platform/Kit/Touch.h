// ui::Touch: one finger on the screen during one touch sequence.
//
// The touch keeps its position in window coordinates and converts on demand, so a view that
// moves (a scrolling list) sees the finger where it really is. `view` is the view the touch
// began in (hit-tested once, at touch-down) and never changes for the touch's life.
// Touches are made and updated by the TouchDriver; everybody else only reads them.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Geometry.h"

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch : public base::Object {
  BASE_DECLARE_CLASS(Touch)

 public:
  Touch();
  ~Touch() override;

  // Null once the view is gone.
  View* view() const;
  Window* window() const;
  // In `view`'s bounds coordinates; null means the window.
  gfx::Point locationInView(const View* view) const;
  gfx::Point previousLocationInView(const View* view) const;
  gfx::Point locationInWindow() const { return location_; }
  // Where the finger went down (window coordinates).
  gfx::Point startLocationInWindow() const { return start_; }

  TouchPhase phase() const { return phase_; }
  // 1 for a single tap, 2 for the second tap of a double tap, ...
  int tapCount() const { return tapCount_; }
  // Monotonic seconds of the last change.
  double timestamp() const { return timestamp_; }

  // ---- For the driver ----
  void setView(View* view);
  void setWindow(Window* window);
  void setTapCount(int count) { tapCount_ = count; }
  // Moves the touch (the old location becomes the previous one) and sets its phase.
  void update(const gfx::Point& windowPoint, TouchPhase phase, double timestamp);

 private:
  gfx::Point convert(const gfx::Point& windowPoint, const View* view) const;

  View* view_ = nullptr;
  std::weak_ptr<base::Object> viewRef_;
  Window* window_ = nullptr;
  std::weak_ptr<base::Object> windowRef_;
  gfx::Point location_;
  gfx::Point previous_;
  gfx::Point start_;
  TouchPhase phase_ = TouchPhase::Began;
  int tapCount_ = 1;
  double timestamp_ = 0;
  bool started_ = false;
};

}  // namespace ui
