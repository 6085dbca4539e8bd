// Sending, marking read and deleting personal messages through the outbox, against the
// in-process demo server: the row a send stores, the exact request, how each server answer
// leaves the row, the resend of a failed message, and the conversation delete.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/PersonalMessage/Handlers/DeletePMConversationHandler.h"
#include "UI/PersonalMessage/Handlers/PersonalMessageHandler.h"
#include "UI/PersonalMessage/Handlers/UpdatePersonalMessageHandler.h"
#include "tests/Core/OutboxTestSupport.h"

namespace personal_message_send_test {
namespace {

using base::Value;
using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

// The default other party of message(). It is all digits because the request test expects it in
// "receivers" as the number 20007, without quotes.
constexpr const char* kFriend = "20007";

Value json(const std::string& text) { return base::Json::parse(text); }

// Records the messages it is asked to handle of the types it watches, and claims them.
class RecordingPlugIn : public TabrinExtension {
 public:
  std::string extensionName() const override { return "PMSendRecordingPlugIn"; }
  int extensionID() const override { return 91; }
  bool handleResourceMessage(TFMessage& message) override {
    // Returning false declines the message, so the list below holds arguments of kTaskMsgDeletePM
    // and of no other type.
    if (message.taskMsg() != kTaskMsgDeletePM) return false;
    deleted.push_back(message.argument().stringValue());
    return true;
  }
  // Filled in order of arrival. The pushed-request test compares it as a set, so neither the order
  // nor a repeated id makes a difference there.
  std::vector<std::string> deleted;
};

// Fixture whose send route is steered by the test: gate_ holds an answer back, failWith_ turns it
// into an HTTP error, and reply_ is the JSON sent otherwise. The route reads them while it
// answers, so a test sets them before it sends, or at the latest while the gate is closed.
class PMSend : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    // The wait lasts at most 2000 turns of 10 ms, about 20 seconds. After that the answer goes out
    // even with the gate closed, so a test that stops before reopening it does not hold the
    // server's handler for good.
    route("POST", "/{uid}/pm", [this](const RecordedRequest& r, const DemoServer::Params&) {
      // A closed gate keeps the answer back (a generous ceiling) while the test looks.
      for (int i = 0; i < 2000 && !gate_; ++i) usleep(10000);
      // Recorded once the gate has let the request through, so a request still held back is not
      // yet counted in posted_.
      posted_.push_back(r);
      // With a non-zero failWith_ the text of reply_ plays no part, which is why the "transport
      // failure" case can leave it at "{}".
      return failWith_ ? DemoReply::text(failWith_, "unavailable") : DemoReply::json(reply_);
    });
    // The read marks go to the same path with another method. Their test finds the request in
    // posted_ too, told apart by its method.
    routeReply("PUT", "/{uid}/pm");
    plugIn_ = std::make_shared<RecordingPlugIn>();
    extensions_.push_back(plugIn_);
    startApp();
  }

