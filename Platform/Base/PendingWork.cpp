#include "Platform/Base/PendingWork.h"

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
int g_count = 0;

}  // namespace

PendingWork::Token::Token() : held_(true) { PendingWork::begin(); }

PendingWork::Token::~Token() { release(); }

PendingWork::Token::Token(Token&& other) noexcept : held_(other.held_) { other.held_ = false; }

PendingWork::Token& PendingWork::Token::operator=(Token&& other) noexcept {
  if (this != &other) {
    release();
    held_ = other.held_;
    other.held_ = false;
  }
  return *this;
}

void PendingWork::Token::release() {
  if (!held_) return;
  held_ = false;
  PendingWork::end();
}

int PendingWork::count() {
  std::lock_guard<std::mutex> lock(countMutex());
  return g_count;
}

int PendingWork::waitForChange(int seen, double realSeconds) {
  std::unique_lock<std::mutex> lock(countMutex());
  if (realSeconds > 0) {
    countChanged().wait_for(lock, std::chrono::duration<double>(realSeconds),
                            [seen] { return g_count != seen; });
  }
  return g_count;
}

void PendingWork::begin() {
  {
    std::lock_guard<std::mutex> lock(countMutex());
    ++g_count;
  }
  countChanged().notify_all();
}

void PendingWork::end() {
  {
    std::lock_guard<std::mutex> lock(countMutex());
    --g_count;
  }
  countChanged().notify_all();
  // A main loop waiting for work to come back re-checks whether it may move on.
  MainLoop::current().wakeUp();
}

}  // namespace base
