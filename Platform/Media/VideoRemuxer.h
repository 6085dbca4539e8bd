// media::VideoRemuxer: copies the audio and video tracks of a local video file into another
// container without re-encoding them (a pass-through remux), e.g. into 3GPP for the picker.
//
// The source is a plain file only (no protocols, a list of containers, bounded probing). The
// remux goes ahead only when every audio and video track's codec is one the target container
// takes; other tracks (subtitles, data) are left out, and a source with no audio or video
// track fails. A track's display matrix (its rotation) travels with it. The destination is
// opened for writing as it is (the caller creates it, e.g. exclusively); on any failure or a
// cancel it is removed, so no partial file is left. Synchronous: run it off the main thread.
// The FFmpeg libraries are opened on first use (FFmpegLibrary).
#pragma once

#include <atomic>
#include <string>

namespace media {

class VideoRemuxer {
 public:
  struct Result {
    bool ok = false;
    bool cancelled = false;
    std::string error;      // why it failed ("" on success)
    double duration = 0;    // the source's length in seconds
  };

  VideoRemuxer() = delete;

  // `format` is a muxer's short name ("3gp"). `cancel`, when given, stops the copy once set.
  static Result remux(const std::string& source, const std::string& destination, const std::string& format,
                      const std::atomic<bool>* cancel = nullptr);
};

}  // namespace media
