#include "TabrinData/Proxy/TabrinProxyServer.h"

#include <stdlib.h>
#include <sys/stat.h>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Net/RequestQueue.h"
#include "TabrinData/Proxy/StreamRemoteFileResponse.h"
#include "TabrinData/Proxy/TabrinFileRangeManager.h"
#include "TabrinData/Proxy/TabrinHTTPConnection.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/PersistentDirectory.h"

std::atomic<std::uint16_t> kLocalProxyPort{0};

namespace {

// Enough for the players' connections, which wait while their bytes are fetched.
constexpr int kProxyWorkers = 32;
// Routes remembered at most; the memory starts afresh beyond that.
constexpr std::size_t kMaxRoutes = 256;

// Device, inode, size and change times of `path`; all zero when it does not exist.
void stampOf(const std::string& path, std::uint64_t (&out)[5], struct stat* st) {
  if (::stat(path.c_str(), st) != 0) {
    *st = {};
    return;
  }
  out[0] = static_cast<std::uint64_t>(st->st_dev);
  out[1] = static_cast<std::uint64_t>(st->st_ino);
  out[2] = static_cast<std::uint64_t>(st->st_size);
  out[3] = static_cast<std::uint64_t>(st->st_mtim.tv_sec) * 1000000000u + static_cast<std::uint64_t>(st->st_mtim.tv_nsec);
  out[4] = static_cast<std::uint64_t>(st->st_ctim.tv_sec) * 1000000000u + static_cast<std::uint64_t>(st->st_ctim.tv_nsec);
}

std::string canonical(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  std::string out = resolved ? resolved : "";
  ::free(resolved);
  return out;
}

bool isMediaExtension(std::string_view ext) {
  static constexpr std::string_view kMedia[] = {"mp3", "amr", "aac", "m4a", "wav", "caf", "3gp",
                                                "mp4", "mov", "m4v", "ogg", "opus"};
  for (auto m : kMedia)
    if (base::equalsIgnoringAsciiCase(m, ext)) return true;
  return false;
}

}  // namespace

std::shared_ptr<TabrinProxyServer> TabrinProxyServer::sharedInstance() {
  // The first free port of the settings' range (48011 to 48030 unless set otherwise); a range
  // starting at 0 takes any free port.
  static const std::shared_ptr<TabrinProxyServer> shared =
      create(static_cast<int>(base::Settings::getInt("proxy_port_first")),
             static_cast<int>(base::Settings::getInt("proxy_port_last")));
  return shared;
}

std::shared_ptr<TabrinProxyServer> TabrinProxyServer::create(int firstPort, int lastPort) {
  return std::shared_ptr<TabrinProxyServer>(new TabrinProxyServer(firstPort, lastPort));
}

TabrinProxyServer::TabrinProxyServer(int firstPort, int lastPort)
    : firstPort_(firstPort),
      lastPort_(lastPort),
      accessToken_(base::Crypto::hex(base::Crypto::randomBytes(16))),
      client_(std::make_unique<net::HttpClient>()),
      networkQueue_(std::make_unique<net::RequestQueue>(*client_)) {}

TabrinProxyServer::~TabrinProxyServer() {
  if (server_) server_->stop();
  networkQueue_.reset();
  client_.reset();
}

bool TabrinProxyServer::startServer() {
  if (isRunning()) return true;
  std::weak_ptr<TabrinProxyServer> weak =
      std::static_pointer_cast<TabrinProxyServer>(shared_from_this());
  auto server = std::make_unique<net::LoopbackServer>(
      [weak](const net::LoopbackRequest& request) {
        auto self = weak.lock();
        if (!self) return net::LoopbackResponse::text(503, "proxy stopped");
        TabrinHTTPConnection connection(self, request);
        return connection.httpResponseForMethod(request.method, request.path);
      },
      kProxyWorkers);
  // Players only read, and never send a body: anything else is refused at its head, before a
  // body sent slowly (or never) could hold a worker.
  server->setAcceptedMethods({"GET", "HEAD"});
  server->setMaxBodyBytes(0);
  // The server logs each port of the range that is taken.
  if (server->start(firstPort_, lastPort_)) {
    TLOG_INFO("Proxy Server started on port %d", server->port());
    kLocalProxyPort = static_cast<std::uint16_t>(server->port());
    server_ = std::move(server);
    // What earlier runs left in the range cache is held to the cache folder's budget.
    net::ImageCache::shared()->trimDiskSoon();
    return true;
  }
  TLOG_ERROR("Unable to start proxy server");
  return false;
}

void TabrinProxyServer::stopServer() {
  if (!server_) return;
  server_->stop();
  server_.reset();
}

void TabrinProxyServer::restartIfNeeded() { TLOG_INFO("Restarting proxy server"); }

bool TabrinProxyServer::isRunning() const { return server_ && server_->isRunning(); }

int TabrinProxyServer::port() const { return server_ ? server_->port() : 0; }

std::string TabrinProxyServer::baseURLString() const {
  return "http://localhost:" + std::to_string(port());
}

