// A row of "_file_md5": the content MD5 of a file the phone holds, written in pairs when a
// cloud file reaches the phone (a "cloud" row for its file id, a "local" row for the local id
// of the phone copy), so that a phone file can be matched with the cloud file it came from.
// Each row carries its owner ("_file_md5_user_id"): one account's record never names another
// account's file.
#pragma once

#include <string>

#include "Platform/Base/Value.h"

class DMMD5 {
 public:
  DMMD5() = delete;

  static constexpr const char* kTableName = "_file_md5";
  static constexpr const char* kFileId = "_file_md5_file_id";
  static constexpr const char* kMd5 = "_file_md5_md5";
  static constexpr const char* kLocate = "_file_md5_loacate";
  static constexpr const char* kLocalUrl = "_file_md5_local_url";
  static constexpr const char* kUserId = "_file_md5_user_id";

  // {"_file_md5_file_id", "_file_md5_md5", "_file_md5_loacate", "_file_md5_local_url"}; the
  // table object adds the owner when it saves.
  static base::Value GeneratMD5Dic(const std::string& fileId, const std::string& md5, const std::string& locate,
                                   const std::string& localPath);
  // The MD5 of the file's content (32 lower-case hex digits), whatever its size; "" when it
  // cannot be read.
  static std::string md5OfFile(const std::string& path);
};
