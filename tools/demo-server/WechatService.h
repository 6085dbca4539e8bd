// demo::WechatService: the stand-in of the messaging app that the share pad sends web pages
// to, on the API host without a sign-in (the messaging app is not the campus server). The
// app's setting "wechat_stand_in" names "<API base>/outside/wechat".
//
//   POST "/outside/wechat/sendmessage"  multipart or url-encoded form: "scene" (0 a chat, 1
//        moments), "title", "description", "webpageUrl", optional file "thumb" (PNG). The
//        message is kept and answered {"errCode": 0}; a scene other than 0 or 1, or neither a
//        title nor a description, is answered {"errCode": -3} (send failed) and kept nowhere.
//   GET  "/outside/wechat/messages"  every message kept, oldest first:
//        {"messages": [{"scene", "title", "description", "webpageUrl", "thumbBytes"}, ...]}
//
// Messages are kept for the run only, at most kMaxKept (the oldest go first).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "tools/demo-server/DemoServer.h"

namespace demo {

class WechatService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kBase = "/outside/wechat";
  static constexpr std::size_t kMaxKept = 200;

  // A new stand-in whose routes keep it alive.
  static void installNew(const Route& route);
};

}  // namespace demo
