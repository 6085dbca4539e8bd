// A page of a contestant's works as the server sends it: never a crash; a page is whole only
// when "myspace" is a dictionary whose "messages" is a list, and then it keeps one work per
// dictionary of the list and nothing else; every work gives a row height of 67 or 140 and an
// identity, whatever its contents hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/SingerCompetition/Controllers/TelecomWorkListTabController.h"
#include "UI/SingerCompetition/Views/ContestWorkRow.h"
#include "UI/SingerCompetition/Views/TelecomWorkCell.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const auto page = TelecomWorkListTabController::parseWorksPage(reply);
  const base::Value messages = reply["myspace"]["messages"];
  const bool whole = reply["myspace"].isDictionary() && messages.isArray();
  if (page.wellFormed != whole) std::abort();
  std::size_t dictionaries = 0;
  if (whole)
    for (std::size_t i = 0; i < messages.count(); ++i) dictionaries += messages[i].isDictionary() ? 1 : 0;
  if (page.works.size() != dictionaries) std::abort();
  for (const auto& work : page.works) {
    if (!work) std::abort();
    const double height = TelecomWorkCell::cellHeight(*work);
    if (height != TelecomWorkCell::kSongHeight && height != TelecomWorkCell::kMediaHeight) std::abort();
    if (contest_work_row::workIdentifier(*work).rfind(work->messageId, 0) != 0) std::abort();
    (void)contest_work_row::workTitle(*work);
  }
  return 0;
}
