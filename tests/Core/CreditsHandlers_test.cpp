// The credits side of the core: goods lists clearing only their band of kinds (gifts 21-30,
// type 20 an item), each account's own goods on one device and the goods key's upgrade, the emoticon
// reads, the credits-cost table replaced by each reply and looked up by action kind, a credits
// action sent through the outbox and a refusal for changed rules asking for the rules again.
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Base/AppFolders.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/DAO/CreditsTitleDAO.h"
#include "TabrinFoundation/Database/TFDatabase.h"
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
    // The outbox is left stopped so that queued actions wait until a test starts it with
    // startOutboxNow().
    startApp(/*startOutbox=*/false);
  }
  // Without a user the row belongs to account_ as it is at the time of the call. The disabled flag
  // is stored as text, "true" or "false".
  void storeGoods(const char* id, int type, const char* disabled = "false", const char* user = nullptr) {
    store("_goods", Value::dictionary({{"_goods_id", id}, {"_goods_type", type}, {"_goods_disabled", disabled},
                                       {"_goods_userId", user ? std::string(user) : account_.userId}}));
  }
  std::vector<std::string> goodsIds(const Value& list) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < list.count(); ++i) ids.push_back(list[i]["_goods_id"].stringValue());
    // The queries here name no order, so the ids are sorted and expected lists have to be written
    // alphabetically.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Builds the reply in the shape the save messages expect, with the address of the request beside
  // the list.
  static Value goodsReply(Value list, const char* url = "") {
    return Value::dictionary({{"goodsList", Value::dictionary({{"list", list}})}, {"VxUploadModule_url", url}});
  }
};

TEST_F(CreditsHandlersTest, AGoodsListClearsOnlyItsBand) {
  // One row for each outcome: a title and a gift outside the refreshed band, an emoticon inside
  // it, and an emoticon of the same type owned by another account.
  storeGoods("title", 3);
  storeGoods("emo", 12);
  storeGoods("gift", 25);
  storeGoods("others-emo", 12, "false", "u-other");
  Global::sendMessage(kTaskMsgSaveGoods,
                      goodsReply(Value::array({Value::dictionary({{"id", "emo2"}, {"type", 15}, {"disabled", "false"}})})));
  ASSERT_TRUE(waitFor(kTaskMsgGoodsStored));
  // The reply's type 15 also removed "emo" of type 12, so the whole band is cleared and not just
  // the reply's own type. The other account's row of type 12 is left alone.
  EXPECT_EQ(goodsIds(rows("SELECT * FROM _goods")), (std::vector<std::string>{"emo2", "gift", "others-emo", "title"}));

  // An empty refreshed list of gifts clears the gift band (21-30) and still reports; type 20
  // is an item and stays.
  storeGoods("item20", 20);
  // 21 is the lowest gift type. It goes together with the 25 stored above, while 20, one below,
  // stays.
  storeGoods("gift21", 21);
  // An empty list holds no type that could tell its band; the gift address is what names it here.
  Global::sendMessage(kTaskMsgSaveCreditsItems, goodsReply(Value::array(), "https://h/1/commodity/gift?after=1"));
  ASSERT_TRUE(waitFor(kTaskMsgGoodsStored, 2));
  EXPECT_EQ(goodsIds(rows("SELECT * FROM _goods")),
            (std::vector<std::string>{"emo2", "item20", "others-emo", "title"}));
}