  // Builds a message with a single text item and a fixed time, 1400000000000. The server replies
  // in these tests carry later times, so a row's time shows whether it still has its own or took
  // the server's.
  std::shared_ptr<MessageInfo> message(const std::string& text, const std::string& other = kFriend) {
    return MessageInfo::generateMessageInfo({ContentInfo::generateContentWithMessage(text)}, other, "0",
                                            "1400000000000");
  }
  // The id is read from the same shared object that was handed to the handler. It serves twice: as
  // the key under which row() finds the local row, and as the task id that refreshesOf() and
  // outcomeArrived() look for.
  std::string send(const std::shared_ptr<MessageInfo>& m) {
    base::make<PersonalMessageHandler>()->handleCommonResource(Value(m), kTaskMsgSendPM);
    return m->messageId;
  }
  // Gives the row when exactly one matches and nil otherwise. Two rows under one id therefore read
  // as nil as well, so a test that gets a dictionary has also ruled out a duplicate. Waiting
  // conditions index the result directly, even while the row does not exist yet.
  Value row(const std::string& id) {
    Value found = rows("_personal_messages", Value::dictionary({{"_personal_messages_message", id}}));
    return found.count() == 1 ? found[0] : Value();
  }
  // The 100032 broadcasts that name the task.
  std::vector<outboxtest::Seen> refreshesOf(const std::string& taskId) const {
    // Broadcasts of all sends arrive under one message number and pile up during a test, so they
    // are told apart by the task id inside "key_task". A plain count would mix the eight sends of
    // the table test.
    std::vector<outboxtest::Seen> out;
    for (const auto& s : watch_->of(kTaskMsgRefreshPM))
      if (s.arg["key_task"]["_task_id"].stringValue() == taskId) out.push_back(s);
    return out;
  }
  // The outcome comes back under the type that send() passed to the handler, kTaskMsgSendPM, again
  // with the task id in its argument.
  bool outcomeArrived(const std::string& taskId) {
    for (const auto& s : watch_->of(kTaskMsgSendPM))
      if (s.arg["key_task"]["_task_id"].stringValue() == taskId) return true;
    return false;
  }

  // Counts the whole table without regard to account or party. The conversation test depends on
  // that to see that another account's row survives.
  std::size_t count(const std::string& table) { return rows("SELECT * FROM " + table).count(); }

  // Written by the test while the route handler reads it during a request, hence atomic. It starts
  // open, so tests that don't touch it get their answers without delay.
  std::atomic<bool> gate_{true};
  int failWith_ = 0;  // an HTTP status the send path answers with instead of reply_
  std::shared_ptr<RecordingPlugIn> plugIn_;
};

