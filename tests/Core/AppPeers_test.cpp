// Two running programs meet through the demo environment as scripts/run starts it: the second
// sample account's program starts the environment (demo server, Prosody, coturn) and names it
// in a file; the first account's program joins it. A push forged by the first account itself
// is ignored by the second program; the first's friend request goes to the demo server, which
// pushes it from the service account through Prosody, and the second program shows its
// status-bar notice (a PNG of the whole screen) and lists the request. When the program that
// started the environment ends, no demo server, Prosody or coturn of it is left.
//
// And the whole road of two students who become friends, on an environment the test keeps: the
// first finds the second by number and by name, asks from the second's space while the second's
// program is not running; the second, started, hears of the request, accepts it where requests
// are listed and lists the first among its friends; the first, started again, hears of the
// answer, lists the second among its friends and opens a chat from the second's space. Both
// friend tables hold the friendship on both sides.
//
// And a push-to-talk call between the two programs, friends on the kept environment: the
// first calls the second from 对讲's contact picker, the second's program rings (the card in a
// PNG), the second accepts, both call screens connect over the demo's STUN/TURN server (the
// caller holds the floor, the callee listens), and the caller's hang-up reaches the callee.
// The time from 接受 to talking is recorded with the results.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include "Platform/Base/StdRegex.h"
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/XmppStream.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoServerProcess.h"
#include "tools/demo-server/PushSender.h"

namespace app_peers_test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) { return base::FileUtil::readText(path).value_or(""); }

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

class AppPeersTest : public testsupport::TemporaryFolderTest {
 protected:

  // A headless program of its own app folder, on the shared environment file.
  bool start(testsupport::ChildProcess& program, const std::string& name, std::vector<std::string> args) {
    std::vector<std::string> argv = {QUADHAVEN_BIN, "--headless", "--out", dir_ + "/" + name,
                                     "--app_root=" + dir_ + "/" + name + "-root",
                                     "--shared_secure_dir=" + dir_ + "/" + name + "-shared",
                                     "--demo_environment=" + environment()};
    argv.insert(argv.end(), args.begin(), args.end());
    return program.start(argv, {"DISPLAY=", "WAYLAND_DISPLAY="}, log(name));
  }
  std::string log(const std::string& name) const { return dir_ + "/" + name + ".log"; }
  std::string environment() const { return dir_ + "/environment.json"; }
  std::string script(const std::string& name, const std::string& steps) const {
    const std::string path = dir_ + "/" + name + ".steps";
    std::ofstream(path) << steps;
    return path;
  }
  bool logSays(const std::string& name, const std::string& text) const {
    return readFile(log(name)).find(text) != std::string::npos;
  }
  // An environment that outlives each program: the test starts it and names it.
  void startKeptEnvironment(demo::DemoServerProcess& environmentProcess) {
    std::string error;
    const std::string program = fs::path(QUADHAVEN_BIN).parent_path() / "demo-server";
    ASSERT_TRUE(environmentProcess.start(program, dir_ + "/certs", dir_ + "/services", &error)) << error;
    ASSERT_TRUE(environmentProcess.waitUntilListening(240, &error)) << error;
    ASSERT_GT(environmentProcess.announcement().pushPort, 0) << "scripts/install-deps installs prosody";
    ASSERT_GT(environmentProcess.announcement().turnPort, 0) << "scripts/install-deps installs coturn";
    ASSERT_TRUE(demo::DemoServerProcess::writeEnvironment(environment(), environmentProcess.announcement(),
                                                          environmentProcess.pid()));
  }
  std::size_t countInLog(const std::string& name, const std::string& text) const {
    const std::string all = readFile(log(name));
    std::size_t count = 0;
    for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
    return count;
  }

};

