#include "Platform/Base/Json.h"

#include <simdjson.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

#include "Platform/Base/JsonRoads.h"
#include "Platform/Base/ReplyTree.h"

namespace base {

namespace {

// One parser per thread: simdjson parsers keep their buffers between documents, so reusing one
// avoids an allocation per reply. A parser that grew for a large document is dropped afterwards:
// its buffers, several times the document's size, would stay with the thread for good and add to
// the peak while the large reply is used.
constexpr std::size_t kKeepParserCapacity = 2u << 20;

simdjson::dom::parser& threadParser() {
  thread_local simdjson::dom::parser parser;
  return parser;
}

void setError(std::string* error, std::string_view message) {
  if (error != nullptr) *error = std::string(message);
}

// The reply's compact tree (see ReplyTree), built in one pass over the parsed document's tape:
// one 64-bit word per value (the kind in the top byte), two for numbers; a container's word
// holds its element count and where it ends, and a string's the place of its length and bytes
// in the document's string buffer. This is the layout simdjson's own DOM elements read; reading
// it directly spares a checked accessor per value, and the tests read every kind and layout
// back. Siblings go in one block, reserved before the elements are filled, so an element's
// subtree lands after its block. Numbers follow the same rules as before the tree existed:
// int64 stays an integer, uint64 beyond it becomes a double.
class TreeBuilder {
 public:
  // `inPlace`: the arena is written into the document's own string buffer, which the tree then
  // takes over, rather than into a string of its own. The buffer holds every key and string
  // in document order, each after its length and before a NUL, and the builder reads them in
  // that order and keeps each key once, so what it has written always ends before what it
  // reads next: nothing is overwritten before it is read.
  TreeBuilder(simdjson::dom::document& document, std::size_t textSize, bool inPlace)
      : tape_(document.tape.get()),
        strings_(document.string_buf.get()),
        document_(inPlace ? &document : nullptr) {
    // Keys and strings unescaped are never longer than the text they came from, so the arena
    // never moves and views into it stay valid while building. The room it does not use is
    // never touched, so it costs address space, not memory.
    // Otherwise the arena is a buffer of that size, left uninitialised: strings are copied in
    // with no size to keep, and the tree takes the buffer over.
    if (inPlace) {
      arena_ = reinterpret_cast<char*>(document.string_buf.get());
    } else {
      // A key of kLongKey bytes or more takes four bytes for its length, one more than its
      // quotes and colon; a short text is copied as a whole block (addText).
      ownArena_.reset(new std::uint8_t[textSize + textSize / ReplyTree::kLongKey + 8 + kShortText]);
      arena_ = reinterpret_cast<char*>(ownArena_.get());
    }
    // Replies hold a value per 20 to 40 bytes of text: room for one per 16 means the arrays
    // seldom move while they grow, and room they never use is never touched.
    parts_.nodes.reserve(textSize / 16 + 1);
    parts_.nodes.grow(1);
    for (Shape& shape : shapes_) shape.count = 0;
  }

  // The document's root value starts after the root word.
  void fillRoot() { fill(0, 1, kNoKey); }
  // Only the value of the root object's member `key` (its last one, as a parse keeps the last
  // value of a repeated key); the other members are stepped over unread. False when the root
  // is no object or has no such member.
  bool fillMember(std::string_view key) {
    if (kindOf(tape_[1]) != kObject) return false;
    const std::size_t end = after(tape_[1]) - 1;
    std::size_t found = 0;
    for (std::size_t p = 2; p < end; p = skip(p + 1)) {
      if (stringAt(p) == key) found = p + 1;
    }
    if (found == 0) return false;
    fill(0, found, kNoKey);
    return true;
  }

  ReplyTree::Parts take() {
    if (document_ != nullptr) {
      // The strings' room past the arena was filled by the parser and is never read again:
      // its pages go back to the system (the buffer is still freed whole with the tree).
      giveBack(arena_ + used_, arena_ + readEnd_);
      parts_.takenText = std::move(document_->string_buf);
    } else {
      parts_.takenText = std::move(ownArena_);
    }
    return std::move(parts_);
  }

 private:
  // The tape's kinds of word.
  static constexpr char kArray = '[';
  static constexpr char kObject = '{';
  static constexpr char kString = '"';
  static constexpr char kInt64 = 'l';
  static constexpr char kUint64 = 'u';
  static constexpr char kDouble = 'd';
  static constexpr char kTrue = 't';
  static constexpr char kFalse = 'f';
  // A container's count is saturated at this value; larger ones are counted.
  static constexpr std::uint32_t kSaturatedCount = 0xFFFFFF;

  static char kindOf(std::uint64_t word) { return static_cast<char>(word >> 56); }
  // Where the tape goes on after the container that starts with `word`.
  static std::size_t after(std::uint64_t word) { return static_cast<std::uint32_t>(word); }

  std::string_view stringAt(std::size_t at) const {
    const std::uint8_t* place = strings_ + (tape_[at] & simdjson::internal::JSON_VALUE_MASK);
    std::uint32_t length;
    std::memcpy(&length, place, sizeof length);
    return {reinterpret_cast<const char*>(place + sizeof length), length};
  }

  // Releases the whole pages between two places of the arena's buffer.
  static void giveBack(char* from, char* to) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(from) + page - 1) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(to) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
  }

  // The tape position after the value at `at`.
  std::size_t skip(std::size_t at) const {
    const char kind = kindOf(tape_[at]);
    if (kind == kArray || kind == kObject) return after(tape_[at]);
    return kind == kInt64 || kind == kUint64 || kind == kDouble ? at + 2 : at + 1;
  }

