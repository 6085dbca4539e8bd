#include "TabrinUtilities/AMRPlayer.h"

#include <cmath>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Timer.h"
#include "Platform/Base/Value.h"
#include "Platform/Media/AmrClipReader.h"
#include "Platform/Media/AmrDecoder.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/AudioStream.h"
#include "TabrinUtilities/AMRPlayerDelegate.h"

BASE_REGISTER_CLASS(AMRPlayer, base::Object)

namespace {

constexpr double kPlaybackPollInterval = 0.02;
constexpr int kSampleRate = 8000;

}  // namespace

AMRPlayer::AMRPlayer() : decoder_(std::make_unique<media::AmrDecoder>()) {}

AMRPlayer::~AMRPlayer() {
  if (timer_) timer_->invalidate();
}

std::shared_ptr<AMRPlayer> AMRPlayer::sharedInstance() {
  static std::shared_ptr<AMRPlayer> shared = base::make<AMRPlayer>();
  return shared;
}

bool AMRPlayer::startPlay(const std::string& path) {
  stopPlay();
  path_ = path;
  hasReadSize_ = 0;
  currentTime_ = 0;
  duration_ = 0;
  reader_ = std::make_unique<media::AmrClipReader>();
  if (!reader_->open(path)) {
    TLOG_TRACE("not a voice clip: %s", path.c_str());
    reader_.reset();
    postPlayFlag();
    return false;
  }
  hasReadSize_ = reader_->bytesRead();
  const auto size = base::FileUtil::fileSize(path);
  duration_ = media::AmrClipReader::durationForSize(size ? static_cast<std::int64_t>(*size) : 0);

  stream_ = media::AudioBackend::current()->openPlayback({kSampleRate, 1});
  if (!stream_) {
    TLOG_WARN("no audio output for %s", path.c_str());
    reader_.reset();
    postPlayFlag();
    return false;
  }
  // Priming: up to three buffers, stopping at the first that gets no frame.
  for (int i = 0; i < kBufferCount; ++i)
    if (fillBuffer() == 0) break;
  if (queued_.empty()) {
    stopPlay();
    postPlayFlag();
    return true;
  }
  playing_ = true;
  tellDelegate(&AMRPlayerDelegate::amrDidBeginPlayingWithPlayer);
  timer_ = base::Timer::scheduled(kPlaybackPollInterval, true, [this] { pump(); }, weak_from_this());
  base::MainLoop::current().addTimer(timer_, base::MainLoop::Mode::Common);
  return true;
}

void AMRPlayer::stopPlay() {
  if (stream_) stopQueue();
  reader_.reset();
}

float AMRPlayer::averagePower() const { return queued_.empty() ? 0.f : queued_.front().level; }

int AMRPlayer::fillBuffer() {
  std::int16_t samples[kFramesPerBuffer * kFrameSamples];
  media::AmrClipReader::Frame frame{};
  int n = 0;
  for (; n < kFramesPerBuffer; ++n) {
    if (reader_->readFrame(frame) == 0) break;
    decoder_->decode(frame.data(), samples + n * kFrameSamples);
  }
  hasReadSize_ = reader_->bytesRead();
  TLOG_DEBUG("readPacketsIntoBuffer readCount:%lld", static_cast<long long>(hasReadSize_));
  if (n == 0) return 0;
  const std::size_t count = static_cast<std::size_t>(n) * kFrameSamples;
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
  if (!stream_->write(samples, count)) return 0;
  queued_.push_back({count, static_cast<float>(std::sqrt(sum / double(count)) / 32768.0)});
  return n;
}

void AMRPlayer::pump() {
  if (!stream_) return;
  std::size_t inFlight = 0;
  for (const auto& q : queued_) inFlight += q.samples;
  // Every buffer the device has played through comes back for a refill.
  while (!queued_.empty() && stream_->queuedSamples() <= inFlight - queued_.front().samples) {
    inFlight -= queued_.front().samples;
    queued_.pop_front();
    currentTime_ = media::AmrClipReader::durationForSize(reader_->bytesRead());
    tellDelegate(&AMRPlayerDelegate::amrDidPlayOneTurnWithPlayer);
    if (fillBuffer() > 0) {
      inFlight += queued_.back().samples;
    } else if (queued_.empty()) {
      stopQueue();  // the last sound has played
      return;
    }
  }
}

void AMRPlayer::stopQueue() {
  TLOG_TRACE("PLAY END");
  if (timer_) timer_->invalidate();
  timer_.reset();
  stream_.reset();
  queued_.clear();
  if (!playing_) return;
  playing_ = false;
  postPlayFlag();
  tellDelegate(&AMRPlayerDelegate::amrDidEndPlayingWithPlayer);
}

void AMRPlayer::postPlayFlag() {
  auto self = shared_from_this();
  base::MainLoop::current().post([self] {
    base::NotificationCenter::defaultCenter().post(
        "kPlayFlag", nullptr, base::Value::dictionary({{"player", base::Value(self)}}));
  });
}

template <class Call>
void AMRPlayer::tellDelegate(Call call) {
  auto self = std::static_pointer_cast<AMRPlayer>(shared_from_this());
  base::MainLoop::current().post([self, delegate = delegate_, call] {
    if (auto d = delegate.lock()) ((*d).*call)(*self);
  });
}
