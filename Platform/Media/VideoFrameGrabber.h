// media::VideoFrameGrabber: one decoded picture of a local video file, for thumbnails.
//
// frameAt decodes the first picture shown at or after `seconds` (the last one when the video is
// shorter), turns it upright by the track's display matrix (quarter turns), and scales it down,
// keeping its aspect, to fit maxWidth x maxHeight pixels (no limit when either is 0). False when
// the file is no readable video (the same source rules as VideoRemuxer) or its pictures are
// larger than 4096 pixels a side: as its header says, and as every picture decoded on the way
// is (a stream may grow after its header; the decoder allocates no picture of more than
// 4096 x 4096 pixels). Synchronous.
#pragma once

#include <string>

#include "Platform/Media/VideoFrame.h"

namespace media {

class VideoFrameGrabber {
 public:
  VideoFrameGrabber() = delete;
  static bool frameAt(const std::string& path, double seconds, int maxWidth, int maxHeight, VideoFrame* frame);
};

}  // namespace media
