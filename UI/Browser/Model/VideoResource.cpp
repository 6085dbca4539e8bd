/*
 * Runs two separate loads for one video, the cover picture through the image downloader and the
 * video file through VXDownloader, and reports both through the same loading state and end
 * notification. The file's path is kept in dstPath_, set at construction from a copy already on
 * the device or later by a finished download. That path, checked against the disk, decides whether
 * the menu saves the video or asks for the download. Unloading cancels both loads and drops the
 * cover but keeps dstPath_.
 */
#include "UI/Browser/Model/VideoResource.h"

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/PhotoAlbum.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/ThreadCheck.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/ImageDownloader.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Browser/Model/ResourceItem.h"

BASE_REGISTER_CLASS(VideoResource, TabrinResource)

VideoResource::VideoResource(std::shared_ptr<ResourceItem> item) : TabrinResource(std::move(item)) {
  // A copy found here makes isVideoCached() true from the start, so no download is needed.
  dstPath_ = deviceCopyPath();
}

VideoResource::~VideoResource() = default;

void VideoResource::loadResourceAndNotify() {
  BASE_CHECK_MAIN_THREAD();
  setLoadingState(kLoading);
  if (!imageContent_) {
    const std::string cover = item()->sub_uri;
    if (!base::trimWhitespaceAndNewlines(cover).empty()) {
      // The record may be released while the cover is on its way, so the callback holds it weakly
      // and gives up when it is gone. The same weak pointer is the owner by which unloadResource()
      // cancels the request.
      std::weak_ptr<base::Object> weakSelf = weak_from_this();
      net::ImageDownloader::shared().loadUrl(
          urlOf(cover), weakSelf, net::kImageOptionsNone,
          [weakSelf](net::ImageData data, const net::NetError& error, bool) {
            auto self = std::static_pointer_cast<VideoResource>(weakSelf.lock());
            if (!self) return;
            // Data that arrives but cannot be decoded counts as a failure, just like a network
            // error.
            auto image = error ? nullptr : ButtonImageLoader::decodeImageData(data);
            if (image) {
              TLOG_TRACE("finished");
              self->imageContent_ = std::move(image);
              self->setLoadingState(kLoaded);
            } else {
              TLOG_TRACE("failed");
              self->setLoadingState(kFailed);
            }
            self->resourceLoadingComplete();
          });
      // The callback posts the end notification for this path; falling through would announce the
      // end before the cover arrived.
      return;
    }
    setLoadingState(kFailed);
  }
  resourceLoadingComplete();
}

void VideoResource::unloadResource() {
  net::ImageDownloader::shared().cancelForOwner(weak_from_this());
  setLoadingState(kNotLoaded);
  imageContent_.reset();
  // A download given up because the page went away has not failed.
  cancelling_ = true;
  // The flag covers failure reports delivered inside this call; downloadDidFailWithRequest() then
  // leaves the kNotLoaded state and error_ alone.
  VXDownloader::sharedInstance()->cancelForDelegate(this);
  cancelling_ = false;
}

// The disk is asked each time, since a remembered path can outlive its file.
bool VideoResource::isVideoCached() const { return !dstPath_.empty() && base::FileUtil::exists(dstPath_); }

std::string VideoResource::videoURL() const { return item()->resourceURL(); }

void VideoResource::loadVideoAndNotify() {
  // With the file present, the end is posted before this method returns, so callers must have
  // their own state ready first.
  if (isVideoCached()) {
    setLoadingState(kLoaded);
    resourceLoadingComplete();
    return;
  }
  setLoadingState(kLoading);
  auto self = std::dynamic_pointer_cast<VideoResource>(shared_from_this());
  VXDownloader::sharedInstance()->downloadWithURL(urlOf(item()->uri),
                                                  std::static_pointer_cast<VXDownloaderDelegate>(self),
                                                  VXDownloader::mediaCeiling(item()->listedBytes()));
}

std::string VideoResource::linkMedia(const std::string& path) const { return linkDownloadedMedia(path, "3gp"); }

std::vector<std::string> VideoResource::menuList() const {
  if (isVideoCached()) return {"保存到相册"};
  return {"下载观看"};
}

int VideoResource::actionForMenuAtIndex(int index) {
  (void)index;
  // The index can be ignored because menuList() offers one title at a time, chosen by this same
  // test.
  if (!isVideoCached()) {
    base::NotificationCenter::defaultCenter().post(kResourceActionPlayAfterLoaded);
    return 0;
  }
  // Status 0 announces the work and status 1 its end, whether the save succeeded or not.
  report("正在保存", 0);
  const bool saved = base::PhotoAlbum::saveVideoAtPath(dstPath_).has_value();
  report(saved ? "保存成功" : "保存失败", 1);
  return 0;
}

void VideoResource::downloadingWithRequest(net::HttpRequest& request, float rate) {
  (void)request;
  postProgress(rate);
}

void VideoResource::downloadDidFinishWithRequest(net::HttpRequest& request) {
  dstPath_ = linkMedia(request.downloadDestinationPath());
  setLoadingState(kLoaded);
  resourceLoadingComplete();
}

void VideoResource::downloadDidFailWithRequest(net::HttpRequest& request, const net::NetError& error) {
  (void)request;
  if (cancelling_) return;  // unloadResource has set the state
  error_ = error;
  setLoadingState(kFailed);
  resourceLoadingComplete();
}
