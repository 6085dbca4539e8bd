#include "Platform/Media/MediaDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

extern "C" {
#include <libavutil/error.h>
}

#include "Platform/Media/FFmpegLibrary.h"

namespace media {

namespace {

// Containers we open: what songs, videos and voice clips come in. Anything else (playlists that
// fetch further URLs, image sequences, concatenation scripts) is not a media file for us...
constexpr const char* kFormats =
    "mp3,mov,mp4,m4a,3gp,3g2,mj2,amr,aac,wav,ogg,flac,matroska,webm,mpegts,avi,flv,asf";
// ...except a source named as an HLS playlist (a live stream): its segments are read on the
// playlist's own protocols (the whitelist of its source passes to every segment), so a remote
// playlist never reaches a local file, and they are again only the containers above.
constexpr const char* kPlaylistFormats =
    "hls,mp3,mov,mp4,m4a,3gp,3g2,mj2,amr,aac,wav,ogg,flac,matroska,webm,mpegts,avi,flv,asf";

// Whether the source's path (before any query or fragment) names an HLS playlist.
bool namesPlaylist(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  constexpr std::string_view kExtension = ".m3u8";
  if (path.size() < kExtension.size()) return false;
  for (std::size_t i = 0; i < kExtension.size(); ++i) {
    const char c = path[path.size() - kExtension.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kExtension[i]) return false;
  }
  return true;
}
// A remote source speaks only HTTP (a redirect cannot lead to a local file); a local one is
// only a file.
constexpr const char* kRemoteProtocols = "http,https,tcp,tls";
constexpr const char* kLocalProtocols = "file";
constexpr int kMemoryBlock = 32 * 1024;

double toSeconds(std::int64_t ts, AVRational base) {
  if (ts == AV_NOPTS_VALUE) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(ts) * av_q2d(base);
}

struct MemorySource {
  std::string_view bytes;
  std::size_t pos = 0;

  static int read(void* opaque, std::uint8_t* buf, int size) {
    auto* self = static_cast<MemorySource*>(opaque);
    const std::size_t left = self->bytes.size() - self->pos;
    if (left == 0) return AVERROR_EOF;
    const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(size));
    std::memcpy(buf, self->bytes.data() + self->pos, n);
    self->pos += n;
    return static_cast<int>(n);
  }
  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<MemorySource*>(opaque);
    const auto size = static_cast<std::int64_t>(self->bytes.size());
    if (whence == AVSEEK_SIZE) return size;
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: base = 0; break;
      case SEEK_CUR: base = static_cast<std::int64_t>(self->pos); break;
      case SEEK_END: base = size; break;
      default: return -1;
    }
    if (offset > size - base || offset < -base) return -1;
    self->pos = static_cast<std::size_t>(base + offset);
    return base + offset;
  }
};

}  // namespace

struct MediaDecoder::Impl {
  // FFmpeg, opened by the first decoder; null when it could not be (and nothing was made).
  const FFmpegLibrary* ff = FFmpegLibrary::get();
  AVFormatContext* format = nullptr;
  AVIOContext* memoryIo = nullptr;
  AVIOContext* io = nullptr;
  MemorySource memory;
  AVCodecContext* audio = nullptr;
  AVCodecContext* video = nullptr;
  int audioIndex = -1;
  int videoIndex = -1;
  SwrContext* swr = nullptr;
  // What `swr` was made for: a stream may change its sound's format, rate or channels
  // between frames, and a converter fed a frame of another shape reads planes it lacks.
  int swrFormat = -1;
  int swrRate = 0;
  int swrChannels = 0;
  SwsContext* sws = nullptr;
  int outRate = 0;
  int outChannels = 0;
  int outWidth = 0;
  int outHeight = 0;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  bool draining = false;
  double readEnd = 0;
  // Sound before this time is dropped (after a seek); NaN when none is.
  double audioFrom = std::numeric_limits<double>::quiet_NaN();
  double videoFrom = std::numeric_limits<double>::quiet_NaN();
  // Where the next sound sample lies when frames carry no time.
  double audioNext = 0;
  // The source's time that plays at 0: a playlist's timestamps run on from where its
  // broadcast began, so its first read time is the start of our timeline. 0 for files.
  double origin = 0;

  ~Impl() {
    if (!ff) return;
    ff->sws_freeContext(sws);
    ff->swr_free(&swr);
    ff->avcodec_free_context(&audio);
    ff->avcodec_free_context(&video);
    ff->av_packet_free(&packet);
    ff->av_frame_free(&frame);
    ff->avformat_close_input(&format);
    ff->avio_closep(&io);
    if (memoryIo) {
      ff->av_freep(&memoryIo->buffer);
      ff->avio_context_free(&memoryIo);
    }
  }

