/*
 * Reads the cloud and phone lists of a folder from _sync_files and queues the writes that keep its
 * rows in step with server pages and transfers. Each of the two list methods picks one of three
 * statements by kind and folder and runs it through listOf. Writes go to the database's write
 * queue, and saveListing and settleUpload depend on the order in which their steps run there. The
 * user id read at construction limits the lists and the cloud lookups, while getRowWithFileId and
 * the status writes go by key or path alone.
 */
#include "UI/Storage/DAO/SyncFileDAO.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Base/Format.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/RowList.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Storage/Models/DMSyncFile.h"

namespace {

// The cloud side: rows saved from server lists carry no locate.
#define CLOUD_SIDE "(_sync_files_locate = 'cloud' OR _sync_files_locate IS NULL)"

// Kind 2 lists a folder's rows, and the new-folder tile wherever it is.
constexpr const char* kCloudFolderAllKinds =
    "SELECT * FROM _sync_files WHERE (_sync_files_parent_id = :folder AND " CLOUD_SIDE
    " AND _sync_files_user_id = :user AND _sync_files_disable = 'false') OR _sync_files_type = '-1'"
    " ORDER BY _sync_files_file_id";
// Another kind inside a folder: that kind only, no sub-folders.
constexpr const char* kCloudFolderOfKind =
    "SELECT * FROM _sync_files WHERE _sync_files_parent_id = :folder AND " CLOUD_SIDE
    " AND _sync_files_type = :kind AND _sync_files_user_id = :user AND _sync_files_disable = 'false'"
    " ORDER BY _sync_files_file_id";
// The top level of a kind: a flat list of the folders that directly hold files of the kind (at
// any depth), the folders made for it and the top-level files of it; and the new-folder tile.
constexpr const char* kCloudTopOfKind =
    "SELECT * FROM _sync_files WHERE (" CLOUD_SIDE
    " AND _sync_files_user_id = :user AND _sync_files_disable = 'false' AND ("
    "_sync_files_file_id IN (SELECT _sync_files_parent_id FROM _sync_files WHERE _sync_files_type = :kind"
    " AND _sync_files_disable = 'false' AND _sync_files_parent_id IS NOT NULL)"
    " OR _sync_files_folder_type = :kind OR (_sync_files_type = :kind AND _sync_files_parent_id = '0')))"
    " OR _sync_files_type = '-1' ORDER BY _sync_files_file_id";

// Unlike the cloud lists, the phone lists do not test the disable column, and this one does not
// bring the new-folder tile.
constexpr const char* kLocalFolderAllKinds =
    "SELECT * FROM _sync_files WHERE _sync_files_locate = 'local' AND _sync_files_user_id = :user"
    " AND _sync_files_parent_id = :folder ORDER BY _sync_files_file_id";
constexpr const char* kLocalFolderOfKind =
    "SELECT * FROM _sync_files WHERE _sync_files_locate = 'local' AND _sync_files_user_id = :user"
    " AND _sync_files_parent_id = :folder AND _sync_files_type = :kind ORDER BY _sync_files_file_id";
// A folder is listed when it is the direct parent of a file of the kind. If such a file lies in
// folder 12, and 12 lies in folder 9, then 12 is listed; 9 is listed only if it holds such a file
// directly or was made for the kind.
constexpr const char* kLocalTopOfKind =
    "SELECT * FROM _sync_files WHERE (_sync_files_locate = 'local' AND _sync_files_user_id = :user AND ("
    "_sync_files_file_id IN (SELECT _sync_files_parent_id FROM _sync_files WHERE _sync_files_type = :kind"
    " AND _sync_files_parent_id IS NOT NULL)"
    " OR _sync_files_folder_type = :kind OR (_sync_files_type = :kind AND _sync_files_parent_id = '0')))"
    " OR _sync_files_type = '-1' ORDER BY _sync_files_file_id";

constexpr const char* kCloudParent =
    "SELECT _sync_files_parent_id FROM _sync_files WHERE _sync_files_file_id = :id AND " CLOUD_SIDE
    " AND _sync_files_user_id = :user LIMIT 1";
constexpr const char* kNormalByParent =
    "SELECT * FROM _sync_files WHERE _sync_files_parent_id = :folder AND _sync_files_type = :kind"
    " AND (_sync_files_status IS NULL OR _sync_files_status = '0')";
// Only the text 'false' passes the disable test, so a row where that column is NULL is not found
// either.
constexpr const char* kUsableCloudRow =
    "SELECT * FROM _sync_files WHERE _sync_files_file_id = :id AND " CLOUD_SIDE
    " AND _sync_files_user_id = :user AND _sync_files_disable = 'false'";
constexpr const char* kRowById = "SELECT * FROM _sync_files WHERE _sync_files_file_id = :id";
constexpr const char* kDeleteSettledLocal =
    "DELETE FROM _sync_files WHERE _sync_files_locate = 'local'"
    " AND (_sync_files_status IS NULL OR _sync_files_status = '0')";
constexpr const char* kSettleByUri = "UPDATE _sync_files SET _sync_files_status = '0' WHERE _sync_files_uri = :uri";
constexpr const char* kSetStatus = "UPDATE _sync_files SET _sync_files_status = :status WHERE _sync_files_file_id = :id";
// The kind of a cloud folder, read before a listing page replaces its row, and put back where the
// page left the folder without one.
constexpr const char* kCloudFolderKind =
    "SELECT _sync_files_folder_type FROM _sync_files WHERE _sync_files_file_id = :id AND " CLOUD_SIDE
    " AND _sync_files_type = '1' AND _sync_files_folder_type IS NOT NULL AND _sync_files_folder_type != ''";
// Only a missing kind is filled in, so a kind that the page itself brought is left alone.
constexpr const char* kKeepFolderKind =
    "UPDATE _sync_files SET _sync_files_folder_type = :kind WHERE _sync_files_file_id = :id AND " CLOUD_SIDE
    " AND _sync_files_type = '1' AND (_sync_files_folder_type IS NULL OR _sync_files_folder_type = '')";

#undef CLOUD_SIDE

// The file id is the table's primary key, so the lookups that use this get one row at most; an
// empty result becomes nil.
base::Value lastOf(const base::Value& rows) { return rows.count() > 0 ? rows[rows.count() - 1] : base::Value(); }

}  // namespace