// Eight sends run one after another in one app and one database. The counter n keeps them apart:
// the third case sends "hi 3" and is answered with the id "s-3", so no case can pass on the rows
// of an earlier one.
TEST_F(PMSend, EachServerAnswerLeavesTheRowSettledOrFailed) {
  struct Case {
    const char* name;
    const char* reply;
    int httpFailure;
    bool renamed;            // the row took the server's id and time
    bool syncedFirst;        // a sync stored the message under the server's id before the reply
    const char* status;      // the row's final state
    int refreshes;           // 100032 broadcasts naming the task
  } cases[] = {
      {"accepted", R"({"status":"0","recordidlist":{"idList":[{"status":0,"server":"s-%d","time":"1400000000999"}]}})",
       0, true, false, "0", 2},
      {"accepted after a sync stored it",
       R"({"status":"0","recordidlist":{"idList":[{"status":0,"server":"s-%d","time":"1400000000999"}]}})", 0, true,
       true, "0", 2},
      {"accepted, the earlier items are others'",
       R"({"status":"0","recordidlist":{"idList":[{"status":5},{"status":"0","server":"s-%d","time":"1400000000999"}]}})",
       0, true, false, "0", 2},
      {"taken without an id", R"({"status":"0","recordidlist":{"idList":[{"status":3}]}})", 0, false, false, "0", 3},
      {"refused", R"({"status":"0","recordidlist":{"idList":[{"status":7,"server":"x"}]}})", 0, false, false, "201", 2},
      {"idList not a list", R"({"status":"0","recordidlist":{"idList":{"status":0,"server":"x"}}})", 0, false, false, "201", 2},
      {"no recordidlist", R"({"status":"0"})", 0, false, false, "201", 2},
      {"transport failure", "{}", 503, false, false, "201", 2},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    // Replies without a %d come out unchanged; the accepted ones get an id of their own per case.
    reply_ = base::format(c.reply, n);
    failWith_ = c.httpFailure;
    // The sync's copy under the server's id, stored while nothing is in flight (storing waits
    // for the queues to go idle).
    if (c.syncedFirst) {
      // The copy's text is "synced" while the message sent below reads "hi 2". The later checks
      // want exactly one row under "s-2" with the text "hi 2", so the two must end up merged with
      // the sent text kept.
      store("_personal_messages", Value::dictionary({{"_personal_messages_message", base::format("s-%d", n)},
                                                     {"_personal_messages_message_type", "0"},
                                                     {"_personal_messages_userId", account_.userId},
                                                     {"_personal_messages_other", kFriend},
                                                     {"_personal_messages_text", "synced"}}));
    }
    // Closed before the send. With an open gate the answer could settle the row before its pending
    // state is read.
    gate_ = false;
    const std::string id = send(message(base::format("hi %d", n)));
    // Stored at once, before any answer, as a sending, read, sent message of this account.
    ASSERT_TRUE(waitUntil([&] { return row(id).isDictionary(); }));
    Value pending = row(id);
    // "1" is the sending state. From here a row goes to "0" when settled or "201" when failed, the
    // two values the table expects.
    EXPECT_EQ(pending["_personal_messages_status"].stringValue(), "1");
    EXPECT_EQ(pending["_personal_messages_read"].stringValue(), "true");
    EXPECT_EQ(pending["_personal_messages_dir"].stringValue(), "true");
    EXPECT_EQ(pending["_personal_messages_userId"].stringValue(), account_.userId);
    gate_ = true;

    // The wait accepts more broadcasts than expected, because a surplus should show up as a wrong
    // count further down and not as a timeout here.
    ASSERT_TRUE(waitUntil([&] { return outcomeArrived(id) && static_cast<int>(refreshesOf(id).size()) >= c.refreshes; }));
    // Lets the remaining work finish, so that a late extra broadcast is included when the exact
    // number is compared.
    env_.runUntilIdle();
    // A renamed row is looked up under the server's id, "s-1" in the first case. In the cases
    // without a rename the local id must still find it.
    const std::string finalId = c.renamed ? base::format("s-%d", n) : id;
    Value settled = row(finalId);
    ASSERT_TRUE(settled.isDictionary());
    EXPECT_EQ(settled["_personal_messages_status"].stringValue(), c.status);
    // The time moves together with the id: 1400000000999 from the reply after a rename, otherwise
    // the 1400000000000 that message() gave it.
    EXPECT_EQ(settled["_personal_messages_time"].stringValue(), c.renamed ? "1400000000999" : "1400000000000");
    if (c.renamed) {
      EXPECT_TRUE(row(id).isNil()) << "known by the server's id from now on";
    }
    EXPECT_EQ(settled["_personal_messages_text"].stringValue(), base::format("hi %d", n));
    EXPECT_EQ(static_cast<int>(refreshesOf(id).size()), c.refreshes);
    // Element 0 exists, because the wait above has already asserted at least two refreshes in each
    // case.
    EXPECT_EQ(refreshesOf(id)[0].arg["key_task"]["_task_table_name"].stringValue(), "_personal_messages");
  }
  EXPECT_EQ(posted_.size(), std::size(cases)) << "one POST each, none retried by itself";
}

TEST_F(PMSend, TheRequestIsTheExactBodyOnTheSendPathWithTheFlagWhenSet) {
  // This reply has no "recordidlist", which leaves the rows failed, as the table test shows. That
  // does not matter here, where just the requests are looked at.
  reply_ = R"({"status":"0"})";
  auto plain = message("hi");
  send(plain);
  // The checks below go by position in posted_, so the plain message has to arrive before the next
  // one is sent.
  ASSERT_TRUE(waitUntil([&] { return posted_.size() == 1; }));

  auto flagged = message("yo");
  // Set before the send. It goes out in the query as flag=3, which is where the check below reads
  // it.
  flagged->pmFlag = 3;
  send(flagged);
  auto phone = MessageInfo::generateMessageInfoWithOtherMobile({ContentInfo::generateContentWithMessage("sms")}, "0",
                                                               "1400000000000", "13800000001");
  send(phone);
  ASSERT_TRUE(waitUntil([&] { return posted_.size() == 3; }));

  EXPECT_EQ(posted_[0].path, userPath("/pm"));
  EXPECT_EQ(posted_[0].queryValue("flag"), "") << "no flag without one";
  // rfind with position 0 tests for a prefix, so a charset after the media type is accepted.
  EXPECT_EQ(posted_[0].header("Content-Type").rfind("application/json", 0), 0u);
  // Both sides are parsed and written again, so spacing does not count. The kinds of the values
  // do: "type" has to be the text "0" and the receiver a number.
  EXPECT_EQ(base::Json::write(json(posted_[0].body)),
            base::Json::write(json(R"({"content":[{"type":"0","message":"hi"}],"receivers":[20007],"type":"0"})")));
  EXPECT_EQ(posted_[1].queryValue("flag"), "3");
  // 13800000001 does not fit into 32 bits, so this also fails if the number passes through a
  // narrower integer on its way.
  EXPECT_EQ(base::Json::write(json(posted_[2].body)["receivers"]), "[13800000001]") << "the number, as a number";
}

