// The pass-through remux into 3GPP and the still frame, on videos that the ffmpeg program
// makes for the test (skipped, with the reason, where that program is missing): a still is
// never taken of a picture past the size limit, whatever the video's header said.
#include "Platform/Media/VideoRemuxer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Platform/Media/VideoFrameGrabber.h"
#include "tests/support/GrowingVideo.h"

namespace media {
namespace video_remuxer_test {
namespace {

std::string run(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

bool haveFfmpeg() { return std::system("ffmpeg -version >/dev/null 2>&1 && ffprobe -version >/dev/null 2>&1") == 0; }

// The streams as ffprobe sees them: kind, codec, size, frame count.
std::string streams(const std::string& path) {
  return run("ffprobe -v error -show_entries stream=codec_type,codec_name,width,height,nb_frames -of csv=p=0 '" +
             path + "'");
}

class VideoRemuxerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveFfmpeg()) GTEST_SKIP() << "the ffmpeg and ffprobe programs are not installed";
    dir_ = ::testing::TempDir() + "video-remuxer-" + std::to_string(::getpid());
    std::system(("mkdir -p '" + dir_ + "'").c_str());
  }
  void TearDown() override {
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // An MPEG-4 video of 2.5 s with AAC sound, 160 x 120, red above and blue below, carrying a
  // display rotation of `rotate` degrees (counter-clockwise, as ffprobe prints it).
  std::string makeVideo(const std::string& name, int rotate) {
    const std::string path = dir_ + "/" + name;
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i color=c=blue:s=160x120:r=10:d=2.5,drawbox=x=0:y=0:w=160:h=60:c=red:t=fill -f lavfi -i sine=d=2.5 -c:v mpeg4 -c:a aac '" +
        path + ".plain.mp4' && ffmpeg -v error -y -i '" + path + ".plain.mp4' -c copy -metadata:s:v:0 rotate=" +
        std::to_string(rotate) + " '" + path + "'";
    EXPECT_EQ(0, std::system(command.c_str()));
    return path;
  }
  std::string dir_;
};

TEST_F(VideoRemuxerTest, TracksAreCopiedUnchangedWithTheirTurnAndTheFrameComesOutUpright) {
  const std::string source = makeVideo("turned.mp4", 90);
  const std::string target = dir_ + "/out.3gp";
  auto result = VideoRemuxer::remux(source, target, "3gp");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_NEAR(2.5, result.duration, 0.1);
  EXPECT_EQ(streams(source), streams(target));
  EXPECT_NE(std::string::npos, run("ffprobe -v error -show_entries format=format_name -of csv=p=0 '" + target + "'").find("3gp"));
  EXPECT_NE(std::string::npos,
            run("ffprobe -v error -show_streams '" + target + "'").find("rotation=90"));

  // The frame at 1 s of the copy, turned upright (120 x 160), then limited to 60 x 60.
  VideoFrame frame;
  ASSERT_TRUE(VideoFrameGrabber::frameAt(target, 1.0, 0, 0, &frame));
  EXPECT_EQ(120, frame.width);
  EXPECT_EQ(160, frame.height);
  EXPECT_NEAR(1.0, frame.time, 0.11);
  // Turned a quarter counter-clockwise: the red top of the stored picture is now on the left.
  auto pixel = [&frame](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(frame.pixels.data() + y * frame.stride)[x];
  };
  EXPECT_GT((pixel(20, 80) >> 16) & 0xff, 200u) << std::hex << pixel(20, 80);
  EXPECT_LT(pixel(20, 80) & 0xff, 60u) << std::hex << pixel(20, 80);
  EXPECT_GT(pixel(100, 80) & 0xff, 200u) << std::hex << pixel(100, 80);
  EXPECT_LT((pixel(100, 80) >> 16) & 0xff, 60u) << std::hex << pixel(100, 80);
  ASSERT_TRUE(VideoFrameGrabber::frameAt(target, 1.0, 60, 60, &frame));
  EXPECT_EQ(45, frame.width);
  EXPECT_EQ(60, frame.height);
}

TEST_F(VideoRemuxerTest, WhatCannotBeRemuxedFailsAndLeavesNoFile) {
  const std::string garbage = dir_ + "/garbage.mp4";
  std::ofstream(garbage) << "this is no video at all";
  const std::string picture = dir_ + "/picture.png";
  ASSERT_EQ(0, std::system(("ffmpeg -v error -y -f lavfi -i color=c=blue:s=16x16:d=0.1 -frames:v 1 '" + picture + "'").c_str()));
  const std::string video = makeVideo("plain.mp4", 0);
  struct Case {
    const char* name;
    std::string source;
    std::string format;
  } cases[] = {
      {"bytes that are no video", garbage, "3gp"},
      {"a container outside the list", picture, "3gp"},
      {"no such file", dir_ + "/missing.mp4", "3gp"},
      {"a URL instead of a path", "concat:" + video, "3gp"},
      // 3GPP takes no FLAC sound: a track would be lost, so nothing is written.
      {"a track the container cannot hold", video, "flac"},
  };
  for (const auto& c : cases) {
    const std::string target = dir_ + "/out-" + std::to_string(&c - cases) + ".3gp";
    std::ofstream(target) << "";  // the caller's reserved, empty file
    auto result = VideoRemuxer::remux(c.source, target, c.format);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
    EXPECT_NE(0, ::access(target.c_str(), F_OK)) << c.name;
    VideoFrame frame;
    if (std::string(c.name) != "a track the container cannot hold") {
      EXPECT_FALSE(VideoFrameGrabber::frameAt(c.source, 1.0, 0, 0, &frame)) << c.name;
    }
  }
  // A cancel before the first packet also leaves nothing.
  std::atomic<bool> cancel{true};
  const std::string target = dir_ + "/cancelled.3gp";
  auto result = VideoRemuxer::remux(video, target, "3gp", &cancel);
  EXPECT_TRUE(result.cancelled);
  EXPECT_NE(0, ::access(target.c_str(), F_OK));
}

TEST_F(VideoRemuxerTest, NoStillIsTakenOfAPictureThatGrewPastTheLimitAfterTheHeader) {
  // The header and first second say 64 x 64; the next second is larger.
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"a side past 4096 (few pixels)", 8192, 64},
      {"both sides past 4096 (past the decoder's own pixel limit too)", 4608, 4608},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_ + "/grown-" + std::to_string(c.width) + ".ts";
    ASSERT_TRUE(testsupport::makeGrowingVideo(path, c.width, c.height));
    ASSERT_NE(streams(path).find("64,64"), std::string::npos) << "the header speaks of the small pictures";
    VideoFrame frame;
    ASSERT_TRUE(VideoFrameGrabber::frameAt(path, 0, 32, 32, &frame)) << "the small pictures are taken";
    EXPECT_EQ(frame.width, 32);
    frame = VideoFrame();
    EXPECT_FALSE(VideoFrameGrabber::frameAt(path, 1.0, 32, 32, &frame)) << "the grown ones are not";
    EXPECT_TRUE(frame.pixels.empty());
  }
}

}  // namespace
}  // namespace video_remuxer_test
}  // namespace media
