// The master-and-disciple plug-in's store and root follow-ups, through the engine, the outbox,
// the database and the in-process demo server: a journey page stored by status with its
// partners' messages, the task read, the progress counters, the task delete by partner, the own
// master rank, the grab board's switch and the grab refusals at the root.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Kit/Window.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/GrabDiscipleBoard.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/MasterDisciple/MasterDiscipleExtension.h"
#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"
#include "tests/Core/OutboxTestSupport.h"

namespace master_disciple_store_test {
namespace {

using base::Value;
using outboxtest::DemoReply;
using outboxtest::DemoServer;
using outboxtest::RecordedRequest;

constexpr const char* kTable = "_task_userInfo";

// Keys are the column names themselves, which carry the table's name as a prefix. Owner, status
// and partner are the values by which the tests expect rows to be cleared, read or updated.
Value row(const std::string& id, const std::string& owner, const std::string& complete, const std::string& obj,
          Value disabled = Value("false"), const std::string& time = "1") {
  Value r = Value::dictionary({{"_task_userInfo_id", id},
                               {"_task_userInfo_user_id", owner},
                               {"_task_userInfo_complete", complete},
                               {"_task_userInfo_obj_id", obj},
                               {"_task_userInfo_time", time},
                               {"_task_userInfo_name", "旧名"}});
  // An empty Value leaves the key out, so the column is stored as NULL, which is a different case
  // from the text "false".
  if (disabled.isPresent()) r.set("_task_userInfo_disabled", disabled);
  return r;
}

// A journey element as the server lists it; `pm` the partner's latest message text ("" none).
Value element(const std::string& id, const std::string& obj, const std::string& complete, const std::string& name,
              const std::string& pm = "") {
  // The owner is always 20001 and the task is enabled, so a stored element counts among the
  // logged-in user's tasks; obj is the partner.
  Value e = Value::dictionary({{"id", id},
                               {"user_id", "20001"},
                               {"obj_id", obj},
                               {"complete", complete},
                               {"disabled", "false"},
                               {"name", name},
                               {"time", "1400000000000"}});
  // Without a text the whole pm key is missing, so the page brings no message to store for this
  // partner.
  if (!pm.empty()) {
    // The message id is derived from the task id, "pm-t1" for t1, and the partner is stored as the
    // other side, by which the test looks the message up.
    e.set("pm", Value::dictionary({{"message", "pm-" + id},
                                   {"enterprise_id", "1"},
                                   {"other", obj},
                                   {"dir", false},
                                   {"read", true},
                                   {"message_type", 0},
                                   {"time", "1400000060000"},
                                   {"content", Value::array({Value::dictionary({{"type", 0}, {"message", pm}})})}}));
  }
  return e;
}

// Gives the reply as JSON text, the form in which the demo server sends it. The "before" value is
// the cursor that the request for a further page repeats.
std::string page(const Value& infos) {
  return base::Json::write(Value::dictionary(
      {{"status", "0"}, {"taskUserInfos", Value::dictionary({{"infos", infos}, {"before", "1399999999999"}})}}));
}

// Each test calls startApp() itself, so it can set its own routes first and seed its rows after.
class MasterDiscipleStoreTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp ends only that function; the macro makes this one return
    // too, before the extension is added.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    extensions_.push_back(std::make_shared<MasterDiscipleExtension>());
  }
  // Present only when exactly one row has the id. A duplicate gives an empty Value just as a
  // missing row does, so isPresent() also checks that the task is stored once.
  Value task(const std::string& id) {
    const Value found = rows(kTable, Value::dictionary({{"_task_userInfo_id", id}}));
    return found.count() == 1 ? found[0] : Value();
  }
  std::vector<std::string> idsOf(const Value& records) {
    std::vector<std::string> ids;
    // Each record must hold a DMTaskUserInfo, as the pointer is used straight away.
    records.forEachItem([&](const Value& r) { ids.push_back(r.objectAs<DMTaskUserInfo>()->taskUserId); });
    return ids;
  }
  // The journey pages answer what the test set last.
  void answerJourney(const std::string& body) {
    // The handler takes the same mutex, and it is held here until the body is set. A request
    // arriving between the registration and the last line therefore waits instead of reading an
    // empty body.
    std::lock_guard<std::mutex> lock(journey_->mutex);
    // An empty body means that no route is registered yet, so the route is added on the first call
    // only and later calls just swap the text. The body passed in must not be empty.
    if (journey_->body.empty()) {
      // The handler captures its own shared pointer, not the fixture, so the answer it reads lives
      // as long as the route does.
      route("GET", "/{uid}/task/1/personalmsg", [journey = journey_](const RecordedRequest&, const DemoServer::Params&) {
        std::lock_guard<std::mutex> held(journey->mutex);
        return DemoReply::json(journey->body);
      });
    }
    journey_->body = body;
  }
  // The state shared by the test, which writes the body, and the route handler, which reads it;
  // both go through the mutex.
  struct Journey {
    std::mutex mutex;
    std::string body;
  };
  std::shared_ptr<Journey> journey_ = std::make_shared<Journey>();
  // The cursor is pasted in as it stands while the status fills the placeholder: ("after=1", 1)
  // ends in "/task/1/personalmsg?status=1&after=1&limit=20".
  std::string journeyURL(const char* cursor, int status) {
    return ApiURL::user(std::string("/task/1/personalmsg?status=%@&") + cursor + "&limit=20", {std::to_string(status)});
  }
};

