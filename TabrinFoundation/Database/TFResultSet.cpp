#include "TabrinFoundation/Database/TFResultSet.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Base/ReplyTree.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/TFDatabase.h"

TFResultSet::TFResultSet(TFDatabase& db, sqlite3_stmt* stmt)
    : db_(&db), stmt_(stmt), columns_(stmt ? sqlite3_column_count(stmt) : 0) {}

TFResultSet::~TFResultSet() { close(); }

void TFResultSet::close() {
  if (stmt_) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  columns_ = 0;
}

bool TFResultSet::next() {
  if (!stmt_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    // Counted again at every row: a step may prepare the statement anew after a schema change.
    columns_ = sqlite3_column_count(stmt_);
    return true;
  }
  if (rc != SQLITE_DONE) {
    db_->setError(rc, sqlite3_errmsg(db_->handle()));
    TLOG_ERROR("database step failed: %s", db_->lastErrorMessage().c_str());
  }
  close();
  return false;
}

int TFResultSet::columnCount() const { return columns_; }

std::string TFResultSet::columnName(int index) const {
  const char* n = stmt_ ? sqlite3_column_name(stmt_, index) : nullptr;
  return n ? n : "";
}

namespace {

// The value of a column in the row the statement stands on. Each sqlite3_column_* call finds
// the column again and goes through the connection's lock calls (no lock on our connections,
// which are opened without one, but a call in and out each all the same); a column read as its
// type, its text and its length took three. The value itself is read through once. That it is
// "unprotected" only matters to a connection shared between threads with a lock, which ours
// never are.
sqlite3_value* cellOf(sqlite3_stmt* stmt, int index) { return sqlite3_column_value(stmt, index); }

std::string_view textOf(sqlite3_value* cell) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(cell));
  if (!p) return {};
  return std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(cell)));
}

}  // namespace

base::Value TFResultSet::objectForColumn(int index) const {
  if (!stmt_ || index < 0 || index >= columnCount()) return base::Value();
  sqlite3_value* cell = cellOf(stmt_, index);
  switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
      return base::Value(static_cast<long long>(sqlite3_value_int64(cell)));
    case SQLITE_FLOAT:
      return base::Value(sqlite3_value_double(cell));
    case SQLITE_TEXT:
      return base::Value(std::string(textOf(cell)));
    case SQLITE_BLOB: {
      auto* p = static_cast<const std::uint8_t*>(sqlite3_value_blob(cell));
      int n = sqlite3_value_bytes(cell);
      base::Bytes bytes;
      if (p && n > 0) bytes.assign(p, p + n);
      return base::Value::data(std::move(bytes));
    }
    default:
      return base::Value();
  }
}

std::string_view TFResultSet::textForColumnIndex(int index) const {
  if (!stmt_ || index < 0 || index >= columnCount()) return {};
  return textOf(cellOf(stmt_, index));
}

std::optional<std::string_view> TFResultSet::textIfText(int index, bool* null) const {
  if (null) *null = false;
  if (!stmt_ || index < 0 || index >= columnCount()) return std::nullopt;
  sqlite3_value* cell = cellOf(stmt_, index);
  const int type = sqlite3_value_type(cell);
  if (type == SQLITE_TEXT) return textOf(cell);
  if (null) *null = type == SQLITE_NULL;
  return std::nullopt;
}

std::optional<base::Value> TFResultSet::jsonIfText(int index) const {
  const auto text = textIfText(index);
  if (!text) return std::nullopt;
  // Only short texts are kept: a copy of a large document costs about what its parse does.
  constexpr std::size_t kKeptText = 256;
  if (text->size() > kKeptText) return base::Json::parse(*text);
  const auto at = static_cast<std::size_t>(index);
  if (parsed_.size() <= at) parsed_.resize(at + 1);
  ParsedText& last = parsed_[at];
  if (last.value.isNil() || last.text != *text) {
    last.text.assign(*text);
    last.value = base::Json::parse(*text);
    // A container of plain values only is copied whole by copy(), with no container inside to
    // copy one by one.
    bool nested = false;
    const auto note = [&nested](const base::Value& member) { nested = nested || member.isArray() || member.isDictionary(); };
    last.value.forEachItem(note);
    last.value.forEachEntry([&note](std::string_view, const base::Value& member) { note(member); });
    last.flat = !nested;
  }
  return last.flat ? last.value.copy() : last.value.deepCopy();
}

std::int64_t TFResultSet::longLongForColumnIndex(int index) const {
  if (!stmt_ || index < 0 || index >= columnCount()) return 0;
  return sqlite3_column_int64(stmt_, index);
}

int TFResultSet::columnIndex(std::string_view name) const {
  int n = columnCount();
  for (int i = 0; i < n; ++i) {
    const char* c = sqlite3_column_name(stmt_, i);
    if (c && sqlite3_strnicmp(c, std::string(name).c_str(), static_cast<int>(name.size()) + 1) == 0)
      return i;
  }
  return -1;
}

base::Value TFResultSet::objectForColumn(std::string_view name) const {
  return objectForColumn(columnIndex(name));
}

std::string TFResultSet::stringForColumn(std::string_view name) const {
  base::Value v = objectForColumn(name);
  return v.isPresent() ? v.stringValue() : std::string();
}

std::int64_t TFResultSet::longLongForColumn(std::string_view name) const {
  return objectForColumn(name).integerValue();
}

int TFResultSet::intForColumn(std::string_view name) const {
  return objectForColumn(name).intValue();
}

