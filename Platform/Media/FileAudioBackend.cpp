/*
 * Both streams run without a thread or timer: each keeps its start time and a running sample
 * count, and every call compares that count with what the clock has produced since. For capture
 * the difference is what may be read now; for playback it is what still waits to be heard. Sound
 * files take a separate path, decoded to mono, resampled to the wanted rate, then spread over the
 * channels and handed to a capture stream. The mutex covers only the source and sink settings,
 * which a stream takes over when it is opened.
 */
#include "Platform/Media/FileAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Settings.h"
#include "Platform/Media/AmrClipReader.h"
#include "Platform/Media/AmrDecoder.h"
#include "Platform/Media/AudioStream.h"
#include "Platform/Media/WavFile.h"

namespace media {

namespace {

// Samples (all channels) the clock has produced since `start`. The small allowance keeps a
// whole number of samples whole: 1000.001 - 1000 is a hair below 0.001 in binary.
std::uint64_t samplesSince(double start, const AudioBackend::Format& format) {
  // Clamped at zero because a negative product could not be cast to an unsigned count.
  const double elapsed = std::max(0.0, base::Clock::monotonic() - start);
  // Counts every channel: half a second of 8000 Hz stereo is 8000 samples, not 4000.
  return static_cast<std::uint64_t>(
      std::floor(elapsed * format.sampleRate * std::max(1, format.channels) + 1e-6));
}

class FileCaptureStream : public AudioStream {
 public:
  FileCaptureStream(std::shared_ptr<const std::vector<std::int16_t>> source,
                    AudioBackend::Format format)
      : source_(std::move(source)), format_(format), start_(base::Clock::monotonic()) {}

  std::size_t read(std::int16_t* out, std::size_t max) override {
    const std::uint64_t produced = samplesSince(start_, format_);
    // The subtraction cannot wrap, since the clock never runs back and delivered_ never passes
    // what was produced. At 8000 Hz mono, 20 ms after the start, 160 samples are due: a read with
    // room for 100 gets 100, the next gets 60, and a further one 0 until time moves on.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(produced - delivered_, max));
    // delivered_ keeps counting past the end of the source, so the silence comes at the same pace
    // as the sound did.
    for (std::size_t i = 0; i < n; ++i, ++delivered_)
      out[i] = source_ && delivered_ < source_->size() ? (*source_)[delivered_] : 0;
    return n;
  }
  bool write(const std::int16_t*, std::size_t) override { return false; }
  std::size_t queuedSamples() const override { return 0; }

 private:
  std::shared_ptr<const std::vector<std::int16_t>> source_;
  AudioBackend::Format format_;
  double start_;
  std::uint64_t delivered_ = 0;
};

class FilePlaybackStream : public AudioStream {
 public:
  FilePlaybackStream(const std::string& sink, AudioBackend::Format format)
      : format_(format), start_(base::Clock::monotonic()) {
    // A sink that cannot be opened leaves file_ null, and the stream then only keeps time, as it
    // does without a sink.
    if (!sink.empty()) file_ = std::fopen(sink.c_str(), "ab");
  }
  ~FilePlaybackStream() override {
    if (file_) std::fclose(file_);
  }

  std::size_t read(std::int16_t*, std::size_t) override { return 0; }
  bool write(const std::int16_t* samples, std::size_t count) override {
    const std::int16_t* heard = AudioBackend::applyOutputVolume(samples, count, scaled_);
    // A short write returns before written_ moves, so the failed block never counts as queued.
    if (file_ && std::fwrite(heard, sizeof(std::int16_t), count, file_) != count) return false;
    if (file_) std::fflush(file_);
    // The device plays without pause from its start: a queue that ran dry restarts now.
    written_ = std::max(written_, samplesSince(start_, format_)) + count;
    return true;
  }
  std::size_t queuedSamples() const override {
    // At 8000 Hz mono, 800 samples written at the start leave 400 queued after 50 ms and none
    // after 100 ms. Another 800 written at 200 ms count from 1600, not from 800, so written_
    // becomes 2400 and all 800 are queued.
    const std::uint64_t clock = samplesSince(start_, format_);
    return written_ > clock ? static_cast<std::size_t>(written_ - clock) : 0;
  }

