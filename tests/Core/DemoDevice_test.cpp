// The demo user's phone: a first start fills the album, the music folder, the cameras' files and
// the microphone's clip from the sample files and points the empty settings at them; what the
// user changed there, and settings the user named, survive later starts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/StdRegex.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Media/FileAudioBackend.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoDevice.h"

namespace demo_device_test {
namespace {

const char* const kSettings[] = {"photo_album", "music_library", "camera_image", "camera_video", "address_book",
                                 "microphone_sound"};

class DemoDeviceTest : public testsupport::TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    for (const char* name : kSettings) base::Settings::set(name, base::Value(""));
  }
  void TearDown() override {
    for (const char* name : kSettings) base::Settings::set(name, base::Value(""));
    TemporaryFolderTest::TearDown();
  }
};

TEST_F(DemoDeviceTest, AFirstStartFillsThePhoneAndNamesItInTheSettings) {
  const std::string device = dir_ + "/device";
  ASSERT_TRUE(demo::DemoDevice::prepare(device));

  EXPECT_EQ(base::Settings::getString("photo_album"), device + "/album");
  EXPECT_EQ(base::Settings::getString("music_library"), device + "/music");
  EXPECT_EQ(base::Settings::getString("camera_image"), device + "/camera.jpg");
  EXPECT_EQ(base::Settings::getString("camera_video"), device + "/camera.mp4");

  const auto photos = base::FileUtil::contentsOfDirectory(device + "/album");
  ASSERT_EQ(photos.size(), 5u);
  for (const std::string& name : photos) {
    auto bytes = base::FileUtil::readFile(device + "/album/" + name);
    ASSERT_TRUE(bytes) << name;
    EXPECT_TRUE(gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()))
        << name << " is no picture";
  }
  EXPECT_EQ(base::FileUtil::contentsOfDirectory(device + "/music").size(), 1u);
  EXPECT_TRUE(base::FileUtil::fileSize(device + "/camera.mp4").value_or(0) > 0);
  // The microphone's stand-in: a clip that holds seconds of sound at the recorder's rate.
  EXPECT_EQ(base::Settings::getString("microphone_sound"), device + "/microphone.amr");
  EXPECT_GT(media::FileAudioBackend::readSoundFile(device + "/microphone.amr", 8000).size(), 8000u);
  // The address book: people with numbers to invite by text.
  EXPECT_EQ(base::Settings::getString("address_book"), device + "/contacts.json");
  const auto people = base::AddressBook::people();
  ASSERT_EQ(people.size(), 4u);
  for (const auto& person : people) EXPECT_FALSE(person.phones.empty()) << person.name;
}

TEST_F(DemoDeviceTest, LaterStartsKeepWhatTheUserChangedAndTheSettingsTheUserNamed) {
  const std::string device = dir_ + "/device";
  ASSERT_TRUE(demo::DemoDevice::prepare(device));
  auto photos = base::FileUtil::contentsOfDirectory(device + "/album");
  ASSERT_FALSE(photos.empty());
  ASSERT_TRUE(base::FileUtil::removeItem(device + "/album/" + photos.front()));
  ASSERT_TRUE(base::FileUtil::writeFile(device + "/album/IMG_mine.jpg", "saved by the user"));

  base::Settings::set("camera_image", base::Value("/somewhere/my.jpg"));
  ASSERT_TRUE(demo::DemoDevice::prepare(device));

  auto again = base::FileUtil::contentsOfDirectory(device + "/album");
  EXPECT_EQ(again.size(), photos.size());  // one deleted, one saved: no sample comes back
  EXPECT_EQ(base::FileUtil::readFile(device + "/album/IMG_mine.jpg").value_or(""), "saved by the user");
  EXPECT_EQ(base::Settings::getString("camera_image"), "/somewhere/my.jpg");
}

