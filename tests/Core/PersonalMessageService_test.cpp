// The demo server's personal messages and friendships, over HTTPS as the app's outbox and
// request engine send them: the syncs and conversation pages with their cursors, the send
// outcomes and their push hand-over, a message of one account listed for the other, read marks,
// deletes, the friend list's states and writes, alias writes, blocking, the task progress and bad
// requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoStore.h"
#include "tools/demo-server/PersonalMessageService.h"

namespace personal_message_service_test {
namespace {

using base::Value;

// The sample accounts of fixtures/accounts.json and the sample students of the seed.
constexpr const char* kFirst = "20001";
// Starts as a friend of the first account with three messages between them. It can log in, so
// tests can look at a conversation from both ends.
constexpr const char* kThird = "20003";
// Starts with a request of the first account still open: that account's entry has its own side at
// "2" and this one's at "0".
constexpr const char* kFourth = "20004";
constexpr const char* kFriend = "20011";     // 30 messages with the first account
constexpr const char* kStranger = "20012";   // no friendship with the first account
constexpr const char* kDisciple = "20013";   // a master-and-disciple task with the first account
constexpr const char* kRequester = "20014";  // asks the first account to be friends
constexpr const char* kPhone = "13812345678";

// Built once, on first use. call() looks the user up with at(), which throws for an id not listed,
// so requests can be made as these four accounts but not as the sample students.
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{
      {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20003", "demo-plum-33"}, {"20004", "demo-fig-44"}};
  return p;
}

// Keeps the HTTP code apart from the "status" in the body. The refusals tested here arrive as HTTP
// 200 with a non-zero status, so the body's value is the one that tells success from failure.
struct Reply {
  int http = 0;
  Value body;
  std::string status() const { return body["status"].stringValue(); }
};

// One call of the push hook. In these tests kind is "pm" for a message and "fr" for a friend
// entry, and the payload is written from the view of the account in "to".
struct Pushed {
  std::string from, to, kind;
  Value payload;
};

// Sends requests as the sample accounts and records what the service hands to its push hook. The
// hook belongs to the running service, so a test that calls startServer() again and wants to see
// pushes has to set it anew.
class PersonalMessageServiceTest : public testsupport::DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    // A failed ASSERT in the base SetUp() leaves that function alone, not this one, so the failure
    // is checked before server_ is used.
    if (HasFatalFailure()) return;
    ASSERT_NE(server_->personalMessages(), nullptr);
    server_->personalMessages()->setPushHook(
        [this](const std::string& from, const std::string& to, const std::string& kind, const Value& payload) {
          pushed_.push_back({from, to, kind, payload});
        });
  }

  // Makes one request with the user's credentials and waits for the answer. Tests read pushed_
  // right after it returns. An empty body sends neither a body nor a content type, which suits
  // writes that carry everything in path and query.
  Reply call(const std::string& user, const std::string& method, const std::string& path, const std::string& body = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, passwords().at(user));
    if (!body.empty()) {
      r->setHeader("Content-Type", "application/json");
      r->setBody(body);
    }
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString())};
  }
  // Writes the value as JSON first, so an empty dictionary goes out as "{}", whereas an empty
  // string in the other overload means no body at all.
  Reply call(const std::string& user, const std::string& method, const std::string& path, const Value& body) {
    return call(user, method, path, base::Json::write(body));
  }
  // Uses EXPECT because gtest's fatal ASSERT macros need a function returning void. After a
  // failure the test goes on with whatever "pmessages" gives.
  Value pageOf(const std::string& user, const std::string& path) {
    const Reply reply = call(user, "GET", path);
    EXPECT_EQ(reply.http, 200);
    EXPECT_EQ(reply.status(), "0") << path << ": " << reply.body.description();
    return reply.body["pmessages"];
  }
  // The friend entries of `user` changed after `after`, by friend id.
  std::map<std::string, Value> friendsOf(const std::string& user, const std::string& after = "1",
                                         std::string* cursor = nullptr) {
    // The limit of 500 is far above the number of sample friends, so one reply holds them all. The
    // reply's own "after" goes into *cursor; passed back later, it limits the list to entries
    // changed since.
    const Reply reply = call(user, "GET", "/" + user + "/friend?after=" + after + "&limit=500&version=1");
    EXPECT_EQ(reply.status(), "0");
    if (cursor) *cursor = reply.body["friends"]["after"].stringValue();
    std::map<std::string, Value> out;
    // Keyed by friend id, so an entry listed twice would collapse into one here.
    reply.body["friends"]["friends"].forEachItem([&](const Value& f) { out[f["friend"].stringValue()] = f; });
    return out;
  }
  static Value text(const std::string& words) {
    return Value::array({Value::dictionary({{"type", 0}, {"message", Value(words)}})});
  }
  // The sender is both the login and the account in the path. Sending as somebody else is tested
  // separately, through call().
  Reply sendPm(const std::string& from, const Value& receivers, const std::string& words, const std::string& query = "") {
    return call(from, "POST", "/" + from + "/pm" + query,
                Value::dictionary({{"content", text(words)}, {"receivers", receivers}, {"type", 0}}));
  }
  // The download host's bytes of a file item's URL, and its HTTP status.
  std::string download(const std::string& url, int* code) {
    // Fetched with a client of its own and without credentials, as the download host needs no
    // login.
    auto r = net::HttpRequest::create(url);
    net::HttpClient plain;
    plain.startSynchronous(r);
    *code = r->responseStatusCode();
    return r->responseString();
  }
  // A picture's address as a client resolves it: a path goes to the download host.
  std::string downloadURL(const std::string& path) const {
    // A whole address is used unchanged. Otherwise the slash is added just where the path lacks
    // one, so "f/1" and "/f/1" lead to the same address.
    if (path.find("://") != std::string::npos) return path;
    return server_->downloadBase() + (path.rfind('/', 0) == 0 ? "" : "/") + path;
  }
  // Keeps the order of the page, which the first test shows to be newest first.
  static std::vector<std::string> ids(const Value& page) {
    std::vector<std::string> out;
    page["messages"].forEachItem([&](const Value& m) { out.push_back(m["message"].stringValue()); });
    return out;
  }

  // Grows through a test. Tests that count pushes clear it right before the step they look at, or
  // rely on what is already in it.
  std::vector<Pushed> pushed_;
};

