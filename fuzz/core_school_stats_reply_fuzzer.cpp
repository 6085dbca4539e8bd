// A school statistics reply as the server sends it, parsed into school records and merged into
// the switcher's schools: never a crash; the recommended school, when there is one, comes first
// and is the one the merge hands back, with the switcher's field; a school of the switcher
// ends with the counts of the last listed entry of its group id, and keeps 0 when none lists it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMConcernedSchool.h"
#include "UI/CampusSpace/Controllers/SwitchCampusController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value schools = DMConcernedSchool::parseServerDictionary(reply);
  if (!schools.isArray()) std::abort();

  SwitchCampusController::SchoolsByGroup known;
  for (const char* id : {"1001", "150", ""}) {
    auto school = base::make<DMConcernedSchool>();
    school->group_id = id;
    known[id] = school;
  }
  std::map<std::string, std::pair<int, int>> expected;
  std::shared_ptr<DMConcernedSchool> recommended;
  for (std::size_t i = 0; i < schools.count(); ++i) {
    auto school = schools[i].objectAs<DMConcernedSchool>();
    if (!school || school->field != 0) std::abort();
    if (school->type == 1) {
      if (i != 0) std::abort();
      recommended = school;
    } else if (school->type != 0) {
      std::abort();
    } else if (known.count(school->group_id)) {
      expected[school->group_id] = {school->student_count, school->message_count};
    }
  }
  const auto hot = SwitchCampusController::mergeStatistics(schools, known, 1);
  if (hot != recommended || (hot && hot->field != 1)) std::abort();
  for (const auto& [id, school] : known) {
    const auto it = expected.find(id);
    const std::pair<int, int> counts = it == expected.end() ? std::pair<int, int>{0, 0} : it->second;
    if (school->student_count != counts.first || school->message_count != counts.second) std::abort();
  }
  return 0;
}
