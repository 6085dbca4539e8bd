// Loads a button's (or an image view's) picture from a URL through the shared image downloader and cache: the
// placeholder shows at once; the picture replaces it when it arrives (at once when the memory
// cache holds it), for the normal, disabled and highlighted states. A new load for the same
// button drops the earlier one, so a reused button never shows a stale picture.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace gfx {
class Image;
}
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class ButtonImageLoader {
 public:
  ButtonImageLoader() = delete;

  // Told of the real picture once it is on the button (never of the placeholder).
  using Arrived = std::function<void(const std::shared_ptr<gfx::Image>& image)>;

  // The button's background image. An empty URL only shows the placeholder (and still drops
  // an earlier load).
  static void setBackgroundImageWithURL(ui::Button& button, const std::string& url,
                                        std::shared_ptr<gfx::Image> placeholder,
                                        Arrived arrived = {});
  // The button's image, the same way, except that a URL naming only the download host's base
  // address is not loaded.
  static void setImageWithURL(ui::Button& button, const std::string& url,
                              std::shared_ptr<gfx::Image> placeholder, Arrived arrived = {});
  // An image view's picture (an avatar outside a button), the same way.
  static void setImageWithURL(ui::ImageView& imageView, const std::string& url,
                              std::shared_ptr<gfx::Image> placeholder, Arrived arrived = {});
  // Drops the button's pending load.
  static void cancelLoad(ui::Button& button);
};
