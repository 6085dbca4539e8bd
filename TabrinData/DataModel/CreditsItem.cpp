/*
 * Fills goods records from a server dictionary, a "_goods" row or plain arguments, and turns a
 * record back into a row or into dialog text. The row methods share their column names, so a
 * column changed in one has to change in the other. A row carries no price, condition,
 * default_desc, praiseCount or dayLimit, so these do not survive a trip through the database.
 */
#include "TabrinData/DataModel/CreditsItem.h"

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/CreditsTitleDAO.h"
#include "TabrinData/DataModel/DMCondition.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(CreditsItem, base::Object)

CreditsItem::CreditsItem() = default;
CreditsItem::~CreditsItem() = default;

namespace {

// A text the server sent; numbers it sent instead keep their digits.
std::string textOf(const base::Value& value) { return value.isNil() ? std::string() : value.stringValue(); }

}  // namespace

void CreditsItem::initWithDictionary(const base::Value& good) {
  title = textOf(good["name"]);
  price = good["credit"].intValue();
  selfPrice = good["self_credit"].intValue();
  attribute = good["attribute"].intValue();
  Id = textOf(good["title_id"]);
  type = good["type"].intValue();
  count = good["count"].intValue();
  icon = textOf(good["src"]);
  selfBg = textOf(good["self_bg"]);
  default_desc = textOf(good["default_desc"]);
  praiseCount = textOf(good["praise_count"]);
  dayLimit = textOf(good["dayLimit"]);
  // The condition is made for every server good, even one without requirements;
  // generateConditionStr then finds only zeros and returns "".
  condition = std::make_shared<DMCondition>(good);
}

// Sets only what the row holds: price and condition keep the values they had, so call it on a new
// record.
void CreditsItem::initWithTitleDictionary(const base::Value& row) {
  title = textOf(row["_goods_name"]);
  Id = textOf(row["_goods_id"]);
  type = row["_goods_type"].intValue();
  icon = textOf(row["_goods_src"]);
  count = row["_goods_count"].intValue();
  attribute = row[CreditsTitleDAO::kAttributeColumn].intValue();
  selfPrice = row[CreditsTitleDAO::kSelfCreditColumn].intValue();
  selfBg = textOf(row[CreditsTitleDAO::kSelfBgColumn]);
  availableDays = kPermanentDays;
}

void CreditsItem::initWithTitile(const std::string& name, const std::string& picture, int goodsType, int goodsPrice) {
  title = name;
  icon = picture;
  type = goodsType;
  price = goodsPrice;
}

std::vector<std::shared_ptr<CreditsItem>> CreditsItem::convertToObjArrFormServerDic(const base::Value& reply) {
  std::vector<std::shared_ptr<CreditsItem>> goods;
  if (!reply.isDictionary()) return goods;
  reply["commoditys"]["commodityList"].forEachItem([&](const base::Value& good) {
    auto item = base::make<CreditsItem>();
    // An entry that is not a dictionary still yields a record, filled from an empty dictionary, so
    // the result keeps one record per list entry.
    item->initWithDictionary(good.isDictionary() ? good : base::Value::dictionary());
    goods.push_back(std::move(item));
  });
  return goods;
}

// The owner is the session's user at the time of the call, so a session must exist. Count,
// attribute and own price are written as text and read back with intValue.
base::Value CreditsItem::generateDBDic() const {
  return base::Value::dictionary({
      {"_goods_name", title},
      {"_goods_id", Id},
      {"_goods_type", type},
      {"_goods_count", base::format("%d", count)},
      {"_goods_src", icon},
      {"_goods_disabled", "false"},
      {"_goods_userId", CampusSingleton::sharedInstance()->currentUserID()},
      {CreditsTitleDAO::kAttributeColumn, base::format("%d", attribute)},
      {CreditsTitleDAO::kSelfCreditColumn, base::format("%d", selfPrice)},
      {CreditsTitleDAO::kSelfBgColumn, selfBg},
  });
}

std::string CreditsItem::generateConditionStr() const {
  if (!condition) return {};
  // The table order is the order of the lines in the dialog. Each fragment needs exactly one %d,
  // because it is used as the format string for its int value.
  const std::pair<int, const char*> fragments[] = {
      {condition->earnedCreditsSum, "<br><span class=\"SpecialSubTitle\">获得总积分超过%d</span>"},
      {condition->chestSum, "<br><span class=\"SpecialSubTitle\">开宝箱%d次或以上</span>"},
      {condition->costCreditsSum, "<br><span class=\"SpecialSubTitle\">消费总积分超过%d</span>"},
      {condition->level, "<br><span class=\"SpecialSubTitle\">需要%d级</span>"},
      {condition->praiseRank, "<br><span class=\"SpecialSubTitle\">曾经排行榜进%d或以内</span>"},
      {condition->praiseSum, "<br><span class=\"SpecialSubTitle\">赞总数超过%d次</span>"},
      {condition->unknowLovers, "<br><span class=\"SpecialSubTitle\">%d个暗恋或以上</span>"},
  };
  std::string text;
  for (const auto& [value, fragment] : fragments) {
    // With level 3 and praiseSum 50 and the rest 0, the text is the "需要3级" line followed by the
    // "赞总数超过50次" line.
    if (value != 0) text += base::format(fragment, value);
  }
  return text;
}