// The phone's documents, which the cloud storage uploads from: a photo, a song and a text, put
// there once; a file the user removed does not come back at the next start.
TEST_F(DemoDeviceTest, ThePhonesDocumentsHoldFilesToUploadOnce) {
  const std::string device = dir_ + "/device";
  const std::string documents = dir_ + "/Documents";
  ASSERT_TRUE(demo::DemoDevice::prepare(device, documents));
  EXPECT_EQ(base::FileUtil::contentsOfDirectory(documents + "/Photo").size(), 2u);
  EXPECT_EQ(base::FileUtil::contentsOfDirectory(documents + "/Music").size(), 1u);
  EXPECT_GT(base::FileUtil::fileSize(documents + "/Other/学习计划.txt").value_or(0), 0);
  const auto photos = base::FileUtil::contentsOfDirectory(documents + "/Photo");
  ASSERT_TRUE(base::FileUtil::removeItem(documents + "/Photo/" + photos.front()));
  ASSERT_TRUE(demo::DemoDevice::prepare(device, documents));
  EXPECT_EQ(base::FileUtil::contentsOfDirectory(documents + "/Photo").size(), 1u);
}

// The photograph (as LICENSES.txt beside the samples names it) that each picture of the home
// feed's first pages is cut from, by the picture's address in routes/feed.json.
std::set<std::string> photographsOfTheFeed() {
  const std::string samples = demo::DemoDevice::samplesFolder();
  std::map<std::string, std::string> photographOf;  // stem -> photograph
  std::istringstream licences(base::FileUtil::readText(samples + "/LICENSES.txt").value_or(""));
  static const std::regex line(R"(^(\S+)\*: (\S+))");
  for (std::string text; std::getline(licences, text);) {
    std::smatch m;
    if (std::regex_search(text, m, line)) photographOf[m[1]] = m[2];
  }
  std::set<std::string> photographs;
  const std::string feed = base::FileUtil::readText(samples + "/../routes/feed.json").value_or("");
  static const std::regex address(R"(/(files/[a-z0-9_/]+?)(_s)?\.jpg)");
  for (std::sregex_iterator it(feed.begin(), feed.end(), address), end; it != end; ++it) {
    if (photographOf.count((*it)[1])) photographs.insert(photographOf[(*it)[1]]);
  }
  return photographs;
}

// The phone's album and its camera's picture are the student's own photographs: each a
// photograph of its own, and none a classmate's post of the home feed.
TEST_F(DemoDeviceTest, TheAlbumAndTheCameraHoldPhotographsOfTheirOwn) {
  const std::string device = dir_ + "/device";
  ASSERT_TRUE(demo::DemoDevice::prepare(device));
  const std::string samples = demo::DemoDevice::samplesFolder();
  const std::set<std::string> feed = photographsOfTheFeed();
  ASSERT_GE(feed.size(), 5u);
  std::vector<std::string> taken;
  for (const std::string& name : base::FileUtil::contentsOfDirectory(device + "/album")) taken.push_back(device + "/album/" + name);
  taken.push_back(device + "/camera.jpg");
  std::set<std::string> seen;
  for (const std::string& path : taken) {
    SCOPED_TRACE(path);
    const auto bytes = base::FileUtil::readFile(path);
    ASSERT_TRUE(bytes);
    // The sample it was copied from.
    std::string sample;
    for (const std::string& name : base::FileUtil::contentsOfDirectory(samples + "/files/album")) {
      if (base::FileUtil::readFile(samples + "/files/album/" + name) == bytes) sample = name;
    }
    ASSERT_FALSE(sample.empty()) << "a picture of the feed's, not an album sample";
    EXPECT_TRUE(seen.insert(sample).second) << sample << " twice";
  }
  EXPECT_EQ(seen.size(), 6u);
  // Each album sample is cut from a photograph no feed post shows.
  std::istringstream licences(base::FileUtil::readText(samples + "/LICENSES.txt").value_or(""));
  std::size_t albumLines = 0;
  for (std::string text; std::getline(licences, text);) {
    if (!text.starts_with("files/album/")) continue;
    ++albumLines;
    const std::string photograph = text.substr(text.find(": ") + 2, text.find(' ', text.find(": ") + 2) - text.find(": ") - 2);
    EXPECT_FALSE(feed.count(photograph)) << text;
  }
  EXPECT_EQ(albumLines, 6u);
}

}  // namespace
}  // namespace demo_device_test
