// Generic table access: row completion, saves, updates, deletes and searches through the
// column map, with every value bound and only real columns named in the SQL.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/OrderPair.h"
#include "TabrinFoundation/Database/RowList.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "StoreTestSupport.h"

namespace base_dao_test {
namespace {

using base::Value;
using store_test::StoreTest;

class BaseDAOTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    openStore();
    notices_ = std::make_shared<NoticeDAO>();
    cities_ = std::make_shared<BaseDAO>("_city");
  }
  // Runs a synchronous write of the table object off the main thread.
  template <class F>
  int sync(F&& f) {
    int rc = 0;
    offMain([&] { rc = f(); });
    return rc;
  }
  Value notice(const std::string& id) {
    Value r = notices_->search(Value::dictionary({{"_notice_notice_id", Value(id)}}), 0, true);
    return r.count() ? r[0] : Value();
  }
  std::shared_ptr<NoticeDAO> notices_;
  std::shared_ptr<BaseDAO> cities_;
};

TEST_F(BaseDAOTest, CompletionTakesFullNamesThenBareNamesAndDropsTheRest) {
  Value row = Value::dictionary({{"notice_id", Value("n1")},
                                 {"type", Value(3)},
                                 {"name", Value("bare")},
                                 {"_notice_name", Value("full")},
                                 {"extend1", Value("spare")},
                                 {"not_a_field", Value("dropped")}});
  Value full = notices_->removeUnusedKeyFromDic(row, "_notice");
  EXPECT_EQ(full.count(), DatabaseTablesSingleton::sharedInstance()->columnsOf("_notice").size());
  EXPECT_EQ(full["_notice_type"], Value(3));
  EXPECT_EQ(full["_notice_name"], Value("full"));
  EXPECT_EQ(full["_extend1"], Value("spare"));
  EXPECT_TRUE(full["_notice_avatar"].isNull());
  EXPECT_TRUE(full["not_a_field"].isNil());

  Value forUpdate = notices_->removeUnusedKeyForUpdateFromDic(row, "_notice");
  EXPECT_EQ(forUpdate.count(), 4u);
  EXPECT_TRUE(notices_->removeUnusedKey(Value(), "_notice").isNil());
  EXPECT_EQ(notices_->removeUnusedKey(Value::array({row, row}), "_notice").count(), 2u);
}

TEST_F(BaseDAOTest, SaveReplacesByKeyAndStoresNullForMissingFields) {
  ASSERT_EQ(sync([&] {
              return notices_->save(Value::dictionary({{"notice_id", Value("n1")},
                                                       {"name", Value("a")},
                                                       {"message", Value("m")}}),
                                    0, true);
            }),
            0);
  ASSERT_EQ(sync([&] {
              return notices_->save(
                  Value::dictionary({{"notice_id", Value("n1")}, {"name", Value("b")}}), 0, true);
            }),
            0);
  EXPECT_EQ(count("_notice"), 1u);
  Value got = notice("n1");
  EXPECT_EQ(got["_notice_name"], Value("b"));
  EXPECT_TRUE(got["_notice_message"].isNil()) << "a replaced row loses the fields not given";
}

TEST_F(BaseDAOTest, ListSaveIsOneUnitReportedOnceWithUpdateResult) {
  Value list = Value::array();
  for (int i = 0; i < 20; ++i) list.append(Value::dictionary({{"notice_id", Value(base::format("n%d", i))}}));
  notices_->setUpdateResult(Value("record"));
  EXPECT_EQ(notices_->save(list, 700400, false), 0);
  notices_->save(Value::array(), 700401, false);
  ASSERT_TRUE(waitForReports(700401));
  env_.runUntilIdle();
  ASSERT_EQ(reportsOf(700400).size(), 1u);
  EXPECT_EQ(reportsOf(700400)[0].arg, Value("record"));
  EXPECT_EQ(reportsOf(700401).size(), 1u);
  EXPECT_TRUE(reportsOf(700401)[0].arg.isNil());
  EXPECT_EQ(count("_notice"), 20u);
}

TEST_F(BaseDAOTest, SaveBindsFullNamesBeforeBareNamesAndDropsTheRest) {
  ASSERT_EQ(sync([&] {
              return notices_->save(Value::dictionary({{"notice_id", Value("n1")},
                                                       {"type", Value(3)},
                                                       {"name", Value("bare")},
                                                       {"_notice_name", Value("full")},
                                                       {"extend1", Value("spare")},
                                                       {"read", Value::null()},
                                                       {"not_a_field", Value("dropped")}}),
                                    0, true);
            }),
            0);
  Value got = notice("n1");
  EXPECT_EQ(got["_notice_type"], Value(3));
  EXPECT_EQ(got["_notice_name"], Value("full"));
  EXPECT_EQ(got["_extend1"], Value("spare"));
  EXPECT_TRUE(got["_notice_read"].isNil());
  EXPECT_TRUE(got["_notice_avatar"].isNil());
}

