// The demo download host serves a real picture for every picture its sample data names: the
// avatars, the feed's photographs and thumbnails, the topics' covers and the news picture in
// the sizes the app asks for; each answer decodes as an image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "Platform/Base/StdRegex.h"
#include <set>
#include <string>
#include <utility>

#include "Platform/Graphics/Image.h"
#include "tests/support/RawClients.h"
#include "tools/demo-server/DemoServer.h"

namespace demo_pictures_test {

namespace fs = std::filesystem;

// Every "/files/..." address in the fixtures; a news picture (an <img> tag) also in the sizes
// the feed asks for ("_md", "_sm").
std::set<std::string> picturesNamedInFixtures(const std::string& dir) {
  static const std::regex address(R"((<img src=\\?")?(/files/[A-Za-z0-9_./-]+))");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), address), end; it != end; ++it) {
      const std::string path = (*it)[2];
      names.insert(path);
      if ((*it)[1].matched) {
        names.insert(path + "_md");
        names.insert(path + "_sm");
      }
    }
  }
  return names;
}

TEST(DemoPicturesTest, EveryPictureTheSampleDataNamesIsServedAsAPicture) {
  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  demo::DemoServer server(options);
  ASSERT_TRUE(server.start());
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const std::set<std::string> names = picturesNamedInFixtures(std::string(root) + "/tools/demo-server/fixtures");
  for (const char* known : {"/files/avatar_20001.jpg", "/files/f1.jpg", "/files/f1_s.jpg", "/files/c1.jpg",
                            "/files/news1_md"}) {
    EXPECT_TRUE(names.count(known)) << known << " is named by the sample data";
  }
  std::set<std::pair<double, double>> sizes;
  for (const std::string& path : names) {
    SCOPED_TRACE(path);
    const std::string answer = testsupport::exchange(
        server.httpPort(), "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer.substr(0, answer.find('\r'));
    const auto head = answer.find("\r\n\r\n");
    ASSERT_NE(head, std::string::npos);
    const std::string body = answer.substr(head + 4);
    auto image = gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), 1.0);
    ASSERT_TRUE(image) << "not a picture";
    EXPECT_GT(image->size().width, 0);
    sizes.insert({image->size().width, image->size().height});
  }
  EXPECT_GE(sizes.size(), 5u) << "avatars, photographs, thumbnails and covers differ in size";
  server.stop();
}

}  // namespace demo_pictures_test
