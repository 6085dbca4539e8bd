#include "TabrinUtilities/VXPromptPlayer.h"

#include <mutex>
#include <unordered_set>

#include "Platform/Base/MainLoop.h"
#include "Platform/Media/SystemSound.h"

BASE_REGISTER_CLASS(VXPromptPlayer, base::Object)

namespace {

// The players whose completions are passed on; the pointer is only compared, never followed.
std::mutex g_registeredMutex;
std::unordered_set<const VXPromptPlayer*> g_registered;

bool inRegisteredSet(const VXPromptPlayer* player) {
  std::lock_guard<std::mutex> lock(g_registeredMutex);
  return g_registered.count(player) != 0;
}

}  // namespace

VXPromptPlayer::~VXPromptPlayer() {
  if (registered_) unregisterSound();
}

std::shared_ptr<VXPromptPlayer> VXPromptPlayer::vibratePromptPlayer() {
  return initWithSystemSoundID(media::SystemSound::kVibrate);
}

std::shared_ptr<VXPromptPlayer> VXPromptPlayer::initWithSystemSoundID(SoundID id) {
  auto player = base::make<VXPromptPlayer>();
  player->soundID_ = id;
  return player;
}

std::shared_ptr<VXPromptPlayer> VXPromptPlayer::initWithURL(const std::string& path) {
  auto player = base::make<VXPromptPlayer>();
  player->soundURL_ = path;
  return player;
}

void VXPromptPlayer::start() {
  if (!registered_) registerSound();
  counter_ = 0;
  playing_ = true;
  if (repeatCount_ >= 0) play();
}

void VXPromptPlayer::stopImmediately(bool immediately) {
  playing_ = false;
  if (immediately && registered_) unregisterSound();
}

void VXPromptPlayer::registerSound() {
  if (soundID_ == 0) {
    if (soundURL_.empty()) return;
    soundID_ = media::SystemSound::create(soundURL_);
  }
  bool added = false;
  {
    std::lock_guard<std::mutex> lock(g_registeredMutex);
    added = g_registered.insert(this).second;
  }
  if (added) {
    std::weak_ptr<VXPromptPlayer> weak =
        std::static_pointer_cast<VXPromptPlayer>(shared_from_this());
    media::SystemSound::setCompletion(soundID_, [weak] {
      auto player = weak.lock();
      if (player && inRegisteredSet(player.get())) player->handleCompletion();
    });
  }
  registered_ = true;
}

void VXPromptPlayer::unregisterSound() {
  {
    std::lock_guard<std::mutex> lock(g_registeredMutex);
    g_registered.erase(this);
  }
  media::SystemSound::setCompletion(soundID_, nullptr);
  media::SystemSound::dispose(soundID_);
  if (!soundURL_.empty()) soundID_ = 0;
  registered_ = false;
}

void VXPromptPlayer::play() {
  ++counter_;
  if (playWithVibrate_)
    media::SystemSound::playAlert(soundID_);
  else
    media::SystemSound::play(soundID_);
}

void VXPromptPlayer::handleCompletion() {
  if (!playing_) return;
  if (repeatCount_ != 0 && counter_ >= repeatCount_) return;
  base::MainLoop::current().performAfterDelay(weak_from_this(), repeatGapInterval_, [this] { play(); });
}