  AVCodecContext* openCodec(const AVStream* stream) {
    const AVCodec* codec = ff->avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* ctx = ff->avcodec_alloc_context3(codec);
    if (!ctx) return nullptr;
    if (ff->avcodec_parameters_to_context(ctx, stream->codecpar) < 0) {
      ff->avcodec_free_context(&ctx);
      return nullptr;
    }
    ctx->pkt_timebase = stream->time_base;
    ctx->thread_count = 1;
    ctx->max_pixels = kMaxPixels;
    if (ff->avcodec_open2(ctx, codec, nullptr) < 0) ff->avcodec_free_context(&ctx);
    return ctx;
  }

  bool openAudio() {
    const int index = ff->av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) return false;
    AVStream* stream = format->streams[index];
    const int rate = stream->codecpar->sample_rate;
    const int channels = stream->codecpar->ch_layout.nb_channels;
    if (rate < 1000 || rate > 384000 || channels < 1 || channels > 64) return false;
    audio = openCodec(stream);
    if (!audio) return false;
    audioIndex = index;
    outRate = std::clamp(rate, 8000, 96000);
    outChannels = std::min(channels, 2);
    return true;
  }

  bool openVideo() {
    const int index = ff->av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) return false;
    AVStream* stream = format->streams[index];
    if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) return false;  // a song's cover
    const int w = stream->codecpar->width;
    const int h = stream->codecpar->height;
    if (w <= 0 || h <= 0 || static_cast<std::int64_t>(w) * h > kMaxPixels) return false;
    video = openCodec(stream);
    if (!video) return false;
    videoIndex = index;
    const double scale = std::min(1.0, static_cast<double>(kMaxOutputSide) / std::max(w, h));
    outWidth = std::max(1, static_cast<int>(std::lround(w * scale)));
    outHeight = std::max(1, static_cast<int>(std::lround(h * scale)));
    return true;
  }

  // Converts the decoded sound frame in `frame` and appends it.
  bool emitAudio(Output& out) {
    if (swr && (frame->format != swrFormat || frame->sample_rate != swrRate ||
                frame->ch_layout.nb_channels != swrChannels)) {
      ff->swr_free(&swr);
    }
    if (!swr) {
      swrFormat = frame->format;
      swrRate = frame->sample_rate;
      swrChannels = frame->ch_layout.nb_channels;
      AVChannelLayout outLayout;
      ff->av_channel_layout_default(&outLayout, outChannels);
      AVChannelLayout inLayout;
      if (frame->ch_layout.nb_channels > 0)
        ff->av_channel_layout_copy(&inLayout, &frame->ch_layout);
      else
        ff->av_channel_layout_default(&inLayout, audio->ch_layout.nb_channels);
      const int r = ff->swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, outRate, &inLayout,
                                        static_cast<AVSampleFormat>(frame->format),
                                        frame->sample_rate, 0, nullptr);
      ff->av_channel_layout_uninit(&inLayout);
      ff->av_channel_layout_uninit(&outLayout);
      if (r < 0 || ff->swr_init(swr) < 0) return false;
    }
    if (frame->sample_rate <= 0 || frame->nb_samples <= 0) return true;
    const AVStream* stream = format->streams[audioIndex];
    double start = toSeconds(frame->best_effort_timestamp, stream->time_base) - origin;
    if (std::isnan(start)) start = audioNext;
    audioNext = start + static_cast<double>(frame->nb_samples) / frame->sample_rate;
    const int capacity = ff->swr_get_out_samples(swr, frame->nb_samples);
    if (capacity <= 0) return true;
    const std::size_t at = out.pcm.size();
    out.pcm.resize(at + static_cast<std::size_t>(capacity) * outChannels);
    std::uint8_t* dst = reinterpret_cast<std::uint8_t*>(out.pcm.data() + at);
    const int got = ff->swr_convert(swr, &dst, capacity, const_cast<const std::uint8_t**>(frame->extended_data),
                                frame->nb_samples);
    if (got < 0) {
      out.pcm.resize(at);
      return false;
    }
    std::size_t keep = static_cast<std::size_t>(got);
    std::size_t skip = 0;
    if (!std::isnan(audioFrom)) {
      // After a seek: drop what lies before the target.
      const double early = audioFrom - start;
      if (early > 0) skip = std::min(keep, static_cast<std::size_t>(early * outRate));
      audioFrom = std::numeric_limits<double>::quiet_NaN();
    }
    if (skip > 0)
      std::memmove(out.pcm.data() + at, out.pcm.data() + at + skip * outChannels,
                   (keep - skip) * outChannels * sizeof(std::int16_t));
    out.pcm.resize(at + (keep - skip) * outChannels);
    return true;
  }

  bool emitVideo(Output& out) {
    if (frame->width <= 0 || frame->height <= 0) return true;
    const AVStream* stream = format->streams[videoIndex];
    double time = toSeconds(frame->best_effort_timestamp, stream->time_base) - origin;
    if (std::isnan(time)) time = 0;
    if (!std::isnan(videoFrom)) {
      if (time + 0.0005 < videoFrom) return true;
      videoFrom = std::numeric_limits<double>::quiet_NaN();
    }
    sws = ff->sws_getCachedContext(sws, frame->width, frame->height,
                               static_cast<AVPixelFormat>(frame->format), outWidth, outHeight,
                               AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) return false;
    VideoFrame picture;
    picture.width = outWidth;
    picture.height = outHeight;
    picture.stride = outWidth * 4;
    picture.time = time;
    if (!ff->scaleToBgra(sws, *frame, outWidth, outHeight, picture.pixels)) return true;
    // Opaque, whatever the source's alpha said.
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 0xff;
    out.frames.push_back(std::move(picture));
    return true;
  }

  // Hands `pkt` (null: drain) to `ctx` and takes out every frame it gives.
  bool decode(AVCodecContext* ctx, const AVPacket* pkt, Output& out) {
    int r = ff->avcodec_send_packet(ctx, pkt);
    if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_EOF) return r == AVERROR_INVALIDDATA;
    for (;;) {
      r = ff->avcodec_receive_frame(ctx, frame);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r == AVERROR_INVALIDDATA) return true;  // a broken frame is skipped
      if (r < 0) return false;
      const bool ok = ctx == audio ? emitAudio(out) : emitVideo(out);
      ff->av_frame_unref(frame);
      if (!ok) return false;
    }
  }
};

