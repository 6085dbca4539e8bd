#include "tools/demo-server/CloudStorageService.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Media/VideoFrameGrabber.h"
#include "Platform/Net/RangeHeader.h"

namespace demo {

namespace cloud_storage_service {
namespace {

using Params = DemoServer::Params;

constexpr int kFolder = 1;
constexpr int kPicture = 3;
constexpr int kMusic = 4;
constexpr int kVideo = 5;
constexpr int kFileItem = 7;  // a content item that carries a file
constexpr long long kSeedTime = 1400000000000;  // the newest sample entry's time
constexpr std::string_view kThumbnail = "_thumbnail";
constexpr std::string_view kHighDefinition = ".high";

// A sample address on the download host, which the seed may give without its leading slash.
std::string hostPath(const base::Value& v) {
  const std::string path = v.stringValue();
  return path.empty() || path[0] == '/' ? path : "/" + path;
}

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The kind of a file the client sent without describing it (attachments of older clients).
int fileTypeOf(const std::string& name) {
  if (endsWith(name, ".mp3") || endsWith(name, ".m4a") || endsWith(name, ".wav")) return 4;
  if (endsWith(name, ".3gp") || endsWith(name, ".mp4") || endsWith(name, ".mov")) return 5;
  if (endsWith(name, ".amr")) return 6;
  return 3;
}

// Folders 1-5 are the client's built-in ones and "0" is the top: every account has them.
bool isBuiltInFolder(const std::string& id) {
  return id == "0" || (id.size() == 1 && id[0] >= '1' && id[0] <= '5');
}

// The answer of a write: the stored entry under both keys clients read.
DemoReply entryReply(const base::Value& entry) {
  return DemoReply::ok(base::Value::dictionary(
      {{"syncfile", entry.copy()},
       {"syncfiles", base::Value::dictionary({{"syncFiles", base::Value::array({entry.copy()})}})}}));
}

// A picture's or video's thumbnail, and a video's high-definition copy, are the upload itself.
std::string uriOfPath(const std::string& path) {
  std::string uri = path;
  for (const std::string_view variant : {kThumbnail, kHighDefinition}) {
    if (uri.size() > variant.size() && endsWith(uri, variant)) uri.resize(uri.size() - variant.size());
  }
  return uri;
}

// A file's bytes as an answer, a Range answered with 206 (416 when it lies past the end).
DemoReply bytesReply(const RecordedRequest& r, std::string bytes) {
  DemoReply reply{200, std::string(), "application/octet-stream", {}};
  reply.headers.emplace_back("Accept-Ranges", "bytes");
  const auto total = static_cast<std::uint64_t>(bytes.size());
  const auto range = net::parseRangeHeader(r.header("Range"), total);
  if (range && !range->satisfiable) {
    reply.status = 416;
    reply.headers.emplace_back("Content-Range", net::contentRangeValue(*range, total));
    return reply;
  }
  if (range) {
    reply.status = 206;
    reply.headers.emplace_back("Content-Range", net::contentRangeValue(*range, total));
    reply.body = bytes.substr(range->range.first, range->range.last - range->range.first + 1);
    return reply;
  }
  reply.body = std::move(bytes);
  return reply;
}

// The path of an address that may name a host ("http://host:port/files/x" or "/files/x").
std::string pathOfAddress(const std::string& address) {
  const auto scheme = address.find("://");
  if (scheme == std::string::npos) return address;
  const auto slash = address.find('/', scheme + 3);
  return slash == std::string::npos ? std::string() : address.substr(slash);
}

// A picture's thumbnail: the picture upright, scaled down (never up) to fit the storage tile,
// as JPEG; empty when the bytes are no picture.
std::string pictureThumbnail(const std::string& bytes) {
  const auto box = gfx::Size(CloudStorageService::kThumbnailWidth, CloudStorageService::kThumbnailHeight);
  const gfx::ImagePtr decoded =
      gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 1.0, box);
  const gfx::ImagePtr upright = decoded ? decoded->uprightImage() : nullptr;
  if (!upright) return {};
  const gfx::Size size = upright->size();
  const double ratio = std::min({1.0, box.width / size.width, box.height / size.height});
  const gfx::ImagePtr fitted = upright->scaledToFit(gfx::Size(size.width * ratio, size.height * ratio));
  const base::Bytes jpeg = fitted ? fitted->jpegData(CloudStorageService::kThumbnailQuality) : base::Bytes();
  return std::string(jpeg.begin(), jpeg.end());
}

// A video's thumbnail: a still of its first second, fitted to the tile, as JPEG; empty when the
// file at `path` is no readable video.
std::string videoThumbnail(const std::string& path) {
  media::VideoFrame frame;
  if (!media::VideoFrameGrabber::frameAt(path, 1.0, CloudStorageService::kThumbnailWidth,
                                         CloudStorageService::kThumbnailHeight, &frame))
    return {};
  const gfx::ImagePtr still = gfx::Image::fromARGB32(frame.width, frame.height, frame.stride, frame.pixels.data());
  const base::Bytes jpeg = still ? still->jpegData(CloudStorageService::kThumbnailQuality) : base::Bytes();
  return std::string(jpeg.begin(), jpeg.end());
}

// Puts an upload's file part at `path`, owner-only: the part read onto disk moved there (copied
// across file systems), else its held bytes written.
bool keepPart(const RecordedPart& part, const std::string& path) {
  if (part.file.empty()) return base::FileUtil::writePrivateFile(path, part.content);
  std::error_code ec;
  std::filesystem::rename(part.file, path, ec);
  if (!ec) return true;
  ec.clear();
  std::filesystem::copy_file(part.file, path, ec);  // the part's file is owner-only, as its copy
  return !ec;
}

// Whether `part` holds the very bytes of the file at `path`: the sizes first, then both read a
// block at a time (a part read onto disk is never brought into memory whole).
bool partHoldsFile(const RecordedPart& part, const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size != part.size()) return false;
  std::ifstream kept(path, std::ios::binary);
  if (!kept) return false;
  if (part.file.empty()) {
    std::string block(std::min<std::size_t>(part.content.size(), 64 << 10), '\0');
    for (std::size_t at = 0; at < part.content.size(); at += block.size()) {
      const std::size_t n = std::min(block.size(), part.content.size() - at);
      if (!kept.read(block.data(), static_cast<std::streamsize>(n)) ||
          std::string_view(block.data(), n) != std::string_view(part.content).substr(at, n))
        return false;
    }
    return true;
  }
  std::ifstream spooled(part.file, std::ios::binary);
  if (!spooled) return false;
  std::string a(64 << 10, '\0'), b(64 << 10, '\0');
  for (std::uintmax_t left = size; left > 0;) {
    const auto n = static_cast<std::streamsize>(std::min<std::uintmax_t>(left, a.size()));
    if (!kept.read(a.data(), n) || !spooled.read(b.data(), n) ||
        std::memcmp(a.data(), b.data(), static_cast<std::size_t>(n)) != 0)
      return false;
    left -= static_cast<std::uintmax_t>(n);
  }
  return true;
}

// A course note of the generated sample: a few lines that name it.
std::string noteText(const std::string& name, int number) {
  return name + "\n\n第" + std::to_string(number) + "讲 课堂要点\n1. 复习上一讲的定义与例题。\n2. 本讲新概念与两道例题。\n3. 课后习题 " +
         std::to_string(number % 9 + 1) + " 道。\n";
}

}  // namespace
}  // namespace cloud_storage_service

