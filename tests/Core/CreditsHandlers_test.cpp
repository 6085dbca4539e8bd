// The credits side of the core: goods lists clearing only their band of kinds, the emoticon
// reads, the credits-cost table replaced by each reply and looked up by action kind, a credits
// action sent through the outbox and a refusal for changed rules asking for the rules again.
#include <gtest/gtest.h>

#include <algorithm>

#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/MessageHandle/ResourceHandle/CreditsTitlesHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/CredtisActionHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "tests/Core/OutboxTestSupport.h"

namespace credits_handlers_test {
namespace {

using base::Value;

class CreditsHandlersTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp(/*startOutbox=*/false);
  }
  void storeGoods(const char* id, int type, const char* disabled = "false", const char* user = nullptr) {
    store("_goods", Value::dictionary({{"_goods_id", id}, {"_goods_type", type}, {"_goods_disabled", disabled},
                                       {"_goods_userId", user ? std::string(user) : account_.userId}}));
  }
  std::vector<std::string> goodsIds(const Value& list) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < list.count(); ++i) ids.push_back(list[i]["_goods_id"].stringValue());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  static Value goodsReply(Value list, const char* url = "") {
    return Value::dictionary({{"goodsList", Value::dictionary({{"list", list}})}, {"VxUploadModule_url", url}});
  }
};

TEST_F(CreditsHandlersTest, AGoodsListClearsOnlyItsBand) {
  storeGoods("title", 3);
  storeGoods("emo", 12);
  storeGoods("gift", 25);
  storeGoods("others-emo", 12, "false", "u-other");
  Global::sendMessage(kTaskMsgSaveGoods,
                      goodsReply(Value::array({Value::dictionary({{"id", "emo2"}, {"type", 15}, {"disabled", "false"}})})));
  ASSERT_TRUE(waitFor(kTaskMsgGoodsStored));
  EXPECT_EQ(goodsIds(rows("SELECT * FROM _goods")), (std::vector<std::string>{"emo2", "gift", "others-emo", "title"}));

  // An empty refreshed list of gifts clears the gift band and still reports.
  Global::sendMessage(kTaskMsgSaveCreditsItems, goodsReply(Value::array(), "https://h/1/commodity/gift?after=1"));
  ASSERT_TRUE(waitFor(kTaskMsgGoodsStored, 2));
  EXPECT_EQ(goodsIds(rows("SELECT * FROM _goods")), (std::vector<std::string>{"emo2", "others-emo", "title"}));
}

TEST_F(CreditsHandlersTest, EmoticonReads) {
  storeGoods("e1", 11);
  storeGoods("e14", 14);
  storeGoods("off", 12, "true");
  storeGoods("title", 3);
  storeGoods("e2", 20);
  EXPECT_EQ(goodsIds(Global::sendMessageSync(kTaskMsgAllEmoticons, Value())), (std::vector<std::string>{"e1", "e2"}));

  auto session = CampusSingleton::sharedInstance();
  EXPECT_TRUE(base::make<CreditsTitlesHandler>()->filteEmo().isNil()) << "nothing picked";
  session->specialEmo().set("e14", 1);
  session->specialEmo().set("gone", 1);
  EXPECT_EQ(goodsIds(base::make<CreditsTitlesHandler>()->filteEmo()), (std::vector<std::string>{"e14"}));
  EXPECT_EQ(session->specialEmo().count(), 0u);

  // Titles come back as records.
  const Value titles = Global::sendMessageSync(kTaskMsgTitlesOfKind, Value(3));
  ASSERT_EQ(titles.count(), 1u);
  ASSERT_TRUE(titles[0].objectAs<CreditsItem>());
  EXPECT_EQ(titles[0].objectAs<CreditsItem>()->Id, "title");
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgTitleCountOfKind, Value(3)).intValue(), 1);
}

TEST_F(CreditsHandlersTest, EachRulesReplyReplacesTheCostTable) {
  auto rules = [](const char* id, const char* kind, const char* cost) {
    return Value::dictionary({{"id", id}, {"action_type", kind}, {"decrease_credit_max", cost}});
  };
  auto reply = [](Value list) {
    return Value::dictionary({{"actions", Value::dictionary({{"actions", list}})}});
  };
  Global::sendMessage(kTaskMsgSaveCreditsRules, reply(Value::array({rules("r1", "1103", "80"), rules("r2", "1000", "5")})));
  Global::sendMessage(kTaskMsgSaveCreditsRules, reply(Value::array({rules("r3", "1103", "90")})));
  env_.runUntilIdle();
  ASSERT_TRUE(waitUntil([&] { return rows("SELECT * FROM _credits_action").count() == 1; }));
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgActionCredits, Value(1103)).stringValue(), "90");
  EXPECT_TRUE(Global::sendMessageSync(kTaskMsgActionCredits, Value(1000)).isNil());
}

TEST_F(CreditsHandlersTest, AnActionRefusedForChangedRulesAsksForTheRulesOnce) {
  int chests = 0;
  auto previous = CredtisActionHandler::setSignInChestPresenter([&](const CredtisActionHandler::SignInChest& chest) {
    ++chests;
    EXPECT_EQ(chest.title, "连续登录3天奖励");
  });
  CredtisActionHandler::showSignInChest(Value::dictionary({{"actions", Value::dictionary({{"loginTimes", 3}, {"chest_id", "c"}})}}));
  CredtisActionHandler::showSignInChest(Value::dictionary({{"actions", Value::dictionary({{"loginTimes", 3}})}}));
  EXPECT_EQ(chests, 1);
  CredtisActionHandler::setSignInChestPresenter(previous);

  routeJson("POST", "/{uid}/credit/collect", R"({"status":"98"})");
  routeJson("PUT", "/{uid}/credit/other", R"({"status":"96"})");
  for (const char* path : {"/credit/collect", "/credit/other"}) {
    auto action = base::make<CreditsAction>();
    action->initWithUrl(server_->apiBase() + userPath(path), path == std::string("/credit/collect") ? "POST" : "PUT");
    Global::sendMessage(kTaskMsgRelationUnlock, Value(action));
  }
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return !requestsTo(userPath("/credit")).empty(); }));
  ASSERT_TRUE(waitUntil([&] { return !requestsTo(userPath("/credit/other")).empty(); }));
  env_.runUntilIdle();
  EXPECT_EQ(requestsTo(userPath("/credit")).size(), 1u);
  EXPECT_EQ(requestsTo(userPath("/credit"))[0].queryValue("limit"), "500");
}

}  // namespace
}  // namespace credits_handlers_test