TEST_F(AppPeersTest, AFriendRequestReachesTheOtherProgramAsAPushedNotice) {
  // The second account waits for a notice, then finds the request among its friend requests;
  // its program starts the environment.
  testsupport::ChildProcess second;
  ASSERT_TRUE(start(second, "second", {"--user", "2", "--sign_in_chest=off", "--script",
                                       script("second", "await-notice 600\nopen RecommandViewController\n"
                                                        "await-title 演示同学甲\nawait-title 接受\nshot requests\n")}));
  ASSERT_TRUE(testsupport::waitFor(240, [&] { return logSays("second", "push channel: connected to"); }))
      << readFile(log("second"));
  EXPECT_TRUE(logSays("second", "\nlogging in as 13900000002\n")) << readFile(log("second"));
  demo::DemoServerProcess::Announcement where;
  ASSERT_TRUE(demo::DemoServerProcess::readEnvironment(environment(), &where));
  ASSERT_GT(where.pushPort, 0) << "scripts/install-deps installs prosody";
  ASSERT_GT(where.turnPort, 0) << "scripts/install-deps installs coturn";
  EXPECT_EQ(where.pushSender, "push@tabrin");

  // The first account forges a friend request push of its own: the program takes push kinds
  // only from the service account.
  const auto& firstAccount = where.accounts.at(0);
  auto forger = base::make<net::XmppStream>();
  forger->setHostName(where.pushHost);
  forger->setHostPort(where.pushPort);
  forger->setRequireTls(false);
  ASSERT_TRUE(forger->connect(firstAccount.userId + "@tabrin/forger", firstAccount.password));
  ASSERT_TRUE(testsupport::waitFor(60, [&] { return forger->isConnected(); }));
  const base::Value forged = base::Value::dictionary(
      {{"message", "forged-1"}, {"enterprise_id", "1"}, {"other", firstAccount.userId},
       {"dir", false}, {"message_type", 0},
       {"content", base::Value::array({base::Value::dictionary({{"type", 4}, {"message", "forged"}})})}});
  forger->sendRaw(demo::PushSender::stanza(where.accounts.at(1).userId, "pm", forged));
  ASSERT_TRUE(testsupport::waitFor(60, [&] {
    return logSays("second", "push channel: a push from " + firstAccount.userId + "@tabrin ignored");
  })) << readFile(log("second"));
  forger->disconnect();

  // The first account's program joins the environment and sends the friend request.
  testsupport::ChildProcess first;
  ASSERT_TRUE(start(first, "first", {"--script", script("first", "send 700305 {\"friendId\":\"" +
                                                                      where.accounts.at(1).userId +
                                                                      "\",\"recommType\":0}\n")}));
  ASSERT_EQ(first.waitForExit(240), 0) << readFile(log("first"));
  EXPECT_TRUE(logSays("first", "(joined)")) << readFile(log("first"));
  EXPECT_TRUE(logSays("first", "\nuser: " + firstAccount.userId + "\n")) << readFile(log("first"));

  // The second program shows the notice of the first account's request, and only that one.
  ASSERT_EQ(second.waitForExit(240), 0) << readFile(log("second"));
  const std::string secondLog = readFile(log("second"));
  EXPECT_EQ(countInLog("second", "push channel: push 700553 from push@tabrin"), 1u) << secondLog;
  EXPECT_EQ(countInLog("second", "\nnotice: "), 1u) << secondLog;
  EXPECT_TRUE(logSays("second", "\nnotice: 1 " + firstAccount.userId + "\n")) << secondLog;
  std::smatch png;
  ASSERT_TRUE(std::regex_search(secondLog, png, std::regex("screen: (\\S+-notice\\.png)"))) << secondLog;
  // The picture shows the strip: white text on the black bar over the right half of the top.
  const auto picture = gfx::Image::fromFile(png[1].str());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixelAt(200, 20), 0xff000000u) << "the status bar is black";
  bool text = false;
  for (int y = 0; y < 40 && !text; ++y)
    for (int x = 428; x < 640 && !text; ++x) text = (picture->pixelAt(x, y) & 0xffffff) == 0xffffff;
  EXPECT_TRUE(text) << "the notice's white text";

  // The environment ended with the program that started it.
  EXPECT_TRUE(testsupport::waitFor(60, [&] { return testsupport::processesMentioning(dir_).empty(); }))
      << joined(testsupport::processesMentioning(dir_));
  EXPECT_FALSE(fs::exists(environment())) << "the ended environment is no longer named";
}

