#include "TabrinCampusDatabase/DAO/SingerActivityDao.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/BlockPool.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/RowList.h"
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

// Whether a list reply has messages to make rows of (a reply without has no row).
bool hasMessages(const base::Value& reply) {
  const base::Value messages = reply.valueForKeyPath("myspace.messages");
  return messages.isArray() && messages.count() > 0;
}

// The post records of a SELECT of whole rows, built straight from the statement: the table's
// columns are the personal space's own under this table's prefix, so each record is read as a
// "_space_personal" row of the same values would be. Each column the record reads is found in
// the statement once, at its first row, and read by position after that.
class PostRecordReader {
 public:
  void add(const TFResultSet& rs) {
    if (!positioned_) {
      positioned_ = true;
      const auto names = DMPersonalSpace::storedColumnNames();
      for (int i = 0; i < rs.columnCount(); ++i) {
        std::string name = rs.columnName(i);
        if (base::hasPrefix(name, kTablePrefix)) name = kSpacePrefix + name.substr(std::strlen(kTablePrefix));
        // A later column of a name wins, as a rename does.
        for (std::size_t c = 0; c < names.size(); ++c) {
          if (names[c] == name) positions_[c] = i;
        }
      }
    }
    // Made and freed by the hundred (a list read, then its next read): kept blocks.
    auto record = base::makePooled<DMPersonalSpace>();
    record->spaceType = 0;
    record->convertFromTypeSpaceColumns(Row(*this, rs));
    records_.append(base::Value(std::move(record)));
  }
  base::Value records() const { return records_; }

 private:
  using Column = DMPersonalSpace::StoredColumn;
  static constexpr std::size_t kColumns = static_cast<std::size_t>(Column::None);

  // One row's columns as the record asks for them; a text column's text is copied straight
  // from the statement into the record.
  class Row final : public DMPersonalSpace::Columns {
   public:
    Row(const PostRecordReader& reader, const TFResultSet& rs) : reader_(reader), rs_(rs) {}
    base::Value value(Column column) const override {
      const int at = reader_.positionOf(column);
      return at < 0 ? base::Value() : rs_.objectForColumn(at);
    }
    bool text(Column column, std::string& out) const override {
      const int at = reader_.positionOf(column);
      bool null = at < 0;
      if (!null) {
        if (const auto text = rs_.textIfText(at, &null)) {
          out.assign(*text);
          return true;
        }
      }
      if (null) {
        out.clear();  // as the text of nil
        return false;
      }
      return textOf(rs_.objectForColumn(at), out);
    }
    std::optional<base::Value> json(Column column) const override {
      const int at = reader_.positionOf(column);
      if (at < 0) return std::nullopt;
      if (auto parsed = rs_.jsonIfText(at)) return parsed;
      // NULL, or a number or BLOB whose text form is parsed.
      std::string text;
      if (!textOf(rs_.objectForColumn(at), text)) return std::nullopt;
      return base::Json::parse(text);
    }

   private:
    const PostRecordReader& reader_;
    const TFResultSet& rs_;
  };

  // The column's position in the statement; -1 when it has none.
  int positionOf(Column column) const {
    const auto at = static_cast<std::size_t>(column);
    return at < kColumns ? positions_[at] : -1;
  }

  bool positioned_ = false;
  std::array<int, kColumns> positions_ = [] {
    std::array<int, kColumns> none{};
    none.fill(-1);
    return none;
  }();
  base::Value records_ = base::Value::array();
};

}  // namespace

bool SingerActivityDao::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

RowListFiller SingerActivityDao::rowFiller() const {
  // A parsed row names the post's fields under the personal space's keys; it is taken as if
  // those keys were renamed to this table's prefix: for each column the renamed key or the
  // column's own name, whichever comes later in the row (a rename would replace the other),
  // else the column's bare name ("message" for "..._message"); NULL without.
  RowListFiller filler = listFiller();
  const auto& columns = DatabaseTablesSingleton::sharedInstance()->columnsOf(tableName());
  for (std::size_t at = 0; at < columns.size(); ++at) {
    if (base::hasPrefix(columns[at], kTablePrefix)) {
      filler.addKey(kSpacePrefix + columns[at].substr(std::strlen(kTablePrefix)), at, 0);
    }
  }
  return filler;
}

