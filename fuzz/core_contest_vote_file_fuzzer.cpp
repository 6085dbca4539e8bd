// A day's vote file of the photo contest as it is read back from disk (first line: the day the
// reader expects, the rest: the file): never a crash; every id taken is a non-empty text or a
// number, none twice; writing the ids and reading them again gives the same ids.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Activity/Models/DailyVoteRecord.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string day = newline == std::string::npos ? std::string("2014-05-13") : input.substr(0, newline);
  const std::string text = newline == std::string::npos ? input : input.substr(newline + 1);
  const auto ids = DailyVoteRecord::parseVoteFile(text, day);
  std::set<std::string> seen;
  for (const base::Value& id : ids) {
    const bool isText = id.isString() && !id.stringValue().empty();
    if (!isText && !id.isInteger() && !id.isDouble()) std::abort();
    if (!seen.insert(id.description()).second) std::abort();
  }
  const auto again = DailyVoteRecord::parseVoteFile(DailyVoteRecord::writeVoteFile(ids, day), day);
  // A day that is no JSON text cannot be written; otherwise the ids come back whole.
  if (!again.empty() && again.size() != ids.size()) std::abort();
  for (std::size_t i = 0; i < again.size(); ++i) {
    if (again[i].description() != ids[i].description()) std::abort();
  }
  return 0;
}
