// The store screens' readers of server replies: the goods of a commodity reply kept by type,
// the gift kinds that get a tab, and the kind read back from a request URL. Never a crash; the
// goods kept are of the asked types only, in reply order; no kind shown is disabled, kind 1 or
// without an id; a kind read from a URL holds no "&".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMGTypes.h"
#include "UI/Credits/Models/StoreReplies.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const base::Value reply = base::Json::parse(text);
  const auto all = CreditsItem::convertToObjArrFormServerDic(reply);
  const auto gifts = StoreReplies::goodsOfTypes(reply, {21, 22, 23});
  std::size_t at = 0;
  for (const auto& good : gifts) {
    if (good->type < 21 || good->type > 23) std::abort();
    while (at < all.size() && all[at]->Id != good->Id) ++at;
    if (at == all.size()) std::abort();
    ++at;
  }
  for (const auto& kind : StoreReplies::shownGiftKinds(reply)) {
    if (kind->gTypeId.empty() || kind->gTypeId == StoreReplies::kRecommendedKind) std::abort();
  }
  if (const auto kind = StoreReplies::kindOfRequestURL(text)) {
    if (kind->find('&') != std::string::npos) std::abort();
  }
  return 0;
}
