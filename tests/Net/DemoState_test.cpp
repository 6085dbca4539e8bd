// The demo server program keeps what users change between its runs: a registered account, a
// changed password and a new profile still hold after the child process is ended and started
// again on the same state file (at the same addresses while they are free), and so do a personal
// message sent and a read mark; the file holds no password; a reset start forgets it all and
// begins again from the sample data.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoServerProcess.h"

namespace demo_state_test {

constexpr const char* kSampleMobile = "13900000001";  // sample account 20001 of the fixtures
constexpr const char* kSamplePassword = "demo-apple-11";
constexpr const char* kNewMobile = "13912345678";
constexpr const char* kNewPassword = "first-pass1";
constexpr const char* kChangedPassword = "n3w-pass";

struct Reply {
  int status = 0;
  base::Value body;
};

class DemoStateTest : public testsupport::TemporaryFolderTest {
 protected:
  void TearDown() override {
    client_.reset();
    if (server_) server_->stop();
    TemporaryFolderTest::TearDown();
  }

  std::string stateFile() const { return dir_ + "/root/demo/demo-server.db"; }

  // Ends the running child (if any) and starts a new one on the same state file.
  void restart(bool reset) {
    client_.reset();
    const pid_t before = server_ ? server_->pid() : -1;
    if (server_) server_->stop();
    server_ = std::make_unique<demo::DemoServerProcess>();
    server_->setState(stateFile(), reset);
    std::string error;
    ASSERT_TRUE(server_->start(DEMO_SERVER_BIN, dir_ + "/certs", "", &error)) << error;
    ASSERT_TRUE(server_->waitUntilListening(120, &error)) << error;
    ASSERT_NE(server_->pid(), before) << "a new process";
    client_ = std::make_unique<net::HttpClient>();
    client_->setExtraCaFile(server_->announcement().caCertPath);
  }

  Reply send(const std::string& method, const std::string& path, const std::string& user,
             const std::string& password, const std::string& body = "", const std::string& jsonPart = "") {
    auto request = net::HttpRequest::create(server_->announcement().apiBase + path);
    request->setMethod(method);
    if (!user.empty()) request->setCredentials(user, password);
    if (!body.empty()) {
      request->setHeader("Content-Type", "application/json");
      request->setBody(body);
    }
    if (!jsonPart.empty()) request->addPart({"json", "", "application/json", jsonPart, ""});
    client_->startSynchronous(request);
    return {request->responseStatusCode(), base::Json::parse(request->responseString())};
  }
  int login(const std::string& user, const std::string& password) {
    return send("GET", "/login?version=Iphone_demo_1", user, password).status;
  }

  std::unique_ptr<demo::DemoServerProcess> server_;
  std::unique_ptr<net::HttpClient> client_;
};

TEST_F(DemoStateTest, ChangesOutliveARestartOfTheProgramAndAResetForgetsThem) {
  restart(false);
  // A registration, its profile, and the first sample account's password changed.
  const Reply registered =
      send("POST", "/register", "", "",
           base::Json::write(base::Value::dictionary(
               {{"mobile", kNewMobile}, {"code", "246810"}, {"password", kNewPassword}, {"name", "新同学"}})));
  ASSERT_EQ(registered.body["status"].stringValue(), "0");
  const std::string newId = registered.body["user"]["id"].stringValue();
  ASSERT_FALSE(newId.empty());
  EXPECT_EQ(send("POST", "/" + newId + "/campus/student", kNewMobile, kNewPassword, "", "{}").body["status"].stringValue(),
            "0");
  EXPECT_EQ(send("PUT", "/20001", kSampleMobile, kSamplePassword, "",
                 base::Json::write(base::Value::dictionary({{"password", kChangedPassword}})))
                .body["status"]
                .stringValue(),
            "0");
  EXPECT_EQ(login(kSampleMobile, kChangedPassword), 200) << "at once";

  // Ended and started again: the same accounts, passwords and profile, at the same addresses
  // (the clients' stored links to the download host keep working).
  const demo::DemoServerProcess::Announcement before = server_->announcement();
  restart(false);
  EXPECT_EQ(server_->announcement().apiBase, before.apiBase);
  EXPECT_EQ(server_->announcement().downloadBase, before.downloadBase);
  EXPECT_EQ(login(kNewMobile, kNewPassword), 200);
  EXPECT_EQ(login(kNewMobile, "wrong-pass"), 401);
  EXPECT_EQ(send("GET", "/" + newId + "/campus/student", kNewMobile, kNewPassword).status, 200);
  EXPECT_EQ(login(kSampleMobile, kChangedPassword), 200);
  EXPECT_EQ(login(kSampleMobile, kSamplePassword), 401) << "the old password no longer works";
  EXPECT_EQ(login("13900000002", "demo-pear-22"), 200) << "the other sample accounts as they were";
  EXPECT_EQ(send("POST", "/register", "", "",
                 base::Json::write(base::Value::dictionary(
                     {{"mobile", kNewMobile}, {"code", "246810"}, {"password", "x-pass-9"}, {"name", "又一个"}})))
                .body["status"]
                .stringValue(),
            "2000")
      << "the number is taken";

  // The file keeps digests, never a password.
  const std::string bytes = base::FileUtil::readFile(stateFile()).value_or("") +
                            base::FileUtil::readFile(stateFile() + "-wal").value_or("");
  ASSERT_NE(bytes.find(kNewMobile), std::string::npos) << "the account is in the file";
  for (const char* secret : {kNewPassword, kChangedPassword}) {
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
  }

  // A port of the run before that another program holds for a moment (a connection's own end,
  // say) is waited for: the server comes back on it.
  {
    const demo::DemoServerProcess::Announcement held = server_->announcement();
    const int port = std::atoi(held.apiBase.substr(held.apiBase.rfind(':') + 1).c_str());
    server_->stop();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    std::thread release([fd] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ::close(fd);
    });
    restart(false);
    release.join();
    EXPECT_EQ(server_->announcement().apiBase, held.apiBase);
    EXPECT_EQ(login(kNewMobile, kNewPassword), 200);
  }

