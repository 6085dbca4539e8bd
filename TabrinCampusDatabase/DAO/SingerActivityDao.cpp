#include "TabrinCampusDatabase/DAO/SingerActivityDao.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "UI/Space/Models/DMPersonalSpace.h"

namespace {

constexpr const char* kSpacePrefix = "_space_personal";
constexpr const char* kTablePrefix = "_singer_activity_space";

// The kinds as bound parameters ":k0", ":k1", ... and the "IN (...)" list that names them.
std::string kindList(std::initializer_list<int> kinds, base::Value& params) {
  std::string list;
  int at = 0;
  for (int kind : kinds) {
    const std::string name = "k" + std::to_string(at++);
    params.set(name, base::Value(std::to_string(kind)));
    list += (list.empty() ? ":" : ",:") + name;
  }
  return "(" + list + ")";
}

// The post records of a SELECT of whole rows, built straight from the statement: the table's
// columns are the personal space's own under this table's prefix, so each record is read as a
// "_space_personal" row of the same values would be.
class PostRecordReader {
 public:
  void add(const TFResultSet& rs) {
    if (columns_.empty()) {
      for (int i = 0; i < rs.columnCount(); ++i) {
        std::string name = rs.columnName(i);
        if (base::hasPrefix(name, kTablePrefix)) name = kSpacePrefix + name.substr(std::strlen(kTablePrefix));
        columns_.insert_or_assign(std::move(name), i);  // a later column of a name wins, as a rename does
      }
    }
    auto record = base::make<DMPersonalSpace>();
    record->spaceType = 0;
    std::size_t call = 0;
    record->convertFromTypeSpaceColumns([&](std::string_view column) {
      const int at = positionOf(call++, column);
      return at < 0 ? base::Value() : rs.objectForColumn(at);
    });
    records_.append(base::Value(std::move(record)));
  }
  base::Value records() const { return records_; }

 private:
  // The record asks for its columns in the same order row after row: the n-th question of a
  // row is answered from the n-th of the last row when it names the same column, without
  // hashing the name again.
  struct Asked {
    std::string name;
    int position;
  };
  int positionOf(std::size_t call, std::string_view column) {
    if (call < asked_.size() && asked_[call].name == column) return asked_[call].position;
    const auto it = columns_.find(column);
    const int position = it == columns_.end() ? -1 : it->second;
    if (call < asked_.size()) {
      asked_[call] = {std::string(column), position};
    } else if (call == asked_.size()) {
      asked_.push_back({std::string(column), position});
    }
    return position;
  }
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> columns_;
  std::vector<Asked> asked_;
  base::Value records_ = base::Value::array();
};

// How a row parsed from a reply binds to the table's save statement (the one every save of the
// table shares). A parsed row names the post's fields under the personal space's keys; the row
// is bound as if those keys were renamed to this table's prefix: for each column the renamed
// key, or the column's own name where the row has both (the later of the two wins, as a rename
// would replace it), else the column's bare name ("message" for "..._message"); NULL without.
struct ParsedRowPlan {
  enum Kind : std::size_t { kRenamed, kOwn, kBare, kKinds };
  std::string sql;
  std::size_t columns = 0;
  // Every key a row may give a column's value under: the columns and which name it is to each.
  std::unordered_map<std::string, std::vector<std::pair<std::size_t, Kind>>> keys;
};

std::shared_ptr<const ParsedRowPlan> parsedRowPlanOf(const std::string& table) {
  auto plan = std::make_shared<ParsedRowPlan>();
  std::string columnList, marks;
  for (const auto& column : DatabaseTablesSingleton::sharedInstance()->columnsOf(table)) {
    columnList += (columnList.empty() ? "" : ",") + column;
    marks += marks.empty() ? "?" : ",?";
    const std::size_t at = plan->columns++;
    // The bare name as the table's saves take it: past the table's name and one separator.
    const std::size_t skip = column.find(table) != std::string::npos ? table.size() : 0;
    const std::string bare = skip + 1 <= column.size() ? column.substr(skip + 1) : std::string();
    if (base::hasPrefix(column, kTablePrefix)) {
      plan->keys[kSpacePrefix + column.substr(std::strlen(kTablePrefix))].emplace_back(at, ParsedRowPlan::kRenamed);
    }
    plan->keys[column].emplace_back(at, ParsedRowPlan::kOwn);
    plan->keys[bare].emplace_back(at, ParsedRowPlan::kBare);
  }
  if (plan->columns) plan->sql = base::format("REPLACE INTO %@(%@) VALUES(%@)", table, columnList, marks);
  return plan;
}

class ParsedRowBinder {
 public:
  explicit ParsedRowBinder(const ParsedRowPlan& plan)
      : plan_(plan), found_(plan.columns * ParsedRowPlan::kKinds), picks_(plan.columns, kNone),
        values_(plan.columns) {}

