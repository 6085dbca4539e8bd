// The demo server as a program:
//   demo-server --port 8443 --http-port 8080 --cert-dir DIR [--files DIR] [--fixtures DIR]
//               [--services-dir DIR] [--announce-fd N] [--state FILE [--reset-state]]
// Runs until SIGINT or SIGTERM. With --services-dir it also runs the push server (Prosody, every
// sample account and the push service account registered) and the STUN/TURN server (coturn),
// each in a folder of its own under DIR, and pushes what one sample account writes for another
// through the push server; a server whose program is not installed is left out with one line
// on stderr. With --announce-fd (the program starting it as its child, see DemoServerProcess)
// it writes where everything listens to fd N once it does, and also ends when the process that
// started it ends. Its servers end with it, however it ends. With --state it keeps what users
// change (registrations, passwords, profiles) in FILE between runs; --reset-state forgets it.
// The sample data's times are moved to its start (demo::SampleTimes). With TABRIN_DEMO_GUIDANCE=on
// in its environment (which the program passes on to the demo environment it starts), the
// navigation reply after a login names the guidance page, as a test's switch does in-process.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/MainLoop.h"
#include "tools/demo-server/DemoPushes.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoServerProcess.h"
#include "tools/demo-server/ProsodyServer.h"
#include "tools/demo-server/TurnServer.h"

namespace {

constexpr const char* kPushUser = "push";
constexpr const char* kLoopback = "127.0.0.1";

void usage() {
  std::fprintf(stderr,
               "usage: demo-server [--port N] [--http-port N] [--cert-dir DIR] [--files DIR] "
               "[--fixtures DIR] [--services-dir DIR] [--announce-fd N] [--state FILE [--reset-state]]\n");
}

bool parsePort(const char* text, int* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || v < 0 || v > 65535) return false;
  *out = static_cast<int>(v);
  return true;
}

// The push and STUN/TURN servers of the run; either may be missing.
struct Services {
  std::unique_ptr<demo::ProsodyServer> prosody;
  std::unique_ptr<demo::TurnServer> turn;
  std::string pushPassword;

