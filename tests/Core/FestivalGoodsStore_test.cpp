// A festival good keeps what its pop-ups need through the local goods store: the item list the
// item manager saves (and a single bought item) keeps the good's attribute, own price and
// pop-up picture, and both readers of "_goods" give them back; other goods read 0 and empty.
#include <gtest/gtest.h>

#include <string>

#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "tests/Core/OutboxTestSupport.h"

namespace festival_goods_store_test {
namespace {

using base::Value;

struct Expected {
  const char* id;
  int attribute;
  int selfPrice;
  const char* selfBg;
};

constexpr Expected kFestival{"7106", 7, 30, "zongzi_bg.jpg"};
constexpr Expected kPlain{"7101", 0, 0, ""};

class FestivalGoodsStoreTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp(/*startOutbox=*/false);
  }
  // Both readers of the store: the item manager's records and a row read as a record.
  void expectStored(const Expected& good) {
    SCOPED_TRACE(good.id);
    const Value records = Global::sendMessageSync(kTaskMsgTitlesOfKind, Value(14));
    std::shared_ptr<CreditsItem> record;
    for (std::size_t i = 0; i < records.count(); ++i)
      if (auto item = records[i].objectAs<CreditsItem>(); item && item->Id == good.id) record = item;
    ASSERT_TRUE(record);
    const Value row = rows("_goods", Value::dictionary({{"_goods_id", good.id}}));
    ASSERT_EQ(row.count(), 1u);
    auto fromRow = base::make<CreditsItem>();
    fromRow->initWithTitleDictionary(row[0]);
    for (const auto& item : {record, fromRow}) {
      EXPECT_EQ(item->attribute, good.attribute);
      EXPECT_EQ(item->selfPrice, good.selfPrice);
      EXPECT_EQ(item->selfBg, good.selfBg);
      EXPECT_EQ(item->type, 14);
    }
  }
};

TEST_F(FestivalGoodsStoreTest, TheItemListKeepsAFestivalGoodsFields) {
  // The item list as the server sends it: the festival good carries its fields, the plain
  // one does not.
  const Value list = Value::array({
      Value::dictionary({{"id", kFestival.id}, {"name", "五彩粽子"}, {"type", 14}, {"src", "files/z.png"},
                         {"disabled", "false"}, {"count", 2}, {"title_id", kFestival.id}, {"attribute", 7},
                         {"credit", 30}, {"self_credit", 30}, {"self_bg", kFestival.selfBg}}),
      Value::dictionary({{"id", kPlain.id}, {"name", "喇叭"}, {"type", 14}, {"src", "files/l.png"},
                         {"disabled", "false"}, {"count", 1}}),
  });
  Global::sendMessage(kTaskMsgSaveCreditsItems, Value::dictionary({{"goodsList", Value::dictionary({{"list", list}})}}));
  ASSERT_TRUE(waitFor(kTaskMsgGoodsStored));
  expectStored(kFestival);
  expectStored(kPlain);
}

TEST_F(FestivalGoodsStoreTest, ASingleSavedItemKeepsThem) {
  for (const Expected& good : {kFestival, kPlain}) {
    auto item = base::make<CreditsItem>();
    item->Id = good.id;
    item->type = 14;
    item->attribute = good.attribute;
    item->selfPrice = good.selfPrice;
    item->selfBg = good.selfBg;
    Global::sendMessage(kTaskMsgSaveGoodsItem, Value(std::static_pointer_cast<base::Object>(item)));
    ASSERT_TRUE(waitUntil([&] { return rows("_goods", Value::dictionary({{"_goods_id", good.id}})).count() == 1; }));
    expectStored(good);
  }
}

}  // namespace
}  // namespace festival_goods_store_test
