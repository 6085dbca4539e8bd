/*
 * Turns server entries, file names and phone paths into the values cloud-storage rows hold. Names
 * are cut to their last component before the extension table gives a kind. Paths go through one
 * stat call, whose device and inode form the local id, and that id names the thumbnail in the
 * image cache's folder. Bad or missing input comes back as empty text, nullopt, false or the
 * caller's fallback value.
 */
#include "UI/Storage/Models/DMSyncFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/ImageCache.h"
#include "UI/Browser/Model/ResourceItem.h"

namespace {

// Extension -> kind, compared case-sensitively ("JPG" is a picture, "PNG" is not).
constexpr const char* kExtensionTable =
    R"({"jpeg":3,"bmp":3,"jpg":3,"JPG":3,"png":3,"gif":3,"psd":3,"swf":3,"svg":3,"dxf":3,"dmf":3,)"
    R"("wmf":3,"emf":3,"tiff":3,"rle":3,"tif":3,"bw":3,"col":3,"dwg":3,"dxb":3,"eps":3,"ico":3,)"
    R"("ibm":3,"mag":3,"pic":3,)"
    R"("caf":4,"mp1":4,"mp2":4,"mp3":4,"wma":4,"wav":4,"mid":4,"rmi":4,"mod":4,"voc":4,"snd":4,)"
    R"("au":4,"aif":4,"aiff":4,"cmf":4,"aac":4,"cda":4,"ra":4,"ram":4,"rcp":4,"ape":4,"ac3":4,)"
    R"("ogg":4,"flac":4,"m4a":4,"pcm":4,"mka":4,)"
    R"("mp4":5,"avi":5,"mpg":5,"mpeg":5,"rm":5,"mlv":5,"vob":5,"m2v":5,"mpe":5,"rmvb":5,"mov":5,)"
    R"("qt":5,"wmv":5,"mkv":5,"divx":5,"xvid":5,"3gp":5,"flv":5,"f4v":5,"mts":5,"ogm":5,"m2ts":5,)"
    R"("ts":5,)"
    R"("amr":6})";

// A name ending in a slash gives "", which extensionOf reads as no extension and safePathComponent
// refuses.
std::string lastComponent(std::string_view name) {
  const auto slash = name.find_last_of('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

base::Value DMSyncFile::ParseSyncFiles(const base::Value& reply) {
  base::Value out = base::Value::array();
  reply["syncfiles"]["syncFiles"].forEachItem([&out](const base::Value& entry) {
    // The type is tested before the text is read, so an entry carrying the number 1 instead of "1"
    // is dropped.
    if (entry.isDictionary() && entry["enterprise_id"].isString() && entry["enterprise_id"].string() == "1") {
      out.append(entry);
    }
  });
  return out;
}

std::shared_ptr<ResourceItem> DMSyncFile::resourceItemWithSyncFile(const base::Value& row) {
  auto item = base::make<ResourceItem>();
  item->name = row[kName].stringValue();
  const base::Value meta = row[kMetaData];
  // Only non-empty text is parsed; meta that is already a dictionary, or absent, passes through as
  // it is.
  item->meta_data = meta.isString() && !meta.string().empty() ? base::Json::parse(meta.string()) : meta;
  item->sub_uri = row[kSubUri].stringValue();
  item->uri = row[kUri].stringValue();
  item->local_uri = row[kLocalUri].stringValue();
  item->type = row[kType].intValue();
  return item;
}

bool DMSyncFile::isSettled(const base::Value& row) {
  const base::Value status = row[kStatus];
  return !status.isPresent() || status.stringValue().empty() || status.stringValue() == kStatusSettled;
}

long long DMSyncFile::leadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The increment steps over either sign, but only '-' sets the flag: "-12ab" gives -12, "+7"
  // gives 7.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Tested before the multiplication: value is at most 10^17 here, so the next step stays near
    // 10^18, within long long.
    if (value > 100000000000000000LL) break;  // far past any id: the sign is all that matters
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

const base::Value& DMSyncFile::pathExtension() {
  // Allocated once and never freed, so the returned reference stays valid until the process ends.
  static const base::Value* table = new base::Value(base::Json::parse(kExtensionTable));
  return *table;
}

std::string DMSyncFile::extensionOf(std::string_view name) {
  // Cutting to the last component first keeps a dot in a folder name out: "v1.2/readme" has no
  // extension, while "a.tar.gz" gives "gz".
  const std::string last = lastComponent(name);
  const auto dot = last.find_last_of('.');
  return dot == std::string::npos ? std::string() : last.substr(dot + 1);
}

int DMSyncFile::kindOfFileName(std::string_view name, int unknown) {
  const std::string ext = extensionOf(name);
  if (ext.empty()) return unknown;
  const base::Value kind = pathExtension()[ext];
  return kind.isPresent() ? kind.intValue() : unknown;
}

std::optional<DMSyncFile::ItemAttributes> DMSyncFile::attributesOfPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  struct stat st {};
  // A symbolic link whose target is gone fails here too and counts as missing.
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  ItemAttributes out;
  out.device = static_cast<std::uint64_t>(st.st_dev);
  out.inode = static_cast<std::uint64_t>(st.st_ino);
  out.isDirectory = S_ISDIR(st.st_mode);
  out.size = out.isDirectory ? 0 : static_cast<std::uint64_t>(st.st_size);
  out.modificationDate = static_cast<double>(st.st_mtime);
  // Stands as the fallback; replaced below only when a birth time is reported.
  out.creationDate = out.modificationDate;
#ifdef STATX_BTIME
  // The birth time, where the file system keeps one.
  struct statx sx {};
  // statx can succeed without supplying a birth time, so the returned mask is checked as well.
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
    out.creationDate = static_cast<double>(sx.stx_btime.tv_sec);
  }
#endif
  return out;
}

std::string DMSyncFile::localIdOf(const ItemAttributes& attributes) {
  // The dash keeps pairs apart: device 1 with inode 23 gives "1-23", device 12 with inode 3 gives
  // "12-3".
  return std::to_string(attributes.device) + "-" + std::to_string(attributes.inode);
}

std::string DMSyncFile::localIdOfPath(const std::string& path) {
  const auto attributes = attributesOfPath(path);
  return attributes ? localIdOf(*attributes) : std::string();
}

std::string DMSyncFile::timeText(double secondsSince1970) {
  // Fractions are dropped before scaling, so 1.9 gives "1000", not "1900".
  const long long seconds = static_cast<long long>(std::trunc(secondsSince1970));
  return std::to_string(seconds * 1000);
}

std::string DMSyncFile::documentsFolder() { return base::AppFolders::documents(); }

bool DMSyncFile::isInsideDocuments(const std::string& path) { return isInsideFolder(path, documentsFolder()); }

bool DMSyncFile::isInsideFolder(const std::string& path, const std::string& folder) {
  return base::FileUtil::isInsideFolder(path, folder);
}

std::string DMSyncFile::thumbnailPathOfLocalId(const std::string& localId) {
  // Without this an empty id would yield the cache folder's own path.
  if (localId.empty()) return std::string();
  return net::ImageCache::shared()->folder() + "/" + localId;
}

std::string DMSyncFile::safePathComponent(std::string_view name) {
  const std::string last = lastComponent(name);
  // NUL is refused because C path calls would stop reading the name there.
  const bool refused = last.empty() || last == "." || last == ".." || last.find('\0') != std::string::npos;
  if (!refused) return last;
  // A generated name: the same text always gives the same name, never a plain one.
  return base::AppFolders::safeFileName(std::string(name) + "\x01");
}

bool DMSyncFile::linkCacheKeyToFile(const std::string& key, const std::string& path) {
  // A symbolic link can be made to a missing file, so the source is checked first.
  if (key.empty() || path.empty() || !base::FileUtil::exists(path)) return false;
  const std::string linkPath = net::ImageCache::shared()->cachePathForKey(key);
  if (linkPath.empty()) return false;
  struct stat st {};
  // lstat looks at the link itself, so one whose target is gone still counts as occupying the
  // path; stat would report nothing there.
  if (::lstat(linkPath.c_str(), &st) == 0) return false;  // something is there already
  return base::FileUtil::symlink(path, linkPath);
}
