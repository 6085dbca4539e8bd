#include "Platform/Desktop/URLHandoff.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Application.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

namespace url_handoff_test {

using ui::HandoffMessage;

TEST(URLHandoffMessage, OnlyAnAbsoluteURLAndAPlainSenderMakeAMessage) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"wx01://sendmessage?errCode=0\ncom.tencent.xin\n", true},
      {"wx01://sendmessage?errCode=-2\n\n", true},  // no sender named
      {"https://news.example/a\norg.example_app-2\n", true},
      {"wx01://sendmessage?errCode=0\ncom.tencent.xin", false},  // not ended
      {"wx01://sendmessage?errCode=0\n", false},                 // no sender line
      {"wx01://a\ncom.tencent.xin\nmore\n", false},              // a third line
      {"\ncom.tencent.xin\n", false},                            // no URL
      {"sendmessage?errCode=0\ncom.tencent.xin\n", false},       // relative
      {"wx01://send message\ncom.tencent.xin\n", false},         // a space in the URL
      {"wx01://a\r\ncom.tencent.xin\n", false},                  // a control character
      {std::string("wx01://a\0b\ncom.tencent.xin\n", sizeof("wx01://a\0b\ncom.tencent.xin\n") - 1), false},
      {"wx01://a\ncom tencent\n", false},   // a space in the sender
      {"wx01://a\ncom/tencent\n", false},   // a slash in the sender
      {"wx01://a\n" + std::string(HandoffMessage::kMaxSourceBytes + 1, 'a') + "\n", false},
      {"wx01://a/" + std::string(HandoffMessage::kMaxMessageBytes, 'a') + "\nid\n", false},
      {"\xff\xfe\x01\x02", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 80));
    auto message = HandoffMessage::parse(c.bytes);
    ASSERT_EQ(message.has_value(), c.valid);
    if (message) {
      EXPECT_EQ(message->serialize(), c.bytes);  // what is sent is what is read
    }
  }
  EXPECT_FALSE((HandoffMessage{"wx01://a\nx", ""}.serialize()));
  EXPECT_FALSE((HandoffMessage{"wx01://a", "x\ny"}.serialize()));
}

sockaddr_un addressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  return address;
}

// What the app's delegate is handed, and on which thread.
class RecordingDelegate : public ui::ApplicationDelegate {
 public:
  bool openURL(ui::Application&, const std::string& url, const std::string& sourceApplication) override {
    urls.push_back(url);
    sources.push_back(sourceApplication);
    onMainThread = onMainThread && base::MainLoop::isMainThread();
    return url.rfind("wx01://", 0) == 0;
  }
  std::vector<std::string> urls;
  std::vector<std::string> sources;
  bool onMainThread = true;
};

class URLHandoffListening : public testsupport::TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    ui::Application::resetForTesting();
    delegate_ = std::make_shared<RecordingDelegate>();
    ui::Application::sharedApplication().setDelegate(delegate_);
    path_ = dir_ + "/quadhaven-handoff.sock";
  }
  void TearDown() override {
    ui::Application::resetForTesting();
    TemporaryFolderTest::TearDown();
  }

  // The second launch: the program with --open-url, its runtime folder the test's; returns
  // its exit status and what it printed, while this thread runs the main loop.
  int secondLaunch(const std::vector<std::string>& arguments, std::string* printed) {
    std::vector<std::string> argv = {QUADHAVEN_BIN};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    testsupport::ChildProcess launcher;
    const std::string log = dir_ + "/launcher.log";
    if (!launcher.start(argv, {"XDG_RUNTIME_DIR=" + dir_}, log)) return -1;
    int status = -1;
    std::atomic<bool> ended{false};
    std::thread waiter([&] {
      status = launcher.waitForExit(60);
      ended = true;
      base::MainLoop::current().wakeUp();
    });
    env_.runUntil([&] { return ended.load(); }, 120);
    waiter.join();
    std::ifstream in(log);
    printed->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return status;
  }

  // A raw client: sends `bytes` and returns the whole answer, running the main loop meanwhile.
  std::string rawExchange(const std::string& bytes) {
    std::string answer;
    std::atomic<bool> done{false};
    std::thread client([&] {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address = addressOf(path_);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
        // An oversize message may be refused before all of it is read: the rest fails to go.
        std::size_t sent = 0;
        while (sent < bytes.size()) {
          const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<std::size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
        char buffer[256];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof(buffer))) > 0) answer.append(buffer, static_cast<std::size_t>(n));
      }
      ::close(fd);
      done = true;
      base::MainLoop::current().wakeUp();
    });
    env_.runUntil([&] { return done.load(); }, 60);
    client.join();
    return answer;
  }

  base::test::TaskEnvironment env_;
  std::shared_ptr<RecordingDelegate> delegate_;
  std::string path_;
};