TEST_F(CreditsHandlersTest, TwoAccountsOfOneDeviceKeepTheirOwnGoods) {
  ASSERT_GE(server_->accounts().size(), 2u);
  // Both accounts are copied, so account_ can be switched back and forth without touching them.
  const auto first = server_->accounts()[0];
  const auto second = server_->accounts()[1];
  auto title = [](const char* id, const char* name) {
    return Value::dictionary({{"id", id}, {"name", name}, {"type", 3}, {"disabled", "false"}});
  };
  // seen is the number of stored messages to wait for, which is 1 in both app runs that save
  // titles.
  auto saveTitles = [&](Value list, int seen) {
    Global::sendMessage(kTaskMsgSaveGoods, goodsReply(std::move(list)));
    return waitFor(kTaskMsgGoodsStored, seen);
  };
  ASSERT_TRUE(saveTitles(Value::array({title("shared", "学霸"), title("t1", "一号")}), 1));

  // The second account on the same app folder owns the shared good too, under its own name.
  stopApp();
  // The account is changed while the app is stopped, so the next start comes up as the other user
  // on the same database.
  account_ = second;
  startApp(/*startOutbox=*/false);
  ASSERT_TRUE(saveTitles(Value::array({title("shared", "学神"), title("t2", "二号")}), 1));
  // Two, although three or four rows may match the type: only "shared" and "t2" belong to this
  // account.
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgTitleCountOfKind, Value(3)).intValue(), 2);

  stopApp();
  account_ = first;
  startApp(/*startOutbox=*/false);
  // Nothing is saved after switching back, so these titles come from the rows kept on the device.
  const Value mine = Global::sendMessageSync(kTaskMsgTitlesOfKind, Value(3));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < mine.count(); ++i) {
    auto item = mine[i].objectAs<CreditsItem>();
    // Fatal, because the record is dereferenced on the next line.
    ASSERT_TRUE(item);
    names.push_back(item->Id + ":" + item->title);
  }
  std::sort(names.begin(), names.end());
  // The shared good still has the first account's name, so saving it under the second account did
  // not overwrite this row.
  EXPECT_EQ(names, (std::vector<std::string>{"shared:学霸", "t1:一号"}));
  EXPECT_EQ(rows("SELECT * FROM _goods").count(), 4u) << "both accounts' rows are kept";
}

TEST(CreditsGoodsSchemaTest, AnOldGoodsTableTakesTheOwnerIntoItsKeyAndKeepsItsRows) {
  base::test::TaskEnvironment env;
  TFDatabase db;
  ASSERT_TRUE(db.open(base::AppFolders::tmp() + "/old-goods.db"));
  // The old key is the good's id alone, which leaves room for one owner per good.
  ASSERT_TRUE(db.executeUpdate(
      "CREATE TABLE _goods(_goods_id TEXT PRIMARY KEY, _goods_name TEXT, _goods_type INTEGER, _goods_src TEXT, "
      "_goods_disabled TEXT, _goods_userId TEXT, _goods_count TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)"));
  // Two goods with different owners, types and counts, so the checks after the upgrade can tell
  // whether columns kept their values.
  ASSERT_TRUE(db.executeUpdate(
      "INSERT INTO _goods(_goods_id, _goods_name, _goods_type, _goods_userId, _goods_count) VALUES "
      "('g1', '学霸', 3, 'u1', '1'), ('g2', '玫瑰', 21, 'u2', '4')"));

  for (int launch = 0; launch < 2; ++launch) {  // the second launch finds the new key: no change
    // The upgrade happens inside createTable(), which has to work on an old table as well as on
    // one already upgraded.
    ASSERT_TRUE(CreditsTitleDAO::createTable(db)) << "launch " << launch;
    const Value kept = db.queryRows("SELECT * FROM _goods ORDER BY _goods_id");
    ASSERT_EQ(kept.count(), 2u);
    EXPECT_EQ(kept[0]["_goods_name"].stringValue(), "学霸");
    EXPECT_EQ(kept[1]["_goods_userId"].stringValue(), "u2");
    EXPECT_EQ(kept[1]["_goods_count"].stringValue(), "4");
  }
  // One good, two owners: two rows.
  ASSERT_TRUE(db.executeUpdate(
      "REPLACE INTO _goods(_goods_id, _goods_name, _goods_type, _goods_userId) VALUES ('g1', '学神', 3, 'u2')"));
  // REPLACE removes a row with the same key. Under the old key it would have dropped the row of u1
  // and left one; with the owner in the key, both remain.
  EXPECT_EQ(db.queryRows("SELECT * FROM _goods WHERE _goods_id = 'g1'").count(), 2u);
  // sqlite_master lists the tables of the database, so no table of this name may be left once the
  // key has changed.
  EXPECT_TRUE(db.queryRows("SELECT * FROM sqlite_master WHERE name = '_goods_before_key'").count() == 0u);
}

