#include "Platform/Base/DispatchQueue.h"

#include <pthread.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"

namespace base {
namespace {

constexpr int kGlobalThreads = 4;
constexpr int kMaxWaitChain = 64;

// A queued task and its place in the pending-work count (queued or running).
struct Job {
  DispatchQueue::Task task;
  PendingWork::Token token;
};

void runJob(Job& job) {
  job.task();
  job.task = nullptr;  // captures go before the count drops
  job.token.release();
}

void nameThread(const std::string& label) {
  std::string name = label.substr(0, 15);  // the kernel keeps 15 bytes
  pthread_setname_np(pthread_self(), name.c_str());
}

// Signals a blocked sync() caller when the last copy of its task is destroyed, whether it
// ran or was dropped unrun.
struct SyncWait {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool ran = false;
};
struct SyncFinisher {
  explicit SyncFinisher(std::shared_ptr<SyncWait> w) : wait(std::move(w)) {}
  SyncFinisher(const SyncFinisher&) = delete;
  SyncFinisher& operator=(const SyncFinisher&) = delete;
  std::shared_ptr<SyncWait> wait;
  ~SyncFinisher() {
    {
      std::lock_guard<std::mutex> lock(wait->mutex);
      wait->finished = true;
    }
    wait->done.notify_all();
  }
};

}  // namespace

struct DispatchQueue::State {
  enum class Kind { Serial, Global, Main };

  Kind kind = Kind::Serial;
  std::string label;
  Priority priority = Priority::Default;
  std::weak_ptr<DispatchQueue> queue;

  // Serial queues.
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::uint64_t queued = 0;  // tasks queued so far
  bool stopping = false;
  std::thread thread;
  std::thread::id threadId;

  // The queue this one (its running task, or the main thread) is blocked on in sync().
  std::atomic<State*> blockedOn{nullptr};
};

namespace {

using State = DispatchQueue::State;

thread_local State* tl_current = nullptr;

// Guards the deadlock check and the marking of blocked queues, so two queues syncing onto
// each other at the same moment cannot both pass the check.
std::mutex& waitChainMutex() {
  static auto* m = new std::mutex;
  return *m;
}

State& mainState() {
  static auto* s = [] {
    auto* state = new State;
    state->kind = State::Kind::Main;
    state->label = "main";
    return state;
  }();
  return *s;
}

// The shared pool behind the global queues. Never destroyed: its threads may be mid-task at
// process exit.
struct Pool {
  std::mutex mutex;
  std::condition_variable wake;
  std::array<std::deque<std::pair<State*, Job>>, 3> jobs;  // by priority, Default first
  std::vector<std::thread> threads;

  static Pool& get() {
    static Pool* pool = [] {
      auto* p = new Pool;
      for (int i = 0; i < kGlobalThreads; ++i) {
        p->threads.emplace_back([p, i] { p->work(i); });
        p->threads.back().detach();
      }
      return p;
    }();
    return *pool;
  }

  void push(State* state, Job job) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      jobs[static_cast<int>(state->priority)].emplace_back(state, std::move(job));
    }
    wake.notify_one();
  }

  void work(int index) {
    nameThread("global-" + std::to_string(index));
    for (;;) {
      std::optional<std::pair<State*, Job>> item;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] {
          for (auto& q : jobs)
            if (!q.empty()) return true;
          return false;
        });
        for (auto& q : jobs) {
          if (!q.empty()) {
            item.emplace(std::move(q.front()));
            q.pop_front();
            break;
          }
        }
      }
      tl_current = item->first;
      runJob(item->second);
      tl_current = nullptr;
    }
  }
};

void serialLoop(const std::shared_ptr<State>& state) {
  nameThread(state->label);
  for (;;) {
    std::optional<Job> job;
    {
      std::unique_lock<std::mutex> lock(state->mutex);
      state->wake.wait(lock, [&] { return !state->jobs.empty() || state->stopping; });
      if (state->jobs.empty()) break;  // stopping, and everything queued has run
      job.emplace(std::move(state->jobs.front()));
      state->jobs.pop_front();
    }
    tl_current = state.get();
    runJob(*job);
    tl_current = nullptr;
  }
}