// The user is read once, here. An object kept across a change of account goes on using the former
// user until setUserId is called.
SyncFileDAO::SyncFileDAO() : BaseDAO(DMSyncFile::kTableName), userId_(CampusSingleton::sharedInstance()->currentUserID()) {}

bool SyncFileDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

base::Value SyncFileDAO::listOf(const std::string& sql, const base::Value& folderAndKind) {
  // One set of values serves all six list statements, though not each of them names every value:
  // the top-level ones have no :folder and the all-kinds ones no :kind.
  const base::Value rows =
      searchWithSQL(sql,
                    base::Value::dictionary({{"folder", folderAndKind[0].stringValue()},
                                             {"kind", folderAndKind[1].stringValue()},
                                             {"user", userId_}}),
                    0, true);
  return rows.isArray() ? rows : base::Value::array();
}

base::Value SyncFileDAO::getCloudSyncFileWithFileId(const base::Value& folderAndKind) {
  if (!folderAndKind.isArray() || folderAndKind.count() < 2) return base::Value::array();
  // Kind 2 is tested first, so it lists the direct children even at the top level. For example,
  // ["0", 2] reads the rows whose parent is '0', ["57", 3] reads the files of kind 3 directly in
  // folder 57, and ["0", 3] gives the flat top-level list of kind 3.
  const int kind = folderAndKind[1].intValue();
  if (kind == DMSyncFile::kKindOther) return listOf(kCloudFolderAllKinds, folderAndKind);
  if (DMSyncFile::leadingInteger(folderAndKind[0].stringValue()) != 0) return listOf(kCloudFolderOfKind, folderAndKind);
  return listOf(kCloudTopOfKind, folderAndKind);
}

