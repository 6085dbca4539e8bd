// TabrinProxyServer: the app's local media proxy. Players are handed URLs on it
//
//   http://localhost:<kLocalProxyPort>/tabrin_server/<remote path>?name=..&path=..&type=..&token=..
//
// and it answers from a local file or from the download host (a chat's song or video, marked
// "chat=1": from the API host, with the session's credentials) through a byte-range cache
// (TabrinFileRangeManager), so that a clip played again, or a part played again after a seek,
// comes from the cache. Only "/tabrin_server" paths are answered, only with the per-run
// `accessToken()` in the "token" parameter (403 without it), and local files only from the
// media folders (mediaFolders()) and with a media extension.
//
// The registry shares one range manager per cache file among the responses that use it. Remote
// requests run on the proxy's own request queue.
//
// A player reads a cached file as many range requests, each routed afresh; two memories keep
// that cheap. The paths of a route (download-host URLs, the image cache's file, the cache file)
// are worked out once per route, type and download host (the app's folders do not move while
// the proxy runs). A cache file found whole is remembered with a stamp of its data file and its
// range list, and taken as whole again while the stamp is unchanged and no response uses the
// file; a file being filled, or one that changed in any way, is asked of a range manager.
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
  // The query key of the access token in every proxy URL.
  static constexpr const char* kTokenKey = "token";
  // The query key ("1") of a chat's song or video: the route's path is the file's path on the
  // download host, fetched from the API host's chat media route with the session's credentials
  // (CampusSingleton::chatMediaURL), where the server gives it to the chat's readers alone.
  static constexpr const char* kChatKey = "chat";

  // The app's proxy, created on first use, on the first free port of the settings' range
  // (proxy_port_first..proxy_port_last).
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

  // A media route's download-host URLs and the local files that may hold it.
  struct RoutePaths {
    std::string plainURL;   // the remote file as named
    std::string keptPath;   // the image cache's file for plainURL (a file kept whole)
    std::string remoteURL;  // the remote file the byte-range cache fetches
    std::string cachePath;  // the byte-range cache's data file for remoteURL
  };
  // The paths of `routePath` ("/tabrin_server/...") with `type`, of a chat's file with `chat`;
  // empty URLs when it names no remote file. Remembered per route, type, download host and,
  // for a chat's file, the API host's route of the user.
  RoutePaths routePaths(const std::string& routePath, int type, bool chat = false);

  // Device, inode, size and change times of a cache file's data file and range list.
  struct CacheFileStamp {
    bool dataIsFile = false;
    std::uint64_t dataSize = 0;
    std::uint64_t data[5] = {};
    std::uint64_t list[5] = {};
    static CacheFileStamp of(const std::string& cachePath);
    bool operator==(const CacheFileStamp&) const = default;
  };
  // The length of the cache file when it was found whole with this very stamp and no response
  // uses it now; 0 when that is not known.
  std::uint32_t knownWholeLength(const std::string& cachePath, const CacheFileStamp& now) const;
  // A range manager found the file whole at `length`; `before` was taken before it was asked,
  // so a change made meanwhile makes the stamps differ.
  void rememberWhole(const std::string& cachePath, const CacheFileStamp& before, std::uint32_t length);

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
  struct WholeFile {
    CacheFileStamp stamp;
    std::uint32_t length = 0;
  };
  std::map<std::string, WholeFile> wholeFiles_;  // guarded by registryMutex_

  std::mutex routeMutex_;
  std::map<std::string, RoutePaths> routes_;
};