base::Value TFResultSet::resultDictionary() const {
  base::Value row = base::Value::dictionary();
  int n = columnCount();
  row.dictionaryRef()->reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) {
    base::Value v = objectForColumn(i);
    if (v.isNil()) continue;
    const char* name = stmt_ ? sqlite3_column_name(stmt_, i) : nullptr;
    row.set(name ? std::string_view(name) : std::string_view(), std::move(v));
  }
  return row;
}

// ---- compact rows ----

struct TFCompactRows::Block {
  bool started = false;
  bool plain = false;  // rows no longer go into the block
  base::ReplyTree::Parts parts;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> names;  // each column's name in the arena
  // parts.nodes: the root array's place, then each row's members as the rows come (written
  // where the tree keeps them, never copied again), then at take() the rows themselves.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;  // each row's members: first, count
  base::Value after = base::Value::array();                    // the plain rows
};

TFCompactRows::TFCompactRows() : block_(std::make_unique<Block>()) {}
TFCompactRows::~TFCompactRows() = default;

void TFCompactRows::add(const TFResultSet& row) {
  if (!row.stmt_) return;
  Block& b = *block_;
  if (!b.started) {
    b.started = true;
    const int columns = row.columnCount();
    // A dictionary keeps one entry per key; which of two equal names wins is the plain rows' rule.
    for (int i = 0; i < columns && !b.plain; ++i) {
      const char* name = sqlite3_column_name(row.stmt_, i);
      const std::string_view n = name ? std::string_view(name) : std::string_view();
      for (const auto& [offset, length] : b.names) {
        if (std::string_view(b.parts.text).substr(offset, length) == n) b.plain = true;
      }
      const std::uint32_t offset = base::ReplyTree::appendKey(b.parts, n);
      b.names.emplace_back(offset, static_cast<std::uint32_t>(n.size()));
    }
  }
  if (b.plain || !addToBlock(row)) {
    b.plain = true;
    b.after.append(row.resultDictionary());
  }
}

bool TFCompactRows::addToBlock(const TFResultSet& row) {
  using Tree = base::ReplyTree;
  constexpr std::size_t kMaxOffset = std::numeric_limits<std::uint32_t>::max();
  Block& b = *block_;
  Tree::NodeList& nodes = b.parts.nodes;
  if (nodes.empty()) nodes.emplace_back();  // the root's place
  sqlite3_stmt* stmt = row.stmt_;
  const std::size_t first = nodes.size();
  const std::size_t columns = b.names.size();
  for (std::size_t i = 0; i < columns; ++i) {
    const int c = static_cast<int>(i);
    Tree::Node member{};
    member.key = b.names[i].first;
    Tree::Kind kind;
    sqlite3_value* cell = cellOf(stmt, c);
    switch (sqlite3_value_type(cell)) {
      case SQLITE_NULL:
        continue;
      case SQLITE_INTEGER:
        kind = Tree::Kind::Integer;
        member.u.integer = sqlite3_value_int64(cell);
        break;
      case SQLITE_FLOAT:
        kind = Tree::Kind::Double;
        member.u.number = sqlite3_value_double(cell);
        break;
      case SQLITE_TEXT: {
        const std::string_view text = textOf(cell);
        if (b.parts.text.size() + text.size() > kMaxOffset) {
          nodes.shrink(first);
          return false;
        }
        kind = Tree::Kind::String;
        member.u.span.length = static_cast<std::uint32_t>(text.size());
        member.u.span.at = static_cast<std::uint32_t>(b.parts.text.size());
        b.parts.text.append(text);
        break;
      }
      default:  // a BLOB: data, which the block has no kind for
        nodes.shrink(first);
        return false;
    }
    member.info = Tree::Node::makeInfo(b.names[i].second, kind);
    nodes.push_back(member);
  }
  if (nodes.size() + b.spans.size() + 1 > kMaxOffset) {
    nodes.shrink(first);
    return false;
  }
  b.spans.emplace_back(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(nodes.size() - first));
  return true;
}

base::Value TFCompactRows::take() {
  using Tree = base::ReplyTree;
  auto done = std::move(block_);
  block_ = std::make_unique<Block>();
  Block& b = *done;
  if (b.spans.empty()) return b.after;
  // The root array in its place, the rows' members in row order, then the rows side by side.
  const auto count = static_cast<std::uint32_t>(b.spans.size());
  Tree::Parts& parts = b.parts;
  const auto firstRow = static_cast<std::uint32_t>(parts.nodes.size());
  parts.nodes.reserve(parts.nodes.size() + count);
  Tree::Node& root = parts.nodes[0];
  root.info = Tree::Node::makeInfo(0, Tree::Kind::Array);
  root.u.span.length = count;
  root.u.span.at = firstRow;
  for (std::uint32_t r = 0; r < count; ++r) {
    Tree::Node node{};
    node.info = Tree::Node::makeInfo(0, Tree::Kind::Dictionary);
    node.u.span.length = b.spans[r].second;
    node.u.span.at = b.spans[r].first;
    parts.nodes.push_back(node);
  }
  // Every row's members are keyed by the column names, in column order: a row's field is found
  // by its column's position, however many columns there are.
  parts.columns = b.names;
  base::Value rows = Tree::makeRoot(std::move(parts));
  if (b.after.count() == 0) return rows;
  base::Value all = base::Value::array();
  for (std::uint32_t r = 0; r < count; ++r) all.append(rows[static_cast<std::size_t>(r)]);
  b.after.forEachItem([&all](const base::Value& row) { all.append(row); });
  return all;
}