// The friendship as the program's friend table holds it: "<fstate><ustate>" of the user's row
// for `friendId` ("" for no row).
std::string friendStates(const std::string& appRoot, const std::string& userId, const std::string& friendId) {
  TFDatabase db(appRoot + "/Library/Application Support/QuadHaven/db_quad_haven.db");
  if (!db.open()) return "(no database)";
  auto rows = db.executeQuery("SELECT _friends_fstate, _friends_ustate FROM _friends WHERE _friends_user = '" +
                              userId + "' AND _friends_friend = '" + friendId + "'");
  std::string states;
  while (rows && rows->next())
    states += rows->stringForColumn("_friends_fstate") + rows->stringForColumn("_friends_ustate");
  return states;
}

TEST_F(AppPeersTest, TwoStudentsFindEachOtherAndBecomeFriendsThoughOneIsAwayWhenAsked) {
  demo::DemoServerProcess environmentProcess;
  ASSERT_NO_FATAL_FAILURE(startKeptEnvironment(environmentProcess));
  const std::vector<std::string> quiet = {"--sign_in_chest=off"};
  auto run = [&](const std::string& name, std::vector<std::string> args) {
    args.insert(args.end(), quiet.begin(), quiet.end());
    testsupport::ChildProcess child;
    if (!start(child, name, args)) return -1;
    return child.waitForExit(600);
  };
  // The search form's text field, as a finger taps it.
  const std::string searchField = "tap 163 110\n";

  // The first finds the second by number (typed, then the return key) and by name (typed, then
  // the start button), and asks from the second's space; the second's program is not running.
  ASSERT_EQ(run("first", {"--script", script("first", "open SearchFriendController\n" + searchField +
                                                           "type 13900000002\nreturn\n"
                                                           "expect-screen SearchResultController\n"
                                                           "await-title 共1个结果\nshot found-by-number\nback\n"
                                                           "open SearchFriendController\n" + searchField +
                                                           "type 演示同学乙\ntap-title 开始搜索\n"
                                                           "await-title 共1个结果\nshot found-by-name\n"
                                                           "tap-title 演示同学乙\nexpect-screen SpaceContainerController\n"
                                                           "tap-title 加好友\ntap-title 发送\nwait 2\n")}),
            0)
      << readFile(log("first"));
  EXPECT_TRUE(logSays("first", "toast: 好友请求已发送!")) << readFile(log("first"));

  // The second, started, hears of the request kept for it, accepts it where the requests are
  // listed and lists the first among its friends.
  ASSERT_EQ(run("second", {"--user", "2", "--script",
                           script("second", "await-notice 300\nopen RecommandViewController\n"
                                            "await-title 演示同学甲\nshot requests\ntap-title 接受\nwait 2\n"
                                            "open PMContainerFriendController\nawait-title 演示同学甲\nshot friends\n")}),
            0)
      << readFile(log("second"));
  EXPECT_TRUE(logSays("second", "\nnotice: 1 20001\n")) << readFile(log("second"));

  // The first, started again on its app folder, hears of the answer, lists the second among its
  // friends and, from the second's space, opens a chat with the second.
  ASSERT_EQ(run("first", {"--script", script("first-again", "await-notice 300\nopen PMContainerFriendController\n"
                                                                "await-title 演示同学乙\nshot friends\n"
                                                                "open SearchFriendController\n" + searchField +
                                                                "type 13900000002\nreturn\ntap-title 演示同学乙\n"
                                                                "tap-title 发消息\n"
                                                                "expect-screen ChatRoomContainerController\nshot chat\n")}),
            0)
      << readFile(log("first"));
  EXPECT_TRUE(logSays("first", "\nnotice: 2 20002\n")) << readFile(log("first"));

  EXPECT_EQ(friendStates(dir_ + "/first-root", "20001", "20002"), "22");
  EXPECT_EQ(friendStates(dir_ + "/second-root", "20002", "20001"), "22");
  environmentProcess.stop();
}

