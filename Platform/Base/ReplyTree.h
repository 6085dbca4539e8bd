// The compact read-only form of a parsed JSON reply: one array of nodes and one text arena per
// reply, shared by every Value read from it.
//
// Values read a node in place (ReplyNodeRef): its kind, count and elements, with no container
// built. Leaves come out as ordinary scalar Values. A caller that wants a node as a mutable
// container (arrayRef(), dictionaryRef(), set, append, ...) gets one ValueArray or
// ValueDictionary made for that node once, kept in the tree's table of made containers; from
// then on every read of the node, through any Value, goes to that container, so a change through
// one Value shows in every other, as with containers that were built directly. Its elements are again references
// into the tree. Slots are filled under a lock: replies are parsed on worker threads and read on
// the main thread.
//
// Siblings are stored next to each other, so an element is found by index, and a member of a
// small dictionary by a short scan; larger dictionaries get a sorted index of their keys. Keys are
// unique within a dictionary (the builder keeps the first position and the last value). The rows
// of one store read name the same columns in the same order: their tree knows the columns, and a
// member of a row is found by its column's position (see Parts::columns).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Base/Value.h"

namespace base {

class ReplyTree : public std::enable_shared_from_this<ReplyTree> {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Integer, Double, String, Array, Dictionary };

  // Keys of this length and longer keep their length in the text, in the four bytes before the
  // key (a node has room for 24 bits of it).
  static constexpr std::uint32_t kLongKey = 0xFFFFFF;

  struct Node {
    // 16 bytes: a walk reads every node of a reply. Builders set every field of a node they add
    // (the lists they grow leave new nodes unset), so there are no defaults.
    std::uint32_t key;   // a dictionary member's key: its offset in the text arena
    std::uint32_t info;  // the key's length (at most kLongKey) << 8 | the kind
    union {
      std::int64_t integer;  // Integer; Bool: 0 or 1
      double number;
      struct {
        std::uint32_t at;      // String: its offset in the text arena; Array, Dictionary: the
                               // first element (the others follow it)
        std::uint32_t length;  // String: bytes; Array, Dictionary: elements
      } span;
    } u;

    Kind kind() const { return static_cast<Kind>(info & 0xFF); }
    bool flag() const { return u.integer != 0; }
    std::uint32_t length() const { return u.span.length; }
    std::uint32_t first() const { return u.span.at; }
    // The key's length as the node holds it: kLongKey for a long key.
    std::uint32_t keyField() const { return info >> 8; }
    static std::uint32_t keyField(std::size_t length) {
      return length < kLongKey ? static_cast<std::uint32_t>(length) : kLongKey;
    }
    static std::uint32_t makeInfo(std::size_t keyLength, Kind kind) {
      return keyField(keyLength) << 8 | static_cast<std::uint32_t>(kind);
    }
  };
  static_assert(sizeof(Node) == 16);
  static_assert(std::is_trivial_v<Node>);

  // The nodes of a tree being built: a list that leaves the nodes it grows by unset, as the
  // builders set each node whole (a reply's builder fills every node once; zeroing them first
  // was a second pass over all of them).
  class NodeList {
   public:
    NodeList() = default;
    NodeList(NodeList&& other) noexcept { *this = std::move(other); }
    NodeList& operator=(NodeList&& other) noexcept {
      nodes_ = std::move(other.nodes_);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
      return *this;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Node& operator[](std::size_t i) { return nodes_[i]; }
    const Node& operator[](std::size_t i) const { return nodes_[i]; }
    Node& back() { return nodes_[size_ - 1]; }
    void reserve(std::size_t n) {
      if (n > capacity_) reallocate(n);
    }
    // Adds `n` unset nodes; returns the first one's index.
    std::uint32_t grow(std::size_t n) {
      const auto first = static_cast<std::uint32_t>(size_);
      if (size_ + n > capacity_) [[unlikely]] reallocate(std::max(size_ + n, 2 * capacity_));
      size_ += n;
      return first;
    }
    void push_back(const Node& node) {
      const Node copy = node;  // `node` may be one of these
      nodes_[grow(1)] = copy;
    }
    // Adds a node with every field zero.
    Node& emplace_back() {
      Node& node = nodes_[grow(1)];
      node = Node{};
      return node;
    }
    // Drops the nodes from `n` on.
    void shrink(std::size_t n) {
      if (n < size_) size_ = n;
    }

   private:
    void reallocate(std::size_t capacity) {
      auto nodes = std::make_unique_for_overwrite<Node[]>(capacity);
      if (size_ != 0) std::memcpy(nodes.get(), nodes_.get(), size_ * sizeof(Node));
      nodes_ = std::move(nodes);
      capacity_ = capacity;
    }
    std::unique_ptr<Node[]> nodes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
  };

