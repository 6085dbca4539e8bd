// media::FFmpegLibrary: the FFmpeg functions the decoder uses, taken from the shared libraries
// when first needed.
//
// The program does not link FFmpeg: libavcodec alone brings some ninety libraries that would be
// loaded and relocated before main() on every launch, though most runs never play anything.
// The decoder opens them when it first opens a source (on the asset's probe worker or the
// item's engine thread) and calls every FFmpeg function through this table.
//
//   get()           loads once (dlopen of the five libraries + dlsym), on whichever thread asks
//                   first; every other caller waits for that and gets the same table. nullptr
//                   when a library or one of its functions is missing (logged once).
//   loadError()     why get() answered nullptr ("" while it has not, or has not run).
//   fileNames()     the files opened: by default each library's soname, made from the major
//                   version of the headers this file is compiled against (libavcodec.so.59 for
//                   FFmpeg 5.1), so the table always matches the declarations it is typed by.
//   setFileNames()  other files to open; only before the first get().
//
// Only .cpp files include this header (it brings FFmpeg's own).
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/display.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace media {

struct FFmpegLibrary {
  // libavutil
  decltype(&::av_log_set_level) av_log_set_level = nullptr;
  decltype(&::av_malloc) av_malloc = nullptr;
  decltype(&::av_free) av_free = nullptr;
  decltype(&::av_freep) av_freep = nullptr;
  decltype(&::av_dict_set) av_dict_set = nullptr;
  decltype(&::av_dict_free) av_dict_free = nullptr;
  decltype(&::av_dict_get) av_dict_get = nullptr;
  decltype(&::av_channel_layout_default) av_channel_layout_default = nullptr;
  decltype(&::av_channel_layout_copy) av_channel_layout_copy = nullptr;
  decltype(&::av_channel_layout_uninit) av_channel_layout_uninit = nullptr;
  decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
  decltype(&::av_frame_free) av_frame_free = nullptr;
  decltype(&::av_frame_unref) av_frame_unref = nullptr;
  // libavcodec
  decltype(&::avcodec_find_decoder) avcodec_find_decoder = nullptr;
  decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
  decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
  decltype(&::avcodec_open2) avcodec_open2 = nullptr;
  decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
  decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
  decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
  decltype(&::avcodec_flush_buffers) avcodec_flush_buffers = nullptr;
  decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
  decltype(&::av_packet_free) av_packet_free = nullptr;
  decltype(&::av_packet_unref) av_packet_unref = nullptr;
  // libavformat
  decltype(&::avformat_alloc_context) avformat_alloc_context = nullptr;
  decltype(&::avformat_open_input) avformat_open_input = nullptr;
  decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
  decltype(&::avformat_close_input) avformat_close_input = nullptr;
  decltype(&::avformat_seek_file) avformat_seek_file = nullptr;
  decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
  decltype(&::av_read_frame) av_read_frame = nullptr;
  decltype(&::avio_open2) avio_open2 = nullptr;
  decltype(&::avio_closep) avio_closep = nullptr;
  decltype(&::avio_alloc_context) avio_alloc_context = nullptr;
  decltype(&::avio_context_free) avio_context_free = nullptr;
  decltype(&::avio_feof) avio_feof = nullptr;
  // libswresample
  decltype(&::swr_alloc_set_opts2) swr_alloc_set_opts2 = nullptr;
  decltype(&::swr_init) swr_init = nullptr;
  decltype(&::swr_get_out_samples) swr_get_out_samples = nullptr;
  decltype(&::swr_convert) swr_convert = nullptr;
  decltype(&::swr_free) swr_free = nullptr;
  // libswscale
  decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
  decltype(&::sws_scale) sws_scale = nullptr;
  decltype(&::sws_freeContext) sws_freeContext = nullptr;
  // Remuxing (the picker's video export) and still frames (its thumbnails)
  decltype(&::avformat_alloc_output_context2) avformat_alloc_output_context2 = nullptr;
  decltype(&::avformat_free_context) avformat_free_context = nullptr;
  decltype(&::avformat_new_stream) avformat_new_stream = nullptr;
  decltype(&::avformat_query_codec) avformat_query_codec = nullptr;
  decltype(&::avformat_write_header) avformat_write_header = nullptr;
  decltype(&::av_interleaved_write_frame) av_interleaved_write_frame = nullptr;
  decltype(&::av_write_trailer) av_write_trailer = nullptr;
  decltype(&::av_stream_get_side_data) av_stream_get_side_data = nullptr;
  decltype(&::av_stream_new_side_data) av_stream_new_side_data = nullptr;
  decltype(&::avcodec_parameters_copy) avcodec_parameters_copy = nullptr;
  decltype(&::av_packet_rescale_ts) av_packet_rescale_ts = nullptr;
  decltype(&::av_display_rotation_get) av_display_rotation_get = nullptr;

  struct FileNames {
    std::string avutil;
    std::string avcodec;
    std::string avformat;
    std::string swresample;
    std::string swscale;
  };

  // Scales `frame` with `sws` (made for that frame and a BGRA picture of `width` x `height`)
  // into `pixels`: `height` rows of `width` pixels, one after the other. False when swscale
  // fails. swscale's vector code writes whole blocks of pixels, some bytes past the end of the
  // last row of a picture whose width is no multiple of the block, so the buffer is longer by
  // kScaleSlack while it writes and cut back afterwards.
  bool scaleToBgra(SwsContext* sws, const AVFrame& frame, int width, int height,
                   std::vector<std::uint8_t>& pixels) const;
  static constexpr std::size_t kScaleSlack = 256;

  static const FFmpegLibrary* get();
  static std::string loadError();
  static FileNames fileNames();
  static void setFileNames(FileNames fileNames);
};

}  // namespace media