std::shared_ptr<TabrinFileRangeManager> TabrinProxyServer::createFileRangeManager(
    const std::string& cachePath) {
  std::lock_guard<std::mutex> lock(registryMutex_);
  wholeFiles_.erase(cachePath);  // in use: whole or not, a manager says so from now on
  auto& manager = rangeManagerDict_[cachePath];
  if (!manager) manager = base::make<TabrinFileRangeManager>(cachePath);
  ++refCountDict_[cachePath];
  return manager;
}

void TabrinProxyServer::destroyFileRangeManager(const std::shared_ptr<TabrinFileRangeManager>& manager) {
  if (!manager) return;
  std::lock_guard<std::mutex> lock(registryMutex_);
  auto count = refCountDict_.find(manager->filepath());
  if (count == refCountDict_.end()) return;
  if (--count->second > 0) return;
  refCountDict_.erase(count);
  // The last use: the list is written out now, under the lock, so that the next manager for
  // this file starts from it, and no late write of this one (its response may still hold it)
  // lands on the next one's.
  manager->close();
  rangeManagerDict_.erase(manager->filepath());
  // The range files share the image cache folder and its one budget.
  net::ImageCache::shared()->trimDiskSoon();
}

int TabrinProxyServer::rangeManagerCount() const {
  std::lock_guard<std::mutex> lock(registryMutex_);
  return static_cast<int>(rangeManagerDict_.size());
}

net::RequestQueue& TabrinProxyServer::networkQueue() { return *networkQueue_; }

TabrinProxyServer::RoutePaths TabrinProxyServer::routePaths(const std::string& routePath, int type, bool chat) {
  // A chat's file comes from the user's own route on the API host: the next session's differs.
  const std::string key = std::to_string(type) + " " + base::Settings::getString("download_host") + " " +
                          (chat ? ApiURL::user("/media") : std::string()) + " " + routePath;
  {
    std::lock_guard<std::mutex> lock(routeMutex_);
    if (auto it = routes_.find(key); it != routes_.end()) return it->second;
  }
  RoutePaths paths;
  paths.plainURL = TabrinHTTPConnection::remoteURLForPath(routePath, type, false, chat);
  const bool remote = base::hasPrefix(paths.plainURL, "http://") || base::hasPrefix(paths.plainURL, "https://");
  if (remote) {
    paths.keptPath = net::ImageCache::shared()->cachePathForKey(paths.plainURL);
    paths.remoteURL = TabrinHTTPConnection::remoteURLForPath(routePath, type, true, chat);
    paths.cachePath = StreamRemoteFileResponse::cachePathForURL(paths.remoteURL);
  }
  // Only complete answers are kept: a folder that could not be made gives "" and is tried again.
  if (remote && !paths.keptPath.empty() && paths.cachePath.front() == '/') {
    std::lock_guard<std::mutex> lock(routeMutex_);
    if (routes_.size() >= kMaxRoutes) routes_.clear();
    routes_[key] = paths;
  }
  return paths;
}

TabrinProxyServer::CacheFileStamp TabrinProxyServer::CacheFileStamp::of(const std::string& cachePath) {
  CacheFileStamp stamp;
  struct stat st {};
  stampOf(cachePath, stamp.data, &st);
  stamp.dataIsFile = S_ISREG(st.st_mode);
  stamp.dataSize = static_cast<std::uint64_t>(st.st_size);
  stampOf(TabrinFileRangeManager::rangelistPathFor(cachePath), stamp.list, &st);
  return stamp;
}

std::uint32_t TabrinProxyServer::knownWholeLength(const std::string& cachePath,
                                                  const CacheFileStamp& now) const {
  std::lock_guard<std::mutex> lock(registryMutex_);
  if (rangeManagerDict_.count(cachePath)) return 0;
  auto it = wholeFiles_.find(cachePath);
  if (it == wholeFiles_.end() || !(it->second.stamp == now)) return 0;
  return it->second.length;
}

void TabrinProxyServer::rememberWhole(const std::string& cachePath, const CacheFileStamp& before,
                                      std::uint32_t length) {
  if (!before.dataIsFile || before.dataSize != length || length == 0) return;
  std::lock_guard<std::mutex> lock(registryMutex_);
  if (rangeManagerDict_.count(cachePath)) return;  // another response uses it meanwhile
  if (wholeFiles_.size() >= kMaxRoutes) wholeFiles_.clear();
  wholeFiles_[cachePath] = WholeFile{before, length};
}

std::vector<std::string> TabrinProxyServer::mediaFolders() {
  std::vector<std::string> folders;
  for (const char* name : {"voice", "image", "AVLink", "Export", "ImageCache"}) {
    std::string folder = PersistentDirectory::persistentDirectory(name);
    if (!folder.empty()) folders.push_back(std::move(folder));
  }
  return folders;
}

std::string TabrinProxyServer::servableLocalPath(const std::string& path, bool needMediaExtension) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return {};
  const std::string resolved = canonical(path);
  if (resolved.empty()) return {};
  struct stat st {};
  if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  if (needMediaExtension && !isMediaExtension(base::pathExtension(resolved))) return {};
  for (const auto& folder : mediaFolders()) {
    const std::string root = canonical(folder);
    if (!root.empty() && base::hasPrefix(resolved, root + "/")) return resolved;
  }
  return {};
}
