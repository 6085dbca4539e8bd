// Reply handling: the result code of a reply, and the result of every way a request ends
// (a reply object, a body that is no JSON object, an HTTP error, a rejected login, no answer).
#include <set>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "Platform/Base/Json.h"

namespace enginetest {
namespace replies_test {
namespace {

// resultCodeForReply is called directly, without a server or an engine. A text status that spells
// a whole int comes back as that int, so "12" gives 12; the other shapes in the table fall to -1,
// the same value a failed request ends with.
TEST(ReplyResultCode, OnlyTheTextZeroIsSuccessAndWholeNumbersAreKept) {
  struct Case {
    const char* reply;
    int code;
  };
  // 2147483647 is the largest 32-bit int and is kept, while 99999999999 must not be cut down to
  // some other number. The near misses matter because a lenient conversion such as atoi would read
  // "00" and "0 " as 0, and those replies would then count as success.
  const std::vector<Case> cases = {
      {R"({"status":"0"})", 0},
      {R"({"status":"12"})", 12},
      {R"({"status":"-3"})", -3},
      {R"({"status":"2147483647"})", 2147483647},
      {R"({"status":"99999999999"})", -1},  // no int
      {R"({"status":"00"})", -1},
      {R"({"status":"0 "})", -1},
      {R"({"status":" 1"})", -1},
      {R"({"status":"+1"})", -1},
      {R"({"status":"1.5"})", -1},
      {R"({"status":"12abc"})", -1},
      {R"({"status":"ok"})", -1},
      {R"({"status":""})", -1},
      {R"({"status":null})", -1},
      {R"({"status":0})", -1},  // the API's status is text
      {R"({"status":12})", -1},
      {R"({"msg":"no status"})", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpLoadResource::resultCodeForReply(base::Json::parse(c.reply)), c.code) << c.reply;
  }
}

TEST_F(EngineTest, ReplyObjectIsBroadcastWithItsStatusAndMembers) {
  routeJson("GET", "/ok", R"({"status":"0","list":[1,2,3],"n":"x"})");
  routeJson("GET", "/busy", R"({"status":"12","msg":"稍后再试"})");
  routeJson("GET", "/bare", R"({"msg":"no status"})");
  // The types 1, 2 and 3 serve as labels: results are looked up by type below, so the order in
  // which the replies arrive does not matter.
  ASSERT_TRUE(engine_->sendRequest(base::Value(api("/ok")), 1));
  ASSERT_TRUE(engine_->sendRequest(base::Value(api("/busy")), 2));
  ASSERT_TRUE(engine_->sendRequest(base::Value(api("/bare")), 3));
  ASSERT_TRUE(waitForResults(3));
  settle();

  std::map<int, Result> byType;
  for (const Result& r : results()) byType.emplace(r.type, r);
  const base::Value ok = byType.at(1).arg;
  EXPECT_EQ(byType.at(1).result, 0);
  EXPECT_EQ(ok["list"].count(), 3u);
  EXPECT_EQ(ok["n"].stringValue(), "x");
  EXPECT_EQ(ok["status"].stringValue(), "0");
  EXPECT_EQ(ok["VxUploadModule_url"].stringValue(), api("/ok"));
  EXPECT_TRUE(ok["refresh_flag"].isString());
  EXPECT_EQ(ok["VxUploadModule_requestUrl"].stringValue(), api("/ok")) << "the URL as it was asked for";
  EXPECT_FALSE(ok["key_task"].isPresent()) << "no key_task for a plain request";
  // Each numbered as it went out: a number of its own, none past the latest.
  std::set<long long> sent;
  // lastSentOrder is read after all three requests went out, so it is an upper bound for each of
  // them. The set then shows that no two share a number.
  for (int type : {1, 2, 3}) {
    const long long order = byType.at(type).arg[UpLoadResource::kKeySentOrder].longLongValue();
    EXPECT_GT(order, 0) << type;
    EXPECT_LE(order, UpLoadResource::lastSentOrder()) << type;
    sent.insert(order);
  }
  EXPECT_EQ(sent.size(), 3u);
  // The seven are the reply's own status, list and n, plus four added to it: VxUploadModule_url,
  // refresh_flag, VxUploadModule_requestUrl and the sent order. Any further member added to a
  // result changes this count.
  EXPECT_EQ(ok.count(), 7u) << "nothing else";

  // A status other than "0" changes the result code but does not drop the reply: msg still reaches
  // the receiver, both for code 12 and for the reply that has no status and ends with -1.
  EXPECT_EQ(byType.at(2).result, 12);
  EXPECT_EQ(byType.at(2).arg["msg"].stringValue(), "稍后再试");
  EXPECT_EQ(byType.at(3).result, -1);
  EXPECT_EQ(byType.at(3).arg["msg"].stringValue(), "no status");
}

// One row pairs what the server answers with what the broadcast must hold. With errorCode -1 the
// error member is expected to be absent, so domain is not compared and stays empty.
struct FailureCase {
  const char* name;
  std::string path;
  int httpStatus;      // what the server answers (0: no answer in time)
  std::string body;
  int httpCode;        // expected "VxUploadModule_httpcode"
  int errorCode;       // expected code of "VxUploadModule_netWorkError", -1 when absent
  std::string domain;  // expected domain when present
};

// HTTP 200 is not enough for success: three of the four cases answer 200 and still end with -1. A
// body that is no JSON object gives the parse error, and an empty one gives code 8. The 500 answer
// carries a readable status "500", yet its result is -1 and the cause is found in the HTTP code.
TEST_F(EngineTest, EveryFailedEndGivesMinusOneWithItsCause) {
  const std::vector<FailureCase> cases = {
      {"not JSON", "/html", 200, "<html>oops</html>", 200, UpLoadResource::kParseErrorCode,
       UpLoadResource::kParseErrorDomain},
      {"a JSON list", "/list", 200, "[1,2]", 200, UpLoadResource::kParseErrorCode,
       UpLoadResource::kParseErrorDomain},
      {"server error", "/boom", 500, R"({"status":"500"})", 500, -1, ""},
      {"empty answer", "/empty", 200, "", 200, 8, "NetErrorDomain"},
  };
  for (const FailureCase& c : cases) {
    // Each route holds its own copy of the case, so the handler does not depend on the lifetime of
    // the local vector.
    route("GET", c.path, [c](const RecordedRequest&, const DemoServer::Params&) {
      DemoReply reply = DemoReply::json(c.body, c.httpStatus ? c.httpStatus : 200);
      return reply;
    });
  }
  int type = 0;
  for (const FailureCase& c : cases) {
    ASSERT_TRUE(engine_->sendRequest(base::Value(api(c.path)), ++type));
  }
  ASSERT_TRUE(waitForResults(cases.size()));
  settle();

  std::map<int, Result> byType;
  for (const Result& r : results()) byType.emplace(r.type, r);
  // The count restarts so that this loop gives each case the type it was sent with: the first is
  // 1, the fourth is 4. Both loops must walk the cases in the same order.
  type = 0;
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Result& r = byType.at(++type);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.arg["VxUploadModule_url"].stringValue(), api(c.path));
    EXPECT_EQ(r.arg["VxUploadModule_httpcode"].intValue(), c.httpCode);
    base::Value error = r.arg["VxUploadModule_netWorkError"];
    if (c.errorCode < 0) {
      EXPECT_FALSE(error);
    } else {
      EXPECT_EQ(error["code"].intValue(), c.errorCode);
      EXPECT_EQ(error["domain"].stringValue(), c.domain);
      EXPECT_FALSE(error["description"].stringValue().empty());
    }
    EXPECT_FALSE(r.arg["key_task"]);
  }
  EXPECT_EQ(engine_->pendingRequestCount(), 0u) << "each failed request can be asked again";
}

TEST_F(EngineTest, NoAnswerInTimeIsAFailureWithoutHttpCode) {
  route("GET", "/late", [](const RecordedRequest&, const DemoServer::Params&) {
    DemoReply reply = DemoReply::json(R"({"status":"0"})");
    reply.delaySeconds = 8;
    return reply;
  });
  // The limit of 2 is set before sending and ends the request long before the answer, held back
  // for 8 seconds, could arrive with its status "0".
  engine_->setRequestTimeout(2);
  ASSERT_TRUE(engine_->sendRequest(base::Value(api("/late")), 4));
  ASSERT_TRUE(waitForResults(1));
  const Result& r = results()[0];
  EXPECT_EQ(r.result, -1);
  EXPECT_EQ(r.arg["VxUploadModule_httpcode"].intValue(), 0);
  // Code 2 tells a timeout apart from the empty answer, which has code 8.
  EXPECT_EQ(r.arg["VxUploadModule_netWorkError"]["code"].intValue(), 2);
  EXPECT_EQ(r.arg["VxUploadModule_url"].stringValue(), api("/late"));
}

// The route itself would answer status "0", so the -1 and the 401 come from the login check and
// not from the reply.
TEST_F(EngineTest, RejectedLoginIsAFailureWith401) {
  routeJson("GET", "/{uid}/profile", R"({"status":"0"})");
  engine_->setPassword("wrong-password");
  ASSERT_TRUE(engine_->sendRequest(base::Value(api("/" + account_.userId + "/profile")), 9));
  ASSERT_TRUE(waitForResults(1));
  EXPECT_EQ(results()[0].result, -1);
  EXPECT_EQ(results()[0].arg["VxUploadModule_httpcode"].intValue(), 401);
  // A single recorded request that already has the Authorization header shows two things: the
  // credentials did not wait for a challenge, and the rejection was not followed by a second try.
  ASSERT_EQ(server_->requests().size(), 1u) << "credentials go on the first attempt";
  EXPECT_NE(server_->requests()[0].header("Authorization"), "");
}

}  // namespace
}  // namespace replies_test
}  // namespace enginetest
