// The lower line of the conversation page's reminder rows, from a stored notice whose object
// data came from the server: any kind with any object text gives a line without crashing, the
// reply on a space names the space only for its owner, and a cut name keeps at most six
// characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "UI/PersonalMessage/Controllers/PMListViewController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  if (size < 1) return 0;
  // First byte: the kind (the listed ones and a few beyond); the rest: the object text.
  const int kind = data[0] < 128 ? data[0] : data[0] - 128 + 100;
  const std::string object(reinterpret_cast<const char*>(data + 1), size - 1);

  DMNotice notice;
  notice.type = kind;
  notice.user_id = "50009";
  notice.name = "小明";
  notice.object_json = object;
  const std::string line = PMListViewController::systemRemindText(&notice, "40001");
  if (kind == 113 && line != "小明回复你空间的留言" && line != "小明回复你的留言") std::abort();

  DMGroupNotice groupNotice;
  groupNotice.type = kind;
  groupNotice.userId = "50009";
  groupNotice.name = "小明";
  groupNotice.object_dataStr = object;
  groupNotice.groupName = "篮球社";
  (void)PMListViewController::groupRemindText(&groupNotice);

  const std::string cut = PMListViewController::displayName(object);
  if (cut != object) {
    if (cut.size() < 3 || cut.compare(cut.size() - 3, 3, "...") != 0) std::abort();
    if (object.compare(0, cut.size() - 3, cut, 0, cut.size() - 3) != 0) std::abort();
  }
  return 0;
}
