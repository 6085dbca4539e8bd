#include "TabrinData/Proxy/TabrinProxyServer.h"

#include <stdlib.h>
#include <sys/stat.h>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Net/RequestQueue.h"
#include "TabrinData/Proxy/TabrinFileRangeManager.h"
#include "TabrinData/Proxy/TabrinHTTPConnection.h"

std::atomic<std::uint16_t> kLocalProxyPort{0};

namespace {

// Enough for the players' connections, which wait while their bytes are fetched.
constexpr int kProxyWorkers = 32;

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
  static const std::shared_ptr<TabrinProxyServer> shared = create(kFirstPort, kLastPort);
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
  // The server logs each port of the range that is taken.
  if (server->start(firstPort_, lastPort_)) {
    TLOG_INFO("Proxy Server started on port %d", server->port());
    kLocalProxyPort = static_cast<std::uint16_t>(server->port());
    server_ = std::move(server);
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
}

int TabrinProxyServer::rangeManagerCount() const {
  std::lock_guard<std::mutex> lock(registryMutex_);
  return static_cast<int>(rangeManagerDict_.size());
}

net::RequestQueue& TabrinProxyServer::networkQueue() { return *networkQueue_; }

std::vector<std::string> TabrinProxyServer::mediaFolders() {
  const std::string caches = base::AppFolders::caches();
  std::vector<std::string> folders;
  for (const char* name : {"voice", "image", "AVLink", "Export", "ImageCache"})
    folders.push_back(caches + "/" + name);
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
