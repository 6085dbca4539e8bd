/*
 * Parses two text files into one slot array and answers character-to-syllable lookups from it.
 * init_pinyin() fills a private Tables object, index first and syllables second, and publishes it
 * through g_tables once both parts have loaded. A lookup goes from character to slot, from slot to
 * reading list, and from reading number to a syllable slot in the same array. Returned lists and
 * syllables point into the pool of the current tables, so they end with those tables when
 * init_pinyin() runs again.
 */
#include "Toolkit/PinyinTable.h"

#include <array>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "Toolkit/MemoryPool.h"

namespace {

constexpr char16_t kFirst = 0x4E00;
constexpr char16_t kLast = 0x9FA5;
constexpr char16_t kZero = 0x3007;
constexpr std::size_t kCharacterSlots = 20992;  // U+4E00..U+9FA5, then unused, U+3007 last
constexpr std::size_t kSyllableSlots = 420;
constexpr std::size_t kMaxReadings = 8;

// Owns the pool that the slots point into, so deleting the object releases the lists and syllables
// together. A null slot means no list or no syllable.
struct Tables {
  mpool* pool = mpool_create();
  // Characters first, then the syllables.
  std::array<const unsigned char*, kCharacterSlots + kSyllableSlots> slots{};
  ~Tables() { mpool_destroy(pool); }
};

std::atomic<Tables*> g_tables{nullptr};

// U+4E00 gives slot 0 and U+9FA5 slot 20901; U+3007 lies far from that range and takes the last
// slot, 20991. Other units give the largest size_t, which callers catch with their test against
// kCharacterSlots.
std::size_t characterSlot(char16_t c) {
  if (c == kZero) return kCharacterSlots - 1;
  if (c >= kFirst && c <= kLast) return static_cast<std::size_t>(c - kFirst);
  return std::numeric_limits<std::size_t>::max();
}

std::uint16_t read16(const unsigned char* at) {
  std::uint16_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// A cursor over the index text that reads records the way the scan format
// "%d:%d,%d,%d,%d,%d,%d,%d,%d" does.
class IndexScanner {
 public:
  explicit IndexScanner(std::string text) : text_(std::move(text)) {}

  // false at the end or at text that is not a record.
  bool next(long& code, long (&readings)[kMaxReadings]) {
    // -1 marks an unread position, which is how loadIndex() finds the length of a short record.
    for (long& r : readings) r = -1;
    if (!number(code)) return false;
    if (!literal(':')) return false;
    // A code and colon without a number still form a record, one with zero readings.
    if (!number(readings[0])) return true;
    for (std::size_t i = 1; i < kMaxReadings; ++i) {
      if (!literal(',') || !number(readings[i])) break;
    }
    return true;
  }

 private:
  bool literal(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Skips white space, then an optional sign and digits (saturating).
  bool number(long& out) {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    std::size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '-' || text_[p] == '+')) negative = text_[p++] == '-';
    if (p >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[p]))) return false;
    long value = 0;
    for (; p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p])); ++p) {
      // Digits past this limit are consumed but not added, so the value stays at or below
      // 999999999 and fits a 32-bit long.
      if (value < 100000000) value = value * 10 + (text_[p] - '0');
    }
    pos_ = p;
    out = negative ? -value : value;
    return true;
  }

  std::string text_;
  std::size_t pos_ = 0;
};

// -3 or -4 on failure, 1 on success.
int loadIndex(Tables& tables, std::string text) {
  IndexScanner scanner(std::move(text));
  long code = 0;
  long readings[kMaxReadings];
  bool first = true;
  while (scanner.next(code, readings)) {
    if (first && code != kZero) return -3;
    first = false;
    std::size_t count = 0;
    while (count < kMaxReadings && readings[count] != -1) ++count;
    // The range test comes before the cast: 85504 cut to 16 bits would be 19968 and overwrite the
    // list of U+4E00.
    const std::size_t slot = code >= 0 && code <= 0xFFFF ? characterSlot(static_cast<char16_t>(code))
                                                          : std::numeric_limits<std::size_t>::max();
    if (slot >= kCharacterSlots) continue;  // a code point outside the table
    // Two bytes for the count and two per reading, so three readings take 8 bytes. The numbers are
    // copied with memcpy because the block may be unaligned.
    auto* list = static_cast<unsigned char*>(mpool_alloc(count * 2 + 2, tables.pool));
    if (!list) return -4;
    const auto n = static_cast<std::uint16_t>(count);
    std::memcpy(list, &n, 2);
    for (std::size_t i = 0; i < count; ++i) {
      const auto reading = static_cast<std::uint16_t>(readings[i]);
      std::memcpy(list + 2 + 2 * i, &reading, 2);
    }
    tables.slots[slot] = list;
  }
  // An index without a single record counts as a wrong first record.
  return first ? -3 : 1;
}

// A word's position is its reading number, counted from 0. Reading stops after 420 words; with
// fewer, the remaining slots stay null and pinyin_at() returns nullptr for them.
int loadSyllables(Tables& tables, std::ifstream& in) {
  std::string word;
  std::size_t n = 0;
  while (n < kSyllableSlots && in >> word) {
    auto* text = static_cast<unsigned char*>(mpool_alloc(word.size() + 1, tables.pool));
    if (!text) return -4;
    std::memcpy(text, word.c_str(), word.size() + 1);
    tables.slots[kCharacterSlots + n++] = text;
  }
  return 1;
}

}  // namespace

int init_pinyin(const char* index_path, const char* pinyin_path) {
  std::ifstream index(index_path ? index_path : "pinyin_index.txt", std::ios::binary);
  std::ifstream syllables(pinyin_path ? pinyin_path : "pinyin.txt", std::ios::binary);
  if (!index || !syllables) {
    // A failed open also drops tables from an earlier load.
    delete g_tables.exchange(nullptr);
    return !index ? -1 : -2;
  }

  auto* tables = new Tables();
  int result = loadIndex(*tables, std::string(std::istreambuf_iterator<char>(index), {}));
  if (result > 0) result = loadSyllables(*tables, syllables);
  if (result < 0) {
    delete tables;
    tables = nullptr;
  }
  // Loading runs once in the app; a later load (tests) replaces the tables it made.
  delete g_tables.exchange(tables);
  return result;
}

pinyin_list hanzi2handle(char16_t c) {
  const Tables* tables = g_tables.load(std::memory_order_acquire);
  const std::size_t slot = characterSlot(c);
  if (!tables || slot >= kCharacterSlots) return nullptr;
  return tables->slots[slot];
}

std::size_t pinyin_count(pinyin_list list) { return list ? read16(list) : 0; }

const char* pinyin_at(std::size_t i, pinyin_list list) {
  const Tables* tables = g_tables.load(std::memory_order_acquire);
  if (!tables || !list || i >= pinyin_count(list)) return nullptr;
  // Skips the count, then two bytes per reading: reading 1 sits at bytes 4 and 5.
  const std::uint16_t reading = read16(list + 2 + 2 * i);
  if (reading >= kSyllableSlots) return nullptr;
  return reinterpret_cast<const char*>(tables->slots[kCharacterSlots + reading]);
}

const char* hanzi2pinyin(char16_t c) { return pinyin_at(0, hanzi2handle(c)); }
