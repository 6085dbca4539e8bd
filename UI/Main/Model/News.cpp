#include "UI/Main/Model/News.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <system_error>

#include <sanitizer/asan_interface.h>

#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/RealTimeInfo.h"

BASE_REGISTER_CLASS(News, base::Object)

namespace {

constexpr int kLuckyNumberPart = 40;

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

// A post's publisher block and counters in one block; the records' pointers alias its members.
// Its constructor is written out so that making one does not first clear all of it (as the
// value initialisation of a class without one does).
struct ContentAndCounts {
  ContentAndCounts() {}
  CampusSpaceContent content;
  RealTimeInfo counts;
};

}  // namespace

// Written out for the same reason: a page makes its records by the hundred, and clearing each
// before its members are made was a pass over all of them.
News::News() {}

int News::intOf(std::string_view text) {
  // A text's integer scan: leading white space, one optional sign, then decimal digits up to
  // the first other character; a number out of range saturates.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The sign is taken already: a second one (as in "+-5") is not a digit and reads as 0.
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
  std::uint64_t magnitude = 0;
  const auto result = std::from_chars(text.data() + i, text.data() + text.size(), magnitude);
  constexpr std::uint64_t kMax = std::numeric_limits<int>::max();
  if (result.ec == std::errc::result_out_of_range || magnitude > kMax) {
    if (negative) return std::numeric_limits<int>::min();
    return std::numeric_limits<int>::max();
  }
  return negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
}

void News::PostRecord::fill() const {
  // The source goes first, so a source that reads this record again sees it filled.
  const auto source = std::move(source_);
  source_.reset();
  value_ = source->post(place_);
}

bool News::isSHowLuckyNumber() const {
  if (!novelSpaceDic.isDictionary()) return false;
  const base::Value info = novelSpaceDic["messageInfo"];
  if (!info.isDictionary()) return false;
  const base::Value flag = info["19"];
  return flag.isString() && flag.stringValue() == "true";
}

std::string News::getTheLuckyNumber() const {
  if (!novelSpaceDic.isDictionary()) return {};
  const base::Value content = novelSpaceDic["content"];
  const base::Value parts = content.isDictionary() ? content["content"] : base::Value();
  if (!parts.isArray()) return {};
  for (const base::Value& part : *parts.arrayRef()) {
    if (part.isDictionary() && part["type"].intValue() == kLuckyNumberPart) {
      return part["item"].stringValue();
    }
  }
  return {};
}

const std::string& News::emptyText() {
  static const std::string empty;
  return empty;
}

const base::Value& News::commentArray() const {
  static const base::Value nil;
  return unused_ ? unused_->commentArray : nil;
}

std::shared_ptr<News> News::make() {
  auto news = std::allocate_shared<News>(PooledAllocator<News>());
  news->didInit();
  return news;
}

void News::makeContentAndCounts() {
  auto both = std::allocate_shared<ContentAndCounts>(PooledAllocator<ContentAndCounts>());
  both->content.didInit();
  both->counts.didInit();
  RealTimeInfo* counts = &both->counts;
  spaceContent = std::shared_ptr<CampusSpaceContent>(both, &both->content);
  realtimeInfo = std::shared_ptr<RealTimeInfo>(std::move(both), counts);
}
