// The demo server as a program:
//   demo-server --port 8443 --http-port 8080 --cert-dir DIR [--files DIR] [--fixtures DIR]
//               [--announce-fd N]
// Runs until SIGINT or SIGTERM. With --announce-fd (the program starting it as its child, see
// DemoServerProcess) it writes where it listens to fd N once it does, and also ends when the
// process that started it ends.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoServerProcess.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: demo-server [--port N] [--http-port N] [--cert-dir DIR] [--files DIR] "
               "[--fixtures DIR] [--announce-fd N]\n");
}

bool parsePort(const char* text, int* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || v < 0 || v > 65535) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  demo::DemoServer::Options options;
  int announceFd = -1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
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
    } else if (arg == "--announce-fd") {
      if (!parsePort(value, &announceFd) || announceFd < 3) return usage(), 2;
    } else {
      usage();
      return 2;
    }
    ++i;
  }
  if (options.certDir.empty()) options.certDir = "demo-certs";

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // the server threads inherit the mask
  // A child's SIGTERM (taken by sigwait below) when its parent ends; a parent gone before this
  // shows as the failed write of the announcement.
  if (announceFd >= 0) prctl(PR_SET_PDEATHSIG, SIGTERM);

  demo::DemoServer server(options);
  if (!server.start()) return 1;
  if (announceFd >= 0) {
    std::signal(SIGPIPE, SIG_IGN);
    const std::string line = demo::DemoServerProcess::writeAnnouncement(
        {server.apiBase(), server.downloadBase(), server.caCertPath(), server.accounts()}) + "\n";
    const bool told = write(announceFd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(announceFd);
    if (!told) {
      server.stop();
      return 1;
    }
  } else {
    std::printf("demo-server: API %s (trust %s), downloads %s\n", server.apiBase().c_str(),
                server.caCertPath().c_str(), server.downloadBase().c_str());
    std::fflush(stdout);
  }
  int received = 0;
  sigwait(&signals, &received);
  server.stop();
  return 0;
}
