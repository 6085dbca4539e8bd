// Videos reach the picker's export from the album, where any app or user may have put any
// bytes: the remux into 3gp either writes a whole file or fails leaving none, the still frame
// is either refused or a picture within its limits and its own pixel buffer, and both end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Media/VideoFrameGrabber.h"
#include "Platform/Media/VideoRemuxer.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = fuzz::scratchFolder("video_remux_fuzz");
  const std::string source = dir + "/source.mp4";
  const std::string target = dir + "/target.3gp";
  if (FILE* f = std::fopen(source.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  if (FILE* f = std::fopen(target.c_str(), "wb")) std::fclose(f);
  const auto result = media::VideoRemuxer::remux(source, target, "3gp");
  const bool exists = ::access(target.c_str(), F_OK) == 0;
  if (result.ok != exists) std::abort();
  if (!result.ok && result.error.empty()) std::abort();
  media::VideoFrame frame;
  if (media::VideoFrameGrabber::frameAt(source, 1.0, 64, 64, &frame)) {
    if (frame.width < 1 || frame.height < 1 || frame.width > 64 || frame.height > 64 || frame.stride < frame.width * 4 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.stride) * frame.height)
      std::abort();
  }
  ::unlink(target.c_str());
  ::unlink(source.c_str());
  return 0;
}
