#include "Platform/Net/XmppStream.h"

#include <strophe.h>
#include <sys/socket.h>

#include <csignal>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Net/XmppInputGuard.h"

namespace net {

namespace {

enum State : int { kDisconnected = 0, kConnecting = 1, kConnected = 2 };

void initializeLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] { xmpp_initialize(); });
}

}  // namespace

void XmppStream::prepareLibrary() { initializeLibraryOnce(); }

struct XmppStream::Impl : std::enable_shared_from_this<Impl> {
  // --- main thread ---
  Callbacks callbacks;

  // --- shared ---
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<std::function<void()>> commands;
  bool stopping = false;
  std::optional<base::PendingWork::Token> attemptToken;
  std::string boundJid;
  std::atomic<int> state{kDisconnected};
  std::atomic<int> attempts{0};
  std::atomic<bool> abandoned{false};

  // --- stream thread ---
  std::thread thread;
  xmpp_ctx_t* ctx = nullptr;
  xmpp_conn_t* conn = nullptr;
  bool releaseConn = false;
  bool requireTls = true;
  bool shuttingDown = false;
  bool authRefused = false;  // the library reported a refused login on this connection
  // Reads what the server sends before the parser does (stream thread only).
  XmppInputGuard guard;
  bool closingForGuard = false;
  std::size_t droppedSeen = 0;  // of the guard's dropped stanzas, those logged
  xmpp_log_t logger{&Impl::onLibraryLog, this};

  // The library's own lines are never written anywhere (they carry stanzas); only the report
  // of a refused login is taken from them, as the connection events do not tell it apart.
  static void onLibraryLog(void* userdata, xmpp_log_level_t, const char*, const char* msg) {
    if (msg == nullptr) return;
    std::string_view text(msg);
    if (text.find("auth failed") != std::string_view::npos ||
        text.find("authentication failed") != std::string_view::npos)
      static_cast<Impl*>(userdata)->authRefused = true;
  }