CloudStorageService::CloudStorageService(const std::string& seedFile, const std::string& filesDir, Clock clock,
                                         long long shiftMillis)
    : clock_(std::move(clock)),
      filesDir_(filesDir),
      thumbnailKey_(base::Crypto::md5Hex(base::Crypto::randomBytes(16))) {
  loadSeed(seedFile, filesDir, shiftMillis);
  // The uploads' bytes live on disk, never in memory: without a keeper in a folder of the run.
  std::error_code ec;
  const auto run = std::filesystem::temp_directory_path(ec) / ("demo-cloud-" + base::Crypto::md5Hex(base::Crypto::randomBytes(16)));
  if (!ec && base::FileUtil::createDirectory(run.string())) {
    std::filesystem::permissions(run, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    runDir_ = keptDir_ = run.string();
  }
}

CloudStorageService::~CloudStorageService() {
  if (!runDir_.empty()) base::FileUtil::removeItem(runDir_);
}

std::string CloudStorageService::thumbnailAddressOf(const std::string& uri) const {
  return kThumbnailPrefix + base::Crypto::md5Hex(thumbnailKey_ + uri);
}

bool CloudStorageService::isPrivateCloudPicture(const base::Value& fields) const {
  const int type = fields["type"].intValue();
  return (type == cloud_storage_service::kPicture || type == cloud_storage_service::kVideo) &&
         privateUris_.count(fields["uri"].stringValue()) != 0;
}

void CloudStorageService::loadSeed(const std::string& seedFile, const std::string& filesDir, long long shiftMillis) {
  const auto content = base::FileUtil::readText(seedFile);
  if (!content) return;
  const base::Value seed = base::Json::parse(*content);
  auto seedEntry = [&](const std::string& owner, const std::string& id, base::Value fields) {
    const long long mark = ++lastMark_;
    fields.set("file_id", id);
    fields.set("user_id", owner);
    fields.set("disable", "false");
    fields.set("local_uri", "");
    if (!fields["enterprise_id"].isPresent()) fields.set("enterprise_id", "1");
    if (!fields["uri"].isPresent()) fields.set("uri", "");
    entries_[id] = Entry{std::move(fields), owner, mark};
  };
  if (auto accounts = seed["entries"].dictionaryRef()) {
    for (const auto& [owner, list] : accounts->entries()) {
      list.forEachItem([&, owner = owner](const base::Value& e) {
        const std::string id = e["file_id"].stringValue();
        if (id.empty()) return;
        const int type = e["type"].intValue();
        base::Value fields = base::Value::dictionary({{"name", e["name"].stringValue()},
                                                      {"parent_id", e["parent_id"].stringValue()},
                                                      {"type", std::to_string(type)},
                                                      {"uri", cloud_storage_service::hostPath(e["uri"])}});
        if (e["enterprise_id"].isPresent()) fields.set("enterprise_id", e["enterprise_id"].stringValue());
        std::string meta;
        if (type != cloud_storage_service::kFolder) {
          // Each account's file is its own, served to it alone from "/<id>/file/<file id>": a
          // private copy of the sample file, whose thumbnail is itself, as an upload's is.
          const std::string sample = cloud_storage_service::hostPath(e["uri"]);
          std::string bytes = base::FileUtil::readFile(filesDir + sample).value_or("");
          const std::string uri = kSamplePrefix + owner + "/" + id + "/" + base::lastPathComponent(sample);
          for (const base::Value& used : {e["uri"], e["sub_uri"]}) {
            const std::string path = cloud_storage_service::hostPath(used);
            if (path.rfind("/cloud/", 0) == 0) privateUris_.insert(path);
          }
          fields.set("uri", uri);
          if (type == cloud_storage_service::kPicture || type == cloud_storage_service::kVideo)
            fields.set("sub_uri", thumbnailAddressOf(uri));
          base::Value m = e["meta"].isDictionary() ? e["meta"].copy() : base::Value::dictionary();
          m.set("fileSize", static_cast<long long>(bytes.size()));
          meta = base::Json::write(m);
          bytes_[uri] = std::move(bytes);
          privateUris_.insert(uri);
          uploads_[uri] = Upload{owner, type};  // a chat it is shared in gives it to its readers
        }
        fields.set("meta_data", meta);
        seedEntry(owner, id, std::move(fields));
      });
    }
  }
  const base::Value notes = seed["notes"];
  const int count = notes["count"].intValue();
  const long long firstId = notes["first_id"].longLongValue();
  for (int i = 1; i <= count; ++i) {
    const std::string id = std::to_string(firstId + i - 1);
    std::string number = std::to_string(i);
    number.insert(0, number.size() < 4 ? 4 - number.size() : 0, '0');
    const std::string name = notes["name_prefix"].stringValue() + number + notes["name_suffix"].stringValue();
    const std::string uri = kGeneratedPrefix + id + ".txt";
    std::string bytes = cloud_storage_service::noteText(name, i);
    base::Value fields = base::Value::dictionary(
        {{"name", name},
         {"parent_id", notes["parent_id"].stringValue()},
         {"type", "2"},
         {"uri", uri},
         {"meta_data", base::Json::write(base::Value::dictionary({{"fileSize", static_cast<long long>(bytes.size())}}))}});
    bytes_[uri] = std::move(bytes);
    privateUris_.insert(uri);
    seedEntry(notes["owner"].stringValue(), id, std::move(fields));
  }
  // A minute between two sample entries, the last one seeded the newest, at kSeedTime: every
  // sample entry is older than the sample afternoon, however many the seed holds.
  for (auto& [id, entry] : entries_) {
    const std::string time = std::to_string(cloud_storage_service::kSeedTime + shiftMillis - (lastMark_ - entry.mark) * 60000);
    for (const char* key : {"local_date", "update_time", "time"}) entry.fields.set(key, time);
  }
}

void CloudStorageService::install(const Route& route, const Route& uploadRoute) {
  auto mine = [](auto handler) {
    return [handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return p.at("uid") == r.user ? handler(r, p) : DemoReply::statusOnly("403");
    };
  };
  // Every change is kept before its reply goes out.
  auto kept = [this](auto handler) {
    return [this, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      DemoReply reply = handler(r, p);
      keep();
      return reply;
    };
  };
  route("GET", "/{uid}/file", mine([this](const RecordedRequest& r, const DemoServer::Params&) { return list(r); }));
  uploadRoute("POST", "/{uid}/file", kept(mine([this](const RecordedRequest& r, const DemoServer::Params&) { return upload(r); })));
  route("POST", "/{uid}/file/copy/to/{folder}",
        kept(mine([this](const RecordedRequest& r, const DemoServer::Params& p) { return copy(r, p.at("folder")); })));
  route("PUT", "/{uid}/file/delete", kept(mine([this](const RecordedRequest& r, const DemoServer::Params&) { return remove(r); })));
  // A download's refusal is an HTTP status: no body of it may pass for the file.
  route("GET", "/{uid}/file/{id}", [this](const RecordedRequest& r, const DemoServer::Params& p) {
    return p.at("uid") == r.user ? content(r, p.at("id")) : DemoReply::text(403, "");
  });
  route("GET", "/{uid}/media", [this](const RecordedRequest& r, const DemoServer::Params& p) {
    return p.at("uid") == r.user ? media(r) : DemoReply::text(403, "");
  });
}

DemoReply CloudStorageService::content(const RecordedRequest& r, const std::string& fileId) const {
  std::string bytes;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(fileId);
    if (it == entries_.end() || it->second.fields["type"].intValue() == cloud_storage_service::kFolder) return DemoReply::text(404, "");
    if (it->second.owner != r.user) return DemoReply::text(403, "");
    const std::string uri = it->second.fields["uri"].stringValue();
    // An upload's file is streamed from disk.
    if (const std::string file = fileOfUpload(uri); !file.empty()) return DemoReply::file(file);
    if (auto held = bytesOf(uri)) {
      bytes = std::move(*held);
    } else {
      // A sample entry's file: the server's own address, plain segments below the files folder.
      if (uri.empty() || uri.find("..") != std::string::npos) return DemoReply::text(404, "");
      auto file = base::FileUtil::readFile(filesDir_ + uri);
      if (!file) return DemoReply::text(404, "");
      bytes = std::move(*file);
    }
  }
  return cloud_storage_service::bytesReply(r, std::move(bytes));
}