TEST_F(URLHandoffListening, ASecondLaunchHandsItsURLToTheDelegateOnTheMainThread) {
  ui::URLHandoffListener listener(path_);
  std::string error;
  ASSERT_TRUE(listener.start(&error)) << error;
  struct stat st {};
  ASSERT_EQ(::lstat(path_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // owner only

  std::string printed;
  EXPECT_EQ(secondLaunch({"--open-url", "wx01://sendmessage?errCode=0", "--from", "com.tencent.xin"}, &printed), 0)
      << printed;
  ASSERT_EQ(delegate_->urls, std::vector<std::string>{"wx01://sendmessage?errCode=0"});
  EXPECT_EQ(delegate_->sources, std::vector<std::string>{"com.tencent.xin"});
  EXPECT_TRUE(delegate_->onMainThread);

  // A URL the delegate does not take: the launcher says so and fails.
  EXPECT_EQ(secondLaunch({"--open-url", "other://x"}, &printed), 1);
  EXPECT_NE(printed.find("refused"), std::string::npos) << printed;
  ASSERT_EQ(delegate_->urls.size(), 2u);
  EXPECT_EQ(delegate_->sources[1], "");

  // Not a URL: refused by the launcher itself, nothing reaches the app.
  EXPECT_EQ(secondLaunch({"--open-url", "wx01://a b"}, &printed), 1);
  EXPECT_EQ(delegate_->urls.size(), 2u);

  listener.stop();
  EXPECT_NE(::access(path_.c_str(), F_OK), 0);  // the socket file goes with the listener
}

TEST_F(URLHandoffListening, WithNoAppRunningTheLauncherSaysSoAndFails) {
  std::string printed;
  EXPECT_EQ(secondLaunch({"--open-url", "wx01://sendmessage?errCode=0", "--from", "com.tencent.xin"}, &printed), 1);
  EXPECT_NE(printed.find("no running app"), std::string::npos) << printed;

  // A socket file left by an app that ended without removing it is no app either, and the
  // next app replaces it.
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = addressOf(path_);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
  }
  EXPECT_EQ(secondLaunch({"--open-url", "wx01://a"}, &printed), 1);
  EXPECT_NE(printed.find("no running app"), std::string::npos) << printed;
  ui::URLHandoffListener listener(path_);
  std::string error;
  ASSERT_TRUE(listener.start(&error)) << error;
  EXPECT_EQ(secondLaunch({"--open-url", "wx01://a"}, &printed), 0) << printed;

  // A second app does not take over the first one's socket.
  ui::URLHandoffListener second(path_);
  EXPECT_FALSE(second.start(&error));
  EXPECT_NE(error.find("already listens"), std::string::npos) << error;
  EXPECT_EQ(secondLaunch({"--open-url", "wx01://b"}, &printed), 0) << printed;
  EXPECT_EQ(delegate_->urls, (std::vector<std::string>{"wx01://a", "wx01://b"}));
}

TEST_F(URLHandoffListening, OversizeAndGarbledMessagesAreRefusedAndTheListenerGoesOn) {
  ui::URLHandoffListener listener(path_);
  std::string error;
  ASSERT_TRUE(listener.start(&error)) << error;
  const std::string refused[] = {
      "wx01://a/" + std::string(HandoffMessage::kMaxMessageBytes * 16, 'a') + "\ncom.tencent.xin\n",
      std::string(HandoffMessage::kMaxMessageBytes + 1, '\n'),
      "\x01\x02\x03garbage",
      "wx01://a\ncom.tencent.xin",  // cut short
      "",
  };
  for (const auto& bytes : refused) {
    SCOPED_TRACE(bytes.substr(0, 40));
    EXPECT_EQ(rawExchange(bytes), "refused\n");
  }
  EXPECT_TRUE(delegate_->urls.empty());
  EXPECT_EQ(rawExchange("wx01://sendmessage?errCode=-4\ncom.tencent.xin\n"), "accepted\n");
  EXPECT_EQ(delegate_->urls, std::vector<std::string>{"wx01://sendmessage?errCode=-4"});
  EXPECT_TRUE(delegate_->onMainThread);
}

TEST(URLHandoffSocketPath, TheRuntimeFolderIsUsedWhenNamed) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string keep = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
  std::string error;
  EXPECT_EQ(ui::handoffSocketPath(false, &error), "/run/user/4242/quadhaven-handoff.sock");
  ::setenv("XDG_RUNTIME_DIR", ("/" + std::string(200, 'a')).c_str(), 1);
  EXPECT_EQ(ui::handoffSocketPath(false, &error), "");
  EXPECT_NE(error.find("too long"), std::string::npos) << error;
  if (saved) {
    ::setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
}

}  // namespace url_handoff_test