TEST_F(MasterDiscipleStoreTest, AFirstPageReplacesOnlyTheUsersRowsOfItsStatusAndALaterPageWins) {
  startApp();
  // Only old1 has both the user 20001 and the status 1 of the requested page. s0 and s2 differ in
  // status and o1 in owner, so each of them shows one limit of the clearing.
  store(kTable, Value::array({row("old1", "20001", "1", "21900"), row("s0", "20001", "0", "21901"),
                              row("s2", "20001", "2", "21902"), row("o1", "20002", "1", "21903")}));
  // t1 comes with a message and t2 without, so the page must store two tasks but one message.
  answerJourney(page(Value::array({element("t1", "21001", "1", "小林", "在吗"), element("t2", "21002", "1", "小周")})));
  Global::sendMessage(kTaskMsgJourneyFirst, Value(journeyURL("after=1", 1)));
  ASSERT_TRUE(waitFor(kTaskMsgJourneyStored, 2)) << "the clearing and the save each announce";
  ASSERT_TRUE(waitFor(kTaskMsgJourneyMessagesStored));

  // The reply does not list old1, so it can only have gone through the clearing.
  EXPECT_FALSE(task("old1").isPresent());
  for (const char* kept : {"s0", "s2", "o1", "t1", "t2"}) EXPECT_TRUE(task(kept).isPresent()) << kept;
  const Value latest = rows("SELECT * FROM _personal_messages WHERE _personal_messages_other = '21001'");
  EXPECT_EQ(latest.count(), 1u);

  // A further page of the same status only adds; a task it repeats is stored once, as it says now.
  answerJourney(page(Value::array({element("t1", "21001", "1", "林同学"), element("t3", "21003", "1", "小陈")})));
  // The message type tells a further page from a first one: the URL asks for the same status, yet
  // nothing may be cleared this time.
  Global::sendMessage(kTaskMsgJourneyMore, Value(journeyURL("before=1399999999999", 1)));
  ASSERT_TRUE(waitFor(kTaskMsgJourneyMore, 2)) << "the reply, then the stored announcement";
  // Reply and announcement share one message type. Running until idle gives an announcement taken
  // for a reply the time to show up as a third message before the count is checked.
  env_.runUntilIdle();
  EXPECT_EQ(watch_->count(kTaskMsgJourneyMore), 2) << "the announcement is not stored again";
  // t2 is not on the second page, so its presence shows that the stored rows were kept.
  EXPECT_TRUE(task("t2").isPresent());
  // The later page wins: the first one had stored 小林 for the same task.
  EXPECT_EQ(task("t1")["_task_userInfo_name"].stringValue(), "林同学");
  EXPECT_EQ(rows("SELECT * FROM _task_userInfo WHERE _task_userInfo_obj_id = '21001'").count(), 1u);
  EXPECT_EQ(watch_->count(kTaskMsgJourneyMessagesStored), 1) << "no page element had a message: none stored";
}