DemoReply CloudStorageService::media(const RecordedRequest& r) const {
  const std::string path = r.queryValue("path");
  if (path.empty() || path[0] != '/') return DemoReply::text(404, "");
  if (path.rfind(kThumbnailPrefix, 0) == 0) {
    // A private picture's thumbnail: to its owner, and to the readers of a chat that carried it.
    std::string owner;
    std::string uri;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const Entry* entry = listingThumbnail(path);
      if (!entry) return DemoReply::text(403, "");
      owner = entry->owner;
      uri = entry->fields["uri"].stringValue();
    }
    if (owner != r.user && !mayReadChatFile(uri, r.user)) return DemoReply::text(403, "");
    std::optional<std::string> thumbnail = thumbnailAt(path);
    if (!thumbnail) return DemoReply::text(404, "");
    return cloud_storage_service::bytesReply(r, std::move(*thumbnail));
  }
  const std::string uri = cloud_storage_service::uriOfPath(path);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (chatFiles_.count(uri) == 0) {
      // A private cloud file is fetched as "file/<id>"; the rest is the download host's.
      if (privateUris_.count(uri) != 0) return DemoReply::text(403, "");
      return DemoReply::downloadHostFile(path);
    }
  }
  if (!mayReadChatFile(uri, r.user)) return DemoReply::text(403, "");
  std::string bytes;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const std::string file = fileOfUpload(uri); !file.empty()) return DemoReply::file(file);
    auto held = bytesOf(uri);
    if (!held) return DemoReply::text(404, "");
    bytes = std::move(*held);
  }
  return cloud_storage_service::bytesReply(r, std::move(bytes));
}

