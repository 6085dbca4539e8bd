// A cloud-storage row: a dictionary keyed by the columns of "_sync_files", one row per cloud
// file or folder, per phone file or folder (the app's Documents tree) and per pending transfer.
// This class holds the row's codes and the helpers every cloud-storage class shares: the
// listing reply's entries, the kind of a file name, the local id of a phone item, the phone
// side's folders, safe path components and the links that let the image cache serve a phone
// file under its server address. Class operations only; it keeps no state but the extension
// table, parsed once per run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"

class ResourceItem;

class DMSyncFile {
 public:
  DMSyncFile() = delete;

  static constexpr const char* kTableName = "_sync_files";

  // Kinds ("_sync_files_type", also the folder kinds of "_sync_files_folder_type").
  static constexpr int kKindNewFolderTile = -1;
  static constexpr int kKindFolder = 1;
  static constexpr int kKindOther = 2;
  static constexpr int kKindPicture = 3;
  static constexpr int kKindMusic = 4;
  static constexpr int kKindVideo = 5;
  static constexpr int kKindVoice = 6;

  // Statuses ("_sync_files_status"; NULL and "0" mean settled).
  static constexpr const char* kStatusSettled = "0";
  static constexpr const char* kStatusUploading = "1";
  static constexpr const char* kStatusDeleting = "2";
  static constexpr const char* kStatusDownloading = "3";
  static constexpr const char* kStatusUploadRunning = "101";
  static constexpr const char* kStatusDownloadRunning = "102";
  static constexpr int kFailedStatusOffset = 200;

  // "_sync_files_locate".
  static constexpr const char* kLocateLocal = "local";
  static constexpr const char* kLocateCloud = "cloud";

  // The new-folder tile of the phone side, and the highest built-in cloud folder id.
  static constexpr const char* kNewFolderTileId = "0100";
  static constexpr int kHighestBuiltInFolderId = 200;

  // The four kind folders at the top of the phone side, in the order they are made.
  static constexpr const char* kMusicFolder = "Music";
  static constexpr const char* kPhotoFolder = "Photo";
  static constexpr const char* kVideoFolder = "Video";
  static constexpr const char* kOtherFolder = "Other";

  // Columns.
  static constexpr const char* kFileId = "_sync_files_file_id";
  static constexpr const char* kEnterpriseId = "_sync_files_enterprise_id";
  static constexpr const char* kDisable = "_sync_files_disable";
  static constexpr const char* kLocalDate = "_sync_files_local_date";
  static constexpr const char* kLocalUri = "_sync_files_local_uri";
  static constexpr const char* kMetaData = "_sync_files_meta_data";
  static constexpr const char* kName = "_sync_files_name";
  static constexpr const char* kParentId = "_sync_files_parent_id";
  static constexpr const char* kType = "_sync_files_type";
  static constexpr const char* kUpdateTime = "_sync_files_update_time";
  static constexpr const char* kTime = "_sync_files_time";
  static constexpr const char* kUri = "_sync_files_uri";
  static constexpr const char* kSubUri = "_sync_files_sub_uri";
  static constexpr const char* kUserId = "_sync_files_user_id";
  static constexpr const char* kStatus = "_sync_files_status";
  static constexpr const char* kLocate = "_sync_files_locate";
  static constexpr const char* kFolderType = "_sync_files_folder_type";
  // Keys of an upload row that are no columns.
  static constexpr const char* kLocalIdKey = "_localId";
  static constexpr const char* kItemDurationKey = "item_duration";

  // ---- listing replies ----
  // The entries of "syncfiles"."syncFiles" whose "enterprise_id" is the text "1", in order,
  // as the server's dictionaries (keys without the column prefix). Empty array otherwise.
  static base::Value ParseSyncFiles(const base::Value& reply);

  // ---- rows ----
  // A media resource for the browser: name, meta (the JSON of the meta text), addresses, kind.
  static std::shared_ptr<ResourceItem> resourceItemWithSyncFile(const base::Value& row);
  // A row's status is settled (NULL, "" or "0").
  static bool isSettled(const base::Value& row);
  // A folder id read as an integer (its leading digits; 0 when none): the top level is 0.
  static long long leadingInteger(std::string_view text);

  // ---- kinds ----
  // The extension table (extension -> kind number), case-sensitive, 76 entries, parsed once.
  static const base::Value& pathExtension();
  // The text after the last dot of the name's last component ("" when none).
  static std::string extensionOf(std::string_view name);
  // The kind of a file name by its extension; `unknown` when the table lacks it.
  static int kindOfFileName(std::string_view name, int unknown = kKindOther);

  // ---- phone side ----
  struct ItemAttributes {
    std::uint64_t device = 0;   // st_dev
    std::uint64_t inode = 0;    // st_ino
    bool isDirectory = false;
    std::uint64_t size = 0;
    double modificationDate = 0;  // seconds since 1970
    double creationDate = 0;      // birth time where the file system keeps one, else mtime
  };
  // The item's attributes (symlinks followed); nullopt when it is gone.
  static std::optional<ItemAttributes> attributesOfPath(const std::string& path);
  // "<device>-<inode>" in decimal; "" when the path is gone.
  static std::string localIdOfPath(const std::string& path);
  static std::string localIdOf(const ItemAttributes& attributes);
  // Milliseconds since 1970 of whole seconds, as text ("…000").
  static std::string timeText(double secondsSince1970);
  // The phone side's top folder: the app's Documents folder.
  static std::string documentsFolder();
  // True when the path lies inside `folder` (both canonicalised; the folder itself is not
  // inside). A path that is gone is judged by its folder.
  static bool isInsideFolder(const std::string& path, const std::string& folder);
  // isInsideFolder of the Documents folder.
  static bool isInsideDocuments(const std::string& path);
  // The thumbnail of a phone picture or video: the image cache's disk folder + the local id.
  static std::string thumbnailPathOfLocalId(const std::string& localId);
  // A name from the server or the user as one safe path component: its last component; "",
  // ".", "..", and names holding NUL are refused and a generated name (a hash of the name)
  // stands in.
  static std::string safePathComponent(std::string_view name);

  // ---- the image cache ----
  // A symbolic link at the image cache's path for `key` pointing at `path`, so the cache serves
  // the local file under that key. A failure (a file already there, a missing source, an empty
  // key) changes nothing and answers false.
  static bool linkCacheKeyToFile(const std::string& key, const std::string& path);
};