// A queued save writes the rows as they were when save() was called, even when the caller
// goes on changing its list and rows before the database queue gets to them.
TEST_F(BaseDAOTest, QueuedSaveWritesTheRowsAsGiven) {
  std::mutex gate;
  std::unique_lock<std::mutex> held(gate);
  // Holds the database queue until the caller has changed everything.
  notices_->databaseManager()->update(
      [&](TFDatabase&, bool&) { std::lock_guard<std::mutex> wait(gate); }, 0, false, Value());
  Value first = Value::dictionary({{"notice_id", Value("n1")}, {"name", Value("as given")}});
  Value list = Value::array({first, Value::dictionary({{"notice_id", Value("n2")}})});
  Value single = Value::dictionary({{"notice_id", Value("n3")}, {"name", Value("as given")}});
  EXPECT_EQ(notices_->save(list, 700410, false), 0);
  EXPECT_EQ(notices_->save(single, 700411, false), 0);
  first.set("name", Value("changed"));
  list.append(Value::dictionary({{"notice_id", Value("n4")}}));
  single.set("name", Value("changed"));
  held.unlock();
  ASSERT_TRUE(waitForReports(700411));
  EXPECT_EQ(notice("n1")["_notice_name"], Value("as given"));
  EXPECT_EQ(notice("n3")["_notice_name"], Value("as given"));
  EXPECT_TRUE(notice("n4").isNil());
  EXPECT_EQ(count("_notice"), 3u);
}

// A compact row list keeps every kind of value exactly, across the blocks its texts are
// packed into (a text too long for a shared block gets one of its own).
TEST(RowListTest, KeepsEveryValueAcrossTextBlocks) {
  RowList rows({"id", "text", "number"});
  EXPECT_EQ(rows.count(), 0u);
  const std::string cjk = "今天在图书馆自习了一整天";
  const std::string huge(70 * 1024, 'h');   // longer than a whole shared block
  const std::string quarter(17 * 1024, 'q');  // over a quarter block: a block of its own
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) {  // about 100 KB of short texts: three shared blocks
    texts.push_back(i == 1000 ? huge : i == 2000 ? quarter : i % 7 == 0 ? std::string() : cjk + std::to_string(i));
  }
  for (int i = 0; i < 3000; ++i) {
    rows.addText(std::to_string(i));
    rows.addText(texts[i]);
    if (i % 3 == 0) {
      rows.addNull();
    } else if (i % 3 == 1) {
      rows.addInteger(-(std::int64_t(1) << 40) - i);
    } else {
      rows.addDouble(i + 0.25);
    }
  }
  rows.addText("incomplete");  // a row without all its columns is not counted
  ASSERT_EQ(rows.count(), 3000u);
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(rows.value(i, 0), Value(std::to_string(i)));
    ASSERT_EQ(rows.value(i, 1), Value(texts[i])) << "\"\" stays a text";
    const Value number = rows.value(i, 2);
    const Value expected = i % 3 == 0   ? Value()
                           : i % 3 == 1 ? Value(-(std::int64_t(1) << 40) - i)
                                        : Value(i + 0.25);
    ASSERT_EQ(number, expected);
  }
  EXPECT_EQ(rows.dictionary(3), Value::dictionary({{"id", Value("3")}, {"text", Value(cjk + "3")}}))
      << "NULL columns are left out";
  EXPECT_TRUE(rows.value(3000, 0).isNil());
  EXPECT_TRUE(rows.value(0, 3).isNil());
  EXPECT_TRUE(rows.dictionary(3000).isNil());

  RowList moved = std::move(rows);
  EXPECT_EQ(moved.value(1000, 1), Value(huge));
  EXPECT_EQ(moved.value(2999, 1), Value(texts[2999]));
}