MediaDecoder::MediaDecoder() = default;

MediaDecoder::~MediaDecoder() = default;

namespace {

// The failure of every source while FFmpeg cannot be loaded; the reason says why.
void setLibraryError(MediaError* error) {
  if (!error) return;
  error->domain = MediaError::kDomain;
  error->code = MediaError::kUnknown;
  error->localizedDescription = "The operation could not be completed";
  error->localizedFailureReason = FFmpegLibrary::loadError();
}

}  // namespace

MediaDecoder::OpenResult MediaDecoder::open(const std::string& url, MediaError* error) {
  impl_ = std::make_unique<Impl>();
  if (!impl_->ff) {
    setLibraryError(error);
    return OpenResult::Unreadable;
  }
  return start(url, error);
}

MediaDecoder::OpenResult MediaDecoder::openBytes(std::string_view bytes) {
  impl_ = std::make_unique<Impl>();
  if (!impl_->ff) return OpenResult::Unreadable;
  const FFmpegLibrary* ff = impl_->ff;
  impl_->memory.bytes = bytes;
  auto* buffer = static_cast<std::uint8_t*>(ff->av_malloc(kMemoryBlock));
  if (!buffer) return OpenResult::Unreadable;
  impl_->memoryIo = ff->avio_alloc_context(buffer, kMemoryBlock, 0, &impl_->memory, &MemorySource::read,
                                       nullptr, &MemorySource::seek);
  if (!impl_->memoryIo) {
    ff->av_free(buffer);
    return OpenResult::Unreadable;
  }
  return start("", nullptr);
}

MediaDecoder::OpenResult MediaDecoder::start(const std::string& url, MediaError* error) {
  Impl& d = *impl_;
  const FFmpegLibrary* ff = d.ff;
  const AVIOInterruptCB interrupt{[](void* flag) -> int {
                                    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
                                  },
                                  &interrupted_};
  const bool remote = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  // A path is always a file, whatever its text looks like ("concat:...").
  const std::string source = remote || url.rfind("file:", 0) == 0 ? url : "file:" + url;
  if (!d.memoryIo) {
    // The bytes first: a source that cannot be read is another failure than one that reads
    // but holds no media.
    AVDictionary* options = nullptr;
    ff->av_dict_set(&options, "protocol_whitelist", remote ? kRemoteProtocols : kLocalProtocols, 0);
    // A server that stops answering fails the read instead of holding the player (microseconds).
    ff->av_dict_set(&options, "rw_timeout", "15000000", 0);
    const int r = ff->avio_open2(&d.io, source.c_str(), AVIO_FLAG_READ, &interrupt, &options);
    ff->av_dict_free(&options);
    if (r < 0) {
      if (error) {
        error->domain = MediaError::kDomain;
        error->code = MediaError::kUnknown;
        error->localizedDescription = "The operation could not be completed";
        error->localizedFailureReason.clear();
      }
      return OpenResult::Unreadable;
    }
  }
  d.format = ff->avformat_alloc_context();
  if (!d.format) return OpenResult::Unreadable;
  d.format->interrupt_callback = interrupt;
  d.format->probesize = kProbeBytes;
  d.format->pb = d.memoryIo ? d.memoryIo : d.io;
  d.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  AVDictionary* options = nullptr;
  ff->av_dict_set(&options, "format_whitelist",
                  !d.memoryIo && namesPlaylist(url) ? kPlaylistFormats : kFormats, 0);
  const int r = ff->avformat_open_input(&d.format, d.memoryIo ? nullptr : source.c_str(), nullptr, &options);
  ff->av_dict_free(&options);
  if (r < 0) {
    d.format = nullptr;  // freed by the failed open
    return OpenResult::NotPlayable;
  }
  if (ff->avformat_find_stream_info(d.format, nullptr) < 0) return OpenResult::NotPlayable;
  if (!d.memoryIo && namesPlaylist(url) && d.format->start_time != AV_NOPTS_VALUE)
    d.origin = static_cast<double>(d.format->start_time) / AV_TIME_BASE;
  const bool withAudio = d.openAudio();
  const bool withVideo = d.openVideo();
  if (!withAudio && !withVideo) return OpenResult::NotPlayable;
  d.packet = ff->av_packet_alloc();
  d.frame = ff->av_frame_alloc();
  if (!d.packet || !d.frame) return OpenResult::Unreadable;
  return OpenResult::Opened;
}