base::Value SyncFileDAO::getLocalSyncFileWithFileId(const base::Value& folderAndKind) {
  if (!folderAndKind.isArray() || folderAndKind.count() < 2) return base::Value::array();
  // Same order of tests as on the cloud side, with the phone statements.
  const int kind = folderAndKind[1].intValue();
  if (kind == DMSyncFile::kKindOther) return listOf(kLocalFolderAllKinds, folderAndKind);
  if (DMSyncFile::leadingInteger(folderAndKind[0].stringValue()) != 0) return listOf(kLocalFolderOfKind, folderAndKind);
  return listOf(kLocalTopOfKind, folderAndKind);
}

base::Value SyncFileDAO::getCloudSyncFileParentWithFileId(const std::string& fileId) {
  const base::Value rows = searchWithSQL(kCloudParent, base::Value::dictionary({{"id", fileId}, {"user", userId_}}), 0, true);
  if (rows.count() == 0) return base::Value();
  const base::Value parent = rows[0][DMSyncFile::kParentId];
  // A row without a parent value answers nil, just as a missing row does, so the caller cannot
  // tell the two apart.
  return parent.isPresent() ? parent : base::Value();
}

base::Value SyncFileDAO::getNormalSyncFileByParentId(const std::string& parentId, const std::string& kind) {
  const base::Value rows =
      searchWithSQL(kNormalByParent, base::Value::dictionary({{"folder", parentId}, {"kind", kind}}), 0, true);
  return rows.isArray() ? rows : base::Value::array();
}

base::Value SyncFileDAO::getUsableCloudRowWithFileId(const std::string& fileId) {
  return lastOf(searchWithSQL(kUsableCloudRow, base::Value::dictionary({{"id", fileId}, {"user", userId_}}), 0, true));
}

base::Value SyncFileDAO::getRowWithFileId(const std::string& fileId) {
  return lastOf(searchWithSQL(kRowById, base::Value::dictionary({{"id", fileId}}), 0, true));
}

void SyncFileDAO::saveListing(RowList rows, int type) {
  // The page's folders that come without a kind: only those may have one to keep.
  std::vector<std::string> folders;
  const auto& columns = rows.columns();
  // For a column the page does not have, find stops at the end and the result is columns.size(),
  // one past the last valid index.
  auto columnOf = [&columns](const char* name) {
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
  };
  const std::size_t id = columnOf(DMSyncFile::kFileId), kind = columnOf(DMSyncFile::kType),
                    folderKind = columnOf(DMSyncFile::kFolderType);
  // All three indexes must be valid before value() is called with them.
  if (id < columns.size() && kind < columns.size() && folderKind < columns.size()) {
    for (std::size_t r = 0; r < rows.count(); ++r) {
      if (rows.value(r, kind).stringValue() == "1" && rows.value(r, folderKind).stringValue().empty())
        folders.push_back(rows.value(r, id).stringValue());
    }
  }
  // With no kind to keep, the page is one plain save that broadcasts the type itself.
  if (folders.empty()) {
    save(std::move(rows), type, false);
    return;
  }
  // Three units queued back to back on the write queue: those folders' kinds as they stand, the
  // page, the kinds put back; nothing is announced before the last one.
  auto kept = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
  // The kinds are read inside the queue and not here, so that writes queued earlier are already in
  // the table. This step must come before the page, whose replaced rows no longer hold the old
  // kind. The list is shared because the queued steps can outlive this call, and the first one
  // fills what the last one reads.
  databaseManager()->update(
      [kept, folders = std::move(folders)](TFDatabase& db, bool&) {
        for (const std::string& folder : folders) {
          auto rs = db.executeQuery(kCloudFolderKind, base::Value::dictionary({{"id", folder}}));
          if (rs && rs->next()) kept->emplace_back(folder, rs->stringForColumn(DMSyncFile::kFolderType));
        }
      },
      0, false, base::Value());
  // Saved with type 0: a broadcast at this point would let a reader see folders that have lost
  // their kind.
  save(std::move(rows), 0, false);
  databaseManager()->update(
      [kept](TFDatabase& db, bool&) {
        // Folders that are new to the table, or had no kind before, are not in the list and stay
        // without one.
        for (const auto& [folder, folderType] : *kept)
          db.executeUpdate(kKeepFolderKind, base::Value::dictionary({{"kind", folderType}, {"id", folder}}));
      },
      type, false, updateResult());
}