// A list saved from a compact row list writes exactly what the same rows saved as dictionaries
// write: full names before bare ones (a NULL is a missing field, so the bare one fills it), NULL
// for columns the list lacks, other names dropped.
TEST_F(BaseDAOTest, RowListSaveWritesWhatTheDictionarySaveWrites) {
  RowList list({"_notice_notice_id", "name", "_notice_name", "type", "extend1", "_notice_read",
                "not_a_field", "_notice_message"});
  for (int i = 0; i < 40; ++i) {
    list.addText(base::format("n%d", i));
    list.addText("bare");  // loses to the full name
    if (i % 4 == 0) {
      list.addNull();
    } else {
      list.addText("full");
    }
    list.addInteger(i);
    list.addText(i % 2 ? "spare" : "");
    if (i % 5 == 0) {
      list.addDouble(1.5);
    } else {
      list.addInteger(i % 2);
    }
    list.addText("dropped");
    list.addText(i == 7 ? std::string(20000, 'm') : "消息");
  }
  Value dictionaries = Value::array();
  for (std::size_t i = 0; i < list.count(); ++i) dictionaries.append(list.dictionary(i));
  const std::string all = "SELECT * FROM _notice ORDER BY _notice_notice_id";

  ASSERT_EQ(sync([&] { return notices_->save(dictionaries, 0, true); }), 0);
  const Value expected = rows(all);
  ASSERT_EQ(expected.count(), 40u);
  ASSERT_EQ(sync([&] { return notices_->deleteByParam(Value(), 0, true); }), 0);
  ASSERT_EQ(count("_notice"), 0u);

  ASSERT_EQ(sync([&] { return notices_->save(std::move(list), 0, true); }), 0);
  EXPECT_EQ(rows(all), expected);
  Value row = notice("n4");
  EXPECT_EQ(row["_notice_name"], Value("bare")) << "a NULL full name is filled from the bare one";
  EXPECT_EQ(notice("n1")["_notice_name"], Value("full"));
  EXPECT_EQ(notice("n1")["_extend1"], Value("spare"));
  EXPECT_EQ(notice("n5")["_notice_read"], Value(1.5));
  EXPECT_EQ(notice("n7")["_notice_message"].stringValue().size(), 20000u);
}