bool CloudStorageService::mayReadChatFile(const std::string& uri, const std::string& userId) const {
  if (userId.empty()) return false;
  std::vector<Reader> readers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto upload = uploads_.find(uri);
    if (upload != uploads_.end() && upload->second.owner == userId) return true;
    auto chat = chatFiles_.find(uri);
    if (chat == chatFiles_.end()) return false;
    readers = chat->second;
  }
  // A group's reader asks the group service, which may call back here: outside the lock.
  return std::any_of(readers.begin(), readers.end(), [&](const Reader& may) { return may && may(userId); });
}

void CloudStorageService::shareInChat(const std::string& sender, const base::Value& items, Reader reader) {
  if (!reader) return;
  std::set<std::string> uris;
  items.forEachItem([&](const base::Value& item) {
    if (item["type"].intValue() != cloud_storage_service::kFileItem) return;
    const base::Value data = base::Json::parse(item["object_data"].stringValue());
    for (const char* key : {"uri", "sub_uri"}) {
      const std::string path = cloud_storage_service::pathOfAddress(data[key].stringValue());
      if (!path.empty()) uris.insert(cloud_storage_service::uriOfPath(path));
    }
  });
  for (const std::string& uri : uris) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto upload = uploads_.find(uri);
      if (upload == uploads_.end()) continue;  // not a user's upload (a sample picture)
    }
    if (!mayReadChatFile(uri, sender)) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    chatFiles_[uri].push_back(reader);
  }
}

std::string CloudStorageService::nowText() const {
  const long long now = clock_();
  return std::to_string(now - now % 1000);
}

CloudStorageService::Entry& CloudStorageService::add(const std::string& owner, base::Value fields) {
  const std::string id = std::to_string(nextId_++);
  fields.set("file_id", id);
  fields.set("user_id", owner);
  fields.set("enterprise_id", "1");
  fields.set("disable", "false");
  const std::string now = nowText();
  fields.set("update_time", now);
  fields.set("time", now);
  if (!fields["local_date"].isPresent()) fields.set("local_date", now);
  // A mark never goes back, not even across runs (the client keeps its mark, the server starts
  // again from the sample data): a change takes the time when that is past the last mark.
  lastMark_ = std::max(lastMark_ + 1, clock_());
  Entry& entry = entries_[id];
  entry = Entry{std::move(fields), owner, lastMark_};
  keeper_.changed();
  return entry;
}

std::string CloudStorageService::folderRefusal(const std::string& owner, const std::string& folder) const {
  if (cloud_storage_service::isBuiltInFolder(folder)) return {};
  auto it = entries_.find(folder);
  if (it == entries_.end() || it->second.fields["type"].intValue() != cloud_storage_service::kFolder) return "404";
  return it->second.owner == owner ? std::string() : "403";
}

