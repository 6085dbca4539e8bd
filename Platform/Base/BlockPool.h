// Blocks of records made and freed by the hundred, kept by the thread that freed them for its
// next record of the same size, and the allocator that takes them from there
// (std::allocate_shared<T>(base::PooledAllocator<T>())).
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include <sanitizer/asan_interface.h>

namespace base {

// The freed blocks of one kind of record, kept by the thread that freed them for its next record
// of the kind. A waterfall page makes its records by the hundred and frees them together at the
// next reload; through the allocator every one of those frees merged the block with its
// neighbours (reading their headers, cold by then) and the next page's records split them
// again. A kept block is handed out as it was left. At most kKeep blocks are kept a thread; the
// rest go back to the allocator. A block may be freed on a thread other than its maker's.
template <std::size_t Size>
class BlockPool {
 public:
  static constexpr std::size_t kKeep = 2048;

  static void* take() {
    Free* block = t_head;
    if (block == nullptr) return ::operator new(Size);
    t_head = block->next;
    --t_count;
    ASAN_UNPOISON_MEMORY_REGION(block, Size);
    // The next block is asked for by the next record, a moment later: fetching it now spares that
    // record the wait for its lines (the list is a chain of cold blocks, each found through the one
    // before).
    if (t_head != nullptr) {
      for (std::size_t at = 0; at < Size; at += 64) __builtin_prefetch(reinterpret_cast<char*>(t_head) + at, 1);
    }
    return block;
  }
  static void give(void* block) {
    // The thread's list is emptied as the thread ends; what is freed after that goes back.
    if (t_count >= kKeep || t_ended) {
      ::operator delete(block, Size);
      return;
    }
    if (t_head == nullptr) t_drain.arm();  // made (and its end registered) at the first kept block
    t_head = new (block) Free{t_head};
    ++t_count;
    // A kept block is no record: in the sanitised build, a read through a pointer to the record
    // it held is reported as it would be after a free.
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(Free), Size - sizeof(Free));
  }

 private:
  struct Free {
    Free* next;
  };
  static_assert(Size >= sizeof(Free));
  // Frees the thread's kept blocks when the thread ends. The list itself is plain data, never
  // destroyed, so a block freed later on the thread (by a static's destructor) still finds it.
  struct Drain {
    bool armed = false;
    void arm() { armed = true; }
    ~Drain() {
      t_ended = true;
      while (t_head != nullptr) {
        Free* block = std::exchange(t_head, t_head->next);
        ASAN_UNPOISON_MEMORY_REGION(block, Size);
        ::operator delete(block, Size);
      }
      t_count = 0;
    }
  };
  static thread_local Free* t_head;
  static thread_local std::size_t t_count;
  static thread_local bool t_ended;
  static thread_local Drain t_drain;
};

template <std::size_t Size>
thread_local typename BlockPool<Size>::Free* BlockPool<Size>::t_head = nullptr;
template <std::size_t Size>
thread_local std::size_t BlockPool<Size>::t_count = 0;
template <std::size_t Size>
thread_local bool BlockPool<Size>::t_ended = false;
template <std::size_t Size>
thread_local typename BlockPool<Size>::Drain BlockPool<Size>::t_drain;

// The allocator of pooled records: single blocks come from their size's pool.
template <class T>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) {}
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  T* allocate(std::size_t n) {
    if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(BlockPool<sizeof(T)>::take());
  }
  void deallocate(T* p, std::size_t n) {
    if (n != 1) {
      ::operator delete(p, n * sizeof(T));
      return;
    }
    BlockPool<sizeof(T)>::give(p);
  }
  template <class U>
  bool operator==(const PooledAllocator<U>&) const { return true; }
};

// A T (an Object) in a pooled block, with its post-construction step run as base::make runs it.
template <class T>
std::shared_ptr<T> makePooled() {
  auto object = std::allocate_shared<T>(PooledAllocator<T>());
  object->didInit();
  return object;
}

}  // namespace base
