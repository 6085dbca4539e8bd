/*
 * Gives resource records their shared plumbing: posting notifications, turning server URIs into
 * URLs and cache paths, finding a copy already on the device, and linking finished downloads into
 * the media folder. The posting helpers name the record itself as sender through
 * shared_from_this(), so a record must already be owned by a shared_ptr when it posts. The path
 * helpers report failure as an empty string, which callers have to test for.
 */
#include "UI/Browser/Model/TabrinResource.h"

#include <cctype>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Browser/Model/ResourceItem.h"

BASE_REGISTER_CLASS(TabrinResource, base::Object)

TabrinResource::TabrinResource() : item_(base::make<ResourceItem>()) {}

// A null item is replaced by a default one, so item_ is never null and caption() and the path
// helpers read it unchecked.
TabrinResource::TabrinResource(std::shared_ptr<ResourceItem> item)
    : item_(item ? std::move(item) : base::make<ResourceItem>()) {}

TabrinResource::~TabrinResource() = default;

std::shared_ptr<gfx::Image> TabrinResource::content() const { return nullptr; }

std::optional<std::string> TabrinResource::caption() const { return item_->desc; }

void TabrinResource::report(const std::string& message, int status) {
  base::NotificationCenter::defaultCenter().post(
      kResourceActionNotification, std::static_pointer_cast<base::Object>(shared_from_this()),
      base::Value::dictionary({{kResourceActionMessageKey, base::Value(message)},
                               {kResourceActionStatusKey, base::Value(status)}}));
}

void TabrinResource::postDidEnd() {
  base::NotificationCenter::defaultCenter().post(kResourceLoadingDidEndNotification,
                                                 std::static_pointer_cast<base::Object>(shared_from_this()));
}

void TabrinResource::postProgress(float rate) {
  base::NotificationCenter::defaultCenter().post(
      kResourceLoadingProgressNotification, std::static_pointer_cast<base::Object>(shared_from_this()),
      base::Value::dictionary({{"progress", base::Value(static_cast<double>(rate))}}));
}

std::string TabrinResource::urlOf(const std::string& uri) { return CampusSingleton::convertNeedPath(uri); }

std::string TabrinResource::cachePathOf(const std::string& uri) {
  const std::string url = urlOf(uri);
  // An empty URL gives an empty path, so the cache is not asked for a key that names nothing.
  return url.empty() ? std::string() : net::ImageCache::shared()->cachePathForKey(url);
}

namespace {

bool isPlainFileAt(const std::string& path) {
  return !path.empty() && base::FileUtil::exists(path) && !base::FileUtil::isDirectory(path);
}

// A server name's extension is used in a file name only when it is a plain short word.
bool isPlainExtension(const std::string& ext) {
  if (ext.empty() || ext.size() > 8) return false;
  for (char c : ext) {
    // isalnum is undefined for negative values, which a plain char may hold for bytes above 127,
    // hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

std::string TabrinResource::deviceCopyPath() const {
  // The local copy wins over the cache, but a folder, a vanished file or a path outside the app's
  // folders falls through to the cache lookup.
  if (base::AppFolders::isLocalPath(item_->local_uri) && isPlainFileAt(item_->local_uri)) return item_->local_uri;
  if (!item_->uri.empty()) {
    const std::string cached = cachePathOf(item_->uri);
    if (isPlainFileAt(cached)) return cached;
  }
  return {};
}

std::string TabrinResource::linkDownloadedMedia(const std::string& path, const std::string& defaultExtension) const {
  const std::string folder = PersistentDirectory::persistentDirectory("AVLink");
  if (folder.empty() || path.empty()) return {};
  const std::string nameExt = base::pathExtension(item_->name);
  const std::string ext = isPlainExtension(nameExt) ? nameExt : defaultExtension;
  // With path "/c/ab12" and item name "song.mp3" the link is folder + "/ab12.mp3"; the name "song"
  // has no extension and takes the default.
  const std::string link = folder + "/" + base::lastPathComponent(path) + "." + ext;
  // A hard link cannot be made over an existing name, so a link left by an earlier download goes
  // first.
  base::FileUtil::removeItem(link);
  if (!base::FileUtil::hardLink(path, link)) {
    TLOG_WARN("cannot link %@ to %@", path, link);
    return {};
  }
  return link;
}