bool MediaDecoder::hasAudio() const { return impl_ && impl_->audio; }
bool MediaDecoder::hasVideo() const { return impl_ && impl_->video; }
int MediaDecoder::sampleRate() const { return hasAudio() ? impl_->outRate : 0; }
int MediaDecoder::channels() const { return hasAudio() ? impl_->outChannels : 0; }

double MediaDecoder::duration() const {
  if (!impl_ || !impl_->format || impl_->format->duration == AV_NOPTS_VALUE ||
      impl_->format->duration <= 0)
    return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(impl_->format->duration) / AV_TIME_BASE;
}

std::string MediaDecoder::title() const {
  if (!impl_ || !impl_->format || !impl_->ff || !impl_->ff->av_dict_get) return {};
  const AVDictionaryEntry* tag = impl_->ff->av_dict_get(impl_->format->metadata, "title", nullptr, 0);
  return tag && tag->value ? std::string(tag->value) : std::string();
}

double MediaDecoder::readEnd() const { return impl_ ? impl_->readEnd : 0; }

MediaDecoder::Step MediaDecoder::decodeNext(Output& out) {
  if (!impl_ || !impl_->packet) return Step::Failed;
  Impl& d = *impl_;
  const FFmpegLibrary* ff = d.ff;
  if (d.draining) return Step::End;
  const int r = ff->av_read_frame(d.format, d.packet);
  if (r < 0) {
    if (r != AVERROR_EOF && !ff->avio_feof(d.format->pb) && !interrupted_.load()) {
      // A read error midway: what was decoded stays; the rest is lost.
      return Step::Failed;
    }
    d.draining = true;
    if (d.audio) d.decode(d.audio, nullptr, out);
    if (d.video) d.decode(d.video, nullptr, out);
    const double end = duration();
    if (!std::isnan(end)) d.readEnd = std::max(d.readEnd, end);
    return Step::End;
  }
  bool ok = true;
  const int index = d.packet->stream_index;
  if (index == d.audioIndex || index == d.videoIndex) {
    const AVStream* stream = d.format->streams[index];
    double end = toSeconds(d.packet->pts, stream->time_base) - d.origin;
    if (!std::isnan(end)) {
      if (d.packet->duration > 0) end += toSeconds(d.packet->duration, stream->time_base);
      if (std::isfinite(end)) d.readEnd = std::max(d.readEnd, end);
    }
    ok = d.decode(index == d.audioIndex ? d.audio : d.video, d.packet, out);
  }
  ff->av_packet_unref(d.packet);
  return ok ? Step::Decoded : Step::Failed;
}

bool MediaDecoder::seek(double seconds) {
  if (!impl_ || !impl_->packet) return false;
  Impl& d = *impl_;
  const FFmpegLibrary* ff = d.ff;
  const auto target = static_cast<std::int64_t>((std::max(0.0, seconds) + d.origin) * AV_TIME_BASE);
  if (ff->avformat_seek_file(d.format, -1, std::numeric_limits<std::int64_t>::min(), target, target,
                         AVSEEK_FLAG_BACKWARD) < 0)
    return false;
  if (d.audio) ff->avcodec_flush_buffers(d.audio);
  if (d.video) ff->avcodec_flush_buffers(d.video);
  d.draining = false;
  d.audioFrom = d.videoFrom = std::max(0.0, seconds);
  d.audioNext = std::max(0.0, seconds);
  return true;
}

}  // namespace media
