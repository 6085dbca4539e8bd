// The goods record: server goods, owned rows, the "_goods" row it writes and the conditions
// text of special goods.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCondition.h"

namespace credits_item_test {
namespace {

using base::Value;

Value json(const std::string& text) { return base::Json::parse(text); }

// The first good mixes text and numbers on purpose: "credit" is the text "120" while "self_credit"
// is the number 5, and both must arrive as numbers in the record. The second has little more than
// an id, which shows the defaults.
TEST(CreditsItemTest, ServerGoodsBecomeRecordsInReplyOrder) {
  const auto goods = CreditsItem::convertToObjArrFormServerDic(json(R"({"commoditys": {"commodityList": [
      {"name": "学霸", "credit": "120", "self_credit": 5, "attribute": "7", "title_id": 3001, "type": "2",
       "count": 2, "src": "files/t.png", "self_bg": "files/bg.png", "default_desc": "加油",
       "praise_count": "3", "dayLimit": "1", "condition_level": "5"},
      {"title_id": "g1"}]}})"));
  ASSERT_EQ(goods.size(), 2u);
  const CreditsItem& first = *goods[0];
  EXPECT_EQ(first.title, "学霸");
  EXPECT_EQ(first.price, 120);
  EXPECT_EQ(first.selfPrice, 5);
  EXPECT_EQ(first.attribute, 7);
  EXPECT_EQ(first.Id, "3001") << "a numeric id keeps its digits";
  EXPECT_EQ(first.type, 2);
  EXPECT_EQ(first.count, 2);
  EXPECT_EQ(first.icon, "files/t.png");
  EXPECT_EQ(first.selfBg, "files/bg.png");
  EXPECT_EQ(first.default_desc, "加油");
  EXPECT_EQ(first.praiseCount, "3");
  EXPECT_EQ(first.dayLimit, "1");
  // Goods from the store carry no days of validity here; compare the owned row in the next test,
  // which reads as permanent.
  EXPECT_EQ(first.availableDays, 0);
  // The condition is built from keys lying beside the good's own, here "condition_level": "5". The
  // assertion stops the test before the next line would dereference a null condition.
  ASSERT_TRUE(first.condition);
  EXPECT_EQ(first.condition->level, 5);
  // Without "credit" or "type": price 0, a free title.
  EXPECT_EQ(goods[1]->price, 0);
  EXPECT_EQ(goods[1]->type, 0);
  EXPECT_TRUE(goods[1]->title.empty());

  // A reply without the goods list, or no reply value at all, gives an empty vector, so a caller
  // can loop over the result without checking first.
  EXPECT_TRUE(CreditsItem::convertToObjArrFormServerDic(json(R"({"status": "0"})")).empty());
  EXPECT_TRUE(CreditsItem::convertToObjArrFormServerDic(Value()).empty());
}

TEST(CreditsItemTest, TheOwnedRowRoundTripsAndIsPermanentWithoutConditions) {
  auto item = base::make<CreditsItem>();
  item->initWithTitile("学霸", "files/t.png", 1, 50);
  item->Id = "3001";
  item->count = 3;
  const Value row = item->generateDBDic();
  EXPECT_EQ(row["_goods_count"], Value("3")) << "the count is text";
  EXPECT_EQ(row["_goods_type"], Value(1)) << "the type is a number";
  EXPECT_EQ(row["_goods_id"], Value("3001"));
  EXPECT_EQ(row["_goods_name"], Value("学霸"));
  EXPECT_EQ(row["_goods_src"], Value("files/t.png"));
  EXPECT_EQ(row["_goods_disabled"], Value("false"));
  // Only the kind of value is checked, since the id itself depends on the session the test runs
  // in.
  EXPECT_TRUE(row["_goods_userId"].isString());

  auto owned = base::make<CreditsItem>();
  owned->initWithTitleDictionary(row);
  EXPECT_EQ(owned->Id, "3001");
  EXPECT_EQ(owned->title, "学霸");
  EXPECT_EQ(owned->type, 1);
  EXPECT_EQ(owned->count, 3);
  EXPECT_EQ(owned->availableDays, CreditsItem::kPermanentDays);
  // The price does not survive the round trip: none of the columns checked above holds one, so the
  // reloaded record falls back to 0.
  EXPECT_EQ(owned->price, 0);
  EXPECT_FALSE(owned->condition);
  EXPECT_EQ(owned->generateConditionStr(), "");
}

// The order is fixed by the record, not by the JSON: the third good names the love sum first, yet
// its line comes last. A field counts when it differs from zero, so -1 chests still makes a line,
// and a sex condition adds no text.
TEST(CreditsItemTest, TheConditionsTextListsEachNonZeroFieldInOrder) {
  const struct {
    const char* good;
    std::string text;
  } cases[] = {
      {R"({"condition_level": 5})", "<br><span class=\"SpecialSubTitle\">需要5级</span>"},
      {R"({"condition_sex": 2})", ""},
      {R"({})", ""},
      {R"({"condition_unknow_love_sum": "2", "condition_add_credit_sum": 100, "chestSum": -1})",
       "<br><span class=\"SpecialSubTitle\">获得总积分超过100</span>"
       "<br><span class=\"SpecialSubTitle\">开宝箱-1次或以上</span>"
       "<br><span class=\"SpecialSubTitle\">2个暗恋或以上</span>"},
      {R"({"costCreditsSum": 9, "condition_praise_rank": 10, "condition_praise_sum": 30})",
       "<br><span class=\"SpecialSubTitle\">消费总积分超过9</span>"
       "<br><span class=\"SpecialSubTitle\">曾经排行榜进10或以内</span>"
       "<br><span class=\"SpecialSubTitle\">赞总数超过30次</span>"},
  };
  for (const auto& c : cases) {
    // A fresh record for every case keeps conditions of the previous one out of the text.
    auto item = base::make<CreditsItem>();
    item->initWithDictionary(json(c.good));
    EXPECT_EQ(item->generateConditionStr(), c.text) << c.good;
  }
}

}  // namespace
}  // namespace credits_item_test
