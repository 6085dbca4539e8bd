// The SQLite connection, its result sets and the serial database queue.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFDatabaseQueue.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "TabrinData/DataModel/RecordFields.h"

namespace database_test {
namespace {

using base::Value;

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = base::AppFolders::tmp() + "/t.db";
    ASSERT_TRUE(db_.open(path_));
    ASSERT_TRUE(db_.executeUpdate("CREATE TABLE t(id TEXT PRIMARY KEY, n INTEGER, note TEXT)"));
  }
  base::test::TaskEnvironment env_;
  std::string path_;
  TFDatabase db_;
};

// A file the connection makes and one it finds both end in the write-ahead log, with the
// library's durability setting as it was (the new file's switch to the log waits for no disk).
TEST_F(DatabaseTest, NewAndExistingFilesOpenInTheLogWithTheirSyncSetting) {
  auto settingsOf = [](TFDatabase& db) {
    std::string mode;
    std::int64_t synchronous = -1;
    if (auto rs = db.executeQuery("PRAGMA journal_mode"); rs && rs->next()) mode = std::string(rs->textForColumnIndex(0));
    if (auto rs = db.executeQuery("PRAGMA synchronous"); rs && rs->next()) synchronous = rs->longLongForColumnIndex(0);
    return std::make_pair(mode, synchronous);
  };
  const std::string fresh = base::AppFolders::tmp() + "/fresh.db";
  TFDatabase made;
  ASSERT_TRUE(made.open(fresh));
  const auto madeSettings = settingsOf(made);
  ASSERT_TRUE(made.executeUpdate("CREATE TABLE k(v TEXT)"));
  made.close();
  TFDatabase found;
  ASSERT_TRUE(found.open(fresh));
  EXPECT_EQ(madeSettings.first, "wal");
  EXPECT_EQ(settingsOf(found).first, "wal");
  EXPECT_EQ(madeSettings.second, settingsOf(found).second);
  EXPECT_GT(madeSettings.second, 0) << "the new file's commits wait for the disk";
  EXPECT_EQ(settingsOf(db_), settingsOf(found));
}

TEST_F(DatabaseTest, NamedParametersBindTypesAndNull) {
  ASSERT_TRUE(db_.executeUpdate(
      "INSERT INTO t(id, n, note) VALUES(:id, :n, :note)",
      Value::dictionary({{"id", Value("a'; DROP TABLE t; --")}, {"n", Value(42)}, {"note", Value::null()}})));
  Value got = db_.queryRows("SELECT * FROM t WHERE id = :id",
                            Value::dictionary({{"id", Value("a'; DROP TABLE t; --")}}));
  ASSERT_EQ(got.count(), 1u);
  EXPECT_EQ(got[0]["n"], Value(42));
  // A NULL column is left out of the row, not given as null.
  EXPECT_TRUE(got[0]["note"].isNil());
  EXPECT_TRUE(db_.tableExists("t"));
}

TEST_F(DatabaseTest, MissingParameterRefusesTheStatement) {
  EXPECT_FALSE(db_.executeUpdate("INSERT INTO t(id, n) VALUES(:id, :n)",
                                 Value::dictionary({{"id", Value("x")}})));
  EXPECT_NE(db_.lastErrorCode(), 0);
  EXPECT_NE(db_.lastErrorMessage().find(":n"), std::string::npos);
  EXPECT_EQ(db_.queryRows("SELECT * FROM t").count(), 0u);
  // No parameters at all for a statement that names one: refused the same way.
  EXPECT_FALSE(db_.executeUpdate("DELETE FROM t WHERE id = :id"));
  // The next good statement clears the error.
  EXPECT_TRUE(db_.executeUpdate("INSERT INTO t(id) VALUES(?)", Value::array({Value("y")})));
  EXPECT_EQ(db_.lastErrorCode(), 0);
}