TEST_F(AppPeersTest, ACallFromOneProgramRingsInTheOtherAndConnects) {
  demo::DemoServerProcess environmentProcess;
  ASSERT_NO_FATAL_FAILURE(startKeptEnvironment(environmentProcess));
  auto run = [&](const std::string& name, std::vector<std::string> args) {
    args.push_back("--sign_in_chest=off");
    testsupport::ChildProcess program;
    if (!start(program, name, args)) return -1;
    return program.waitForExit(600);
  };
  // Friends first: the first asks, the second accepts.
  ASSERT_EQ(run("ask", {"--script", script("ask", "open SearchFriendController\ntap 163 110\ntype 13900000002\nreturn\n"
                                                  "tap-title 演示同学乙\ntap-title 加好友\ntap-title 发送\nwait 2\n")}),
            0)
      << readFile(log("ask"));
  ASSERT_EQ(run("accept", {"--user", "2", "--script",
                           script("accept", "await-notice 300\nopen RecommandViewController\nawait-title 演示同学甲\n"
                                            "tap-title 接受\nwait 2\n")}),
            0)
      << readFile(log("accept"));

  // The second waits for the call, accepts it and listens; the first calls once the second's
  // push channel is up, talks first and hangs up.
  testsupport::ChildProcess callee;
  ASSERT_TRUE(start(callee, "callee",
                    {"--user", "2", "--sign_in_chest=off", "--script",
                     script("callee", "await-title 拒绝\nshot ringing\ntap-title 接受\n"
                                      "await-title 按一下键表示您想说话\nshot listening\n"
                                      "await-title 您的好友已结束对讲!\nshot ended\n")}));
  ASSERT_TRUE(testsupport::waitFor(240, [&] { return logSays("callee", "push channel: connected to"); }))
      << readFile(log("callee"));
  ASSERT_EQ(run("caller", {"--script", script("caller", "open Push2TalkController\ntap-title 选择联系人\n"
                                                       "tap-title 演示同学乙\nawait-title 请按住说话\n"
                                                       "await-title 与 演示同学乙 通话中...\nshot talking\n"
                                                       "# the callee's screen has time to show the call\nwait 20\nback\n")}),
            0)
      << readFile(log("caller"));
  ASSERT_EQ(callee.waitForExit(240), 0) << readFile(log("callee"));
  EXPECT_FALSE(logSays("caller", "对方忙")) << readFile(log("caller"));
  EXPECT_FALSE(logSays("caller", "ICE failed")) << readFile(log("caller"));
  // The ringing card is in its PNG: the green of its buttons over the dimmed home.
  std::smatch png;
  const std::string calleeLog = readFile(log("callee"));
  // The callee's agent starts only on 接受: how long it then took to talk is kept with the
  // test's results.
  std::smatch took;
  ASSERT_TRUE(std::regex_search(calleeLog, took, std::regex("push-to-talk: connected ([0-9]+) ms after the acceptance")))
      << calleeLog;
  RecordProperty("accepted_to_talking_ms", took[1].str());
  std::printf("from 接受 to talking: %s ms\n", took[1].str().c_str());
  ASSERT_TRUE(std::regex_search(calleeLog, png, std::regex("screen: (\\S+-ringing\\.png)"))) << calleeLog;
  const auto ringing = gfx::Image::fromFile(png[1].str());
  ASSERT_TRUE(ringing);
  const std::uint32_t accept = ringing->pixelAt(150, 575) & 0xffffff;
  const std::uint32_t red = (accept >> 16) & 0xff, green = (accept >> 8) & 0xff, blue = accept & 0xff;
  EXPECT_GT(green, 110u) << std::hex << accept << ": the green 接受 button";
  EXPECT_GT(green, red + 60) << std::hex << accept;
  EXPECT_GT(green, blue + 40) << std::hex << accept;
  environmentProcess.stop();
}

}  // namespace
}  // namespace app_peers_test
