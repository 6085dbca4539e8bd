// demo::ShareLinkService: the share pad's roads on the API host that no other service takes.
// Paths are below "/<id>", the signed-in account's own id or "0" for a guest where a guest may
// go (another id is answered "403"):
//
//   GET  "/<id>/campus/link/<message>?type=T"  the web link of a post (T 1) or a news item
//        (T 2): {"status": "0", "response": "<download base>/s/<post|news>/<message>"}; another
//        T, or no message, is answered 400 {"status": "400"}. A guest may ask.
//   POST "/<id>/campus/myspace/share/<message>/others?type=T"  body {"ids": ["<user id>", ...]}:
//        the item shared with those friends: {"status": "0"}; a body without ids (an empty
//        list, an id that is no non-empty text) is answered 400 {"status": "400"}. Signed in
//        only. Installed before the hall shares ("/campus/myspace/share/{first}/{second}").
#pragma once

#include <functional>
#include <string>

#include "tools/demo-server/DemoServer.h"

namespace demo {

class ShareLinkService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  // `downloadBase` gives the download host's address when a link is made.
  static void installNew(const Route& route, std::function<std::string()> downloadBase);
};

}  // namespace demo
