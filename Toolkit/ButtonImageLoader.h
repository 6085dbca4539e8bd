// Loads a button's (or an image view's) picture from a URL through the shared image downloader
// and cache.
//
// Every load first drops the button's earlier loads, so a late picture of an earlier URL never
// replaces the new one (a reused cell's button never shows a stale picture), then shows the
// placeholder (null clears the picture) for the normal, selected and highlighted states. An
// empty URL loads nothing after that. The picture replaces the placeholder when it arrives (at
// once when the memory cache holds it); with net::kImageProgressive among the options, the
// partial pictures of a running download show on the way. A picture of zero size changes
// nothing, and a failed load leaves the placeholder.
//
// Image loads and background loads never touch each other's picture. The plain image load
// alone skips a URL that is the download host's base address and nothing more (the server
// data's way of saying "no picture"); the loads with blocks and the background loads load it.
//
// A button whose image view has the display mode kClipToSize (its extraContentMode) shows the
// finished picture cut to the button's shape: its top part at the frame's width/height ratio.
// The placeholder and partial pictures are shown as they are. An image view with that mode of
// its own is cut the same way.
//
//   ButtonImageLoader::setImageWithURL(*button, url, gfx::Image::named("default_image"));
//   ButtonImageLoader::setBackgroundImageWithURL(*button, url, nullptr, net::kImageOptionsNone,
//       [](const auto& image) { ... }, [](const net::NetError& error) { ... });
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"

namespace gfx {
class Image;
}
namespace net {
struct NetError;
}
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class ButtonImageLoader {
 public:
  ButtonImageLoader() = delete;

  using ImagePtr = std::shared_ptr<gfx::Image>;
  // Told of the finished picture once it is on the button (never of the placeholder).
  using Arrived = std::function<void(const ImagePtr& image)>;
  // The blocks of the loads that take them: success after the picture is on the button, with
  // the picture as loaded; failure when the load fails.
  using Success = std::function<void(const ImagePtr& image)>;
  using Failure = std::function<void(const net::NetError& error)>;

  // The image view display mode that clips a finished picture to the button's size.
  static constexpr int kClipToSize = 256;

  // ---- the button's image ----
  // The plain load (`options` are net::ImageOptions, passed on unchanged).
  static void setImageWithURL(ui::Button& button, const std::string& url,
                              ImagePtr placeholder = nullptr, unsigned options = 0);
  // The plain load, told when the picture is on the button.
  static void setImageWithURL(ui::Button& button, const std::string& url, ImagePtr placeholder,
                              Arrived arrived);
  // The load with blocks.
  static void setImageWithURL(ui::Button& button, const std::string& url, ImagePtr placeholder,
                              unsigned options, Success success, Failure failure);

  // ---- the button's background image ----
  static void setBackgroundImageWithURL(ui::Button& button, const std::string& url,
                                        ImagePtr placeholder = nullptr, unsigned options = 0);
  static void setBackgroundImageWithURL(ui::Button& button, const std::string& url,
                                        ImagePtr placeholder, Arrived arrived);
  static void setBackgroundImageWithURL(ui::Button& button, const std::string& url,
                                        ImagePtr placeholder, unsigned options, Success success,
                                        Failure failure);

  // An image view's picture (an avatar outside a button), the same way; an empty URL cancels.
  static void setImageWithURL(ui::ImageView& imageView, const std::string& url,
                              ImagePtr placeholder, Arrived arrived = {});

  // Drops every pending load of the button.
  static void cancelCurrentImageLoad(ui::Button& button);
  static void cancelLoad(ui::Button& button) { cancelCurrentImageLoad(button); }

  // The picture of downloaded bytes (null for none or bytes that are no picture), and the
  // picture the image cache keeps for a URL (memory, then disk; null when it has none).
  static ImagePtr decodeImageData(const std::shared_ptr<const std::string>& data);
  // Decoded for a box of that many pixels (gfx::Image::fromData): what a view of a known size
  // shows. The loads above decode for their view's frame on the screen.
  static ImagePtr decodeImageData(const std::shared_ptr<const std::string>& data, gfx::Size boxPixels);
  static ImagePtr cachedImageForURL(const std::string& url);
};