TEST_F(MasterDiscipleStoreTest, TheTaskReadGivesTheUsersEnabledTasksOfTheStateNewestFirst) {
  startApp();
  // Only "late" and "early" meet every condition. "off" is disabled, "null" has no value there,
  // "False" holds FALSE in capitals, "other" belongs to another user and "done" is in another
  // state. So the flag must be exactly the text "false", and NULL does not count as enabled.
  store(kTable, Value::array({row("late", "20001", "1", "21001", Value("false"), "300"),
                              row("early", "20001", "1", "21002", Value("false"), "100"),
                              row("off", "20001", "1", "21003", Value("true"), "50"),
                              row("null", "20001", "1", "21004", Value(), "60"),
                              row("False", "20001", "1", "21005", Value("FALSE"), "70"),
                              row("other", "20002", "1", "21006", Value("false"), "80"),
                              row("done", "20001", "2", "21007", Value("false"), "90")}));
  // The time of 300 comes before that of 100, so the order is by descending time, not by the order
  // of insertion, which a swap of the two times would reveal.
  EXPECT_EQ(idsOf(Global::sendMessageSync(kTaskMsgReadJourneyTasks, Value("1"))),
            (std::vector<std::string>{"late", "early"}));
  // No row is in state 0, and the read then gives an empty list.
  EXPECT_EQ(idsOf(Global::sendMessageSync(kTaskMsgReadJourneyTasks, Value("0"))), std::vector<std::string>{});
  // The partners' latest messages for the same state come as one record per task.
  EXPECT_TRUE(Global::sendMessageSync(kTaskMsgReadJourneyLatestPM, Value("2")).isArray());
}

