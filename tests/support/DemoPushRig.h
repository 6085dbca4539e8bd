// The demo server with its pushes through a real Prosody on loopback, for the tests of what one
// sample account's write pushes to another: Prosody with the service account and the accounts
// taking part, the demo server on a free HTTPS port, its pushes as the service account, and a
// client that trusts the server's authority; and an account's push-channel connection.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/XmppStream.h"
#include "tools/demo-server/DemoPushes.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/ProsodyServer.h"

namespace testsupport {

struct SampleAccount {
  const char* userId;
  const char* password;
};
// The sample accounts of fixtures/accounts.json that the push tests use.
inline constexpr SampleAccount kFirstAccount{"20001", "demo-apple-11"};
inline constexpr SampleAccount kSecondAccount{"20002", "demo-pear-22"};
inline constexpr SampleAccount kThirdAccount{"20003", "demo-plum-33"};

// A sample account's push-channel connection, available as the app makes it; the messages it
// hears.
struct PushListener {
  std::shared_ptr<net::XmppStream> stream = base::make<net::XmppStream>();
  std::vector<net::XmppStanza> messages;
  bool connected = false;
  std::string reason;  // of the last disconnection

  explicit PushListener(int port) {
    stream->setHostPort(port);
    stream->setRequireTls(false);
    net::XmppStream::Callbacks callbacks;
    callbacks.connected = [this] {
      connected = true;
      stream->sendRaw("<presence><show>chat</show></presence>");
    };
    callbacks.disconnected = [this](const std::string& why) { reason = why; };
    callbacks.stanzaReceived = [this](const net::XmppStanza& s) {
      if (s.name == "message") messages.push_back(s);
    };
    stream->setCallbacks(std::move(callbacks));
  }
  ~PushListener() { stream->setCallbacks({}); }
};

struct DemoPushRig {
  std::unique_ptr<demo::ProsodyServer> prosody;
  std::unique_ptr<demo::DemoServer> server;
  std::unique_ptr<demo::DemoPushes> pushes;
  std::unique_ptr<net::HttpClient> client;

  // Starts everything in `dir`; false with `error` set when a part does not start.
  bool start(const std::string& dir, std::initializer_list<SampleAccount> accounts, double cap,
             std::string* error) {
    prosody = std::make_unique<demo::ProsodyServer>(dir + "/prosody");
    prosody->addAccount("push", "pw-push");
    for (const auto& a : accounts) prosody->addAccount(a.userId, a.password);
    if (!prosody->start(error)) return false;
    demo::DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = -1;
    options.certDir = dir + "/certs";
    server = std::make_unique<demo::DemoServer>(options);
    if (!server->start()) {
      *error = "the demo server did not start";
      return false;
    }
    pushes = std::make_unique<demo::DemoPushes>(
        *server, demo::PushSender::Options{"127.0.0.1", prosody->port(), "push", "pw-push"});
    if (!pushes->start(cap, error)) return false;
    client = std::make_unique<net::HttpClient>();
    client->setExtraCaFile(server->caCertPath());
    return true;
  }
  // In the order that lets each part see the next one still running.
  void stop() {
    client.reset();
    server.reset();
    pushes.reset();
    prosody.reset();
  }
};

}  // namespace testsupport
