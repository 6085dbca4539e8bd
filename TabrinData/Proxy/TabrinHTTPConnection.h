// TabrinHTTPConnection: routes one request of a player to the proxy's answer.
//
//   /tabrin_server/<remote path>?...   the media route (anything else: 404; a method other
//                                      than GET or HEAD: 405; without the token: 403)
//   1. a `path` parameter naming a media file in a media folder: that file;
//   2. a remote file the downloader already keeps whole (the image cache's file for the
//      remote URL): that file;
//   3. otherwise the remote file (with "chat=1", from the API host with the session's
//      credentials) through the byte-range cache: a span the cache holds whole
//      is sent from its data file as a file server sends a file; anything else goes through
//      StreamRemoteFileResponse, which fetches what is missing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Net/LoopbackServer.h"

class TabrinProxyServer;
class URLComponents;

class TabrinHTTPConnection {
 public:
  TabrinHTTPConnection(std::shared_ptr<TabrinProxyServer> proxy, const net::LoopbackRequest& request);
  ~TabrinHTTPConnection();
  TabrinHTTPConnection(const TabrinHTTPConnection&) = delete;
  TabrinHTTPConnection& operator=(const TabrinHTTPConnection&) = delete;

  net::LoopbackResponse httpResponseForMethod(const std::string& method, const std::string& path);
  net::LoopbackResponse httpResponseForTabrinServerResource();

  // The request's URL as the player used it ("http://localhost:<port>/...").
  std::string fullURL() const;

  // The download-host URL of a media route path ("/tabrin_server/file/a.mp3" with type 5 and
  // `highDefinition`: the resolved URL of "/file/a.mp3.high"); with `chat`, the API host's
  // chat media URL of that path (CampusSingleton::chatMediaURL); "" when it names nothing.
  static std::string remoteURLForPath(const std::string& routePath, int type, bool highDefinition,
                                      bool chat = false);

 private:
  // The file reply for the player's span when the cache at `cachePath` holds all of it.
  std::optional<net::LoopbackResponse> cachedSpanResponse(const std::string& cachePath,
                                                          const URLComponents& components);

  std::shared_ptr<TabrinProxyServer> proxy_;
  const net::LoopbackRequest& request_;
};
