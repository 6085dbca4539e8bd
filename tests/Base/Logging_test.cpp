#include "Platform/Base/Logging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Value.h"

namespace base {
namespace logging_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Captures every line and restores the default sink and level afterwards.
class LoggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Logger::minimumLevel();
    Logger::setSink([this](LogLevel level, const std::string& line) {
      levels_.push_back(level);
      lines_.push_back(line);
    });
  }
  void TearDown() override {
    Logger::setSink({});
    Logger::setMinimumLevel(saved_);
  }

  LogLevel saved_ = LogLevel::Info;
  std::vector<LogLevel> levels_;
  std::vector<std::string> lines_;
};

TEST(LoggingPrefixTest, EveryLevelHasItsTag) {
  struct Case {
    LogLevel level;
    const char* expected;
  };
  const Case cases[] = {
      {LogLevel::Trace, "<TRACE>(42): "}, {LogLevel::Debug, "<DEBUG>(42): "},
      {LogLevel::Info, "<INFO>: "},       {LogLevel::Warn, "<WARN>(42): "},
      {LogLevel::Error, "<ERROR>(42): "}, {LogLevel::Fatal, "<FATAL>(42): "},
  };
  for (const Case& c : cases) EXPECT_EQ(Logger::prefix(c.level, 42), c.expected);
}

TEST_F(LoggingTest, MacroWritesPrefixWithSourceLineAndFormattedMessage) {
  Logger::setMinimumLevel(LogLevel::Trace);
  const int line = __LINE__ + 1;
  TLOG_WARN("send message isnot main thread!!!!!");
  TLOG_ERROR("Loading extension error : %@", std::string("Foo"));
  TLOG_INFO("count %d", 3);
  ASSERT_EQ(lines_.size(), 3u);
  EXPECT_EQ(lines_[0], "<WARN>(" + std::to_string(line) + "): send message isnot main thread!!!!!");
  EXPECT_EQ(lines_[1], "<ERROR>(" + std::to_string(line + 1) + "): Loading extension error : Foo");
  EXPECT_EQ(lines_[2], "<INFO>: count 3");
  EXPECT_EQ(levels_[0], LogLevel::Warn);
}

TEST_F(LoggingTest, LevelFilterDropsLowerLevelsAndSkipsFormatting) {
  EXPECT_EQ(saved_, LogLevel::Info) << "the default minimum level is Info";
  Logger::setMinimumLevel(LogLevel::Warn);
  int evaluated = 0;
  auto counted = [&evaluated] { return ++evaluated; };
  TLOG_DEBUG("debug %d", counted());
  TLOG_INFO("info %d", counted());
  TLOG_WARN("warn");
  TLOG_FATAL("fatal");
  EXPECT_EQ(evaluated, 0) << "arguments of filtered lines are not evaluated";
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_THAT(lines_[0], HasSubstr("<WARN>("));
  EXPECT_THAT(lines_[1], HasSubstr("<FATAL>("));

  Logger::setMinimumLevel(LogLevel::Off);
  TLOG_FATAL("nothing");
  Logger::plain("nothing\n");
  EXPECT_EQ(lines_.size(), 2u);
}

TEST_F(LoggingTest, PlainTextIsUntaggedAndKeepsItsNewline) {
  Logger::plain("ERROR STOPPING QUEUE!\n");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0], "ERROR STOPPING QUEUE!\n");
  EXPECT_EQ(levels_[0], LogLevel::Off);
}