  void start(const std::string& dir) {
    std::string error;
    if (!demo::ProsodyServer::available()) {
      std::fprintf(stderr, "demo-server: prosody is not installed (scripts/install-deps installs it): no pushes\n");
    } else {
      prosody = std::make_unique<demo::ProsodyServer>(dir + "/prosody");
      pushPassword = base::Crypto::uuidString();  // made for the run, never stored elsewhere
      prosody->addAccount(kPushUser, pushPassword);
      if (!prosody->start(&error)) {
        std::fprintf(stderr, "demo-server: the push server did not start: %s: no pushes\n", error.c_str());
        prosody.reset();
      }
    }
    if (!demo::TurnServer::available()) {
      std::fprintf(stderr, "demo-server: turnserver is not installed (scripts/install-deps installs coturn): no STUN/TURN\n");
      return;
    }
    turn = std::make_unique<demo::TurnServer>(dir + "/coturn");
    if (!turn->start(&error)) {
      std::fprintf(stderr, "demo-server: the STUN/TURN server did not start: %s\n", error.c_str());
      turn.reset();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  demo::DemoServer::Options options;
  int announceFd = -1;
  std::string servicesDir;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--reset-state") {
      options.resetState = true;
      continue;
    }
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) {
      usage();
      return 2;
    }
    if (arg == "--port") {
      if (!parsePort(value, &options.httpsPort)) return usage(), 2;
    } else if (arg == "--http-port") {
      if (!parsePort(value, &options.httpPort)) return usage(), 2;
    } else if (arg == "--cert-dir") {
      options.certDir = value;
    } else if (arg == "--files") {
      options.filesDir = value;
    } else if (arg == "--fixtures") {
      options.fixturesDir = value;
    } else if (arg == "--state") {
      options.stateFile = value;
    } else if (arg == "--services-dir") {
      servicesDir = value;
    } else if (arg == "--announce-fd") {
      if (!parsePort(value, &announceFd) || announceFd < 3) return usage(), 2;
    } else {
      usage();
      return 2;
    }
    ++i;
  }
  if (options.certDir.empty()) options.certDir = "demo-certs";
  // The sample data is served dated from this start (its newest posts minutes old), from a copy
  // beside the run's other files.
  options.sampleTimesDir = (servicesDir.empty() ? options.certDir : servicesDir) + "/sample-data";

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // the server threads inherit the mask
  // A child's SIGTERM (taken by sigwait below) when its parent ends; a parent gone before this
  // shows as the failed write of the announcement.
  if (announceFd >= 0) prctl(PR_SET_PDEATHSIG, SIGTERM);
  std::signal(SIGPIPE, SIG_IGN);

  // The push stream's events come back on the main loop, which this thread runs.
  auto& loop = base::MainLoop::current();
  loop.bindToCurrentThread();

  // Started from this thread, which lives until the end: the servers end with it.
  Services services;
  if (!servicesDir.empty()) services.start(servicesDir);
  demo::DemoServer server(options);
  if (!server.start()) return 1;
  if (const char* guidance = std::getenv("TABRIN_DEMO_GUIDANCE"); guidance && std::strcmp(guidance, "on") == 0)
    server.setGuidanceShown(true);
  std::unique_ptr<demo::DemoPushes> pushes;
  if (services.prosody) {
    constexpr double kPushLoginSeconds = 60;
    pushes = std::make_unique<demo::DemoPushes>(
        server, demo::PushSender::Options{kLoopback, services.prosody->port(), kPushUser, services.pushPassword});
    std::string error;
    if (!pushes->start(kPushLoginSeconds, &error)) {
      std::fprintf(stderr, "demo-server: %s: no pushes\n", error.c_str());
      pushes.reset();
      services.prosody.reset();
    }
  }
  demo::DemoServerProcess::Announcement where{server.apiBase(), server.downloadBase(), server.caCertPath(),
                                              server.accounts()};
  where.carrierCertPath = server.carrierCertificatePath();
  where.mapKey = server.mapKey();
  if (double lat = 0, lng = 0; server.samplePosition(&lat, &lng)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", lat);
    where.sampleLatitude = text;
    std::snprintf(text, sizeof text, "%.7g", lng);
    where.sampleLongitude = text;
  }
  if (services.prosody) {
    // The sample accounts log in to the push server with their own passwords.
    // (A password set in an earlier run is known only as its digest: that account has none.)
    for (const auto& account : where.accounts) {
      if (!account.password.empty()) services.prosody->addAccount(account.userId, account.password);
    }
    where.pushHost = kLoopback;
    where.pushPort = services.prosody->port();
    where.pushSender = std::string(kPushUser) + "@" + demo::ProsodyServer::kDomain;
  }
  if (services.turn) {
    where.turnHost = kLoopback;
    where.turnPort = services.turn->port();
    where.turnRealm = demo::TurnServer::kRealm;
    where.turnUser = services.turn->user();
    where.turnPassword = services.turn->password();
  }
  if (announceFd >= 0) {
    const std::string line = demo::DemoServerProcess::writeAnnouncement(where) + "\n";
    const bool told = write(announceFd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(announceFd);
    if (!told) {
      server.stop();
      return 1;
    }
  } else {
    std::printf("demo-server: API %s (trust %s), downloads %s\n", server.apiBase().c_str(),
                server.caCertPath().c_str(), server.downloadBase().c_str());
    if (services.prosody) std::printf("demo-server: push server 127.0.0.1:%d\n", where.pushPort);
    if (services.turn) std::printf("demo-server: STUN/TURN 127.0.0.1:%d\n", where.turnPort);
    std::fflush(stdout);
  }
  std::thread waiter([&] {
    int received = 0;
    sigwait(&signals, &received);
    loop.post([&] { loop.quit(); });
  });
  loop.run();
  waiter.join();
  server.stop();
  pushes.reset();
  return 0;
}