  // What a builder hands over: nodes[0] is the root, `text` holds every key and string, and
  // `large` lists dictionaries of more than kScanLimit members (they get a sorted key index; a
  // node may be listed more than once, and one that is no such dictionary any more is passed
  // over). The text is `text`, or the first bytes of `takenText` when that is set: a buffer the
  // builder wrote the text into and hands over whole (the parser's own or the builder's, see
  // Json.cpp). A key of kLongKey bytes or more has its length in the four bytes before it
  // (appendKey), and `longKeys` says that the tree has such a key.
  //
  // `columns`, when set, says that the tree holds the rows of one result: every dictionary of
  // the tree is a row, and its members are keyed by these names (offset and length in the text,
  // in column order at increasing offsets, no name twice), one member per column the row has, in
  // column order. A member of a row of more than kScanLimit columns is then found by position:
  // the wanted name's column (a hash of the names, made once per tree), then the member at or a
  // few places before that position (a row lacks only its NULL columns). No `large` is needed.
  struct Parts {
    NodeList nodes;
    std::string text;
    std::vector<std::uint32_t> large;
    std::unique_ptr<std::uint8_t[]> takenText;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> columns;
    bool longKeys = false;
  };
  // Appends a key to the parts' text as a tree reads keys back (a long one after its length);
  // returns its offset.
  static std::uint32_t appendKey(Parts& parts, std::string_view key);
  // Dictionaries up to this size are searched by a scan (as cheap as hashing for a dozen keys);
  // larger ones by binary search in a sorted index.
  static constexpr std::uint32_t kScanLimit = 16;

  // The root's Value: a reference into a new tree for a container, the value itself otherwise.
  static Value makeRoot(Parts parts);

  explicit ReplyTree(Parts parts);
  ~ReplyTree();
  ReplyTree(const ReplyTree&) = delete;
  ReplyTree& operator=(const ReplyTree&) = delete;

  const Node& node(std::uint32_t index) const { return nodes_[index]; }
  std::string_view key(const Node& node) const {
    std::uint32_t length = node.keyField();
    if (length == kLongKey) [[unlikely]] std::memcpy(&length, textData_ + node.key - sizeof length, sizeof length);
    return {textData_ + node.key, length};
  }
  std::string_view text(const Node& node) const { return {textData_ + node.u.span.at, node.u.span.length}; }

  // Whether two byte ranges of the same length hold the same bytes, inline: keys are short and
  // compared once per member, where a library call or a loop per byte costs more than the
  // comparison. Words are read at both ends, overlapping in the middle.
  [[gnu::always_inline]] static bool sameBytes(const char* a, const char* b, std::size_t n) {
    if (n >= 8) {
      for (std::size_t i = 0; i + 8 < n; i += 8) {
        if (!sameWord<std::uint64_t>(a + i, b + i)) return false;
      }
      return sameWord<std::uint64_t>(a + n - 8, b + n - 8);
    }
    if (n >= 4) {
      return sameWord<std::uint32_t>(a, b) && sameWord<std::uint32_t>(a + n - 4, b + n - 4);
    }
    if (n == 0) return true;
    return a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1];
  }

  // The element of a container: a scalar Value for a leaf, an owning reference (sharing the
  // tree of `parent`) for a container.
  Value element(const ReplyNodeRef& parent, std::uint32_t index) const;
  // The same with a reference that does not own, for visits while the parent is held.
  Value visitedElement(std::uint32_t index) const;
  // The member of a dictionary node with that key, or npos.
  std::uint32_t find(std::uint32_t dictionary, std::string_view key) const;
  // The member of the dictionary `dictionary` refers to as element() gives it (from the node's
  // mutable container once it has one); nil when there is none.
  Value member(const ReplyNodeRef& dictionary, std::string_view key) const;
  static constexpr std::uint32_t npos = static_cast<std::uint32_t>(-1);

