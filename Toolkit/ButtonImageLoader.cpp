#include "Toolkit/ButtonImageLoader.h"

#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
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

void load(ui::Button& button, const std::string& url, std::shared_ptr<gfx::Image> placeholder,
          ButtonImageLoader::Arrived arrived, bool background) {
  auto& downloader = net::ImageDownloader::shared();
  std::weak_ptr<ui::Button> weak =
      std::static_pointer_cast<ui::Button>(button.shared_from_this());
  downloader.cancelForOwner(weak);
  apply(button, placeholder, background);
  if (url.empty()) return;
  if (auto image = decode(downloader.cache()->imageFromMemory(url))) {
    apply(button, image, background);
    if (arrived) arrived(image);
    return;
  }
  downloader.loadUrl(url, weak, net::kImageOptionsNone,
                     [weak, background, arrived = std::move(arrived)](
                         net::ImageData data, const net::NetError&, bool) {
                       auto target = weak.lock();
                       auto image = decode(data);
                       if (!target || !image) return;
                       apply(*target, image, background);
                       if (arrived) arrived(image);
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

void ButtonImageLoader::cancelLoad(ui::Button& button) {
  net::ImageDownloader::shared().cancelForOwner(
      std::static_pointer_cast<ui::Button>(button.shared_from_this()));
}