// Rows given as entries are put in a list by the table's ranks: the lowest rank a row has for a
// column wins, of one rank the later entry; NULL where the row has no key for a column (or its
// value is null); keys no column takes are dropped; texts keep their NUL bytes. Rows whose keys
// change shape from one to the next are each read by their own keys.
TEST(RowListTest, FillerTakesEachColumnByTheRowsOwnKeys) {
  using Entries = RowListFiller::Entries;
  auto makeFiller = [] {
    RowListFiller filler({"id", "name", "count"});
    filler.addKey("id", 0, 0);
    filler.addKey("name", 1, 1);
    filler.addKey("full_name", 1, 0);
    filler.addKey("alias", 1, 0);
    filler.addKey("count", 2, 0);
    return filler;
  };
  EXPECT_EQ(makeFiller().take().count(), 0u) << "no rows, an empty list";

  const std::string nul("a\0b", 3);
  const struct {
    Entries row;
    Value id, name, count;  // nil: NULL
  } cases[] = {
      {{{"id", Value("1")}, {"name", Value("bare")}, {"count", Value(3)}}, Value("1"), Value("bare"), Value(3)},
      {{{"id", Value("2")}, {"name", Value("bare")}, {"count", Value(4)}}, Value("2"), Value("bare"), Value(4)},
      {{{"id", Value("3")}, {"full_name", Value("full")}, {"name", Value("bare")}}, Value("3"), Value("full"), Value()},
      {{{"id", Value("4")}, {"alias", Value("first")}, {"full_name", Value(nul)}}, Value("4"), Value(nul), Value()},
      {{{"full_name", Value("later")}, {"alias", Value("last")}, {"other", Value("x")}}, Value(), Value("last"), Value()},
      {{{"id", Value::null()}, {"count", Value(true)}}, Value(), Value(), Value(1)},
      {{}, Value(), Value(), Value()},
  };
  // The same rows as a parser's entries, texts by view, fill the same list.
  RowListFiller rows = makeFiller();
  RowListFiller viewed = makeFiller();
  for (const auto& c : cases) {
    rows.add(c.row);
    std::vector<RowEntry> entries;
    for (const auto& [key, value] : c.row) {
      RowEntry& entry = entries.emplace_back();
      entry.key = key;
      entry.isText = value.isString();
      if (entry.isText) {
        entry.text = value.stringView();
      } else {
        entry.value = value;
      }
    }
    viewed.add(entries);
  }
  for (const RowList& list : {rows.take(), viewed.take()}) {
    ASSERT_EQ(list.count(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(list.value(i, 0), cases[i].id);
      EXPECT_EQ(list.value(i, 1), cases[i].name);
      EXPECT_EQ(list.value(i, 2), cases[i].count);
    }
  }
}

// The table's filler takes what a dictionary save binds: the full name, else the bare one.
TEST_F(BaseDAOTest, TableFillerSavesWhatTheDictionariesSave) {
  const std::vector<Value> dictionaries = {
      Value::dictionary({{"notice_id", "f1"}, {"name", "bare"}, {"_notice_name", "full"}, {"unknown", "x"}}),
      Value::dictionary({{"_notice_notice_id", "f2"}, {"message", std::string("m\0n", 3)}, {"read", 1}}),
      Value::dictionary({{"notice_id", "f3"}, {"_notice_name", Value::null()}, {"name", "bare"}}),
  };
  const std::string all = "SELECT * FROM _notice ORDER BY _notice_notice_id";
  Value array = Value::array();
  for (const auto& d : dictionaries) array.append(d.copy());
  ASSERT_EQ(sync([&] { return notices_->save(array, 0, true); }), 0);
  const Value expected = rows(all);
  ASSERT_EQ(expected.count(), 3u);
  ASSERT_EQ(sync([&] { return notices_->deleteByParam(Value(), 0, true); }), 0);

  RowListFiller filler = notices_->listFiller();
  for (const auto& d : dictionaries) {
    RowListFiller::Entries entries;
    d.forEachEntry([&](std::string_view key, const Value& value) { entries.emplace_back(key, value); });
    filler.add(entries);
  }
  ASSERT_EQ(sync([&] { return notices_->save(filler.take(), 0, true); }), 0);
  EXPECT_EQ(rows(all), expected);
  EXPECT_EQ(notice("f2")["_notice_message"].stringValue(), std::string("m\0n", 3));
  EXPECT_TRUE(notice("f3")["_notice_name"].isNil()) << "a null full name stays NULL, as the dictionary save binds it";
}

// A compact list is one unit of work like any list save: reported once with the update result,
// an empty list reports nil, and a row the database refuses leaves every row of its list out.
TEST_F(BaseDAOTest, RowListSaveIsOneUnit) {
  ASSERT_EQ(sync([&] {
              return notices_->databaseManager()->update(
                  [](TFDatabase& db, bool&) {
                    db.executeStatements("CREATE TABLE _strict(_strict_id TEXT PRIMARY KEY, _strict_name TEXT NOT NULL)");
                  },
                  0, true, Value());
            }),
            0);
  DatabaseTablesSingleton::sharedInstance()->setMap("_strict", Value::array({"_strict_id", "_strict_name"}));
  auto strict = std::make_shared<BaseDAO>("_strict");
  auto listOf = [](std::vector<const char*> names) {
    RowList list({"id", "name"});
    int i = 0;
    for (const char* name : names) {
      list.addText(base::format("s%d", i++));
      if (name) list.addText(name); else list.addNull();
    }
    return list;
  };

  strict->setUpdateResult(Value("record"));
  EXPECT_EQ(strict->save(listOf({"a", "b", "c"}), 700420, false), 0);
  EXPECT_EQ(strict->save(listOf({"x", nullptr, "z"}), 700421, false), 0);
  EXPECT_EQ(strict->save(listOf({}), 700422, false), 0);
  ASSERT_TRUE(waitForReports(700422));
  env_.runUntilIdle();
  ASSERT_EQ(reportsOf(700420).size(), 1u);
  EXPECT_EQ(reportsOf(700420)[0].result, 0);
  EXPECT_EQ(reportsOf(700420)[0].arg, Value("record"));
  ASSERT_EQ(reportsOf(700421).size(), 1u);
  EXPECT_EQ(reportsOf(700421)[0].result, -1);
  ASSERT_EQ(reportsOf(700422).size(), 1u);
  EXPECT_TRUE(reportsOf(700422)[0].arg.isNil());
  EXPECT_EQ(rows("SELECT _strict_name FROM _strict ORDER BY _strict_id"),
            Value::array({Value::dictionary({{"_strict_name", Value("a")}}),
                          Value::dictionary({{"_strict_name", Value("b")}}),
                          Value::dictionary({{"_strict_name", Value("c")}})}))
      << "the refused list wrote none of its rows";
}

// A list whose rows are made while the queue writes them: the delete and every part of rows are
// one unit, reported once after the commit; the rows are written in the order made, over more
// parts than one; rows given up half made (a maker that throws) or refused by the database leave
// the table as it was, the delete too; no rows made deletes alone.
TEST_F(BaseDAOTest, RowsWrittenWhileTheyAreMadeAreOneUnit) {
  class Notices : public NoticeDAO {
   public:
    int saveMade(const std::string& type, std::size_t rows, std::size_t throwAt, const Value& nameAt7, int report) {
      const Value match = Value::dictionary({{"_notice_type", Value(type)}});
      return saveListWhileMaking(generateDeleteSQLWithDic(match), match, listFiller(),
                                 [&](RowListFiller& filler) {
                                   for (std::size_t i = 0; i < rows; ++i) {
                                     if (i == throwAt) throw std::runtime_error("given up");
                                     filler.add(RowListFiller::Entries{
                                         {"notice_id", Value(base::format("m%03d", int(i)))},
                                         {"type", Value("new")},
                                         {"name", i == 7 ? nameAt7 : Value(base::format("name %d", int(i)))}});
                                   }
                                 },
                                 report);
    }
  };
  auto made = std::make_shared<Notices>();
  made->setUpdateResult(Value("record"));
  ASSERT_EQ(sync([&] {
              return notices_->databaseManager()->update(
                  [](TFDatabase& db, bool&) {
                    db.executeStatements("CREATE TRIGGER _notice_no_refused BEFORE INSERT ON _notice "
                                         "WHEN NEW._notice_name = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END");
                  },
                  0, true, Value());
            }),
            0);
  auto seed = [&] {
    Value rows = Value::array();
    for (int i = 0; i < 3; ++i) {
      rows.append(Value::dictionary({{"_notice_notice_id", Value(base::format("old%d", i))}, {"type", Value("old")}}));
    }
    ASSERT_EQ(sync([&] { return notices_->save(rows, 0, true); }), 0);
  };
  const std::string written = "SELECT _notice_notice_id, _notice_name FROM _notice ORDER BY rowid";
  const struct {
    const char* what;
    std::size_t rows;
    std::size_t throwAt;  // rows: none
    Value nameAt7;
    int result;
    std::size_t left;  // rows of the table afterwards
  } cases[] = {
      {"three parts and some", 300, 300, Value("name 7"), 0, 300},
      {"given up in the third part", 300, 260, Value("name 7"), -1, 3},
      {"a row refused in the first part", 300, 300, Value("refused"), -1, 3},
      {"no rows", 0, 0, Value(), 0, 0},
  };
  int report = 700440;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(sync([&] { return notices_->deleteByParam(Value(), 0, true); }), 0);
    seed();
    ++report;
    bool threw = false;
    try {
      made->saveMade("old", c.rows, c.throwAt, c.nameAt7, report);
    } catch (const std::runtime_error&) {
      threw = true;
    }
    EXPECT_EQ(threw, c.throwAt < c.rows);
    ASSERT_TRUE(waitForReports(report));
    env_.runUntilIdle();
    ASSERT_EQ(reportsOf(report).size(), 1u);
    EXPECT_EQ(reportsOf(report)[0].result, c.result);
    EXPECT_EQ(reportsOf(report)[0].arg, Value("record"));
    const Value left = rows(written);
    ASSERT_EQ(left.count(), c.left);
    if (c.result == 0) {
      for (std::size_t i = 0; i < left.count(); ++i) {
        ASSERT_EQ(left[i]["_notice_notice_id"], Value(base::format("m%03d", int(i)))) << "rows in the order made";
        ASSERT_EQ(left[i]["_notice_name"], Value(base::format("name %d", int(i))));
      }
    } else {
      EXPECT_EQ(left[0]["_notice_notice_id"], Value("old0")) << "the delete went back with the rows";
    }
  }
}