TEST_F(DatabaseTest, ErrorsAreReportedNotThrown) {
  std::uint64_t before = db_.failureCount();
  EXPECT_FALSE(db_.executeUpdate("INSERT INTO nowhere VALUES(1)"));
  EXPECT_EQ(db_.executeQuery("SELECT * FROM nowhere"), nullptr);
  EXPECT_EQ(db_.queryRows("SELECT * FROM nowhere").count(), 0u);
  EXPECT_EQ(db_.failureCount(), before + 3);
  EXPECT_FALSE(db_.executeUpdate("INSERT INTO t(id) VALUES('k'); DROP TABLE t"))
      << "only the first statement of a text may run with parameters";
  TFDatabase closed;
  EXPECT_FALSE(closed.executeUpdate("SELECT 1"));
  EXPECT_EQ(closed.queryRows("SELECT 1").count(), 0u);
}

// Statements that write are kept per text: every use must start from clean bindings, and a
// kept statement must never stay active (it would hold a read snapshot and block other work).
TEST_F(DatabaseTest, KeptStatementsStartCleanAndStayIdle) {
  const std::string insert = "INSERT INTO t(id, n, note) VALUES(:id, :n, :note)";
  auto noneActive = [&] {
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_.handle(), nullptr); s;
         s = sqlite3_next_stmt(db_.handle(), s)) {
      if (sqlite3_stmt_busy(s)) return false;
    }
    return true;
  };
  ASSERT_TRUE(db_.executeUpdate(
      insert, Value::dictionary({{"id", Value("a")}, {"n", Value(1)}, {"note", Value("x")}})));
  EXPECT_TRUE(noneActive());
  // The last use's values are not there to fill a missing one.
  EXPECT_FALSE(db_.executeUpdate(insert, Value::dictionary({{"id", Value("b")}, {"n", Value(2)}})));
  EXPECT_TRUE(noneActive());
  ASSERT_TRUE(db_.executeUpdate(
      insert, Value::dictionary({{"id", Value("c")}, {"n", Value(3)}, {"note", Value::null()}})));
  Value got = db_.queryRows("SELECT * FROM t ORDER BY id");
  ASSERT_EQ(got.count(), 2u);
  EXPECT_EQ(got[1]["id"], Value("c"));
  EXPECT_TRUE(got[1]["note"].isNil());
  // A failing step (a duplicate key) leaves the statement reusable.
  EXPECT_FALSE(db_.executeUpdate(
      insert, Value::dictionary({{"id", Value("c")}, {"n", Value(4)}, {"note", Value("y")}})));
  EXPECT_TRUE(noneActive());

  // The schema may change under kept statements: they follow it, and nothing they hold
  // blocks dropping a table.
  ASSERT_TRUE(db_.executeUpdate("ALTER TABLE t ADD COLUMN extra TEXT"));
  EXPECT_TRUE(db_.executeUpdate(
      insert, Value::dictionary({{"id", Value("d")}, {"n", Value(5)}, {"note", Value("z")}})));
  ASSERT_TRUE(db_.executeUpdate("DROP TABLE t"));
  EXPECT_FALSE(db_.executeUpdate(
      insert, Value::dictionary({{"id", Value("e")}, {"n", Value(6)}, {"note", Value("z")}})));
  EXPECT_NE(db_.lastErrorCode(), 0);
  ASSERT_TRUE(db_.executeUpdate("CREATE TABLE t(id TEXT PRIMARY KEY, n INTEGER, note TEXT)"));
  EXPECT_TRUE(db_.executeUpdate(
      insert, Value::dictionary({{"id", Value("f")}, {"n", Value(7)}, {"note", Value("w")}})));
  EXPECT_EQ(db_.queryRows("SELECT * FROM t").count(), 1u);

  // Closing finalizes them; the file opens again and takes the same statement.
  db_.close();
  ASSERT_TRUE(db_.open());
  EXPECT_TRUE(db_.executeUpdate(
      insert, Value::dictionary({{"id", Value("g")}, {"n", Value(8)}, {"note", Value("v")}})));
  EXPECT_EQ(db_.queryRows("SELECT * FROM t").count(), 2u);
}