  // The number of elements (or members) of the container at `at`, which ends at `end`.
  std::uint32_t countOf(std::size_t at, std::size_t end, bool members) const {
    const auto count = static_cast<std::uint32_t>((tape_[at] >> 32) & kSaturatedCount);
    if (count < kSaturatedCount) return count;
    std::uint32_t counted = 0;
    for (std::size_t p = at + 1; p < end; ++counted) p = skip(members ? p + 1 : p);
    return counted;
  }

  // A member's key as its node holds it: the key's offset in the arena, and the node's `info`
  // without the kind.
  // As one word, laid out as the node's first two fields: the offset, then `info` above it.
  struct Key {
    std::uint64_t word;
    std::uint32_t offset() const { return static_cast<std::uint32_t>(word); }
    std::uint32_t info() const { return static_cast<std::uint32_t>(word >> 32); }
    static Key of(std::uint32_t offset, std::uint32_t info) {
      return Key{offset | static_cast<std::uint64_t>(info) << 32};
    }
  };
  static constexpr Key kNoKey{0};
  static_assert(offsetof(ReplyTree::Node, key) == 0 && offsetof(ReplyTree::Node, info) == 4);

  // Fills node `index` from the value at tape position `at` under `key` and returns the
  // position after it. Leaves are written in place; only containers recurse. Each node is
  // written whole, once.
  [[gnu::always_inline]] std::size_t fill(std::uint32_t index, std::size_t at, Key key) {
    using Kind = ReplyTree::Kind;
    const std::uint64_t word = tape_[at];
    const auto leaf = [&](Kind kind) -> ReplyTree::Node& {
      ReplyTree::Node& node = parts_.nodes[index];
      const std::uint64_t head = key.word | static_cast<std::uint64_t>(kind) << 32;
      std::memcpy(&node, &head, sizeof head);
      return node;
    };
    switch (kindOf(word)) {
      case kArray: fillArray(index, at, key); return after(word);
      case kObject: fillObject(index, at, key); return after(word);
      case kInt64: std::memcpy(&leaf(Kind::Integer).u.integer, &tape_[at + 1], sizeof(std::int64_t)); return at + 2;
      case kUint64: leaf(Kind::Double).u.number = static_cast<double>(tape_[at + 1]); return at + 2;
      case kDouble: std::memcpy(&leaf(Kind::Double).u.number, &tape_[at + 1], sizeof(double)); return at + 2;
      case kString: {
        const std::string_view v = stringAt(at);
        const std::uint32_t offset = addText(v);
        ReplyTree::Node& node = leaf(Kind::String);
        node.u.span.at = offset;
        node.u.span.length = static_cast<std::uint32_t>(v.size());
        return at + 1;
      }
      case kTrue: leaf(Kind::Bool).u.integer = 1; return at + 1;
      case kFalse: leaf(Kind::Bool).u.integer = 0; return at + 1;
      default: leaf(Kind::Null).u.integer = 0; return at + 1;  // null
    }
  }

  void fillArray(std::uint32_t index, std::size_t at, Key key) {
    const std::size_t end = after(tape_[at]) - 1;
    const std::uint32_t first = reserve(countOf(at, end, false));
    std::uint32_t i = first;
    ++depth_;
    for (std::size_t p = at + 1; p < end;) p = fill(i++, p, kNoKey);
    --depth_;
    setContainer(index, key, ReplyTree::Kind::Array, first, i - first);
  }

  void fillObject(std::uint32_t index, std::size_t at, Key objectKey) {
    const std::size_t end = after(tape_[at]) - 1;
    const std::uint32_t size = countOf(at, end, true);
    const std::uint32_t first = reserve(size);
    std::uint32_t used = 0;
    if (size > kScanDuplicates) {
      ++depth_;
      fillLarge(at, end, size, first, used);
      --depth_;
      setContainer(index, objectKey, ReplyTree::Kind::Dictionary, first, used);
      return;
    }
    ShapeKey* shape = depth_ < kShapes ? shapes_[depth_].keys : nullptr;
    const std::uint32_t known = shape != nullptr ? shapes_[depth_].count : 0;
    ++depth_;
    std::size_t p = at + 1;
    // While the keys are those of the last object at this depth, in the same order, they are
    // distinct (that object's were) and already in the arena.
    for (; p < end && used < known; ++used) {
      const ShapeKey& k = shape[used];
      if (!k.matches(keyPlace(p), arena_)) break;
      p = fill(first + used, p + 1, k.key);
    }
    if (p < end) {
      // A duplicate key keeps its first position and takes the last value. Most objects have
      // none: a key whose filter bit is new cannot be a repeat, so only keys that share a bit
      // with an earlier one are looked for.
      std::uint64_t seen[2] = {0, 0};
      for (std::uint32_t i = first; i < first + used; ++i) {
        const std::uint32_t hash = keyHash(arenaKey(parts_.nodes[i]));
        seen[hash & 1] |= keyBit(hash);
      }
      while (p < end) {
        const std::string_view key = stringAt(p);
        const std::uint32_t hash = keyHash(key);
        std::uint64_t& filter = seen[hash & 1];
        const std::uint64_t bit = keyBit(hash);
        std::uint32_t member = (filter & bit) != 0 ? findSmall(first, used, key) : ReplyTree::npos;
        filter |= bit;
        Key memberKey;
        if (member == ReplyTree::npos) {
          // The key as the buffer holds it is kept before the arena may take its place.
          ShapeKey* entry = shape != nullptr ? &shape[used] : nullptr;
          if (entry != nullptr) entry->set(keyPlace(p));
          memberKey = addKey(key, hash);
          if (entry != nullptr) entry->key = memberKey;
          member = first + used++;
        } else {
          memberKey = keyOf(parts_.nodes[member]);
        }
        p = fill(member, p + 1, memberKey);
      }
    }
    --depth_;
    if (shape != nullptr) shapes_[depth_].count = used;
    setContainer(index, objectKey, ReplyTree::Kind::Dictionary, first, used);
  }

