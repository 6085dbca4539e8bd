/*
 * Decodes one picture of a video file near a given time and returns it upright, scaled and opaque.
 * The path runs from opening the file under tight format limits, through a seek to a key frame and
 * decoding forward to the wanted time, to scaling and then turning. FFmpeg objects live in one
 * state struct that frees them on each way out, so a failing step simply returns false. The
 * caller's frame is written only at the very end, so it stays untouched on failure.
 */
#include "Platform/Media/VideoFrameGrabber.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "Platform/Media/FFmpegLibrary.h"

namespace media {

namespace {

constexpr const char* kGrabFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,mpegts,avi,flv,asf";
constexpr std::int64_t kGrabProbeBytes = 5 * 1024 * 1024;
constexpr int kGrabMaxSide = 4096;  // a picture this large is decoded whole before scaling

// Owns what grabFrame() allocates. Members start null and are freed only when set, so the
// destructor works after a return from any step. ff must be set before any other member, since the
// destructor calls through it.
struct GrabState {
  const FFmpegLibrary* ff = nullptr;
  AVFormatContext* in = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  AVFrame* kept = nullptr;
  SwsContext* sws = nullptr;

  ~GrabState() {
    if (sws) ff->sws_freeContext(sws);
    if (kept) ff->av_frame_free(&kept);
    if (frame) ff->av_frame_free(&frame);
    if (packet) ff->av_packet_free(&packet);
    if (codec) ff->avcodec_free_context(&codec);
    if (in) ff->avformat_close_input(&in);
  }
};

// The picture turned by whole quarter turns (clockwise), ARGB32 rows.
VideoFrame turnedByQuarters(const VideoFrame& f, int quarters) {
  // Brings negative and large turns into 0 to 3: -1 becomes 3 and 5 becomes 1.
  quarters = ((quarters % 4) + 4) % 4;
  if (quarters == 0) return f;
  VideoFrame t;
  const bool swap = quarters % 2 == 1;
  t.width = swap ? f.height : f.width;
  t.height = swap ? f.width : f.height;
  t.stride = t.width * 4;
  t.time = f.time;
  t.pixels.resize(static_cast<std::size_t>(t.stride) * t.height);
  for (int y = 0; y < f.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(f.pixels.data() + static_cast<std::size_t>(y) * f.stride);
    for (int x = 0; x < f.width; ++x) {
      int nx = x, ny = y;
      // For a picture 3 wide and 2 high turned once, the top left pixel (0,0) goes to (1,0), the
      // top right of the new 2 by 3 picture. Turned three times it goes to (0,2), the bottom left.
      if (quarters == 1) { nx = f.height - 1 - y; ny = x; }
      else if (quarters == 2) { nx = f.width - 1 - x; ny = f.height - 1 - y; }
      else { nx = y; ny = f.width - 1 - x; }
      reinterpret_cast<std::uint32_t*>(t.pixels.data() + static_cast<std::size_t>(ny) * t.stride)[nx] = row[x];
    }
  }
  return t;
}

bool grabFrame(GrabState& g, const std::string& path, double seconds, int maxWidth, int maxHeight, VideoFrame* out) {
  const FFmpegLibrary* ff = g.ff;
  struct stat st{};
  // Refuses anything but a regular file before FFmpeg opens it; opening a named pipe could block.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The prefix keeps FFmpeg from taking a file name with a colon in it for a protocol.
  const std::string url = "file:" + path;
  AVDictionary* options = nullptr;
  ff->av_dict_set(&options, "protocol_whitelist", "file", 0);
  ff->av_dict_set(&options, "format_whitelist", kGrabFormats, 0);
  // Allocated here rather than by avformat_open_input() so that the probe limit is in force during
  // the open.
  g.in = ff->avformat_alloc_context();
  if (!g.in) return false;
  g.in->probesize = kGrabProbeBytes;
  int r = ff->avformat_open_input(&g.in, url.c_str(), nullptr, &options);
  // The open leaves the options it did not use in the dictionary, which is still ours to free, on
  // success or failure.
  ff->av_dict_free(&options);
  if (r < 0) {
    // A failed open has already freed the context, so the destructor must not close it.
    g.in = nullptr;
    return false;
  }
  if (ff->avformat_find_stream_info(g.in, nullptr) < 0) return false;
  const AVCodec* decoder = nullptr;
  const int index = ff->av_find_best_stream(g.in, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (index < 0 || !decoder) return false;
  AVStream* stream = g.in->streams[index];
  if (stream->codecpar->width <= 0 || stream->codecpar->height <= 0 || stream->codecpar->width > kGrabMaxSide ||
      stream->codecpar->height > kGrabMaxSide)
    return false;
  g.codec = ff->avcodec_alloc_context3(decoder);
  if (!g.codec || ff->avcodec_parameters_to_context(g.codec, stream->codecpar) < 0) return false;
  // The header speaks only of the stream's start: a stream may change its size later. The
  // decoder refuses a picture past the limit's pixels before it allocates one; every decoded
  // picture's sides are checked below as well.
  g.codec->max_pixels = static_cast<std::int64_t>(kGrabMaxSide) * kGrabMaxSide;
  if (ff->avcodec_open2(g.codec, decoder, nullptr) < 0) return false;
  g.packet = ff->av_packet_alloc();
  g.frame = ff->av_frame_alloc();
  g.kept = ff->av_frame_alloc();
  if (!g.packet || !g.frame || !g.kept) return false;

  const double base = av_q2d(stream->time_base);
  const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
  // In the stream's own units: 2 seconds at a time base of 1/90000 is 180000 ticks past the
  // stream's start.
  const std::int64_t target = start + static_cast<std::int64_t>(seconds / base);
  // The upper bound is the target itself, so the seek lands on a key frame at or before it and the
  // loop decodes forward from there. Landing later would miss the wanted picture.
  if (seconds > 0) ff->avformat_seek_file(g.in, index, INT64_MIN, target, target, AVSEEK_FLAG_BACKWARD);
  bool have = false, done = false, draining = false;
  while (!done) {
    if (!draining) {
      r = ff->av_read_frame(g.in, g.packet);
      if (r < 0) {
        draining = true;
        // A null packet tells the decoder that the input is over. It then gives out the pictures
        // it held back and ends with an error other than EAGAIN, which stops both loops.
        ff->avcodec_send_packet(g.codec, nullptr);
      } else if (g.packet->stream_index != index) {
        ff->av_packet_unref(g.packet);
        continue;
      } else {
        ff->avcodec_send_packet(g.codec, g.packet);
        ff->av_packet_unref(g.packet);
      }
    }
    while (true) {
      r = ff->avcodec_receive_frame(g.codec, g.frame);
      if (r == AVERROR(EAGAIN)) break;
      if (r < 0) {
        done = true;
        break;
      }
      // The pixel limit alone would let long, thin pictures through: 8192 by 2048 has exactly as
      // many pixels as 4096 by 4096.
      if (g.frame->width <= 0 || g.frame->height <= 0 || g.frame->width > kGrabMaxSide ||
          g.frame->height > kGrabMaxSide)
        return false;
      // kept holds the newest picture so far. When the wanted time lies past the end, the last
      // picture of the video is therefore the result. Clearing kept before the swap gives the
      // decoder an empty frame to fill.
      ff->av_frame_unref(g.kept);
      std::swap(g.kept, g.frame);
      have = true;
      const std::int64_t pts = g.kept->best_effort_timestamp;
      // A picture without a timestamp cannot be compared with the target, so it ends the search as
      // well.
      if (pts == AV_NOPTS_VALUE || pts >= target) {
        done = true;
        break;
      }
    }
  }
  if (!have) return false;

  int w = g.kept->width, h = g.kept->height;
  double rotation = 0;
  if (const std::uint8_t* matrix = ff->av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr)) {
    rotation = ff->av_display_rotation_get(reinterpret_cast<const std::int32_t*>(matrix));
    if (std::isnan(rotation)) rotation = 0;
  }
  // av_display_rotation_get is counter-clockwise; the picture is shown turned clockwise by it.
  const int quarters = static_cast<int>(std::lround(-rotation / 90.0));
  // Adding 4 makes the test work for negative turns: -1 gives 3, which is odd, so the sides swap.
  const bool swap = ((quarters % 4) + 4) % 2 == 1;
  // The limit applies to the upright picture.
  int uprightW = swap ? h : w, uprightH = swap ? w : h;
  // The picture is never enlarged, and a limit counts only when both sides are given. A 1920 by
  // 1080 picture turned once is 1080 by 1920 upright; within 540 by 540 the scale is 0.28125 and
  // the result 304 by 540.
  double scale = 1;
  if (maxWidth > 0 && maxHeight > 0)
    scale = std::min({1.0, static_cast<double>(maxWidth) / uprightW, static_cast<double>(maxHeight) / uprightH});
  // A very thin picture could round to 0 on one side, so each side is at least 1.
  const int outW = std::max(1, static_cast<int>(std::lround((swap ? h : w) * scale)));
  const int outH = std::max(1, static_cast<int>(std::lround((swap ? w : h) * scale)));
  // Scaling comes before turning, so the sides go back to the stored orientation: 304 by 540
  // upright is scaled as 540 by 304.
  const int sw = swap ? outH : outW, sh = swap ? outW : outH;
  g.sws = ff->sws_getCachedContext(nullptr, w, h, static_cast<AVPixelFormat>(g.kept->format), sw, sh,
                                   AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!g.sws) return false;
  VideoFrame f;
  f.width = sw;
  f.height = sh;
  f.stride = sw * 4;
  // Measured from the stream's start, as the requested time is, even when the stream's timestamps
  // do not begin at 0.
  f.time = g.kept->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : (g.kept->best_effort_timestamp - start) * base;
  if (!ff->scaleToBgra(g.sws, *g.kept, sw, sh, f.pixels)) return false;
  // Opaque, as Cairo's ARGB32 expects of a video picture.
  for (std::size_t i = 3; i < f.pixels.size(); i += 4) f.pixels[i] = 0xff;
  *out = turnedByQuarters(f, quarters);
  return true;
}

}  // namespace

bool VideoFrameGrabber::frameAt(const std::string& path, double seconds, int maxWidth, int maxHeight,
                                VideoFrame* frame) {
  if (!frame) return false;
  GrabState g;
  g.ff = FFmpegLibrary::get();
  if (!g.ff) return false;
  return grabFrame(g, path, seconds, maxWidth, maxHeight, frame);
}

}  // namespace media
