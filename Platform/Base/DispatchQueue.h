// base::DispatchQueue: where work runs off (or back onto) the main thread.
//
//   Serial queues   create("requestQueue") or named("databaseQueue"): FIFO, one task at a
//                   time, each on a thread of its own.
//   Global queues   global(Priority::Default|Low|Background): a small shared pool of threads;
//                   tasks may run concurrently; higher priorities are taken first.
//   Main queue      main(): the main loop (async = MainLoop::post).
//
// Every task queued or running on a serial or global queue counts as base::PendingWork, so a
// test's task environment waits for it instead of jumping virtual time.
//
// sync() and the deadlock rule
//   - onto the queue the caller is running on (or main from the main thread): runs inline;
//   - onto a global queue: runs inline on the calling thread (nothing to wait for);
//   - onto a serial queue or main from elsewhere: queued and the caller blocks until it ran,
//     unless the target is (directly or through a chain of blocked sync calls) waiting for
//     the caller's own queue. That would deadlock: it is refused, logged, and sync() returns
//     false without running the task. In particular a worker queue's sync onto main is refused
//     while the main thread is blocked in a sync onto that worker queue.
//   - onto main while no thread has bound the main loop: refused (nothing would run it).
//   A task that was dropped before running (main loop unbound) also makes sync() return false.
//
// after(delay, task) measures the delay on the main loop's clock (virtual in tests) for every
// queue, then queues the task on its queue; the wait is a main-loop delayed call.
//
// Lifetime: a queue from create() stops when its last reference goes: the tasks already
// queued still run, in order, then its thread is joined (or detached, when the last
// reference is dropped on the queue's own thread). Queues from named(), global() and main()
// live for the whole process.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace base {

class DispatchQueue {
 public:
  using Task = std::function<void()>;
  enum class Priority { Default, Low, Background };

  // A new serial queue with its own thread.
  static std::shared_ptr<DispatchQueue> create(const std::string& label);
  // The process-wide serial queue with this label, created on first use.
  static std::shared_ptr<DispatchQueue> named(const std::string& label);
  static std::shared_ptr<DispatchQueue> global(Priority priority = Priority::Default);
  static std::shared_ptr<DispatchQueue> main();

  // The queue whose task is running on the calling thread (main() on the main thread while
  // it is bound); null on any other thread.
  static std::shared_ptr<DispatchQueue> currentQueue();

  const std::string& label() const;
  bool isSerial() const;
  bool isMain() const;
  // True while the calling thread is running a task of this queue (for main(): is the main
  // thread).
  bool isCurrent() const;

  // Queues a task. An empty task is ignored.
  void async(Task task);
  // A serial queue's count of tasks queued so far (async, sync and after), the one just queued
  // included; 0 for the global and main queues. A caller that queued a task and finds the count
  // unchanged later knows that nothing was queued behind it (see asyncCounted).
  std::uint64_t queuedCount() const;
  // async(), answering the queued count with this task (0 when it was not queued, or for the
  // global and main queues).
  std::uint64_t asyncCounted(Task task);
  // Runs a task and waits for it (see the deadlock rule above). True when it ran.
  bool sync(const Task& task);
  // Queues a task after `delay` seconds of main-loop time.
  void after(double delay, Task task);

  ~DispatchQueue();
  DispatchQueue(const DispatchQueue&) = delete;
  DispatchQueue& operator=(const DispatchQueue&) = delete;

  struct State;  // internal

 private:
  explicit DispatchQueue(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

// Once-only initialisation, safe from any thread (a singleton's first use).
//   static base::DispatchOnce once;
//   once([] { ... });
class DispatchOnce {
 public:
  template <class F>
  void operator()(F&& f) {
    std::call_once(flag_, std::forward<F>(f));
  }

 private:
  std::once_flag flag_;
};

}  // namespace base
