// The contest entry table on the real database of the test's app folder: a saved reply replaces
// the parent's posts (a second save leaves exactly its own), a post moves to the parent saved
// last, posts read back highest message id first as numbers ("10" before "9"), the round comes
// from the post's "messageInfo" 41 (none stays none), the parent is the "parentId" of the
// request's query whatever follows it, and the plug-in saves only a reply that succeeded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/AmbassadorDAO.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "UI/Space/PersonalSpaceExtension.h"
#include "tests/Core/StoreTestSupport.h"

namespace ambassador_store_test {
namespace {

using base::Value;

struct Post {
  const char* id;
  const char* round;  // "" for a post without one
  const char* text;
};

Value reply(const std::string& parent, const std::vector<Post>& posts, const std::string& tail = "") {
  Value messages = Value::array();
  for (const auto& p : posts) {
    Value info = Value::dictionary({{"38", "3"}});
    if (*p.round) info.set("41", Value(p.round));
    messages.append(Value::dictionary(
        {{"message", p.id},
         {"owner", "91004"},
         {"message_type", 1712},
         {"space_type", 4},
         {"messageInfo", info},
         {"content", Value::dictionary({{"publisher", "20002"},
                                        {"name", "演示同学乙"},
                                        {"time", "1400000000000"},
                                        {"content", Value::array({Value::dictionary({{"type", 0}, {"message", p.text}})})}})}}));
  }
  Value r = Value::dictionary({{"myspace", Value::dictionary({{"messages", messages}})}});
  r.set("VxUploadModule_url",
        Value("https://api.test/20001/campus/myspace/1712/91004/20002/info?parentId=" + parent + tail));
  return r;
}

class AmbassadorStoreTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    openStore();
  }
  void save(const Value& r) {
    const std::size_t before = reportsOf(kSpaceMsgEntriesStored).size();
    std::make_shared<AmbassadorDAO>()->saveList(r, kSpaceMsgEntriesStored, true);
    ASSERT_TRUE(waitForReports(kSpaceMsgEntriesStored, before + 1));
  }
  std::vector<std::shared_ptr<DMAmbassador>> read(const std::string& parent) {
    std::vector<std::shared_ptr<DMAmbassador>> out;
    std::make_shared<AmbassadorDAO>()->searchWityType(0, parent, true).forEachItem(
        [&](const Value& v) { out.push_back(v.objectAs<DMAmbassador>()); });
    return out;
  }
  std::vector<std::string> ids(const std::string& parent) {
    std::vector<std::string> out;
    for (const auto& p : read(parent)) out.push_back(p->messageId);
    return out;
  }
};

TEST_F(AmbassadorStoreTest, ASaveReplacesTheParentsPostsReadBackByNumberWithTheirRounds) {
  save(reply("94001", {{"9", "1", "第九"}, {"10", "2", "第十"}, {"8", "", "没有轮次"}}));
  const auto posts = read("94001");
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0]->messageId, "10") << "as numbers, not as text";
  EXPECT_EQ(posts[1]->messageId, "9");
  EXPECT_EQ(posts[0]->round, "2");
  EXPECT_EQ(posts[0]->parentId, "94001");
  EXPECT_EQ(posts[0]->content(), "第十");
  EXPECT_EQ(posts[0]->messageType, 1712);
  EXPECT_EQ(posts[2]->round, "") << "a post without round 41 is stored without one";
  EXPECT_EQ(rows("SELECT * FROM _space_ambassador WHERE _space_ambassador_round IS NULL").count(), 1u);

  // The second save leaves exactly its own posts.
  save(reply("94001", {{"11", "0", "新的"}}));
  EXPECT_EQ(ids("94001"), std::vector<std::string>{"11"});

  // A post saved under another parent is afterwards found only there.
  save(reply("94002", {{"11", "0", "搬走"}}));
  EXPECT_TRUE(ids("94001").empty());
  EXPECT_EQ(ids("94002"), std::vector<std::string>{"11"});

  // A reply without posts empties the parent and is still announced.
  save(Value::dictionary({{"VxUploadModule_url", "https://api.test/1/info?parentId=94002"}}));
  EXPECT_TRUE(ids("94002").empty());
}