  class VisitLease;
  // Calls f(element) for each element of array node `index` (f(key, element) for each member
  // of dictionary node `index`) as a visit hands them out, in order, unless the node was made
  // into a mutable container: then nothing is called and false returned, and the container is
  // what is to be read. A template, so that f is called directly: a walk through a reply visits
  // every element, and a call through a pointer for each costs about what the visit itself
  // does. Each reader still gets the loop as a function of its own (visitInPlace, noinline):
  // inlined into a recursive reader, the loop made the reader's own code slower than the call
  // it saves.
  template <class F>
  bool visitItemsInPlace(std::uint32_t index, F& f) const;
  template <class F>
  bool visitEntriesInPlace(std::uint32_t index, F& f) const;
  // The elements of a container as a visit hands them out, one after another. A visited element
  // only has to live during its call, so rather than a new Value per element (a variant built
  // and torn down, a string copied into a new allocation) a Visit keeps one Value per kind and
  // updates it in place: what at() returns is valid until the next call. A string's bytes are
  // not copied at all unless it is read as a std::string, into the visit's own buffer.
  class Visit {
   public:
    // The tree's root is a container, so the container Value starts as a reference.
    explicit Visit(const ReplyTree& tree)
        : tree_(&tree), container_(Value(ReplyNodeRef::inside(&tree, 0))) {}
    ~Visit() = default;
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    [[gnu::always_inline]] const Value& at(std::uint32_t index) {
      const Node& n = tree_->node(index);
      switch (n.kind()) {
        case Kind::Null: return constants().null;
        case Kind::Bool: return n.flag() ? constants().yes : constants().no;
        case Kind::Integer:
          *std::get_if<std::int64_t>(&integer_.value.v_) = n.u.integer;
          return integer_.value;
        case Kind::Double:
          *std::get_if<double>(&number_.value.v_) = n.u.number;
          return number_.value;
        case Kind::String: {
          // The bytes stay in the tree until the element is read as a std::string.
          Value::VisitText& t = *std::get_if<Value::VisitText>(&text_.v_);
          const std::string_view text = tree_->text(n);
          t.data = text.data();
          t.size = text.size();
          t.filled = false;
          return text_;
        }
        case Kind::Array:
        case Kind::Dictionary:
          *std::get_if<ReplyNodeRef>(&container_.value.v_) =
              ReplyNodeRef(tree_, index, n.kind() == Kind::Array);
          return container_.value;
      }
      return constants().nil;
    }

   private:
    struct Constants {
      Value nil;
      Value null = Value::null();
      Value yes = Value(true);
      Value no = Value(false);
    };
    // A Value that only ever holds something that owns nothing (a number, a reference that
    // does not own), so it is never destroyed.
    struct Plain {
      explicit Plain(Value v) : value(std::move(v)) {}
      ~Plain() {}
      union {
        Value value;
      };
    };
    static const Constants& constants();
    friend class VisitLease;

    const ReplyTree* tree_;
    Plain integer_{Value(0)};
    Plain number_{Value(0.0)};
    Plain container_;
    std::string textBuffer_;  // where a visited string goes when read as a std::string
    Value text_ = Value(Value::VisitText{nullptr, 0, &textBuffer_, false});
  };

  // A Visit of a tree lent from the thread's own, one per depth of nested visits: a walk
  // through a reply sets up a visit's Values once per thread and depth, not once per container.
  class VisitLease {
   public:
    explicit VisitLease(const ReplyTree& tree);
    ~VisitLease();
    VisitLease(const VisitLease&) = delete;
    VisitLease& operator=(const VisitLease&) = delete;
    Visit& visit() { return *visit_; }

   private:
    Visit* visit_ = nullptr;
    std::unique_ptr<Visit> own_;  // when the thread's visits are gone (thread exit)
  };

  // A list of dictionaries of plain values (no container inside them), none of it turned into
  // a mutable container: read through this, on any thread, it is the list as parsed whatever
  // is done to the reply meanwhile, as the tree's nodes never change. A save that writes a
  // long list a part at a time reads it so.
  class ParsedList {
   public:
    // The list `list` holds; not valid() when it is not such a list.
    static ParsedList of(const Value& list);
    bool valid() const { return tree_ != nullptr; }
    std::uint32_t count() const;
    // Element `index` as a new dictionary of its members.
    Value element(std::uint32_t index) const;
    // Member `key` of element `index` (nil when it has none).
    Value member(std::uint32_t index, std::string_view key) const;

   private:
    std::shared_ptr<const ReplyTree> tree_;
    std::uint32_t first_ = 0;  // the first element's node
    std::uint32_t count_ = 0;
  };

  // The mutable container made for a node, or null while there is none.
  ValueArray* madeArray(std::uint32_t node) const;
  ValueDictionary* madeDictionary(std::uint32_t node) const;
  // The mutable container of a node, made on the first call.
  ValueArray& makeArray(std::uint32_t node) const;
  ValueDictionary& makeDictionary(std::uint32_t node) const;