  // Large objects look duplicates up in a hash of the keys so far.
  void fillLarge(std::size_t at, std::size_t end, std::uint32_t size, std::uint32_t first,
                 std::uint32_t& used) {
    std::unordered_map<std::string_view, std::uint32_t> keys;
    keys.reserve(size);
    for (std::size_t p = at + 1; p < end;) {
      const std::string_view key = stringAt(p);
      std::uint32_t member = findLarge(keys, key);
      Key memberKey;
      if (member == ReplyTree::npos) {
        member = first + used++;
        memberKey = addKey(key, keyHash(key));
        keys.emplace(arenaView(memberKey.offset(), static_cast<std::uint32_t>(key.size())), member);
      } else {
        memberKey = keyOf(parts_.nodes[member]);
      }
      p = fill(member, p + 1, memberKey);
    }
  }

  // A member's key goes into the arena once per run of objects that share it: the last key
  // seen at each place of a small table is compared first (a list's objects repeat their keys).
  Key addKey(std::string_view key, std::uint32_t hash) {
    KeySeen& seen = keysSeen_[(hash >> 8) % kKeysSeen];
    if (seen.length != key.size() ||
        !ReplyTree::sameBytes(arena_ + seen.offset, key.data(), key.size())) {
      if (key.size() >= ReplyTree::kLongKey) [[unlikely]] {
        // Its length before it. In place, these four bytes still end before the key's own text
        // in the buffer: they take the place of the key's length there, or of earlier text.
        const auto length = static_cast<std::uint32_t>(key.size());
        std::memcpy(arena_ + used_, &length, sizeof length);
        used_ += sizeof length;
        parts_.longKeys = true;
      }
      seen.offset = addText(key);
      seen.length = static_cast<std::uint32_t>(key.size());
    }
    return Key::of(seen.offset, ReplyTree::Node::makeInfo(key.size(), ReplyTree::Kind::Null));
  }

  static Key keyOf(const ReplyTree::Node& node) {
    std::uint64_t word;
    std::memcpy(&word, &node, sizeof word);
    return Key{word & ~(std::uint64_t{0xFF} << 32)};
  }

  // The key of a member filled so far.
  std::string_view arenaKey(const ReplyTree::Node& node) const {
    std::uint32_t length = node.keyField();
    if (length == ReplyTree::kLongKey) [[unlikely]] std::memcpy(&length, arena_ + node.key - sizeof length, sizeof length);
    return arenaView(node.key, length);
  }

  // Whether the key a node holds is `key`.
  bool arenaKeyIs(Key known, std::string_view key) const {
    const std::uint32_t field = known.info() >> 8;
    if (field != ReplyTree::Node::keyField(key.size())) return false;
    if (field == ReplyTree::kLongKey) [[unlikely]] {
      std::uint32_t length;
      std::memcpy(&length, arena_ + known.offset() - sizeof length, sizeof length);
      if (length != key.size()) return false;
    }
    return ReplyTree::sameBytes(arena_ + known.offset(), key.data(), key.size());
  }

  // A hash of a key's length and a few of its bytes.
  static std::uint32_t keyHash(std::string_view key) {
    std::uint32_t h = static_cast<std::uint32_t>(key.size()) * 0x9E3779B1u;
    if (!key.empty()) {
      h ^= static_cast<unsigned char>(key.front()) | static_cast<unsigned char>(key.back()) << 8 |
           static_cast<unsigned char>(key[key.size() / 2]) << 16;
      h *= 0x85EBCA6Bu;
    }
    return h;
  }
  // One of 64 bits for a key (of one of two filters, by the hash's lowest bit).
  static std::uint64_t keyBit(std::uint32_t hash) { return std::uint64_t{1} << (hash >> 26); }

  // Objects up to this size look for a duplicate key by a scan of the keys so far.
  static constexpr std::size_t kScanDuplicates = 32;

  // Room for `count` nodes, each set as it is filled; the first one's index.
  std::uint32_t reserve(std::size_t count) { return parts_.nodes.grow(count); }

  void setContainer(std::uint32_t index, Key key, ReplyTree::Kind kind, std::uint32_t first,
                    std::uint32_t count) {
    ReplyTree::Node& node = parts_.nodes[index];
    const std::uint64_t word = key.word | static_cast<std::uint64_t>(kind) << 32;
    std::memcpy(&node, &word, sizeof word);
    node.u.span.at = first;
    node.u.span.length = count;
    if (kind == ReplyTree::Kind::Dictionary && count > ReplyTree::kScanLimit) parts_.large.push_back(index);
  }

