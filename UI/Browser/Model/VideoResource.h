// VideoResource: a video of the browser. Loading fetches its cover picture (state 2 once the
// cover is here; a video without a cover address fails at once, and the page still offers
// play); the full download, which the page asks for, is as for a song, linked into "AVLink"
// with the video's extension ("3gp" by default). Its action saves a downloaded video into
// the photo album, or asks for the download.
#pragma once

#include <memory>
#include <string>

#include "Platform/Net/HttpRequest.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"
#include "UI/Browser/Model/TabrinResource.h"

class VideoResource : public TabrinResource, public VXDownloaderDelegate {
  BASE_DECLARE_CLASS(VideoResource)

 public:
  VideoResource() = default;
  explicit VideoResource(std::shared_ptr<ResourceItem> item);
  ~VideoResource() override;

  std::shared_ptr<gfx::Image> content() const override { return imageContent_; }
  void resourceLoadingComplete() { postDidEnd(); }
  // Main thread only.
  void loadResourceAndNotify() override;
  void unloadResource() override;
  bool isVideoCached() const;
  void loadVideoAndNotify();
  std::string videoURL() const;
  std::string linkMedia(const std::string& path) const;
  std::vector<std::string> menuList() const override;
  int actionForMenuAtIndex(int index) override;

  void downloadingWithRequest(net::HttpRequest& request, float rate) override;
  void downloadDidFinishWithRequest(net::HttpRequest& request) override;
  void downloadDidFailWithRequest(net::HttpRequest& request, const net::NetError& error) override;

  const std::shared_ptr<gfx::Image>& imageContent() const { return imageContent_; }
  void setImageContent(std::shared_ptr<gfx::Image> image) { imageContent_ = std::move(image); }
  const std::string& dstPath() const { return dstPath_; }
  void setDstPath(std::string path) { dstPath_ = std::move(path); }
  const net::NetError& error() const { return error_; }
  void setError(net::NetError error) { error_ = std::move(error); }

 private:
  std::shared_ptr<gfx::Image> imageContent_;
  std::string dstPath_;
  net::NetError error_;
  bool cancelling_ = false;  // our own cancel: its failure report is no failure
};
