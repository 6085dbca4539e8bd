#include "Platform/Base/ReplyTree.h"

#include <algorithm>
#include <cstring>

namespace base {

namespace {

bool isContainer(ReplyTree::Kind kind) {
  return kind == ReplyTree::Kind::Array || kind == ReplyTree::Kind::Dictionary;
}

}  // namespace

Value ReplyTree::makeRoot(Parts parts) {
  if (parts.nodes.empty()) return Value();
  if (!isContainer(parts.nodes[0].kind())) {
    // A fragment such as "12": no tree to keep.
    Parts leafParts;
    leafParts.nodes.push_back(parts.nodes[0]);
    leafParts.text = std::move(parts.text);
    leafParts.takenText = std::move(parts.takenText);
    leafParts.longKeys = parts.longKeys;
    const ReplyTree leaf(std::move(leafParts));
    return leaf.visitedElement(0);
  }
  auto tree = std::make_shared<const ReplyTree>(std::move(parts));
  return Value(ReplyNodeRef(std::move(tree), 0));
}

namespace {

// The order of a large dictionary's key index: by length first, so that most steps of a search
// decide on the lengths alone; the column names of stored rows share long prefixes.
bool keyBefore(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

template <class Word>
Word wordAt(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// A column name's place in a row tree's table: every byte counts (the names of one table share
// their beginning, and often their length and their end), read a word at a time.
std::uint64_t nameHash(std::string_view name) {
  constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
  const char* p = name.data();
  const std::size_t n = name.size();
  std::uint64_t h = (n + 1) * kOdd;
  const auto mix = [&h](std::uint64_t w) {
    h = (h ^ w) * kOdd;
    h ^= h >> 32;
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) mix(wordAt<std::uint64_t>(p + i));
    mix(wordAt<std::uint64_t>(p + n - 8));
  } else if (n >= 4) {
    mix(wordAt<std::uint32_t>(p) | static_cast<std::uint64_t>(wordAt<std::uint32_t>(p + n - 4)) << 32);
  } else if (n > 0) {
    const auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
    mix(byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16);
  }
  return h * kOdd;
}

}  // namespace

// The mutable containers made for a tree's nodes: an open-addressed table by node, at most half
// full, read without a lock. A place is written under the tree's lock, its container before its
// node, and never changes again; a fuller table replaces it whole.
struct ReplyTree::Made {
  struct Place {
    std::atomic<std::uint32_t> node{npos};
    std::atomic<void*> container{nullptr};
  };
  explicit Made(std::size_t size) : places(std::make_unique<Place[]>(size)), mask(size - 1) {}
  static std::size_t start(std::uint32_t node) { return (node * 0x9E3779B1u) >> 8; }
  std::unique_ptr<Place[]> places;
  std::size_t mask;
  std::size_t used = 0;  // written under the tree's lock only

