#include "Toolkit/ButtonImageLoader.h"

#include <functional>

#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Net/ImageDownloader.h"

namespace {

constexpr unsigned kShownStates[] = {ui::kControlStateNormal, ui::kControlStateDisabled,
                                     ui::kControlStateHighlighted};

void apply(ui::Button& button, const std::shared_ptr<gfx::Image>& image, bool background) {
  for (unsigned state : kShownStates) {
    if (background) {
      button.setBackgroundImage(image, state);
    } else {
      button.setImage(image, state);
    }
  }
}

std::shared_ptr<gfx::Image> decode(const net::ImageData& data) {
  if (!data || data->empty()) return nullptr;
  return gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(data->data()), data->size());
}

std::string trimmedSlash(std::string text) {
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

// Shows the placeholder on `view`, then the picture of `url` once it is there (from memory at
// once). A newer load of the same view drops the older one.
void load(ui::View& view, const std::string& url, std::shared_ptr<gfx::Image> placeholder,
          ButtonImageLoader::Arrived arrived,
          std::function<void(ui::View&, const std::shared_ptr<gfx::Image>&)> show) {
  auto& downloader = net::ImageDownloader::shared();
  std::weak_ptr<ui::View> weak = std::static_pointer_cast<ui::View>(view.shared_from_this());
  downloader.cancelForOwner(weak);
  show(view, placeholder);
  if (url.empty()) return;
  if (auto image = decode(downloader.cache()->imageFromMemory(url))) {
    show(view, image);
    if (arrived) arrived(image);
    return;
  }
  downloader.loadUrl(url, weak, net::kImageOptionsNone,
                     [weak, show = std::move(show), arrived = std::move(arrived)](
                         net::ImageData data, const net::NetError&, bool) {
                       auto target = weak.lock();
                       auto image = decode(data);
                       if (!target || !image) return;
                       show(*target, image);
                       if (arrived) arrived(image);
                     });
}

void load(ui::Button& button, const std::string& url, std::shared_ptr<gfx::Image> placeholder,
          ButtonImageLoader::Arrived arrived, bool background) {
  load(button, url, std::move(placeholder), std::move(arrived),
       [background](ui::View& view, const std::shared_ptr<gfx::Image>& image) {
         apply(static_cast<ui::Button&>(view), image, background);
       });
}

}  // namespace

void ButtonImageLoader::setBackgroundImageWithURL(ui::Button& button, const std::string& url,
                                                  std::shared_ptr<gfx::Image> placeholder,
                                                  Arrived arrived) {
  load(button, url, std::move(placeholder), std::move(arrived), true);
}

void ButtonImageLoader::setImageWithURL(ui::Button& button, const std::string& url,
                                        std::shared_ptr<gfx::Image> placeholder,
                                        Arrived arrived) {
  const std::string host = trimmedSlash(base::Settings::getString("download_host"));
  const bool hostAlone = !url.empty() && trimmedSlash(url) == host;
  load(button, hostAlone ? std::string() : url, std::move(placeholder), std::move(arrived), false);
}

void ButtonImageLoader::setImageWithURL(ui::ImageView& imageView, const std::string& url,
                                        std::shared_ptr<gfx::Image> placeholder, Arrived arrived) {
  load(imageView, url, std::move(placeholder), std::move(arrived),
       [](ui::View& view, const std::shared_ptr<gfx::Image>& image) {
         static_cast<ui::ImageView&>(view).setImage(image);
       });
}

void ButtonImageLoader::cancelLoad(ui::Button& button) {
  net::ImageDownloader::shared().cancelForOwner(
      std::static_pointer_cast<ui::Button>(button.shared_from_this()));
}
