// The media figure: a three-minute song (44.1 kHz stereo MP3, made by the ffmpeg command when
// the program starts) played through the media player into the file audio back end under the
// test environment's virtual time, so the song plays as fast as it decodes, against a bare loop
// of libavformat, libavcodec and libswresample over the same file that writes the same 16-bit
// PCM to a file. Both sides end with the whole song's sound in their sink file.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/MediaPlayerItem.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "bench/BenchFigure.h"

namespace {

std::filesystem::path& folder() {
  static std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("media_bench_" + std::to_string(::getpid()));
  return dir;
}
std::string songPath() { return (folder() / "song.mp3").string(); }
std::string sinkPath() { return (folder() / "sink.pcm").string(); }

bool makeSong() {
  std::filesystem::create_directories(folder());
  const std::string command =
      "ffmpeg -hide_banner -loglevel error -y -f lavfi -i 'sine=frequency=440:duration=180' "
      "-f lavfi -i 'anoisesrc=duration=180:amplitude=0.05' -filter_complex '[0][1]amix=inputs=2' "
      "-ac 2 -ar 44100 -c:a libmp3lame -b:a 128k '" + songPath() + "'";
  return std::system(command.c_str()) == 0;
}

void BM_MediaPlayer(benchmark::State& state) {
  for (auto _ : state) {
    std::filesystem::remove(sinkPath());
    base::test::TaskEnvironment env;
    auto backend = std::make_shared<media::FileAudioBackend>();
    backend->setPlaybackSink(sinkPath());
    media::AudioBackend::setCurrent(backend);
    auto asset = media::MediaAsset::create(songPath());
    bool loaded = false, ended = false;
    asset->loadValuesAsynchronously([&] { loaded = true; });
    env.runUntil([&] { return loaded; }, 60);
    auto item = media::MediaPlayerItem::create(asset);
    item->setDidPlayToEndHandler([&] { ended = true; });
    auto player = media::MediaPlayer::create(item);
    player->play();
    if (!env.runUntil([&] { return ended; }, 600)) state.SkipWithError("the song did not end");
    player.reset();
    media::AudioBackend::setCurrent(nullptr);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() *
                                                    std::filesystem::file_size(sinkPath())));
}

void BM_BareDecodeLoop(benchmark::State& state) {
  for (auto _ : state) {
    std::FILE* sink = std::fopen(sinkPath().c_str(), "wb");
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, songPath().c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(format, nullptr) < 0) {
      state.SkipWithError("open");
      break;
    }
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(format->streams[index]->codecpar->codec_id);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, format->streams[index]->codecpar);
    ctx->thread_count = 1;
    avcodec_open2(ctx, codec, nullptr);
    SwrContext* swr = nullptr;
    AVChannelLayout out;
    av_channel_layout_default(&out, 2);
    swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, ctx->sample_rate, &ctx->ch_layout,
                        ctx->sample_fmt, ctx->sample_rate, 0, nullptr);
    swr_init(swr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<std::int16_t> pcm;
    auto drain = [&] {
      while (avcodec_receive_frame(ctx, frame) == 0) {
        pcm.resize(static_cast<std::size_t>(swr_get_out_samples(swr, frame->nb_samples)) * 2);
        auto* dst = reinterpret_cast<std::uint8_t*>(pcm.data());
        const int got = swr_convert(swr, &dst, static_cast<int>(pcm.size() / 2),
                                    const_cast<const std::uint8_t**>(frame->extended_data),
                                    frame->nb_samples);
        if (got > 0) std::fwrite(pcm.data(), sizeof(std::int16_t), static_cast<std::size_t>(got) * 2, sink);
        av_frame_unref(frame);
      }
    };
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == index && avcodec_send_packet(ctx, packet) >= 0) drain();
      av_packet_unref(packet);
    }
    avcodec_send_packet(ctx, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&ctx);
    avformat_close_input(&format);
    std::fclose(sink);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() *
                                                    std::filesystem::file_size(sinkPath())));
}

// CPU time of the whole process on both sides: the player's worker and main thread together
// against the bare loop's one thread (wall time on a shared machine mostly measures the
// neighbours, and the two threads' hand-offs are measured by the tests' idleness, not here).
BENCHMARK(BM_MediaPlayer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::kRepetitions)->MeasureProcessCPUTime();
BENCHMARK(BM_BareDecodeLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::kRepetitions)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  if (!makeSong()) {
    std::fprintf(stderr, "media_bench: ffmpeg could not make the song\n");
    return 1;
  }
  bench::initialize(&argc, argv);
  // The player's worker and main thread take turns (the worker decodes while the main loop
  // waits for it), so both sides run one thread at a time: on one CPU, as the limit does.
  bench::stayOnThisCpu();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("three-minute song decoded through the player into the file back end",
                     reporter.median("BM_MediaPlayer"), reporter.median("BM_BareDecodeLoop"), "ms", 1.2);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder());
  return 0;
}