  // A port of the run before that is taken meanwhile: the server starts on another.
  {
    const int taken = std::atoi(server_->announcement().downloadBase.substr(
        server_->announcement().downloadBase.rfind(':') + 1).c_str());
    server_->stop();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(taken));
    // The stopped server's connections may linger in TIME_WAIT on that port: without
    // SO_REUSEADDR the bind below would fail for them. A listener of another test that took the
    // port meanwhile makes it just as taken.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
      ASSERT_EQ(::listen(fd, 1), 0);
    } else {
      ASSERT_EQ(errno, EADDRINUSE);
    }
    restart(false);
    ::close(fd);
    EXPECT_NE(server_->announcement().downloadBase, before.downloadBase);
    EXPECT_EQ(login(kNewMobile, kNewPassword), 200);
  }

  // A reset start: the sample data again, the registration gone.
  restart(true);
  EXPECT_EQ(login(kNewMobile, kNewPassword), 401);
  EXPECT_EQ(login(kSampleMobile, kSamplePassword), 200);
  EXPECT_EQ(login(kSampleMobile, kChangedPassword), 401);
}

// What the app shows as done, a message sent and the messages it marked read, is still so after
// the server's restart: the app's next sync replaces its stored conversation with the server's.
TEST_F(DemoStateTest, AMessageSentAndReadMarksOutliveARestart) {
  restart(false);
  const std::string conversation = "/20001/pm/enterprise/1/friend/20003?limit=100";
  auto unreadIn = [&](const Reply& reply) {
    std::vector<std::string> ids;
    for (const auto& m : reply.body["pmessages"]["messages"].arrayRef()->items()) {
      if (!m["read"].boolValue()) ids.push_back(m["message"].stringValue());
    }
    return ids;
  };
  auto holds = [](const Reply& reply, const std::string& text) {
    return base::Json::write(reply.body["pmessages"]["messages"]).find(text) != std::string::npos;
  };
  const Reply before = send("GET", conversation, kSampleMobile, kSamplePassword);
  ASSERT_EQ(before.body["status"].stringValue(), "0");
  const std::vector<std::string> unread = unreadIn(before);
  ASSERT_FALSE(unread.empty()) << "the sample conversation has unread messages";
  base::Value idList = base::Value::array();
  for (const auto& id : unread) idList.append(base::Value::dictionary({{"server", base::Value(id)}}));
  EXPECT_EQ(send("PUT", "/20001/pm", kSampleMobile, kSamplePassword,
                 base::Json::write(base::Value::dictionary({{"idList", idList}})))
                .body["status"]
                .stringValue(),
            "0");
  const Reply sent = send("POST", "/20001/pm", kSampleMobile, kSamplePassword,
                          R"({"content":[{"type":"0","message":"kept-hello"}],"receivers":[20003],"type":"0"})");
  ASSERT_EQ(sent.body["recordidlist"]["idList"][0]["status"].intValue(), 0) << base::Json::write(sent.body);

  restart(false);
  const Reply after = send("GET", conversation, kSampleMobile, kSamplePassword);
  EXPECT_TRUE(holds(after, "kept-hello")) << base::Json::write(after.body);
  EXPECT_TRUE(unreadIn(after).empty()) << base::Json::write(after.body);
  // The receiver has it too, as before the restart.
  EXPECT_TRUE(holds(send("GET", "/20003/pm/enterprise/1/friend/20001?limit=100", "13900000003", "demo-plum-33"),
                    "kept-hello"));

  restart(true);
  const Reply reset = send("GET", conversation, kSampleMobile, kSamplePassword);
  EXPECT_FALSE(holds(reset, "kept-hello"));
  EXPECT_EQ(unreadIn(reset), unread) << "the sample's unread messages again";
}

}  // namespace demo_state_test
