// A student's three visibility buckets as the server sends them ("data", "fdata", "pdata",
// each a JSON text; the input holds them separated by NUL bytes): never a crash; the merged
// profile is a dictionary whose "sdatas" holds exactly one school dictionary, it keeps no
// empty, null, 0 or -1 fact, and the student's sign is a row of the table or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/Constellation.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string parts[3];
  for (auto& part : parts) {
    const std::size_t end = input.find('\0');
    part = std::string(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  const base::Value student = base::Value::dictionary(
      {{"data", parts[0]}, {"fdata", parts[1]}, {"pdata", parts[2]}, {"school_short_name", "演示大学"}});
  const base::Value merged = CampusSingleton::parseStudentDataToDic(student);
  if (!merged.isDictionary()) std::abort();
  const base::Value& schools = merged["sdatas"];
  if (!schools.isArray() || schools.count() != 1 || !schools[0].isDictionary()) std::abort();
  for (const auto& key : merged.dictionaryRef()->keys()) {
    if (key == "sdatas" || key == "school_short_name") continue;
    const base::Value& v = merged[key];
    if (v.isNull() || (v.isString() && v.stringValue().empty())) std::abort();
    if (v.isNumber() && (v.doubleValue() == 0 || v.doubleValue() == -1)) std::abort();
  }
  DMStudent record;
  record.data = parts[0];
  record.fdata = parts[1];
  record.pdata = parts[2];
  if (const Constellation* sign = record.constellation()) {
    if (sign < kConstellationList.data() || sign >= kConstellationList.data() + kConstellationList.size()) std::abort();
  }
  return 0;
}