// A list that replaces the rows a match names: the delete and the rows are one unit, an empty
// list deletes alone (reported with nil), a match of no column writes nothing; each value kind is
// stored as a row dictionary's save stores it (text with NUL bytes whole, a list as its text).
TEST_F(BaseDAOTest, RowListReplacingSavesWhatTheDictionarySaveSaves) {
  auto seed = [&](const std::string& type) {
    Value rows = Value::array();
    for (int i = 0; i < 3; ++i) {
      rows.append(Value::dictionary({{"_notice_notice_id", Value(type + std::to_string(i))}, {"type", Value(type)}}));
    }
    ASSERT_EQ(sync([&] { return notices_->save(rows, 0, true); }), 0);
  };
  seed("a");
  seed("b");
  const Value values[] = {Value(), Value::null(), Value(true), Value(std::int64_t{1} << 40), Value(2.5),
                          Value(std::string("x\0y", 3)), Value::array({Value(1), Value("z")}), Value("")};
  RowList list({"_notice_notice_id", "name"});
  Value dictionaries = Value::array();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    list.addText("n" + std::to_string(i));
    list.addValue(values[i]);
    dictionaries.append(Value::dictionary({{"_notice_notice_id", Value("n" + std::to_string(i))}, {"name", values[i]}}));
  }
  ASSERT_EQ(sync([&] { return notices_->save(dictionaries, 0, true); }), 0);
  const Value expected = rows("SELECT * FROM _notice WHERE _notice_notice_id LIKE 'n%' ORDER BY _notice_notice_id");
  ASSERT_EQ(sync([&] { return notices_->excute("DELETE FROM _notice WHERE _notice_notice_id LIKE 'n%'", 0, true); }), 0);
  ASSERT_EQ(count("_notice"), 6u);

  const Value matchA = Value::dictionary({{"_notice_type", Value("a")}});
  ASSERT_EQ(sync([&] { return notices_->saveReplacing(matchA, std::move(list), 0, true); }), 0);
  EXPECT_EQ(rows("SELECT * FROM _notice WHERE _notice_notice_id LIKE 'n%' ORDER BY _notice_notice_id"), expected);
  EXPECT_EQ(notice("n5")["_notice_name"].stringValue(), std::string("x\0y", 3));
  EXPECT_TRUE(notice("n0")["_notice_name"].isNil());
  EXPECT_EQ(count("_notice"), 3u + std::size(values)) << "only the matched rows went";

  EXPECT_EQ(notices_->saveReplacing(Value::dictionary({{"no_such_column", Value("b")}}), RowList({"_notice_notice_id"}), 700431, false), 0);
  RowList one({"_notice_notice_id"});
  one.addText("kept?");
  EXPECT_EQ(notices_->saveReplacing(Value::dictionary({{"no_such_column", Value("b")}}), std::move(one), 700432, false), 0);
  EXPECT_EQ(notices_->saveReplacing(Value::dictionary({{"_notice_type", Value("b")}}), RowList({"_notice_notice_id"}), 700433, false), 0);
  ASSERT_TRUE(waitForReports(700433));
  env_.runUntilIdle();
  ASSERT_EQ(reportsOf(700432).size(), 1u);
  EXPECT_EQ(reportsOf(700432)[0].result, -1) << "a match of no column is refused";
  EXPECT_TRUE(notice("kept?").isNil());
  ASSERT_EQ(reportsOf(700433).size(), 1u);
  EXPECT_TRUE(reportsOf(700433)[0].arg.isNil());
  EXPECT_EQ(count("_notice"), std::size(values)) << "an empty list deleted its match alone";
}

