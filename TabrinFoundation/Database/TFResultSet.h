// The rows of one query on a TFDatabase, stepped one at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

struct sqlite3_stmt;
class TFDatabase;
class TFCompactRows;

class TFResultSet {
 public:
  TFResultSet(TFDatabase& db, sqlite3_stmt* stmt);
  ~TFResultSet();
  TFResultSet(const TFResultSet&) = delete;
  TFResultSet& operator=(const TFResultSet&) = delete;

  // Steps to the next row; false at the end or on error (the connection keeps the error).
  bool next();
  // The current row as a dictionary keyed by column name; NULL columns are omitted.
  base::Value resultDictionary() const;
  int columnCount() const;
  std::string columnName(int index) const;
  base::Value objectForColumn(int index) const;  // nil for NULL
  base::Value objectForColumn(std::string_view name) const;
  std::string stringForColumn(std::string_view name) const;
  std::int64_t longLongForColumn(std::string_view name) const;
  int intForColumn(std::string_view name) const;
  // By position, for a SELECT that names its columns: the value as text ("" for NULL), valid
  // until the next step; and as an integer (0 for NULL or a text that is no number).
  std::string_view textForColumnIndex(int index) const;
  // The column's text when its value in this row is a text; nullopt for NULL, a number or a
  // BLOB (whose text form objectForColumn() decides). `null`, when given, tells whether the
  // value was NULL (false past the last column).
  std::optional<std::string_view> textIfText(int index, bool* null = nullptr) const;
  std::int64_t longLongForColumnIndex(int index) const;
  // A text column holding a JSON document, parsed as base::Json::parse() parses it; nullopt
  // when the value is not a text (NULL, a number, a BLOB). Rows of one list often carry the
  // same small document ("{}", "[]", an object of a field or two): a text equal to the one
  // this column held at its last parse is answered with a deep copy of that parse, so every
  // caller still gets containers of its own.
  std::optional<base::Value> jsonIfText(int index) const;
  void close();

 private:
  friend class TFCompactRows;
  int columnIndex(std::string_view name) const;
  TFDatabase* db_;
  sqlite3_stmt* stmt_;
  // The statement's column count, taken when it is made and at every row (every read of a
  // column checks its position against it).
  int columns_ = 0;
  // The last small document parsed of each column asked (see jsonIfText).
  struct ParsedText {
    std::string text;
    base::Value value;
    bool flat = false;  // no container among its members
  };
  mutable std::vector<ParsedText> parsed_;
};

// The rows of a query gathered one at a time while the statement stands on each, handed out as
// the array of row dictionaries that resultDictionary() of each would make (NULL columns left
// out), but kept in one read-only block (a base::ReplyTree): each column name once for all
// rows, the texts in one arena, no container per row until a caller changes a row. For long
// lists that are read only to be made into records. A row with a BLOB, or with a text the block
// cannot hold, and the rows after it come as plain dictionaries; so do all rows of a statement
// that names a column twice.
class TFCompactRows {
 public:
  TFCompactRows();
  ~TFCompactRows();
  TFCompactRows(const TFCompactRows&) = delete;
  TFCompactRows& operator=(const TFCompactRows&) = delete;

  // The row the result set stands on.
  void add(const TFResultSet& row);
  // Every row added, in order; the gatherer starts over empty.
  base::Value take();

 private:
  struct Block;
  bool addToBlock(const TFResultSet& row);
  std::unique_ptr<Block> block_;
};