 private:
  AudioBackend::Format format_;
  double start_;
  std::FILE* file_ = nullptr;
  std::vector<std::int16_t> scaled_;
  // Where on the stream's sample clock the last queued sample plays.
  std::uint64_t written_ = 0;
};

// Mono samples at `from` Hz brought to `to` Hz by linear interpolation.
std::vector<std::int16_t> resampled(const std::vector<std::int16_t>& mono, int from, int to) {
  if (from == to || mono.empty() || from <= 0 || to <= 0) return mono;
  const std::size_t count = static_cast<std::size_t>(static_cast<double>(mono.size()) * to / from);
  std::vector<std::int16_t> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Position of output sample i in the input: from 8000 to 16000 Hz, i = 3 lies at 1.5, halfway
    // between mono[1] and mono[2].
    const double at = static_cast<double>(i) * from / to;
    const std::size_t k = std::min(static_cast<std::size_t>(at), mono.size() - 1);
    // The last sample has no successor and is held instead.
    const double next = k + 1 < mono.size() ? mono[k + 1] : mono[k];
    // A value between two 16-bit samples is itself in 16-bit range, so the cast loses nothing.
    out[i] = static_cast<std::int16_t>(std::lround(mono[k] + (next - mono[k]) * (at - static_cast<double>(k))));
  }
  return out;
}

}  // namespace

std::vector<std::int16_t> FileAudioBackend::readSoundFile(const std::string& path, int sampleRate) {
  if (path.empty()) return {};
  if (auto wav = WavFile::read(path)) {
    const std::size_t channels = static_cast<std::size_t>(std::max(1, wav->channels));
    // The division drops an incomplete group of channel samples at the end.
    std::vector<std::int16_t> mono(wav->samples.size() / channels);
    for (std::size_t i = 0; i < mono.size(); ++i) {
      long sum = 0;
      for (std::size_t c = 0; c < channels; ++c) sum += wav->samples[i * channels + c];
      // The divisor is cast to signed because an unsigned one would turn a negative sum into a
      // huge value. Samples 100 and -300 give -100.
      mono[i] = static_cast<std::int16_t>(sum / static_cast<long>(channels));
    }
    return resampled(mono, wav->sampleRate, sampleRate);
  }
  AmrClipReader reader;
  if (!reader.open(path)) return {};
  // AMR predicts each frame from those before it, so one decoder has to see the whole clip in
  // order.
  AmrDecoder decoder;
  std::vector<std::int16_t> mono;
  AmrClipReader::Frame frame{};
  std::int16_t samples[AmrDecoder::kFrameSamples];
  while (reader.readFrame(frame) > 0) {
    decoder.decode(frame.data(), samples);
    mono.insert(mono.end(), std::begin(samples), std::end(samples));
  }
  constexpr int kAmrRate = 8000;
  return resampled(mono, kAmrRate, sampleRate);
}

std::unique_ptr<AudioStream> FileAudioBackend::openMicrophoneStandIn(const Format& format) {
  std::vector<std::int16_t> mono = readSoundFile(base::Settings::getString(kMicrophoneSetting), format.sampleRate);
  if (mono.empty()) return nullptr;
  const std::size_t channels = static_cast<std::size_t>(std::max(1, format.channels));
  std::vector<std::int16_t> interleaved;
  interleaved.reserve(mono.size() * channels);
  // The capture stream counts interleaved samples, so each mono one is repeated per channel: 5, 7
  // becomes 5, 5, 7, 7 in stereo.
  for (std::int16_t sample : mono) interleaved.insert(interleaved.end(), channels, sample);
  return std::make_unique<FileCaptureStream>(std::make_shared<const std::vector<std::int16_t>>(std::move(interleaved)),
                                             format);
}

void FileAudioBackend::setCaptureSource(std::vector<std::int16_t> samples) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A new vector replaces the old one rather than changing it, so streams already open keep
  // reading theirs.
  source_ = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
}

void FileAudioBackend::setPlaybackSink(std::string path) {
  std::lock_guard<std::mutex> lock(mutex_);
  sink_ = std::move(path);
}

std::unique_ptr<AudioStream> FileAudioBackend::openCapture(const Format& format) {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::make_unique<FileCaptureStream>(source_, format);
}

std::unique_ptr<AudioStream> FileAudioBackend::openPlayback(const Format& format) {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::make_unique<FilePlaybackStream>(sink_, format);
}

}  // namespace media
