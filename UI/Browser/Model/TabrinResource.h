// TabrinResource: the common base of the browser's resource records, wrapping one
// ResourceItem. Records never call the browser or a page: they post these notifications on
// the default centre (the record as sender), on the main thread, and the browser routes them:
//
//   kResourceLoadingDidEndNotification    a load step ended; read loadingState()
//   kResourceLoadingProgressNotification  {"progress": 0..1}
//   kResourceActionNotification           {"RESOURCE_ACTION_MESSAGE": text,
//                                          "RESOURCE_ACTION_STATUS": 0 working, 1 finished}
//   kResourceActionPlayAfterLoaded        no sender: download first, then play
#pragma once

#include <memory>
#include <string>

#include "UI/Browser/Model/VXResource.h"

class ResourceItem;

inline constexpr const char* kResourceLoadingProgressNotification = "RESOURCE_LOADING_PROGRESS_NOTIFICATION";
inline constexpr const char* kResourceLoadingDidEndNotification = "RESOURCE_LOADING_DID_END_NOTIFICATION";
inline constexpr const char* kResourceActionNotification = "RESOURCE_ACTION_NOTIFICATION";
inline constexpr const char* kResourceActionPlayAfterLoaded = "RESOURCE_ACTION_PLAYAFTERLOADED";
inline constexpr const char* kResourceActionMessageKey = "RESOURCE_ACTION_MESSAGE";
inline constexpr const char* kResourceActionStatusKey = "RESOURCE_ACTION_STATUS";

class TabrinResource : public VXResource {
  BASE_DECLARE_CLASS(TabrinResource)

 public:
  TabrinResource();
  explicit TabrinResource(std::shared_ptr<ResourceItem> item);
  ~TabrinResource() override;

  const std::shared_ptr<ResourceItem>& item() const { return item_; }

  int loadingState() const override { return loadingState_; }
  void setLoadingState(int state) { loadingState_ = state; }

  // None, nothing, nothing, the item's desc, no menu, nothing.
  std::shared_ptr<gfx::Image> content() const override;
  void loadResourceAndNotify() override {}
  void unloadResource() override {}
  std::optional<std::string> caption() const override;
  std::vector<std::string> menuList() const override { return {}; }
  int actionForMenuAtIndex(int index) override {
    (void)index;
    return 0;
  }

  // Posts kResourceActionNotification with the message and status.
  void report(const std::string& message, int status);

 protected:
  // Posts kResourceLoadingDidEndNotification / kResourceLoadingProgressNotification.
  void postDidEnd();
  void postProgress(float rate);
  // The URL made from a server URI (convertNeedPath), and the image cache's file for it.
  static std::string urlOf(const std::string& uri);
  static std::string cachePathOf(const std::string& uri);
  // The item's file already on the device: its local copy (inside the app's folders), else
  // the cache's file of its address; "" when neither exists.
  std::string deviceCopyPath() const;
  // Hard-links a finished download into the media folder "AVLink" as its file name plus "."
  // and the extension of the item's name (a plain word of at most 8 letters and digits), else
  // `defaultExtension`; "" when the link cannot be made.
  std::string linkDownloadedMedia(const std::string& path, const std::string& defaultExtension) const;

 private:
  std::shared_ptr<ResourceItem> item_;
  int loadingState_ = kNotLoaded;
};