TEST_F(BaseDAOTest, UpdateByKeyChangesOnlyTheNamedRowAndColumns) {
  sync([&] {
    return notices_->save(Value::array({Value::dictionary({{"notice_id", Value("it's")}, {"name", Value("x")}, {"type", Value(1)}}),
                                        Value::dictionary({{"notice_id", Value("other")}, {"name", Value("x")}})}),
                          0, true);
  });
  ASSERT_EQ(sync([&] {
              return notices_->updateByPrimeKeyValue(Value::dictionary({{"name", Value("y")}}),
                                                     Value("it's"), 0, true);
            }),
            0);
  EXPECT_EQ(notice("it's")["_notice_name"], Value("y"));
  EXPECT_EQ(notice("it's")["_notice_type"], Value(1));
  EXPECT_EQ(notice("other")["_notice_name"], Value("x"));

  // A key dictionary: every entry must match.
  sync([&] {
    return notices_->updateByPrimeKeyValue(
        Value::dictionary({{"_notice_type", Value(5)}}),
        Value::dictionary({{"_notice_name", Value("x")}, {"_notice_notice_id", Value("other")}}), 0, true);
  });
  EXPECT_EQ(notice("other")["_notice_type"], Value(5));
  EXPECT_EQ(notice("it's")["_notice_type"], Value(1));

  // Nothing to set: nothing runs, nothing is reported.
  notices_->updateByPrimeKeyValue(Value(), Value("it's"), 700500, false);
  notices_->updateByPrimeKeyValue(Value::dictionary(), Value("it's"), 700500, false);
  DataBaseManager::sharedInstance()->callBackAsync(Value(), 700501);
  ASSERT_TRUE(waitForReports(700501));
  EXPECT_EQ(reportsOf(700500).size(), 0u);
}

// Outside text as a key or a value never changes what the SQL does.
TEST_F(BaseDAOTest, InjectionAttemptsChangeNothing) {
  sync([&] {
    return notices_->save(Value::array({Value::dictionary({{"notice_id", Value("a")}, {"name", Value("x")}}),
                                        Value::dictionary({{"notice_id", Value("b")}, {"name", Value("x")}})}),
                          0, true);
  });
  const std::string evilKey = "_notice_name) VALUES('z'); DROP TABLE _notice; --";
  const std::string evilValue = "x' OR '1'='1";
  struct Case {
    const char* what;
    std::function<int()> write;
  };
  std::vector<Case> cases = {
      {"save with an evil key",
       [&] { return notices_->save(Value::dictionary({{"notice_id", Value("c")}, {evilKey, Value("v")}}), 0, true); }},
      {"update by an evil key value",
       [&] { return notices_->updateByPrimeKeyValue(Value::dictionary({{"name", Value("hacked")}}), Value(evilValue), 0, true); }},
      {"update with an evil column in the row",
       [&] { return notices_->updateByPrimeKeyValue(Value::dictionary({{evilKey, Value("hacked")}, {"type", Value(9)}}), Value("a"), 0, true); }},
      {"update by an evil key column",
       [&] { return notices_->updateByPrimeKeyValue(Value::dictionary({{"name", Value("hacked")}}), Value::dictionary({{evilKey, Value("a")}}), 0, true); }},
      {"delete by an evil value",
       [&] { return notices_->deleteByPrimeKey(Value(evilValue), 0, true); }},
      {"delete by an evil column",
       [&] { return notices_->deleteByParam(Value::dictionary({{"1=1 OR _notice_name", Value("x")}}), 0, true); }},
  };
  for (const auto& c : cases) {
    sync(c.write);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(count("_notice"), 3u);
    EXPECT_EQ(notice("a")["_notice_name"], Value("x"));
    EXPECT_EQ(notice("b")["_notice_name"], Value("x"));
  }
  EXPECT_EQ(notice("a")["_notice_type"], Value(9)) << "the real column of that row was set";
  EXPECT_EQ(notices_->search(Value::dictionary({{"1=1 OR _notice_name", Value("x")}}), 0, true).count(), 0u);
  EXPECT_EQ(notices_->search(Value::dictionary({{"_notice_name", Value(evilValue)}}), 0, true).count(), 0u);
}

