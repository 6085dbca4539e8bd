/*
 * Plays short sounds and tracks each play until it ends. A registry maps ids to loaded samples and
 * completions, and its list of plays holds the lasting reference to each play; timers hold only
 * weak ones. A play ends when its stream's queue is empty or, for the vibration, after a fixed
 * delay, and finish() then posts the completion. Taking a play off the list is therefore enough to
 * silence it and to cancel its completion.
 */
#include "Platform/Media/SystemSound.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Timer.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/AudioStream.h"
#include "Platform/Media/WavFile.h"

namespace media {

namespace {

constexpr double kPollInterval = 0.02;

using ID = SystemSound::ID;

struct Sound {
  WavFile wav;
  std::function<void()> done;
};

struct Play {
  ID id;
  std::unique_ptr<AudioStream> stream;  // null for the silent vibration
};

struct Registry {
  std::map<ID, Sound> sounds;  // the vibration's entry has no samples, only a completion
  ID next = 1;
  std::list<std::shared_ptr<Play>> plays;
};

// Never destroyed: the objects that dispose of their sounds (a call's screen, its prompt
// player) may end among the statics at exit, after a registry of static lifetime had gone.
Registry& registry() {
  static auto* r = new Registry();
  return *r;
}

// Removal compares pointers, so two plays of one sound end separately. The completion is posted
// rather than called, so it runs after the play has left the list and may start the sound again.
void finish(const std::shared_ptr<Play>& play) {
  auto& r = registry();
  r.plays.remove(play);
  auto it = r.sounds.find(play->id);
  if (it != r.sounds.end() && it->second.done) base::MainLoop::current().post(it->second.done);
}

// Watches a play until its last sample has been heard.
void watch(const std::shared_ptr<Play>& play) {
  std::weak_ptr<Play> weak = play;
  auto timer = base::Timer::scheduled(kPollInterval, true, [weak] {
    // The lock fails once the play has been finished or disposed of, so a late tick reports
    // nothing.
    auto p = weak.lock();
    if (p && p->stream->queuedSamples() == 0) finish(p);
  }, weak);
  base::MainLoop::current().addTimer(timer, base::MainLoop::Mode::Common);
}

void start(ID id) {
  auto& r = registry();
  // Comes before the lookup because the vibration has an entry in sounds only after a completion
  // was set for it.
  if (id == SystemSound::kVibrate) {
    auto play = std::make_shared<Play>(Play{id, nullptr});
    r.plays.push_back(play);
    std::weak_ptr<Play> weak = play;
    base::MainLoop::current().performAfterDelay(play, SystemSound::kVibrationSeconds, [weak] {
      if (auto p = weak.lock()) finish(p);
    });
    return;
  }
  auto it = r.sounds.find(id);
  if (it == r.sounds.end()) return;
  const WavFile& wav = it->second.wav;
  auto stream = AudioBackend::current()->openPlayback({wav.sampleRate, wav.channels});
  if (!stream || !stream->write(wav.samples.data(), wav.samples.size())) {
    TLOG_WARN("system sound %u could not be played", id);
    // No play was listed yet, so a sound that could not start has no completion call.
    return;
  }
  auto play = std::make_shared<Play>(Play{id, std::move(stream)});
  r.plays.push_back(play);
  watch(play);
}

}  // namespace

SystemSound::ID SystemSound::create(const std::string& path) {
  auto wav = WavFile::read(path);
  if (!wav) return 0;
  auto& r = registry();
  // Keeps the vibration's number out of the ordinary ids: 4094 is followed by 4096.
  if (r.next == kVibrate) ++r.next;
  const ID id = r.next++;
  r.sounds[id] = Sound{std::move(*wav), nullptr};
  return id;
}

void SystemSound::dispose(ID id) {
  auto& r = registry();
  // The vibration's entry and its completion stay; only its running plays are dropped below.
  if (id != kVibrate) r.sounds.erase(id);
  r.plays.remove_if([id](const std::shared_ptr<Play>& p) { return p->id == id; });
}

void SystemSound::play(ID id) { start(id); }

void SystemSound::playAlert(ID id) { start(id); }

void SystemSound::setCompletion(ID id, std::function<void()> done) {
  auto& r = registry();
  if (id == kVibrate) {
    // The index operator makes the entry on first use, since create() never makes one for this id.
    r.sounds[kVibrate].done = std::move(done);
    return;
  }
  auto it = r.sounds.find(id);
  if (it != r.sounds.end()) it->second.done = std::move(done);
}

int SystemSound::activePlays() { return static_cast<int>(registry().plays.size()); }

}  // namespace media