TEST_F(AmbassadorStoreTest, AMessageKeyNamedAsTheTablesOwnColumnFillsNothing) {
  // The server's message carries keys of its own along; one spelled like a column of this
  // table (the round as an object, another message id) must not take that column's place.
  Value r = reply("94003", {{"12", "", "带了怪键"}, {"13", "4", "也带了"}});
  Value messages = r["myspace"]["messages"];
  Value first = messages[0];
  first.set("_space_ambassador_round", Value::dictionary({{"41", Value::dictionary({{"x", 2}})}}));
  first.set("_space_ambassador_message", "999");
  Value second = messages[1];
  second.set("_space_ambassador_round", Value::array({Value(1)}));
  r.set("myspace", Value::dictionary({{"messages", Value::array({first, second})}}));
  save(r);
  const auto posts = read("94003");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0]->messageId, "13");
  EXPECT_EQ(posts[0]->round, "4") << "the round its messageInfo names";
  EXPECT_EQ(posts[1]->messageId, "12") << "its own id, not the stray key's";
  EXPECT_EQ(posts[1]->round, "");
  EXPECT_EQ(rows("SELECT * FROM _space_ambassador WHERE _space_ambassador_round IS NULL").count(), 1u);
}

TEST_F(AmbassadorStoreTest, TheParentIsTheNamedQueryValue) {
  const struct {
    const char* url;
    const char* parent;
  } cases[] = {
      {"https://api.test/1/campus/myspace/1712/91004/2/info?parentId=94001", "94001"},
      {"https://api.test/1/campus/myspace/1712/91004/2/info?parentId=94001&key=a=b", "94001"},
      {"https://api.test/1/campus/myspace/1712/91004/2/info?x=1&parentId=77", "77"},
      {"https://api.test/1/campus/myspace/1712/91004/2/info?x=5", ""},
      {"https://api.test/1/campus/myspace/1712/91004/2/info", ""},
      {"not a url at all", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(AmbassadorDAO::parentIdOfReply(Value::dictionary({{"VxUploadModule_url", c.url}})), c.parent);
  }
  EXPECT_EQ(AmbassadorDAO::parentIdOfReply(Value::dictionary()), "");

  save(reply("94001", {{"5", "1", "a"}}, "&key=x=y"));
  EXPECT_EQ(ids("94001"), std::vector<std::string>{"5"});
  EXPECT_TRUE(ids("y").empty());
}

TEST_F(AmbassadorStoreTest, AReadWithoutWaitingArrivesAsTheBroadcastOfItsType) {
  save(reply("94001", {{"1", "0", "a"}, {"2", "0", "b"}}));
  EXPECT_TRUE(std::make_shared<AmbassadorDAO>()->searchWityType(kSpaceMsgReadEntries, "94001", false).isNil());
  ASSERT_TRUE(waitForReports(kSpaceMsgReadEntries));
  const auto records = DMAmbassador::convertFromSpaceDBDicArr(reportsOf(kSpaceMsgReadEntries)[0].arg);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->messageId, "2");
  EXPECT_EQ(records[0]->parentId, "94001");

  std::make_shared<AmbassadorDAO>()->searchWityType(kSpaceMsgReadEntries, "99999", false);
  ASSERT_TRUE(waitForReports(kSpaceMsgReadEntries, 2));
  EXPECT_EQ(reportsOf(kSpaceMsgReadEntries)[1].arg.count(), 0u);
}

TEST_F(AmbassadorStoreTest, ThePlugInSavesOnlyASucceededReply) {
  auto plugIn = std::make_shared<PersonalSpaceExtension>();
  plugIn->handleOnRootController(nullptr, kSpaceMsgEntries, -1, reply("94001", {{"1", "0", "a"}}));
  env_.runUntilIdle();
  EXPECT_TRUE(reportsOf(kSpaceMsgEntriesStored).empty());
  EXPECT_TRUE(ids("94001").empty());
  plugIn->handleOnRootController(nullptr, kSpaceMsgEntries, 0, reply("94001", {{"1", "0", "a"}}));
  ASSERT_TRUE(waitForReports(kSpaceMsgEntriesStored));
  EXPECT_EQ(ids("94001"), std::vector<std::string>{"1"});

  // A copy keeps the parent and the round.
  auto copy = read("94001")[0]->copyAs<DMAmbassador>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parentId, "94001");
  EXPECT_EQ(copy->round, "0");
}

}  // namespace
}  // namespace ambassador_store_test
