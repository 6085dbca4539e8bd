// One title, item or gift of the credits store or of the user's owned goods. Goods types:
// titles 0 to 10 (0 free, 1 normal, 2 special), items 11 to 20 (11 and 12 normal, 13 special,
// 14 activity items; every item but 14 is a chat emoticon), gifts 21 to 30 (21 and 22 normal,
// 23 special); 2, 13 and 23 are the special goods. A record is made from a good of a server
// list, from a "_goods" row, or by hand, and never changes after it is filled except for its
// delegate, which the listing screen sets.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMCondition;

class CreditsItem : public base::Object {
  BASE_DECLARE_CLASS(CreditsItem)

 public:
  // How long a good read from "_goods" lasts: the title tiles show it as "永久".
  static constexpr int kPermanentDays = std::numeric_limits<int>::max();

  CreditsItem();
  ~CreditsItem() override;

  std::string title;
  // The picture; a relative path is resolved against the download host by the views.
  std::string icon;
  int type = 0;
  int price = 0;
  // The good's own price, for the festival-item pop-ups.
  int selfPrice = 0;
  // 7 marks a festival good.
  int attribute = 0;
  // The goods id: in the buy, put-on and give paths, and the key of its "_goods" row.
  std::string Id;
  std::shared_ptr<DMCondition> condition;
  // 0 for a good of a server list, kPermanentDays for an owned one.
  int availableDays = 0;
  int count = 0;
  std::string selfBg;
  std::string default_desc;
  std::string praiseCount;
  std::string dayLimit;

  // The screen that answers the purchase dialog of this good (not retained).
  std::shared_ptr<base::Object> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<base::Object> delegate) { delegate_ = std::move(delegate); }

  // From a good of a server list: numbers through an integer conversion (0 when missing or
  // not a number), texts as sent, the condition from the whole dictionary.
  void initWithDictionary(const base::Value& good);
  // From a "_goods" row: name, id, type, picture, count and a festival good's attribute, own
  // price and pop-up picture (0 and empty when the row has none); permanent, without a condition.
  void initWithTitleDictionary(const base::Value& row);
  void initWithTitile(const std::string& name, const std::string& picture, int goodsType, int goodsPrice);

  // The goods of a commodity reply ("commoditys"."commodityList"), in reply order; none when the
  // list is missing.
  static std::vector<std::shared_ptr<CreditsItem>> convertToObjArrFormServerDic(const base::Value& reply);

  // The record's "_goods" row: usable, owned by the current user, the count, attribute and own
  // price as decimal text.
  base::Value generateDBDic() const;
  // The conditions a special good asks of its buyer, as the purchase dialog's styled text: one
  // fragment per condition field that is not 0 (the buyer's sex is never shown); "" for none.
  std::string generateConditionStr() const;

 private:
  std::weak_ptr<base::Object> delegate_;
};
