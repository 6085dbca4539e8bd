#include "Platform/Base/PendingWork.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Platform/Base/MainLoop.h"

namespace base {
namespace {

std::mutex& countMutex() {
  static auto* m = new std::mutex;  // outlives every thread that may still end work at exit
  return *m;
}
std::condition_variable& countChanged() {
  static auto* cv = new std::condition_variable;
  return *cv;
}
// The count moves without the mutex: work begins and ends on every request, and only a test
// waits for it. A waiter counts itself in `g_waiters` before it reads the count, and a change
// reads `g_waiters` after it wrote the count (both sequentially consistent), so either the
// waiter sees the new count or the change sees the waiter and wakes it under the mutex.
std::atomic<int> g_count{0};
std::atomic<int> g_sessions{0};
std::atomic<int> g_waiters{0};

void countMoved() {
  if (g_waiters.load() == 0) return;
  { std::lock_guard<std::mutex> lock(countMutex()); }  // a waiter is checking or waiting
  countChanged().notify_all();
}

}  // namespace

// A session is counted as work before it is counted as a session, and stops being a session
// before it stops being work: count() - sessionCount() may read a session as work for an
// instant, never work as nothing.
PendingWork::Token::Token(Kind kind) : held_(true), kind_(kind) {
  PendingWork::begin();
  if (kind_ == Kind::Session) ++g_sessions;
}

PendingWork::Token::~Token() { release(); }

PendingWork::Token::Token(Token&& other) noexcept : held_(other.held_), kind_(other.kind_) { other.held_ = false; }

PendingWork::Token& PendingWork::Token::operator=(Token&& other) noexcept {
  if (this != &other) {
    release();
    held_ = other.held_;
    kind_ = other.kind_;
    other.held_ = false;
  }
  return *this;
}

void PendingWork::Token::release() {
  if (!held_) return;
  held_ = false;
  if (kind_ == Kind::Session) --g_sessions;
  PendingWork::end();
}

int PendingWork::count() { return g_count.load(); }

int PendingWork::sessionCount() { return g_sessions.load(); }

int PendingWork::waitForChange(int seen, double realSeconds) {
  std::unique_lock<std::mutex> lock(countMutex());
  if (realSeconds > 0) {
    ++g_waiters;
    countChanged().wait_for(lock, std::chrono::duration<double>(realSeconds),
                            [seen] { return g_count.load() != seen; });
    --g_waiters;
  }
  return g_count.load();
}

void PendingWork::begin() {
  ++g_count;
  countMoved();
}

void PendingWork::end() {
  const int left = --g_count;
  countMoved();
  // A main loop waiting for work to come back re-checks whether it may move on, which it may
  // only once nothing is left.
  if (left == 0) MainLoop::current().wakeUp();
}

}  // namespace base
