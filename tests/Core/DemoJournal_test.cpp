// The demo server's journal of writes on a state file: a request body is read only within its
// limit (an upload within its own), and a request is judged on its head, its body refused
// unread (no credentials, a length past the limit), an entry keeps of a request what its route read, a write
// whose entry cannot be written fails instead of being answered as kept, and two writes at once
// are journaled in the order they changed the services, so that both play again after a
// restart.
#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Testing/WaitCeiling.h"
#include "tests/support/DemoServiceTest.h"
#include "tests/support/RawClients.h"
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


// A TLS connection of its own to the API host, written and read byte for byte: a request can
// be sent in part and its answer read, as no client library lets a test do.
class RawTls {
 public:
  explicit RawTls(int port) : fd_(testsupport::connectTo(port)), ctx_(SSL_CTX_new(TLS_client_method())) {
    // Every read and write is bounded: a server that waits for the rest of a body fails the
    // case instead of holding the test.
    const double ceiling = base::test::waitCeiling(10);
    timeval limit{static_cast<time_t>(ceiling), 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ssl_ = SSL_new(ctx_);
    SSL_set_fd(ssl_, fd_);
    connected_ = SSL_connect(ssl_) == 1;
  }
  ~RawTls() {
    SSL_free(ssl_);
    SSL_CTX_free(ctx_);
    ::close(fd_);
  }
  bool connected() const { return connected_; }
  bool send(const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      const int n = SSL_write(ssl_, bytes.data() + done, static_cast<int>(std::min<std::size_t>(bytes.size() - done, 1 << 20)));
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  // What the server sends until it ends the connection (or a read times out).
  std::string readToClose() {
    std::string answer;
    char buf[16 * 1024];
    for (;;) {
      const int n = SSL_read(ssl_, buf, sizeof buf);
      if (n <= 0) break;
      answer.append(buf, static_cast<std::size_t>(n));
    }
    return answer;
  }

 private:
  int fd_;
  SSL_CTX* ctx_;
  SSL* ssl_ = nullptr;
  bool connected_ = false;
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

TEST_F(DemoJournalTest, ARequestIsJudgedByItsHeadAndARefusedBodyIsNeverRead) {
  startServer(stateFile());
  const unsigned long long MB = 1ull << 20;
  const std::string right = "Basic " + base::Crypto::base64Encode("20002:demo-pear-22");
  const std::string wrong = "Basic " + base::Crypto::base64Encode("20002:not-the-password");
  const std::string boundary = "limits-boundary";
  // A multipart upload of `bytes` into the outbox, as the client sends one.
  const auto form = [&](std::size_t bytes) {
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"json\"\r\n\r\n" +
           R"({"syncFiles":[{"parent_id":"2","name":"big.bin","type":2}]})" + "\r\n--" + boundary +
           "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"big.bin\"\r\n"
           "Content-Type: application/octet-stream\r\n\r\n" +
           std::string(bytes, 'b') + "\r\n--" + boundary + "--\r\n";
  };
  const struct {
    const char* what;
    const char* path;
    std::string credentials;
    unsigned long long declared;  // the body's length as the head gives it
    std::string body;             // sent whole; else only the first 64 KB of `declared`
    int status;
  } cases[] = {
      {"a route's body of 300 MB without credentials", "/20002/campus/balloon/start", "", 300 * MB, "", 401},
      {"a route's body of 300 MB with a wrong password", "/20002/campus/balloon/start", wrong, 300 * MB, "", 401},
      {"a route's body of 300 MB signed in", "/20002/campus/balloon/start", right, 300 * MB, "", 413},
      {"a route's body of 3 MB signed in (past its 2 MB)", "/20002/campus/balloon/start", right, 3 * MB, "", 413},
      {"a route's small body signed in", "/20002/campus/balloon/start", right, 0, "{}", 200},
      {"an upload of 300 MB without credentials", "/20002/file", "", 300 * MB, "", 401},
      {"an upload past the upload limit signed in", "/20002/file", right, demo::DemoServer::kUploadLimit + 1, "", 413},
      {"an upload of 3 MB signed in", "/20002/file", right, 0, form(3 * MB), 200},
      // A form to any other route (a theater video with its fields) is held in memory: read only
      // once signed in, up to the form limit.
      {"a form of 300 MB without credentials", "/20002/movie/video", "", 300 * MB, "", 401},
      {"a form past the form limit signed in", "/20002/movie/video", right, demo::DemoServer::kFormLimit + 1, "", 413},
      {"a form of 5 MB signed in (past the body limit)", "/20002/movie/video", right, 0, form(5 * MB), 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_->clearRequests();
    RawTls tls(server_->httpsPort());
    ASSERT_TRUE(tls.connected());
    const bool whole = !c.body.empty();
    const bool multipart = std::string(c.path) != "/20002/campus/balloon/start";
    const std::string type = multipart ? "multipart/form-data; boundary=" + boundary : "application/json";
    std::string head = std::string("POST ") + c.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + type +
                       "\r\nContent-Length: " + std::to_string(whole ? c.body.size() : c.declared) + "\r\n";
    if (!c.credentials.empty()) head += "Authorization: " + c.credentials + "\r\n";
    ASSERT_TRUE(tls.send(head + "Connection: close\r\n\r\n" + (whole ? c.body : std::string(64 * 1024, 'x'))));
    // A refusal comes while nearly all of the body is still unsent: judged by the head alone.
    const std::string answer = tls.readToClose();
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + std::to_string(c.status)) << answer.substr(0, 300);
    const std::vector<demo::RecordedRequest> seen = server_->requests();
    ASSERT_EQ(seen.size(), 1u);
    if (!whole) {
      EXPECT_TRUE(seen[0].body.empty() && seen[0].parts.empty()) << "nothing of the body was kept";
      EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    }
    if (std::string(c.path) == "/20002/file" && whole) {
      // The file part went onto disk as it came, never into memory.
      const demo::RecordedPart* file = seen[0].part("file");
      ASSERT_NE(file, nullptr);
      EXPECT_TRUE(file->content.empty());
      EXPECT_FALSE(file->file.empty());
      EXPECT_NE(answer.find("\"status\":\"0\""), std::string::npos) << answer.substr(0, 300);
    }
  }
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
