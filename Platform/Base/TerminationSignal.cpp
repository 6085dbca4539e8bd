#include "Platform/Base/TerminationSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"

namespace base {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> g_received{0};
std::atomic<bool> g_installed{false};
int g_wakeWrite = -1;  // written once before the handlers are installed, read by them only

void restoreDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

// Only async-signal-safe calls in here: an atomic, write(2), sigaction(2), raise(3).
void onSignal(int signal) {
  int none = 0;
  if (!g_received.compare_exchange_strong(none, signal)) {
    // Asked again while ending: the default action, at once.
    restoreDefault(signal);
    ::raise(signal);
    return;
  }
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_wakeWrite, &byte, 1);
  errno = saved;
}

}  // namespace

bool TerminationSignal::install(std::function<void(int signal)> onRequest) {
  if (g_installed.exchange(true)) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    TLOG_ERROR("termination signals: no pipe (errno %d): they end the program at once", errno);
    return false;
  }
  g_wakeWrite = fds[1];
  const int wakeRead = fds[0];
  // The thread waits for the handler's byte and hands the request to the main loop; it stays
  // blocked in read() for the life of the process when no signal comes.
  std::thread([wakeRead, onRequest = std::move(onRequest)] {
    char byte = 0;
    ssize_t n = 0;
    do {
      n = ::read(wakeRead, &byte, 1);
    } while (n < 0 && errno == EINTR);
    if (n != 1) return;
    const int signal = g_received.load();
    TLOG_INFO("termination signals: signal %d: ending in order", signal);
    MainLoop::current().post([onRequest, signal] {
      if (onRequest) onRequest(signal);
    });
  }).detach();
  for (int signal : kSignals) {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int other : kSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
  }
  return true;
}

int TerminationSignal::received() { return g_received.load(); }

void TerminationSignal::endAsReceived() {
  const int signal = g_received.load();
  if (signal == 0) return;
  std::fflush(nullptr);  // a default action does not flush what the program printed
  restoreDefault(signal);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
}

}  // namespace base
