// PhotoResource: a photo of the browser. Loading first shows the thumbnail the image cache
// already holds (did-end while still loading), then fetches the full picture through the
// image downloader (did-end at state 2, or at state 3 on a failure: a picture that does not
// decode is a failure and is cached nowhere). A photo without any address fails at once.
// Its one action saves the picture's file unchanged into the photo album.
#pragma once

#include <memory>

#include "UI/Browser/Model/TabrinResource.h"

namespace net {
struct NetError;
}

class PhotoResource : public TabrinResource {
  BASE_DECLARE_CLASS(PhotoResource)

 public:
  PhotoResource() = default;
  explicit PhotoResource(std::shared_ptr<ResourceItem> item) : TabrinResource(std::move(item)) {}
  ~PhotoResource() override;

  std::shared_ptr<gfx::Image> content() const override { return imageContent_; }
  // Main thread only.
  void loadResourceAndNotify() override;
  void unloadResource() override;
  std::vector<std::string> menuList() const override;
  int actionForMenuAtIndex(int index) override;

  const std::shared_ptr<gfx::Image>& imageContent() const { return imageContent_; }
  void setImageContent(std::shared_ptr<gfx::Image> image) { imageContent_ = std::move(image); }
  const std::shared_ptr<gfx::Image>& thumbnail() const { return thumbnail_; }
  void setThumbnail(std::shared_ptr<gfx::Image> image) { thumbnail_ = std::move(image); }

  void imageLoadingComplete() { postDidEnd(); }

 private:
  // The downloader's answers.
  void didFinishWithImage(std::shared_ptr<gfx::Image> image);
  void didFailWithError(const net::NetError& error);
  // The file the shown picture came from: the local copy without a server address, else the
  // image cache's file of the address.
  std::string sourceFilePath() const;

  std::shared_ptr<gfx::Image> imageContent_;
  std::shared_ptr<gfx::Image> thumbnail_;
};
