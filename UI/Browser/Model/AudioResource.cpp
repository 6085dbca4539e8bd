#include "UI/Browser/Model/AudioResource.h"

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/NotificationCenter.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"
#include "UI/Browser/Model/ResourceItem.h"

BASE_REGISTER_CLASS(AudioResource, TabrinResource)

AudioResource::AudioResource(std::shared_ptr<ResourceItem> item) : TabrinResource(std::move(item)) {
  dstPath_ = deviceCopyPath();
  if (!dstPath_.empty()) setLoadingState(kLoaded);
}

AudioResource::~AudioResource() = default;

bool AudioResource::isVideoCached() const { return !dstPath_.empty() && base::FileUtil::exists(dstPath_); }

std::string AudioResource::audioURL() const { return item()->resourceProxyURL(); }

void AudioResource::loadAudioAndNotify() {
  if (isVideoCached()) {
    resourceLoadingComplete();
    return;
  }
  setLoadingState(kLoading);
  auto self = std::dynamic_pointer_cast<AudioResource>(shared_from_this());
  VXDownloader::sharedInstance()->downloadWithURL(urlOf(item()->uri),
                                                  std::static_pointer_cast<VXDownloaderDelegate>(self),
                                                  VXDownloader::mediaCeiling(item()->listedBytes()));
}

void AudioResource::unloadResource() {
  // A download given up because the page went away has not failed: the song can be asked
  // for again.
  cancelling_ = true;
  VXDownloader::sharedInstance()->cancelForDelegate(this);
  cancelling_ = false;
}

std::vector<std::string> AudioResource::menuList() const {
  if (isVideoCached()) return {};
  return {"下载欣赏"};
}

int AudioResource::actionForMenuAtIndex(int index) {
  (void)index;
  if (!isVideoCached()) base::NotificationCenter::defaultCenter().post(kResourceActionPlayAfterLoaded);
  return 0;
}

std::string AudioResource::linkMedia(const std::string& path) const { return linkDownloadedMedia(path, "mp3"); }

void AudioResource::downloadingWithRequest(net::HttpRequest& request, float rate) {
  (void)request;
  postProgress(rate);
}

void AudioResource::downloadDidFinishWithRequest(net::HttpRequest& request) {
  dstPath_ = linkMedia(request.downloadDestinationPath());
  setLoadingState(kLoaded);
  resourceLoadingComplete();
}

void AudioResource::downloadDidFailWithRequest(net::HttpRequest& request, const net::NetError& error) {
  (void)request;
  if (cancelling_) {
    setLoadingState(isVideoCached() ? kLoaded : kNotLoaded);
    return;
  }
  error_ = error;
  setLoadingState(kFailed);
  resourceLoadingComplete();
}
