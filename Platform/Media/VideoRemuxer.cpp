/*
 * Moves encoded packets from one container to another through FFmpeg's function table; nothing is
 * decoded. remux fetches the table, lets runRemux work on a RemuxState, and removes the
 * destination unless the result is ok. runRemux keeps a strict order: open and probe the source,
 * describe the output tracks, open the destination, write the header, copy packets, write the
 * trailer, close. It can return at any step, because RemuxState's destructor releases whatever
 * exists by then.
 */
#include "Platform/Media/VideoRemuxer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "Platform/Media/FFmpegLibrary.h"

namespace media {

namespace {

// Demuxer short names for FFmpeg's format_whitelist option; a source in any other container fails
// to open.
constexpr const char* kRemuxFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,mpegts,avi,flv,asf";
constexpr std::int64_t kRemuxProbeBytes = 5 * 1024 * 1024;

// Owns the FFmpeg objects of one run. Members still null are skipped, and a null ff means nothing
// was allocated.
struct RemuxState {
  const FFmpegLibrary* ff = nullptr;
  AVFormatContext* in = nullptr;
  AVFormatContext* out = nullptr;
  AVPacket* packet = nullptr;
  bool outputOpened = false;

  ~RemuxState() {
    if (!ff) return;
    if (packet) ff->av_packet_free(&packet);
    if (out) {
      // avformat_free_context does not close pb, so the file has to be closed while the context
      // still exists.
      if (outputOpened) ff->avio_closep(&out->pb);
      ff->avformat_free_context(out);
    }
    if (in) ff->avformat_close_input(&in);
  }
};

VideoRemuxer::Result remuxFailure(std::string why) {
  VideoRemuxer::Result r;
  r.error = std::move(why);
  return r;
}

bool isRemuxSource(const std::string& path) {
  struct stat st{};
  // Follows symbolic links and turns away directories, pipes and devices. Read permission is not
  // tested here; without it, avformat_open_input fails.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

VideoRemuxer::Result runRemux(RemuxState& m, const std::string& source, const std::string& destination,
                         const std::string& format, const std::atomic<bool>* cancel) {
  const FFmpegLibrary* ff = m.ff;
  if (!isRemuxSource(source)) return remuxFailure("the source is no readable file");
  // The explicit prefix keeps a path containing a colon from being taken for another protocol.
  const std::string url = "file:" + source;
  AVDictionary* options = nullptr;
  ff->av_dict_set(&options, "protocol_whitelist", "file", 0);
  ff->av_dict_set(&options, "format_whitelist", kRemuxFormats, 0);
  m.in = ff->avformat_alloc_context();
  if (!m.in) return remuxFailure("out of memory");
  m.in->probesize = kRemuxProbeBytes;
  int r = ff->avformat_open_input(&m.in, url.c_str(), nullptr, &options);
  // FFmpeg leaves unused entries in the dictionary, which is the caller's to free whether the open
  // worked or not.
  ff->av_dict_free(&options);
  if (r < 0) {
    m.in = nullptr;
    return remuxFailure("the source is no video this app reads");
  }
  if (ff->avformat_find_stream_info(m.in, nullptr) < 0) return remuxFailure("the source's tracks cannot be read");

  if (ff->avformat_alloc_output_context2(&m.out, nullptr, format.c_str(), nullptr) < 0 || !m.out)
    return remuxFailure("no muxer for " + format);
  // Input stream index -> output stream index (-1: left out).
  std::vector<int> map(m.in->nb_streams, -1);
  int tracks = 0;
  for (unsigned i = 0; i < m.in->nb_streams; ++i) {
    AVStream* s = m.in->streams[i];
    const AVMediaType kind = s->codecpar->codec_type;
    if (kind != AVMEDIA_TYPE_VIDEO && kind != AVMEDIA_TYPE_AUDIO) continue;
    // 1 means the muxer takes the codec; 0 (no) and a negative answer (unknown) both refuse the
    // whole remux.
    if (ff->avformat_query_codec(m.out->oformat, s->codecpar->codec_id, FF_COMPLIANCE_NORMAL) != 1)
      return remuxFailure(format + " cannot hold one of the source's tracks");
    AVStream* o = ff->avformat_new_stream(m.out, nullptr);
    if (!o || ff->avcodec_parameters_copy(o->codecpar, s->codecpar) < 0) return remuxFailure("out of memory");
    // The tag belongs to the source container and may be invalid in the target; 0 lets the muxer
    // choose its own.
    o->codecpar->codec_tag = 0;
    o->time_base = s->time_base;
    if (s->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
    std::size_t size = 0;
    if (const std::uint8_t* matrix = ff->av_stream_get_side_data(s, AV_PKT_DATA_DISPLAYMATRIX, &size)) {
      if (std::uint8_t* copy = ff->av_stream_new_side_data(o, AV_PKT_DATA_DISPLAYMATRIX, size))
        std::copy(matrix, matrix + size, copy);
    }
    map[i] = tracks++;
  }
  if (tracks == 0) return remuxFailure("the source has no audio or video track");

  VideoRemuxer::Result result;
  // FFmpeg counts in microseconds: 12500000 becomes 12.5 seconds. An unknown duration is negative
  // there, so the result keeps 0.
  if (m.in->duration > 0) result.duration = static_cast<double>(m.in->duration) / AV_TIME_BASE;

  const std::string target = "file:" + destination;
  AVDictionary* outOptions = nullptr;
  ff->av_dict_set(&outOptions, "protocol_whitelist", "file", 0);
  r = ff->avio_open2(&m.out->pb, target.c_str(), AVIO_FLAG_WRITE, nullptr, &outOptions);
  ff->av_dict_free(&outOptions);
  if (r < 0) return remuxFailure("the destination cannot be written");
  m.outputOpened = true;
  if (ff->avformat_write_header(m.out, nullptr) < 0) return remuxFailure("the destination's header cannot be written");

  m.packet = ff->av_packet_alloc();
  if (!m.packet) return remuxFailure("out of memory");
  while (true) {
    // Looked at once per packet, so a cancel takes effect between packets and not during the
    // probing above.
    if (cancel && cancel->load()) {
      result.cancelled = true;
      result.error = "cancelled";
      return result;
    }
    r = ff->av_read_frame(m.in, m.packet);
    if (r == AVERROR_EOF) break;
    if (r < 0) return remuxFailure("the source cannot be read to its end");
    const int index = m.packet->stream_index;
    // Drops packets of unmapped streams. Some demuxers add streams while reading, so an index may
    // also lie past the map's end.
    if (index < 0 || static_cast<unsigned>(index) >= map.size() || map[index] < 0) {
      ff->av_packet_unref(m.packet);
      continue;
    }
    AVStream* s = m.in->streams[index];
    AVStream* o = m.out->streams[map[index]];
    // The muxer may have changed o->time_base while writing the header, so it is read here: 40 in
    // 1/1000 units becomes 3600 in 1/90000 units.
    ff->av_packet_rescale_ts(m.packet, s->time_base, o->time_base);
    m.packet->stream_index = map[index];
    m.packet->pos = -1;
    r = ff->av_interleaved_write_frame(m.out, m.packet);  // takes the packet's data
    if (r < 0) return remuxFailure("the destination cannot be written");
  }
  if (ff->av_write_trailer(m.out) < 0) return remuxFailure("the destination cannot be finished");
  // Closing flushes the last buffered bytes, so a write error can first show here. pb is null
  // afterwards even on failure, hence outputOpened is cleared on both paths.
  if (ff->avio_closep(&m.out->pb) < 0) {
    m.outputOpened = false;
    return remuxFailure("the destination cannot be finished");
  }
  m.outputOpened = false;
  result.ok = true;
  return result;
}

}  // namespace

VideoRemuxer::Result VideoRemuxer::remux(const std::string& source, const std::string& destination,
                                         const std::string& format, const std::atomic<bool>* cancel) {
  Result result;
  {
    // The inner scope ends the state's life, and so closes the destination, before the unlink
    // below.
    RemuxState m;
    m.ff = FFmpegLibrary::get();
    result = m.ff ? runRemux(m, source, destination, format, cancel) : remuxFailure(FFmpegLibrary::loadError());
  }
  // Applies to every failure, even one before the destination was opened: a file already at that
  // path is removed too.
  if (!result.ok) ::unlink(destination.c_str());
  return result;
}

}  // namespace media
