/*
 * Stores rows as one flat run of cells, with text bytes in separate blocks that the cells point
 * into. RowListFiller decides once which entry feeds which column, reuses that choice while the
 * keys stay the same, and appends one cell per column for each row. When parts are wanted, it
 * swaps its full list for an empty one and passes the full one on. RowParts carries such lists
 * between threads: add and finish change the state under a mutex, and take sleeps until its part
 * or the end arrives.
 */
#include "TabrinFoundation/Database/RowList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
// 16384 bytes: a text of just that size still goes into a shared block, a longer one does not.
constexpr std::size_t kOwnBlockAbove = kBlockSize / 4;

}  // namespace

RowList::RowList(std::vector<std::string> columns) : columns_(std::move(columns)) {}
RowList::RowList(RowList&&) noexcept = default;
RowList& RowList::operator=(RowList&&) noexcept = default;
RowList::~RowList() = default;

std::size_t RowList::count() const {
  // The division leaves out a row still being filled: 7 cells in 3 columns are 2 rows. Without
  // columns it would divide by zero.
  return columns_.empty() ? 0 : cells_.size() / columns_.size();
}

void RowList::reserve(std::size_t rows) { cells_.reserve(rows * columns_.size()); }

void RowList::clear() {
  cells_.clear();
  blocks_.clear();
  // free_ pointed into a block just freed; with left_ at 0 the next short text starts a new block.
  free_ = nullptr;
  left_ = 0;
}

void RowList::addNull() {
  Cell cell;
  cell.integer = 0;
  cell.length = 0;
  cell.kind = Kind::Null;
  cells_.push_back(cell);
}

void RowList::addInteger(std::int64_t value) {
  Cell cell;
  cell.integer = value;
  cell.length = 0;
  cell.kind = Kind::Integer;
  cells_.push_back(cell);
}

void RowList::addDouble(double value) {
  Cell cell;
  cell.number = value;
  cell.length = 0;
  cell.kind = Kind::Double;
  cells_.push_back(cell);
}

void RowList::addText(std::string_view text) {
  // A text of 4 GB or more has no place in a row; it is cut rather than wrapped around.
  text = text.substr(0, std::numeric_limits<std::uint32_t>::max());
  Cell cell;
  cell.text = keep(text);
  cell.length = static_cast<std::uint32_t>(text.size());
  cell.kind = Kind::Text;
  cells_.push_back(cell);
}

void RowList::addValue(const base::Value& value) {
  switch (value.type()) {
    case base::Value::Type::Nil:
    case base::Value::Type::Null: addNull(); break;
    case base::Value::Type::Bool: addInteger(value.boolValue() ? 1 : 0); break;
    case base::Value::Type::Integer: addInteger(value.integerValue()); break;
    case base::Value::Type::Double: addDouble(value.doubleValue()); break;
    case base::Value::Type::Date: addDouble(value.dateValue()); break;
    case base::Value::Type::String: addText(value.stringView()); break;
    // addText copies the bytes before it returns, so the temporary description may go right after.
    default: addText(value.description()); break;
  }
}

const char* RowList::keep(std::string_view text) {
  // No bytes are needed: the cell's kind Text with length 0 tells "" from NULL, and the readers
  // put "" in place of the null pointer.
  if (text.empty()) return nullptr;
  if (text.size() > kOwnBlockAbove) {
    // Its own block, so the shared block being filled keeps its free end.
    auto block = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(block.get(), text.data(), text.size());
    blocks_.push_back(std::move(block));
    return blocks_.back().get();
  }
  // The old block's tail is given up, less than 16384 bytes since longer texts never get here.
  // Growing blocks_ moves only the owning pointers, so the addresses kept in cells stay valid.
  if (text.size() > left_) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    free_ = blocks_.back().get();
    left_ = kBlockSize;
  }
  char* at = free_;
  std::memcpy(at, text.data(), text.size());
  free_ += text.size();
  left_ -= text.size();
  return at;
}

base::Value RowList::value(std::size_t row, std::size_t column) const {
  if (column >= columns_.size() || row >= count()) return base::Value();
  // Cells lie row after row: with 3 columns, row 2 and column 1 is cell 7.
  const Cell& cell = cells_[row * columns_.size() + column];
  switch (cell.kind) {
    case Kind::Integer:
      return base::Value(cell.integer);
    case Kind::Double:
      return base::Value(cell.number);
    case Kind::Text:
      return base::Value(std::string_view(cell.text ? cell.text : "", cell.length));
    case Kind::Null:
      break;
  }
  return base::Value();
}

RowList::Field RowList::field(std::size_t row, std::size_t column) const {
  if (column >= columns_.size() || row >= count()) return Field();
  return fieldInList(row, column);
}

