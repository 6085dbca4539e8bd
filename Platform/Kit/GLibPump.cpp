#include "Platform/Kit/GLibPump.h"

#include <glib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Base/MainLoop.h"

namespace ui {

namespace {

struct Pump {
  std::mutex mutex;
  std::condition_variable wake;
  // Handed from the main thread to the poller: what to wait on and for how long.
  std::vector<GPollFD> fds;
  int timeoutMs = -1;
  bool request = false;
  // The poller is inside poll() with an older set (a new set must interrupt it).
  bool polling = false;
  // A turn is posted and has not run yet.
  std::atomic<bool> turnPosted{false};
  int kickFd = -1;
  std::thread poller;

  void postTurn() {
    if (turnPosted.exchange(true)) return;
    // A test's environment may drop the task unrun at its end: the flag must come back then too.
    struct Unmark {
      Pump* p = nullptr;
      ~Unmark() {
        if (p) p->turnPosted = false;
      }
    };
    auto unmark = std::make_shared<Unmark>();
    unmark->p = this;
    base::MainLoop::current().post([this, unmark] {
      turnPosted = false;
      turn();
    });
  }

  // Main thread.
  void turn() {
    GMainContext* ctx = g_main_context_default();
    // What is ready now (bounded: an engine that always has work must not starve the app).
    for (int i = 0; i < 64 && g_main_context_iteration(ctx, FALSE); ++i) {
    }
    if (!g_main_context_acquire(ctx)) {
      postTurn();
      return;
    }
    gint priority = 0;
    g_main_context_prepare(ctx, &priority);
    std::vector<GPollFD> next(16);
    gint timeout = -1;
    gint n = g_main_context_query(ctx, priority, &timeout, next.data(), static_cast<gint>(next.size()));
    if (n > static_cast<gint>(next.size())) {
      next.resize(static_cast<std::size_t>(n));
      n = g_main_context_query(ctx, priority, &timeout, next.data(), n);
    }
    next.resize(static_cast<std::size_t>(n));
    for (auto& f : next) f.revents = 0;
    bool ready = g_main_context_check(ctx, priority, next.data(), n);
    g_main_context_release(ctx);
    if (ready || timeout == 0) {
      postTurn();
      return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    fds = std::move(next);
    timeoutMs = timeout;
    request = true;
    if (polling) {
      uint64_t one = 1;
      (void)!::write(kickFd, &one, sizeof one);
    }
    wake.notify_one();
  }

  // The poller thread.
  void run() {
    for (;;) {
      std::vector<GPollFD> mine;
      int timeout;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return request; });
        request = false;
        polling = true;
        mine = fds;
        timeout = timeoutMs;
      }
      std::vector<pollfd> p;
      p.reserve(mine.size() + 1);
      for (const auto& f : mine) p.push_back(pollfd{f.fd, static_cast<short>(f.events), 0});
      p.push_back(pollfd{kickFd, POLLIN, 0});
      int r = ::poll(p.data(), p.size(), timeout);
      if (r > 0 && (p.back().revents & POLLIN)) {
        uint64_t v;
        (void)!::read(kickFd, &v, sizeof v);
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        polling = false;
      }
      postTurn();
    }
  }
};

Pump* pump = nullptr;

}  // namespace

void GLibPump::start() {
  if (pump) return;
  pump = new Pump;  // lives as long as the process: its thread never ends
  pump->kickFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  pump->poller = std::thread([] { pump->run(); });
  pump->poller.detach();
  pump->postTurn();
}

bool GLibPump::isRunning() { return pump != nullptr; }

void GLibPump::kick() {
  if (!pump) return;
  uint64_t one = 1;
  (void)!::write(pump->kickFd, &one, sizeof one);
  pump->postTurn();
}

void GLibPump::iterate(bool mayBlock) { g_main_context_iteration(g_main_context_default(), mayBlock); }

}  // namespace ui