// Queues a task on a serial or global queue. False when the queue is shutting down.
// `count`, when given, receives a serial queue's queued count with this task.
bool enqueue(State& state, DispatchQueue::Task task, std::uint64_t* count = nullptr) {
  Job job{std::move(task), PendingWork::Token()};
  if (state.kind == State::Kind::Global) {
    Pool::get().push(&state, std::move(job));
    return true;
  }
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.stopping) return false;  // `job` is dropped outside the lock
    state.jobs.push_back(std::move(job));
    ++state.queued;
    if (count) *count = state.queued;
  }
  state.wake.notify_one();
  return true;
}

// Who would be blocked by a sync call from this thread: the running serial queue, the main
// thread, or nobody that can be part of a cycle (a plain thread or a pool thread).
State* callerState() {
  if (tl_current && tl_current->kind == State::Kind::Serial) return tl_current;
  if (MainLoop::isMainThread()) return &mainState();
  return nullptr;
}

// Marks `caller` as blocked on `target` unless that closes a cycle. Returns false on a cycle.
bool markBlocked(State* caller, State* target) {
  if (!caller) return true;
  std::lock_guard<std::mutex> lock(waitChainMutex());
  State* s = target;
  for (int i = 0; s && i < kMaxWaitChain; ++i) {
    if (s == caller) return false;
    s = s->blockedOn.load();
  }
  caller->blockedOn.store(target);
  return true;
}

void unmarkBlocked(State* caller) {
  if (!caller) return;
  std::lock_guard<std::mutex> lock(waitChainMutex());
  caller->blockedOn.store(nullptr);
}

std::shared_ptr<State> makeGlobalState(DispatchQueue::Priority priority, const char* label) {
  auto state = std::make_shared<State>();
  state->kind = State::Kind::Global;
  state->priority = priority;
  state->label = label;
  return state;
}

}  // namespace

DispatchQueue::DispatchQueue(std::shared_ptr<State> state) : state_(std::move(state)) {}

DispatchQueue::~DispatchQueue() {
  if (state_->kind != State::Kind::Serial) return;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  if (!state_->thread.joinable()) return;
  if (state_->threadId == std::this_thread::get_id()) {
    state_->thread.detach();  // the thread keeps the state alive and drains it alone
    return;
  }
  // Joining blocks like a sync(): a drained task's sync onto us must be refused, not hang.
  State* caller = callerState();
  bool marked = markBlocked(caller, state_.get());
  state_->thread.join();
  if (marked) unmarkBlocked(caller);
}

