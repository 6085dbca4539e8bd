// The school list that comes with the app: its stamp line and every school line after it,
// pinyin included. A reader must end (at the end or at a broken line) and hand back only
// readable text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Platform/Base/StringUtil.h"
#include "TabrinData/MessageHandle/ResourceHandle/SchoolListReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  SchoolListReader reader(in);
  if (!reader.readStamp()) return 0;
  SchoolListReader::School school;
  std::size_t schools = 0;
  while (reader.next(school) == SchoolListReader::Result::School) {
    if (school.id.size() > SchoolListReader::kMaxLineBytes || !base::isValidUtf8(school.name) ||
        !base::isValidUtf8(school.pinyin))
      std::abort();
    if (++schools > size) std::abort();  // every school takes at least one byte of the text
  }
  return 0;
}