DemoReply CloudStorageService::list(const RecordedRequest& r) const {
  const long long limit = std::clamp<long long>(r.queryNumber("limit", kPageLimit), 1, kPageLimit);
  const bool older = !r.queryValue("before").empty();
  const long long mark = older ? r.queryNumber("before", 0) : r.queryNumber("after", 0);
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Entry*> mine;
  for (const auto& [id, e] : entries_) {
    if (e.owner == r.user && (older ? e.mark < mark : e.mark > mark)) mine.push_back(&e);
  }
  std::sort(mine.begin(), mine.end(), [](const Entry* a, const Entry* b) { return a->mark > b->mark; });
  base::Value files = base::Value::array();
  const std::size_t shown = std::min<std::size_t>(mine.size(), static_cast<std::size_t>(limit));
  for (std::size_t i = 0; i < shown; ++i) files.append(mine[i]->fields.copy());
  base::Value page = base::Value::dictionary(
      {{"syncFiles", files}, {"after", std::to_string(lastMark_)}, {"all", shown == mine.size()}});
  if (shown > 0) page.set("before", std::to_string(mine[shown - 1]->mark));
  return DemoReply::ok(base::Value::dictionary({{"syncfiles", page}}));
}

DemoReply CloudStorageService::upload(const RecordedRequest& r) {
  const RecordedPart* file = r.part("file");
  const RecordedPart* json = r.part("json");
  // The client describes the file in the "json" part: its folder, kind, name and meta data.
  const base::Value item = json ? base::Json::parse(json->content)["syncFiles"][0] : base::Value();
  std::string name = item["name"].stringValue();
  if (name.empty() && file) name = file->fileName;
  const int type = item["type"].isPresent() ? item["type"].intValue() : cloud_storage_service::fileTypeOf(name);
  if (!file && type != cloud_storage_service::kFolder) return DemoReply::statusOnly(kNoFile);
  if (!file && name.empty()) return DemoReply::statusOnly("400");
  std::string parent = item["parent_id"].stringValue();
  if (parent.empty()) parent = kOutboxFolder;
  const auto size = static_cast<long long>(file ? file->size() : 0);
  std::string meta;
  if (item["meta_data"].isString()) {
    meta = item["meta_data"].stringValue();
  } else if (file) {
    meta = base::Json::write(base::Value::dictionary({{"fileSize", size}}));
  }

  std::lock_guard<std::mutex> lock(mutex_);
  if (const std::string refusal = folderRefusal(r.user, parent); !refusal.empty()) return DemoReply::statusOnly(refusal);
  if (file && uploadedBytesOf(r.user) + size > quotaBytes_) return DemoReply::json("{\"status\":\"413\"}", 413);
  base::Value fields = base::Value::dictionary({{"name", name},
                                                {"parent_id", parent},
                                                {"type", std::to_string(type)},
                                                {"meta_data", meta},
                                                {"local_uri", item["local_uri"].stringValue()},
                                                {"uri", ""}});
  if (!item["local_date"].stringValue().empty()) fields.set("local_date", item["local_date"].stringValue());
  // A client whose answer to an upload was lost (killed while it was on its way) sends the same
  // form again at its next start: the entry that upload made answers it, so one file sent is
  // one entry (a post's picture shows once in the outbox folder).
  if (file && fields["local_date"].isPresent()) {
    if (const Entry* held = heldUpload(r.user, fields, *file)) return cloud_storage_service::entryReply(held->fields);
  }
  Entry& entry = add(r.user, std::move(fields));
  if (file) {
    const std::string id = entry.fields["file_id"].stringValue();
    const std::string uri = kUploadPrefix + base::Crypto::md5Hex(base::Crypto::randomBytes(16));
    // On disk before the reply (with a keeper a post that names the file shows it after a
    // restart), and read from there whenever it is asked for.
    const std::string path = keptPathOf(uri);
    if (path.empty() || !cloud_storage_service::keepPart(*file, path)) {
      entries_.erase(id);
      return DemoReply::statusOnly("500");
    }
    entry.fields.set("uri", uri);
    uploads_[uri] = Upload{r.user, type};
    if (parent != kOutboxFolder) privateUris_.insert(uri);
    base::Value object = base::Value::dictionary({{"file_id", id},
                                                  {"uri", uri},
                                                  {"type", type},
                                                  {"user_id", r.user},
                                                  {"name", name},
                                                  {"size", size}});
    if (type == cloud_storage_service::kPicture || type == cloud_storage_service::kVideo) {
      // A private file's thumbnail has an address of its own that only its listing tells.
      const std::string thumbnail = parent != kOutboxFolder ? thumbnailAddressOf(uri)
                                                            : uri + std::string(cloud_storage_service::kThumbnail);
      entry.fields.set("sub_uri", thumbnail);
      object.set("sub_uri", thumbnail);
    }
    if (item["meta_data"].isString()) object.set("meta_data", item["meta_data"]);
    attachments_[id] = std::move(object);
  }
  return cloud_storage_service::entryReply(entry.fields);
}

