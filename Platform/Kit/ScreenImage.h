// What the screen shows, as one picture: every visible window of the application, lowest level
// first (the status bar's and an alert's windows over the app's), each at its frame, over the
// screen's bounds; transparent where no window draws. How the program and tests look at a
// whole screen rather than one window.
#pragma once

#include <memory>
#include <string>

namespace gfx {
class Image;
}

namespace ui {

std::shared_ptr<gfx::Image> renderScreenToImage(double scale = 2);
// Writes renderScreenToImage() as PNG; false (logged) on failure.
bool renderScreenToPng(const std::string& path, double scale = 2);

}  // namespace ui
