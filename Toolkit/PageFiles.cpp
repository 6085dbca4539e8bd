#include "Toolkit/PageFiles.h"

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"

namespace pagefiles {

namespace {
std::string pathOf(const std::string& dir, int number) { return base::format("%@/%d.txt", dir, number); }
}  // namespace

std::optional<std::string> read(const std::string& dir, int number) {
  if (dir.empty()) return std::nullopt;
  return base::FileUtil::readFile(pathOf(dir, number));
}

bool write(const std::string& dir, int number, const base::Value& page) {
  return !dir.empty() && base::FileUtil::writeFile(pathOf(dir, number), base::Json::write(page));
}

void deleteAll(const std::string& dir) {
  if (!dir.empty() && base::FileUtil::exists(dir)) base::FileUtil::deleteFilesWithExtension(dir, "txt");
}

}  // namespace pagefiles