void SyncFileDAO::deleteLocalFile() { excute(kDeleteSettledLocal, 0, false); }

void SyncFileDAO::updateCloudSyncfileStateByUrl(const std::string& path, int type) {
  update(kSettleByUri, base::Value::dictionary({{"uri", path}}), type, false);
}

void SyncFileDAO::settleUpload(const std::string& placeholderId, const base::Value& settled, int type) {
  // Keys that are not columns of the table are dropped, since the statement is built from the keys
  // left; if none is left there is nothing to write.
  base::Value params = removeUnusedKeyForUpdateFromDic(settled, tableName());
  if (placeholderId.empty() || params.count() == 0) return;
  // The id the server gave the entry. It is empty when the answer carries none, and then the
  // placeholder row is simply updated.
  const std::string answered = params[DMSyncFile::kFileId].stringValue();
  // One statement for either row: the key is bound under its own name ("__pk0").
  base::Value keyName = base::Value::dictionary();
  // The id of the row to change has a parameter apart from the new values, so a new file id among
  // those values can differ from the id the row is found by.
  const std::string settle = generateUpdateSQL(params, base::Value(placeholderId), &keyName);
  if (settle.empty()) return;
  const std::string key = keyName.dictionaryRef()->entries().begin()->first;
  // The stored entry's empty columns from the placeholder (the names are the table's own).
  std::string fill;
  // Builds one assignment for each column but the key. COALESCE keeps the stored entry's value
  // unless it is NULL, and only then takes the placeholder's; an empty text counts as a value and
  // is kept.
  for (const std::string& column : columns()) {
    if (column == DMSyncFile::kFileId) continue;
    if (!fill.empty()) fill += ", ";
    fill += base::format("%@ = COALESCE(%@, (SELECT %@ FROM _sync_files WHERE _sync_files_file_id = :from))", column,
                         column, column);
  }
  fill = "UPDATE _sync_files SET " + fill + " WHERE _sync_files_file_id = :to";
  // The look for an existing row and the writes that depend on it run in one queued step, so no
  // other write of the queue comes between them.
  databaseManager()->update(
      [params, settle, key, fill, placeholderId, answered](TFDatabase& db, bool&) {
        base::Value values = params.copy();
        // When the answer repeats the placeholder's own id, the row found would be the placeholder
        // itself. It must not count as held, or it would be merged with itself and then deleted.
        const bool held = !answered.empty() && answered != placeholderId &&
                          db.queryRows(kRowById, base::Value::dictionary({{"id", answered}})).count() > 0;
        // No other row has the answered id, so the placeholder itself becomes the entry.
        if (!held) {
          values.set(key, placeholderId);
          db.executeUpdate(settle, values);
          return;
        }
        // The fill comes before the answer so that the answer has the last word. Say the stored
        // row's status is NULL and the placeholder's is "1": the fill writes "1", and the answer's
        // "0" then replaces it. The other way round would give the same status, but the fill must
        // in any case run while the placeholder still exists.
        db.executeUpdate(fill, base::Value::dictionary({{"from", placeholderId}, {"to", answered}}));
        values.set(key, answered);
        db.executeUpdate(settle, values);
        // Last, because the fill reads its values from this row.
        db.executeUpdate("DELETE FROM _sync_files WHERE _sync_files_file_id = :id",
                         base::Value::dictionary({{"id", placeholderId}}));
      },
      type, false, updateResult());
}

void SyncFileDAO::setStatusOfFileId(const std::string& fileId, const std::string& status, int type) {
  update(kSetStatus, base::Value::dictionary({{"status", status}, {"id", fileId}}), type, false);
}
