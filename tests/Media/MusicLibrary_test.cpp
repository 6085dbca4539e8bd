// The music library folder and the song export: songs made by ffmpeg in the test are listed
// with their tags' titles (else their file names) and their lengths, anything that is not a
// song (a folder, a text, a named pipe) is left out without blocking; an export leaves either
// the whole song under its name or nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Media/MusicExportSession.h"
#include "Platform/Media/MusicLibrary.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace music_library_test {
namespace {

using Status = media::MusicExportSession::Status;

class MusicLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = env_.appRoot() + "/music";
    ASSERT_TRUE(base::FileUtil::createDirectory(folder_));
    base::Settings::set(media::MusicLibrary::kSettingName, base::Value(folder_));
  }
  void TearDown() override { base::Settings::reset(); }

  // A sine tone of `seconds` made by ffmpeg, tagged with `title` when one is given.
  bool makeSong(const std::string& name, double seconds, const std::string& title) {
    std::string command = "ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=" + std::to_string(seconds);
    if (!title.empty()) command += " -metadata title='" + title + "'";
    command += " '" + folder_ + "/" + name + "' </dev/null";
    return std::system(command.c_str()) == 0;
  }

  base::test::TaskEnvironment env_;
  std::string folder_;
};

TEST_F(MusicLibraryTest, SongsAreListedByTitleWithTheirLengthsAndNothingElse) {
  ASSERT_TRUE(makeSong("b.mp3", 2.0, "晚风"));
  ASSERT_TRUE(makeSong("a-untagged.m4a", 3.0, ""));
  ASSERT_TRUE(base::FileUtil::writeFile(folder_ + "/notes.txt", "not a song"));
  ASSERT_TRUE(base::FileUtil::createDirectory(folder_ + "/sub.mp3"));
  // A named pipe nobody writes to: opening it to read would wait for ever.
  ASSERT_EQ(::mkfifo((folder_ + "/pipe.mp3").c_str(), 0600), 0);

  bool done = false;
  std::vector<media::MusicLibrary::Item> songs;
  media::MusicLibrary::loadItems([&](std::vector<media::MusicLibrary::Item> items) {
    songs = std::move(items);
    done = true;
  });
  ASSERT_TRUE(env_.runUntil([&] { return done; }, 60));
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_EQ(songs[0].title, "a-untagged");
  EXPECT_EQ(songs[1].title, "晚风");
  EXPECT_NEAR(songs[0].playbackDuration, 3.0, 0.1);
  EXPECT_NEAR(songs[1].playbackDuration, 2.0, 0.1);
  EXPECT_EQ(songs[1].assetPath, folder_ + "/b.mp3");
  for (const auto& song : songs) {
    EXPECT_EQ(song.persistentID.size(), 16u);
    EXPECT_EQ(song.persistentID.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  EXPECT_NE(songs[0].persistentID, songs[1].persistentID);
  EXPECT_EQ(media::MusicLibrary::idForFileName("b.mp3"), songs[1].persistentID) << "stable";

  base::Settings::set(media::MusicLibrary::kSettingName, base::Value(folder_ + "/missing"));
  EXPECT_TRUE(media::MusicLibrary::items().empty());
}

TEST_F(MusicLibraryTest, AnExportLeavesTheWholeSongOrNothing) {
  ASSERT_TRUE(makeSong("song.mp3", 1.0, "t"));
  const std::string exportDir = env_.appRoot() + "/Export";
  ASSERT_TRUE(base::FileUtil::createDirectory(exportDir));
  struct Case {
    const char* name;
    std::string source;
    bool cancel;
    Status status;
  } cases[] = {
      {"whole", folder_ + "/song.mp3", false, Status::Completed},
      {"unreadable", folder_ + "/gone.mp3", false, Status::Failed},
      {"cancelled", folder_ + "/song.mp3", true, Status::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string output = exportDir + "/" + c.name + ".mp3";
    auto session = media::MusicExportSession::create(c.source, output);
    if (c.cancel) session->cancelExport();
    bool done = false;
    session->exportAsynchronously([&] { done = true; });
    ASSERT_TRUE(env_.runUntil([&] { return done; }, 60));
    EXPECT_EQ(session->status(), c.status);
    // Whole only when the song is in place.
    if (c.status == Status::Completed) EXPECT_EQ(session->progress(), 1.0f);
    else EXPECT_LT(session->progress(), 1.0f);
    if (c.status == Status::Completed) {
      EXPECT_EQ(base::FileUtil::readFile(output), base::FileUtil::readFile(c.source));
    } else {
      EXPECT_FALSE(base::FileUtil::exists(output));
    }
  }
  // No partial copy is left behind by any of them.
  EXPECT_EQ(base::FileUtil::contentsOfDirectory(exportDir), std::vector<std::string>{"whole.mp3"});
}

}  // namespace
}  // namespace music_library_test
