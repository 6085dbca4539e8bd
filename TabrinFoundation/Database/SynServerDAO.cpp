/*
 * Keeps one mark per reduced URL and decides whether a list may continue from it. The lookup reads
 * the stored row, then runs the row's own verification text against the database, and falls back
 * to "1" when there is no row or mark or when a select finds nothing. Saving queues an
 * insert-if-absent followed by an update, so both steps run as one unit. Both directions reduce
 * the URL the same way, or a saved mark would not be found again.
 */
#include "TabrinFoundation/Database/SynServerDAO.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

std::string SynServerDAO::reduceURL(const std::string& url) {
  std::string base = ApiURL::base();
  // With base "B/", "B/list" becomes "list"; a URL that does not start with the base is kept
  // whole.
  if (!base.empty() && url.compare(0, base.size(), base) == 0) return url.substr(base.size());
  return url;
}

std::string SynServerDAO::searchSynAfterWithURL(const std::string& url) {
  std::string key = reduceURL(url);
  std::string result = "1";
  base::Value rows = search(base::Value::dictionary({{"_syn_server_url", base::Value(key)}}), 0, true);
  if (!rows.isArray() || rows.count() == 0) return result;
  base::Value last = rows[rows.count() - 1];
  base::Value after = last["_syn_server_after"];
  result = after.isPresent() ? after.stringValue() : "1";
  base::Value verify = last["_syn_server_verify"];
  // With no verification text the stored mark is used as it is.
  if (!verify.isPresent()) return result;
  std::string query = verify.stringValue();
  std::transform(query.begin(), query.end(), query.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The stored verification text is run only as a single read-only statement: a stored
  // row can never make the store write.
  base::Value found = databaseManager()->query(
      [query](TFDatabase& db) -> base::Value {
        // The check compiles the text without running it. A refused text gives an empty array, the
        // same as a read without rows.
        if (!db.isReadOnlyStatement(query)) {
          TLOG_WARN("sync verification is not a single read: %@", query);
          return base::Value::array();
        }
        return db.queryRows(query);
      },
      0, true);
  if (found.isArray() && found.count() > 0) return result;
  // The text was put in lower case above, so these lower-case words match however it was stored.
  if (query.find("select ") != std::string::npos && query.find(" from ") != std::string::npos) {
    result = "1";
  }
  return result;
}

void SynServerDAO::save(const base::Value& row, int type, bool wait) {
  if (!row.isDictionary()) return;
  std::string key = reduceURL(row["_syn_server_url"].stringValue());
  // Also true for a URL that is just the API base, which reduces to nothing.
  if (key.empty()) {
    TLOG_WARN("sync mark without a URL ignored");
    return;
  }
  // The reduced URL goes into a copy, leaving the caller's row with its full one.
  base::Value copy = row.copy();
  copy.set("_syn_server_url", base::Value(key));
  base::Value values = removeUnusedKeyForUpdateFromDic(copy, tableName());
  std::string set;
  if (auto d = values.dictionaryRef()) {
    for (const auto& [column, value] : *d) {
      if (column == "_syn_server_url") continue;
      if (!set.empty()) set += ", ";
      // A row carrying only _syn_server_after gives "_syn_server_after = :_syn_server_after", so
      // columns it lacks keep their stored values.
      set += column + " = :" + column;
    }
  }
  // Whether the row exists is decided inside the queued unit: two saves queued back to back
  // (the list's query, then its first mark) must both land in the one row.
  databaseManager()->update(
      [values, set](TFDatabase& db, bool& rollback) {
        // Binding goes by the statement's own parameters, so the other entries in `values` do no
        // harm here.
        if (!db.executeUpdate("INSERT OR IGNORE INTO _syn_server(_syn_server_url) "
                              "VALUES(:_syn_server_url)",
                              values)) {
          rollback = true;
          return;
        }
        // A row with nothing but its URL stops after the insert; an empty SET list would not be
        // valid SQL.
        if (!set.empty() &&
            !db.executeUpdate("UPDATE _syn_server SET " + set + " WHERE _syn_server_url = :_syn_server_url",
                              values)) {
          rollback = true;
        }
      },
      type, wait, base::Value());
}
