// A page of the student search as the server sends it: never a crash; the total is never
// negative, the shown total stops at "99+", and no more students are kept than were listed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "UI/FindFriend/Models/StudentSearchReply.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const StudentSearchReply page = StudentSearchReply::parse(reply);
  const base::Value list = reply["students"]["students"];
  const std::size_t listed = list.isArray() ? list.count() : 0;
  if (page.sum < 0 || page.students.size() > listed) std::abort();
  if (page.shownCount() < 0 || page.shownCount() > 99) std::abort();
  if ((page.sum >= 100) != (page.shownSum() == "99+")) std::abort();
  for (const auto& student : page.students)
    if (!student) std::abort();
  return 0;
}
