// The voice clip codec road: generated speech-like PCM encoded at 12.2 kbit/s gives 32-byte
// frames after the "#!AMR\n" header, an outside decoder (ffmpeg) reads the clip with the same
// number of samples, our reader and decoder give the same count back, and files that are not
// clips, or end mid-frame, are handled.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Media/AmrClipReader.h"
#include "Platform/Media/AmrDecoder.h"
#include "Platform/Media/AmrEncoder.h"

namespace media {
namespace amr_clip_test {
namespace {

class AmrClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/amr-clip-test-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // A clip of `frames` frames of a 440 Hz tone.
  std::string writeClip(int frames) {
    AmrEncoder encoder;
    std::string bytes(AmrClipReader::kHeader);
    std::int16_t pcm[AmrEncoder::kFrameSamples];
    for (int f = 0; f < frames; ++f) {
      for (int i = 0; i < AmrEncoder::kFrameSamples; ++i) {
        const double t = (f * AmrEncoder::kFrameSamples + i) / double(AmrEncoder::kSampleRate);
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * t));
      }
      auto frame = encoder.encode(pcm);
      EXPECT_EQ((frame[0] >> 3) & 15, 7) << "12.2 kbit/s frames only, no silence frames";
      bytes.append(reinterpret_cast<const char*>(frame.data()), frame.size());
    }
    const std::string path = dir_ + "/clip.amr";
    EXPECT_TRUE(base::FileUtil::writeFile(path, bytes));
    return path;
  }

  static std::int64_t decodedSamples(const std::string& path) {
    AmrClipReader reader;
    if (!reader.open(path)) return -1;
    AmrDecoder decoder;
    AmrClipReader::Frame frame{};
    std::int16_t pcm[AmrDecoder::kFrameSamples];
    std::int64_t samples = 0;
    while (reader.readFrame(frame) > 0) {
      decoder.decode(frame.data(), pcm);
      samples += AmrDecoder::kFrameSamples;
    }
    return samples;
  }

  std::string dir_;
};

TEST_F(AmrClipTest, OneSecondClipHasFiftyFramesAndDecodesOutside) {
  const std::string path = writeClip(50);
  EXPECT_EQ(base::FileUtil::fileSize(path), 1606u);
  EXPECT_FLOAT_EQ(AmrClipReader::durationForSize(1606), 1.0f);
  EXPECT_EQ(decodedSamples(path), 50 * 160);

  AmrClipReader reader;
  ASSERT_TRUE(reader.open(path));
  AmrClipReader::Frame frame{};
  while (reader.readFrame(frame) > 0) {
  }
  EXPECT_EQ(reader.bytesRead(), 1606);

  // ffmpeg as the outside decoder: raw 16-bit mono 8 kHz samples out.
  const std::string pcm = dir_ + "/out.raw";
  const std::string cmd = "ffmpeg -v error -y -i '" + path + "' -f s16le -ac 1 -ar 8000 '" + pcm + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(base::FileUtil::fileSize(pcm), 50u * 160u * 2u);
}

TEST_F(AmrClipTest, RefusesFilesThatAreNotClipsAndStopsAtACutFrame) {
  struct Case {
    const char* name;
    std::string bytes;
    bool opens;
    std::int64_t samples;
  };
  const Case cases[] = {
      {"empty", "", false, -1},
      {"short header", "#!AMR", false, -1},
      {"other header", "#!AMR-WB\n", false, -1},
      {"header only", "#!AMR\n", true, 0},
      // A 12.2 frame header byte with 10 of its 31 data bytes: not decoded.
      {"cut frame", "#!AMR\n" + std::string(1, '\x3c') + std::string(10, 'x'), true, 0},
      // Types 9 to 15 carry no data: each header byte is a frame of its own.
      {"no-data frames", "#!AMR\n" + std::string(3, '\x7c'), true, 3 * 160},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_ + "/case.amr";
    ASSERT_TRUE(base::FileUtil::writeFile(path, c.bytes));
    AmrClipReader reader;
    EXPECT_EQ(reader.open(path), c.opens);
    EXPECT_EQ(reader.isOpen(), c.opens);
    EXPECT_EQ(decodedSamples(path), c.samples);
  }
  AmrClipReader missing;
  EXPECT_FALSE(missing.open(dir_ + "/missing.amr"));
  EXPECT_FLOAT_EQ(AmrClipReader::durationForSize(0), -0.00375f);
}

}  // namespace
}  // namespace amr_clip_test
}  // namespace media
