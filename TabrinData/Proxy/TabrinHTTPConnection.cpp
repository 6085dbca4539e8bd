#include "TabrinData/Proxy/TabrinHTTPConnection.h"

#include <sys/stat.h>

#include <atomic>

#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/RangeHeader.h"
#include "Platform/Net/Url.h"
#include "TabrinData/Proxy/StreamLocalFileResponse.h"
#include "TabrinData/Proxy/StreamRemoteFileResponse.h"
#include "TabrinData/Proxy/TabrinFileRangeManager.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/StringExtends.h"
#include "Toolkit/URLComponents.h"

namespace {

std::atomic<int> alive_connection_count{0};

constexpr std::string_view kRoute = "/tabrin_server";

// Compares without stopping at the first difference, so the time taken tells nothing.
bool sameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TabrinHTTPConnection::TabrinHTTPConnection(std::shared_ptr<TabrinProxyServer> proxy,
                                           const net::LoopbackRequest& request)
    : proxy_(std::move(proxy)), request_(request) {
  const int n = ++alive_connection_count;
  TLOG_DEBUG("alive_connection_count = %d", n);
}

TabrinHTTPConnection::~TabrinHTTPConnection() {
  const int n = --alive_connection_count;
  TLOG_DEBUG("alive_connection_count = %d", n);
}

std::string TabrinHTTPConnection::fullURL() const {
  return proxy_->baseURLString() + request_.target;
}

std::string TabrinHTTPConnection::remoteURLForPath(const std::string& routePath, int type,
                                                   bool highDefinition, bool chat) {
  std::string remotePath = StringExtends::stringByDeletingFirstPathComponent(routePath);
  if (remotePath.empty() || remotePath == "/") return {};
  if (highDefinition && type == 5) remotePath += ".high";
  // A chat's path is a query value there, escaped as one; the path is never a local file.
  if (chat) return remotePath.front() == '/' ? CampusSingleton::chatMediaURL(remotePath) : std::string();
  return CampusSingleton::convertNeedPath(net::Url::encodePath(remotePath));
}

net::LoopbackResponse TabrinHTTPConnection::httpResponseForMethod(const std::string& method,
                                                                  const std::string& path) {
  TLOG_DEBUG("http request for method : %@, path : %@", method, path);
  const bool mediaRoute =
      path == kRoute || (base::hasPrefix(path, kRoute) && path[kRoute.size()] == '/');
  if (!mediaRoute) return net::LoopbackResponse::text(404, "not found");
  if (method != "GET" && method != "HEAD") {
    auto r = net::LoopbackResponse::text(405, "method not allowed");
    r.headers.emplace_back("Allow", "GET, HEAD");
    return r;
  }
  if (!sameSecret(request_.queryValue(TabrinProxyServer::kTokenKey), proxy_->accessToken())) {
    TLOG_WARN("proxy: refused a request without the access token");
    return net::LoopbackResponse::text(403, "forbidden");
  }
  return httpResponseForTabrinServerResource();
}

net::LoopbackResponse TabrinHTTPConnection::httpResponseForTabrinServerResource() {
  const std::string url = fullURL();
  URLComponents components(url);
  int type = 0;
  if (auto t = components.paramaterValueForKey("type")) type = base::Value(*t).intValue();
  const bool chat = components.paramaterValueForKey(TabrinProxyServer::kChatKey) == std::optional<std::string>("1");

  // 1. A local media file named by the caller.
  if (auto local = components.paramaterValueForKey("path")) {
    const std::string servable = TabrinProxyServer::servableLocalPath(*local, true);
    if (!servable.empty()) return StreamLocalFileResponse(servable, url).response();
    TLOG_WARN("proxy: the path parameter names no servable media file");
  }

  // The route's path always names a file of the download host, whatever it begins with: it comes
  // from server data, and only the app's own "path" above may name a file on this device.
  const auto paths = proxy_->routePaths(components.relativePath(), type, chat);
  if (!base::hasPrefix(paths.plainURL, "http://") && !base::hasPrefix(paths.plainURL, "https://"))
    return net::LoopbackResponse::text(404, "not found");

  // 2. A remote file the downloader keeps whole.
  if (isRegularFile(paths.keptPath)) return StreamLocalFileResponse(paths.keptPath, url).response();

  // 3. Through the byte-range cache: a span it holds whole is sent straight from its data file,
  //    the rest is fetched as it is read.
  if (auto cached = cachedSpanResponse(paths.cachePath, components)) return *std::move(cached);
  return net::LoopbackResponse::stream(
      StreamRemoteFileResponse::create(proxy_, request_, url, paths.remoteURL));
}

std::optional<net::LoopbackResponse> TabrinHTTPConnection::cachedSpanResponse(
    const std::string& cachePath, const URLComponents& components) {
  if (cachePath.empty()) return std::nullopt;
  // Taken before the list is read: a change from here on leaves the remembered stamp behind.
  const auto stamp = TabrinProxyServer::CacheFileStamp::of(cachePath);
  std::uint32_t size = proxy_->knownWholeLength(cachePath, stamp);
  bool wholeFile = size > 0;
  std::shared_ptr<TabrinFileRangeManager> manager;
  if (!wholeFile) {
    manager = proxy_->createFileRangeManager(cachePath);
    // Only a list that names the data file's length counts: a file being started afresh at
    // another length, or one without its list, goes the fetching way.
    if (manager->hasRangelist() && manager->fileSize() > 0 && stamp.dataIsFile &&
        stamp.dataSize == manager->fileSize()) {
      size = manager->fileSize();
      wholeFile = manager->readableForRange({0, size});
    } else {
      size = 0;
    }
  }
  bool readable = false;
  if (size > 0) {
    const auto range = net::parseRangeHeader(request_.header("Range"), size);
    if (!range || range->satisfiable) {
      const TabrinRange span = range ? TabrinRange{static_cast<std::uint32_t>(range->range.first),
                                                   static_cast<std::uint32_t>(range->range.last + 1)}
                                     : TabrinRange{0, size};
      readable = wholeFile || manager->readableForRange(span);
    }
  }
  if (manager) {
    proxy_->destroyFileRangeManager(manager);
    if (wholeFile) proxy_->rememberWhole(cachePath, stamp, size);
  }
  if (!readable) return std::nullopt;
  return net::LoopbackResponse::file(cachePath, StreamLocalFileResponse::contentTypeFor(components));
}