TEST_F(PMSend, AFailedMessageIsResentAsTheSameTaskAndDeletedWithoutTheServer) {
  failWith_ = 503;
  const std::string id = send(message("again"));
  // The failed state has to be reached first, since the resend below is about a task that has
  // already ended without success.
  ASSERT_TRUE(waitUntil([&] { return row(id)["_personal_messages_status"].stringValue() == "201"; }));

  // Resend from the message menu: the same task, body and id; the row sends again, then settles.
  failWith_ = 0;
  // The reply names an id, so success shows as a row under "s9" while the local id disappears, the
  // same rename as after a first send.
  reply_ = R"({"status":"0","recordidlist":{"idList":[{"status":0,"server":"s9","time":"1400000000555"}]}})";
  Global::sendMessage(kTaskMsgResendTask, Value::array({Value(id), Value(kTaskMsgRefreshPM)}));
  ASSERT_TRUE(waitUntil([&] { return row("s9")["_personal_messages_status"].stringValue() == "0"; }));
  ASSERT_EQ(posted_.size(), 2u);
  // Compared as raw text and not as parsed JSON: the stored body goes out again unchanged.
  EXPECT_EQ(posted_[1].body, posted_[0].body);
  EXPECT_TRUE(row(id).isNil());

  // A failed message that never reached the server is deleted here alone.
  failWith_ = 503;
  const std::string failed = send(message("lost"));
  ASSERT_TRUE(waitUntil([&] { return row(failed)["_personal_messages_status"].stringValue() == "201"; }));
  // The route records and confirms any delete that does arrive. The row would then vanish either
  // way, so the request count at the end is what tells a purely local delete from one sent to the
  // server.
  route("DELETE", "/{uid}/pm/{id}", [this](const RecordedRequest& r, const DemoServer::Params&) {
    posted_.push_back(r);
    return DemoReply::json(R"({"status":"0"})");
  });
  auto remove = base::make<DeleteResourceHandler>();
  // The handler gets its table, row key, refresh message and server path before it is given the
  // task. The path is passed as usual, although for this row no request may come of it.
  remove->initWithTableName("_personal_messages", Value(failed), kTaskMsgRefreshPM, ApiURL::user("/pm/%@", {failed}));
  remove->handleCommonResource(Value(failed), kTaskMsgDeletePM);
  ASSERT_TRUE(waitUntil([&] { return row(failed).isNil(); }));
  // Waiting for idle after the row has gone gives a request queued behind the local delete the
  // time to show up.
  env_.runUntilIdle();
  EXPECT_EQ(requestsWhere([](const RecordedRequest& r) { return r.method == "DELETE"; }).size(), 0u);
}