  void save(TFDatabase& db, const base::ValueDictionary* row) {
    const auto& entries = row ? row->entries() : kNoEntries;
    // The rows of one reply come from one parser and name their keys in the same order: a row
    // whose keys are the last row's, place by place, binds its columns from the same places.
    if (!sameKeysAsLast(entries)) pickColumns(entries);
    for (std::size_t c = 0; c < plan_.columns; ++c) {
      values_[c] = picks_[c] == kNone ? nullptr : &entries[picks_[c]].second;
    }
    db.executeUpdateWithValues(plan_.sql, values_);
  }

 private:
  using Entries = std::vector<std::pair<std::string, base::Value>>;

  bool sameKeysAsLast(const Entries& entries) const {
    if (!picked_ || entries.size() != lastKeys_.size()) return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].first != lastKeys_[i]) return false;
    }
    return true;
  }

  void pickColumns(const Entries& entries) {
    std::fill(found_.begin(), found_.end(), kNone);
    lastKeys_.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      lastKeys_[i] = entries[i].first;
      const auto it = plan_.keys.find(entries[i].first);
      if (it == plan_.keys.end()) continue;
      for (const auto& [column, kind] : it->second) found_[column * ParsedRowPlan::kKinds + kind] = i;
    }
    for (std::size_t c = 0; c < plan_.columns; ++c) {
      const std::size_t* at = &found_[c * ParsedRowPlan::kKinds];
      const std::size_t renamed = at[ParsedRowPlan::kRenamed];
      const std::size_t own = at[ParsedRowPlan::kOwn];
      std::size_t pick = renamed == kNone ? own : (own == kNone ? renamed : std::max(renamed, own));
      if (pick == kNone) pick = at[ParsedRowPlan::kBare];
      picks_[c] = pick;
    }
    picked_ = true;
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static inline const Entries kNoEntries;
  const ParsedRowPlan& plan_;
  std::vector<std::size_t> found_;
  std::vector<std::size_t> picks_;  // each column's place in the row, kNone for NULL
  std::vector<std::string> lastKeys_;
  bool picked_ = false;
  std::vector<const base::Value*> values_;
};

}  // namespace

bool SingerActivityDao::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

void SingerActivityDao::saveParsedRows(const base::Value& rows, int type, std::string clearSQL,
                                       base::Value clearParams) {
  auto plan = parsedRowPlanOf(tableName());
  auto unit = [plan, rows, clearSQL = std::move(clearSQL), clearParams = std::move(clearParams)](TFDatabase& db,
                                                                                               bool& rollback) {
    if (plan->sql.empty()) {
      rollback = true;  // a table without columns: nothing of it is written
      return;
    }
    // The list's old rows go in the transaction that writes the new ones: one commit, and no
    // reader ever finds the list emptied between the two.
    if (!clearSQL.empty()) db.executeUpdate(clearSQL, clearParams);
    ParsedRowBinder binder(*plan);
    rows.forEachItem([&](const base::Value& row) {
      const auto entries = row.dictionaryRef();
      binder.save(db, entries.get());
    });
  };
  databaseManager()->update(unit, type, false, updateResult());
}