  std::uint32_t addText(std::string_view s) {
    const auto offset = static_cast<std::uint32_t>(used_);
    if (document_ != nullptr) {
      // `s` lies in the buffer at or after the arena's end (see the constructor).
      std::memmove(arena_ + used_, s.data(), s.size());
      readEnd_ = std::max(readEnd_, static_cast<std::size_t>(s.data() + s.size() - arena_));
    } else if (s.size() <= kShortText) {
      // Most texts are short: copied as two blocks of their room (overlapping, or past the end
      // for the shortest), where a library call would cost more than the copy. The parser's
      // string buffer has room past its last string, and the arena past its end.
      char block[kShortText];
      std::memcpy(block, s.data(), kShortText);
      std::memcpy(arena_ + used_, block, kShortText);
    } else {
      std::memcpy(arena_ + used_, s.data(), s.size());
    }
    used_ += s.size();
    return offset;
  }

  std::string_view arenaView(std::uint32_t offset, std::uint32_t length) const {
    return {arena_ + offset, length};
  }

  std::uint32_t findSmall(std::uint32_t first, std::uint32_t used, std::string_view key) const {
    for (std::uint32_t i = first; i < first + used; ++i) {
      if (arenaKeyIs(keyOf(parts_.nodes[i]), key)) return i;
    }
    return ReplyTree::npos;
  }

  static std::uint32_t findLarge(const std::unordered_map<std::string_view, std::uint32_t>& keys,
                                 std::string_view key) {
    const auto it = keys.find(key);
    return it == keys.end() ? ReplyTree::npos : it->second;
  }

  // A key of the last object filled at a depth, which the next one there is likely to repeat,
  // as the parser's string buffer holds it: its 4-byte length, then its bytes. The first 16
  // bytes of that are kept, so that a key of up to 12 bytes is told from another by one masked
  // comparison (the length is among the bytes), where comparing lengths and then bytes costs a
  // branch on each. The buffer has room past its last string, so 16 bytes can be read at any
  // key; the bytes past a key are masked off.
  struct ShapeKey {
#if defined(__SSE2__)
    __m128i bytes;
    Key key;             // the member's key as its node holds it
    std::uint32_t rest;  // the key's bytes past the first 12 (compared in the arena)
    std::uint32_t mask;  // a bit for each byte of `bytes` that is the length's or the key's

    // Everything but `key`, from the key at `place`.
    void set(const std::uint8_t* place) {
      const std::uint32_t length = setRest(place);
      bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(place));
      mask = (1u << std::min<std::uint32_t>(4 + std::min<std::uint32_t>(length, 12), 16)) - 1;
    }
    bool sameStart(const std::uint8_t* place) const {
      const __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(place));
      const auto same = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(got, bytes)));
      return (same & mask) == mask;
    }
#else
    std::uint64_t word[2];
    std::uint64_t mask[2];  // the bytes of `word` that are the length's and the key's
    Key key;
    std::uint32_t rest;

    void set(const std::uint8_t* place) {
      const std::uint32_t length = setRest(place);
      std::memcpy(word, place, sizeof word);
      const std::size_t bytes = 4 + std::min<std::size_t>(length, 12);
      mask[0] = bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
      mask[1] = bytes >= 16 ? ~std::uint64_t{0} : bytes <= 8 ? 0 : (std::uint64_t{1} << (8 * (bytes - 8))) - 1;
      word[0] &= mask[0];
      word[1] &= mask[1];
    }
    bool sameStart(const std::uint8_t* place) const {
      std::uint64_t a;
      std::uint64_t b;
      std::memcpy(&a, place, sizeof a);
      std::memcpy(&b, place + sizeof a, sizeof b);
      return ((a & mask[0]) ^ word[0]) == 0 && ((b & mask[1]) ^ word[1]) == 0;
    }
#endif
    std::uint32_t setRest(const std::uint8_t* place) {
      std::uint32_t length;
      std::memcpy(&length, place, sizeof length);
      rest = length > 12 ? length - 12 : 0;
      return length;
    }
    // Whether the key at `place` in the string buffer is this one.
    [[gnu::always_inline]] bool matches(const std::uint8_t* place, const char* arena) const {
      if (!sameStart(place)) return false;
      return rest == 0 ||
             ReplyTree::sameBytes(reinterpret_cast<const char*>(place) + 16, arena + key.offset() + 12, rest);
    }
  };
  // Objects of up to kScanDuplicates members keep their keys here, at the first kShapes depths.
  struct Shape {
    std::uint32_t count;
    ShapeKey keys[kScanDuplicates];
  };
  static constexpr std::size_t kShapes = 16;

  // Where the key at tape position `at` lies in the string buffer: its length, then its bytes.
  const std::uint8_t* keyPlace(std::size_t at) const {
    return strings_ + (tape_[at] & simdjson::internal::JSON_VALUE_MASK);
  }

  struct KeySeen {
    std::uint32_t offset = 0;
    std::uint32_t length = static_cast<std::uint32_t>(-1);  // none yet
  };
  static constexpr std::size_t kKeysSeen = 256;
  // Texts up to this size are copied as one block of it.
  static constexpr std::size_t kShortText = 32;

  const std::uint64_t* tape_;
  const std::uint8_t* strings_;
  simdjson::dom::document* document_;  // the document whose buffer the arena is in, if so
  char* arena_ = nullptr;
  std::unique_ptr<std::uint8_t[]> ownArena_;  // the arena when it is not in the document's buffer
  std::size_t used_ = 0;     // the arena's bytes
  std::size_t readEnd_ = 0;  // in place: the end of the last string read into the arena
  ReplyTree::Parts parts_;
  KeySeen keysSeen_[kKeysSeen];
  // Left unset but for each count: an entry is read only below its depth's count.
  Shape shapes_[kShapes];
  std::size_t depth_ = 0;
};