  void start() {
    thread = std::thread([this] { run(); });
  }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    cv.notify_all();
    if (thread.joinable()) thread.join();
  }

  void enqueue(std::function<void()> command) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      commands.push_back(std::move(command));
    }
    cv.notify_all();
  }

  void run() {
    // The library writes with plain send(): a write to a server that is gone would raise
    // SIGPIPE and end the process. Blocked on this thread, the write fails with EPIPE and the
    // connection ends as after any loss (the signal stays pending here, never delivered).
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    XmppInputGuard::setCurrent(&guard);
    ctx = xmpp_ctx_new(nullptr, &logger);
    for (;;) {
      std::deque<std::function<void()>> batch;
      {
        std::unique_lock<std::mutex> lock(mutex);
        if (conn == nullptr)
          cv.wait(lock, [&] { return stopping || !commands.empty(); });
        if (stopping) break;
        batch.swap(commands);
      }
      for (auto& command : batch) command();
      if (conn != nullptr) xmpp_run_once(ctx, 20);
      if (conn != nullptr && !releaseConn) {
        noteDroppedStanzas();
        closeIfTheGuardSaysSo();
      }
      if (releaseConn && conn != nullptr) {
        xmpp_conn_release(conn);
        conn = nullptr;
      }
      releaseConn = false;
    }
    shuttingDown = true;
    if (conn != nullptr) xmpp_conn_release(conn);
    conn = nullptr;
    xmpp_ctx_free(ctx);
    ctx = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    attemptToken.reset();
  }

  // The library neither bounds what it parses nor ends a stream it could not parse; closing the
  // socket ends the connection the usual way, so `disconnected` follows and the owner connects
  // again as after any loss.
  void closeIfTheGuardSaysSo() {
    if (closingForGuard || !guard.shouldClose()) return;
    closingForGuard = true;
    TLOG_WARN("push stream: closing the connection: %s", closeReason());
    if (guard.socket() >= 0) ::shutdown(guard.socket(), SHUT_RDWR);
  }

  // A stanza over a limit is dropped and the stream goes on: said once per stanza, with why.
  void noteDroppedStanzas() {
    if (guard.droppedStanzas() == droppedSeen) return;
    TLOG_WARN("push stream: dropped %d stanza(s): %s", static_cast<int>(guard.droppedStanzas() - droppedSeen), guard.dropReason());
    droppedSeen = guard.droppedStanzas();
  }

  std::string closeReason() const {
    return guard.tripped() ? guard.reason() : std::string("the server sent what is not XML");
  }

  static int onSocket(xmpp_conn_t*, void* sock) {
    if (XmppInputGuard* g = XmppInputGuard::current()) g->setSocket(*static_cast<int*>(sock));
    return 0;
  }

  // Runs `event` on the main loop unless the stream is gone by then.
  void post(std::function<void(Impl&)> event) {
    if (shuttingDown) return;
    auto token = std::make_shared<base::PendingWork::Token>();
    std::weak_ptr<Impl> weak = weak_from_this();
    base::MainLoop::current().post(weak, [weak, token, event = std::move(event)] {
      if (auto self = weak.lock()) event(*self);
    });
  }

  void endAttempt() {
    std::lock_guard<std::mutex> lock(mutex);
    attemptToken.reset();
  }

  // --- libstrophe callbacks (stream thread) ---
  static void onConnection(xmpp_conn_t* c, xmpp_conn_event_t event, int error,
                           xmpp_stream_error_t* streamError, void* userdata) {
    auto* self = static_cast<Impl*>(userdata);
    if (event == XMPP_CONN_CONNECT) {
      const char* jid = xmpp_conn_get_bound_jid(c);
      {
        std::lock_guard<std::mutex> lock(self->mutex);
        self->boundJid = jid ? jid : "";
      }
      self->state = kConnected;
      self->post([](Impl& s) {
        if (s.callbacks.connected) s.callbacks.connected();
      });
      self->endAttempt();
      return;
    }
    if (event != XMPP_CONN_DISCONNECT && event != XMPP_CONN_FAIL) return;
    const bool wasConnected = self->state == kConnected;
    const bool refused = !wasConnected && !self->abandoned && self->authRefused;
    std::string reason;
    if (self->closingForGuard)
      reason = self->closeReason();
    else if (error != 0)
      reason = std::strerror(error);
    else if (streamError != nullptr)
      reason = "stream error " + std::to_string(static_cast<int>(streamError->type));
    else if (refused)
      reason = "authentication refused";
    {
      std::lock_guard<std::mutex> lock(self->mutex);
      self->boundJid.clear();
    }
    self->state = kDisconnected;
    self->releaseConn = true;
    if (refused) {
      self->post([](Impl& s) {
        if (s.callbacks.authenticationFailed) s.callbacks.authenticationFailed();
      });
    }
    self->post([reason](Impl& s) {
      if (s.callbacks.disconnected) s.callbacks.disconnected(reason);
    });
    self->endAttempt();
  }

  static int onStanza(xmpp_conn_t*, xmpp_stanza_t* stanza, void* userdata) {
    auto* self = static_cast<Impl*>(userdata);
    XmppStanza received;
    if (const char* name = xmpp_stanza_get_name(stanza)) received.name = name;
    if (received.name != "message" && received.name != "presence" && received.name != "iq")
      return 1;
    char* buffer = nullptr;
    std::size_t length = 0;
    if (xmpp_stanza_to_text(stanza, &buffer, &length) != XMPP_EOK) return 1;
    received.xml.assign(buffer, length);
    xmpp_free(self->ctx, buffer);
    if (const char* from = xmpp_stanza_get_from(stanza)) received.from = from;
    self->post([received = std::move(received)](Impl& s) {
      if (s.callbacks.stanzaReceived) s.callbacks.stanzaReceived(received);
    });
    return 1;
  }

  void openConnection(const std::string& jid, const std::string& password, const std::string& host,
                      int port, bool tls, const std::string& caFile) {
    if (conn != nullptr) {  // a previous connection not yet released
      xmpp_conn_release(conn);
      conn = nullptr;
    }
    requireTls = tls;
    authRefused = false;
    guard.reset();
    closingForGuard = false;
    droppedSeen = 0;
    conn = xmpp_conn_new(ctx);
    xmpp_conn_set_sockopt_callback(conn, &Impl::onSocket);
    long flags = XMPP_CONN_FLAG_DISABLE_SM;
    if (tls) flags |= XMPP_CONN_FLAG_MANDATORY_TLS;
    xmpp_conn_set_flags(conn, flags);
    xmpp_conn_set_jid(conn, jid.c_str());
    xmpp_conn_set_pass(conn, password.c_str());
    if (!caFile.empty()) xmpp_conn_set_cafile(conn, caFile.c_str());
    // One handler for every stanza: libstrophe keeps a function only once per user data.
    xmpp_handler_add(conn, &Impl::onStanza, nullptr, nullptr, nullptr, this);
    if (xmpp_connect_client(conn, host.c_str(), static_cast<unsigned short>(port),
                            &Impl::onConnection, this) != XMPP_EOK) {
      state = kDisconnected;
      xmpp_conn_release(conn);
      conn = nullptr;
      post([](Impl& s) {
        if (s.callbacks.disconnected) s.callbacks.disconnected("connect failed");
      });
      endAttempt();
    }
  }
};

