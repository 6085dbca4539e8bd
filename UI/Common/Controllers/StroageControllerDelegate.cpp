/*
 * Builds a content item from a picked file row, taking its id and address from either the phone
 * fields or the cloud fields.
 */
#include "UI/Common/Controllers/StroageControllerDelegate.h"

#include "TabrinCampusDatabase/model/ContentInfo.h"

std::shared_ptr<ContentInfo> StroageControllerDelegate::contentItemWithSyncFile(const base::Value& row) {
  // Any text other than exactly "local" takes the cloud branch.
  const bool local = row["_sync_files_locate"].stringValue() == "local";
  return ContentInfo::generateContentWithItem(
      local ? std::string() : row["_sync_files_file_id"].stringValue(),
      local ? row["_sync_files_local_uri"].stringValue() : row["_sync_files_uri"].stringValue(),
      row["_sync_files_sub_uri"].stringValue(), "0", row["_sync_files_type"].stringValue());
}
