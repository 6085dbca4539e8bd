#include "Toolkit/ButtonImageLoader.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Net/ImageDownloader.h"
#include "Toolkit/ImageAdditions.h"

namespace {

using ImagePtr = ButtonImageLoader::ImagePtr;

constexpr unsigned kShownStates[] = {ui::kControlStateNormal, ui::kControlStateSelected,
                                     ui::kControlStateHighlighted};

// Decoded for the view's size on the screen: an avatar's few pixels, not a huge picture's.
ImagePtr decode(const ui::View& view, const net::ImageData& data) {
  const gfx::Size size = view.frame().size;
  return ButtonImageLoader::decodeImageData(
      data, gfx::Size(size.width * gfx::Screen::scale(), size.height * gfx::Screen::scale()));
}

bool hasArea(const ImagePtr& image) {
  return image && image->size().width > 0 && image->size().height > 0;
}

// The download host's base address: the server's way of naming no picture at all.
bool isBareDownloadHost(const std::string& url) {
  std::string host = base::Settings::getString("download_host");
  while (!host.empty() && host.back() == '/') host.pop_back();
  return !host.empty() && url == host;
}

// One load: where its pictures go, and who is told.
struct Load {
  // Shows a picture on the target (the placeholder, a partial or the finished picture).
  std::function<void(ui::View&, const ImagePtr&)> show;
  // Turns the finished picture into the one shown (the 256 clip); identity when null.
  std::function<ImagePtr(ui::View&, const ImagePtr&)> finish;
  ButtonImageLoader::Success success;
  ButtonImageLoader::Failure failure;
};

void finished(ui::View& view, const Load& load, const ImagePtr& image) {
  ImagePtr shown = load.finish ? load.finish(view, image) : image;
  if (hasArea(shown)) load.show(view, shown);
  if (load.success) load.success(image);
}

net::NetError notAPicture() {
  net::NetError error;
  error.domain = net::kImageErrorDomain;
  error.code = net::kImageErrorNotAPicture;
  error.description = "The picture could not be decoded";
  return error;
}

constexpr std::string_view kFileScheme = "file://";

void start(ui::View& view, const std::string& url, const ImagePtr& placeholder, unsigned options,
           Load load) {
  auto& downloader = net::ImageDownloader::shared();
  std::weak_ptr<ui::View> weak = std::static_pointer_cast<ui::View>(view.shared_from_this());
  downloader.cancelForOwner(weak);
  load.show(view, placeholder);
  if (url.empty()) return;
  // A file URL is a picture of the app's own (one the user just took or picked, not yet
  // uploaded, or a bundled one chosen, such as an organisation's cover): it is read here, as
  // the downloader fetches from the web only.
  if (url.starts_with(kFileScheme)) {
    // Only from the app's own folders and its resources: a URL from elsewhere never names
    // another file to read.
    const auto own = [](const std::string& p) { return base::AppFolders::isLocalPath(p) || base::Bundle::isResourceFile(p); };
    std::string path(std::string_view(url).substr(kFileScheme.size()));
    if (!own(path)) path = base::unescapePercent(path);
    ImagePtr image = own(path) ? gfx::Image::fromFile(path) : nullptr;
    if (hasArea(image)) {
      finished(view, load, image);
    } else if (load.failure) {
      load.failure(notAPicture());
    }
    return;
  }
  if (!(options & net::kImageRefreshCached)) {
    if (auto image = decode(view, downloader.cache()->imageFromMemory(url))) {
      finished(view, load, image);
      return;
    }
  }
  auto shared = std::make_shared<Load>(std::move(load));
  net::ImageDownloader::Progress progress;
  if (options & net::kImageProgressive) {
    progress = [weak, shared](net::ImageData partial, double) {
      auto target = weak.lock();
      auto image = target ? decode(*target, partial) : nullptr;
      if (target && hasArea(image)) shared->show(*target, image);
    };
  }
  downloader.loadUrl(
      url, weak, options,
      [weak, shared](net::ImageData data, const net::NetError& error, bool) {
        auto target = weak.lock();
        if (!target) return;
        auto image = decode(*target, data);
        if (image) {
          finished(*target, *shared, image);
        } else if (shared->failure) {
          shared->failure(error ? error : notAPicture());
        }
      },
      std::move(progress));
}

Load buttonLoad(bool background, ButtonImageLoader::Success success,
                ButtonImageLoader::Failure failure) {
  Load load;
  load.show = [background](ui::View& view, const ImagePtr& image) {
    auto& button = static_cast<ui::Button&>(view);
    for (unsigned state : kShownStates) {
      if (background) {
        button.setBackgroundImage(image, state);
      } else {
        button.setImage(image, state);
      }
    }
  };
  load.finish = [](ui::View& view, const ImagePtr& image) -> ImagePtr {
    auto& button = static_cast<ui::Button&>(view);
    if (!button.imageView() ||
        button.imageView()->extraContentMode() != ButtonImageLoader::kClipToSize) {
      return image;
    }
    // A button without a size has no shape to cut to: the picture shows whole.
    auto clipped = ImageAdditions::clipImageby(*image, button.frame().size);
    return clipped ? clipped : image;
  };
  load.success = std::move(success);
  load.failure = std::move(failure);
  return load;
}

}  // namespace