TEST_F(DatabaseTest, PositionalValuesBindInOrderAndMustMatchTheParameters) {
  const std::string insert = "INSERT INTO t(id, n, note) VALUES(?, ?, ?)";
  const Value id("p"), n(9), null = Value::null();
  ASSERT_TRUE(db_.executeUpdateWithValues(insert, {&id, nullptr, &null}));
  Value got = db_.queryRows("SELECT * FROM t");
  ASSERT_EQ(got.count(), 1u);
  EXPECT_EQ(got[0]["id"], Value("p"));
  EXPECT_TRUE(got[0]["n"].isNil());
  EXPECT_TRUE(got[0]["note"].isNil());

  const Value other("q");
  EXPECT_FALSE(db_.executeUpdateWithValues(insert, {&other, &n}));
  EXPECT_NE(db_.lastErrorCode(), 0);
  EXPECT_FALSE(db_.executeUpdateWithValues(insert, {&other, &n, &null, &null}));
  EXPECT_EQ(db_.queryRows("SELECT * FROM t").count(), 1u);
}

// A write binds its texts in place, without SQLite's copy: what it stores must be the whole
// text (NUL bytes too) even once the caller's values are gone, and the next use of the kept
// statement must not see the last one's. A read's parameters are still copied: its result set
// steps after they are gone. The statement found last is remembered; a text that went with
// the kept statements (past their bound) must not be found through that memory.
TEST_F(DatabaseTest, TextsBoundInPlaceAreStoredWholeAndNotKept) {
  const std::string insert = "INSERT INTO t(id, n, note) VALUES(?, ?, ?)";
  const struct {
    const char* id;
    std::string note;
  } cases[] = {{"nul", std::string("a\0b\0c", 5)}, {"empty", ""}, {"long", std::string(5000, 'x')}};
  for (const auto& c : cases) {
    auto id = std::make_unique<Value>(c.id);
    auto note = std::make_unique<Value>(c.note);
    ASSERT_TRUE(db_.executeUpdateWithValues(insert, {id.get(), nullptr, note.get()})) << c.id;
    id.reset();
    note.reset();
  }
  ASSERT_TRUE(db_.executeUpdate("UPDATE t SET n = :n WHERE id = :id",
                                Value::dictionary({{"n", Value(7)}, {"id", Value(std::string("nul"))}})));
  const Value lengths = db_.queryRows("SELECT id, n, length(CAST(note AS BLOB)) AS bytes FROM t ORDER BY id");
  ASSERT_EQ(lengths.count(), 3u);
  EXPECT_EQ(lengths[0]["bytes"], Value(0));     // empty
  EXPECT_EQ(lengths[1]["bytes"], Value(5000));  // long
  EXPECT_EQ(lengths[2]["bytes"], Value(5));     // nul
  EXPECT_EQ(lengths[2]["n"], Value(7));
  // The kept statement holds nothing of the last use: too few values are refused.
  const Value only("only");
  EXPECT_FALSE(db_.executeUpdateWithValues(insert, {&only}));

  std::unique_ptr<TFResultSet> rs;
  {
    const Value params = Value::dictionary({{"id", Value(std::string(40, 'l').replace(0, 4, "long"))}});
    rs = db_.executeQuery("SELECT count(*) AS c FROM t WHERE id = :id OR id = 'nul'", params);
  }
  ASSERT_TRUE(rs && rs->next());
  EXPECT_EQ(rs->objectForColumn(0), Value(1)) << "the read's parameter was copied";
  rs.reset();

  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(db_.executeUpdate(base::format("UPDATE t SET n = %d WHERE id = 'empty'", i)));
  }
  const Value again("again"), text("t");
  EXPECT_TRUE(db_.executeUpdateWithValues(insert, {&again, nullptr, &text}));
  EXPECT_EQ(db_.queryRows("SELECT * FROM t").count(), 4u);
}

