// The parcel-query service's answer and the common-phone-number page, as the screens read
// them: any JSON. The answer becomes a result whose records each have a day no longer than
// their time and whose status text is never longer than its message (or "参数错误"); the page
// gives a list or nothing, each entry fills a record, and the category read from it is 0 or
// the request's or first entry's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/VXMappedObject.h"
#include "UI/MyCampus/ExpressQuery/Models/ExpressQueryResult.h"
#include "UI/MyCampus/ExpressQuery/Models/ExpressTrack.h"
#include "UI/MyCampus/PhoneNumber/Handlers/PhoneInfoHandler.h"
#include "UI/MyCampus/PhoneNumber/Models/PhoneInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const base::Value reply = base::Json::parse(text);

  if (reply.isDictionary()) {
    auto result = VXMappedObject::make<ExpressQueryResult>(reply);
    if (!result) std::abort();
    const std::string status = result->statusText();
    if (result->message.empty() ? status != "参数错误" : status.size() > result->message.size()) std::abort();
    for (const auto& track : result->data) {
      if (!track) std::abort();
      if (track->dayString().size() > track->time.size()) std::abort();
    }
  }

  const base::Value rows = PhoneInfo::parseServerDictionary(reply);
  if (rows.isPresent() && !rows.isArray()) std::abort();
  rows.forEachItem([](const base::Value& row) {
    PhoneInfo info;
    info.convertFromDBDictionary(row);
  });
  (void)PhoneInfoHandler::categoryOfReply(reply);
  return 0;
}