  // A value about to be stored in a container of this tree: a reference back into this tree
  // stops owning it (see ReplyNodeRef).
  void adopt(Value& value) const;

 private:
  // The mutable containers made so far, by node (ReplyTree.cpp).
  struct Made;
  template <class Word>
  [[gnu::always_inline]] static bool sameWord(const char* a, const char* b) {
    Word x;
    Word y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
  }

  void* made(std::uint32_t node) const;
  // The row-tree side of find(): the wanted name's column, then its member in `row`.
  std::uint32_t columnOf(std::string_view wanted) const;
  std::uint32_t findInRow(const Node& row, std::string_view wanted) const;
  // The loop of both visits: call(node, element) for each element of container `index`.
  template <class Call>
  bool visitInPlace(std::uint32_t index, Call& call) const;
  // made() of a node known to be a container, inline for the visits: most trees never have a
  // container made, and their visits look no further than the first load.
  void* madeContainer(std::uint32_t node) const {
    const Made* made = made_.load(std::memory_order_acquire);
    return made == nullptr ? nullptr : madeIn(*made, node);
  }
  static void* madeIn(const Made& made, std::uint32_t node);
  template <class Container, class Fill>
  Container& make(std::uint32_t node, Fill fill) const;

  NodeList nodes_;
  std::string text_;
  std::unique_ptr<std::uint8_t[]> takenText_;
  const char* textData_ = nullptr;  // the text, in text_ or takenText_
  bool longKeys_ = false;           // some key has its length in the text (kLongKey)
  // The table of made containers, replaced by a larger one as it fills; the tables it replaced
  // are kept while the tree lives, as a reader may still be looking in one.
  mutable std::atomic<const Made*> made_{nullptr};
  mutable std::vector<std::unique_ptr<Made>> madeTables_;
  // Large dictionaries: their node and where their sorted key index starts, by node.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> large_;
  std::vector<std::uint32_t> sortedKeys_;
  // Rows of one result: the column names, and an open-addressed table of column numbers by the
  // names' hash (npos for an empty place; at most half its places are used).
  std::vector<std::pair<std::uint32_t, std::uint32_t>> columns_;
  std::vector<std::uint32_t> columnTable_;
  mutable std::mutex makeLock_;
};

template <class Call>
[[gnu::noinline]] bool ReplyTree::visitInPlace(std::uint32_t index, Call& call) const {
  if (madeContainer(index) != nullptr) return false;
  const Node& node = nodes_[index];
  VisitLease lease(*this);
  Visit& items = lease.visit();
  const std::uint32_t first = node.first();
  const std::uint32_t end = first + node.length();
  for (std::uint32_t i = first; i < end; ++i) call(i, items.at(i));
  return true;
}

template <class F>
bool ReplyTree::visitItemsInPlace(std::uint32_t index, F& f) const {
  auto call = [&f](std::uint32_t, const Value& item) { f(item); };
  return visitInPlace(index, call);
}

template <class F>
bool ReplyTree::visitEntriesInPlace(std::uint32_t index, F& f) const {
  if (longKeys_) [[unlikely]] {
    auto call = [this, &f](std::uint32_t member, const Value& item) { f(key(nodes_[member]), item); };
    return visitInPlace(index, call);
  }
  // No key's length is kept in the text: each is read from its node alone.
  auto call = [this, &f](std::uint32_t member, const Value& item) {
    const Node& n = nodes_[member];
    f(std::string_view(textData_ + n.key, n.keyField()), item);
  };
  return visitInPlace(index, call);
}

template <class F>
void Value::forEachItem(F&& f) const {
  if (const auto* r = std::get_if<ReplyNodeRef>(&v_)) {
    if (!r->isArray() || r->tree().visitItemsInPlace(r->node(), f)) return;
  }
  using Visitor = std::remove_reference_t<F>;
  visitItems(const_cast<void*>(static_cast<const void*>(&f)), [](void* context, const Value& item) {
    (*static_cast<Visitor*>(context))(item);
  });
}

template <class F>
void Value::forEachEntry(F&& f) const {
  if (const auto* r = std::get_if<ReplyNodeRef>(&v_)) {
    if (r->isArray() || r->tree().visitEntriesInPlace(r->node(), f)) return;
  }
  using Visitor = std::remove_reference_t<F>;
  visitEntries(const_cast<void*>(static_cast<const void*>(&f)),
               [](void* context, std::string_view key, const Value& item) {
                 (*static_cast<Visitor*>(context))(key, item);
               });
}

}  // namespace base
