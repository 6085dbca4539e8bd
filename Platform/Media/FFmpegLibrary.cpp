#include "Platform/Media/FFmpegLibrary.h"

#include <mutex>

#include "Platform/Base/Logging.h"
#include "Platform/Base/SymbolTaker.h"

namespace media {

namespace {

std::string soname(const char* library, int major) {
  return std::string("lib") + library + ".so." + std::to_string(major);
}

struct Loader {
  std::mutex mutex;  // fileNames and error
  // The sonames of the libraries these headers declare (libavcodec.so.59 for FFmpeg 5.1).
  FFmpegLibrary::FileNames fileNames{soname("avutil", LIBAVUTIL_VERSION_MAJOR),
                                     soname("avcodec", LIBAVCODEC_VERSION_MAJOR),
                                     soname("avformat", LIBAVFORMAT_VERSION_MAJOR),
                                     soname("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
                                     soname("swscale", LIBSWSCALE_VERSION_MAJOR)};
  std::string error;
  std::once_flag once;
  FFmpegLibrary table;
  bool loaded = false;  // written once, inside `once`
};

Loader& loader() {
  static Loader* instance = new Loader();  // used by decoders on any thread until the process ends
  return *instance;
}

using Taker = base::SymbolTaker;  // each library's functions from its own handle

#define TABRIN_TAKE(handle, name) taker.take(handle, table.name, #name)

void takeAvutil(Taker& taker, FFmpegLibrary& table, void* h) {
  TABRIN_TAKE(h, av_log_set_level);
  TABRIN_TAKE(h, av_malloc);
  TABRIN_TAKE(h, av_free);
  TABRIN_TAKE(h, av_freep);
  TABRIN_TAKE(h, av_dict_set);
  TABRIN_TAKE(h, av_dict_free);
  TABRIN_TAKE(h, av_dict_get);
  TABRIN_TAKE(h, av_channel_layout_default);
  TABRIN_TAKE(h, av_channel_layout_copy);
  TABRIN_TAKE(h, av_channel_layout_uninit);
  TABRIN_TAKE(h, av_frame_alloc);
  TABRIN_TAKE(h, av_frame_free);
  TABRIN_TAKE(h, av_frame_unref);
  TABRIN_TAKE(h, av_display_rotation_get);
}

void takeAvcodec(Taker& taker, FFmpegLibrary& table, void* h) {
  TABRIN_TAKE(h, avcodec_find_decoder);
  TABRIN_TAKE(h, avcodec_alloc_context3);
  TABRIN_TAKE(h, avcodec_parameters_to_context);
  TABRIN_TAKE(h, avcodec_open2);
  TABRIN_TAKE(h, avcodec_free_context);
  TABRIN_TAKE(h, avcodec_send_packet);
  TABRIN_TAKE(h, avcodec_receive_frame);
  TABRIN_TAKE(h, avcodec_flush_buffers);
  TABRIN_TAKE(h, av_packet_alloc);
  TABRIN_TAKE(h, av_packet_free);
  TABRIN_TAKE(h, av_packet_unref);
  TABRIN_TAKE(h, avcodec_parameters_copy);
  TABRIN_TAKE(h, av_packet_rescale_ts);
}

void takeAvformat(Taker& taker, FFmpegLibrary& table, void* h) {
  TABRIN_TAKE(h, avformat_alloc_context);
  TABRIN_TAKE(h, avformat_open_input);
  TABRIN_TAKE(h, avformat_find_stream_info);
  TABRIN_TAKE(h, avformat_close_input);
  TABRIN_TAKE(h, avformat_seek_file);
  TABRIN_TAKE(h, av_find_best_stream);
  TABRIN_TAKE(h, av_read_frame);
  TABRIN_TAKE(h, avio_open2);
  TABRIN_TAKE(h, avio_closep);
  TABRIN_TAKE(h, avio_alloc_context);
  TABRIN_TAKE(h, avio_context_free);
  TABRIN_TAKE(h, avio_feof);
  TABRIN_TAKE(h, avformat_alloc_output_context2);
  TABRIN_TAKE(h, avformat_free_context);
  TABRIN_TAKE(h, avformat_new_stream);
  TABRIN_TAKE(h, avformat_query_codec);
  TABRIN_TAKE(h, avformat_write_header);
  TABRIN_TAKE(h, av_interleaved_write_frame);
  TABRIN_TAKE(h, av_write_trailer);
  TABRIN_TAKE(h, av_stream_get_side_data);
  TABRIN_TAKE(h, av_stream_new_side_data);
}

void takeSwresample(Taker& taker, FFmpegLibrary& table, void* h) {
  TABRIN_TAKE(h, swr_alloc_set_opts2);
  TABRIN_TAKE(h, swr_init);
  TABRIN_TAKE(h, swr_get_out_samples);
  TABRIN_TAKE(h, swr_convert);
  TABRIN_TAKE(h, swr_free);
}

void takeSwscale(Taker& taker, FFmpegLibrary& table, void* h) {
  TABRIN_TAKE(h, sws_getCachedContext);
  TABRIN_TAKE(h, sws_scale);
  TABRIN_TAKE(h, sws_freeContext);
}

#undef TABRIN_TAKE

std::string load(Loader& l) {
  FFmpegLibrary::FileNames names;
  {
    std::lock_guard<std::mutex> lock(l.mutex);
    names = l.fileNames;
  }
  using Take = void (*)(Taker&, FFmpegLibrary&, void*);
  // The libraries below first, so that each one's own dependencies are the files named here.
  const struct {
    const std::string& fileName;
    Take take;
  } libraries[] = {
      {names.avutil, &takeAvutil},
      {names.swresample, &takeSwresample},
      {names.swscale, &takeSwscale},
      {names.avcodec, &takeAvcodec},
      {names.avformat, &takeAvformat},
  };
  for (const auto& library : libraries) {
    // The libraries stay open for the life of the process: decoders on any thread use them.
    std::string error = base::openLibrary("FFmpeg", library.fileName, [&](Taker& taker, void* h) {
      library.take(taker, l.table, h);
    });
    if (!error.empty()) return error;
  }
  return "";
}

}  // namespace

const FFmpegLibrary* FFmpegLibrary::get() {
  Loader& l = loader();
  std::call_once(l.once, [&l] {
    std::string error = load(l);
    if (!error.empty()) {
      TLOG_ERROR("media: %@; nothing can be played", error);
      std::lock_guard<std::mutex> lock(l.mutex);
      l.error = std::move(error);
      return;
    }
    // Failures are reported by what the player tells; the libraries' own lines would only
    // repeat them (and echo outside input into the log).
    l.table.av_log_set_level(AV_LOG_FATAL);
    l.loaded = true;
  });
  return l.loaded ? &l.table : nullptr;
}

std::string FFmpegLibrary::loadError() {
  Loader& l = loader();
  std::lock_guard<std::mutex> lock(l.mutex);
  return l.error;
}

FFmpegLibrary::FileNames FFmpegLibrary::fileNames() {
  Loader& l = loader();
  std::lock_guard<std::mutex> lock(l.mutex);
  return l.fileNames;
}

void FFmpegLibrary::setFileNames(FileNames fileNames) {
  Loader& l = loader();
  std::lock_guard<std::mutex> lock(l.mutex);
  l.fileNames = std::move(fileNames);
}

bool FFmpegLibrary::scaleToBgra(SwsContext* sws, const AVFrame& frame, int width, int height,
                                std::vector<std::uint8_t>& pixels) const {
  const std::size_t size = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
  pixels.resize(size + kScaleSlack);
  std::uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
  int strides[4] = {width * 4, 0, 0, 0};
  const bool scaled = sws_scale(sws, frame.data, frame.linesize, 0, frame.height, planes, strides) > 0;
  pixels.resize(size);
  return scaled;
}

}  // namespace media
