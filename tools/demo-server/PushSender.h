// demo::PushSender: the demo server's service account on the push server. A write of one
// sample account that another should hear of becomes one message stanza from this account to
// the other's bare JID, in the form the app's push channel reads:
//
//   <message to="20002@tabrin" type="normal"><pm xmlns="urn:tabrin:push"/><event>JSON</event></message>
//
// The element names the push kind ("pm" personal message, "fr" friend, "nt" notice); the
// `event` child carries the payload. The app takes push kinds only from this account (its
// setting "xmpp_push_sender"). A push to a user who is not online waits on the server
// (demo::ProsodyServer keeps offline messages) and comes at the user's next login.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"

namespace net {
class XmppStream;
}

namespace demo {

class PushSender {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: no push server, nothing is sent
    std::string user = "push";
    std::string password;
  };

  explicit PushSender(Options options);
  ~PushSender();
  PushSender(const PushSender&) = delete;
  PushSender& operator=(const PushSender&) = delete;

  // Logs in; true once connected (real seconds up to `ceilingSeconds`). Main thread.
  bool connect(double ceilingSeconds, std::string* error);
  // One push to the user; false when the sender is not connected. Any thread.
  bool push(const std::string& userId, const std::string& kind, const base::Value& payload);
  // The stanza push() sends.
  static std::string stanza(const std::string& userId, const std::string& kind,
                            const base::Value& payload);
  // "push@tabrin": the bare JID the app's "xmpp_push_sender" names.
  std::string bareJid() const;
  // Pushes sent since the start.
  int sent() const;

 private:
  Options options_;
  std::shared_ptr<net::XmppStream> stream_;
  struct Counter;
  std::unique_ptr<Counter> counter_;
};

}  // namespace demo
