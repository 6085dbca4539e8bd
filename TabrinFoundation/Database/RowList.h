// Rows of one table kept compactly until a list save binds them: every row has the same
// columns, named once for the list, and each value is NULL, an integer, a double or a text.
//
// A list of thousands of rows made from one reply is alive all at once until the database queue
// has written it. As row dictionaries, each row costs a dictionary, every column name again and
// a 40-byte Value per field; here a row costs 16 bytes a value plus its texts, which are packed
// into shared 64 KB blocks (a text longer than a quarter block gets a block of its own).
//
// Filling: one add per column, in column order, row after row; a row is counted once its last
// column is added. Texts are copied in, so the caller's strings may go at once. A NULL value is
// a field the row does not have, as a row dictionary leaves it out.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/RowEntry.h"

class RowList {
 public:
  explicit RowList(std::vector<std::string> columns);
  RowList(RowList&&) noexcept;
  RowList& operator=(RowList&&) noexcept;
  ~RowList();

  const std::vector<std::string>& columns() const { return columns_; }
  // Complete rows.
  std::size_t count() const;
  // Room for this many rows in all, so a list of known length is filled without regrowing.
  void reserve(std::size_t rows);
  // No rows, for filling again (the columns stay).
  void clear();

  void addNull();
  void addInteger(std::int64_t value);
  void addDouble(double value);
  void addText(std::string_view text);  // "" is a text, not NULL
  // One value as a row dictionary's save binds it: nil and null are NULL, a bool 1 or 0, a date
  // its seconds; a list, a dictionary or bytes are kept as their description text.
  void addValue(const base::Value& value);

  // The value at a row and column: nil for NULL or out of range.
  base::Value value(std::size_t row, std::size_t column) const;
  // The same cell without making a Value: what a save binds straight from the list. The text
  // stays valid while the list lives. A NULL cell (or one out of range) is kind Null.
  enum class Kind : std::uint8_t { Null, Integer, Double, Text };
  struct Field {
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double number = 0;
    std::string_view text;
  };
  Field field(std::size_t row, std::size_t column) const;
  // The same for a cell known to be in the list (row < count(), column < columns().size()),
  // without the checks: a save reads every cell of every row.
  Field fieldInList(std::size_t row, std::size_t column) const {
    const Cell& cell = cells_[row * columns_.size() + column];
    Field out;
    out.kind = cell.kind;
    switch (cell.kind) {
      case Kind::Integer: out.integer = cell.integer; break;
      case Kind::Double: out.number = cell.number; break;
      case Kind::Text: out.text = std::string_view(cell.text ? cell.text : "", cell.length); break;
      case Kind::Null: break;
    }
    return out;
  }
  // The row as a dictionary of its columns that are not NULL, in column order.
  base::Value dictionary(std::size_t row) const;

 private:
  struct Cell {
    union {
      std::int64_t integer;
      double number;
      const char* text;
    };
    std::uint32_t length;
    Kind kind;
  };
  const char* keep(std::string_view text);

  std::vector<std::string> columns_;
  std::vector<Cell> cells_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;  // the unused end of the newest shared block
  std::size_t left_ = 0;
};

// Rows given as key/value entries (a reply's rows as a parser hands them out, keys in their
// row's order) added to a list by a table's rules: the keys each column takes its value from,
// each with a rank. Of the keys a row has for a column the lowest rank wins, and of two of one
// rank the later entry; NULL where the row has none. A save of the list then stores what a save
// of the rows as dictionaries by the same rules would.
//
// The rows of one parser name their keys alike: a row whose keys are the last row's, place by
// place, is read from the same places without looking a key up.
class RowListFiller {
 public:
  using Entries = std::vector<std::pair<std::string_view, base::Value>>;

  explicit RowListFiller(std::vector<std::string> columns);
  // `key` gives `column` (its place in the list's columns) its value at `rank` (0 first).
  void addKey(std::string key, std::size_t column, std::size_t rank);

  void add(const Entries& row);
  // The same from a parser's entries, whose texts go into the list with no Value between.
  void add(const std::vector<RowEntry>& row);
  std::size_t count() const { return rows_.count(); }
  // Room for this many rows in all (a reply's row count), so the list is not moved as it grows.
  void reserve(std::size_t rows) { rows_.reserve(rows); }
  RowList take() { return std::move(rows_); }
  // From now on, every `rows` complete rows are handed to `part` as a list of their own (the
  // filler goes on with an empty one), so they can be written while the next are made; take()
  // then gives the rows after the last part.
  void handOffEvery(std::size_t rows, std::function<void(RowList)> part);

 private:
  struct Source {
    std::size_t column;
    std::size_t rank;
  };
  template <class Row>
  void addRow(const Row& row);
  template <class Row>
  bool sameKeysAsLast(const Row& row) const;
  template <class Row>
  void pickColumns(const Row& row);

  RowList rows_;
  std::unordered_map<std::string, std::vector<Source>> keys_;
  std::vector<std::size_t> picks_;  // each column's place in the row; kNone for NULL
  std::vector<std::size_t> ranks_;
  std::vector<std::string> lastKeys_;
  bool picked_ = false;
  std::size_t partRows_ = 0;  // rows in rows_ (counted only while parts are handed off)
  std::size_t handOffEvery_ = 0;
  std::function<void(RowList)> handOff_;
};

// The parts of one list handed from the thread that makes its rows to the database queue that
// writes them: the writer takes part after part in order, waiting for each, until the maker
// says the list is finished. A part is the writer's once taken, so its memory goes on the
// writer's thread as soon as it is written, while the maker still works, not later beside
// whatever the maker's thread does next.
class RowParts {
 public:
  void add(RowList part);
  // No more parts; `complete` false when the rows were given up half made (nothing of them is
  // to be written).
  void finish(bool complete);
  // The part at `at` (0 first), waiting until it is added; nothing once the list is finished
  // without it, with `*complete` saying how it finished. Each part is taken once.
  std::optional<RowList> take(std::size_t at, bool* complete);

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::deque<RowList> parts_;  // a taken part leaves an empty list in its place
  bool finished_ = false;
  bool complete_ = false;
};

// The rows of a list too long to hold as rows all at once, made a part at a time while a save
// writes them: `fill` adds the rows of the source's items [from, to) to the (empty) list it is
// given, in order (an item may give no row). It runs on the database queue, perhaps more than
// once over the same items (a save that is done again), so it reads only what does not change.
struct RowStream {
  std::vector<std::string> columns;
  std::size_t items = 0;
  std::function<void(RowList& rows, std::size_t from, std::size_t to)> fill;
};
