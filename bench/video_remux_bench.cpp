// The picker's video export: a 100 MB MPEG-4 video (ten seconds made by the ffmpeg command when
// the program starts, then copied end to end ten times) remuxed into 3GPP by media::VideoRemuxer,
// against a bare libavformat remux loop (linked directly) writing the same tracks into the same
// container. Both sides copy packets only; neither decodes.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Media/VideoRemuxer.h"
#include "bench/BenchFigure.h"

namespace {

// The path is built once, on first use, and stays the same for the whole run. The process id in it
// keeps simultaneous runs apart.
std::filesystem::path& folder() {
  static std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("video_remux_bench_" + std::to_string(::getpid()));
  return dir;
}
std::string sourcePath() { return (folder() / "source.mp4").string(); }
std::string targetPath() { return (folder() / "target.3gp").string(); }

// The first command encodes ten seconds at 8 Mbit/s. The second plays that piece once and loops it
// nine more times without encoding again: 100 s * 8 Mbit/s is 800 Mbit, or about 100 MB.
bool makeSource() {
  std::filesystem::create_directories(folder());
  const std::string piece = (folder() / "piece.mp4").string();
  const std::string command =
      "ffmpeg -hide_banner -loglevel error -y -f lavfi -i 'testsrc2=s=640x480:r=25:d=10' -f lavfi -i 'sine=d=10' "
      "-c:v mpeg4 -b:v 8M -c:a aac '" + piece + "' && ffmpeg -hide_banner -loglevel error -y -stream_loop 9 -i '" +
      piece + "' -c copy '" + sourcePath() + "'";
  // The commands are joined with &&, so a failure of either one gives a nonzero status.
  return std::system(command.c_str()) == 0;
}

void BM_VideoRemuxer(benchmark::State& state) {
  for (auto _ : state) {
    // Creates the target, or empties the one left by an earlier run, before the remuxer gets its
    // path.
    std::ofstream(targetPath()).close();
    auto result = media::VideoRemuxer::remux(sourcePath(), targetPath(), "3gp");
    if (!result.ok) state.SkipWithError(result.error.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(sourcePath())));
}

// Once a step fails, ok stays false and the later steps are skipped, while the cleanup at the end
// still runs.
bool bareRemux(const std::string& source, const std::string& target) {
  AVFormatContext* in = nullptr;
  // avformat_open_input frees the context itself when it fails, so nothing is left to close here.
  if (avformat_open_input(&in, source.c_str(), nullptr, nullptr) < 0) return false;
  bool ok = avformat_find_stream_info(in, nullptr) >= 0;
  AVFormatContext* out = nullptr;
  ok = ok && avformat_alloc_output_context2(&out, nullptr, "3gp", target.c_str()) >= 0;
  // Maps source stream numbers to target ones, with -1 for a stream that is left out. Video,
  // subtitle, audio would give 0, -1, 1.
  std::vector<int> map(in->nb_streams, -1);
  int next = 0;
  for (unsigned i = 0; ok && i < in->nb_streams; ++i) {
    const AVMediaType kind = in->streams[i]->codecpar->codec_type;
    if (kind != AVMEDIA_TYPE_VIDEO && kind != AVMEDIA_TYPE_AUDIO) continue;
    AVStream* o = avformat_new_stream(out, nullptr);
    ok = o && avcodec_parameters_copy(o->codecpar, in->streams[i]->codecpar) >= 0;
    if (ok) {
      // The tag belongs to the source container and may not be valid in 3GPP. Zero lets the muxer
      // pick its own.
      o->codecpar->codec_tag = 0;
      // This is only a hint: writing the header may change the time base, so the packet loop reads
      // the target's value again.
      o->time_base = in->streams[i]->time_base;
      map[i] = next++;
    }
  }
  // The output must be open before the header, which is written through it.
  ok = ok && avio_open(&out->pb, target.c_str(), AVIO_FLAG_WRITE) >= 0;
  ok = ok && avformat_write_header(out, nullptr) >= 0;
  AVPacket* packet = av_packet_alloc();
  while (ok && av_read_frame(in, packet) >= 0) {
    const int index = packet->stream_index;
    if (map[index] < 0) {
      av_packet_unref(packet);
      continue;
    }
    // Timestamps count in their stream's time base: 512 at 1/12800 s is 0.04 s, which becomes 3600
    // at 1/90000 s.
    av_packet_rescale_ts(packet, in->streams[index]->time_base, out->streams[map[index]]->time_base);
    packet->stream_index = map[index];
    // The old byte position refers to the source file, so it is marked unknown.
    packet->pos = -1;
    // This call takes over the packet's data and leaves the packet blank for the next read, so
    // only the skipped packets above need an unref.
    ok = av_interleaved_write_frame(out, packet) >= 0;
  }
  ok = ok && av_write_trailer(out) >= 0;
  av_packet_free(&packet);
  // out is still null if the output context was never made. Freeing the context does not close its
  // file, so that comes first.
  if (out) {
    avio_closep(&out->pb);
    avformat_free_context(out);
  }
  avformat_close_input(&in);
  return ok;
}

void BM_BareRemuxLoop(benchmark::State& state) {
  for (auto _ : state) {
    if (!bareRemux(sourcePath(), targetPath())) state.SkipWithError("the bare remux failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(sourcePath())));
}

// Both sides run on one thread; CPU time of the process, as the media figure measures.
BENCHMARK(BM_VideoRemuxer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::kRepetitions)->MeasureProcessCPUTime();
BENCHMARK(BM_BareRemuxLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::kRepetitions)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  if (!makeSource()) {
    std::fprintf(stderr, "video_remux_bench: ffmpeg could not make the source video\n");
    return 1;
  }
  bench::initialize(&argc, argv);
  bench::stayOnThisCpu();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("100 MB video remuxed into 3gp by the picker's export", reporter.median("BM_VideoRemuxer"),
                     reporter.median("BM_BareRemuxLoop"), "ms", 1.1);
  benchmark::Shutdown();
  // Removes the piece, the source and the target together, after both benchmarks have finished
  // reading the source.
  std::filesystem::remove_all(folder());
  return 0;
}