TEST_F(BaseDAOTest, RefusedWriteReportsMinusOne) {
  notices_->deleteByParam(Value::dictionary({{"no_column", Value("x")}}), 700600, false);
  ASSERT_TRUE(waitForReports(700600));
  EXPECT_EQ(reportsOf(700600)[0].result, -1);
}

TEST_F(BaseDAOTest, DeletesByParamAndByKey) {
  Value list = Value::array();
  for (const char* id : {"1", "2", "3", "4"})
    list.append(Value::dictionary({{"id", Value(id)}, {"city_provinceId", Value(std::string(id) < "3" ? "p1" : "p2")}}));
  sync([&] { return cities_->save(list, 0, true); });
  sync([&] { return cities_->deleteByPrimeKey(Value("1"), 0, true); });
  EXPECT_EQ(count("_city"), 3u);
  sync([&] { return cities_->deleteByParam(Value::array(), 0, true); });
  EXPECT_EQ(count("_city"), 3u) << "an empty list deletes nothing";
  sync([&] {
    return cities_->deleteByParam(Value::array({Value::dictionary({{"_city_id", Value("2")}}),
                                                Value::dictionary({{"_city_id", Value("3")}})}),
                                  0, true);
  });
  EXPECT_EQ(count("_city"), 1u);
  sync([&] { return cities_->deleteByParam(Value(), 0, true); });
  EXPECT_EQ(count("_city"), 0u) << "no dictionary deletes every row";
}

TEST_F(BaseDAOTest, SearchesMatchAndOrder) {
  Value list = Value::array();
  for (int i = 1; i <= 4; ++i)
    list.append(Value::dictionary({{"id", Value(base::format("%d", i))},
                                   {"city_provinceId", Value(i % 2 ? "p1" : "p2")},
                                   {"name", Value(base::format("c%d", 5 - i))}}));
  sync([&] { return cities_->save(list, 0, true); });
  EXPECT_EQ(cities_->search(Value(), 0, true).count(), 4u);
  Value p1 = cities_->search(Value::dictionary({{"_city_city_provinceId", Value("p1")}}), "_city_name", "ASC", 0, true);
  ASSERT_EQ(p1.count(), 2u);
  EXPECT_EQ(p1[0]["_city_name"], Value("c2"));
  Value byPairs = cities_->search(Value(), {std::make_shared<OrderPair>("_city_city_provinceId", false),
                                            std::make_shared<OrderPair>("_city_name", true)},
                                  0, true);
  ASSERT_EQ(byPairs.count(), 4u);
  EXPECT_EQ(byPairs[0]["_city_name"], Value("c1"));
  EXPECT_EQ(byPairs[3]["_city_name"], Value("c4"));
  EXPECT_EQ(cities_->search(Value(), std::vector<std::shared_ptr<OrderPair>>{}, 0, true).count(), 4u);
  // Only a real column and a real direction may order.
  EXPECT_EQ(cities_->search(Value(), "_city_name; DROP TABLE _city", "ASC", 0, true).count(), 0u);
  EXPECT_EQ(cities_->search(Value(), "_city_name", "ASC, 1", 0, true).count(), 0u);
  EXPECT_EQ(count("_city"), 4u);

  // The asynchronous form reports the rows.
  cities_->search(Value::dictionary({{"_city_id", Value("3")}}), 700700, false);
  ASSERT_TRUE(waitForReports(700700));
  EXPECT_EQ(reportsOf(700700)[0].arg.count(), 1u);
}

