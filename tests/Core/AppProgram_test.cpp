// The real program, started through its main as scripts/run starts it without a display: a
// write made on a screen goes out through the outbox of the running program and reaches the
// server. The first start (its embedded demo server) stores the sample account; the second
// logs in by itself against this test's demo server, opens the change-password screen, fills
// it in and confirms; the server then holds the PUT of the new password from that user.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "tests/support/ChildProcess.h"
#include "tools/demo-server/DemoServer.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) { return base::FileUtil::readText(path).value_or(""); }

class AppProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/app-program-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Runs the program headless on this test's app folder until it ends; its exit status.
  int run(const std::string& name, std::vector<std::string> args) {
    std::vector<std::string> argv = {QUADHAVEN_BIN, "--headless", "--out", dir_ + "/" + name,
                                     "--app_root=" + dir_ + "/root", "--xmpp_port=1"};
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::ChildProcess program;
    if (!program.start(argv, {"DISPLAY=", "WAYLAND_DISPLAY="}, log(name))) return -1;
    return program.waitForExit(240);
  }
  std::string log(const std::string& name) const { return dir_ + "/" + name + ".log"; }

  std::string dir_;
};

TEST_F(AppProgramTest, AWriteOfTheRunningProgramGoesOutThroughItsOutbox) {
  ASSERT_EQ(run("first", {}), 0) << readFile(log("first"));
  ASSERT_NE(readFile(log("first")).find("\nuser: 20001\n"), std::string::npos) << readFile(log("first"));

  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  options.certDir = dir_ + "/certs";
  demo::DemoServer server(options);
  ASSERT_TRUE(server.start());
  const auto sample = server.accounts().front();

  // The change-password form: the current password, the new one twice, then "修改".
  const std::string steps = dir_ + "/steps";
  std::ofstream(steps) << "open ChangePasswdContainer\n"
                       << "tap 160 120\ntype " << sample.password << "\n"
                       << "tap 160 181\ntype n3w-pass\n"
                       << "tap 160 234\ntype n3w-pass\n"
                       << "tap 160 289\n";
  ASSERT_EQ(run("second", {"--api_base=" + server.apiBase(), "--download_host=" + server.downloadBase(),
                           "--store_lookup_url=" + server.downloadBase() + "/store/lookup",
                           "--extra_ca_file=" + server.caCertPath(), "--script", steps}),
            0)
      << readFile(log("second"));
  const std::string second = readFile(log("second"));
  EXPECT_EQ(second.find("logging in as"), std::string::npos) << "the stored account logs in by itself";
  EXPECT_NE(second.find("\nuser: 20001\n"), std::string::npos) << second;
  EXPECT_NE(second.find("ChangePasswdContainer.png"), std::string::npos) << "the screen was reached";

  std::vector<demo::RecordedRequest> puts;
  for (const auto& request : server.requests()) {
    if (request.method == "PUT" && request.path == "/" + sample.userId) puts.push_back(request);
  }
  ASSERT_EQ(puts.size(), 1u) << second;
  EXPECT_EQ(puts[0].user, sample.userId) << "sent with the user's credentials";
  ASSERT_TRUE(puts[0].part("json"));
  EXPECT_NE(puts[0].part("json")->content.find("n3w-pass"), std::string::npos);
  server.stop();
}

}  // namespace
