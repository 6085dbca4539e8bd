/*
 * Brings an AMR clip to a local file and plays it, with every report checked against a generation
 * counter. playAudioWithURL() chooses between a given file, the cached file and a download; all
 * three end in the one-argument playVoiceAtPath(), which starts the AMR player with a fresh Turn.
 * Turn posts the player's events back to the amrDid methods, and finish() lets each clip's end
 * through once.
 */
#include "UI/Common/Audio/VoicePlayerManager.h"

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"
#include "TabrinUtilities/AMRPlayer.h"
#include "TabrinUtilities/AMRPlayerDelegate.h"
#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(VoicePlayerManager, AudioPlayerManager)

// The AMR player's delegate for one clip: it tags each report with the clip's generation and
// hands it to the manager on a later main-loop turn, keeping the manager alive until then.
class VoicePlayerManager::Turn : public AMRPlayerDelegate {
 public:
  // The manager owns its Turn, so a strong pointer back would keep both alive for good.
  Turn(std::weak_ptr<VoicePlayerManager> manager, std::uint64_t generation)
      : manager_(std::move(manager)), generation_(generation) {}

  void amrDidBeginPlayingWithPlayer(AMRPlayer&) override { defer(&VoicePlayerManager::amrDidBegin); }
  void amrDidPlayOneTurnWithPlayer(AMRPlayer&) override { defer(&VoicePlayerManager::amrDidPlayOneTurn); }
  void amrDidEndPlayingWithPlayer(AMRPlayer&) override { defer(&VoicePlayerManager::amrDidEnd); }

 private:
  void defer(void (VoicePlayerManager::*step)(std::uint64_t)) {
    auto manager = manager_.lock();
    if (!manager) return;
    // The generation is copied into the task and compared only when the task runs, so a stop made
    // in between still cancels the report.
    base::MainLoop::current().post([manager, step, generation = generation_] { ((*manager).*step)(generation); });
  }

  std::weak_ptr<VoicePlayerManager> manager_;
  std::uint64_t generation_;
};

VoicePlayerManager::VoicePlayerManager() = default;

VoicePlayerManager::~VoicePlayerManager() {
  if (amrPlayer_) {
    amrPlayer_->setDelegate({});
    amrPlayer_->stopPlay();
  }
  VXDownloader::sharedInstance()->cancelForDelegate(this);
}

void VoicePlayerManager::playAudioWithURL(const std::string& url, const std::shared_ptr<AudioDataSource>& source) {
  // Even a request that can play nothing silences the other players and stops this one.
  if (url.empty() || !source) {
    beforePlaying();
    return;
  }
  const auto parsed = net::Url::parse(url);
  if (parsed && parsed->isFileUrl()) {
    playVoiceAtPath(parsed->filePath(), source);
    return;
  }
  const std::string path = net::ImageCache::shared()->cachePathForKey(url);
  if (base::FileUtil::exists(path)) {
    playVoiceAtPath(path, source);
    // Only cache files are removed after a refusal; the file URL branch leaves the file it was
    // given alone.
    dropRefusedDownload(path);
    return;
  }
  // The old clip is stopped and its end told before the identifier changes. Tapping B while A
  // downloads takes A from 1 to 3, cancels its download and reports A as unsuccessful; only then
  // does B take over.
  beforePlaying();
  setUsingState(1);
  setPlayingAudioIdentifier(source->identifier());
  endReported_ = false;
  setLoadState(kLoading);
  VXDownloader::sharedInstance()->downloadWithURL(
      url, path, std::static_pointer_cast<VoicePlayerManager>(shared_from_this()), VXDownloader::kVoiceClipMaxBytes);
}

void VoicePlayerManager::playVoiceAtPath(const std::string& path, const std::shared_ptr<AudioDataSource>& source) {
  beforePlaying();
  setUsingState(1);
  const std::string identifier = source ? source->identifier() : std::string();
  // The stop in beforePlaying() normally tells the old clip's end and sets endReported_, so this
  // covers only an end still untold.
  if (!playingAudioIdentifier().empty() && playingAudioIdentifier() != identifier && !endReported_) {
    // The clip played before ends without reaching its end; tell its sources.
    const float length = duration();
    // A copy, because the accessor returns a reference that changes if an observer starts another
    // clip during the loop.
    const std::string old = playingAudioIdentifier();
    for (const auto& observer : observersSnapshot()) {
      if (observer->identifier() == old) observer->playFinished(*this, false, length);
    }
  }
  setPlayingAudioIdentifier(identifier);
  playVoiceAtPath(path);
}

