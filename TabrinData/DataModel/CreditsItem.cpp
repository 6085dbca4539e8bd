#include "TabrinData/DataModel/CreditsItem.h"

#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(CreditsItem, base::Object)

void CreditsItem::initWithTitleDictionary(const base::Value& row) {
  itemId = row["_goods_id"].stringValue();
  title = row["_goods_name"].stringValue();
  icon = row["_goods_src"].stringValue();
  count = row["_goods_count"].stringValue();
  type = row["_goods_type"].intValue();
}

base::Value CreditsItem::generateDBDic() const {
  return base::Value::dictionary({
      {"_goods_id", itemId},
      {"_goods_name", title},
      {"_goods_src", icon},
      {"_goods_count", count},
      {"_goods_type", type},
      {"_goods_disabled", "false"},
      {"_goods_userId", CampusSingleton::sharedInstance()->currentUserID()},
  });
}
