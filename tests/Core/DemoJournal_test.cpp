// The demo server's journal of writes on a state file: a request body is read only within its
// limit (an upload within its own), an entry keeps of a request what its route read, a write
// whose entry cannot be written fails instead of being answered as kept, and two writes at once
// are journaled in the order they changed the services, so that both play again after a
// restart.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoStore.h"

namespace demo_journal_test {
namespace {

using base::Value;

constexpr const char* kUser = "20001";
constexpr const char* kPassword = "demo-apple-11";

struct Answer {
  int status = 0;
  Value body;
};

class DemoJournalTest : public testsupport::DemoServiceTest {
 protected:
  std::string stateFile() const { return dir_ + "/state/demo-server.db"; }

  static Answer send(net::HttpClient& client, const std::string& url, const std::string& method,
                     const std::string& body = std::string(), const std::string& contentType = "application/json") {
    auto r = net::HttpRequest::create(url);
    r->setMethod(method);
    r->setCredentials(kUser, kPassword);
    if (!body.empty()) {
      r->setHeader("Content-Type", contentType);
      r->setBody(body);
    }
    client.startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString())};
  }
  Answer send(const std::string& method, const std::string& path, const std::string& body = std::string()) {
    return send(*client_, server_->apiBase() + path, method, body);
  }
  Answer uploadOf(std::size_t bytes) {
    auto r = net::HttpRequest::create(server_->apiBase() + "/20001/file");
    r->setMethod("POST");
    r->setCredentials(kUser, kPassword);
    const Value item = Value::dictionary({{"parent_id", "2"}, {"name", "大文件.bin"}, {"type", 2}});
    r->addData("json", base::Json::write(Value::dictionary({{"syncFiles", Value::array({item})}})), "application/json");
    r->addData("file", std::string(bytes, 'u'), "application/octet-stream", "大文件.bin");
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString())};
  }
  // The journal's entries as the file holds them, oldest first.
  std::vector<Value> journal() {
    std::string error;
    auto store = demo::DemoStore::open(stateFile(), false, &error);
    EXPECT_TRUE(store) << error;
    std::vector<Value> entries;
    if (store)
      for (const std::string& text : store->journal()) entries.push_back(base::Json::parse(text));
    return entries;
  }
  std::string worn() { return get("/20001/credit/enter")["creditManage"]["honorary_title"].stringValue(); }
  std::string betOn74022() { return get("/20001/pk/74022")["competeInfo"]["messageInfo"]["4"].stringValue(); }
};

TEST_F(DemoJournalTest, ABodyIsReadWithinItsLimitAndAnUploadWithinItsOwn) {
  startServer(stateFile());
  const std::size_t limit = demo::DemoServer::kBodyLimit;
  const struct {
    const char* what;
    std::function<Answer()> send;
    int status;
  } cases[] = {
      {"a write's body within the limit",
       [&] { return send("PUT", "/20001/notice", R"({"notices":[{"id":"1"}],"pad":")" + std::string(limit / 2, 'p') + "\"}"); },
       200},
      {"a write's body past the limit", [&] { return send("PUT", "/20001/notice", std::string(limit + 1, ' ')); }, 413},
      {"a body past the limit to a route that reads none",
       [&] { return send("POST", "/20001/commodity/7002/buy?credit=300", std::string(3 * limit, 'x')); }, 413},
      {"an upload past the body limit", [&] { return uploadOf(limit + limit / 2); }, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.send().status, c.status);
  }
  EXPECT_EQ(get("/20001/commodity/honorary?after=1&limit=50").description().find("7002"), std::string::npos)
      << "the refused purchase was not made";
}