// The whole document, or with `member` only that member of the root object (nil when absent).
Value buildTree(simdjson::dom::document& document, std::size_t textSize,
                const std::string_view* member, bool inPlace) {
  TreeBuilder builder(document, textSize, inPlace);
  if (member == nullptr) {
    builder.fillRoot();
  } else if (!builder.fillMember(*member)) {
    return Value();
  }
  return ReplyTree::makeRoot(builder.take());
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool fitsInt64(std::string_view digits, bool negative) {
  if (digits.size() < 19) return true;
  if (digits.size() > 19) return false;
  return digits <= (negative ? std::string_view("9223372036854775808")
                             : std::string_view("9223372036854775807"));
}

// simdjson refuses integers that do not fit in 64 bits. We read them as doubles instead: every
// plain integer literal outside strings that does not fit in int64 gets ".0" appended, and the
// document is parsed again. Returns false when there is nothing to rewrite.
bool widenBigIntegers(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size() + 16);
  bool changed = false;
  bool inString = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) {
        out += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      ++i;
      continue;
    }
    if (c == '-' || isDigit(c)) {
      std::size_t j = i + (c == '-' ? 1 : 0);
      const std::size_t digitsStart = j;
      while (j < text.size() && isDigit(text[j])) ++j;
      const std::size_t digits = j - digitsStart;
      const bool plainInteger =
          j >= text.size() || (text[j] != '.' && text[j] != 'e' && text[j] != 'E');
      out.append(text.substr(i, j - i));
      if (plainInteger && !fitsInt64(text.substr(digitsStart, digits), c == '-')) {
        out += ".0";
        changed = true;
      }
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return changed;
}

// A small flat object read without the parser: a stored row's extension ({"contentTitle":""})
// and the like are most of what the store's readers parse, and for them the parser's set-up and
// the tree made from its tape cost more than reading the text itself (about 3,000 instructions
// for {"contentTitle":""}, against about 1,300 here). Up to kSmallMembers members with
// distinct keys, each key and text plain ASCII without escapes, each other value an integer of
// at most 18 digits, true, false or null: the same values the parser gives, in document order.
// Anything else (nesting, escapes, other bytes, other numbers, a duplicate key, any fault) is
// left to the parser, so its values and its errors stand.
constexpr std::size_t kSmallBytes = 256;
constexpr std::size_t kSmallMembers = 8;

bool isJsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

class SmallObjectReader {
 public:
  explicit SmallObjectReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  std::optional<Value> read() {
    space();
    if (!take('{')) return std::nullopt;
    // Built as the members come; a text the parser must read after all drops it.
    Value object = Value::dictionary();
    const std::shared_ptr<ValueDictionary> members = object.dictionaryRef();
    std::array<std::string_view, kSmallMembers> keys;
    std::size_t count = 0;
    space();
    if (!take('}')) {
      for (;;) {
        std::string_view key;
        if (count == kSmallMembers || !plainString(key)) return std::nullopt;
        for (std::size_t i = 0; i < count; ++i) {
          if (keys[i] == key) return std::nullopt;
        }
        keys[count++] = key;
        space();
        if (!take(':')) return std::nullopt;
        space();
        Value value;
        if (!scalar(value)) return std::nullopt;
        members->set(key, std::move(value));
        space();
        if (take(',')) {
          space();
          continue;
        }
        if (take('}')) break;
        return std::nullopt;
      }
    }
    space();
    if (p_ != end_) return std::nullopt;
    return object;
  }

