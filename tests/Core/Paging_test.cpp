// Paging state per list URL: the URL key, the rewrite of paging placeholders before a GET
// leaves, how replies move the state, sync URLs, and a list paged end to end over loopback.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResourceCalls.h"
#include "TabrinFoundation/TabrinCampusNetwork/URLRange.h"

namespace enginetest {
namespace paging_test {
namespace {

using base::Value;

// Checks how the engine keeps one paging state per list and uses it in both directions. Before a
// GET leaves, rewritePagingURL swaps placeholders such as before=0 or index=-1 for values from the
// state. When a reply arrives, setrequestURLRange moves the state and returns whether the list is
// to be refreshed. The state is found by the address without its paging parameters, so the pages
// of one list share it; a sync list also has its newest mark stored. The last two tests run the
// whole path against a loopback server.
std::shared_ptr<URLRange> makeRange(std::int64_t after, std::int64_t before, bool all,
                                    std::int64_t index = 0) {
  auto r = std::make_shared<URLRange>();
  r->after = after;
  r->before = before;
  r->all = all;
  r->index = index;
  return r;
}

Value reply(const char* json) { return base::Json::parse(json); }

// ---- URL key ----

TEST_F(EngineTest, URLKeyCutsOnlyAtPagingParameterNames) {
  struct Case {
    std::string url;
    std::string key;
  };
  const std::string b = "https://h:8443";
  const std::string mark = std::string("&") + kMark;
  // Names match in any letter case and only as whole parameter names. Other parameters stay in the
  // key, so type=2 keeps its own state, and a "?" or "&" with nothing left after it goes too.
  const std::vector<Case> cases = {
      {b + "/0/notice?after=0&limit=20" + mark, b + "/0/notice"},
      {b + "/0/notice?type=2&before=99", b + "/0/notice?type=2"},
      {b + "/0/notice?type=2&LIMIT=5", b + "/0/notice?type=2"},
      {b + "/0/rank?Index=3&pageSize=9", b + "/0/rank"},
      {b + "/0/notice", b + "/0/notice"},
      {b + "/0/notice?" + std::string(kMark), b + "/0/notice"},
      // the words as values, inside other names, or in the path are not paging parameters
      {b + "/0/search?keyword=after", b + "/0/search?keyword=after"},
      {b + "/0/search?keyword=index=2", b + "/0/search?keyword=index=2"},
      {b + "/0/search?pageindex=2&safter=1", b + "/0/search?pageindex=2&safter=1"},
      {b + "/0/Index/list", b + "/0/Index/list"},
      {b + "/0/beforehand?q=1&after=5", b + "/0/beforehand?q=1"},
      // a mark in other letter case still goes
      {b + "/0/x?" + base::uppercase(kMark), b + "/0/x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine_->removeVersionFromURLString(c.url), c.key) << c.url;
  }
  // The request key puts the method and a colon before the address.
  EXPECT_EQ(UpLoadResource::requestKey("GET", b + "/0/notice"), "GET:" + b + "/0/notice");
}

// ---- rewrite ----

struct RewriteCase {
  const char* name;
  std::shared_ptr<URLRange> range;  // stored under the list's key, or none
  std::string query;                // of the request
  std::string expected;             // query that goes out
};

TEST_F(EngineTest, PagingPlaceholdersAreReplacedFromTheState) {
  // With a stored index of 4, index=-1 goes out as 5; without a state it goes out as 0. after=0
  // becomes the stored newest mark, or 1 when that mark is 0. 9007199254740993 is 2^53 + 1, which
  // a double cannot hold, so it shows that marks stay 64-bit integers on the way.
  const std::vector<RewriteCase> cases = {
      {"next page number", makeRange(0, 0, false, 4), "?index=-1&limit=20", "?index=5&limit=20"},
      {"first page number", nullptr, "?index=-1&limit=20", "?index=0&limit=20"},
      {"index wins over after", makeRange(0, 0, false, 1), "?index=-1&after=0",
       "?index=2&after=0"},
      {"no newer mark yet", makeRange(0, 0, false), "?after=0&limit=20", "?after=1&limit=20"},
      {"newer than a 64-bit mark", makeRange(9007199254740993LL, 0, false), "?after=0",
       "?after=9007199254740993"},
      {"older than the oldest mark", makeRange(50, 20, false), "?before=0&limit=20",
       "?before=20&limit=20"},
      {"no oldest mark", makeRange(50, 0, false), "?before=0", "?before=0"},
      {"no state: as written", nullptr, "?before=0&limit=20", "?before=0&limit=20"},
      {"after=12 is not a reset", makeRange(5, 3, true), "?after=12", "?after=12"},
  };
  const std::string list = api("/0/feed");
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same list, so a null range must remove the state left by the case before.
    engine_->setURLRange(c.range, list);
    // Starts as true so that the check below proves the call itself cleared it.
    bool refused = true;
    EXPECT_EQ(engine_->rewritePagingURL(list + c.query, &refused), list + c.expected);
    EXPECT_FALSE(refused);
  }
}

TEST_F(EngineTest, NewestEntriesRequestResetsTheState) {
  const std::string list = api("/0/feed");
  for (const char* query : {"?after=1", "?after=1&limit=20"}) {
    SCOPED_TRACE(query);
    // The state is marked as read to its end, yet the request goes out unchanged: asking for the
    // newest entries starts the list over.
    auto range = makeRange(80, 40, true);
    engine_->setURLRange(range, list);
    bool refused = true;
    EXPECT_EQ(engine_->rewritePagingURL(list + query, &refused), list + query);
    // The test's own pointer is read here, so the engine must reset the stored object in place and
    // not swap in a new one.
    EXPECT_EQ(range->after, 0);
    EXPECT_EQ(range->before, 0);
    EXPECT_FALSE(range->all);
  }
}

TEST_F(EngineTest, SyncListStartsFromTheStoredMark) {
  const std::string list = api("/0/campus/school/time");
  // The template has %@ where the mark goes, but the stored mark is found under the address
  // without its query.
  engine_->addSyncURL(list + "?after=%@", "SELECT * FROM _school");
  store_->after[list] = "1717";
  // No state exists yet, so the mark comes from the store: after=0 goes out as after=1717 and the
  // limit stays. The second argument may be null when the caller does not need the refusal.
  EXPECT_EQ(engine_->rewritePagingURL(list + "?after=0&limit=50", nullptr),
            list + "?after=1717&limit=50");
  store_->localCopy = false;  // the list's table was emptied: start over
  // The stored 1717 is still there but is ignored. Using it with an empty table would leave out
  // the entries before it.
  EXPECT_EQ(engine_->rewritePagingURL(list + "?after=0", nullptr), list + "?after=1");
  engine_->removeSyncURL();
  store_->localCopy = true;
  // Once the registration is gone the list is an ordinary one, and the stored mark no longer
  // counts even with a local copy.
  EXPECT_EQ(engine_->rewritePagingURL(list + "?after=0", nullptr), list + "?after=1");
}

// ---- replies moving the state ----

TEST_F(EngineTest, MarkPagingFollowsTheReplies) {
  const std::string list = api("/0/feed");
  // First page: a new state, refresh.
  EXPECT_TRUE(engine_->setrequestURLRange(reply(R"({"status":"0","after":1717,"before":1690})"),
                                          list + "?after=1&limit=20"));
  // The same object is checked to the end of the test. Later replies change it in place, even the
  // one that starts the list afresh.
  auto range = engine_->urlRangeForKey(list);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->after, 1717);
  EXPECT_EQ(range->before, 1690);
  // The limit is taken from the request's query, since the reply has none.
  EXPECT_EQ(range->limit, 20);
  // Older entries: before moves back, after stays, no refresh.
  EXPECT_FALSE(engine_->setrequestURLRange(reply(R"({"before":"1650","after":"1689"})"),
                                           list + "?before=1690&limit=20"));
  // The reply's own after of 1689 is ignored, because an older page says nothing about the newest
  // entry. Its marks are strings and are read as numbers.
  EXPECT_EQ(range->after, 1717);
  EXPECT_EQ(range->before, 1650);
  // Newer entries joining what was read: after moves, no refresh.
  EXPECT_FALSE(engine_->setrequestURLRange(reply(R"({"after":1800,"before":1700})"),
                                           list + "?after=1717"));
  // The reply reaches back to 1700, which is not past the stored newest mark of 1717, so nothing
  // is missing between the two. Only after moves, and the oldest mark stays at 1650.
  EXPECT_EQ(range->after, 1800);
  EXPECT_EQ(range->before, 1650);
  // Newer entries with a gap: the list starts afresh.
  EXPECT_TRUE(engine_->setrequestURLRange(reply(R"({"page":{"after":1900,"before":1850}})"),
                                          list + "?after=1800"));
  // The reply reaches back only to 1850 while the stored newest mark was 1800. Entries between
  // them may be missing, so both marks are replaced and the older part is paged again.
  EXPECT_EQ(range->after, 1900);
  EXPECT_EQ(range->before, 1850);
  EXPECT_FALSE(range->all);
  // An older-entries request that found nothing ends the list.
  engine_->setrequestURLRange(reply(R"({"after":1849,"before":0})"), list + "?before=1850");
  // The end shows in the reply's before of 0.
  EXPECT_TRUE(range->all);
}

TEST_F(EngineTest, PagingMembersAreFoundOneLevelDownButNotInLists) {
  const std::string a = api("/0/a"), b = api("/0/b");
  // The marks may sit in an object directly under the reply, whatever its name.
  EXPECT_TRUE(engine_->setrequestURLRange(reply(R"({"status":"0","data":{"after":12}})"), a));
  EXPECT_EQ(engine_->urlRangeForKey(a)->after, 12);
  // An after inside a list element belongs to that entry and not to the page, so it must not
  // create a state.
  EXPECT_FALSE(engine_->setrequestURLRange(reply(R"({"status":"0","list":[{"after":12}]})"), b));
  EXPECT_FALSE(engine_->urlRangeForKey(b)) << "nothing to store without paging members";
  // A reply without paging members ends a list that has a state.
  engine_->setURLRange(makeRange(5, 2, false), b);
  engine_->setrequestURLRange(reply(R"({"status":"0"})"), b);
  // Without marks there is no position to go on from, so the list counts as read to its end.
  EXPECT_TRUE(engine_->urlRangeForKey(b)->all);
}

TEST_F(EngineTest, PageNumberPagingStepsBackOnAShortPage) {
  const std::string list = api("/0/rank");
  EXPECT_TRUE(engine_->setrequestURLRange(reply(R"({"status":"0","rank":{"total":45}})"),
                                          list + "?index=0&limit=20"));
  EXPECT_EQ(engine_->urlRangeForKey(list)->index, 0);
  // Page 2 at 20 per page covers entries 41 to 60, but the total is 45. The state goes back to 1,
  // so the next index=-1 asks for page 2 again and picks up entries added since.
  engine_->setrequestURLRange(reply(R"({"status":"0","rank":{"total":45}})"),
                              list + "?index=2&limit=20");
  EXPECT_EQ(engine_->urlRangeForKey(list)->index, 1) << "page 2 was short: ask for it again";
  engine_->setrequestURLRange(reply(R"({"status":"0","x":1,"rank":{"total":60}})"),
                              list + "?index=2&pageSize=20");
  // With a total of 60 page 2 is full, so the state stays on it and the next request is page 3.
  // pageSize counts the same as limit.
  EXPECT_EQ(engine_->urlRangeForKey(list)->index, 2);
  // Without limit or pageSize nothing moves.
  EXPECT_FALSE(engine_->setrequestURLRange(reply(R"({"rank":{"total":1}})"), list + "?index=0"));
  EXPECT_EQ(engine_->urlRangeForKey(list)->index, 2);
  // Without a state, a later page stores nothing.
  const std::string other = api("/0/other");
  engine_->setrequestURLRange(reply(R"({"rank":{"total":45}})"), other + "?index=2&limit=20");
  // Only the first page may open a state. One made from page 2 would claim that the pages before
  // it had been read.
  EXPECT_FALSE(engine_->urlRangeForKey(other));
}

TEST_F(EngineTest, SyncListStoresNewMarksAndEndsWhenTheMarkStands) {
  const std::string list = api("/0/campus/school/time");
  engine_->addSyncURL(list + "?after=%@", "SELECT * FROM _school");
  engine_->setURLRange(makeRange(100, 0, false), list);

  // The mark moves from 100 to 150, so it is stored and the list stays open. A sync list returns
  // false here, as its new entries call for no refresh.
  EXPECT_FALSE(engine_->setrequestURLRange(reply(R"({"after":150})"), list + "?after=100"));
  EXPECT_EQ(store_->after[list], "150");
  EXPECT_FALSE(engine_->urlRangeForKey(list)->all);

  // Counted before the second reply, to show that an unchanged mark writes nothing.
  std::size_t saves = store_->savedRows().size();
  engine_->setrequestURLRange(reply(R"({"after":150})"), list + "?after=150");
  EXPECT_TRUE(engine_->urlRangeForKey(list)->all) << "nothing newer arrived";
  EXPECT_EQ(store_->savedRows().size(), saves) << "no row written";
  // The registration row carried the key and the query.
  EXPECT_EQ(store_->verify[list], "SELECT * FROM _school");
}

// ---- end to end ----

TEST_F(EngineTest, AListIsPagedToItsEndOverLoopback) {
  std::vector<std::string> bodies = {
      R"({"status":"0","after":1717,"before":1690,"items":[1,2]})",  // newest page
      R"({"status":"7","msg":"busy"})",                             // a failed page
      R"({"status":"0","after":1689,"before":1650,"items":[3]})",    // older page
      R"({"status":"0","after":1649,"before":0,"items":[]})",        // nothing older
  };
  std::atomic<std::size_t> next{0};
  route("GET", "/{uid}/feed", [&](const RecordedRequest&, const DemoServer::Params&) {
    // The index is capped at the last body, so an unexpected extra request gets that reply again
    // and does not read past the vector.
    return DemoReply::json(bodies[std::min(next++, bodies.size() - 1)]);
  });
  const std::string list = api("/" + account_.userId + "/feed");
  // Sends one request and waits for one more result than before. Requests never overlap, so the
  // last result is the answer to this one.
  auto ask = [&](const std::string& query, int type) {
    std::size_t before = results().size();
    EXPECT_TRUE(engine_->sendRequest(Value(list + query), type));
    EXPECT_TRUE(waitForResults(before + 1));
    settle();
    return results().back();
  };

  Result first = ask("?after=1&limit=20", 1);
  // The result is the reply's status as a number: 0 here, and 7 for the failed page below.
  EXPECT_EQ(first.result, 0);
  EXPECT_EQ(first.arg["refresh_flag"].stringValue(), "1");
  // The address in the result is the list's key, without the query that was sent.
  EXPECT_EQ(first.arg["VxUploadModule_url"].stringValue(), list);

  Result failed = ask("?before=0&limit=20", 2);
  EXPECT_EQ(failed.result, 7);
  EXPECT_EQ(failed.arg["msg"].stringValue(), "busy");
  EXPECT_EQ(failed.arg["refresh_flag"].stringValue(), "0");
  EXPECT_FALSE(engine_->urlRangeForKey(list)->all) << "a failed page does not end the list";

  Result older = ask("?before=0&limit=20", 3);
  EXPECT_EQ(older.result, 0);
  EXPECT_EQ(older.arg["refresh_flag"].stringValue(), "0");
  Result last = ask("?before=0&limit=20", 4);
  EXPECT_EQ(last.result, 0);
  EXPECT_TRUE(engine_->urlRangeForKey(list)->all);

  // Three requests were written with before=0, but the server sees 1690, 1690 and 1650. The failed
  // page did not move the mark, and the reply to the third request moved it to 1650.
  auto sent = server_->requests();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].queryValue("after"), "1");
  EXPECT_EQ(sent[1].queryValue("before"), "1690");
  EXPECT_EQ(sent[2].queryValue("before"), "1690") << "the failed page is asked again";
  EXPECT_EQ(sent[3].queryValue("before"), "1650");