XmppStream::XmppStream() : impl_(std::make_shared<Impl>()) {
  initializeLibraryOnce();
  impl_->start();
}

XmppStream::~XmppStream() { impl_->stop(); }

void XmppStream::setCallbacks(Callbacks callbacks) { impl_->callbacks = std::move(callbacks); }

void XmppStream::setHostName(std::string host) { host_ = std::move(host); }

bool XmppStream::isLoopbackHostName(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  // 127.0.0.0/8 as a dotted quad.
  unsigned a = 0, b = 0, c = 0, d = 0;
  char tail = 0;
  return std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a == 127 && b < 256 && c < 256 &&
         d < 256;
}

bool XmppStream::connect(const std::string& jid, const std::string& password, std::string* error) {
  auto fail = [&](const char* reason) {
    if (error) *error = reason;
    return false;
  };
  if (jid.empty() || password.empty()) return fail("JID and password must be set");
  int expected = kDisconnected;
  if (!impl_->state.compare_exchange_strong(expected, kConnecting))
    return fail(expected == kConnected ? "already connected" : "already connecting");
  impl_->abandoned = false;
  impl_->attempts++;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->attemptToken.emplace();
  }
  // A password goes in the clear only to this machine: any other host gets TLS, whatever the
  // setting says.
  const bool tls = requireTls_ || !isLoopbackHostName(host_);
  if (tls && !requireTls_) TLOG_WARN("push stream: plain login refused for a host that is not loopback; TLS required");
  Impl* impl = impl_.get();
  impl_->enqueue([impl, jid, password, host = host_, port = port_, tls,
                  ca = caFile_] { impl->openConnection(jid, password, host, port, tls, ca); });
  return true;
}

void XmppStream::disconnect() {
  if (isDisconnected()) return;
  impl_->abandoned = true;
  Impl* impl = impl_.get();
  impl_->enqueue([impl] {
    if (impl->conn != nullptr && !impl->releaseConn) xmpp_disconnect(impl->conn);
  });
}

void XmppStream::sendRaw(std::string xml) {
  Impl* impl = impl_.get();
  // Work in flight until the stream thread's turn that writes it has run (the batch holding the
  // command ends after its xmpp_run_once): a stanza sent as the program ends (a call's hang-up)
  // leaves before the stream is stopped.
  auto token = std::make_shared<base::PendingWork::Token>();
  impl_->enqueue([impl, token, xml = std::move(xml)] {
    if (impl->conn != nullptr && impl->state == kConnected)
      xmpp_send_raw(impl->conn, xml.data(), xml.size());
  });
}

bool XmppStream::isConnecting() const { return impl_->state == kConnecting; }
bool XmppStream::isConnected() const { return impl_->state == kConnected; }

std::string XmppStream::myJID() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->boundJid;
}

int XmppStream::connectAttempts() const { return impl_->attempts; }

}  // namespace net
