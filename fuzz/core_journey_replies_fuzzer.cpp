// What the journey page reads of its replies: a list reply's status (from its request URL), its
// paging cursor and its count, a count reply's three counts, and a task's finish time as the
// row shows it. Never a crash; the status is -1 or a tab's; a cursor or count is never empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/MasterDisciple/Controllers/MyJourneyController.h"
#include "UI/MasterDisciple/Views/GrabPersonCell.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value input = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!input.isDictionary()) return 0;
  const MyJourneyController::ListReply list = MyJourneyController::readListReply(input);
  if (list.status < -1 || list.status >= MyJourneyController::kStatusCount) std::abort();
  if (list.before && list.before->empty()) std::abort();
  if (list.count && list.count->empty()) std::abort();
  for (const auto& count : MyJourneyController::readCountReply(input)) {
    if (count && count->empty()) std::abort();
  }
  for (const char* key : {"time", "update_time"}) {
    const std::string text = GrabPersonCell::timeText(input[key].stringValue());
    if (!text.empty() && text.rfind("上午", 0) != 0 && text.rfind("下午", 0) != 0) std::abort();
  }
  return 0;
}