TEST_F(DatabaseTest, ResultSetStepsRowsAndTypes) {
  db_.executeUpdate("INSERT INTO t VALUES('a', 1, 'x')");
  db_.executeUpdate("INSERT INTO t VALUES('b', 2, NULL)");
  auto rs = db_.executeQuery("SELECT id, n, note, 1.5 AS f, x'0102' AS b FROM t ORDER BY id");
  ASSERT_NE(rs, nullptr);
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->stringForColumn("ID"), "a");
  EXPECT_EQ(rs->intForColumn("n"), 1);
  EXPECT_EQ(rs->objectForColumn("f"), Value(1.5));
  EXPECT_EQ(rs->objectForColumn("b").bytes().size(), 2u);
  ASSERT_TRUE(rs->next());
  EXPECT_FALSE(rs->resultDictionary()["note"]);
  EXPECT_FALSE(rs->next());
}

// A column of each kind read by position: the value, the text where it is one, whether it was
// NULL; past the last column, nothing.
TEST_F(DatabaseTest, ColumnsByPositionOfEveryKind) {
  auto rs = db_.executeQuery(
      "SELECT 'x', CAST(x'610062' AS TEXT), '', NULL, 7, 2.5, x'0001', '长一些的文字，比短字符串的缓冲更长'");
  ASSERT_TRUE(rs && rs->next());
  const struct {
    Value value;
    std::optional<std::string> text;
    bool null;
  } expected[] = {
      {Value("x"), "x", false},
      {Value(std::string("a\0b", 3)), std::string("a\0b", 3), false},
      {Value(""), "", false},
      {Value(), std::nullopt, true},
      {Value(7), std::nullopt, false},
      {Value(2.5), std::nullopt, false},
      {Value::data(base::Bytes{0, 1}), std::nullopt, false},
      {Value("长一些的文字，比短字符串的缓冲更长"), "长一些的文字，比短字符串的缓冲更长", false},
      {Value(), std::nullopt, false},  // no such column
      {Value(), std::nullopt, false},
  };
  for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
    SCOPED_TRACE(i);
    const int at = i < 9 ? i : -1;
    bool null = !expected[i].null;
    const auto text = rs->textIfText(at, &null);
    EXPECT_EQ(text.has_value(), expected[i].text.has_value());
    if (text && expected[i].text) {
      EXPECT_EQ(std::string(*text), *expected[i].text);
    }
    EXPECT_EQ(null, expected[i].null);
    EXPECT_EQ(rs->objectForColumn(at), expected[i].value);
  }
  EXPECT_EQ(std::string(rs->textForColumnIndex(4)), "7");
  EXPECT_EQ(rs->objectForColumn(4), Value(7)) << "read as a text, the number stays one";
}