base::Value RowList::dictionary(std::size_t row) const {
  if (row >= count()) return base::Value();
  base::Value out = base::Value::dictionary();
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    base::Value v = value(row, column);
    if (!v.isNil()) out.set(columns_[column], std::move(v));
  }
  return out;
}

namespace {
// Stands for "no place" in picks_ and, being the largest number, for a rank that any source can
// replace in ranks_.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
}  // namespace

// rows_ is declared first and so is built first; the sizes are read from it because `columns` has
// been moved away.
RowListFiller::RowListFiller(std::vector<std::string> columns)
    : rows_(std::move(columns)), picks_(rows_.columns().size(), kNone), ranks_(rows_.columns().size(), kNone) {}

void RowListFiller::addKey(std::string key, std::size_t column, std::size_t rank) {
  if (column >= picks_.size()) return;
  keys_[std::move(key)].push_back({column, rank});
  // A new rule can change the choice for the same keys, so the next row must pick again.
  picked_ = false;
}

namespace {

std::string_view keyOf(const std::pair<std::string_view, base::Value>& entry) { return entry.first; }
std::string_view keyOf(const RowEntry& entry) { return entry.key; }

void addCell(RowList& rows, const std::pair<std::string_view, base::Value>& entry) { rows.addValue(entry.second); }
void addCell(RowList& rows, const RowEntry& entry) {
  if (entry.isText) {
    rows.addText(entry.text);
  } else {
    rows.addValue(entry.value);
  }
}

}  // namespace

void RowListFiller::add(const Entries& row) { addRow(row); }

void RowListFiller::add(const std::vector<RowEntry>& row) { addRow(row); }

void RowListFiller::handOffEvery(std::size_t rows, std::function<void(RowList)> part) {
  handOffEvery_ = part ? rows : 0;
  handOff_ = std::move(part);
  // Rows already held count towards the first part: with 30 held and parts of 100, it goes out
  // after 70 more.
  partRows_ = rows_.count();
}

template <class Row>
void RowListFiller::addRow(const Row& row) {
  if (!sameKeysAsLast(row)) pickColumns(row);
  // Going by column, not by entry, adds exactly one cell per column in list order, which the flat
  // layout depends on.
  for (const std::size_t pick : picks_) {
    if (pick == kNone) {
      rows_.addNull();
    } else {
      addCell(rows_, row[pick]);
    }
  }
  if (handOffEvery_ != 0 && ++partRows_ >= handOffEvery_) {
    RowList next(rows_.columns());
    next.reserve(handOffEvery_);
    // The empty list is in place before the callback receives the full one.
    handOff_(std::exchange(rows_, std::move(next)));
    partRows_ = 0;
  }
}

template <class Row>
bool RowListFiller::sameKeysAsLast(const Row& row) const {
  if (!picked_ || row.size() != lastKeys_.size()) return false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (keyOf(row[i]) != lastKeys_[i]) return false;
  }
  return true;
}

// Chooses by keys alone, never by values, which is why the result holds for the next row with the
// same keys. A null under the winning key therefore gives NULL, even if another key has a value.
template <class Row>
void RowListFiller::pickColumns(const Row& row) {
  std::fill(picks_.begin(), picks_.end(), kNone);
  std::fill(ranks_.begin(), ranks_.end(), kNone);
  lastKeys_.resize(row.size());
  for (std::size_t i = 0; i < row.size(); ++i) {
    // An owned copy, since the entry's view need not outlast this row.
    lastKeys_[i] = std::string(keyOf(row[i]));
    const auto it = keys_.find(lastKeys_[i]);
    if (it == keys_.end()) continue;
    // Say a column takes "a" at rank 1 and "b" at rank 0. For the keys a, b, a it picks place 0,
    // then place 1, and skips place 2 because 1 is above 0.
    for (const Source& source : it->second) {
      // A lower rank wins; of one rank the later entry (the one met last).
      if (source.rank > ranks_[source.column]) continue;
      ranks_[source.column] = source.rank;
      picks_[source.column] = i;
    }
  }
  picked_ = true;
}

void RowParts::add(RowList part) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Parts arriving after the end are dropped.
    if (finished_) return;
    parts_.push_back(std::move(part));
  }
  changed_.notify_all();
}

void RowParts::finish(bool complete) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The first call settles the outcome; a later one cannot change `complete`.
    if (finished_) return;
    finished_ = true;
    complete_ = complete;
  }
  changed_.notify_all();
}

std::optional<RowList> RowParts::take(std::size_t at, bool* complete) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Parts queued before the end are still handed out after it, since the index is tested first.
  // The condition also covers a wake-up without cause.
  changed_.wait(lock, [&] { return at < parts_.size() || finished_; });
  if (complete) *complete = complete_;
  if (at >= parts_.size()) return std::nullopt;
  // The slot stays, so the indexes of later parts do not shift.
  return std::exchange(parts_[at], RowList({}));
}
