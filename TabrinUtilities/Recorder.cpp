#include "TabrinUtilities/Recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Timer.h"
#include "Platform/Media/AmrClipReader.h"
#include "Platform/Media/AmrEncoder.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/AudioStream.h"
#include "Toolkit/PersistentDirectory.h"

BASE_REGISTER_CLASS(Recorder, base::Object)

namespace {

constexpr double kCapturePollInterval = 0.02;

}  // namespace

Recorder::Recorder() = default;

Recorder::~Recorder() { release(); }

std::string Recorder::clipPath(const std::string& name) {
  const std::string folder = PersistentDirectory::persistentDirectory("voice");
  if (folder.empty()) return {};
  return folder + "/" + base::AppFolders::safeFileName(name) + ".amr";
}

void Recorder::toggleRecording(const std::string& name, Completion done) {
  toggleRecordingByFilePath(clipPath(name), std::move(done));
}

void Recorder::toggleRecordingByFilePath(const std::string& path, Completion done) {
  if (recording_) {
    TLOG_DEBUG("Stopping recording");
    stopRecording(path, std::move(done));
  } else {
    TLOG_DEBUG("Starting recording");
    startRecording(path);
  }
}

bool Recorder::startRecording(const std::string& path) {
  if (recording_) return false;
  noMicrophone_ = false;
  if (path.empty()) return false;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    TLOG_WARN("Could not create the clip file %s", path.c_str());
    return false;
  }
  const auto& header = media::AmrClipReader::kHeader;
  std::fwrite(header.data(), 1, header.size(), file_);
  std::fflush(file_);
  encoder_ = std::make_unique<media::AmrEncoder>();
  stream_ = media::AudioBackend::current()->openCapture({kSampleRate, 1});
  if (!stream_) {
    // The clip keeps its header and no frames, as a failed start leaves it.
    TLOG_WARN("Could not establish new queue");
    noMicrophone_ = true;
    release();
    return false;
  }
  pending_.clear();
  averagePower_ = peakPower_ = 0;
  recording_ = true;
  stopping_ = false;
  std::weak_ptr<base::Object> weak = weak_from_this();
  timer_ = base::Timer::scheduled(kCapturePollInterval, true, [this] { pump(); }, weak);
  base::MainLoop::current().addTimer(timer_, base::MainLoop::Mode::Common);
  return true;
}

void Recorder::stopRecording(const std::string& path, Completion done) {
  if (!recording_ || stopping_) {
    TLOG_DEBUG("Recorder: a stop is already under way");
    return;
  }
  stopping_ = true;
  base::MainLoop::current().performAfterDelay(weak_from_this(), kStopGrace,
                                              [this, path, done = std::move(done)] {
                                                reallyStopRecording(path);
                                                if (done) done();
                                              });
}

void Recorder::reallyStopRecording(const std::string&) {
  if (!recording_) return;
  pump();  // what the device captured up to now still goes into the clip
  recording_ = false;
  stopping_ = false;
  release();
}

void Recorder::pump() {
  if (!stream_ || !file_) return;
  std::int16_t chunk[kFrameSamples * 8];
  for (;;) {
    const std::size_t n = stream_->read(chunk, std::size(chunk));
    if (n == 0) break;
    pending_.insert(pending_.end(), chunk, chunk + n);
  }
  std::size_t used = 0;
  for (; pending_.size() - used >= kFrameSamples; used += kFrameSamples)
    encodeFrame(pending_.data() + used);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
  if (used) std::fflush(file_);
}

void Recorder::encodeFrame(const std::int16_t* samples) {
  double sum = 0;
  int peak = 0;
  for (int i = 0; i < kFrameSamples; ++i) {
    sum += double(samples[i]) * samples[i];
    peak = std::max(peak, std::abs(int(samples[i])));
  }
  averagePower_ = static_cast<float>(std::sqrt(sum / kFrameSamples) / 32768.0);
  peakPower_ = static_cast<float>(peak / 32768.0);
  const auto frame = encoder_->encode(samples);
  std::fwrite(frame.data(), 1, frame.size(), file_);
}

void Recorder::release() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  stream_.reset();
  encoder_.reset();
  if (file_) std::fclose(file_);
  file_ = nullptr;
  pending_.clear();
}

float Recorder::redordDuration(const std::string& name) {
  return redordDurationByFilePath(clipPath(name));
}

float Recorder::redordDurationByFilePath(const std::string& path) {
  const auto size = base::FileUtil::fileSize(path);
  return media::AmrClipReader::durationForSize(size ? static_cast<std::int64_t>(*size) : 0);
}