// A JSON column read row after row gives each row the parse of its own text, in containers of
// its own: a row whose text repeats the last one's is not handed the containers the last row's
// caller holds (and may have changed); NULL, numbers and BLOBs are no text to parse.
TEST_F(DatabaseTest, JsonColumnsGiveEachRowItsOwnParse) {
  ASSERT_TRUE(db_.executeUpdate("CREATE TABLE j(doc)"));
  std::string longList = "[";
  for (int i = 0; i < 80; ++i) longList += std::string(i ? "," : "") + "{\"n\":" + std::to_string(i) + "}";
  longList += "]";
  const std::vector<std::string> docs = {
      "'{\"contentTitle\":\"\"}'", "'{\"contentTitle\":\"\"}'", "'{\"a\":{\"b\":[1]}}'", "'{\"a\":{\"b\":[1]}}'",
      "NULL", "7", "'not json'", "'not json'", "'[]'", "'[]'", "x'7b7d'", "'" + longList + "'", "'" + longList + "'",
      "'{\"contentTitle\":\"\"}'"};
  for (const auto& doc : docs) ASSERT_TRUE(db_.executeUpdate("INSERT INTO j VALUES(" + doc + ")"));
  auto rs = db_.executeQuery("SELECT doc FROM j ORDER BY rowid");
  ASSERT_TRUE(rs);
  std::size_t row = 0;
  while (rs->next()) {
    SCOPED_TRACE(docs[row++]);
    const auto text = rs->textIfText(0);
    auto parsed = rs->jsonIfText(0);
    ASSERT_EQ(parsed.has_value(), text.has_value());
    if (!text) continue;
    EXPECT_EQ(*parsed, base::Json::parse(*text));
    // What the caller does with its containers stays with it.
    parsed->set("contentTitle", Value("changed"));
    parsed->append(Value("changed"));
    if ((*parsed)["a"].isDictionary()) (*parsed)["a"].set("b", Value("changed"));
  }
  EXPECT_EQ(row, docs.size());
}

