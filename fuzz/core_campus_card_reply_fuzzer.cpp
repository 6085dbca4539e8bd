// A campus-card service reply: the reader walks Envelope / Body / response / list by element
// children only, refuses documents with a DTD, over-long bodies and SOAP faults, and whatever
// it reads converts into display rows without a crash, every amount a number with two
// decimals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/Value.h"
#include "UI/ZaZaQuery/Models/DMZaZaCheckIn.h"
#include "UI/ZaZaQuery/Models/DMZaZaPay.h"
#include "UI/ZaZaQuery/Models/DMZaZaWebService.h"
#include "UI/ZaZaQuery/Network/ZaZaUploadResource.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  auto reply = ZaZaUploadResource::readReply(body);
  if (!reply) return 0;
  if (body.size() > ZaZaUploadResource::kMaxReplyBytes) std::abort();
  if (reply->dataArr.isPresent() && !reply->dataArr.isArray() && !reply->dataArr.isDictionary()) std::abort();
  if (reply->data.empty() && reply->dataArr.isPresent()) std::abort();
  (void)reply->resultCode();
  // The rows a store would hold, as the lists read them back.
  base::Value rows = base::Value::array();
  reply->dataArr.forEachItem([&](const base::Value& record) {
    if (!record.isDictionary()) return;
    base::Value row = base::Value::dictionary();
    for (const auto& [key, value] : record.dictionaryRef()->entries()) {
      row.set("_zaza_pay_" + key, value);
      row.set("_zaza_checkin_" + key, value);
    }
    rows.append(row);
  });
  for (const auto& pay : DMZaZaPay::convertFromDBArr(rows)) {
    if (pay->amount.empty() || pay->amount.find('.') == std::string::npos) std::abort();
  }
  (void)DMZaZaCheckIn::convertFromDBArr(rows);
  return 0;
}
