/*
 * Builds MD5 rows and hashes file contents; an empty path and a failed read both give "", so
 * callers test for empty text.
 */
#include "UI/Storage/Models/DMMD5.h"

#include "Platform/Base/Crypto.h"

base::Value DMMD5::GeneratMD5Dic(const std::string& fileId, const std::string& md5, const std::string& locate,
                                 const std::string& localPath) {
  return base::Value::dictionary({{kFileId, fileId}, {kMd5, md5}, {kLocate, locate}, {kLocalUrl, localPath}});
}

std::string DMMD5::md5OfFile(const std::string& path) {
  if (path.empty()) return std::string();
  return base::Crypto::md5OfFile(path).value_or(std::string());
}
