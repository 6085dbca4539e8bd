/*
 * Turns store replies into filtered lists and reads the kind back from a request's URL. The
 * functions keep no state; entries that do not qualify are dropped, so the lists can be empty.
 */
#include "UI/Credits/Models/StoreReplies.h"

#include <algorithm>

#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMGTypes.h"

namespace StoreReplies {

std::vector<std::shared_ptr<CreditsItem>> goodsOfTypes(const base::Value& reply, std::initializer_list<int> types) {
  std::vector<std::shared_ptr<CreditsItem>> kept;
  for (auto& good : CreditsItem::convertToObjArrFormServerDic(reply)) {
    if (std::find(types.begin(), types.end(), good->type) != types.end()) kept.push_back(std::move(good));
  }
  return kept;
}

std::vector<std::shared_ptr<DMGTypes>> shownGiftKinds(const base::Value& reply) {
  std::vector<std::shared_ptr<DMGTypes>> kinds;
  const base::Value list = reply["gtypes"]["types"];
  // A reply without the array gives no kinds, as the check comes before count().
  for (std::size_t i = 0; list.isArray() && i < list.count(); ++i) {
    const base::Value entry = list[i];
    if (!entry.isDictionary()) continue;
    // Only the string "true" hides a kind; an entry without the field stays.
    if (entry["disabled"].isString() && entry["disabled"].string() == "true") continue;
    auto kind = base::make<DMGTypes>();
    kind->convertFromDic(entry);
    // A kind without an id could never be asked for, nor told apart from another.
    if (kind->gTypeId.empty() || kind->gTypeId == kRecommendedKind) continue;
    kinds.push_back(std::move(kind));
  }
  return kinds;
}

std::optional<std::string> kindOfRequestURL(const std::string& url) {
  const std::size_t at = url.find("type=");
  if (at == std::string::npos) return std::nullopt;
  // Skips the five characters of "type=". In "gifts?type=12&limit=5" the value runs from 11 to 13,
  // giving "12"; an empty value gives an empty string, not none.
  const std::size_t start = at + 5;
  const std::size_t end = url.find('&', start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace StoreReplies