 private:
  void space() {
    while (p_ != end_ && isJsonSpace(*p_)) ++p_;
  }
  bool take(char c) {
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool word(std::string_view w) {
    if (static_cast<std::size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
    p_ += w.size();
    return true;
  }
  bool plainString(std::string_view& out) {
    if (!take('"')) return false;
    const char* start = p_;
    for (; p_ != end_; ++p_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = std::string_view(start, static_cast<std::size_t>(p_ - start));
        ++p_;
        return true;
      }
      if (c < 0x20 || c >= 0x80 || c == '\\') return false;
    }
    return false;
  }
  bool scalar(Value& out) {
    if (p_ == end_) return false;
    std::string_view text;
    switch (*p_) {
      case '"':
        if (!plainString(text)) return false;
        out = Value(text);
        return true;
      case 't':
        out = Value(true);
        return word("true");
      case 'f':
        out = Value(false);
        return word("false");
      case 'n':
        out = Value::null();
        return word("null");
      default:
        return integer(out);
    }
  }
  bool integer(Value& out) {
    const bool negative = take('-');
    const char* digits = p_;
    while (p_ != end_ && isDigit(*p_)) ++p_;
    const auto n = static_cast<std::size_t>(p_ - digits);
    // A leading zero, a fraction or an exponent is the parser's to read or refuse.
    if (n == 0 || n > 18 || (n > 1 && *digits == '0')) return false;
    if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
    std::int64_t value = 0;
    for (const char* d = digits; d != p_; ++d) value = value * 10 + (*d - '0');
    out = Value(static_cast<long long>(negative ? -value : value));
    return true;
  }

  const char* p_;
  const char* end_;
};

// `room`: how many bytes the caller's buffer holds beyond the text. The parser reads up to
// SIMDJSON_PADDING bytes past a text's end (their content does not matter); with that much room
// the text is parsed in place, else from a padded copy.
// `shortcuts`: documents of the common small shapes are read without the parser.
Value parseText(std::string_view text, bool allowFragment, std::string* error,
                const std::string_view* member = nullptr, std::size_t room = 0, bool shortcuts = true) {
  if (error != nullptr) error->clear();
  if (text.empty()) {
    setError(error, "empty input");
    return Value();
  }
  // Stored rows keep an empty list or object as "[]" or "{}" in most of their JSON columns, and a
  // list of records reads each one: those need no parser.
  if (shortcuts && member == nullptr) {
    if (text.size() == 2 && (text == "[]" || text == "{}")) {
      return text[0] == '[' ? Value::array() : Value::dictionary();
    }
    if (text.size() <= kSmallBytes) {
      if (auto small = SmallObjectReader(text).read()) return std::move(*small);
    }
  }
  simdjson::dom::parser& parser = threadParser();
  static_assert(Json::kRoomToParseInPlace >= simdjson::SIMDJSON_PADDING);
  const bool inPlace = room >= simdjson::SIMDJSON_PADDING;
  simdjson::padded_string padded = inPlace ? simdjson::padded_string() : simdjson::padded_string(text);
  simdjson::dom::element root;
  simdjson::error_code code =
      (inPlace ? parser.parse(text.data(), text.size(), false) : parser.parse(padded)).get(root);
  if (code == simdjson::NUMBER_ERROR) {
    std::string widened;
    if (widenBigIntegers(text, widened)) {
      padded = simdjson::padded_string(widened);
      code = parser.parse(padded).get(root);
    }
  }
  if (code != simdjson::SUCCESS) {
    setError(error, simdjson::error_message(code));
    if (parser.capacity() > kKeepParserCapacity) parser = simdjson::dom::parser();
    return Value();
  }
  if (!allowFragment && !root.is_array() && !root.is_object()) {
    setError(error, "the top level is not an object or an array");
    return Value();
  }
  // The document no longer needs the text: free its copy before the tree takes its room.
  const std::size_t parsedSize = padded.size() ? padded.size() : text.size();
  padded = simdjson::padded_string();
  if (parser.capacity() <= kKeepParserCapacity) {
    return buildTree(parser.doc, parsedSize, member, false);
  }
  // A parser that grew is dropped anyway: keep only its document (the tape and the strings), so
  // that its index of the text's structure is freed before the tree takes its room, and let
  // the tree's text take the place of the strings in their own buffer.
  simdjson::dom::document document = std::move(parser.doc);
  parser = simdjson::dom::parser();
  return buildTree(document, parsedSize, member, true);
}

// ---------------------------------------------------------------------------------------------
// Writer

// The bytes of an 8-byte word (little-endian) that need an escape in a JSON string: a control
// character, '"' or '\\', as the high bit of each such byte. A borrow may also mark a byte
// above a marked one, so only the lowest mark is certain: it is the first byte to escape.
inline std::uint64_t escapeMarks(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const auto zeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  const std::uint64_t control = (w - kOnes * 0x20) & ~w & kHigh;
  return control | zeroByte(w ^ (kOnes * '"')) | zeroByte(w ^ (kOnes * '\\'));
}

// The same marks without the borrow: exactly the bytes to escape, so that every escape of a
// word is written from one look at it. Each byte's low seven bits are added to on their own,
// and no sum reaches the byte above.
inline std::uint64_t exactEscapeMarks(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const auto zeroByte = [](std::uint64_t v) { return ~(((v & kLow) + kLow) | v) & kHigh; };
  const std::uint64_t control = ~(((w & kLow) + kOnes * 0x60) | w) & kHigh;
  return control | zeroByte(w ^ (kOnes * '"')) | zeroByte(w ^ (kOnes * '\\'));
}

// The escape of a byte that needs one (see escapeMarks), written at `w`; returns its end.
inline char* writeEscape(unsigned char c, char* w) {
  // The letter of a short escape, 0 for the "\u00XX" form; indexed by the byte (at most '\\').
  static constexpr auto kLetters = [] {
    std::array<char, '\\' + 1> letters{};
    letters['"'] = '"';
    letters['\\'] = '\\';
    letters['\n'] = 'n';
    letters['\r'] = 'r';
    letters['\t'] = 't';
    letters['\b'] = 'b';
    letters['\f'] = 'f';
    return letters;
  }();
  static const char kHex[] = "0123456789abcdef";
  w[0] = '\\';
  if (const char letter = kLetters[c]; letter != 0) {
    w[1] = letter;
    return w + 2;
  }
  std::memcpy(w + 1, "u00", 3);
  w[4] = kHex[c >> 4];
  w[5] = kHex[c & 0xF];
  return w + 6;
}

// The text being written: a buffer kept longer than what is written so far, written through a
// pointer, so that a piece costs its bytes and not a check of the string's room and length (a
// page file is thousands of short texts). The buffer is the thread's own and stays between
// writes (one of more than kKeptRoom bytes is let go): a page file's text grew by doubling each
// time, every step zeroed and copied, where now it is copied once, into the answer.
class Output {
 public:
  static constexpr std::size_t kKeptRoom = 256 * 1024;