TEST_F(PersonalMessageServiceTest, ListsGoNewestFirstAndTheirCursorsLeadToTheLastPage) {
  const std::string conversation = std::string("/20001/pm/enterprise/1/friend/") + kFriend + "/";
  struct Case {
    const char* name;
    std::string path;
    std::size_t count;
    bool all;
  };
  // The counts follow from the seed and change with it. "all" says whether the page reaches the
  // end of the list: a limit of 10 out of 38 leaves it false, a limit of 500 makes it true.
  const Case cases[] = {
      {"the full sync", "/20001/pm/enterprise/1/all?after=1&limit=500", 38, true},
      {"the full sync, a page", "/20001/pm/enterprise/1/all?after=1&limit=10", 10, false},
      {"delivered ones", "/20001/pm/enterprise/1/status?status=0&after=1&limit=500", 38, true},
      {"held-back ones", "/20001/pm/enterprise/1/status?status=5&after=1&limit=500", 0, true},
      {"one conversation, newest", conversation + "?after=1&limit=20", 20, false},
      {"system messages", "/20001/pm/type?after=0&limit=40&message_type=1", 6, true},
      {"another account's conversation", "/20003/pm/enterprise/1/friend/20001/?after=1&limit=20", 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the five-digit account out of the path, "20003" from "/20003/pm/...", so the login
    // matches the list asked for.
    const std::string user = c.path.substr(1, 5);
    const Value page = pageOf(user, c.path);
    ASSERT_EQ(page["messages"].count(), c.count);
    EXPECT_EQ(page["all"].boolValue(), c.all);
    long long last = 0;
    page["messages"].forEachItem([&](const Value& m) {
      const long long t = m["time"].longLongValue();
      // Zero means there is no message before this one yet. After that each must be strictly
      // older; two with the same time fail too, and times serve as the cursors here.
      if (last) {
        EXPECT_LT(t, last) << "newest first";
      }
      last = t;
      EXPECT_EQ(m["enterprise_id"].stringValue(), "1");
    });
    // "after" is the newest time on the page, where a later sync goes on. "before" is the oldest,
    // where the next older page starts.
    EXPECT_EQ(page["after"].longLongValue(), page["messages"][0]["time"].longLongValue());
    EXPECT_EQ(page["before"].longLongValue(), last);
  }

  // The cursors a page gives lead through the conversation; past its ends nothing, no cursors.
  std::set<std::string> seen;
  std::string next = conversation + "?after=1&limit=12";
  int pages = 0;
  Value page;
  // With 30 messages and a limit of 12 the pages hold 12, 12 and 6. The third says "all", which
  // ends the condition before ++pages runs, so pages stays at 2. The bound of 10 ends the loop if
  // "all" is not reported.
  do {
    page = pageOf(kFirst, next);
    // insert() returns false in second for an id met before, which would mean that two pages
    // overlap.
    for (const auto& id : ids(page)) EXPECT_TRUE(seen.insert(id).second) << id << " twice";
    next = conversation + "?before=" + page["before"].stringValue() + "&limit=12";
  } while (!page["all"].boolValue() && ++pages < 10);
  EXPECT_EQ(seen.size(), 30u);
  EXPECT_EQ(pages, 2);
  // page is still the last one of the loop, so its "before" is the time of the oldest message. The
  // second path starts at the newest time instead. Both ends must give an empty page without a
  // cursor that a client could store.
  for (const std::string& past : {conversation + "?before=" + page["before"].stringValue() + "&limit=12",
                                  conversation + "?after=" + pageOf(kFirst, conversation + "?after=1")["after"].stringValue()}) {
    const Value empty = pageOf(kFirst, past);
    EXPECT_EQ(empty["messages"].count(), 0u);
    EXPECT_TRUE(empty["all"].boolValue());
    EXPECT_FALSE(empty["before"].isPresent());
  }

  // The conversation's picture and voice clip are files the download host serves.
  const Value whole = pageOf(kFirst, conversation + "?after=1&limit=500");
  // Two files of one kind would share a key, so the size of 2 checked below means two different
  // kinds were found.
  std::map<int, std::string> files;  // item type -> URL
  whole["messages"].forEachItem([&](const Value& m) {
    m["content"].forEachItem([&](const Value& item) {
      if (item["type"].intValue() != 7) return;
      // The file's details are JSON inside a string and need a parse of their own. "uri" may be a
      // path, hence downloadURL().
      const Value data = base::Json::parse(item["object_data"].stringValue());
      files[data["type"].intValue()] = downloadURL(data["uri"].stringValue());
    });
  });
  ASSERT_EQ(files.size(), 2u);
  for (const auto& [type, url] : files) {
    SCOPED_TRACE(url);
    int code = 0;
    const std::string bytes = download(url, &code);
    EXPECT_EQ(code, 200);
    // "#!AMR\n" is the six-byte header of an AMR sound file.
    if (type == 6) {
      EXPECT_EQ(bytes.substr(0, 6), "#!AMR\n");
    }
    // FF D8 are the two bytes that open a JPEG file.
    if (type == 3) {
      EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
    }
  }

  // System messages: a friend request, a recommendation of each outside kind (its kind as
  // "mobile"), an older duplicate of one, and a phone contact (a plain message with its number).
  std::multiset<std::string> kinds;
  pageOf(kFirst, "/20001/pm/type?after=0&limit=40&message_type=1")["messages"].forEachItem([&](const Value& m) {
    EXPECT_EQ(m["message_type"].intValue(), 1);
    const int first = m["content"][0]["type"].intValue();
    // The kind is read from the first content item. A multiset is used because the older duplicate
    // has to show up as a second "recommendation 1", which a set would swallow.
    kinds.insert(first == 4    ? "request"
                 : first == 52 ? "recommendation " + m["mobile"].stringValue()
                 : first == 0  ? "contact " + m["mobile"].stringValue()
                               : "other");
  });
  EXPECT_EQ(kinds, (std::multiset<std::string>{"request", "recommendation 1", "recommendation 1", "recommendation 2",
                                               "recommendation 3", "contact 13900000004"}));
}

TEST_F(PersonalMessageServiceTest, SendsAnswerEachReceiverAndAreListedForTheOtherAccount) {
  struct Case {
    const char* name;
    Value receivers;
    std::string query;
    std::vector<int> statuses;
  };
  // Each receiver gets a status of its own, while the reply as a whole stays "0" even when nobody
  // could be reached. 0 means stored, with an id. 3 is the answer for a phone number, which gets
  // no id. 7 is the answer for oneself and for users who are not friends, including one whose
  // request is still open.
  const Case cases[] = {
      {"a friend", Value::array({Value(20011)}), "", {0}},
      {"a phone number", Value::array({Value(13812345678LL)}), "", {3}},
      {"not a friend", Value::array({Value(kStranger)}), "", {7}},
      {"a request not answered yet", Value::array({Value(kRequester)}), "", {7}},
      {"oneself", Value::array({Value(kFirst)}), "", {7}},
      {"the task partner, with its flag", Value::array({Value(kDisciple)}), "?flag=1", {0}},
      {"two at once", Value::array({Value(kFriend), Value(kStranger)}), "", {0, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so the number of pushes can be compared with this send's deliveries alone.
    pushed_.clear();
    const Reply reply = sendPm(kFirst, c.receivers, c.name, c.query);
    ASSERT_EQ(reply.status(), "0") << reply.body.description();
    const Value idList = reply.body["recordidlist"]["idList"];
    ASSERT_EQ(idList.count(), c.statuses.size());
    // Counts the receivers with status 0. For "two at once" the statuses are 0 and 7, so one push
    // is expected and not two.
    std::size_t delivered = 0;
    for (std::size_t i = 0; i < c.statuses.size(); ++i) {
      EXPECT_EQ(idList[i]["status"].intValue(), c.statuses[i]);
      EXPECT_EQ(idList[i]["server"].isPresent(), c.statuses[i] == 0);
      if (c.statuses[i] == 0) ++delivered;
    }
    // Only what was stored for someone is handed to the push hook.
    ASSERT_EQ(pushed_.size(), delivered);
    for (const auto& p : pushed_) {
      EXPECT_EQ(p.kind, "pm");
      // The payload is the receiver's copy: its "other" names the sender, not the receiver.
      EXPECT_EQ(p.payload["other"].stringValue(), kFirst);
      EXPECT_EQ(p.payload["content"][0]["message"].stringValue(), c.name);
    }
  }

  // A message of one account is in the other's next sync and at the top of its conversation.
  const std::string cursor = pageOf(kThird, "/20003/pm/enterprise/1/all?after=1&limit=500")["after"].stringValue();
  // The receiver's cursor was taken before this send, so a sync from it must bring this message
  // and nothing else.
  const Reply sent = sendPm(kFirst, Value::array({Value(kThird)}), "周五见");
  const std::string id = sent.body["recordidlist"]["idList"][0]["server"].stringValue();
  ASSERT_FALSE(id.empty());
  const Value sync = pageOf(kThird, "/20003/pm/enterprise/1/all?after=" + cursor + "&limit=500");
  ASSERT_EQ(sync["messages"].count(), 1u);
  const Value received = sync["messages"][0];
  EXPECT_EQ(received["message"].stringValue(), id);
  EXPECT_EQ(received["other"].stringValue(), kFirst);
  // Both sides hold the message under one id, with opposite directions: false here for the
  // receiver, true further down in the sender's own conversation.
  EXPECT_FALSE(received["dir"].boolValue());
  EXPECT_FALSE(received["read"].boolValue());
  EXPECT_EQ(received["entity"]["name"].stringValue(), "演示同学甲");
  // The time in the send's answer equals the one in the receiver's list, so what the sender stores
  // from the answer agrees with what the other side syncs.
  EXPECT_EQ(received["time"].stringValue(), sent.body["recordidlist"]["idList"][0]["time"].stringValue());
  // With a limit of 1 the page holds just the newest message, which shows that the new one is on
  // top.
  EXPECT_EQ(ids(pageOf(kThird, "/20003/pm/enterprise/1/friend/20001/?after=1&limit=1")), std::vector<std::string>{id});
  const Value own = pageOf(kFirst, "/20001/pm/enterprise/1/friend/20003/?after=1&limit=1")["messages"][0];
  EXPECT_EQ(own["message"].stringValue(), id);
  EXPECT_TRUE(own["dir"].boolValue());
  // The message sent as an SMS has no server copy.
  EXPECT_EQ(pageOf(kFirst, "/20001/pm/enterprise/1/friend/0/?after=1&limit=20")["messages"].count(), 2u);
}

// A client killed after its send reached the server, before the answer did, resends the same
// body at its next start: a photo's send is known again by its upload's file id and answered
// with the message it made, in the same run and the next one; words alone are a new message.
TEST_F(PersonalMessageServiceTest, ASendOfAnUploadSentAgainIsAnsweredWithTheMessageItMade) {
  const std::string state = dir_ + "/state/demo-server.db";
  // Restarted on a named state file, so that a later start can open the same file and find what
  // this run stored.
  startServer(state);
  // Called again after each restart, because startServer() brings a new service without a hook.
  const auto hookPushes = [&] {
    server_->personalMessages()->setPushHook(
        [this](const std::string& from, const std::string& to, const std::string& kind, const Value& payload) {
          pushed_.push_back({from, to, kind, payload});
        });
  };
  hookPushes();
  // Uploads as a form of two parts, the JSON that describes the file and then its bytes, and
  // returns the file id by which a send refers to it.
  const auto upload = [&](const std::string& user, const std::string& bytes) {
    auto r = net::HttpRequest::create(server_->apiBase() + "/" + user + "/file");
    r->setMethod("POST");
    r->setCredentials(user, passwords().at(user));
    const Value item = Value::dictionary({{"name", "camera.jpg"}, {"type", 3}, {"local_date", "1400000123000"}});
    r->addData("json", base::Json::write(Value::dictionary({{"syncFiles", Value::array({item})}})), "application/json");
    r->addData("file", bytes, "application/octet-stream", "camera.jpg");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString())["syncfile"]["file_id"].stringValue();
  };
  // The body as the app sends a photo: its file slot filled with the upload's id.
  const auto photo = [](const std::string& fileId, const char* words = nullptr) {
    // Words, when given, come before the file item. The content then has two items instead of one,
    // which is how "the photo with words" differs from the first send.
    Value content = Value::array();
    if (words) content.append(Value::dictionary({{"type", "0"}, {"message", words}}));
    content.append(Value::dictionary({{"type", "7"}, {"item", Value(fileId)}}));
    return content;
  };
  const auto sendBody = [&](const std::string& from, const std::string& to, const Value& content,
                            const std::string& query = "") {
    // The receiver goes out as text and the types as strings, while sendPm() uses a number for its
    // types. The service takes both forms. There is one receiver, so the first entry of the list
    // is the whole answer.
    const Reply reply = call(from, "POST", "/" + from + "/pm" + query,
                             Value::dictionary({{"content", content}, {"receivers", Value::array({Value(to)})},
                                                {"type", "0"}}));
    EXPECT_EQ(reply.status(), "0") << reply.body.description();
    return reply.body["recordidlist"]["idList"][0];
  };
  // Reads the service directly and not over HTTP, because the friend is a sample student without a
  // login. The comparison adds 1 for a match and 0 otherwise.
  const auto copiesOf = [&](const std::string& user, const std::string& id) {
    int n = 0;
    for (const Value& m : server_->personalMessages()->messagesOf(user)) n += m["message"].stringValue() == id;
    return n;
  };
  const std::string fileId = upload(kFirst, "picture bytes");
  ASSERT_FALSE(fileId.empty());
  const Value first = sendBody(kFirst, kFriend, photo(fileId));
  ASSERT_EQ(first["status"].intValue(), 0);
  const std::string id = first["server"].stringValue();
  // Both sizes are taken after the first send, so they already include its message and must not
  // grow with a repeat.
  const std::size_t mine = server_->personalMessages()->messagesOf(kFirst).size();
  const std::size_t theirs = server_->personalMessages()->messagesOf(kFriend).size();
  ASSERT_EQ(pushed_.size(), 1u);

  // The first turn repeats the send in the running server and then restarts it; the second repeats
  // it against the state read back from the file. That turn ends with a restart too, so the cases
  // below run on a third start.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "the same run" : "the next run on the same state");
    pushed_.clear();
    const Value again = sendBody(kFirst, kFriend, photo(fileId));
    EXPECT_EQ(again["status"].intValue(), 0);
    EXPECT_EQ(again["server"].stringValue(), id);
    // The time has to be the first one as well. A fresh time would tell the client something else
    // than what both accounts have stored.
    EXPECT_EQ(again["time"].stringValue(), first["time"].stringValue());
    EXPECT_EQ(server_->personalMessages()->messagesOf(kFirst).size(), mine);
    EXPECT_EQ(server_->personalMessages()->messagesOf(kFriend).size(), theirs) << "the friend got it twice";
    EXPECT_EQ(copiesOf(kFriend, id), 1);
    EXPECT_TRUE(pushed_.empty()) << "pushed again";
    startServer(state);
    hookPushes();
  }

  // Anything else is a message of its own.
  struct Other {
    const char* what;
    std::string to;
    Value content;
    std::string query;
  };
  // The words are listed twice on purpose: the second send is identical to the first and still has
  // to make a new message, since text carries no file id by which to know it again.
  const Other others[] = {
      {"words alone, again", kFriend, text("周五见"), ""},
      {"words alone, again", kFriend, text("周五见"), ""},
      {"the photo with words", kFriend, photo(fileId, "看"), ""},
      {"the photo to another friend", kThird, photo(fileId), ""},
      {"another upload", kFriend, photo(upload(kFirst, "other bytes")), ""},
  };
  // Starts with the id of the first photo, so an answer that falls back to that message is caught
  // as well as a repeat among the new ones.
  std::set<std::string> made = {id};
  for (const Other& o : others) {
    const Value answer = sendBody(kFirst, o.to, o.content, o.query);
    EXPECT_EQ(answer["status"].intValue(), 0) << o.what;
    EXPECT_TRUE(made.insert(answer["server"].stringValue()).second) << o.what << " answered with a message made before";
  }
}

TEST_F(PersonalMessageServiceTest, ReadMarksAndDeletesChangeWhatLaterRepliesSay) {
  const std::string conversation = std::string("/20001/pm/enterprise/1/friend/") + kFriend + "/?after=1&limit=500";
  // Lists the ids still unread, in page order. Each call makes a new request, so it shows what the
  // server says now and not what an earlier reply said.
  auto unread = [&](const std::string& path) {
    std::vector<std::string> out;
    pageOf(kFirst, path)["messages"].forEachItem([&](const Value& m) {
      if (!m["read"].boolValue()) out.push_back(m["message"].stringValue());
    });
    return out;
  };
  const std::vector<std::string> before = unread(conversation);
  ASSERT_EQ(before.size(), 2u);
  Value idList = Value::array();
  // Marks just one of the two unread messages, so the check that follows also shows that the other
  // one was left alone.
  idList.append(Value::dictionary({{"server", Value(before[0])}}));
  EXPECT_EQ(call(kFirst, "PUT", "/20001/pm", Value::dictionary({{"idList", idList}})).status(), "0");
  EXPECT_EQ(unread(conversation), std::vector<std::string>{before[1]});

  const std::string system = "/20001/pm/type?after=0&limit=40&message_type=1";
  // Asserted first: with nothing unread to begin with, the empty result after the write would
  // prove nothing.
  ASSERT_FALSE(unread(system).empty());
  // System messages are marked by their type in the query, without a list of ids, and all of them
  // change at once.
  EXPECT_EQ(call(kFirst, "PUT", "/20001/pm/type?message_type=1").status(), "0");
  EXPECT_TRUE(unread(system).empty());

  // One message goes; a second delete of it finds nothing.
  EXPECT_EQ(call(kFirst, "DELETE", "/20001/pm/" + before[1]).status(), "0");
  EXPECT_EQ(call(kFirst, "DELETE", "/20001/pm/" + before[1]).status(), "404");
  const std::vector<std::string> left = ids(pageOf(kFirst, conversation));
  // 30 messages in the seed less the one deleted. The second delete was answered with 404 and took
  // nothing more.
  EXPECT_EQ(left.size(), 29u);
  EXPECT_EQ(std::count(left.begin(), left.end(), before[1]), 0);

  // A conversation goes for the account that deletes it, not for the other side.
  EXPECT_EQ(call(kFirst, "DELETE", "/20001/pm/20003/delete").status(), "0");
  EXPECT_EQ(pageOf(kFirst, "/20001/pm/enterprise/1/friend/20003/?after=1")["messages"].count(), 0u);
  // The third account still lists its three messages with the first, so the delete touched the
  // copies of one side.
  EXPECT_EQ(pageOf(kThird, "/20003/pm/enterprise/1/friend/20001/?after=1")["messages"].count(), 3u);
  EXPECT_EQ(pageOf(kFirst, conversation)["messages"].count(), 29u) << "another party's messages stay";
}

TEST_F(PersonalMessageServiceTest, FriendStatesAndTheirWritesKeepBothSidesInStep) {
  // An entry is seen from the account that lists it: the u fields are its own side, the f fields
  // the friend's. "2" on both sides is a friendship. An ustate of "2" with an fstate of "0" is a
  // request this account made, and the reverse is one that waits for its answer.
  struct Expected {
    const char* user;
    const char* fstate;
    const char* ustate;
    const char* fsms;
    const char* usms;
    int pmflag;
    const char* name;
  };
  // Looks at the rows it is given and does not notice additional entries, which is why the sizes
  // are compared next to it. A null name skips the name check.
  auto check = [](const std::map<std::string, Value>& friends, const std::vector<Expected>& rows) {
    for (const auto& e : rows) {
      SCOPED_TRACE(e.user);
      // Leaves the lambda when the entry is missing, before at() would throw. The test itself goes
      // on.
      ASSERT_TRUE(friends.count(e.user));
      const Value f = friends.at(e.user);
      EXPECT_EQ(f["fstate"].stringValue(), e.fstate);
      EXPECT_EQ(f["ustate"].stringValue(), e.ustate);
      EXPECT_EQ(f["fsmsstate"].stringValue(), e.fsms);
      EXPECT_EQ(f["usmsstate"].stringValue(), e.usms);
      EXPECT_EQ(f["pmflag"].intValue(), e.pmflag);
      if (e.name) {
        EXPECT_EQ(f["name"].stringValue(), e.name);
      }
    }
  };
  std::string cursor;
  const auto start = friendsOf(kFirst, "1", &cursor);
  EXPECT_EQ(start.size(), 5u);
  check(start, {{kFriend, "2", "2", "0", "0", 0, "林晓雨"},
                {kThird, "2", "2", "2", "2", 0, "演示同学丙"},
                {kDisciple, "2", "2", "2", "2", 1, "陈默"},
                {kRequester, "2", "0", "0", "0", 0, "苏婉清"},
                {kFourth, "0", "2", "0", "0", 0, "演示同学丁"}});
  EXPECT_TRUE(friendsOf(kFirst, cursor).empty()) << "nothing changed since the cursor";

  struct Write {
    const char* name;
    std::string user;
    std::string path;
    Value body;
    std::string status;
  };
  // The writes run in this order against one server. Both accounts name the friendship f90005,
  // each under its own path. A state that does not exist or a body without "ustate" is answered
  // with 6, a friendship that is not the account's or does not match the user with 404.
  const Write writes[] = {
      {"the other's side cannot be written", kFirst, "/20001/friend/f90005",
       Value::dictionary({{"fstate", "2"}, {"ustate", "2"}, {"user", kFourth}}), "0"},
      {"accepting a request", kFirst, "/20001/friend/f90004",
       Value::dictionary({{"fstate", "2"}, {"ustate", "2"}, {"user", kRequester}}), "0"},
      {"the other account accepts", kFourth, "/20004/friend/f90005",
       Value::dictionary({{"fstate", "2"}, {"ustate", "2"}, {"user", kFirst}}), "0"},
      {"asking to be close friends", kFirst, std::string("/20001/sms/f90001/") + kFriend,
       Value::dictionary({{"usmsstate", "2"}}), "0"},
      {"a state that is none", kFirst, "/20001/friend/f90001", Value::dictionary({{"ustate", "7"}}), "6"},
      {"no own state", kFirst, "/20001/friend/f90001", Value::dictionary({{"fstate", "0"}}), "6"},
      {"another's friendship", kFirst, "/20001/friend/f99999", Value::dictionary({{"ustate", "2"}}), "404"},
      {"close friends of the wrong user", kFirst, "/20001/sms/f90001/20013", Value::dictionary({{"usmsstate", "2"}}),
       "404"},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(call(w.user, "PUT", w.path, w.body).status(), w.status);
  }
  // Uses the cursor from before the writes, so the result shows the effect of all of them
  // together.
  const auto changed = friendsOf(kFirst, cursor);
  // The requester, the fourth account and the friend. The refused writes must not make an entry
  // count as changed, which would raise the number.
  EXPECT_EQ(changed.size(), 3u) << "only the changed entries follow the cursor";
  // The friend's row ends with "0" and "2": this account has asked to be close friends and the
  // other side has not answered.
  check(changed, {{kRequester, "2", "2", "0", "0", 0, nullptr},
                  {kFourth, "2", "2", "0", "0", 0, nullptr},
                  {kFriend, "2", "2", "0", "2", 0, nullptr}});
  check(friendsOf(kFourth), {{kFirst, "2", "2", "0", "0", 0, "演示同学甲"}});
  // The answer is in the asker's system messages.
  bool accepted = false;
  // The first account's request was accepted by the fourth, so it gets a system message from that
  // account whose first item has type 5.
  pageOf(kFirst, "/20001/pm/type?after=0&limit=40&message_type=1")["messages"].forEachItem([&](const Value& m) {
    if (m["other"].stringValue() == kFourth && m["content"][0]["type"].intValue() == 5) accepted = true;
  });
  EXPECT_TRUE(accepted);

  // A friend request: the asker's side at once, the request in the other's messages; each
  // side's entry is pushed before the request, so the asked one's app knows who asks when the
  // request comes; the same request back makes them friends and hands both friend entries to
  // the push hook.
  pushed_.clear();
  EXPECT_EQ(call(kThird, "POST", "/20003/friend/campus/20004?from=0", Value::dictionary()).status(), "0");
  check(friendsOf(kThird), {{kFourth, "0", "2", "0", "0", 0, nullptr}});
  // Asserted because the next lines index the three pushes one by one.
  ASSERT_EQ(pushed_.size(), 3u);
  EXPECT_EQ(pushed_[0].kind + ">" + pushed_[0].to, "fr>20004");
  EXPECT_EQ(pushed_[0].payload["friend"].stringValue(), kThird);
  EXPECT_EQ(pushed_[0].payload["fstate"].stringValue(), "2") << "the asked one's entry: the other has asked";
  EXPECT_EQ(pushed_[0].payload["ustate"].stringValue(), "0");
  EXPECT_EQ(pushed_[1].kind + ">" + pushed_[1].to, "fr>20003");
  EXPECT_EQ(pushed_[1].payload["ustate"].stringValue(), "2") << "the asker's entry";
  EXPECT_EQ(pushed_[2].kind + ">" + pushed_[2].to, "pm>20004");
  EXPECT_EQ(pushed_[2].payload["content"][0]["type"].intValue(), 4);
  EXPECT_EQ(pushed_[2].payload["message_type"].intValue(), 0) << "pushed as a plain message, as the app expects";
  // The list has the same request among the system messages, asked for with message_type=1,
  // although the push above carried 0.
  EXPECT_EQ(pageOf(kFourth, "/20004/pm/type?after=0&limit=40&message_type=1")["messages"][0]["other"].stringValue(),
            kThird);
  // A request towards somebody who has already asked acts as the acceptance, so both sides end at
  // "2".
  EXPECT_EQ(call(kFourth, "POST", "/20004/friend/campus/20003?from=0", Value::dictionary()).status(), "0");
  check(friendsOf(kThird), {{kFourth, "2", "2", "0", "0", 0, nullptr}});
  std::vector<std::string> kinds;
  for (const auto& p : pushed_) kinds.push_back(p.kind + ">" + p.to);
  // pushed_ was not cleared in between. The first three belong to the request, the last three to
  // its answer: a message for the asker, then the asker's entry, then that of the account that
  // answered. The order is part of the check.
  EXPECT_EQ(kinds, (std::vector<std::string>{"fr>20004", "fr>20003", "pm>20004", "pm>20003", "fr>20003", "fr>20004"}));
  EXPECT_EQ(call(kFirst, "POST", "/20001/friend/campus/29999?from=0", Value::dictionary()).status(), "404");
}

// Refusing a request (the asked one's write of "fstate" "0", as the app's ignore sends it)
// withdraws it: both entries go back to "0" and are pushed, so neither app keeps a request that
// can never be answered; the asker may ask again.
TEST_F(PersonalMessageServiceTest, ARefusedRequestIsWithdrawnOnBothSides) {
  constexpr const char* kSecond = "20002";
  ASSERT_EQ(call(kSecond, "POST", "/20002/friend/campus/20003?from=0", Value::dictionary()).status(), "0");
  // The entry is read from the asked account's own list because its "id" is needed in the path of
  // the write. The same id is used once more after the refusal, so the friendship keeps it.
  const Value asked = friendsOf(kThird)[kSecond];
  ASSERT_EQ(asked["fstate"].stringValue(), "2");
  // Drops the pushes of the request itself, leaving those that the refusal causes.
  pushed_.clear();
  EXPECT_EQ(call(kThird, "PUT", "/20003/friend/" + asked["id"].stringValue(),
                 Value::dictionary({{"fstate", "0"}, {"ustate", "0"}, {"user", kSecond}}))
                .status(),
            "0");
  // Reads each account's own list and picks the other from it, so both copies of the friendship
  // are checked.
  for (const auto& [owner, other] : {std::pair{kThird, kSecond}, std::pair{kSecond, kThird}}) {
    SCOPED_TRACE(owner);
    const Value entry = friendsOf(owner)[other];
    EXPECT_EQ(entry["fstate"].stringValue(), "0");
    EXPECT_EQ(entry["ustate"].stringValue(), "0");
  }
  std::vector<std::string> kinds;
  // Puts kind, receiver and both states into one string. "fr>20002:00" is a friend entry pushed to
  // the asker with fstate and ustate at "0". It comes before the entry of the account that
  // refused.
  for (const auto& p : pushed_) kinds.push_back(p.kind + ">" + p.to + ":" + p.payload["fstate"].stringValue() +
                                                p.payload["ustate"].stringValue());
  EXPECT_EQ(kinds, (std::vector<std::string>{"fr>20002:00", "fr>20003:00"}));

  // Asked again, and accepted this time.
  ASSERT_EQ(call(kSecond, "POST", "/20002/friend/campus/20003?from=0", Value::dictionary()).status(), "0");
  EXPECT_EQ(call(kThird, "PUT", "/20003/friend/" + asked["id"].stringValue(),
                 Value::dictionary({{"fstate", "2"}, {"ustate", "2"}, {"user", kSecond}}))
                .status(),
            "0");
  // Checked on the asker's list, so the acceptance is seen to have reached the side that did not
  // write it.
  EXPECT_EQ(friendsOf(kSecond)[kThird]["fstate"].stringValue(), "2");
  EXPECT_EQ(friendsOf(kSecond)[kThird]["ustate"].stringValue(), "2");
}

TEST_F(PersonalMessageServiceTest, AliasWritesChangeLaterFriendLists) {
  std::string cursor;
  // Fetched just for the cursor: from here on, the lists contain what the writes below change.
  friendsOf(kFirst, "1", &cursor);
  struct Case {
    const char* name;
    std::string path;
    Value body;
    std::string status;
    const char* alias;  // the friend's alias read afterwards; null when the write changed nothing
  };
  // The cases work on one entry in turn. The blanks clear the alias that the case before has set,
  // so the order matters. In the last two the friendship id and the user do not belong together,
  // which is answered with 404.
  const Case cases[] = {
      {"an alias, trimmed", "/20001/friend/alias/f90001/20011", Value::dictionary({{"alias", "  小雨 "}}), "0", "小雨"},
      {"quotes and backslashes as they are", "/20001/friend/alias/f90001/20011",
       Value::dictionary({{"alias", "a'b\\\"c"}}), "0", "a'b\\\"c"},
      {"blanks only clear it", "/20001/friend/alias/f90001/20011", Value::dictionary({{"alias", "   "}}), "0", ""},
      {"the id of another friendship", "/20001/friend/alias/f90002/20011", Value::dictionary({{"alias", "x"}}), "404",
       nullptr},
      {"a user who is no friend", "/20001/friend/alias/f90001/20012", Value::dictionary({{"alias", "x"}}), "404",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(call(kFirst, "PUT", c.path, c.body).status(), c.status);
    std::string next;
    const auto changed = friendsOf(kFirst, cursor, &next);
    // After a refused write nothing may follow the cursor, and the cursor stays where it was.
    if (!c.alias) {
      EXPECT_TRUE(changed.empty());
      continue;
    }
    // A cleared alias counts as a change too, so the entry is sent again with an empty text.
    ASSERT_EQ(changed.size(), 1u) << "the written entry follows the cursor";
    EXPECT_EQ(changed.at(kFriend)["alias"].stringValue(), c.alias);
    // Moved forward after each accepted write, so the next case sees its own change and not this
    // one again.
    cursor = next;
  }
}

TEST_F(PersonalMessageServiceTest, BlockingIsForUsersWhoAreNotFriends) {
  struct Case {
    const char* name;
    std::string path;
    std::string status;
    int response;  // -1: none
    int pmflag;    // the entry's flag afterwards; -1: no entry
  };
  // The order matters: the stranger is blocked, then unblocked, and "no such status" expects the
  // flag 0 which that left. A status of 0 in the query blocks and 1 unblocks, and a blocked user's
  // entry has pmflag 10. The stranger has no entry at the start, so the first case also shows that
  // blocking makes one.
  const Case cases[] = {
      {"a stranger is blocked", "/20001/friend/shield/20012?status=0", "0", 10, 10},
      {"a friend cannot be", "/20001/friend/shield/20011?status=0", "438", -1, 0},
      {"the stranger is unblocked", "/20001/friend/shield/20012?status=1", "0", 0, 0},
      {"a request's sender is blocked", "/20001/friend/shield/20014?status=0", "0", 10, 10},
      {"no such status", "/20001/friend/shield/20012?status=3", "6", -1, 0},
      {"nobody", "/20001/friend/shield/29999?status=0", "404", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply reply = call(kFirst, "PUT", c.path);
    EXPECT_EQ(reply.status(), c.status);
    if (c.response >= 0) {
      EXPECT_EQ(reply.body["response"].intValue(), c.response);
    }
    // Takes the five digits after the last slash, "20012" from ".../shield/20012?status=0". This
    // holds because the queries contain no slash.
    const std::string user = c.path.substr(c.path.rfind('/') + 1, 5);
    const auto friends = friendsOf(kFirst);
    // Read from the friend list and not from the reply, so the stored flag is checked for the
    // refused writes as well. Minus one stands for a user without an entry.
    EXPECT_EQ(friends.count(user) ? friends.at(user)["pmflag"].intValue() : -1, c.pmflag);
  }
}

TEST_F(PersonalMessageServiceTest, TaskProgressCountsTheFlaggedMessagesOfEachSide) {
  auto progress = [&](const std::string& friendId) {
    return call(kFirst, "GET", "/20001/task/1/" + friendId + "/progress");
  };
  const Reply first = progress(kDisciple);
  ASSERT_EQ(first.status(), "0");
  const Value info = first.body["taskProgressInfo"];
  // The seed holds two flagged messages from this account and one from the partner.
  EXPECT_EQ(info["u_count"].intValue(), 2);
  EXPECT_EQ(info["r_count"].intValue(), 1);
  EXPECT_EQ(info["u_count_sys"].intValue(), demo::PersonalMessageService::kTaskMessages);
  EXPECT_EQ(info["r_count_sys"].intValue(), demo::PersonalMessageService::kTaskMessages);
  EXPECT_FALSE(info["complete"].boolValue());
  EXPECT_GT(info["remain_time"].longLongValue(), 0);
  EXPECT_TRUE(info["messages"]["50"].isString());

  struct Case {
    const char* name;
    std::string query;
    int sent;
  };
  // The cases build on each other: the flagged send raises the count from 2 to 3, and the one
  // without a flag has to leave it at 3.
  for (const Case& c : {Case{"a flagged message counts", "?flag=1", 3}, Case{"an unflagged one does not", "", 3}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(sendPm(kFirst, Value::array({Value(kDisciple)}), "徒弟来了", c.query).status(), "0");
    EXPECT_EQ(progress(kDisciple).body["taskProgressInfo"]["u_count"].intValue(), c.sent);
  }
  EXPECT_EQ(progress(kFriend).status(), "404") << "no task with an ordinary friend";
}

TEST_F(PersonalMessageServiceTest, RecommendationsReadAsTheirKindsAndTheirDeletesStick) {
  const std::string system = "/20001/pm/type?after=0&limit=40&message_type=1";
  // What the app stores of the page: each message's kind, and a contact's number.
  auto stored = [&] {
    // A multiset, so that two recommendations of the same user and kind count twice.
    std::multiset<std::string> out;
    // Runs the page through the app's own parser. pageOf() has already taken "pmessages" off, so
    // it is put back around the page.
    const Value rows = MessageInfo::parsePM(Value::dictionary({{"pmessages", pageOf(kFirst, system)}}));
    rows.forEachItem([&](const Value& r) {
      // Each row becomes "other:kind", with the number added for kind 4, as in
      // "20004:4:13900000004".
      std::string entry = r["other"].stringValue() + ":" + r["_personal_messages_recomm_type"].stringValue();
      if (r["_personal_messages_recomm_type"].stringValue() == "4") entry += ":" + r["mobile"].stringValue();
      out.insert(entry);
    });
    return out;
  };
  EXPECT_EQ(stored(), (std::multiset<std::string>{"20014:0", "20012:1", "20012:1", "20002:2", "20005:3",
                                                  "20004:4:13900000004"}));
  // The older duplicate goes, as the screen deletes it; the newer stays.
  std::vector<std::pair<long long, std::string>> duplicates;
  pageOf(kFirst, system)["messages"].forEachItem([&](const Value& m) {
    // The time comes first in the pair, so comparing two pairs goes by age.
    if (m["other"].stringValue() == kStranger) duplicates.push_back({m["time"].longLongValue(), m["message"].stringValue()});
  });
  ASSERT_EQ(duplicates.size(), 2u);
  // std::min on the pairs picks the smaller time and with it the id of the older message.
  const auto older = std::min(duplicates[0], duplicates[1]);
  EXPECT_EQ(call(kFirst, "DELETE", "/20001/pm/" + older.second).status(), "0");
  EXPECT_EQ(stored().count("20012:1"), 1u);
  const std::vector<std::string> left = ids(pageOf(kFirst, system));
  EXPECT_EQ(std::count(left.begin(), left.end(), older.second), 0);
  // The id exists, but in the first account's list. Under its own path the third account does not
  // find it.
  EXPECT_EQ(call(kThird, "DELETE", "/20003/pm/" + left[0]).status(), "404") << "another account's message";
  // Six at the start less the duplicate. The attempt of the third account must not have lowered
  // the number further.
  EXPECT_EQ(ids(pageOf(kFirst, system)).size(), 5u);
}

// Clients keep the avatars a reply names in their friend rows; a later run may listen on another
// download port, so no reply names a person's avatar with this run's port: each is a path on the
// download host, which serves it.
TEST_F(PersonalMessageServiceTest, RepliesNameAvatarsByTheirPathsOnTheDownloadHost) {
  std::vector<std::pair<std::string, std::string>> named;  // (where, what it names)
  // Friend entries are taken as they are, so each of them has to name a picture that downloads.
  // Messages without a picture are left out by collect().
  for (const auto& [friendId, entry] : friendsOf(kFirst)) named.emplace_back("friend " + friendId, entry["avatar"].stringValue());
  const auto collect = [&](const std::string& list, const Value& page) {
    page["messages"].forEachItem([&](const Value& m) {
      if (!m["entity"]["avatar"].stringValue().empty())
        named.emplace_back(list + " " + m["message"].stringValue(), m["entity"]["avatar"].stringValue());
    });
  };
  collect("message", pageOf(kFirst, "/20001/pm/enterprise/1/all?after=1&limit=500"));
  collect("system message", pageOf(kFirst, "/20001/pm/type?after=0&limit=40&message_type=1"));
  // Makes sure that every source contributed something, or the loop below could pass with nothing
  // to check. The match is on the start of the text, so "message " does not count the "system
  // message " entries.
  for (const char* kind : {"friend ", "message ", "system message "})
    EXPECT_TRUE(std::any_of(named.begin(), named.end(), [&](const auto& n) { return n.first.rfind(kind, 0) == 0; })) << kind;
  for (const auto& [where, what] : named) {
    SCOPED_TRACE(where + ": " + what);
    EXPECT_EQ(what.find("://"), std::string::npos) << "a whole address";
    int code = 0;
    // The address is formed with the download host of this run, as a client does when it has kept
    // nothing but the path.
    download(downloadURL(what), &code);
    EXPECT_EQ(code, 200);
  }
}

// A state kept by a run whose friend entries named avatars with that run's download port: at the
// next start every friend entry counts as changed, so a client's sync from the cursor it holds
// takes each again, with its picture's path; a later start serves them once only.
TEST_F(PersonalMessageServiceTest, FriendEntriesOfAStateKeptWithWholeAddressesAreServedAgainOnce) {
  const std::string stateFile = dir_ + "/state/demo-server.db";
  // Opened on a file so that the state can be changed between two runs of the server.
  startServer(stateFile);
  ASSERT_EQ(call(kFirst, "PUT", "/20001/friend/alias/f90001/20011", Value::dictionary({{"alias", Value("晓雨")}})).status(), "0");
  std::string cursor;
  const std::size_t friends = friendsOf(kFirst, "1", &cursor).size();
  // More than one is needed: a single entry served again could not be told from a change to one
  // friend.
  ASSERT_GT(friends, 1u);
  ASSERT_TRUE(friendsOf(kFirst, cursor).empty());
  // The server is closed before the test opens its state file, and the block below closes the
  // test's own handle before the next start.
  server_.reset();
  {
    std::string error;
    auto store = demo::DemoStore::open(stateFile, false, &error);
    ASSERT_TRUE(store) << error;
    Value kept = base::Json::parse(store->get("personal_messages").value_or(""));
    // Confirms that the running service writes this mark. If it did not, removing the key would
    // change nothing and the test would no longer imitate an older state.
    ASSERT_EQ(kept["pictures"].stringValue(), "paths");
    kept.removeKey("pictures");  // as a run before pictures were named by path kept it
    ASSERT_TRUE(store->put("personal_messages", base::Json::write(kept)));
  }
  startServer(stateFile);
  std::string next;
  // The cursor was up to date before the restart, with nothing behind it. The whole list coming
  // back is therefore due to the missing mark alone.
  const auto again = friendsOf(kFirst, cursor, &next);
  EXPECT_EQ(again.size(), friends);
  for (const auto& [friendId, entry] : again) {
    SCOPED_TRACE(friendId);
    EXPECT_EQ(entry["avatar"].stringValue().find("://"), std::string::npos);
  }
  EXPECT_EQ(again.at(kFriend)["alias"].stringValue(), "晓雨") << "the kept entry, not the sample's";
  // Kept with the mark at the next write; the start after serves nothing again.
  ASSERT_EQ(call(kFirst, "PUT", "/20001/friend/alias/f90001/20011", Value::dictionary({{"alias", Value("小雨")}})).status(), "0");
  // next is both the input and the output here. friendsOf() builds its request from it before it
  // stores the new cursor, so the order inside that function matters.
  friendsOf(kFirst, next, &next);
  startServer(stateFile);
  // The alias write had the state stored again with the mark, and next was taken after it, so this
  // start has nothing new to give.
  EXPECT_TRUE(friendsOf(kFirst, next).empty());
}

TEST_F(PersonalMessageServiceTest, BadRequestsChangeNothing) {
  struct Case {
    const char* name;
    std::string method;
    std::string path;
    std::string body;
    std::string status;
  };
  // All requests log in as the first account, so the rows with another account's path end in 403.
  // Malformed bodies, cursors and flags give 6.
  const Case cases[] = {
      {"another account's list", "GET", "/20002/pm/enterprise/1/all?after=1", "", "403"},
      {"a send as another account", "POST", "/20002/pm", R"({"content":[],"receivers":[20011],"type":0})", "403"},
      {"another account's friend write", "PUT", "/20003/friend/f90002", R"({"ustate":"0"})", "403"},
      {"another account's block", "PUT", "/20003/friend/shield/20012?status=0", "", "403"},
      {"a body that is not JSON", "POST", "/20001/pm", "receivers=20011", "6"},
      {"no receivers", "POST", "/20001/pm", R"({"content":[],"type":0})", "6"},
      {"an empty receiver list", "POST", "/20001/pm", R"({"content":[],"receivers":[],"type":0})", "6"},
      {"content not a list", "POST", "/20001/pm", R"({"content":"hi","receivers":[20011],"type":0})", "6"},
      {"a flag that is no number", "POST", "/20001/pm?flag=x", R"({"content":[],"receivers":[20011],"type":0})", "6"},
      {"a read mark without its list", "PUT", "/20001/pm", R"({"ids":["pm1"]})", "6"},
      {"a cursor that is no time", "GET", "/20001/pm/enterprise/1/all?before=abc", "", "6"},
      {"a friend write that is not JSON", "PUT", "/20001/friend/f90001", "ustate=2", "6"},
      {"contacts without their list", "POST", "/20001/invite/address_book?key=d&change=1", "{}", "6"},
      {"contacts with no change flag", "POST", "/20001/invite/address_book?key=d", R"({"addressBook":[]})", "6"},
      {"another account's contacts", "POST", "/20002/invite/address_book?key=d&change=0", R"({"addressBook":[]})",
       "403"},
      // The one good request of the table: contacts change no message.
      {"a replacing contacts upload", "POST", "/20001/invite/address_book?key=d&change=1",
       R"({"addressBook":[{"name":"张伟","mobile":"13900001111"}]})", "0"},
  };
  const std::size_t messages = server_->personalMessages()->messagesOf(kFirst).size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply reply = call(kFirst, c.method, c.path, c.body);
    // Refusals are told in the body. At the HTTP level each of these requests succeeds.
    EXPECT_EQ(reply.http, 200);
    EXPECT_EQ(reply.status(), c.status) << reply.body.description();
  }
  // The count before the loop is compared after all cases, so a message stored by any one of them
  // would show here.
  EXPECT_EQ(server_->personalMessages()->messagesOf(kFirst).size(), messages);
  EXPECT_TRUE(pushed_.empty());
  // One of the refused writes tried to set this side of the friendship to "0". It still reads "2"
  // in the owner's own list.
  EXPECT_EQ(friendsOf(kThird).at(kFirst)["ustate"].stringValue(), "2");
}

TEST_F(PersonalMessageServiceTest, CloseFriendInvitationsMarkTheFriendInvitedAndRefuseOtherCarriers) {
  const std::string path = std::string("/") + kFirst + "/sms/request";
  // A friend: the answer carries the entry, and the next friend list shows the invitation too.
  std::string cursor;
  friendsOf(kFirst, "1", &cursor);
  // With type "1" the "mobile" field holds a user id. The cases with type "0" below put a phone
  // number there.
  const Reply invited = call(kFirst, "POST", path, Value::dictionary({{"mobile", kFriend}, {"type", "1"}}));
  EXPECT_EQ(invited.status(), "0");
  EXPECT_EQ(invited.body["friend"]["friend"].stringValue(), kFriend);
  EXPECT_EQ(invited.body["friend"]["fsmsstate"].stringValue(), "1");
  EXPECT_FALSE(invited.body["friend"]["id"].stringValue().empty());
  // Fetched from the cursor taken before the invitation, so the entry has to count as changed and
  // not merely read differently.
  const auto changed = friendsOf(kFirst, cursor);
  ASSERT_EQ(changed.count(kFriend), 1u);
  EXPECT_EQ(changed.at(kFriend)["fsmsstate"].stringValue(), "1");

  struct Case {
    Value body;
    const char* status;
  };
  // Two numbers are accepted, one starting with 133 and one with 1349. 1340 is refused where 1349
  // passes, so the fourth digit counts there. 1891234567 has ten digits, one short of the others.
  // The last row uses a type other than "0" and "1".
  const std::vector<Case> cases = {
      {Value::dictionary({{"mobile", kStranger}, {"type", "1"}}), "404"},
      {Value::dictionary({{"mobile", kFirst}, {"type", "1"}}), "6"},
      {Value::dictionary({{"mobile", "13312345678"}, {"type", "0"}, {"alias", "王小明"}}), "0"},
      {Value::dictionary({{"mobile", "13491234567"}, {"type", "0"}, {"alias", "李"}}), "0"},
      {Value::dictionary({{"mobile", "13912345678"}, {"type", "0"}, {"alias", "张"}}), "6"},
      {Value::dictionary({{"mobile", "13401234567"}, {"type", "0"}, {"alias", "张"}}), "6"},
      {Value::dictionary({{"mobile", "1891234567"}, {"type", "0"}, {"alias", "张"}}), "6"},
      {Value::dictionary({{"mobile", "18912345678"}, {"type", "2"}}), "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.description());
    EXPECT_EQ(call(kFirst, "POST", path, c.body).status(), c.status);
  }
  // Wrapped in std::string so that the text goes out as it is. The overload for Value would write
  // it as a JSON string.
  EXPECT_EQ(call(kFirst, "POST", path, std::string("not json")).status(), "6");
  // Holds the two accepted numbers and none of the refused ones. The friend invited by user id is
  // not in it either.
  EXPECT_EQ(server_->personalMessages()->invitedNumbers(kFirst),
            (std::set<std::string>{"13312345678", "13491234567"}));
  // Another account's path is refused.
  EXPECT_EQ(call(kThird, "POST", path, Value::dictionary({{"mobile", kFriend}, {"type", "1"}})).status(), "403");

  // The rules page the invitation screen opens is on the download host.
  int code = 0;
  const std::string page = download(server_->downloadBase() + "/rules/sms.html", &code);
  EXPECT_EQ(code, 200);
  // The code alone would also fit an empty page, so a word of the rules and the HTML tag are
  // looked for as well.
  EXPECT_NE(page.find("密友"), std::string::npos);
  EXPECT_NE(page.find("<html"), std::string::npos);
}

}  // namespace
}  // namespace personal_message_service_test