  void put(std::uint32_t node, void* container) {
    std::size_t i = start(node) & mask;
    while (places[i].node.load(std::memory_order_relaxed) != npos) i = (i + 1) & mask;
    places[i].container.store(container, std::memory_order_relaxed);
    places[i].node.store(node, std::memory_order_release);
    ++used;
  }
};

void* ReplyTree::madeIn(const Made& made, std::uint32_t node) {
  for (std::size_t i = Made::start(node) & made.mask;; i = (i + 1) & made.mask) {
    const std::uint32_t at = made.places[i].node.load(std::memory_order_acquire);
    if (at == node) return made.places[i].container.load(std::memory_order_relaxed);
    if (at == npos) return nullptr;
  }
}

std::uint32_t ReplyTree::appendKey(Parts& parts, std::string_view key) {
  std::string& text = parts.text;
  if (key.size() >= kLongKey) {
    const auto length = static_cast<std::uint32_t>(key.size());
    text.append(reinterpret_cast<const char*>(&length), sizeof length);
    parts.longKeys = true;
  }
  const auto offset = static_cast<std::uint32_t>(text.size());
  text.append(key);
  return offset;
}

ReplyTree::ReplyTree(Parts parts)
    : nodes_(std::move(parts.nodes)),
      text_(std::move(parts.text)),
      takenText_(std::move(parts.takenText)),
      textData_(takenText_ ? reinterpret_cast<const char*>(takenText_.get()) : text_.data()),
      longKeys_(parts.longKeys),
      columns_(std::move(parts.columns)) {
  // Rows of a few columns are scanned as any small dictionary is (as cheap, and no table to
  // make for each small result); wider ones are read by column.
  if (columns_.size() <= kScanLimit) columns_.clear();
  if (!columns_.empty()) {
    std::size_t places = 2;
    while (places < 2 * columns_.size()) places *= 2;
    columnTable_.assign(places, npos);
    const std::size_t mask = places - 1;
    for (std::uint32_t c = 0; c < columns_.size(); ++c) {
      std::size_t place = nameHash({textData_ + columns_[c].first, columns_[c].second}) >> 32 & mask;
      while (columnTable_[place] != npos) place = (place + 1) & mask;
      columnTable_[place] = c;
    }
  }
  std::vector<std::uint32_t>& large = parts.large;
  std::sort(large.begin(), large.end());
  large.erase(std::unique(large.begin(), large.end()), large.end());
  const Node* previous = nullptr;
  std::uint32_t previousIndex = 0;
  for (const std::uint32_t d : large) {
    const Node& n = nodes_[d];
    // A dictionary replaced by a later duplicate key's value is not read.
    if (n.kind() != Kind::Dictionary || n.length() <= kScanLimit) continue;
    const auto start = static_cast<std::uint32_t>(sortedKeys_.size());
    large_.emplace_back(d, start);
    const std::uint32_t first = n.first();
    // Rows of one query name their columns in one order with the same stored names: such a
    // dictionary takes the previous one's order instead of sorting again.
    bool sameKeys = previous != nullptr && previous->length() == n.length();
    for (std::uint32_t k = 0; sameKeys && k < n.length(); ++k) {
      const Node& a = nodes_[first + k];
      const Node& b = nodes_[previous->first() + k];
      sameKeys = a.key == b.key && a.keyField() == b.keyField();
    }
    if (sameKeys) {
      const std::uint32_t previousFirst = previous->first();
      for (std::uint32_t k = 0; k < n.length(); ++k)
        sortedKeys_.push_back(sortedKeys_[previousIndex + k] - previousFirst + first);
    } else {
      for (std::uint32_t k = 0; k < n.length(); ++k) sortedKeys_.push_back(first + k);
      std::sort(sortedKeys_.begin() + start, sortedKeys_.end(),
                [this](std::uint32_t a, std::uint32_t b) { return keyBefore(key(nodes_[a]), key(nodes_[b])); });
    }
    previous = &n;
    previousIndex = start;
  }
}

ReplyTree::~ReplyTree() {
  const Made* made = made_.load(std::memory_order_acquire);
  if (made == nullptr) return;
  for (std::size_t i = 0; i <= made->mask; ++i) {
    const std::uint32_t node = made->places[i].node.load(std::memory_order_acquire);
    if (node == npos) continue;
    void* container = made->places[i].container.load(std::memory_order_relaxed);
    if (nodes_[node].kind() == Kind::Array) {
      delete static_cast<ValueArray*>(container);
    } else {
      delete static_cast<ValueDictionary*>(container);
    }
  }
}

Value ReplyTree::visitedElement(std::uint32_t index) const {
  const Node& n = nodes_[index];
  switch (n.kind()) {
    case Kind::Null: return Value::null();
    case Kind::Bool: return Value(n.flag());
    case Kind::Integer: return Value(static_cast<long long>(n.u.integer));
    case Kind::Double: return Value(n.u.number);
    case Kind::String: return Value(text(n));
    case Kind::Array:
    case Kind::Dictionary: return Value(ReplyNodeRef::inside(this, index));
  }
  return Value();
}

Value ReplyTree::element(const ReplyNodeRef& parent, std::uint32_t index) const {
  if (!isContainer(nodes_[index].kind())) return visitedElement(index);
  return Value(ReplyNodeRef(parent.share(), index));
}

namespace {

// Where a key was last found in a dictionary, by the address of the key's text. Records read
// the same keys (names in static tables) from many sibling dictionaries of one tree: a narrow
// result's rows (wide ones find their columns by name, below), whose members stand in column
// order, or a reply's list of objects of one shape. The
// member at that place is compared first, which spares the scan (or the binary search) for
// every row after the first. The comparison of the key itself decides, so a hint that no longer
// fits (another dictionary, another text at the same address) only costs that comparison.
struct FindHint {
  const char* key = nullptr;
  std::size_t size = 0;
  std::uint32_t position = 0;
};
constexpr std::size_t kFindHints = 128;
thread_local FindHint findHints[kFindHints];

FindHint& findHint(std::string_view wanted) {
  const auto address = reinterpret_cast<std::uintptr_t>(wanted.data());
  return findHints[(address ^ (address >> 7) ^ wanted.size()) % kFindHints];
}

// The columns of row trees that this thread found lately, by the name asked for: record readers
// ask with the same names (their field tables' texts) row after row, so a name is hashed and
// looked up once per tree rather than once per field read. An entry is only a guess, checked
// against the column's name before use (a tree or a name may since have been freed and its
// address reused).
struct NameGuess {
  const void* tree = nullptr;
  const char* name = nullptr;
  std::size_t length = 0;
  std::uint32_t column = 0;
};
constexpr int kGuessBits = 7;
thread_local NameGuess nameGuesses[std::size_t{1} << kGuessBits];

}  // namespace

inline std::uint32_t ReplyTree::columnOf(std::string_view wanted) const {
  NameGuess& guess =
      nameGuesses[(reinterpret_cast<std::uintptr_t>(wanted.data()) * 0x9E3779B97F4A7C15ull) >> (64 - kGuessBits)];
  if (guess.tree == this && guess.name == wanted.data() && guess.length == wanted.size() &&
      guess.column < columns_.size()) {
    const auto [offset, length] = columns_[guess.column];
    if (length == wanted.size() && sameBytes(textData_ + offset, wanted.data(), length)) return guess.column;
  }
  const std::size_t mask = columnTable_.size() - 1;
  for (std::size_t place = nameHash(wanted) >> 32 & mask;; place = (place + 1) & mask) {
    const std::uint32_t c = columnTable_[place];
    if (c == npos) return npos;
    const auto [offset, length] = columns_[c];
    if (length == wanted.size() && sameBytes(textData_ + offset, wanted.data(), length)) {
      guess = NameGuess{this, wanted.data(), wanted.size(), c};
      return c;
    }
  }
}

inline std::uint32_t ReplyTree::findInRow(const Node& row, std::string_view wanted) const {
  const std::uint32_t column = columnOf(wanted);
  const std::uint32_t members = row.length();
  if (column == npos || members == 0) return npos;
  const std::uint32_t first = row.first();
  const auto columns = static_cast<std::uint32_t>(columns_.size());
  if (members == columns) return first + column;  // no NULL column
  // Member j of a row holds column j or a later one, at most as many later as the row lacks
  // columns; its key is its column's name, so members are told apart by their key's offset.
  const std::uint32_t key = columns_[column].first;
  const std::uint32_t missing = columns - members;
  std::uint32_t low = column > missing ? column - missing : 0;
  std::uint32_t high = std::min(column, members - 1);
  // First where the column is when no column before it is NULL, then halving.
  std::uint32_t at = high;
  while (true) {
    const std::uint32_t atKey = nodes_[first + at].key;
    if (atKey == key) return first + at;
    if (atKey < key) {
      low = at + 1;
    } else {
      if (at == low) return npos;
      high = at - 1;
    }
    if (low > high) return npos;
    at = low + (high - low) / 2;
  }
}

std::uint32_t ReplyTree::find(std::uint32_t dictionary, std::string_view wanted) const {
  const Node& d = nodes_[dictionary];
  if (d.kind() != Kind::Dictionary) return npos;
  if (!columns_.empty()) return findInRow(d, wanted);
  const std::uint32_t first = d.first();
  const std::uint32_t members = d.length();
  // A long key's length is in the text: its node's field only says that it is long.
  const std::uint32_t field = Node::keyField(wanted.size());
  const auto sameKey = [&](const Node& member) {
    return member.keyField() == field &&
           (field != kLongKey || key(member).size() == wanted.size()) &&
           sameBytes(textData_ + member.key, wanted.data(), wanted.size());
  };
  FindHint& hint = findHint(wanted);
  if (hint.key == wanted.data() && hint.size == wanted.size() && hint.position < members &&
      sameKey(nodes_[first + hint.position])) {
    return first + hint.position;
  }
  std::uint32_t found = npos;
  if (members <= kScanLimit) {
    for (std::uint32_t i = first; i < first + members; ++i) {
      if (sameKey(nodes_[i])) {
        found = i;
        break;
      }
    }
  } else {
    const auto place = std::lower_bound(large_.begin(), large_.end(), dictionary,
                                        [](const auto& entry, std::uint32_t node) { return entry.first < node; });
    const auto begin = sortedKeys_.begin() + place->second;
    const auto end = begin + members;
    const auto it = std::lower_bound(begin, end, wanted, [this](std::uint32_t member, std::string_view k) {
      return keyBefore(key(nodes_[member]), k);
    });
    if (it != end && key(nodes_[*it]) == wanted) found = *it;
  }
  if (found != npos) hint = FindHint{wanted.data(), wanted.size(), found - first};
  return found;
}

Value ReplyTree::member(const ReplyNodeRef& dictionary, std::string_view wanted) const {
  const Node& d = nodes_[dictionary.node()];
  if (d.kind() != Kind::Dictionary) return Value();
  if (const void* made = madeContainer(dictionary.node())) return static_cast<const ValueDictionary*>(made)->get(wanted);
  if (!columns_.empty()) {
    // A row: its members are values, never containers.
    const std::uint32_t found = findInRow(d, wanted);
    return found == npos ? Value() : visitedElement(found);
  }
  const std::uint32_t found = find(dictionary.node(), wanted);
  if (found == npos) return Value();
  return element(dictionary, found);
}

// Visits keep their string buffers per thread: as many as visits are nested, none larger than
// a few pages.
namespace {

constexpr std::size_t kKeptCapacity = 16u << 10;

}  // namespace

namespace {

// The thread's visits by depth; set gone once they are torn down at thread exit.
thread_local bool visitsGone = false;

struct Visits;
// The thread's visits once made: a plain pointer is read without the guard a thread-local
// object with a destructor takes, and a walk takes a lease for every container it enters.
thread_local Visits* currentVisits = nullptr;

struct Visits {
  std::vector<std::unique_ptr<ReplyTree::Visit>> byDepth;
  std::size_t depth = 0;
  ~Visits() {
    visitsGone = true;
    currentVisits = nullptr;
  }
};

// Null once the thread's visits are gone.
Visits* threadVisits() {
  if (Visits* visits = currentVisits) return visits;
  if (visitsGone) return nullptr;
  thread_local Visits visits;
  currentVisits = &visits;
  return &visits;
}

}  // namespace

namespace {

// A lease's visit when the thread has none to lend at its depth yet, or none at all any more:
// out of line, so that a lease of one the thread has costs a few instructions.
[[gnu::noinline]] ReplyTree::Visit* firstVisit(const ReplyTree& tree, std::unique_ptr<ReplyTree::Visit>& own) {
  Visits* visits = threadVisits();
  if (visits == nullptr) {
    own = std::make_unique<ReplyTree::Visit>(tree);
    return own.get();
  }
  visits->byDepth.push_back(std::make_unique<ReplyTree::Visit>(tree));
  return visits->byDepth[visits->depth++].get();
}

[[gnu::noinline]] void letGo(std::string& text) { std::string().swap(text); }

}  // namespace

ReplyTree::VisitLease::VisitLease(const ReplyTree& tree) {
  Visits* visits = currentVisits;
  if (visits != nullptr && visits->depth < visits->byDepth.size()) [[likely]] {
    visit_ = visits->byDepth[visits->depth++].get();
    visit_->tree_ = &tree;
    return;
  }
  visit_ = firstVisit(tree, own_);
}

ReplyTree::VisitLease::~VisitLease() {
  if (own_) return;
  // A lent visit keeps its string's room for the next, unless one long text made it large.
  std::string& text = visit_->textBuffer_;
  if (text.capacity() > kKeptCapacity) [[unlikely]] letGo(text);
  --currentVisits->depth;  // the lease came from the thread's visits, which outlive it
}

const ReplyTree::Visit::Constants& ReplyTree::Visit::constants() {
  static const Constants* const kConstants = new Constants();
  return *kConstants;
}

ReplyTree::ParsedList ReplyTree::ParsedList::of(const Value& list) {
  const auto* ref = std::get_if<ReplyNodeRef>(&list.v_);
  if (ref == nullptr || !ref->isArray()) return {};
  const ReplyTree& tree = ref->tree();
  if (tree.made(ref->node()) != nullptr) return {};
  const Node& array = tree.node(ref->node());
  const std::uint32_t first = array.first();
  for (std::uint32_t e = first; e < first + array.length(); ++e) {
    const Node& element = tree.node(e);
    if (element.kind() != Kind::Dictionary || tree.made(e) != nullptr) return {};
    const std::uint32_t members = element.first();
    for (std::uint32_t m = members; m < members + element.length(); ++m) {
      if (isContainer(tree.node(m).kind())) return {};
    }
  }
  ParsedList out;
  out.tree_ = ref->share();
  out.first_ = first;
  out.count_ = array.length();
  return out;
}

std::uint32_t ReplyTree::ParsedList::count() const { return count_; }

Value ReplyTree::ParsedList::element(std::uint32_t index) const {
  Value out = Value::dictionary();
  if (!tree_ || index >= count_) return out;
  const Node& element = tree_->node(first_ + index);
  const DictionaryRef dictionary = out.dictionaryRef();
  dictionary->reserve(element.length());
  const std::uint32_t members = element.first();
  for (std::uint32_t m = members; m < members + element.length(); ++m) {
    dictionary->set(tree_->key(tree_->node(m)), tree_->visitedElement(m));
  }
  return out;
}

Value ReplyTree::ParsedList::member(std::uint32_t index, std::string_view key) const {
  if (!tree_ || index >= count_) return Value();
  const std::uint32_t found = tree_->find(first_ + index, key);
  return found == npos ? Value() : tree_->visitedElement(found);
}

void* ReplyTree::made(std::uint32_t node) const {
  if (!isContainer(nodes_[node].kind())) return nullptr;
  return madeContainer(node);
}

ValueArray* ReplyTree::madeArray(std::uint32_t node) const {
  return nodes_[node].kind() == Kind::Array ? static_cast<ValueArray*>(made(node)) : nullptr;
}

ValueDictionary* ReplyTree::madeDictionary(std::uint32_t node) const {
  return nodes_[node].kind() == Kind::Dictionary ? static_cast<ValueDictionary*>(made(node))
                                                : nullptr;
}

template <class Container, class Fill>
Container& ReplyTree::make(std::uint32_t node, Fill fill) const {
  if (void* existing = madeContainer(node)) return *static_cast<Container*>(existing);
  std::lock_guard<std::mutex> lock(makeLock_);
  if (void* existing = madeContainer(node)) return *static_cast<Container*>(existing);
  auto container = std::make_unique<Container>();
  fill(*container);
  const Made* table = made_.load(std::memory_order_relaxed);
  if (table == nullptr || (table->used + 1) * 2 > table->mask + 1) {
    // A fuller table, with the containers so far; the one it replaces stays for its readers.
    auto larger = std::make_unique<Made>(table == nullptr ? 16 : 4 * (table->mask + 1));
    if (table != nullptr) {
      for (std::size_t i = 0; i <= table->mask; ++i) {
        const std::uint32_t at = table->places[i].node.load(std::memory_order_relaxed);
        if (at != npos) larger->put(at, table->places[i].container.load(std::memory_order_relaxed));
      }
    }
    madeTables_.push_back(std::move(larger));
    table = madeTables_.back().get();
    made_.store(table, std::memory_order_release);
  }
  Container* made = container.release();
  // Only this thread writes the table, under the lock.
  const_cast<Made*>(table)->put(node, made);
  return *made;
}

ValueArray& ReplyTree::makeArray(std::uint32_t node) const {
  return make<ValueArray>(node, [&](ValueArray& array) {
    const Node& n = nodes_[node];
    std::vector<Value>& items = array.items();
    items.reserve(n.length());
    for (std::uint32_t i = 0; i < n.length(); ++i) items.push_back(visitedElement(n.first() + i));
  });
}

ValueDictionary& ReplyTree::makeDictionary(std::uint32_t node) const {
  return make<ValueDictionary>(node, [&](ValueDictionary& dictionary) {
    const Node& n = nodes_[node];
    dictionary.reserve(n.length());
    for (std::uint32_t i = 0; i < n.length(); ++i) {
      const std::uint32_t member = n.first() + i;
      dictionary.set(key(nodes_[member]), visitedElement(member));
    }
  });
}

void ReplyTree::adopt(Value& value) const {
  auto* ref = std::get_if<ReplyNodeRef>(&value.v_);
  if (ref != nullptr && &ref->tree() == this) value.v_ = ReplyNodeRef::inside(this, ref->node());
}

}  // namespace base
