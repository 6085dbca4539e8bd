// demo::SmsGatewayService: the stand-in of an SMS gateway, so that the app's texts (invitations
// from the address book, say) go somewhere that can be looked at, and never to a real phone.
// On the API host, without a sign-in (a gateway is not the campus server):
//
//   POST "/sms/gateway/messages"  body {"to": ["<number>", ...], "text": "<text>"}: the text is
//                                 kept; answers {"status": "0", "id": <its number>}. A body
//                                 that is not that (no recipient, a recipient that is not a
//                                 non-empty text, no text) is answered 400 {"status": "400"}.
//   GET  "/sms/gateway/messages"  every text kept, oldest first:
//                                 {"status": "0", "messages": [{"id", "to", "text"}, ...]}
//
// Texts are kept for the run only, at most kMaxKept (the oldest go first).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/demo-server/DemoServer.h"

namespace demo {

class SmsGatewayService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kPath = "/sms/gateway/messages";
  static constexpr std::size_t kMaxKept = 1000;

  // A new gateway whose routes keep it alive: the server needs no member for it.
  static void installNew(const Route& route);

  SmsGatewayService();
  void install(const Route& route);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace demo
