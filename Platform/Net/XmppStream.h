// net::XmppStream: one XMPP client connection on libstrophe, run on a thread of its own.
//
//   auto stream = base::make<net::XmppStream>();
//   stream->setHostName("127.0.0.1");
//   stream->setCallbacks({.connected = [] { ... }, .stanzaReceived = [](const XmppStanza& s) {}});
//   stream->connect("20001@tabrin/iphone_1", password);
//
// connect() opens the socket, secures it, authenticates and binds the resource; `connected`
// comes once all of that succeeded. A password the server refuses gives `authenticationFailed`
// followed by `disconnected`. Every callback runs on the main loop, in the order the events
// happened, and never after the stream is gone.
//
// TLS is required unless setRequireTls(false), which holds only for a loopback host (tests and
// the demo on this machine): a password never goes in the clear to any other host. A server
// that offers no STARTTLS, or a certificate that does not verify for the host, ends the
// attempt. The stream
// never writes stanzas or the password to the log.
//
// While an attempt is in flight, and while an event waits for the main loop, the stream holds a
// base::PendingWork token, so a test's task environment waits for the network instead of
// jumping virtual time. A connected, idle stream holds none.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"

namespace net {

// A received top-level stanza: its element name ("message", "presence", "iq"), its "from"
// attribute ("" when absent) and its compact XML text.
struct XmppStanza {
  std::string name;
  std::string from;
  std::string xml;
};

class XmppStream : public base::Object {
 public:
  struct Callbacks {
    std::function<void()> connected;
    std::function<void()> authenticationFailed;
    // After a connection ended or an attempt failed; the reason, "" for a clean close.
    std::function<void(const std::string& reason)> disconnected;
    std::function<void(const XmppStanza& stanza)> stanzaReceived;
  };

  XmppStream();
  // Closes the connection without further callbacks and joins the thread.
  ~XmppStream() override;

  // Main thread only.
  void setCallbacks(Callbacks callbacks);
  void setHostName(std::string host);
  const std::string& hostName() const { return host_; }
  void setHostPort(int port) { port_ = port; }
  int hostPort() const { return port_; }
  void setRequireTls(bool require) { requireTls_ = require; }
  bool requireTls() const { return requireTls_; }
  // 127.0.0.0/8, "::1" and "localhost".
  static bool isLoopbackHostName(const std::string& host);
  // Sets up the protocol library and its TLS library, once per process (the first stream does
  // it otherwise). Any thread: a launch does it on a worker.
  static void prepareLibrary();
  // An authority file (PEM) trusted in addition to the system store; "" for none.
  void setCaFile(std::string path) { caFile_ = std::move(path); }

  // Starts an attempt. False (with the reason) when an attempt is already in flight or the
  // stream is connected, or when the JID or the password is empty.
  bool connect(const std::string& jid, const std::string& password, std::string* error = nullptr);
  // Closes the connection (stanzas sent before it go out first) or abandons the attempt. A
  // `disconnected` callback follows when there was something to close.
  void disconnect();
  // Sends the XML text of one stanza; dropped when the stream is not connected.
  void sendRaw(std::string xml);

  bool isConnecting() const;
  bool isConnected() const;
  bool isDisconnected() const { return !isConnecting() && !isConnected(); }
  // The full JID the server bound, "" until connected.
  std::string myJID() const;
  // Attempts started over the stream's life (tests check that no retry happened).
  int connectAttempts() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
  std::string host_ = "127.0.0.1";
  int port_ = 5222;
  bool requireTls_ = true;
  std::string caFile_;
};

}  // namespace net