TEST_F(CreditsHandlersTest, EmoticonReads) {
  storeGoods("e1", 11);
  storeGoods("e14", 14);
  storeGoods("off", 12, "true");
  storeGoods("title", 3);
  storeGoods("e2", 20);
  // Types 11 and 20 are returned. The disabled row and the title are left out, and so is e14 of
  // type 14, which comes back below only after being picked.
  EXPECT_EQ(goodsIds(Global::sendMessageSync(kTaskMsgAllEmoticons, Value())), (std::vector<std::string>{"e1", "e2"}));

  auto session = CampusSingleton::sharedInstance();
  EXPECT_TRUE(base::make<CreditsTitlesHandler>()->filteEmo().isNil()) << "nothing picked";
  // Picks are kept in the shared session, keyed by goods id. "gone" has no row, so it must drop
  // out of the result without an error.
  session->specialEmo().set("e14", 1);
  session->specialEmo().set("gone", 1);
  EXPECT_EQ(goodsIds(base::make<CreditsTitlesHandler>()->filteEmo()), (std::vector<std::string>{"e14"}));
  // Reading the picks also empties them, the unmatched one included, so the same picks are not
  // delivered twice.
  EXPECT_EQ(session->specialEmo().count(), 0u);

  // Titles come back as records.
  const Value titles = Global::sendMessageSync(kTaskMsgTitlesOfKind, Value(3));
  ASSERT_EQ(titles.count(), 1u);
  ASSERT_TRUE(titles[0].objectAs<CreditsItem>());
  EXPECT_EQ(titles[0].objectAs<CreditsItem>()->Id, "title");
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgTitleCountOfKind, Value(3)).intValue(), 1);
}

TEST_F(CreditsHandlersTest, EachRulesReplyReplacesTheCostTable) {
  // Kind and cost are text in the reply, while the lookups below ask with a number, 1103, and get
  // the cost back as text.
  auto rules = [](const char* id, const char* kind, const char* cost) {
    return Value::dictionary({{"id", id}, {"action_type", kind}, {"decrease_credit_max", cost}});
  };
  auto reply = [](Value list) {
    return Value::dictionary({{"actions", Value::dictionary({{"actions", list}})}});
  };
  Global::sendMessage(kTaskMsgSaveCreditsRules, reply(Value::array({rules("r1", "1103", "80"), rules("r2", "1000", "5")})));
  Global::sendMessage(kTaskMsgSaveCreditsRules, reply(Value::array({rules("r3", "1103", "90")})));
  env_.runUntilIdle();
  // The first reply leaves two rows and the second one, so a count of one is reached only when the
  // second has replaced the first.
  ASSERT_TRUE(waitUntil([&] { return rows("SELECT * FROM _credits_action").count() == 1; }));
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgActionCredits, Value(1103)).stringValue(), "90");
  // Kind 1000 was only in the first reply. Its cost must be gone, and nil is the answer for an
  // unknown kind.
  EXPECT_TRUE(Global::sendMessageSync(kTaskMsgActionCredits, Value(1000)).isNil());
}

TEST_F(CreditsHandlersTest, AnActionRefusedForChangedRulesAsksForTheRulesOnce) {
  int chests = 0;
  // The presenter is shared by the whole process and this one refers to the local counter, so the
  // previous one is kept and put back before the test ends.
  auto previous = CredtisActionHandler::setSignInChestPresenter([&](const CredtisActionHandler::SignInChest& chest) {
    ++chests;
    EXPECT_EQ(chest.title, "连续登录3天奖励");
  });
  // Three logins in a row give the number in the title. The second call has no chest_id and must
  // show nothing, so the count stays at 1.
  CredtisActionHandler::showSignInChest(Value::dictionary({{"actions", Value::dictionary({{"loginTimes", 3}, {"chest_id", "c"}})}}));
  CredtisActionHandler::showSignInChest(Value::dictionary({{"actions", Value::dictionary({{"loginTimes", 3}})}}));
  EXPECT_EQ(chests, 1);
  CredtisActionHandler::setSignInChestPresenter(previous);

  routeJson("POST", "/{uid}/credit/collect", R"({"status":"98"})");
  routeJson("PUT", "/{uid}/credit/other", R"({"status":"96"})");
  // Both actions are queued while the outbox is stopped; it is started only after the loop. The
  // method follows the path, to match the two routes above.
  for (const char* path : {"/credit/collect", "/credit/other"}) {
    auto action = base::make<CreditsAction>();
    action->initWithUrl(server_->apiBase() + userPath(path), path == std::string("/credit/collect") ? "POST" : "PUT");
    Global::sendMessage(kTaskMsgRelationUnlock, Value(action));
  }
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return !requestsTo(userPath("/credit")).empty(); }));
  // Waiting for the second action and then for an idle queue gives a repeated rules request time
  // to be recorded before the count.
  ASSERT_TRUE(waitUntil([&] { return !requestsTo(userPath("/credit/other")).empty(); }));
  env_.runUntilIdle();
  // Two refusals with different statuses lead to a single request for the rules.
  EXPECT_EQ(requestsTo(userPath("/credit")).size(), 1u);
  EXPECT_EQ(requestsTo(userPath("/credit"))[0].queryValue("limit"), "500");
}

}  // namespace
}  // namespace credits_handlers_test