void SingerActivityDao::addParsedRows(RowListFiller& filler, const base::Value& reply, std::string* lastOwner) {
  DMPersonalSpace::forEachParsedRow(reply, [&](const DMPersonalSpace::ParsedRow& row) {
    filler.add(row.entries());
    if (lastOwner) {
      const base::Value owner = row["owner"];
      *lastOwner = owner.isPresent() ? owner.stringValue() : std::string();
    }
  });
}

RowList SingerActivityDao::parsedRows(const base::Value& reply, std::string* lastOwner) const {
  RowListFiller filler = rowFiller();
  filler.reserve(reply.valueForKeyPath("myspace.messages").count());
  addParsedRows(filler, reply, lastOwner);
  return filler.take();
}

void SingerActivityDao::saveParsedRows(int type, const base::Value& reply, std::string deleteSQL,
                                       base::Value deleteParams) {
  saveListWhileMaking(std::move(deleteSQL), std::move(deleteParams), rowFiller(),
                      [&reply](RowListFiller& filler) { addParsedRows(filler, reply, nullptr); }, type);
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
  if (!shouldFixOwner_ && hasMessages(reply)) {
    // Whose list this is is known before the rows: the old rows are deleted and the first rows
    // written on the queue while the rest are parsed.
    const base::Value match =
        base::Value::dictionary({{"_singer_activity_space_message_type", base::Value(std::to_string(messageType))},
                                 {"_singer_activity_space_owner", base::Value(owner)}});
    saveParsedRows(type, reply, refresh ? generateDeleteSQLWithDic(match) : std::string(), match);
    return;
  }
  // With shouldFixOwner, the rows say whose list this is (the last row's owner); rows without an
  // owner clear nothing.
  std::string clearedOwner = owner;
  RowList rows = parsedRows(reply, shouldFixOwner_ ? &clearedOwner : nullptr);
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
  // The list's old rows go in the transaction that writes the new ones: one commit, and no
  // reader ever finds the list emptied between the two.
  saveListAfterDeleting(clear ? generateDeleteSQLWithDic(match) : std::string(), match, std::move(rows), type, false);
}

void SingerActivityDao::saveKinds(int type, const base::Value& reply, std::initializer_list<int> kinds,
                                  const std::string& publisher, const std::string& owner, bool refresh) {
  base::Value params = base::Value::dictionary({{"owner", base::Value(owner)}, {"publisher", base::Value(publisher)}});
  std::string clearSQL;
  if (refresh) {
    clearSQL =
        "DELETE FROM _singer_activity_space WHERE _singer_activity_space_owner = :owner AND "
        "_singer_activity_space_publisher = :publisher AND _singer_activity_space_message_type IN " +
        kindList(kinds, params);
  }
  if (hasMessages(reply)) {
    saveParsedRows(type, reply, std::move(clearSQL), std::move(params));
    return;
  }
  // No message gives no row.
  if (refresh) update(clearSQL, params, type, false);
  saveNothing(type, false);
}

void SingerActivityDao::saveBackgroundList(int type, const base::Value& reply, const std::string& publisher,
                                           const std::string& owner, bool refresh) {
  saveKinds(type, reply, {kSisterPhoto, kSisterVideo}, publisher, owner, refresh);
}

void SingerActivityDao::saveWorkList(int type, const base::Value& reply, const std::string& publisher,
                                     const std::string& owner, bool refresh) {
  saveKinds(type, reply, {kSisterPhoto, kSisterVideo, kSisterMusic}, publisher, owner, refresh);
}