// Runs `body` with file descriptor `fd` sent into a pipe, and returns what was written.
std::string captureFd(int fd, const std::function<void()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "pipe failed";
  const int saved = ::dup(fd);
  ::dup2(pipeFds[1], fd);
  body();
  ::dup2(saved, fd);
  ::close(saved);
  ::close(pipeFds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  return out;
}

TEST(LoggingDefaultSinkTest, LinesGoToStandardErrorAndPlainTextToStandardOutput) {
  const std::string err = captureFd(STDERR_FILENO, [] {
    ::base::Logger::log(LogLevel::Error, 7, "not implemented !!!");
    ::base::Logger::log(LogLevel::Info, 8, "token=abc");
  });
  EXPECT_EQ(err, "<ERROR>(7): not implemented !!!\n<INFO>: token=******\n");
  const std::string out = captureFd(STDOUT_FILENO, [] { Logger::plain("Starting recording\n"); });
  EXPECT_EQ(out, "Starting recording\n");
}

TEST_F(LoggingTest, LinesFromManyThreadsArriveWhole) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int k = 0; k < 50; ++k) TLOG_INFO("thread %d line %d", t, k);
    });
  for (auto& th : threads) th.join();
  ASSERT_EQ(lines_.size(), 200u);
  for (const std::string& l : lines_) EXPECT_THAT(l, ::testing::MatchesRegex("<INFO>: thread [0-3] line [0-9]+"));
}

TEST_F(LoggingTest, SinkThatLogsDoesNotDeadlock) {
  Logger::setSink([this](LogLevel, const std::string& line) {
    lines_.push_back(line);
    if (lines_.size() == 1) TLOG_INFO("from inside the sink");  // goes to stderr
  });
  TLOG_INFO("outer");
  EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(LoggingTest, MessagesAreRedactedBeforeTheyReachTheSink) {
  TLOG_INFO("login %@", std::string("user=bob&password=hunter2"));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0], "<INFO>: login user=bob&password=******");
}

// ---- redaction -------------------------------------------------------------------------

struct RedactCase {
  const char* input;
  const char* expected;
};

TEST(LoggingRedactTest, MasksSecretValuesInEveryShape) {
  const RedactCase cases[] = {
      // query strings and form bodies
      {"GET /login?user=bob&password=hunter2&v=1", "GET /login?user=bob&password=******&v=1"},
      {"body: uid=7&passwd=s3cr3t", "body: uid=7&passwd=******"},
      {"pwd=abc&newpasswd=def&oldpasswd=ghi", "pwd=******&newpasswd=******&oldpasswd=******"},
      {"?access_token=AAA.BBB&refresh_token=CCC&expires=30",
       "?access_token=******&refresh_token=******&expires=30"},
      {"device_token=0a1b2c3d&badge=1", "device_token=******&badge=1"},
      {"mobile=13800000000&sms_code=123456", "mobile=13800000000&sms_code=******"},
      {"verify_code=8812 sent", "verify_code=****** sent"},
      {"client_secret=xyz==;", "client_secret=******;"},
      // JSON
      {R"({"username":"bob","password":"hunter2"})", R"({"username":"bob","password":"******"})"},
      {R"({"token": "abc\"def", "n": 1})", R"({"token": "******", "n": 1})"},
      {R"({"pwd": 123456, "ok": true})", R"({"pwd": ******, "ok": true})"},
      {R"({'Secret': 'x'})", R"({'Secret': '******'})"},
      // Foundation dictionary descriptions
      {"{\n    password = hunter2;\n    username = bob;\n}",
       "{\n    password = ******;\n    username = bob;\n}"},
      {"{\n    token = \"a b c\";\n}", "{\n    token = \"******\";\n}"},
      {"{\n    newPassword = x1;\n    Credentials = y2;\n}",
       "{\n    newPassword = ******;\n    Credentials = ******;\n}"},
      // HTTP headers
      {"Authorization: Basic dXNlcjpwYXNz", "Authorization: Basic ******"},
      {"authorization: Bearer eyJhbGciOi.J9.abc\r\nHost: x", "authorization: Bearer ******\r\nHost: x"},
      {"Proxy-Authorization: Basic Zm9vOmJhcg== next", "Proxy-Authorization: Basic ****** next"},
      {"X-Auth-Token: 0123abcd", "X-Auth-Token: ******"},
      // URL userinfo
      {"connect https://bob:hunter2@example.com/path?q=1", "connect https://bob:******@example.com/path?q=1"},
      {"ftp://u:p%40ss@host", "ftp://u:******@host"},
      // XML: attributes (ICE credentials) and elements
      {"<transport ufrag='8hhy' pwd='asd88fgpdd777uzjYhagZg'/>",
       "<transport ufrag='8hhy' pwd='******'/>"},
      {"<query><username>bob</username><password>hunter2</password></query>",
       "<query><username>bob</username><password>******</password></query>"},
      {"a=ice-pwd:asd88fgpdd777uzjYhagZg", "a=ice-pwd:******"},
      // what signs a caller or a request in: sessions, tickets, signatures
      {R"({"session":"S1","user":"7"})", R"({"session":"******","user":"7"})"},
      {"sid=abc123&uid=7", "sid=******&uid=7"},
      {"api?sig=0f9e8d&v=1.0", "api?sig=******&v=1.0"},
      {R"({"ticket": "T-1", "session_key": "K", "sessionId": "I"})",
       R"({"ticket": "******", "session_key": "******", "sessionId": "******"})"},
      {"{\n    sign = 1a2b;\n}", "{\n    sign = ******;\n}"},
  };
  for (const RedactCase& c : cases) {
    EXPECT_EQ(Logger::redact(c.input), c.expected) << "input: " << c.input;
  }
}