// Gathered compactly, the rows of a statement read as the rows of queryRows(), whatever they
// hold; what the block cannot hold is kept in its place in the order.
TEST_F(DatabaseTest, CompactRowsReadAsPlainRows) {
  db_.executeUpdate("INSERT INTO t VALUES('a', 1, 'x')");
  db_.executeUpdate("INSERT INTO t VALUES('b', NULL, '')");
  db_.executeUpdate("INSERT INTO t VALUES('c', 3, '长一些的文字，比短字符串的缓冲更长')");
  db_.executeUpdate("INSERT INTO t VALUES('d', 4, NULL)");
  std::string wide = "SELECT id";
  for (int i = 0; i < 20; ++i) wide += base::format(", n + %d AS c%d", i, i);
  wide += " FROM t ORDER BY id";
  // Neighbouring rows of as many columns but other names ('c' leaves out c3, 'd' c13), whose
  // names sort differently.
  std::string gapped = "SELECT id";
  for (int i = 0; i < 20; ++i)
    gapped += base::format(", CASE WHEN (n = 3 AND %d = 3) OR (n = 4 AND %d = 13) THEN NULL ELSE %d END AS c%d", i, i, i, i);
  gapped += " FROM t ORDER BY id";
  // 300 rows of 24 columns, each row NULL in columns of its own (none, some, or all of them).
  std::string holes = "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < 299) SELECT";
  for (int c = 0; c < 24; ++c) {
    const std::string n = std::to_string(c);
    holes += std::string(c ? "," : "") + " CASE WHEN ((i * 2654435761 + i / 7) >> " + n +
             ") & 1 AND i % 5 != 0 OR i % 50 = 1 THEN NULL ELSE 'v' || i || '-' || " + n + " END AS c" + n;
  }
  holes += " FROM r";
  // The same 24 names in the other order, read right after: what was learnt of one result's
  // columns is not taken for another's.
  std::string reversed = "SELECT";
  for (int c = 23; c >= 0; --c) reversed += std::string(c < 23 ? "," : "") + " n + " + std::to_string(c) + " AS c" + std::to_string(c);
  reversed += " FROM t ORDER BY id";
  // More columns after a statement's own, so that its rows are read by column too.
  const auto widened = [](std::string columns, int from) {
    for (int c = from; c < 24; ++c) columns += ", n + " + std::to_string(c) + " AS c" + std::to_string(c);
    return "SELECT " + columns + " FROM t ORDER BY id";
  };
  const struct {
    const char* name;
    std::string sql;
  } cases[] = {
      {"texts, numbers and NULLs", "SELECT id, n, note, n * 0.5 AS half FROM t ORDER BY id"},
      {"NULL first and last", "SELECT note AS c0, id, n AS c1 FROM t ORDER BY id"},
      {"NULL first and last of a wide row", widened("note AS c0, id, n AS c1", 2)},
      {"texts holding NUL bytes", "SELECT id, CAST(x'61006200' AS TEXT) AS c0, CAST(x'00' AS TEXT) AS c1 FROM t"},
      {"texts holding NUL bytes in a wide row", widened("id, CAST(x'61006200' AS TEXT) AS c0, CAST(x'00' AS TEXT) AS c1", 2)},
      {"rows of their own NULL columns", holes},
      {"the same names in the other order", reversed},
      {"a BLOB in the second row", "SELECT id, CASE id WHEN 'b' THEN x'0102' ELSE note END AS v FROM t ORDER BY id"},
      {"a BLOB in the first row", "SELECT id, CASE id WHEN 'a' THEN x'01' ELSE n END AS v FROM t ORDER BY id"},
      {"a column named twice", "SELECT id, n AS id, note FROM t ORDER BY id"},
      {"more columns than a scan", wide},
      {"wide rows each without another column", gapped},
      {"no rows", "SELECT * FROM t WHERE id = 'none'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference: a dictionary per row, as each row's own resultDictionary() makes it
    // (queryRows() itself gathers compactly now).
    Value plain = Value::array();
    if (auto each = db_.executeQuery(c.sql)) {
      while (each->next()) plain.append(each->resultDictionary());
    }
    EXPECT_EQ(db_.queryRows(c.sql), plain);
    TFCompactRows gathered;
    auto rs = db_.executeQuery(c.sql);
    ASSERT_NE(rs, nullptr);
    while (rs->next()) gathered.add(*rs);
    const Value rows = gathered.take();
    EXPECT_EQ(rows, plain);
    if (std::string_view(c.name).find("NUL bytes") != std::string_view::npos) {
      EXPECT_EQ(rows[0]["c0"], Value(std::string("a\0b\0", 4)));
      EXPECT_EQ(rows[0]["c1"], Value(std::string(1, '\0')));
    }
    ASSERT_EQ(rows.count(), plain.count());
    for (std::size_t i = 0; i < rows.count(); ++i) {
      EXPECT_EQ(rows[i].count(), plain[i].count());
      plain[i].forEachEntry([&](std::string_view key, const Value& v) { EXPECT_EQ(rows[i][key], v) << key; });
      for (int k = 0; k < 24; ++k) {
        const std::string key = base::format("c%d", k);
        EXPECT_EQ(rows[i][key], plain[i][key]) << key;
      }
      // As record readers ask: the same texts of a field table, row after row and result after
      // result.
      static const char* const kNames[] = {"c0",  "c1",  "c2",  "c3",  "c4",  "c5",  "c6",  "c7",
                                           "c8",  "c9",  "c10", "c11", "c12", "c13", "c14", "c15",
                                           "c16", "c17", "c18", "c19", "c20", "c21", "c22", "c23"};
      for (const char* key : kNames) EXPECT_EQ(rows[i][key], plain[i][key]) << key;
      // Names the statement does not give, some of a column's length or beginning.
      for (const char* unknown : {"", "c", "c24", "C1", "i", "idd", "nope", "note "}) {
        EXPECT_TRUE(rows[i][unknown].isNil()) << unknown;
      }
      EXPECT_TRUE(rows[i][std::string_view("c0\0", 3)].isNil());
    }
    EXPECT_TRUE(rows.isArray());
    EXPECT_EQ(gathered.take(), Value::array()) << "the gatherer starts over";
  }

  // The rows are ordinary mutable values: a change shows through every read of that row only.
  TFCompactRows gathered;
  auto rs = db_.executeQuery("SELECT * FROM t ORDER BY id");
  while (rs->next()) gathered.add(*rs);
  Value rows = gathered.take();
  Value first = rows[0];
  first.set("note", Value("changed"));
  first.removeKey("n");
  EXPECT_EQ(rows[0]["note"], Value("changed"));
  EXPECT_FALSE(rows[0]["n"]);
  EXPECT_EQ(rows[1]["id"], Value("b"));
  rows.append(Value::dictionary({{"id", Value("e")}}));
  EXPECT_EQ(rows.count(), 5u);
  EXPECT_EQ(rows[4]["id"], Value("e"));
}

// Records copy a row's texts straight out of the gathered block (record_fields::readText),
// reading the same names row after row: each gives what textOf(row[name]) gives, whether the
// row is in the block or was changed, whatever NULL columns move, a text with NUL bytes whole,
// a number as its text, a name the row lacks as "".
TEST_F(DatabaseTest, CompactRowsReadIntoRecordTexts) {
  db_.executeUpdate("INSERT INTO t VALUES('a', 1, 'x')");
  db_.executeUpdate("INSERT INTO t VALUES('b', NULL, NULL)");
  db_.executeUpdate("INSERT INTO t VALUES('c', 3, CAST(x'610062' AS TEXT))");
  db_.executeUpdate("INSERT INTO t VALUES('d', 4, '长一些的文字，比短字符串的缓冲更长')");
  auto gather = [this](const char* sql) {
    TFCompactRows gathered;
    auto rs = db_.executeQuery(sql);
    while (rs && rs->next()) gathered.add(*rs);
    return gathered.take();
  };
  // "no" and "id" have one length: read through one reused buffer, the place where one was
  // found must not answer for the other.
  Value rows = gather("SELECT n, note AS no, id, n * 0.5 AS half FROM t ORDER BY id");
  ASSERT_EQ(rows.count(), 4u);
  rows[3].set("no", Value("changed"));
  const struct {
    const char* id;
    const char* n;
    std::string no;
    const char* half;
  } expected[] = {
      {"a", "1", "x", "0.5"},
      {"b", "", "", ""},
      {"c", "3", std::string("a\0b", 3), "1.5"},
      {"d", "4", "changed", "2"},
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < rows.count(); ++i) {
      SCOPED_TRACE(expected[i].id);
      std::string out = "stale";
      std::string key;
      for (const char* name : {"id", "no"}) {
        key = name;
        record_fields::readText(out, rows[i], key);
        EXPECT_EQ(out, record_fields::textOf(rows[i][name])) << name;
      }
      record_fields::readText(out, rows[i], "id");
      EXPECT_EQ(out, expected[i].id);
      record_fields::readText(out, rows[i], "no");
      EXPECT_EQ(out, expected[i].no);
      record_fields::readText(out, rows[i], "n");
      EXPECT_EQ(out, expected[i].n);
      record_fields::readText(out, rows[i], "half");
      EXPECT_EQ(out, expected[i].half);
      record_fields::readText(out, rows[i], "unknown");
      EXPECT_EQ(out, "");
    }
  }
  const Value none = gather("SELECT * FROM t WHERE id = 'none'");
  EXPECT_EQ(none.count(), 0u);
  std::string out = "stale";
  record_fields::readText(out, none[0], "id");
  EXPECT_EQ(out, "") << "no row reads as nothing";
}

