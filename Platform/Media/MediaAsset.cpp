/*
 * The first load request queues one worker job, and requests made while it runs only add their
 * callback to a shared list. The job probes the source with a decoder of its own, copies the
 * findings into the shared state under the mutex, and posts the collected callbacks to the main
 * loop. The getters read that state under the same mutex and never wait for the load.
 */
#include "Platform/Media/MediaAsset.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Media/MediaDecoder.h"

namespace media {

// Shared with the worker, so a load that ends after the asset is gone still ends cleanly.
struct MediaAsset::State {
  std::mutex mutex;
  bool started = false;
  // Answers for both keys, "tracks" and "playable".
  KeyStatus tracks = KeyStatus::Unknown;
  bool playable = false;
  bool audio = false;
  bool video = false;
  double duration = std::numeric_limits<double>::quiet_NaN();
  MediaError error;
  std::vector<std::function<void()>> done;
};

std::shared_ptr<MediaAsset> MediaAsset::create(std::string url) {
  return std::shared_ptr<MediaAsset>(new MediaAsset(std::move(url)));
}

MediaAsset::MediaAsset(std::string url) : url_(std::move(url)), state_(std::make_shared<State>()) {}

MediaAsset::~MediaAsset() = default;

void MediaAsset::loadValuesAsynchronously(std::function<void()> done) {
  {
    // The status check and the push_back share one lock with the worker's final update, so a
    // callback either gets into the list before the worker takes it or finds the status already
    // final. None is lost between the two.
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->tracks == KeyStatus::Loaded || state_->tracks == KeyStatus::Failed) {
      // Already known: still a later call, never from inside this one.
      if (done) base::MainLoop::current().post(std::move(done));
      return;
    }
    if (done) state_->done.push_back(std::move(done));
    if (state_->started) return;
    state_->started = true;
    state_->tracks = KeyStatus::Loading;
  }
  // Captures the state and a copy of the URL, never `this`, as the asset may be destroyed while
  // the job runs.
  base::DispatchQueue::global()->async([state = state_, url = url_] {
    MediaDecoder decoder;
    MediaError error;
    const auto result = decoder.open(url, &error);
    std::vector<std::function<void()>> calls;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      // Only an unreadable source fails. A text file, say, reads well but is no media: its status
      // is Loaded and playable stays false.
      state->tracks = result == MediaDecoder::OpenResult::Unreadable ? KeyStatus::Failed : KeyStatus::Loaded;
      state->playable = result == MediaDecoder::OpenResult::Opened;
      state->audio = decoder.hasAudio();
      state->video = decoder.hasVideo();
      state->duration = decoder.duration();
      if (result == MediaDecoder::OpenResult::Unreadable) {
        state->error = error;
        // open() can answer Unreadable without filling `error`, for example when FFmpeg cannot
        // allocate a context, and a Failed status must still come with a reason.
        if (!state->error) state->error = {MediaError::kDomain, MediaError::kUnknown,
                                           "The operation could not be completed", ""};
      }
      // Taken out under the lock but run after it is released: the callbacks call getters that
      // lock this mutex, which is not recursive.
      calls.swap(state->done);
    }
    // Counted until the main loop has run the calls.
    auto token = std::make_shared<base::PendingWork::Token>();
    base::MainLoop::current().post([token, calls = std::move(calls)] {
      for (const auto& call : calls)
        if (call) call();
    });
  });
}

MediaAsset::KeyStatus MediaAsset::statusOfValue(const std::string& key, MediaError* error) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (key != "tracks" && key != "playable") return KeyStatus::Unknown;
  // `error` is left untouched unless the load failed.
  if (state_->tracks == KeyStatus::Failed && error) *error = state_->error;
  return state_->tracks;
}

bool MediaAsset::isPlayable() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->playable;
}

double MediaAsset::duration() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // NaN until the load has finished, as well as for a source without a length.
  return state_->duration;
}

bool MediaAsset::hasAudio() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->audio;
}

bool MediaAsset::hasVideo() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->video;
}

}  // namespace media