base::Value SingerActivityDao::searchKinds(int type, std::initializer_list<int> kinds, const std::string& owner,
                                           const std::string* publisher, bool wait) {
  base::Value params = base::Value::dictionary({{"owner", base::Value(owner)}});
  std::string sql = "SELECT * FROM _singer_activity_space WHERE _singer_activity_space_owner = :owner";
  if (publisher) {
    sql += " AND _singer_activity_space_publisher = :publisher";
    params.set("publisher", base::Value(*publisher));
  }
  sql += " AND _singer_activity_space_message_type IN " + kindList(kinds, params);
  sql += " ORDER BY _singer_activity_space_time DESC";
  if (!wait) {
    searchWithSQL(sql, params, type, false);
    return {};
  }
  PostRecordReader reader;
  readRows(sql, params, [&reader](const TFResultSet& rs) { reader.add(rs); });
  return reader.records();
}

base::Value SingerActivityDao::searchMessage(int type, int messageType, const std::string& owner, bool wait) {
  return searchKinds(type, {messageType}, owner, nullptr, wait);
}

base::Value SingerActivityDao::searchMessage(int type, int messageType, const std::string& activityType,
                                             const std::string& publisher, bool wait) {
  return searchKinds(type, {messageType}, activityType, &publisher, wait);
}

base::Value SingerActivityDao::searchSingerBackgroundList(int type, const std::string& owner, bool wait) {
  return searchKinds(type, {kPhoto, kVideo}, owner, nullptr, wait);
}

base::Value SingerActivityDao::searchWorkList(int type, const std::string& owner, const std::string& publisher,
                                              bool wait) {
  return searchKinds(type, {kSisterPhoto, kSisterVideo, kSisterMusic}, owner, &publisher, wait);
}

base::Value SingerActivityDao::searchBackgroundList(int type, const std::string& owner, const std::string& publisher,
                                                    bool wait) {
  return searchKinds(type, {kSisterPhoto, kSisterVideo}, owner, &publisher, wait);
}

void SingerActivityDao::saveMessageList(int type, const base::Value& reply, const std::string& owner, int messageType,
                                        bool refresh) {
  const base::Value rows = DMPersonalSpace::parseSpace(reply);
  std::string clearedOwner = owner;
  if (shouldFixOwner_) {
    // The rows say whose list this is; rows without an owner clear nothing.
    rows.forEachItem([&](const base::Value& row) {
      clearedOwner = row["owner"].isPresent() ? row["owner"].stringValue() : std::string();
    });
  }
  const bool empty = rows.count() == 0;
  const base::Value match =
      base::Value::dictionary({{"_singer_activity_space_message_type", base::Value(std::to_string(messageType))},
                               {"_singer_activity_space_owner", base::Value(clearedOwner)}});
  const bool clear = refresh && !(shouldFixOwner_ && clearedOwner.empty() && !empty);
  if (empty) {
    if (clear) deleteByParam(match, type, false);
    saveNothing(type, false);
    return;
  }
  saveParsedRows(rows, type, clear ? generateDeleteSQLWithDic(match) : std::string(), match);
}

void SingerActivityDao::saveKinds(int type, const base::Value& reply, std::initializer_list<int> kinds,
                                  const std::string& publisher, const std::string& owner, bool refresh) {
  const base::Value rows = DMPersonalSpace::parseSpace(reply);
  const bool empty = rows.count() == 0;
  base::Value params = base::Value::dictionary({{"owner", base::Value(owner)}, {"publisher", base::Value(publisher)}});
  std::string clearSQL;
  if (refresh) {
    clearSQL =
        "DELETE FROM _singer_activity_space WHERE _singer_activity_space_owner = :owner AND "
        "_singer_activity_space_publisher = :publisher AND _singer_activity_space_message_type IN " +
        kindList(kinds, params);
  }
  if (empty) {
    if (refresh) update(clearSQL, params, type, false);
    saveNothing(type, false);
    return;
  }
  saveParsedRows(rows, type, std::move(clearSQL), std::move(params));
}

void SingerActivityDao::saveBackgroundList(int type, const base::Value& reply, const std::string& publisher,
                                           const std::string& owner, bool refresh) {
  saveKinds(type, reply, {kSisterPhoto, kSisterVideo}, publisher, owner, refresh);
}

void SingerActivityDao::saveWorkList(int type, const base::Value& reply, const std::string& publisher,
                                     const std::string& owner, bool refresh) {
  saveKinds(type, reply, {kSisterPhoto, kSisterVideo, kSisterMusic}, publisher, owner, refresh);
}