// Every search gathers its rows into one block rather than a dictionary per row: the rows read
// as plain rows would, on the main thread's connection and on the queue's, at its edges.
TEST_F(BaseDAOTest, SearchRowsAtTheEdges) {
  const std::string nul("a\0b", 3);
  sync([&] {
    return cities_->update("INSERT INTO _city(_city_id, _city_name, _city_city_provinceId) VALUES(:id, :name, NULL)",
                           Value::dictionary({{"id", Value("n")}, {"name", Value(nul)}}), 0, true);
  });
  // No rows: an empty array, from a search and from a text of its own, waited for or reported.
  EXPECT_EQ(cities_->search(Value::dictionary({{"_city_id", Value("none")}}), 0, true), Value::array());
  EXPECT_EQ(cities_->searchWithSQL("SELECT * FROM _city WHERE _city_id = 'none'", 0, true), Value::array());
  Value offMainRows;
  offMain([&] { offMainRows = cities_->searchWithSQL("SELECT * FROM _city WHERE 0", 0, true); });
  EXPECT_TRUE(offMainRows.isArray());
  EXPECT_EQ(offMainRows.count(), 0u);
  cities_->searchWithSQL("SELECT * FROM _city WHERE 0", 700701, false);
  ASSERT_TRUE(waitForReports(700701));
  EXPECT_EQ(reportsOf(700701)[0].arg, Value::array());

  // A NULL column is no field of the row; a text keeps its NUL byte; a column no record knows
  // (here one the select makes up) is a field like any other, and the record reads what it knows.
  const std::string sql = "SELECT *, 'extra' AS _city_unknown, x'00ff' AS _city_blob FROM _city WHERE _city_id = 'n'";
  for (bool onMain : {true, false}) {
    SCOPED_TRACE(onMain ? "main thread" : "database queue");
    Value rows;
    if (onMain) {
      rows = cities_->searchWithSQL(sql, 0, true);
    } else {
      offMain([&] { rows = cities_->searchWithSQL(sql, 0, true); });
    }
    ASSERT_EQ(rows.count(), 1u);
    const Value row = rows[0];
    EXPECT_TRUE(row["_city_city_provinceId"].isNil());
    EXPECT_FALSE(row.dictionaryRef()->contains("_city_city_provinceId"));
    EXPECT_EQ(row["_city_name"].stringValue(), nul);
    EXPECT_EQ(row["_city_name"].stringValue().size(), 3u);
    EXPECT_EQ(row["_city_unknown"], Value("extra"));
    EXPECT_EQ(row["_city_blob"].bytes(), (base::Bytes{0x00, 0xff}));
    auto city = base::make<DMCity>();
    city->provinceId = "stale";
    city->convertFromDBDic(row);
    EXPECT_EQ(city->cityId, "n");
    EXPECT_EQ(city->name, nul);
    EXPECT_EQ(city->provinceId, "") << "a NULL column clears the field";
  }

  // Many rows, each made into a record, read as they were written.
  Value list = Value::array();
  for (int i = 0; i < 300; ++i)
    list.append(Value::dictionary({{"id", Value(base::format("m%03d", i))},
                                   {"name", Value(i % 3 ? base::format("城市%d", i) : std::string())},
                                   {"city_provinceId", i % 5 ? Value(base::format("p%d", i % 7)) : Value()}}));
  sync([&] { return cities_->save(list, 0, true); });
  const Value many = cities_->searchWithSQL("SELECT * FROM _city WHERE _city_id LIKE 'm%' ORDER BY _city_id", 0, true);
  ASSERT_EQ(many.count(), 300u);
  for (int i = 0; i < 300; ++i) {
    auto city = base::make<DMCity>();
    city->convertFromDBDic(many[static_cast<std::size_t>(i)]);
    EXPECT_EQ(city->cityId, base::format("m%03d", i));
    EXPECT_EQ(city->name, i % 3 ? base::format("城市%d", i) : std::string());
    EXPECT_EQ(city->provinceId, i % 5 ? base::format("p%d", i % 7) : std::string());
  }
}

TEST_F(BaseDAOTest, StatementTexts) {
  EXPECT_EQ(cities_->generateQuerySQLWith(Value::dictionary({{"_city_id", Value("1")}})),
            "SELECT * FROM _city WHERE ( 0 = 0 AND _city_id = (:_city_id) ) ");
  EXPECT_EQ(cities_->generateDeleteSQLWithDic(Value()), "DELETE FROM _city WHERE 0=0");
  EXPECT_EQ(cities_->generateAddOrUpdateSQL("_syn_server"),
            "REPLACE INTO _syn_server(_syn_server_url,_syn_server_after,_syn_server_verify) "
            "VALUES(:_syn_server_url,:_syn_server_after,:_syn_server_verify)");
  EXPECT_EQ(BaseDAO::getColumByTableName("_city", 99), "");
}

}  // namespace
}  // namespace base_dao_test