  Output() : text_(threadRoom(own_)), borrowed_(&text_ != &own_) {
    if (borrowed_) roomInUse = true;
  }
  ~Output() {
    if (text_.size() > kKeptRoom) std::string().swap(text_);
    if (borrowed_) roomInUse = false;
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for at least `n` more bytes at the end of what is written.
  char* room(std::size_t n) {
    if (text_.size() - used_ < n) [[unlikely]] grow(n);
    return text_.data() + used_;
  }
  void advance(std::size_t n) { used_ += n; }
  // Moves the end of what is written to `end` (a place inside the last room).
  void endAt(const char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }
  void put(char c) {
    *room(1) = c;
    ++used_;
  }
  void put(std::string_view piece) {
    std::memcpy(room(piece.size()), piece.data(), piece.size());
    used_ += piece.size();
  }
  std::size_t size() const { return used_; }
  // Writes again the `n` bytes written at `from`.
  void repeat(std::size_t from, std::size_t n) {
    char* w = room(n);  // first: the room may move the text
    std::memcpy(w, text_.data() + from, n);
    used_ += n;
  }
  std::string take() const { return std::string(text_.data(), used_); }

 private:
  // The thread's buffer; `own` once it is torn down at thread exit (a write from a destructor).
  static std::string& threadRoom(std::string& own) {
    struct Room {
      std::string text;
      ~Room() { roomGone = true; }
    };
    // A write begun while another is under way on this thread writes into a buffer of its own.
    if (roomGone || roomInUse) return own;
    thread_local Room room;
    return room.text;
  }
  static thread_local bool roomGone;
  static thread_local bool roomInUse;
  void grow(std::size_t n) {
    text_.resize(std::max({text_.size() * 2, used_ + n, std::size_t{256}}));
  }
  std::string own_;
  std::string& text_;
  const bool borrowed_;  // text_ is the thread's buffer
  std::size_t used_ = 0;
};

thread_local bool Output::roomGone = false;
thread_local bool Output::roomInUse = false;

bool writeString(std::string_view s, Output& out) {
  static_assert(std::endian::native == std::endian::little, "the word scan reads bytes low first");
  const char* p = s.data();
  const std::size_t n = s.size();
  // The text is looked at eight bytes at a time, and bytes of 0x80 and above are only noted: a
  // text that has any is checked as UTF-8 once, whole (overlong forms, surrogates and code
  // points past U+10FFFF are refused), which costs far less than a look at every sequence.
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (escapeMarks(word) != 0) break;
    high |= word;
  }
  if (i + 8 > n) {
    for (; i < n; ++i) {
      const unsigned char c = static_cast<unsigned char>(p[i]);
      if (c < 0x20 || c == '"' || c == '\\') break;
      high |= c;
    }
  }
  if (i == n) {
    // Nothing to escape: the text goes in whole.
    if ((high & 0x8080808080808080ULL) != 0 && !simdjson::validate_utf8(p, n)) return false;
    char* w = out.room(n + 2);
    *w = '"';
    std::memcpy(w + 1, p, n);
    w[n + 1] = '"';
    out.advance(n + 2);
    return true;
  }
  // Escapes: the rest is written through a pointer into room for its longest form (six bytes a
  // byte, and a word to spare), each word stored whole and only its clean bytes kept. Texts of
  // JSON carried in a text have an escape for every quote: each marked byte of a word is
  // replaced by its escape in turn, from the same look.
  char* w = out.room(2 + i + (n - i) * 6 + 8);
  *w++ = '"';
  std::memcpy(w, p, i);
  w += i;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    std::memcpy(w, &word, 8);
    high |= word;
    if (escapeMarks(word) == 0) {
      w += 8;
      continue;
    }
    std::uint64_t m = exactEscapeMarks(word);
    unsigned kept = 0;  // bytes of the word written so far
    for (; m != 0; m &= m - 1) {
      const unsigned at = static_cast<unsigned>(std::countr_zero(m)) / 8;
      const std::uint64_t rest = word >> (8 * kept);
      std::memcpy(w, &rest, 8);
      w = writeEscape(static_cast<unsigned char>(p[i + at]), w + (at - kept));
      kept = at + 1;
    }
    if (kept < 8) {
      const std::uint64_t rest = word >> (8 * kept);
      std::memcpy(w, &rest, 8);
      w += 8 - kept;
    }
  }
  for (; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    high |= c;
    if (c >= 0x20 && c != '"' && c != '\\') {
      *w++ = static_cast<char>(c);
    } else {
      w = writeEscape(c, w);
    }
  }
  *w++ = '"';
  // Written only into the room so far: a refused text leaves nothing behind.
  if ((high & 0x8080808080808080ULL) != 0 && !simdjson::validate_utf8(p, n)) return false;
  out.endAt(w);
  return true;
}

bool writeDouble(double d, Output& out) {
  if (!std::isfinite(d)) return false;
  char* w = out.room(64);
  auto result = std::to_chars(w, w + 64, d);
  if (result.ec != std::errc()) return false;
  out.endAt(result.ptr);
  return true;
}

void newline(Output& out, int pretty, int level) {
  if (pretty == 0) return;
  const std::size_t indent = static_cast<std::size_t>(level) * static_cast<std::size_t>(pretty);
  char* w = out.room(indent + 1);
  *w = '\n';
  std::memset(w + 1, ' ', indent);
  out.advance(indent + 1);
}

// Deeper nesting than this is refused rather than risking the stack on a cyclic or absurd tree
// (shared containers can be made to contain themselves).
constexpr int kMaxJsonDepth = 512;

// The containers of one compact text already written, by identity (Value::identity), with where
// their bytes are: a value that holds one container in two places (a page file keeps each post
// as sent and again in its tile's wrapper) has the second written as a copy of the first's
// bytes, which are what writing it again would give. Only containers of kLeast bytes and more
// are noted (a smaller one costs about as much to note and look for as to write), containers of
// fewer than kFewest members are neither noted nor looked for, nor is a container that nothing
// else holds: it cannot come again but through its holder. An open-addressed table, at most half full.
class Written {
 public:
  static constexpr std::size_t kLeast = 128;
  static constexpr std::size_t kFewest = 3;  // members: a pair of them is rarely worth a look
  struct Place {
    std::size_t at = 0;
    std::size_t size = 0;
    int height = 0;  // levels below the container: a copy must fit under the depth limit too
  };