TEST_F(DemoJournalTest, AnEntryKeepsWhatItsRouteReadAndPlaysAgain) {
  startServer(stateFile());
  // The purchase reads its query alone; the notices' delete its body.
  const std::string padding(demo::DemoServer::kBodyLimit - 16, 'x');
  ASSERT_EQ(send("POST", "/20001/commodity/7002/buy?credit=300", padding).body["status"].stringValue(), "0");
  const std::string deletion = R"({"notices":[{"id":"1"}]})";
  ASSERT_EQ(send("PUT", "/20001/notice", deletion).body["status"].stringValue(), "0");
  server_.reset();

  const std::vector<Value> entries = journal();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["path"].stringValue(), "/20001/commodity/7002/buy");
  EXPECT_EQ(entries[0]["body"].stringValue(), "") << "a body its route never read is not kept";
  EXPECT_EQ(entries[1]["path"].stringValue(), "/20001/notice");
  EXPECT_NE(entries[1]["body"].stringValue(), "");
  const long long stateBytes = static_cast<long long>(base::FileUtil::readFile(stateFile()).value_or("").size() +
                                                      base::FileUtil::readFile(stateFile() + "-wal").value_or("").size());
  EXPECT_LT(stateBytes, static_cast<long long>(padding.size()));

  startServer(stateFile());
  EXPECT_NE(get("/20001/commodity/honorary?after=1&limit=50").description().find("7002"), std::string::npos);
  EXPECT_EQ(get("/20001/notice?type=1").description().find("\"id\":\"1\""), std::string::npos) << "deleted";
}

TEST_F(DemoJournalTest, AWriteWhoseEntryCannotBeWrittenFails) {
  startServer(stateFile());
  // Text that is not UTF-8 in the query has no form in the journal: refused before it is made.
  EXPECT_EQ(send("POST", "/20001/pk/74022/20012/bet?bet_score=100&note=%FF%FE").status, 500);
  EXPECT_NE(betOn74022(), "20012") << "not made";

  // The state file locked by another writer: the journal cannot take the entry.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(stateFile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(send("PUT", "/20001/commodity/7004/put").status, 500) << "answered as failed, never as kept";
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(send("POST", "/20001/pk/74022/20012/bet?bet_score=100").body["status"].stringValue(), "0");
  startServer(stateFile());
  EXPECT_EQ(betOn74022(), "20012") << "the write that was kept";
}

// A title bought and, the moment the purchase is made, worn: the wear can only follow the
// purchase, and the journal must hold them in that order, else the wear is refused when played
// again. Each wear is sent again and again from a second connection until the store takes it.
TEST_F(DemoJournalTest, TwoWritesAtOnceAreJournaledInTheOrderTheyWereMade) {
  startServer(stateFile());
  const struct {
    const char* id;
    const char* price;
    const char* name;
  } titles[] = {{"7002", "300", "学霸"}, {"7003", "500", "校园之星"}};
  const std::string api = server_->apiBase();
  for (const auto& title : titles) {
    SCOPED_TRACE(title.id);
    std::atomic<bool> bought{false};
    std::thread buyer([&] {
      net::HttpClient client;
      client.setExtraCaFile(server_->caCertPath());
      // A large body, which a route that reads none never needed.
      const Answer answer = send(client, api + "/20001/commodity/" + title.id + "/buy?credit=" + title.price, "POST",
                                 std::string(demo::DemoServer::kBodyLimit - 16, 'b'));
      EXPECT_EQ(answer.body["status"].stringValue(), "0");
      bought = true;
    });
    bool worn = false;
    for (int attempt = 0; attempt < 100000 && !worn; ++attempt) {
      const bool last = bought.load();
      worn = send("PUT", std::string("/20001/commodity/") + title.id + "/put").body["status"].stringValue() == "0";
      if (last && !worn) break;  // the purchase was answered and the title is still not wearable
    }
    buyer.join();
    EXPECT_TRUE(worn);
  }
  server_.reset();
  std::vector<std::string> order;
  for (const Value& entry : journal()) order.push_back(entry["method"].stringValue() + " " + entry["path"].stringValue());
  EXPECT_EQ(order, (std::vector<std::string>{"POST /20001/commodity/7002/buy", "PUT /20001/commodity/7002/put",
                                             "POST /20001/commodity/7003/buy", "PUT /20001/commodity/7003/put"}));
  startServer(stateFile());
  EXPECT_EQ(worn(), "校园之星");
}

}  // namespace
}  // namespace demo_journal_test