TEST_F(DatabaseTest, TransactionRollsBack) {
  ASSERT_TRUE(db_.beginTransaction());
  EXPECT_TRUE(db_.inTransaction());
  db_.executeUpdate("INSERT INTO t(id) VALUES('gone')");
  ASSERT_TRUE(db_.rollback());
  EXPECT_EQ(db_.queryRows("SELECT * FROM t").count(), 0u);
}

TEST_F(DatabaseTest, ReadOnlyCheckAcceptsOneReadOnly) {
  EXPECT_TRUE(db_.isReadOnlyStatement("select * from t"));
  EXPECT_TRUE(db_.isReadOnlyStatement("SELECT * FROM t;  "));
  EXPECT_FALSE(db_.isReadOnlyStatement("delete from t"));
  EXPECT_FALSE(db_.isReadOnlyStatement("select * from t; delete from t"));
  EXPECT_FALSE(db_.isReadOnlyStatement("not sql"));
}

// The queue's connection, opened before the call returns or on the queue's own thread.
class DatabaseQueueTest : public DatabaseTest,
                          public ::testing::WithParamInterface<bool /*in the background*/> {
 protected:
  std::unique_ptr<TFDatabaseQueue> makeQueue() {
    return GetParam() ? TFDatabaseQueue::openingInBackground(path_)
                      : TFDatabaseQueue::databaseQueueWithPath(path_);
  }
};