  const Place* find(const void* id) const {
    if (used_ == 0) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(id) & mask;; i = (i + 1) & mask) {
      if (slots_[i].id == id) return &slots_[i].place;
      if (slots_[i].id == nullptr) return nullptr;
    }
  }
  void note(const void* id, const Place& place) {
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash(id) & mask;
    while (slots_[i].id != nullptr && slots_[i].id != id) i = (i + 1) & mask;
    if (slots_[i].id == nullptr) ++used_;
    slots_[i] = {id, place};
  }

 private:
  struct Slot {
    const void* id = nullptr;
    Place place;
  };
  static std::size_t hash(const void* id) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(id) >> 4) * 0x9E3779B97F4A7C15ULL >> 20);
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, old.size() * 4), Slot{});
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.id != nullptr) note(slot.id, slot.place);
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

struct Writer {
  Output out;
  int pretty = 0;
  // The deepest level written so far inside the container being written.
  int reached = 0;
  Written written;  // compact texts only: a pretty one's bytes depend on the level
};

bool writeContainer(const Value& value, Writer& writer, int level);

bool writeValue(const Value& value, Writer& writer, int level) {
  if (level > kMaxJsonDepth) return false;
  Output& out = writer.out;
  if (level > writer.reached) writer.reached = level;
  switch (value.type()) {
    case Value::Type::Null: out.put("null"); return true;
    case Value::Type::Bool: out.put(value.boolValue() ? std::string_view("true") : std::string_view("false")); return true;
    case Value::Type::Integer: {
      char* w = out.room(24);
      out.endAt(std::to_chars(w, w + 24, value.integerValue()).ptr);
      return true;
    }
    case Value::Type::Double: return writeDouble(value.doubleValue(), out);
    case Value::Type::String: return writeString(value.stringView(), out);
    case Value::Type::Array:
    case Value::Type::Dictionary: return writeContainer(value, writer, level);
    case Value::Type::Nil:
    case Value::Type::Data:
    case Value::Type::Date:
    case Value::Type::Object:
      return false;
  }
  return false;
}

bool writeContainer(const Value& value, Writer& writer, int level) {
  Output& out = writer.out;
  const int pretty = writer.pretty;
  const void* id = pretty == 0 && value.count() >= Written::kFewest && !value.isHeldOnce() ? value.identity() : nullptr;
  if (id != nullptr) {
    if (const Written::Place* place = writer.written.find(id)) {
      if (level + place->height > kMaxJsonDepth) return false;
      if (level + place->height > writer.reached) writer.reached = level + place->height;
      out.repeat(place->at, place->size);
      return true;
    }
  }
  const std::size_t start = out.size();
  const int outer = writer.reached;
  writer.reached = level;
  bool first = true;
  bool written = true;
  if (value.isArray()) {
    out.put('[');
    value.forEachItem([&](const Value& item) {
      if (!written) return;
      if (!first) out.put(',');
      first = false;
      newline(out, pretty, level + 1);
      written = writeValue(item, writer, level + 1);
    });
    if (!written) return false;
    if (!first) newline(out, pretty, level);
    out.put(']');
  } else {
    out.put('{');
    value.forEachEntry([&](std::string_view key, const Value& item) {
      if (!written) return;
      if (!first) out.put(',');
      first = false;
      newline(out, pretty, level + 1);
      written = writeString(key, out);
      if (!written) return;
      out.put(pretty != 0 ? std::string_view(" : ") : std::string_view(":"));
      written = writeValue(item, writer, level + 1);
    });
    if (!written) return false;
    if (!first) newline(out, pretty, level);
    out.put('}');
  }
  const int height = writer.reached - level;
  if (outer > writer.reached) writer.reached = outer;
  if (id != nullptr && out.size() - start >= Written::kLeast)
    writer.written.note(id, {start, out.size() - start, height});
  return true;
}

std::string writeText(const Value& value, int pretty, bool* ok) {
  // An empty list or object, what most of a stored row's JSON columns hold, needs no writer.
  if ((value.isArray() || value.isDictionary()) && value.count() == 0) {
    if (ok != nullptr) *ok = true;
    return value.isArray() ? "[]" : "{}";
  }
  Writer writer;
  writer.pretty = pretty;
  const bool written = writeValue(value, writer, 0);
  if (ok != nullptr) *ok = written;
  if (!written) return std::string();
  return writer.out.take();
}

}  // namespace

Value Json::parse(std::string_view text, std::string* error) {
  return parseText(text, false, error);
}

Value Json::parse(const std::string& text, std::string* error) {
  return parseText(text, false, error, nullptr, text.capacity() - text.size());
}

Value jsonroads::parseWithParser(std::string_view text, std::string* error) {
  return parseText(text, false, error, nullptr, 0, false);
}

std::optional<Value> jsonroads::smallObject(std::string_view text) {
  if (text.size() > kSmallBytes) return std::nullopt;
  return SmallObjectReader(text).read();
}

Value Json::parseFragment(std::string_view text, std::string* error) {
  return parseText(text, true, error);
}

Value Json::parseMember(std::string_view text, std::string_view key, std::string* error) {
  return parseText(text, false, error, &key);
}

std::string Json::write(const Value& value, bool* ok) { return writeText(value, 0, ok); }

std::string Json::writePretty(const Value& value, bool* ok) { return writeText(value, 2, ok); }

}  // namespace base