std::shared_ptr<DispatchQueue> DispatchQueue::create(const std::string& label) {
  auto state = std::make_shared<State>();
  state->kind = State::Kind::Serial;
  state->label = label;
  std::shared_ptr<DispatchQueue> queue(new DispatchQueue(state));
  state->queue = queue;
  {
    // The id is recorded before the thread can take a task, so the destructor sees it.
    std::lock_guard<std::mutex> lock(state->mutex);
    state->thread = std::thread([state] { serialLoop(state); });
    state->threadId = state->thread.get_id();
  }
  return queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::named(const std::string& label) {
  static auto* mutex = new std::mutex;
  static auto* registry = new std::map<std::string, std::shared_ptr<DispatchQueue>>;
  std::lock_guard<std::mutex> lock(*mutex);
  auto& slot = (*registry)[label];
  if (!slot) slot = create(label);
  return slot;
}

std::shared_ptr<DispatchQueue> DispatchQueue::global(Priority priority) {
  static auto* queues = [] {
    auto* q = new std::array<std::shared_ptr<DispatchQueue>, 3>;
    const char* labels[3] = {"global.default", "global.low", "global.background"};
    const Priority priorities[3] = {Priority::Default, Priority::Low, Priority::Background};
    for (int i = 0; i < 3; ++i) {
      auto state = makeGlobalState(priorities[i], labels[i]);
      (*q)[i] = std::shared_ptr<DispatchQueue>(new DispatchQueue(state));
      state->queue = (*q)[i];
    }
    return q;
  }();
  int index = static_cast<int>(priority);
  if (index < 0 || index > 2) index = 0;
  return (*queues)[index];
}

std::shared_ptr<DispatchQueue> DispatchQueue::main() {
  static auto* queue = [] {
    // The main state is process-wide; a no-op deleter leaves it to live forever.
    std::shared_ptr<State> state(&mainState(), [](State*) {});
    auto* q = new std::shared_ptr<DispatchQueue>(new DispatchQueue(state));
    state->queue = *q;
    return q;
  }();
  return *queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::currentQueue() {
  if (tl_current) return tl_current->queue.lock();
  if (MainLoop::isMainThread()) return main();
  return nullptr;
}

const std::string& DispatchQueue::label() const { return state_->label; }
bool DispatchQueue::isSerial() const { return state_->kind != State::Kind::Global; }
bool DispatchQueue::isMain() const { return state_->kind == State::Kind::Main; }

bool DispatchQueue::isCurrent() const {
  if (state_->kind == State::Kind::Main) return MainLoop::isMainThread();
  return tl_current == state_.get();
}

void DispatchQueue::async(Task task) {
  if (!task) return;
  if (state_->kind == State::Kind::Main) {
    MainLoop::current().post(std::move(task));
    return;
  }
  if (!enqueue(*state_, std::move(task))) {
    TLOG_ERROR("DispatchQueue %@: task dropped, the queue is shutting down", state_->label);
  }
}

std::uint64_t DispatchQueue::asyncCounted(Task task) {
  if (!task) return 0;
  if (state_->kind != State::Kind::Serial) {
    async(std::move(task));
    return 0;
  }
  std::uint64_t count = 0;
  if (!enqueue(*state_, std::move(task), &count)) {
    TLOG_ERROR("DispatchQueue %@: task dropped, the queue is shutting down", state_->label);
  }
  return count;
}

std::uint64_t DispatchQueue::queuedCount() const {
  if (state_->kind != State::Kind::Serial) return 0;
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->queued;
}

bool DispatchQueue::sync(const Task& task) {
  if (!task) return false;
  if (state_->kind == State::Kind::Global || isCurrent()) {
    task();
    return true;
  }
  if (state_->kind == State::Kind::Main && !MainLoop::current().isBound()) {
    TLOG_ERROR("DispatchQueue: sync onto main refused, no main loop is running");
    return false;
  }
  State* caller = callerState();
  if (!markBlocked(caller, state_.get())) {
    TLOG_ERROR("DispatchQueue: sync from %@ onto %@ refused, it would deadlock",
               caller ? caller->label : std::string("?"), state_->label);
    return false;
  }

  auto wait = std::make_shared<SyncWait>();
  auto finisher = std::make_shared<SyncFinisher>(wait);
  Task job = [finisher, &task] {
    task();
    std::lock_guard<std::mutex> lock(finisher->wait->mutex);
    finisher->wait->ran = true;
  };
  finisher.reset();  // the job's copies now decide when the wait ends

  bool queued = true;
  if (state_->kind == State::Kind::Main) {
    MainLoop::current().post(std::move(job));
  } else {
    queued = enqueue(*state_, std::move(job));
  }
  job = nullptr;
  if (!queued) TLOG_ERROR("DispatchQueue %@: sync refused, the queue is shutting down", state_->label);

  bool ran;
  {
    std::unique_lock<std::mutex> lock(wait->mutex);
    wait->done.wait(lock, [&] { return wait->finished; });
    ran = wait->ran;
  }
  unmarkBlocked(caller);
  return ran;
}

void DispatchQueue::after(double delay, Task task) {
  if (!task) return;
  if (state_->kind == State::Kind::Main) {
    MainLoop::current().postDelayed(delay, std::move(task));
    return;
  }
  std::shared_ptr<State> state = state_;
  MainLoop::current().postDelayed(delay, [state, task = std::move(task)]() mutable {
    if (!enqueue(*state, std::move(task))) {
      TLOG_ERROR("DispatchQueue %@: delayed task dropped, the queue is shutting down",
                 state->label);
    }
  });
}

}  // namespace base