void ButtonImageLoader::setImageWithURL(ui::Button& button, const std::string& url,
                                        ImagePtr placeholder, unsigned options) {
  start(button, isBareDownloadHost(url) ? std::string() : url, placeholder, options,
        buttonLoad(false, {}, {}));
}

void ButtonImageLoader::setImageWithURL(ui::Button& button, const std::string& url,
                                        ImagePtr placeholder, Arrived arrived) {
  start(button, isBareDownloadHost(url) ? std::string() : url, placeholder,
        net::kImageOptionsNone, buttonLoad(false, std::move(arrived), {}));
}

void ButtonImageLoader::setImageWithURL(ui::Button& button, const std::string& url,
                                        ImagePtr placeholder, unsigned options, Success success,
                                        Failure failure) {
  start(button, url, placeholder, options,
        buttonLoad(false, std::move(success), std::move(failure)));
}

void ButtonImageLoader::setBackgroundImageWithURL(ui::Button& button, const std::string& url,
                                                  ImagePtr placeholder, unsigned options) {
  start(button, url, placeholder, options, buttonLoad(true, {}, {}));
}

void ButtonImageLoader::setBackgroundImageWithURL(ui::Button& button, const std::string& url,
                                                  ImagePtr placeholder, Arrived arrived) {
  start(button, url, placeholder, net::kImageOptionsNone,
        buttonLoad(true, std::move(arrived), {}));
}

void ButtonImageLoader::setBackgroundImageWithURL(ui::Button& button, const std::string& url,
                                                  ImagePtr placeholder, unsigned options,
                                                  Success success, Failure failure) {
  start(button, url, placeholder, options,
        buttonLoad(true, std::move(success), std::move(failure)));
}

void ButtonImageLoader::setImageWithURL(ui::ImageView& imageView, const std::string& url,
                                        ImagePtr placeholder, Arrived arrived) {
  Load load;
  load.show = [](ui::View& view, const ImagePtr& image) {
    static_cast<ui::ImageView&>(view).setImage(image);
  };
  load.finish = [](ui::View& view, const ImagePtr& image) -> ImagePtr {
    if (view.extraContentMode() != ButtonImageLoader::kClipToSize) return image;
    // Cut to the view's shape from the top, as buttons are.
    auto clipped = ImageAdditions::clipImageby(*image, view.frame().size);
    return clipped ? clipped : image;
  };
  load.success = std::move(arrived);
  start(imageView, url, placeholder, net::kImageOptionsNone, std::move(load));
}

void ButtonImageLoader::cancelCurrentImageLoad(ui::Button& button) {
  net::ImageDownloader::shared().cancelForOwner(
      std::static_pointer_cast<ui::Button>(button.shared_from_this()));
}

ButtonImageLoader::ImagePtr ButtonImageLoader::decodeImageData(const std::shared_ptr<const std::string>& data) {
  return decodeImageData(data, gfx::Size());
}

ButtonImageLoader::ImagePtr ButtonImageLoader::decodeImageData(const std::shared_ptr<const std::string>& data,
                                                               gfx::Size boxPixels) {
  if (!data || data->empty()) return nullptr;
  return gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(data->data()), data->size(), 1.0, boxPixels);
}

ButtonImageLoader::ImagePtr ButtonImageLoader::cachedImageForURL(const std::string& url) {
  if (url.empty()) return nullptr;
  return decodeImageData(net::ImageCache::shared()->query(url));
}
