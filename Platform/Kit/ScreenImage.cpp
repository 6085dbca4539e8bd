/*
 * Paints the application's windows one after another into a single new bitmap, which the PNG
 * function then writes out.
 */
#include "Platform/Kit/ScreenImage.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/Window.h"

namespace ui {

std::shared_ptr<gfx::Image> renderScreenToImage(double scale) {
  gfx::ImageContext context(gfx::Screen::bounds().size, false, scale);
  for (const auto& window : Application::sharedApplication().windows()) {
    if (window->isHidden() || window->alpha() < 0.01) continue;
    context.save();
    // drawView() starts at the origin, so the origin moves to the frame's corner first; the save
    // and restore around it keep one window's offset from adding to the next.
    context.translate(window->frame().minX(), window->frame().minY());
    Renderer::drawView(*window, context);
    context.restore();
  }
  return context.takeImage();
}

bool renderScreenToPng(const std::string& path, double scale) {
  auto image = renderScreenToImage(scale);
  if (!image || !image->writePng(path)) {
    TLOG_ERROR("renderScreenToPng: cannot write %@", path);
    return false;
  }
  return true;
}

}  // namespace ui
