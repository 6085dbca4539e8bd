/*
 * Keeps a string and an image independently; each write ends in changed().
 */
#include "Platform/Kit/Pasteboard.h"

namespace ui {

Pasteboard& Pasteboard::general() {
  static Pasteboard* board = new Pasteboard();  // lives for the process
  return *board;
}

void Pasteboard::setString(std::string text) {
  string_ = std::move(text);
  changed();
}

void Pasteboard::setImage(std::shared_ptr<const gfx::Image> image) {
  image_ = std::move(image);
  changed();
}

void Pasteboard::clear() {
  string_.reset();
  image_.reset();
  changed();
}

void Pasteboard::changed() {
  ++changeCount_;
  if (observer_) {
    // Calls a copy, so the observer may replace itself while running; the count is already raised.
    auto o = observer_;
    o();
  }
}

}  // namespace ui