INSTANTIATE_TEST_SUITE_P(Opened, DatabaseQueueTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "InBackground" : "AtOnce"; });

TEST_P(DatabaseQueueTest, QueueSeesAndIsSeenByAnotherConnection) {
  auto queue = makeQueue();
  ASSERT_NE(queue, nullptr);
  EXPECT_TRUE(queue->isOpen());
  bool committed = queue->inTransaction([](TFDatabase& db, bool&) {
    db.executeUpdate("INSERT INTO t(id, n) VALUES('q', 7)");
  });
  EXPECT_TRUE(committed);
  EXPECT_EQ(db_.queryRows("SELECT * FROM t WHERE id='q'").count(), 1u);

  EXPECT_FALSE(queue->inTransaction([](TFDatabase& db, bool& rollback) {
    db.executeUpdate("INSERT INTO t(id) VALUES('r')");
    rollback = true;
  }));
  EXPECT_EQ(db_.queryRows("SELECT * FROM t WHERE id='r'").count(), 0u);

  // A reader on the first connection while the queue holds a write transaction sees the
  // last committed state (WAL), without waiting.
  std::atomic<int> seen{-1};
  queue->inTransaction([&](TFDatabase& db, bool&) {
    db.executeUpdate("INSERT INTO t(id) VALUES('s')");
    std::thread([&] { seen = static_cast<int>(db_.queryRows("SELECT * FROM t").count()); }).join();
  });
  EXPECT_EQ(seen.load(), 1);
  EXPECT_EQ(db_.queryRows("SELECT * FROM t").count(), 2u);
}

TEST_P(DatabaseQueueTest, QueueRunsUnitsOneAtATime) {
  auto queue = makeQueue();
  ASSERT_NE(queue, nullptr);
  std::atomic<int> inside{0};
  std::atomic<int> maxInside{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      for (int j = 0; j < 10; ++j) {
        queue->inTransaction([&](TFDatabase& db, bool&) {
          int now = ++inside;
          if (now > maxInside) maxInside = now;
          db.executeUpdate("INSERT INTO t(id, n) VALUES(:id, :n)",
                           Value::dictionary({{"id", Value(base::format("%d-%d", i, j))}, {"n", Value(j)}}));
          --inside;
        });
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(maxInside.load(), 1);
  EXPECT_EQ(db_.queryRows("SELECT * FROM t").count(), 40u);
}

TEST(DatabaseOpen, UnopenablePathFails) {
  base::test::TaskEnvironment env;
  TFDatabase db("/nonexistent-dir/x/y.db");
  EXPECT_FALSE(db.open());
  EXPECT_NE(db.lastErrorCode(), 0);
  EXPECT_EQ(TFDatabaseQueue::databaseQueueWithPath("/nonexistent-dir/x/y.db"), nullptr);
  // Opened in the background, the failure shows afterwards; units fail on the closed connection.
  auto queue = TFDatabaseQueue::openingInBackground("/nonexistent-dir/x/y.db");
  ASSERT_NE(queue, nullptr);
  EXPECT_FALSE(queue->isOpen());
  EXPECT_FALSE(queue->inTransaction([](TFDatabase&, bool&) {}));
}

}  // namespace
}  // namespace database_test
