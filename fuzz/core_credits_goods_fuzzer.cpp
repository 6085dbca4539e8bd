// A commodity reply ("commoditys"."commodityList") turned into goods records, each record's
// "_goods" row and its conditions text: never a crash; one record per listed element; every
// row carries the record's id and its count as decimal text; a conditions text is made of whole
// fragments only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value listed = reply["commoditys"]["commodityList"];
  const auto goods = CreditsItem::convertToObjArrFormServerDic(reply);
  if (goods.size() != (listed.isArray() ? listed.count() : 0)) std::abort();
  for (const auto& item : goods) {
    const base::Value row = item->generateDBDic();
    if (row["_goods_id"].stringValue() != item->Id) std::abort();
    if (row["_goods_count"].stringValue() != std::to_string(item->count)) std::abort();
    const std::string text = item->generateConditionStr();
    if (!text.empty() && text.rfind("<br><span class=\"SpecialSubTitle\">", 0) != 0) std::abort();
    if (!text.empty() && text.compare(text.size() - 7, 7, "</span>") != 0) std::abort();
    auto owned = base::make<CreditsItem>();
    owned->initWithTitleDictionary(row);
    if (owned->Id != item->Id || owned->count != item->count || owned->type != item->type) std::abort();
  }
  return 0;
}