const CloudStorageService::Entry* CloudStorageService::heldUpload(const std::string& owner, const base::Value& fields,
                                                                  const RecordedPart& file) const {
  for (const auto& [id, e] : entries_) {
    if (e.owner != owner) continue;
    bool same = true;
    for (const char* key : {"parent_id", "name", "type", "meta_data", "local_date"})
      same = same && e.fields[key].stringValue() == fields[key].stringValue();
    if (!same) continue;
    const std::string kept = keptPathOf(e.fields["uri"].stringValue());
    if (!kept.empty() && cloud_storage_service::partHoldsFile(file, kept)) return &e;
  }
  return nullptr;
}

DemoReply CloudStorageService::copy(const RecordedRequest& r, const std::string& folder) {
  const base::Value body = base::Json::parse(r.sentBody());
  const std::string fileId = body["file_id"].stringValue();
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(fileId);
  if (it == entries_.end()) return DemoReply::statusOnly("404");
  if (it->second.owner != r.user) return DemoReply::statusOnly("403");
  if (it->second.fields["type"].intValue() == cloud_storage_service::kFolder) return DemoReply::statusOnly("400");
  if (const std::string refusal = folderRefusal(r.user, folder); !refusal.empty()) return DemoReply::statusOnly(refusal);
  base::Value fields = it->second.fields.copy();
  fields.set("parent_id", folder);
  fields.removeKey("local_date");
  return cloud_storage_service::entryReply(add(r.user, std::move(fields)).fields);
}

void CloudStorageService::collect(const std::string& id, std::vector<std::string>& ids) const {
  // Breadth first, without recursion: however deep the folders go.
  const std::size_t start = ids.size();
  ids.push_back(id);
  for (std::size_t i = start; i < ids.size(); ++i) {
    for (const auto& [childId, e] : entries_) {
      if (e.fields["parent_id"].stringValue() == ids[i]) ids.push_back(childId);
    }
  }
}

DemoReply CloudStorageService::remove(const RecordedRequest& r) {
  const base::Value body = base::Json::parse(r.sentBody());
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> ids;
  bool refused = false;
  body["idList"].forEachItem([&](const base::Value& item) {
    const std::string id = item["server"].stringValue();
    auto it = entries_.find(id);
    if (it == entries_.end()) return;  // gone already
    if (it->second.owner != r.user) refused = true;
    collect(id, ids);
  });
  if (refused) return DemoReply::statusOnly("403");
  for (const auto& id : ids) {
    if (base::Value(id).longLongValue() < kFirstNewId) removedSamples_.insert(id);
    entries_.erase(id);
  }
  if (!ids.empty()) keeper_.changed();
  return DemoReply::statusOnly("0");
}

std::optional<std::string> CloudStorageService::fileBytes(const std::string& path) const {
  // A private picture's thumbnail, while an entry lists it: the client's tiles load it from
  // here, as every thumbnail; its address is a keyed digest no other user can work out.
  if (path.rfind(kThumbnailPrefix, 0) == 0) return thumbnailAt(path);
  const std::string uri = cloud_storage_service::uriOfPath(path);
  std::lock_guard<std::mutex> lock(mutex_);
  if (privateUris_.count(uri) != 0 || chatFiles_.count(uri) != 0) return std::nullopt;
  return bytesOf(uri);
}

std::string CloudStorageService::uploadFileOf(const std::string& path) const {
  if (path.rfind(kThumbnailPrefix, 0) == 0) return {};
  const std::string uri = cloud_storage_service::uriOfPath(path);
  std::lock_guard<std::mutex> lock(mutex_);
  if (privateUris_.count(uri) != 0 || chatFiles_.count(uri) != 0) return {};
  return fileOfUpload(uri);
}

std::string CloudStorageService::fileOfUpload(const std::string& uri) const {
  const std::string path = bytes_.count(uri) ? std::string() : keptPathOf(uri);
  return !path.empty() && base::FileUtil::exists(path) ? path : std::string();
}

std::optional<std::string> CloudStorageService::bytesOf(const std::string& uri) const {
  if (auto it = bytes_.find(uri); it != bytes_.end()) return it->second;
  // An upload's (keptPathOf names only those): this run's or a kept one.
  const std::string path = keptPathOf(uri);
  return path.empty() ? std::nullopt : base::FileUtil::readFile(path);
}

long long CloudStorageService::uploadedBytesOf(const std::string& userId) const {
  // Every upload counts for as long as its bytes are kept, deleted entries' too (posts still
  // show them); copies share their file and count once.
  long long used = 0;
  for (const auto& [id, object] : attachments_)
    if (object["user_id"].stringValue() == userId) used += object["size"].longLongValue();
  return used;
}

const CloudStorageService::Entry* CloudStorageService::listingThumbnail(const std::string& path) const {
  for (const auto& [id, e] : entries_)
    if (e.fields["sub_uri"].stringValue() == path && isPrivateCloudPicture(e.fields)) return &e;
  return nullptr;
}

