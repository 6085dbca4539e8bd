// The STUN/TURN server of the demo environment (coturn, started as the demo server starts it
// for a run) answers a STUN binding request made through libnice, the ICE library push-to-talk
// uses: the address it maps is the loopback one the request came from.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <stun/usages/bind.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/TurnServer.h"

namespace turn_server_test {
namespace {

class TurnServerTest : public testsupport::TemporaryFolderTest {};

TEST_F(TurnServerTest, AnswersAStunBindingThroughLibnice) {
  ASSERT_TRUE(demo::TurnServer::available()) << "scripts/install-deps installs coturn";
  demo::TurnServer turn(dir_ + "/coturn");
  std::string error;
  ASSERT_TRUE(turn.start(&error)) << error;
  EXPECT_FALSE(turn.password().empty()) << "a TURN password made for the run";
  // The password is on no command line: those are any local user's to read.
  std::ifstream cmdline("/proc/" + std::to_string(turn.pid()) + "/cmdline", std::ios::binary);
  const std::string arguments((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(arguments.empty());
  EXPECT_EQ(arguments.find(turn.password()), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat((dir_ + "/coturn/turnserver.conf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "its file is the owner's alone";

  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<uint16_t>(turn.port()));
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sockaddr_storage mapped{};
  socklen_t mappedLength = sizeof mapped;
  ASSERT_EQ(stun_usage_bind_run(reinterpret_cast<const sockaddr*>(&server), sizeof server, &mapped,
                                &mappedLength),
            STUN_USAGE_BIND_RETURN_SUCCESS);
  ASSERT_EQ(mapped.ss_family, AF_INET);
  const auto* address = reinterpret_cast<const sockaddr_in*>(&mapped);
  EXPECT_EQ(ntohl(address->sin_addr.s_addr), INADDR_LOOPBACK);
  EXPECT_NE(ntohs(address->sin_port), 0);

  // Stopped, the server leaves its port free.
  turn.stop();
  EXPECT_FALSE(demo::loopbackPortAnswers(turn.port()));
}

}  // namespace
}  // namespace turn_server_test
