// The object data of a group notice, as the server or a push sends it: any text (JSON or not)
// becomes a row without crashing, the raw text is kept as it came, text that is not a JSON
// object yields no group, message or verify, and the notice row's texts are worded for any kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "UI/MyGroup/GroupRemindCell.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  if (size < 1) return 0;
  // First byte: the kind; the rest: the object data text.
  const int kind = data[0] % 64;
  const std::string object(reinterpret_cast<const char*>(data + 1), size - 1);

  const base::Value row = DMGroupNotice::parserSingleNotice(base::Value::dictionary(
      {{"id", "n1"}, {"type", kind}, {"user_id", "50009"}, {"user_name", "小明"}, {"object_data", object}}));
  if (!row.isDictionary() || row["object_data"].stringValue() != object) std::abort();

  DMGroupNotice notice;
  notice.type = kind;
  notice.name = "小明";
  notice.object_dataStr = object;
  const base::Value parsed = base::Json::parse(object);
  if (!parsed.isDictionary()) {
    if (notice.objectData().isPresent() && !notice.objectData().isNil()) std::abort();
    if (!notice.objectText("message").empty() || notice.objectVerify() != 0) std::abort();
  }
  (void)GroupRemindCell::textsFor(notice);
  return 0;
}
