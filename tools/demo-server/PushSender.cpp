/*
 * Sends pushes to one user at a time through a single XMPP stream. connect() has to succeed first:
 * it creates the stream on its first call and keeps it in stream_ for later calls, and push()
 * refuses while that stream is absent or not connected. stanza() builds the XML text that push()
 * hands over.
 */
#include "tools/demo-server/PushSender.h"

#include <unistd.h>

#include <atomic>
#include <chrono>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Net/XmppStream.h"
#include "tools/demo-server/ProsodyServer.h"

namespace demo {

struct PushSender::Counter {
  std::atomic<int> sent{0};
};

PushSender::PushSender(Options options)
    : options_(std::move(options)), counter_(std::make_unique<Counter>()) {}

PushSender::~PushSender() {
  if (stream_) {
    // Callbacks are emptied before disconnecting, so the closing stream has no handler left to run
    // while this object goes away.
    stream_->setCallbacks({});
    stream_->disconnect();
  }
}

std::string PushSender::bareJid() const { return options_.user + "@" + ProsodyServer::kDomain; }

bool PushSender::connect(double ceilingSeconds, std::string* error) {
  if (options_.port <= 0) {
    *error = "no push server";
    return false;
  }
  if (!stream_) {
    stream_ = base::make<net::XmppStream>();
    stream_->setHostName(options_.host);
    stream_->setHostPort(options_.port);
    stream_->setRequireTls(false);  // the loopback push server of the demo
  }
  // A stream still connected from an earlier call is kept, and the wait below ends at once.
  if (!stream_->isConnected() &&
      !stream_->connect(bareJid() + "/demo-server", options_.password, error)) {
    return false;
  }
  // The stream's own thread connects; its events reach the main loop, which may not run yet.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(ceilingSeconds);
  while (!stream_->isConnected()) {
    // A dropped stream ends the wait early instead of using up the ceiling.
    if (std::chrono::steady_clock::now() > deadline || stream_->isDisconnected()) {
      *error = "the push service account could not log in to " + options_.host + ":" +
               std::to_string(options_.port);
      return false;
    }
    ::usleep(10000);
  }
  return true;
}

std::string PushSender::stanza(const std::string& userId, const std::string& kind,
                               const base::Value& payload) {
  // Recipient and JSON are escaped, so quotes or angle brackets in them stay text; kind becomes
  // the element name as it stands and must be a valid one.
  return "<message to=\"" + base::escapeHtml(userId + "@" + ProsodyServer::kDomain) +
         "\" type=\"normal\"><" + kind + " xmlns=\"urn:tabrin:push\"/><event>" +
         base::escapeHtml(base::Json::write(payload)) + "</event></message>";
}

bool PushSender::push(const std::string& userId, const std::string& kind, const base::Value& payload) {
  if (!stream_ || !stream_->isConnected()) {
    TLOG_WARN("demo-server: push %@ to %@ not sent: no push server", kind, userId);
    return false;
  }
  stream_->sendRaw(stanza(userId, kind, payload));
  // Counts stanzas handed to the stream, not deliveries.
  counter_->sent++;
  TLOG_INFO("demo-server: pushed %@ to %@", kind, userId);
  return true;
}

int PushSender::sent() const { return counter_->sent; }

}  // namespace demo
