// The demo server as a child process: the real program says where it listens and with which
// accounts, and stop() ends it; a child that ends or says something else instead fails the
// wait at once, leaving no child behind.
#include "tools/demo-server/DemoServerProcess.h"

#include "tests/support/TemporaryFolder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace demo_server_process_test {
namespace {

namespace fs = std::filesystem;

// Whether a connection to 127.0.0.1 on the URL's port is accepted.
bool accepts(const std::string& url) {
  const int port = std::stoi(url.substr(url.rfind(':') + 1));
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

// Gone and reaped by us: no such process any more.
bool reaped(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

class DemoServerProcessTest : public testsupport::TemporaryFolderTest {};

TEST_F(DemoServerProcessTest, TheProgramSaysWhereItListensAndEndsOnStop) {
  demo::DemoServerProcess server;
  std::string error;
  ASSERT_TRUE(server.start(DEMO_SERVER_BIN, dir_, "", &error)) << error;
  ASSERT_TRUE(server.waitUntilListening(120, &error)) << error;
  const auto& where = server.announcement();
  EXPECT_EQ(where.apiBase.rfind("https://127.0.0.1:", 0), 0u) << where.apiBase;
  EXPECT_EQ(where.downloadBase.rfind("http://127.0.0.1:", 0), 0u) << where.downloadBase;
  EXPECT_EQ(where.caCertPath, dir_ + "/ca.pem");
  EXPECT_TRUE(fs::is_regular_file(where.caCertPath));
  ASSERT_FALSE(where.accounts.empty());
  EXPECT_EQ(where.accounts[0].userId, "20001");
  EXPECT_EQ(where.accounts[0].mobile, "13900000001");
  EXPECT_FALSE(where.accounts[0].password.empty());
  // What a program started by itself takes for its place picker: the map key and the sample
  // campus (the library).
  EXPECT_EQ(where.mapKey, "quadhaven-demo-map-key");
  EXPECT_EQ(where.sampleLatitude, "32.0608");
  EXPECT_EQ(where.sampleLongitude, "118.781");
  EXPECT_TRUE(accepts(where.apiBase));
  EXPECT_TRUE(accepts(where.downloadBase));

  const pid_t pid = server.pid();
  server.stop();
  EXPECT_TRUE(reaped(pid));
  EXPECT_FALSE(accepts(where.apiBase));
}

TEST_F(DemoServerProcessTest, AChildThatDoesNotAnnounceFailsTheWait) {
  struct Case {
    const char* name;
    const char* script;  // a stand-in program's shell text (its arguments are ignored)
    const char* error;   // part of the wait's error
  };
  const Case cases[] = {
      {"ends without a word", "exit 3", "ended before it listened"},
      {"says something else", "echo 'listening on 8443' >&3; exec sleep 600", "could not be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string program = dir_ + "/stand-in";
    fs::remove(program);
    std::ofstream(program) << "#!/bin/sh\n" << c.script << "\n";
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    demo::DemoServerProcess server;
    std::string error;
    ASSERT_TRUE(server.start(program, dir_, "", &error)) << error;
    const pid_t pid = server.pid();
    EXPECT_FALSE(server.waitUntilListening(120, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(reaped(pid)) << "the child is stopped and reaped";
  }
}

TEST_F(DemoServerProcessTest, AProgramThatIsNotThereDoesNotStart) {
  demo::DemoServerProcess server;
  std::string error;
  EXPECT_FALSE(server.start(dir_ + "/no-such-program", dir_, "", &error));
  EXPECT_NE(error.find("no-such-program"), std::string::npos) << error;
}

// A second program joins the environment a file names only while its demo server lives, and
// only from a file of this user that nobody else may change.
TEST_F(DemoServerProcessTest, AnEnvironmentFileNamesOnlyALiveServerOfOurOwn) {
  demo::DemoServerProcess::Announcement where{"https://127.0.0.1:1", "http://127.0.0.1:2", dir_ + "/ca.pem",
                                              {{"20001", "13900000001", "pw", "甲"}}};
  where.pushHost = "127.0.0.1";
  where.pushPort = 5;
  where.pushSender = "push@tabrin";
  where.turnHost = "127.0.0.1";
  where.turnPort = 6;
  where.turnRealm = "tabrin";
  where.turnUser = "push2talk";
  where.turnPassword = "secret";
  where.mapKey = "map-key";
  where.sampleLatitude = "32.0608";
  where.sampleLongitude = "118.781";
  const std::string path = dir_ + "/environment.json";

  // This process stands for the live server.
  ASSERT_TRUE(demo::DemoServerProcess::writeEnvironment(path, where, getpid()));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  demo::DemoServerProcess::Announcement read;
  ASSERT_TRUE(demo::DemoServerProcess::readEnvironment(path, &read));
  EXPECT_EQ(demo::DemoServerProcess::writeAnnouncement(read), demo::DemoServerProcess::writeAnnouncement(where));
  EXPECT_EQ(read.mapKey, "map-key");
  EXPECT_EQ(read.sampleLongitude, "118.781");

  // A file others may write is not trusted.
  fs::permissions(path, fs::perms::group_write, fs::perm_options::add);
  EXPECT_FALSE(demo::DemoServerProcess::readEnvironment(path, &read));
  fs::permissions(path, fs::perms::group_write, fs::perm_options::remove);
  // Nor a link to one, nor a file that is not there.
  fs::create_symlink(path, dir_ + "/link.json");
  EXPECT_FALSE(demo::DemoServerProcess::readEnvironment(dir_ + "/link.json", &read));
  EXPECT_FALSE(demo::DemoServerProcess::readEnvironment(dir_ + "/none.json", &read));

  // A server that has ended names nothing: a child that ran and was reaped.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  ASSERT_TRUE(demo::DemoServerProcess::writeEnvironment(path, where, ended));
  EXPECT_FALSE(demo::DemoServerProcess::readEnvironment(path, &read));
}

}  // namespace
}  // namespace demo_server_process_test