  // Read to its end: answered at once, with no request, naming the request it answers so
  // that a screen matching results to its requests ends its load-more on it.
  Result done = ask("?before=0&limit=20", 5);
  EXPECT_EQ(done.type, 5);
  EXPECT_EQ(done.result, 0);
  EXPECT_EQ(done.arg["VxUploadModule_url"].stringValue(), list);
  // The address is given as the caller wrote it, placeholder included, since that is the one a
  // screen can compare with its own request.
  EXPECT_EQ(done.arg["VxUploadModule_requestUrl"].stringValue(), list + "?before=0&limit=20");
  EXPECT_EQ(done.arg["refresh_flag"].stringValue(), "0");
  EXPECT_TRUE(UpLoadResource::isCompleteListAnswer(done.arg));
  EXPECT_FALSE(UpLoadResource::isCompleteListAnswer(last.arg)) << "a reply from the server is no such answer";
  // Still four requests: the fifth question was answered from the state and never reached the
  // server.
  EXPECT_EQ(server_->requests().size(), 4u);
  EXPECT_EQ(engine_->pendingRequestCount(), 0u);
}

TEST_F(EngineTest, SyncListFetchesPagesUntilTheMarkStands) {
  // Both replies carry the mark 150. The first moves it there and the second leaves it, which is
  // what ends the loop.
  std::vector<std::string> bodies = {R"({"status":"0","after":150,"items":[1]})",
                                     R"({"status":"0","after":150,"items":[]})"};
  std::atomic<std::size_t> next{0};
  route("GET", "/0/campus/school/time", [&](const RecordedRequest&, const DemoServer::Params&) {
    return DemoReply::json(bodies[std::min(next++, bodies.size() - 1)]);
  });
  auto handler = base::make<CampusMessageHandle>();  // the bus holds it weakly
  Global::registerMessageHandle(handler);
  const std::string list = api("/0/campus/school/time");
  engine_->addSyncURL(list + "?after=%@", "SELECT * FROM _school");

  constexpr int kSchoolType = 700001;  // a plain-GET type of the core dispatcher
  // A single message is sent, yet two results are expected: the registered handler asks for the
  // second page itself when the first has arrived.
  Global::sendMessage(kSchoolType, Value(list + "?after=0&limit=50"));
  ASSERT_TRUE(waitForResults(2));
  // Gives an unwanted third request time to show up before the requests are counted.
  settle();

  auto sent = server_->requests();
  ASSERT_EQ(sent.size(), 2u) << "the continuation stops once the mark stands";
  // No mark is stored for this list yet, so after=0 goes out as 1. The continuation then uses the
  // 150 from the first reply and keeps the limit of 50.
  EXPECT_EQ(sent[0].queryValue("after"), "1");
  EXPECT_EQ(sent[1].queryValue("after"), "150");
  EXPECT_EQ(sent[1].queryValue("limit"), "50");
  EXPECT_EQ(store_->after[list], "150");
  ASSERT_EQ(results().size(), 2u);
  for (const Result& r : results()) {
    // The continuation runs under the type of the first request, so a receiver gets all pages of
    // the list as one kind of result.
    EXPECT_EQ(r.type, kSchoolType);
    EXPECT_EQ(r.arg["refresh_flag"].stringValue(), "0");
  }
  EXPECT_TRUE(engine_->urlRangeForKey(list)->all);
}

}  // namespace
}  // namespace paging_test
}  // namespace enginetest