TEST(LoggingRedactTest, LeavesMessagesWithoutSecretsUnchanged) {
  const char* cases[] = {
      "",
      "send message isnot main thread!!!!!",
      "GET /api/notice?uid=12&after=1400000000&key_count=3",
      R"({"result":0,"code":200,"message":"ok"})",
      "{\n    name = bob;\n    age = 20;\n}",
      "https://example.com:8443/path?a=b",
      "ratio 12:30 at http://host/x",
      "password",                    // a key with no value
      "password= & token=",          // empty values reveal nothing
      R"({"token": {"type": 1}})",   // objects are not values; keys inside are checked
      "Authorization header missing",
      "<pass/>",
  };
  for (const char* c : cases) EXPECT_EQ(Logger::redact(c), c) << "input: " << c;
}

TEST(LoggingRedactTest, DictionaryDescriptionThroughFormatIsMasked) {
  Value dict = Value::dictionary({{"username", Value("bob")},
                                  {"password", Value("hunter2")},
                                  {"nested", Value::dictionary({{"access_token", Value("tok 123")}})}});
  const std::string out = Logger::redact(format("args: %@", dict));
  EXPECT_THAT(out, Not(HasSubstr("hunter2")));
  EXPECT_THAT(out, Not(HasSubstr("tok 123")));
  EXPECT_THAT(out, HasSubstr("bob"));
  EXPECT_THAT(out, HasSubstr("password = "));
}

// ---- crash reporting ---------------------------------------------------------------------

TEST(LoggingCrashTest, UncaughtExceptionMessageHasTheFixedShape) {
  const std::string msg =
      Logger::uncaughtExceptionMessage("std::runtime_error", "boom", {"frame a", "frame b"});
  EXPECT_EQ(msg,
            "\nUncaught exception (std::runtime_error):\n\tboom\nStack Trace: (\n"
            "    0   frame a,\n    1   frame b\n)");
}

TEST(LoggingCrashTest, StackTraceHasFrames) {
  EXPECT_FALSE(Logger::currentStackTrace().empty());
}

TEST(LoggingCrashDeathTest, TerminateLogsTheExceptionAndAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Logger::installCrashHandler();
        std::thread([] { throw std::runtime_error("password=hunter2 lost"); }).join();
      },
      "<FATAL>\\([0-9]+\\): \nUncaught exception \\(std::runtime_error\\):\n\tpassword=\\*\\*\\*\\*\\*\\* "
      "lost\nStack Trace: \\(");
}

}  // namespace
}  // namespace logging_test
}  // namespace base
