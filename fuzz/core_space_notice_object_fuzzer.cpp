// The related object of a system notice ("object_data", JSON text from the server) as the
// reminder row and the reminder list's tap read it. Reading it never crashes, reads the same
// twice, and anything that is not a dictionary gives an empty object; every notice type finds
// its destination from any object without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TabrinData/DataModel/DMNotice.h"
#include "UI/Space/Controllers/SpaceRemindController.h"
#include "UI/Space/Models/NoticeObject.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string json(reinterpret_cast<const char*>(data), size);
  const NoticeObject a = NoticeObject::parse(json);
  const NoticeObject b = NoticeObject::parse(json);
  if (a.messageId != b.messageId || a.paper != b.paper || a.messageType != b.messageType) std::abort();
  if (!a.isDictionary && (!a.messageId.empty() || a.hasPaper || a.messageType != 0 || a.commentCount != 0)) std::abort();
  static const int kTypes[] = {1, 2, 3, 4, 7, 9, 100, 101, 102, 103, 104, 111, 112, 116, 117, 121, 123, 124};
  for (int type : kTypes) {
    auto notice = base::make<DMNotice>();
    notice->type = type;
    notice->object_json = json;
    const auto route = SpaceRemindController::routeFor(notice, "20002");
    if (route.kind == SpaceRemindController::Route::Kind::Screen && route.screen.empty()) std::abort();
  }
  return 0;
}