std::optional<std::string> CloudStorageService::thumbnailAt(const std::string& path) const {
  std::string uri;
  std::string file;  // a video's file on disk, "" when its bytes are held
  std::optional<std::string> bytes;
  int type = 0;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    ++thumbnailCounts_.asked;
    // One decode of a file at a time: a request that finds it being made waits for it.
    for (;;) {
      const Entry* entry = listingThumbnail(path);
      if (!entry) return std::nullopt;
      uri = entry->fields["uri"].stringValue();
      if (auto made = thumbnails_.find(uri); made != thumbnails_.end()) {
        if (made->second.empty()) return std::nullopt;
        return made->second;
      }
      if (decoding_.count(uri) == 0) {
        type = entry->fields["type"].intValue();
        break;
      }
      decoded_.wait(lock);
    }
    const std::string kept = keptPathOf(uri);
    if (type == cloud_storage_service::kVideo && !bytes_.count(uri) && !kept.empty() && base::FileUtil::exists(kept))
      file = kept;
    else
      bytes = bytesOf(uri);
    if (file.empty() && !bytes) return std::nullopt;
    decoding_.insert(uri);
    ++thumbnailCounts_.decoded;
    decoded_.wait(lock, [this] { return !decodesHeld_; });
  }
  // Made outside the lock (a decode takes a while), once per file: copies share it.
  std::string made;
  if (type == cloud_storage_service::kVideo) {
    // The decoder reads a file: the upload's own, else a private copy for the while.
    std::string copy;
    if (file.empty()) {
      std::error_code ec;
      copy = (std::filesystem::temp_directory_path(ec) /
              ("demo-video-" + base::Crypto::md5Hex(base::Crypto::randomBytes(16)) + ".mp4"))
                 .string();
      file = base::FileUtil::writePrivateFile(copy, *bytes) ? copy : std::string();
    }
    if (!file.empty()) made = cloud_storage_service::videoThumbnail(file);
    if (!copy.empty()) base::FileUtil::removeItem(copy);
  } else {
    made = cloud_storage_service::pictureThumbnail(*bytes);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    thumbnails_[uri] = made;
    decoding_.erase(uri);
  }
  decoded_.notify_all();
  if (made.empty()) return std::nullopt;
  return made;
}

CloudStorageService::ThumbnailCounts CloudStorageService::thumbnailCounts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return thumbnailCounts_;
}

void CloudStorageService::setQuotaBytes(long long bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  quotaBytes_ = bytes;
}

void CloudStorageService::holdThumbnailDecodes(bool held) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    decodesHeld_ = held;
  }
  decoded_.notify_all();
}

bool CloudStorageService::isPrivatePath(const std::string& path) const {
  const std::string uri = cloud_storage_service::uriOfPath(path);
  std::lock_guard<std::mutex> lock(mutex_);
  // A thumbnail address no entry lists (its entry deleted) leads nowhere.
  if (path.rfind(kThumbnailPrefix, 0) == 0) return listingThumbnail(path) == nullptr;
  return privateUris_.count(uri) != 0 || chatFiles_.count(uri) != 0;
}

base::Value CloudStorageService::withFileObjects(const std::string& sender, const base::Value& items) const {
  base::Value out = base::Value::array();
  items.forEachItem([&](const base::Value& item) {
    base::Value copy = item.deepCopy();
    if (item.isDictionary() && item["type"].intValue() == cloud_storage_service::kFileItem && item["item"].isPresent() &&
        !item["object_data"].isPresent()) {
      const base::Value object = fileObject(item["item"].stringValue());
      if (object.isDictionary() && mayReadChatFile(object["uri"].stringValue(), sender))
        copy.set("object_data", base::Json::write(object));
    }
    out.append(std::move(copy));
  });
  return out;
}

bool CloudStorageService::namesUploadOf(const std::string& user, const base::Value& items) {
  bool found = false;
  items.forEachItem([&](const base::Value& item) {
    if (found || item["type"].intValue() != cloud_storage_service::kFileItem || item["item"].stringValue().empty()) return;
    const base::Value object = base::Json::parse(item["object_data"].stringValue());
    found = object["file_id"].stringValue() == item["item"].stringValue() && object["user_id"].stringValue() == user;
  });
  return found;
}

base::Value CloudStorageService::withoutFileObjects(const base::Value& items) {
  base::Value out = base::Value::array();
  items.forEachItem([&out](const base::Value& item) {
    base::Value copy = item.copy();
    if (item["type"].intValue() == cloud_storage_service::kFileItem && item["item"].isPresent()) copy.removeKey("object_data");
    out.append(std::move(copy));
  });
  return out;
}

base::Value CloudStorageService::fileObject(const std::string& fileId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = attachments_.find(fileId);
  return it == attachments_.end() ? base::Value() : it->second.copy();
}

std::vector<base::Value> CloudStorageService::entriesOf(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Entry*> mine;
  for (const auto& [id, e] : entries_)
    if (e.owner == userId) mine.push_back(&e);
  std::sort(mine.begin(), mine.end(), [](const Entry* a, const Entry* b) { return a->mark > b->mark; });
  std::vector<base::Value> out;
  for (const Entry* e : mine) out.push_back(e->fields.copy());
  return out;
}

