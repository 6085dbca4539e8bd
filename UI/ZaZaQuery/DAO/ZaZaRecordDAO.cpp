#include "UI/ZaZaQuery/DAO/ZaZaRecordDAO.h"

#include <utility>

ZaZaRecordDAO::ZaZaRecordDAO(std::string tableName, std::string searchTypeColumn)
    : BaseDAO(std::move(tableName)), searchTypeColumn_(std::move(searchTypeColumn)) {}

bool ZaZaRecordDAO::save(const base::Value& records, const std::string& searchType, int type, bool wait) {
  if (!records.isArray()) return false;
  base::Value copies = base::Value::array();
  records.forEachItem([&](const base::Value& record) {
    if (!record.isDictionary()) return;  // an entry that is no record has nothing to store
    base::Value copy = record.copy();
    copy.set("searchType", base::Value(searchType));
    copies.append(std::move(copy));
  });
  // Both run on the one serial database queue: the delete always precedes the new rows, so
  // each search type holds exactly the records of the last reply of its kind.
  update("DELETE FROM " + tableName() + " WHERE " + searchTypeColumn_ + " = :type",
         base::Value::dictionary({{"type", base::Value(searchType)}}), 0, wait);
  BaseDAO::save(std::move(copies), type, wait);
  return true;
}

base::Value ZaZaRecordDAO::rowsOfSearchType(const std::string& searchType, int type, bool wait) {
  return searchWithSQL("SELECT * FROM " + tableName() + " WHERE " + searchTypeColumn_ + " = :type ORDER BY rowid",
                       base::Value::dictionary({{"type", base::Value(searchType)}}), type, wait);
}