// The tab's records are made straight from the statement; they must be exactly the records the
// stored rows make as dictionaries, whatever the columns hold: numbers, texts, NULLs, NUL bytes.
TEST_F(MasterDiscipleStoreTest, TheTabsRecordsAreThoseItsStoredRowsMake) {
  startApp();
  // Its time of 200 against 100 for "bare" puts the full row first in every list below, so equal
  // indexes mean the same task.
  Value full = row("full", "20001", "1", "21001", Value("false"), "200");
  // Numbers and numeric texts are mixed on purpose across the columns. The department name is
  // given with its length of 10 bytes, six for the first two characters, one NUL and three for the
  // last; without the length the text would end at the NUL.
  for (const auto& [column, value] :
       std::vector<std::pair<std::string, Value>>{{"_task_userInfo_task_id", Value(50001)},
                                                  {"_task_userInfo_end_time", Value("1400172800000")},
                                                  {"_task_userInfo_update_time", Value(1400000000000LL)},
                                                  {"_task_userInfo_school_name", Value("演示大学")},
                                                  {"_task_userInfo_depart_name", Value(std::string("中文\0系", 10))},
                                                  {"_task_userInfo_avatar", Value("/files/avatar_20011.jpg")},
                                                  {"_task_userInfo_sex", Value("2")},
                                                  {"_task_userInfo_verify_state", Value(1)},
                                                  {"_task_userInfo_r_count", Value(7)},
                                                  {"_task_userInfo_r_count_sys", Value("10")},
                                                  {"_task_userInfo_u_count", Value("3")},
                                                  {"_task_userInfo_u_count_sys", Value(10)}})
    full.set(column, value);
  // "bare" leaves the extra columns NULL, so both ways of making a record are compared on missing
  // values too.
  store(kTable, Value::array({full, row("bare", "20001", "1", "21002", Value("false"), "100")}));
  // Only the partner 21001 gets a message; 21002 has none, which covers the empty record at the
  // end of the test.
  store("_personal_messages",
        Value::array({Value::dictionary({{"_personal_messages_message", "pm-1"},
                                         {"_personal_messages_userId", "20001"},
                                         {"_personal_messages_other", "21001"},
                                         {"_personal_messages_message_type", "0"},
                                         {"_personal_messages_time", 1400000000000LL},
                                         {"_personal_messages_text", "在吗"},
                                         {"_personal_messages_recomm_type", 2},
                                         {"_personal_messages_extra_contents", R"([{"type":54}])"}})}));

  // The same descending order as the read, so that row i and record i belong together.
  const Value stored = rows("SELECT * FROM _task_userInfo ORDER BY _task_userInfo_time DESC");
  const Value records = Global::sendMessageSync(kTaskMsgReadJourneyTasks, Value("1"));
  // Both counts are checked before the loop, which indexes the two lists side by side.
  ASSERT_EQ(records.count(), 2u);
  ASSERT_EQ(stored.count(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto want = base::make<DMTaskUserInfo>();
    // The expected record is made from the stored row as a dictionary, so any difference comes
    // from the way the read fills its own record.
    want->convertDataFromTaskDB(stored[i]);
    const auto got = records[i].objectAs<DMTaskUserInfo>();
    ASSERT_TRUE(got);
    // One tuple compares everything at once, the progress counters and their ratio included. A
    // field left out of this list is not compared, so a new member of the record has to be added
    // here.
    const auto fields = [](const DMTaskUserInfo& t) {
      return std::make_tuple(t.taskUserId, t.task_Id, t.user_id, t.obj_id, t.time, t.end_time, t.update_time,
                             t.complete, t.disabled, t.school_name, t.depart_name, t.avatar, t.name, t.sex,
                             t.verify_state, t.taskProgess->userId, t.taskProgess->r_count,
                             t.taskProgess->r_count_sys, t.taskProgess->u_count, t.taskProgess->u_count_sys,
                             t.taskProgess->ratio);
    };
    EXPECT_EQ(fields(*got), fields(*want)) << want->taskUserId;
  }
  // Checked against the literal as well: two records that both cut the text at the NUL would still
  // equal each other.
  EXPECT_EQ(records[0].objectAs<DMTaskUserInfo>()->depart_name, std::string("中文\0系", 10));

  // The partners' latest messages: one record per task, empty for the partner without one.
  const Value latest = Global::sendMessageSync(kTaskMsgReadJourneyLatestPM, Value("1"));
  ASSERT_EQ(latest.count(), 2u);
  // The same state is read as dictionary rows through the DAO, giving the reference for the
  // records made by the message.
  const Value latestRows = PersonalMessageDAO().SearchTaskUserInfoPMListWithUserId("1", 0);
  ASSERT_EQ(latestRows.count(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto want = base::make<DMPM>();
    want->convertFromDBDic(latestRows[i]);
    const auto got = latest[i].objectAs<DMPM>();
    ASSERT_TRUE(got);
    // As with the tasks, only the members named here are compared.
    const auto fields = [](const DMPM& m) {
      return std::make_tuple(m.messageId, m.messageType, m.other, m.time, m.text, m.read, m.dir, m.recommType,
                             m.extraContents, m.sharePM);
    };
    EXPECT_EQ(fields(*got), fields(*want)) << i;
  }
  // Fixed values again, since equality alone would also hold for two records that are wrong in the
  // same way.
  const auto first = latest[0].objectAs<DMPM>();
  EXPECT_EQ(first->messageId, "pm-1");
  EXPECT_EQ(first->recommType, 2);
  EXPECT_TRUE(first->sharePM);
  // The partner without a message still takes a place in the list, with an empty message id, so
  // the list stays in step with the tasks.
  EXPECT_EQ(latest[1].objectAs<DMPM>()->messageId, "");
}

TEST_F(MasterDiscipleStoreTest, AProgressReplyUpdatesTheCountersOfItsPartnerOnly) {
  startApp();
  // Row a is the one to change; b has another partner, and c has the same partner but another
  // owner.
  store(kTable, Value::array({row("a", "20001", "1", "21005"), row("b", "20001", "1", "21006"),
                              row("c", "20002", "1", "21005")}));
  // A snapshot of the whole table, so that the two replies which must store nothing are checked on
  // every column.
  const Value before = rows("SELECT * FROM _task_userInfo ORDER BY _task_userInfo_id");
  // The progress data itself names no partner. The request's URL, carried in the reply, does, so
  // each reply is given the URL for its partner.
  auto reply = [](const std::string& partner, Value info) {
    Value r = Value::dictionary({{"status", "0"},
                                 {UpLoadResource::kKeyURL, ApiURL::user("/task/1/%@/progress", {partner})}});
    if (info.isPresent()) r.set("taskProgressInfo", info);
    return r;
  };
  // Nobody stored for this partner: nothing changes.
  Global::sendMessageToRootController(kTaskMsgMasterTaskProgress, 0,
                                      reply("29999", Value::dictionary({{"r_count", 3}, {"r_count_sys", 5}})));
  // A failed read stores nothing either.
  Global::sendMessageToRootController(kTaskMsgMasterTaskProgress, -1,
                                      reply("21005", Value::dictionary({{"r_count", 9}})));
  // An empty array adds no row, so the table must still equal the snapshot.
  store(kTable, Value::array());
  EXPECT_EQ(rows("SELECT * FROM _task_userInfo ORDER BY _task_userInfo_id"), before);

  // One counter comes as text and the others as numbers; the checks below read them back as text.
  Global::sendMessageToRootController(
      kTaskMsgMasterTaskProgress, 0,
      reply("21005", Value::dictionary({{"r_count", 3}, {"r_count_sys", "5"}, {"u_count", 7}, {"u_count_sys", 5}})));
  // The update is waited for by looking at the row itself, and the remaining counters are read
  // once the first has changed.
  ASSERT_TRUE(waitUntil([&] { return task("a")["_task_userInfo_r_count"].stringValue() == "3"; }));
  const Value a = task("a");
  EXPECT_EQ(a["_task_userInfo_u_count"].stringValue(), "7");
  EXPECT_EQ(a["_task_userInfo_u_count_sys"].stringValue(), "5");
  auto progress = base::make<MasterTaskProgress>();
  progress->parseDataFromDB(a);
  // The value agrees with capping each count at its own limit: 3 of 5 and 7 of 5 give (3 + 5) / 10
  // = 0.8, where uncapped counts would give 1.
  EXPECT_FLOAT_EQ(progress->ratio, 0.8f);
  // Neither b nor c was seeded with counters, so any value there would come from this reply.
  EXPECT_FALSE(task("b")["_task_userInfo_r_count"].isPresent());
  EXPECT_FALSE(task("c")["_task_userInfo_r_count"].isPresent()) << "another user's task with the same partner keeps its counters";
}

TEST_F(MasterDiscipleStoreTest, AConfirmedDeleteRemovesThePartnersRowARefusedOneKeepsIt) {
  std::vector<std::string> deletes;
  route("DELETE", "/{uid}/task/1/{partner}", [&deletes](const RecordedRequest& r, const DemoServer::Params& p) {
    // Every path that reaches the server is noted, which lets the end of the test prove that some
    // requests were not made.
    deletes.push_back(r.path);
    // Only partner 21101 is confirmed; any other partner gets the refusal status 440.
    return DemoReply::statusOnly(p.at("partner") == "21101" ? "0" : "440");
  });
  startApp();
  // The row's own id is not the partner's: the partner names the task.
  store(kTable, Value::array({row("x1", "20001", "0", "21101"), row("x2", "20001", "2", "21102"),
                              row("y1", "20002", "0", "21101")}));
  // The message carries the partner's id, and the server's answer comes back under the same type
  // with the status as its result.
  Global::sendMessage(kTaskMsgDiscipleTaskUserGone, Value("21101"));
  ASSERT_TRUE(waitFor(kTaskMsgJourneyTaskDeleted));
  EXPECT_EQ(watch_->count(kTaskMsgDiscipleTaskUserGone, 0), 1);
  // Row x1 goes although the message named 21101, so the row is found by its partner and not by
  // its own id.
  EXPECT_FALSE(task("x1").isPresent());
  EXPECT_TRUE(task("y1").isPresent()) << "another user's task with the same partner stays";

  Global::sendMessage(kTaskMsgDiscipleTaskUserGone, Value("21102"));
  ASSERT_TRUE(waitFor(kTaskMsgJourneyTaskDeleted, 2)) << "announced whatever the server answered";
  // The refusal status arrives as the result of the message, and because it is not 0 the row x2
  // below must stay.
  EXPECT_EQ(watch_->count(kTaskMsgDiscipleTaskUserGone, 440), 1);
  EXPECT_TRUE(task("x2").isPresent());

  // What the conversation delete hands on must be a plain user id before it becomes a path.
  for (const char* bad : {"", "2110a", "..", "21101%2F..", "21 101"}) Global::sendMessage(kTaskMsgDiscipleTaskUserGone, Value(bad));
  // Nothing is expected to happen, so the loop runs until idle before the check; an early look
  // could miss a late request.
  env_.runUntilIdle();
  // Exactly the two valid deletes are listed. The empty text, the letter, the dots, the percent
  // escape and the space all ended before a request was sent.
  EXPECT_EQ(deletes, (std::vector<std::string>{"/20001/task/1/21101", "/20001/task/1/21102"}));
}

TEST_F(MasterDiscipleStoreTest, TheOwnMasterRankIsKeptPerKindAndThePageSaved) {
  startApp();
  const Value users = Value::array({Value::dictionary({{"id", "20002"}, {"name", "乙"}, {"praiseNum", "9"}})});
  Global::sendMessageToRootController(
      kTaskMsgMasterRank, 0,
      Value::dictionary({{"status", "0"},
                         {"userranks", Value::dictionary({{"type", 5}, {"self_rank", 7}, {"users", users}})}}));
  ASSERT_TRUE(waitFor(kTaskMsgSaveMasterRankRefresh));
  // The key ends in the kind from the reply: type 5 with a self_rank of 7 is kept as 7 under
  // "userranks_self_rank_5".
  EXPECT_EQ(CampusSingleton::sharedInstance()->currentUserDataForKey("userranks_self_rank_5").intValue(), 7);

  // This reply has a messageRanks part with a type but no userranks and no self_rank, so there is
  // no own rank to keep.
  Global::sendMessageToRootController(kTaskMsgMasterRankMore, 0,
                                      Value::dictionary({{"status", "0"}, {"messageRanks", Value::dictionary({{"type", 6}})}}));
  env_.runUntilIdle();
  EXPECT_FALSE(CampusSingleton::sharedInstance()->currentUserDataForKey("userranks_self_rank_6").isPresent());
  // The key ending in 0 is looked at too, so a rank kept under a default kind would not go
  // unnoticed.
  EXPECT_FALSE(CampusSingleton::sharedInstance()->currentUserDataForKey("userranks_self_rank_0").isPresent());
}

TEST_F(MasterDiscipleStoreTest, TheRootSwitchesTheBoardAndToastsTheGrabRefusals) {
  startApp();
  auto window = ui::Window::create();  // where the toasts show
  window->makeKeyAndVisible();
  // The board is one shared instance, so the test works from the count it finds instead of
  // assuming a starting value.
  const int count = GrabDiscipleBoard::instance()->enableCount();
  // Result 0 lowers the count by one and result 1 raises it again, and the board is enabled while
  // the count is not negative. From 0, the first message gives -1 and a disabled board, the second
  // 0 and an enabled one.
  Global::sendMessageToRootController(kTaskMsgGrabBoardEnable, 0, Value());
  env_.runUntilIdle();
  EXPECT_EQ(GrabDiscipleBoard::instance()->enableCount(), count - 1);
  EXPECT_EQ(GrabDiscipleBoard::instance()->enabled(), count - 1 >= 0);
  // This also balances the first message, leaving the shared board as it was found.
  Global::sendMessageToRootController(kTaskMsgGrabBoardEnable, 1, Value());
  env_.runUntilIdle();
  EXPECT_EQ(GrabDiscipleBoard::instance()->enableCount(), count);
  EXPECT_EQ(GrabDiscipleBoard::instance()->enabled(), count >= 0) << "as it was before";

  // Three results have a refusal text of their own. 500 and 0 must leave the label empty: another
  // failure and a success show nothing here.
  const struct {
    int result;
    const char* text;
  } cases[] = {{434, "该用户被抢名额已满~"}, {435, "该用户屏蔽了你~"}, {436, "您已与该用户建立了任务关系~"}, {500, ""}, {0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // The toast is a shared instance that keeps its last text. Without this reset the 500 case
    // would still read the text of 436.
    TabrinToast::instance()->msgLabel().setText("");
    Global::sendMessageToRootController(kTaskMsgGrabDisciple, c.result, Value::dictionary());
    env_.runUntilIdle();
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), std::string(c.text));
  }
}

}  // namespace
}  // namespace master_disciple_store_test
