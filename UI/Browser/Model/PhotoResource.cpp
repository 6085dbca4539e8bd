#include "UI/Browser/Model/PhotoResource.h"

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/PhotoAlbum.h"
#include "Platform/Base/ThreadCheck.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Net/ImageDownloader.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Browser/Model/ResourceItem.h"

BASE_REGISTER_CLASS(PhotoResource, TabrinResource)

namespace {

// A photo shown full screen: decoded for the screen's pixels, however large the file claims.
gfx::Size screenPixels() {
  return gfx::Size(gfx::Screen::width() * gfx::Screen::scale(), gfx::Screen::height() * gfx::Screen::scale());
}

std::shared_ptr<gfx::Image> decodePicture(const net::ImageData& data) {
  return ButtonImageLoader::decodeImageData(data, screenPixels());
}

}  // namespace

PhotoResource::~PhotoResource() {
  // The downloader drops loads whose owner is gone; nothing to cancel by hand.
}

void PhotoResource::loadResourceAndNotify() {
  BASE_CHECK_MAIN_THREAD();
  if (imageContent_) {
    postDidEnd();
    return;
  }
  setLoadingState(kLoading);
  const auto& it = *item();
  if (!it.sub_uri.empty()) {
    const std::string thumbURL = urlOf(it.sub_uri);
    if (auto image = decodePicture(net::ImageCache::shared()->query(thumbURL))) {
      thumbnail_ = std::move(image);
      postDidEnd();
    }
  }
  const std::string& source = !it.uri.empty() ? it.uri : it.local_uri;
  if (source.empty()) {
    setLoadingState(kFailed);
    postDidEnd();
    return;
  }
  // A local copy is read from its file; everything else goes through the downloader.
  if (it.uri.empty()) {
    // Only a file inside the app's own folders is read.
    auto image = base::AppFolders::isLocalPath(it.local_uri) ? gfx::Image::fromFile(it.local_uri, screenPixels()) : nullptr;
    if (image) {
      didFinishWithImage(std::move(image));
    } else {
      didFailWithError(net::NetError{net::kImageErrorDomain, net::kImageErrorNotAPicture, "not a picture"});
    }
    return;
  }
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The download reports how far it has come, which the photo page shows as a percentage.
  auto progress = [weakSelf](net::ImageData, double fraction) {
    auto self = std::static_pointer_cast<PhotoResource>(weakSelf.lock());
    if (!self || fraction < 0) return;
    TLOG_TRACE("progressing");
    self->postProgress(static_cast<float>(fraction));
  };
  net::ImageDownloader::shared().loadUrl(
      urlOf(source), weakSelf, net::kImageProgressive,
      [weakSelf](net::ImageData data, const net::NetError& error, bool) {
        auto self = std::static_pointer_cast<PhotoResource>(weakSelf.lock());
        if (!self) return;
        auto image = error ? nullptr : decodePicture(data);
        if (image) {
          self->didFinishWithImage(std::move(image));
        } else {
          self->didFailWithError(error ? error
                                       : net::NetError{net::kImageErrorDomain, net::kImageErrorNotAPicture,
                                                       "not a picture"});
        }
      },
      std::move(progress));
}

void PhotoResource::didFinishWithImage(std::shared_ptr<gfx::Image> image) {
  TLOG_TRACE("finished");
  const bool hadImage = imageContent_ != nullptr;
  imageContent_ = std::move(image);
  setLoadingState(kLoaded);
  if (!hadImage) imageLoadingComplete();
}

void PhotoResource::didFailWithError(const net::NetError& error) {
  TLOG_TRACE("failed");
  TLOG_DEBUG("photo %@ failed: %d %@", item()->uri, error.code, error.description);
  // Bytes that arrived but do not decode must not be found in the cache later.
  if (!item()->uri.empty() && error.code == net::kImageErrorNotAPicture) {
    net::ImageCache::shared()->remove(urlOf(item()->uri), true);
  }
  setLoadingState(kFailed);
  postDidEnd();
}

void PhotoResource::unloadResource() {
  net::ImageDownloader::shared().cancelForOwner(weak_from_this());
  setLoadingState(kNotLoaded);
  imageContent_.reset();
}

std::vector<std::string> PhotoResource::menuList() const { return {"保存到相册"}; }

std::string PhotoResource::sourceFilePath() const {
  const auto& it = *item();
  if (it.uri.empty()) return base::AppFolders::isLocalPath(it.local_uri) ? it.local_uri : std::string();
  return cachePathOf(it.uri);
}

int PhotoResource::actionForMenuAtIndex(int index) {
  (void)index;
  if (!imageContent_) return 0;
  report("正在保存", 0);
  const std::string path = sourceFilePath();
  const auto bytes = path.empty() ? std::nullopt : base::FileUtil::readFile(path);
  // The spinner must not stay up when there is no file to save: that is a failed save.
  const bool saved = bytes && base::PhotoAlbum::saveImageData(*bytes).has_value();
  report(saved ? "保存成功" : "保存失败", 1);
  return 0;
}
