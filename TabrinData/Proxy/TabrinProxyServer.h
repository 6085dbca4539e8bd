// TabrinProxyServer: the app's local media proxy. Players are handed URLs on it
//
//   http://localhost:<kLocalProxyPort>/tabrin_server/<remote path>?name=..&path=..&type=..&token=..
//
// and it answers from a local file or from the download host through a byte-range cache
// (TabrinFileRangeManager), so that a clip played again, or a part played again after a seek,
// comes from the cache. Only "/tabrin_server" paths are answered, only with the per-run
// `accessToken()` in the "token" parameter (403 without it), and local files only from the
// media folders (mediaFolders()) and with a media extension.
//
// The registry shares one range manager per cache file among the responses that use it. Remote
// requests run on the proxy's own request queue.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"

namespace net {
class HttpClient;
class LoopbackServer;
class RequestQueue;
}  // namespace net
class TabrinFileRangeManager;

// The port the proxy listens on; 0 until the server has started once. URL builders read it.
extern std::atomic<std::uint16_t> kLocalProxyPort;

class TabrinProxyServer : public base::Object {
 public:
  static constexpr int kFirstPort = 48011;
  static constexpr int kLastPort = 48030;
  // The query key of the access token in every proxy URL.
  static constexpr const char* kTokenKey = "token";

  // The app's proxy, created on first use, on ports kFirstPort..kLastPort.
  static std::shared_ptr<TabrinProxyServer> sharedInstance();

  // A proxy of its own on the ports firstPort..lastPort (0, 0: any free port).
  static std::shared_ptr<TabrinProxyServer> create(int firstPort, int lastPort);
  ~TabrinProxyServer() override;

  // Starts on the first free port of the range; true when running afterwards. A second call
  // while running changes nothing.
  bool startServer();
  void stopServer();
  void restartIfNeeded();
  bool isRunning() const;
  int port() const;

  // The secret every proxy URL carries; new for each run.
  const std::string& accessToken() const { return accessToken_; }
  // "http://localhost:<port>".
  std::string baseURLString() const;

  // The shared manager of a cache file, counted once more.
  std::shared_ptr<TabrinFileRangeManager> createFileRangeManager(const std::string& cachePath);
  // One use less; the last one closes the manager (it writes its range list) and drops it.
  void destroyFileRangeManager(const std::shared_ptr<TabrinFileRangeManager>& manager);
  int rangeManagerCount() const;

  net::RequestQueue& networkQueue();

  // The folders local files are served from: the caches folders "voice", "image", "AVLink",
  // "Export" and "ImageCache" of the current app root.
  static std::vector<std::string> mediaFolders();
  // The canonical path of `path` when it names a regular file inside a media folder; "" else.
  // With `needMediaExtension` the file's extension must be one of the players' formats.
  static std::string servableLocalPath(const std::string& path, bool needMediaExtension);

 private:
  TabrinProxyServer(int firstPort, int lastPort);

  const int firstPort_;
  const int lastPort_;
  const std::string accessToken_;
  std::unique_ptr<net::LoopbackServer> server_;
  std::unique_ptr<net::HttpClient> client_;
  std::unique_ptr<net::RequestQueue> networkQueue_;

  mutable std::mutex registryMutex_;
  std::map<std::string, std::shared_ptr<TabrinFileRangeManager>> rangeManagerDict_;
  std::map<std::string, int> refCountDict_;
};
