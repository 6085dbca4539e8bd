// A video whose pictures grow after its header, made by the ffmpeg program for the test: an
// MPEG transport stream of H.264 whose header, and first second, are 64 x 64 pixels, and whose
// next two seconds are `width` x `height` (the stream's own size change, which no header
// announces).
#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

inline bool haveFfmpegProgram() { return std::system("ffmpeg -version >/dev/null 2>&1") == 0; }

// Writes the video to `path` (and two pieces beside it); false when ffmpeg fails.
inline bool makeGrowingVideo(const std::string& path, int width, int height) {
  // A key picture every half second, so that a seek finds one in either size.
  auto piece = [](const std::string& out, const char* colour, const std::string& size, int seconds, int offset) {
    return "ffmpeg -v error -y -f lavfi -i color=c=" + std::string(colour) + ":s=" + size +
           ":r=10:d=" + std::to_string(seconds) + " -c:v libx264 -preset ultrafast -g 5 -pix_fmt yuv420p" +
           " -output_ts_offset " + std::to_string(offset) + " -f mpegts '" + out + "'";
  };
  const std::string command = piece(path + ".small", "blue", "64x64", 1, 0) + " && " +
                              piece(path + ".grown", "red", std::to_string(width) + "x" + std::to_string(height), 2, 1) +
                              " && cat '" + path + ".small' '" + path + ".grown' > '" + path + "'";
  return std::system(command.c_str()) == 0;
}

}  // namespace testsupport
