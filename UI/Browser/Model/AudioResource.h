// AudioResource: a song of the browser. It has no loading step of its own (the page plays it
// through the proxy); the full download, which the page asks for, goes through VXDownloader
// into the image cache's file of its address and is then hard-linked into the media folder
// "AVLink" under a name with the song's extension, where the proxy finds it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Net/HttpRequest.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"
#include "UI/Browser/Model/TabrinResource.h"

class AudioResource : public TabrinResource, public VXDownloaderDelegate {
  BASE_DECLARE_CLASS(AudioResource)

 public:
  AudioResource() = default;
  // A song whose file is already on the device (its local copy or the cache's) starts loaded.
  explicit AudioResource(std::shared_ptr<ResourceItem> item);
  ~AudioResource() override;

  bool isVideoCached() const;
  std::string audioURL() const;
  void resourceLoadingComplete() { postDidEnd(); }
  void loadAudioAndNotify();
  void unloadResource() override;
  std::vector<std::string> menuList() const override;
  int actionForMenuAtIndex(int index) override;
  // The hard link in "AVLink" for a finished download; "" when it cannot be made.
  std::string linkMedia(const std::string& path) const;

  void downloadingWithRequest(net::HttpRequest& request, float rate) override;
  void downloadDidFinishWithRequest(net::HttpRequest& request) override;
  void downloadDidFailWithRequest(net::HttpRequest& request, const net::NetError& error) override;

  const std::string& dstPath() const { return dstPath_; }
  void setDstPath(std::string path) { dstPath_ = std::move(path); }
  const net::NetError& error() const { return error_; }
  void setError(net::NetError error) { error_ = std::move(error); }

 private:
  std::string dstPath_;
  net::NetError error_;
  bool cancelling_ = false;  // our own cancel: its failure report is no failure
};
