// A cloud listing reply and a stored delete job body, the two outside texts the transfers read
// back: the listing's entries are dictionaries of store family "1" only, each with a name that
// becomes one safe path component (never empty, ".", "..", nor holding a separator or NUL); a
// delete body gives only non-empty ids, in order, never more than its "idList" holds, and the
// body written from those ids reads back as the same ids.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "UI/Storage/Handlers/DeleteSyncFileHandler.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkComponent(const std::string& component) {
  if (component.empty() || component == "." || component == "..") std::abort();
  if (component.find('/') != std::string::npos || component.find('\0') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);

  const base::Value ids = DeleteSyncFileHandler::idsOfDeleteBody(text);
  if (!ids.isArray()) std::abort();
  const base::Value input = base::Json::parse(text);
  const base::Value list = input["idList"];
  if (ids.count() > (list.isArray() ? list.count() : 0)) std::abort();
  for (std::size_t i = 0; i < ids.count(); ++i) {
    if (!ids[i].isString() || ids[i].string().empty()) std::abort();
  }
  // What the handler stores for those ids reads back as the same ids.
  const base::Value again =
      DeleteSyncFileHandler::idsOfDeleteBody(base::Json::write(GenerateJson::generateDeleteJsonByFileId(ids)));
  if (again.count() != ids.count()) std::abort();
  for (std::size_t i = 0; i < ids.count(); ++i) {
    if (again[i].string() != ids[i].string()) std::abort();
  }

  if (!input.isPresent()) return 0;
  const base::Value entries = DMSyncFile::ParseSyncFiles(input);
  if (!entries.isArray()) std::abort();
  for (std::size_t i = 0; i < entries.count(); ++i) {
    const base::Value entry = entries[i];
    if (!entry.isDictionary() || !entry["enterprise_id"].isString() || entry["enterprise_id"].string() != "1") {
      std::abort();
    }
    checkComponent(DMSyncFile::safePathComponent(entry["name"].stringValue()));
  }
  return 0;
}