// A photo whose answer was lost (the app ended while it was on its way, or no answer came)
// waits for a resend, while the server may hold it: the next page of the conversation brings
// the server's copy, which names the file the send uploaded. The chat then shows it once, as
// the server's, with no failed copy offering a resend; anything short of that stays as it is.
TEST_F(PMSend, AFailedPhotoTheServerHoldsShowsOnceAsTheServersCopy) {
  routeFileUploads(3);
  // The 503 comes from the send route. The body recorded there already names the uploaded file, so
  // the photo fails with its file on the server, the situation this test is about.
  failWith_ = 503;
  const std::string path = writeFile("camera.jpg", "picture bytes");
  auto photo = MessageInfo::generateMessageInfo({ContentInfo::generateContentWithItem("", path, "", "", "3")}, kFriend,
                                                "0", "1400000000000");
  const std::string photoId = send(photo);
  ASSERT_TRUE(waitUntil([&] { return row(photoId)["_personal_messages_status"].stringValue() == "201"; }));
  // The photo's request is the last one recorded so far. Its "item", created with a local path,
  // now holds the id the upload returned.
  const std::string fileId = base::Json::parse(posted_.back().body)["content"][0]["item"].stringValue();
  ASSERT_EQ(fileId, "9001");
  // A second failed row, of text alone. The case "the same words" brings a server message with
  // identical text, and this row still has to stay.
  const std::string wordsId = send(message("周五见"));
  ASSERT_TRUE(waitUntil([&] { return row(wordsId)["_personal_messages_status"].stringValue() == "201"; }));

  // "object_data" is JSON written into a string, not a nested object, so the inner dictionary is
  // serialized before it goes in.
  const auto fileItem = [&](const std::string& id) {
    return Value::dictionary(
        {{"type", 7},
         {"item", id},
         {"object_data", base::Json::write(Value::dictionary(
                             {{"file_id", id}, {"uri", "/f/" + id}, {"type", 3}, {"user_id", account_.userId}}))}});
  };
  // The time is 500 ms later than that of the failed photo, so equal times cannot be what pairs
  // the two. With dir true the message counts as sent by this account.
  const auto serverCopy = [&](const std::string& id, bool dir, const Value& content) {
    return Value::dictionary({{"message", id}, {"enterprise_id", "1"}, {"other", kFriend}, {"dir", dir},
                              {"read", true}, {"message_type", 0}, {"time", "1400000000500"}, {"content", content}});
  };
  struct Case {
    const char* name;
    Value message;
    // The one true case stands last: the three before it need the failed photo still in place.
    bool photoGivesWay;
  } cases[] = {
      {"another file", serverCopy("s1", true, Value::array({fileItem("9555")})), false},
      {"the file, from the friend", serverCopy("s2", false, Value::array({fileItem(fileId)})), false},
      {"the same words", serverCopy("s3", true, Value::array({Value::dictionary({{"type", 0}, {"message", "周五见"}})})),
       false},
      {"the file sent", serverCopy("s4", true, Value::array({fileItem(fileId)})), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before the page is saved, so the wait below is for this case's message and not
    // satisfied by an earlier one.
    const int saves = watch_->count(kTaskMsgSavePMConversation);
    // Hands the handler a page in the shape of a server reply, "pmessages" around "messages",
    // without going through HTTP.
    base::make<PersonalMessageHandler>()->saveResultFromDic(
        Value::dictionary({{"pmessages", Value::dictionary({{"messages", Value::array({c.message})}})}}),
        kTaskMsgSavePMConversation, false);
    ASSERT_TRUE(waitFor(kTaskMsgSavePMConversation, saves + 1));
    // Without this, a case that expects the photo to stay could pass merely because its removal
    // was still queued.
    env_.runUntilIdle();
    EXPECT_TRUE(row(c.message["message"].stringValue()).isDictionary());
    EXPECT_EQ(row(photoId).isNil(), c.photoGivesWay);
    EXPECT_EQ(row(wordsId)["_personal_messages_status"].stringValue(), "201") << "words alone tell nothing";
  }
  // What the chat reads: the photo once, the server's, settled.
  std::vector<std::string> photos;
  rows("_personal_messages", Value::dictionary({{"_personal_messages_other", kFriend}})).forEachItem([&](const Value& r) {
    const Value files = base::Json::parse(r["_personal_messages_attachment"].stringValue());
    const std::string id = r["_personal_messages_message"].stringValue();
    const std::string dir = r["_personal_messages_dir"].stringValue();  // "true" as sent, 1 as synced
    // A row counts as the photo if it is the failed row itself or if it names the file as sent by
    // this account. "s2" holds the same file but came from the friend, so it is left out.
    if (id == photoId ||
        (files.count() == 1 && files[0]["contentItem"].stringValue() == fileId && (dir == "true" || dir == "1"))) {
      photos.push_back(id);
    }
  });
  // A failed copy left behind would add a second id to the list, and a photo lost altogether would
  // leave it empty.
  EXPECT_EQ(photos, std::vector<std::string>{"s4"});
  EXPECT_EQ(posted_.size(), 2u) << "nothing sent again";
}

TEST_F(PMSend, MarkingReadChangesTheRowsAtOnceAndPutsTheirIds) {
  for (const char* id : {"m1", "m2", "m3", "m4"}) {
    // m1 and m2 are the friend's unread rows. m3 is already read and m4 belongs to another party,
    // so the two of them show that the lookup filters on both.
    store("_personal_messages",
          Value::dictionary({{"_personal_messages_message", id}, {"_personal_messages_message_type", "0"},
                             {"_personal_messages_userId", account_.userId},
                             {"_personal_messages_other", std::string(id) == "m4" ? "20008" : kFriend},
                             {"_personal_messages_read", std::string(id) == "m3" ? "true" : "false"}}));
  }
  auto handler = base::make<UpdatePersonalMessageHandler>();
  Value unread = handler->getPMByOtherId(kFriend);
  ASSERT_EQ(unread.count(), 2u);
  // The handler takes the rows themselves, as getPMByOtherId() returned them, and draws the
  // message ids from them.
  handler->handleCommonResource(unread, kTaskMsgPersonalMessageCount);
  env_.runUntilIdle();
  EXPECT_EQ(rows("SELECT * FROM _personal_messages WHERE _personal_messages_read = 'false'").count(), 1u)
      << "only the other party's row is left unread";
  ASSERT_TRUE(waitUntil([&] { return posted_.size() == 1; }));
  EXPECT_EQ(posted_[0].method, "PUT");
  EXPECT_EQ(posted_[0].path, userPath("/pm"));
  // The ids travel as dictionaries with a "server" key. They are collected into a set because
  // their order is not part of the check.
  Value ids = json(posted_[0].body)["idList"];
  std::set<std::string> named;
  for (const auto& item : *ids.arrayRef()) named.insert(item["server"].stringValue());
  EXPECT_EQ(named, (std::set<std::string>{"m1", "m2"}));

  // Nothing unread: nothing goes out.
  base::make<UpdatePersonalMessageHandler>()->handleCommonResource(handler->getPMByOtherId(kFriend), 100035);
  env_.runUntilIdle();
  EXPECT_EQ(posted_.size(), 1u);
}

TEST_F(PMSend, AConversationIsDeletedOnlyOnceTheServerConfirms) {
  // The route captures this by reference, so assigning to it between two deletes changes the next
  // answer.
  std::string deleteReply = R"({"status":"0"})";
  route("DELETE", "/{uid}/pm/{other}/delete", [&](const RecordedRequest& r, const DemoServer::Params&) {
    posted_.push_back(r);
    return DemoReply::json(deleteReply);
  });
  for (const auto& [id, other] : std::vector<std::pair<std::string, std::string>>{
           {"c1", kFriend}, {"c2", kFriend}, {"c3", "20008"}}) {
    store("_personal_messages", Value::dictionary({{"_personal_messages_message", id},
                                                   {"_personal_messages_message_type", "0"},
                                                   {"_personal_messages_userId", account_.userId},
                                                   {"_personal_messages_other", other}}));
  }
  // Same message id and same party as the first row, but another account's. A delete that filtered
  // by party or by id without the account would take it as well.
  store("_personal_messages", Value::dictionary({{"_personal_messages_message", "c1"},
                                                 {"_personal_messages_message_type", "0"},
                                                 {"_personal_messages_userId", "another"},
                                                 {"_personal_messages_other", kFriend}}));
  // The copy shares its contents with the singleton's dictionary: changes made by the handler are
  // read through it below.
  auto marks = CampusSingleton::sharedInstance()->deletingPmConversation();
  // The mark is set before the handler runs, because the handler changes it afterwards: to 203 on
  // a refusal, or removed on success. Set later, it could overwrite that outcome.
  auto deleteConversation = [&] {
    marks.set(kFriend, 2);
    auto handler = base::make<DeletePMConversationHandler>();
    handler->initWithTableName("_personal_messages", Value(kFriend), kTaskMsgConversationDeleteDone,
                               ApiURL::user("/pm/%@/delete", {kFriend}));
    handler->handleCommonResource(Value(kFriend), kTaskMsgConversationDeleted);
  };

  // Refused first: every row stays and the party is marked failed.
  deleteReply = R"({"status":"5"})";
  const int before = watch_->count(kTaskMsgConversationDeleteDone);
  deleteConversation();
  ASSERT_TRUE(waitUntil([&] { return marks[kFriend].intValue() == 203; }));
  env_.runUntilIdle();
  EXPECT_GE(watch_->count(kTaskMsgConversationDeleteDone), before + 2) << "when sent, and when it failed";
  EXPECT_EQ(count("_personal_messages"), 4u);

  deleteReply = R"({"status":"0"})";
  deleteConversation();
  ASSERT_TRUE(waitUntil([&] { return count("_personal_messages") == 2u; }));
  // After a success the entry is gone altogether, not set to some final state.
  EXPECT_FALSE(marks[kFriend].isPresent());
  // Account and party are joined into one sortable key. The checks below expect the account's own
  // row to sort ahead of "another/...".
  Value left = rows("SELECT _personal_messages_userId || '/' || _personal_messages_other AS k FROM _personal_messages "
                    "ORDER BY k");
  EXPECT_EQ(left[0]["k"].stringValue(), account_.userId + "/20008");
  EXPECT_EQ(left[1]["k"].stringValue(), std::string("another/") + kFriend);
  ASSERT_EQ(posted_.size(), 2u);
  EXPECT_EQ(posted_[1].path, userPath(base::format("/pm/%@/delete", kFriend)));
}

TEST_F(PMSend, APushedRequestAsksTheServerToDeleteThePartysOlderRequests) {
  for (const auto& [id, time] : std::vector<std::pair<std::string, std::string>>{{"r1", "1400000000001"},
                                                                                 {"r2", "1400000000002"}}) {
    // Both rows are requests of the same party and older than the pushed one: their times end in
    // 001 and 002, that of r3 in 100.
    store("_personal_messages", Value::dictionary({{"_personal_messages_message", id},
                                                   {"_personal_messages_message_type", "1"},
                                                   {"_personal_messages_recomm_type", 0},
                                                   {"_personal_messages_userId", account_.userId},
                                                   {"_personal_messages_other", kFriend},
                                                   {"_personal_messages_time", time}}));
  }
  base::make<PersonalMessageHandler>()->saveResultFromPushDic(
      json(R"({"enterprise_id":"1","message":"r3","message_type":"1","dir":"false","other":"20007",)"
           R"("time":"1400000000100","content":[{"type":4}]})"),
      kTaskMsgSavePushPM, false);
  ASSERT_TRUE(waitFor(kTaskMsgSavePushPM));
  // The plug-in claims the delete messages, so this shows which deletes were asked for, not that
  // they were carried out.
  EXPECT_EQ(std::set<std::string>(plugIn_->deleted.begin(), plugIn_->deleted.end()),
            (std::set<std::string>{"r1", "r2"}));
  // The pushed content has a type and no words, so the text of the row was made by the app.
  EXPECT_EQ(row("r3")["_personal_messages_text"].stringValue(), "对方请求添加你为好友");
}

}  // namespace
}  // namespace personal_message_send_test