std::string CloudStorageService::keptPathOf(const std::string& uri) const {
  if (keptDir_.empty() || uri.rfind(kUploadPrefix, 0) != 0) return {};
  const std::string name = uri.substr(std::string_view(kUploadPrefix).size());
  // Only the names this service makes: 32 hex digits, nothing that leaves the folder.
  if (name.size() != 32 || name.find_first_not_of("0123456789abcdef") != std::string::npos) return {};
  return keptDir_ + "/" + name;
}

void CloudStorageService::setKeeper(const std::string& filesDir, Keeper keeper) {
  // Owner-only, as the state file: private cloud files are among them.
  base::FileUtil::createDirectory(filesDir);
  std::error_code ec;
  std::filesystem::permissions(filesDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    keptDir_ = filesDir;
    // The thumbnails' key lasts as the kept files do, so the addresses the client stored stay
    // good in the next run; the samples' thumbnails take it at once.
    const std::string keyFile = filesDir + "/thumbnails.key";
    std::string key = base::FileUtil::readText(keyFile).value_or("");
    if (key.size() != 32 || key.find_first_not_of("0123456789abcdef") != std::string::npos) {
      if (base::FileUtil::writePrivateFile(keyFile, thumbnailKey_)) key = thumbnailKey_;
    }
    if (key.size() == 32 && key != thumbnailKey_) {
      thumbnailKey_ = key;
      for (auto& [id, e] : entries_)
        if (isPrivateCloudPicture(e.fields)) e.fields.set("sub_uri", thumbnailAddressOf(e.fields["uri"].stringValue()));
    }
  }
  keeper_.set(std::move(keeper));
}

base::Value CloudStorageService::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value entries = base::Value::array();
  for (const auto& [id, e] : entries_) {
    if (base::Value(id).longLongValue() < kFirstNewId) continue;
    entries.append(base::Value::dictionary({{"fields", e.fields}, {"owner", e.owner}, {"mark", e.mark}}));
  }
  base::Value attachments = base::Value::dictionary();
  for (const auto& [id, object] : attachments_) attachments.set(id, object);
  base::Value removed = base::Value::array();
  for (const auto& id : removedSamples_) removed.append(base::Value(id));
  base::Value privates = base::Value::array();
  for (const auto& uri : privateUris_)
    if (uri.rfind(kUploadPrefix, 0) == 0) privates.append(base::Value(uri));
  return base::Value::dictionary({{"next_id", nextId_},
                                  {"last_mark", lastMark_},
                                  {"entries", entries},
                                  {"removed", removed},
                                  {"attachments", attachments},
                                  {"private", privates}});
}

void CloudStorageService::restore(const base::Value& state) {
  if (!state.isDictionary()) return;
  restoreEntries(state);
  keeper_.markKept();
}

void CloudStorageService::restoreEntries(const base::Value& state) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Whether an upload's bytes are in the kept folder (read from there when asked for).
  auto load = [this](const std::string& uri) {
    const std::string path = keptPathOf(uri);
    return !path.empty() && base::FileUtil::exists(path);
  };
  nextId_ = std::max(nextId_, state["next_id"].longLongValue());
  lastMark_ = std::max(lastMark_, state["last_mark"].longLongValue());
  state["removed"].forEachItem([&](const base::Value& id) {
    removedSamples_.insert(id.stringValue());
    entries_.erase(id.stringValue());
  });
  state["private"].forEachItem([&](const base::Value& uri) { privateUris_.insert(uri.stringValue()); });
  state["entries"].forEachItem([&](const base::Value& saved) {
    const base::Value fields = saved["fields"];
    const std::string id = fields["file_id"].stringValue();
    if (!fields.isDictionary() || base::Value(id).longLongValue() < kFirstNewId) return;
    const std::string uri = fields["uri"].stringValue();
    if (!uri.empty() && !load(uri)) return;
    Entry& entry = entries_[id] = Entry{fields.copy(), saved["owner"].stringValue(), saved["mark"].longLongValue()};
    // A private picture kept by an earlier run, whose thumbnail was the refused "_thumbnail".
    if (isPrivateCloudPicture(entry.fields) && entry.fields["sub_uri"].stringValue().rfind(kThumbnailPrefix, 0) != 0)
      entry.fields.set("sub_uri", thumbnailAddressOf(uri));
    nextId_ = std::max(nextId_, base::Value(id).longLongValue() + 1);
  });
  if (auto attachments = state["attachments"].dictionaryRef()) {
    // A post names its file by its object even when the cloud entry was deleted since; the
    // uploader still may send it in a chat, where it is named by that object.
    for (const auto& [id, object] : attachments->entries()) {
      const std::string uri = object["uri"].stringValue();
      if (!load(uri)) continue;
      attachments_[id] = object.copy();
      uploads_[uri] = Upload{object["user_id"].stringValue(), object["type"].intValue()};
    }
  }
}

void CloudStorageService::keep() {
  keeper_.keep([this] { return state(); });
}

}  // namespace demo
