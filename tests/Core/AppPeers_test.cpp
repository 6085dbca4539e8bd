// Two running programs meet through the demo environment as scripts/run starts it: the second
// sample account's program starts the environment (demo server, Prosody, coturn) and names it
// in a file; the first account's program joins it. A push forged by the first account itself
// is ignored by the second program; the first's friend request goes to the demo server, which
// pushes it from the service account through Prosody, and the second program shows its
// status-bar notice (a PNG of the whole screen). When the program that started the environment
// ends, no demo server, Prosody or coturn of it is left.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/XmppStream.h"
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
  std::size_t countInLog(const std::string& name, const std::string& text) const {
    const std::string all = readFile(log(name));
    std::size_t count = 0;
    for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
    return count;
  }

};

TEST_F(AppPeersTest, AFriendRequestReachesTheOtherProgramAsAPushedNotice) {
  // The second account waits for a notice; its program starts the environment.
  testsupport::ChildProcess second;
  ASSERT_TRUE(start(second, "second", {"--user", "2", "--script", script("second", "await-notice 600\n")}));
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

}  // namespace
}  // namespace app_peers_test