void VoicePlayerManager::playVoiceAtPath(const std::string& path) {
  auto self = std::static_pointer_cast<VoicePlayerManager>(shared_from_this());
  if (!amrPlayer_) amrPlayer_ = base::make<AMRPlayer>();
  // Whatever the AMR player still reports about the clip before belongs to its generation.
  amrPlayer_->stopPlay();
  // If clip 4 has an end report still queued, the counter now says 5 and amrDidEnd(4) does
  // nothing.
  turn_ = std::make_shared<Turn>(self, ++generation_);
  amrPlayer_->setDelegate(turn_);
  endReported_ = false;
  // Set before the start because amrDidEnd() accepts only a loaded clip. The playing flag waits
  // for amrDidBegin().
  setLoadState(kLoaded);
  lastClipRefused_ = !amrPlayer_->startPlay(path);
  if (lastClipRefused_) {
    // Not a voice clip: nothing will play, so the clip ends here rather than never.
    TLOG_WARN("voice clip refused: %s", path.c_str());
    // Makes anything the refused start has already posted stale.
    ++generation_;
    setPlaying(false);
    setLoadState(kLoadIdle);
    finish(false);
  }
}

void VoicePlayerManager::stopPlaying() {
  ++generation_;  // late reports of the clip being stopped count for nothing
  // Read before setLoadState() overwrites it, as the last line needs the old value: states 1, 2
  // and 4 report an end, 0 and 3 do not.
  const int state = loadState();
  setPlaying(false);
  if (state == kLoading) {
    setLoadState(kLoadInterrupted);
    VXDownloader::sharedInstance()->cancelForDelegate(this);
  } else {
    setLoadState(kLoadIdle);
    if (amrPlayer_ && amrPlayer_->isPlaying()) amrPlayer_->stopPlay();
  }
  // A clip that ran to its end stays in state 2, so a later stop gets here too; endReported_ then
  // keeps finish() silent.
  if (state != kLoadIdle && state != kLoadInterrupted) finish(false);
}

void VoicePlayerManager::clearAllStates() {
  AudioPlayerManager::clearAllStates();
  if (amrPlayer_) {
    amrPlayer_->setDelegate({});
    amrPlayer_->stopPlay();
  }
  amrPlayer_.reset();
  turn_.reset();
}

float VoicePlayerManager::current() const { return amrPlayer_ ? amrPlayer_->currentTime() : 0.f; }

float VoicePlayerManager::duration() const { return amrPlayer_ ? amrPlayer_->duration() : 0.f; }

float VoicePlayerManager::volume() const { return amrPlayer_ ? amrPlayer_->averagePower() : 0.f; }

bool VoicePlayerManager::shouldStopWhenLeavingScope() const {
  return loadState() == kLoading || loadState() == kLoaded;
}

void VoicePlayerManager::downloadDidFinishWithRequest(net::HttpRequest& request) {
  if (loadState() != kLoading) return;
  // The overload without a source is needed here: the other one calls beforePlaying(), which would
  // interrupt the very load that has just finished. The identifier was set when the download
  // began.
  playVoiceAtPath(request.downloadDestinationPath());
  dropRefusedDownload(request.downloadDestinationPath());
}

void VoicePlayerManager::dropRefusedDownload(const std::string& path) {
  // A download that is no voice clip (an error page, a cut-off file) would be found in the
  // cache on every later tap and refused again: it goes, so the next tap downloads anew.
  if (!lastClipRefused_) return;
  if (!base::FileUtil::removeItem(path)) TLOG_WARN("refused voice clip not removed: %s", path.c_str());
}

void VoicePlayerManager::downloadDidFailWithRequest(net::HttpRequest& request, const net::NetError& error) {
  (void)request;
  if (loadState() != kLoading) return;
  TLOG_WARN("voice download failed: %s", error.description.c_str());
  // With state 4 in place, stopPlaying() skips the cancel branch, goes to idle and still reports
  // the unsuccessful end.
  setLoadState(kVoiceDownloadFailed);
  TabrinToast::show(kDownloadFailedText);
  stopPlaying();
}

void VoicePlayerManager::amrDidBegin(std::uint64_t generation) {
  if (generation == generation_) setPlaying(true);
}

void VoicePlayerManager::amrDidPlayOneTurn(std::uint64_t generation) {
  if (generation != generation_ || !amrPlayer_) return;
  // No buffered length is given, since a clip plays from a complete local file.
  playProgressChanged(amrPlayer_->duration(), amrPlayer_->currentTime(), std::nullopt);
}

void VoicePlayerManager::amrDidEnd(std::uint64_t generation) {
  if (generation != generation_ || loadState() != kLoaded) return;
  // Drops progress reports of this clip that are still queued behind its end.
  ++generation_;
  setPlaying(false);
  finish(true);
}

void VoicePlayerManager::finish(bool successfully) {
  if (endReported_) return;
  // Raised before the observers hear of it, so a clip started from their callback keeps its own
  // cleared flag.
  endReported_ = true;
  playFinishedSuccessfully(successfully);
}
