// The app-wide players on the mock clock and the file audio back end: who hears what, a voice
// clip that ends, is stopped or is replaced (a stale end report counts for nothing, a stop is
// never a success), a remote clip fetched once into the image cache and played from it later,
// a stop during the download, a failed download, and a voice clip pausing the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/Url.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinUtilities/AMRPlayer.h"
#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/VXAVPlayer.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "tools/demo-server/DemoServer.h"

namespace audio_players_test {
namespace {

using demo::DemoServer;
using Host = demo::RecordedRequest::Host;

// An observer that writes down what it hears: "s<playing><load>" for a state change, "p" for
// progress, "e1"/"e0" for a successful or unsuccessful end.
class Source : public AudioDataSource {
 public:
  explicit Source(std::string id, bool always = false) : id_(std::move(id)), always_(always) {}
  std::string identifier() const override { return id_; }
  bool shouldPlayStateAllwaysBeNotified() const override { return always_; }
  void playStateChanged(AudioPlayerManager& player) override {
    log.push_back("s" + std::to_string(int(player.isPlaying())) + std::to_string(player.loadState()));
    if (onState) onState(player);
  }
  void playProgressChanged(AudioPlayerManager&, double duration, double currentTime) override {
    ++progress;
    lastDuration = duration;
    lastTime = currentTime;
  }
  void playProgressChanged(AudioPlayerManager&, double, double, double bufferedTime) override {
    buffered.push_back(bufferedTime);
  }
  void playFinished(AudioPlayerManager&, bool successfully, float) override {
    log.push_back(successfully ? "e1" : "e0");
  }
  int ends(bool successfully) const {
    return int(std::count(log.begin(), log.end(), successfully ? "e1" : "e0"));
  }
  bool ended() const { return ends(true) + ends(false) > 0; }

  std::vector<std::string> log;
  std::vector<double> buffered;
  int progress = 0;
  double lastDuration = 0, lastTime = 0;
  std::function<void(AudioPlayerManager&)> onState;

 private:
  std::string id_;
  bool always_;
};

class AudioPlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = std::make_shared<media::FileAudioBackend>();
    backend_->setPlaybackSink(base::AppFolders::tmp() + "/played.pcm");
    media::AudioBackend::setCurrent(backend_);
    served_ = env_.appRoot() + "/served";
    ASSERT_TRUE(base::FileUtil::createDirectory(served_));
    DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    options.filesDir = served_;
    server_ = std::make_unique<DemoServer>(options);
    ASSERT_TRUE(server_->start());
    window_ = ui::Window::create();  // where the toasts show
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    AudioPlayerManager::resetAudioPlayerManagers();
    env_.runUntilIdle();
    server_->stop();
    media::AudioBackend::setCurrent(nullptr);
  }

  // An AMR clip of `frames` 20 ms frames (12.2 kbit/s).
  static std::string clipBytes(int frames) {
    std::string bytes = "#!AMR\n";
    for (int i = 0; i < frames; ++i) bytes += std::string(1, char(7 << 3 | 4)) + std::string(31, char(i));
    return bytes;
  }
  std::string localClip(const std::string& name, int frames) {
    const std::string path = base::AppFolders::tmp() + "/" + name + ".amr";
    EXPECT_TRUE(base::FileUtil::writeFile(path, clipBytes(frames)));
    return net::Url::fileUrl(path).absoluteString();
  }
  std::string remoteClip(const std::string& name, int frames) {
    EXPECT_TRUE(base::FileUtil::writeFile(served_ + "/" + name + ".amr", clipBytes(frames)));
    return server_->downloadBase() + "/" + name + ".amr";
  }
  int downloads(const std::string& path) const {
    int n = 0;
    for (const auto& r : server_->requests()) n += r.host == Host::Download && r.path == path;
    return n;
  }
  // Lets the clip's late reports arrive: a few seconds of virtual time.
  void settle() { env_.fastForwardBy(3); }

  base::test::TaskEnvironment env_;
  std::shared_ptr<media::FileAudioBackend> backend_;
  std::string served_;
  std::unique_ptr<DemoServer> server_;
  std::shared_ptr<ui::Window> window_;
};

TEST_F(AudioPlayersTest, ObserversAreKeptOnceHeardInUseOnlyAndMayLeaveDuringTheWalk) {
  auto voice = AudioPlayerManager::voicePlayerManager();
  auto mine = std::make_shared<Source>("clip-a");
  auto other = std::make_shared<Source>("clip-b");
  auto all = std::make_shared<Source>("home", true);
  voice->registerObserverWithAudioDataSource(mine);
  voice->registerObserverWithAudioDataSource(mine);
  voice->registerObserverWithAudioDataSource(all);
  voice->registerObserverWithAudioDataSource(other);
  EXPECT_EQ(voice->observerCount(), 3u);
  // The first observer leaves from inside its callback; the walk still reaches the others.
  mine->onState = [&](AudioPlayerManager& p) { p.unregisterObserverWithAudioDataSource(mine.get()); };

  voice->playAudioWithURL(localClip("a", 60), mine);
  EXPECT_EQ(mine->log, (std::vector<std::string>{"s02"}));
  EXPECT_EQ(all->log, (std::vector<std::string>{"s02"}));
  EXPECT_TRUE(other->log.empty());
  EXPECT_EQ(voice->observerCount(), 2u);
  EXPECT_TRUE(voice->isUsingAudioDataSource(*mine));
  EXPECT_FALSE(voice->isUsingAudioDataSource(*other));
  EXPECT_TRUE(voice->shouldStopWhenLeavingScope());
}

// Each row plays a clip and then does something; what its source hears, and the one source of
// a second clip, are checked once every late report has arrived.
TEST_F(AudioPlayersTest, OnlyAClipThatRanToItsEndIsReportedAsASuccess) {
  struct Case {
    const char* name;
    int frames;
    enum { Run, StopSoon, Replace, StopAfterEnd } action;
    std::vector<std::string> first;   // what the first clip's source hears, in order
  };
  const std::vector<Case> cases = {
      // Begin, end; a short clip (under 1 KB, three buffers) ends too.
      {"runs to its end", 60, Case::Run, {"s02", "s12", "s02", "e1"}},
      {"short clip", 10, Case::Run, {"s02", "s12", "s02", "e1"}},
      {"stopped while playing", 200, Case::StopSoon, {"s02", "s12", "s02", "s00", "e0"}},
      {"replaced by another clip", 200, Case::Replace, {"s02", "s12", "s02", "s00", "e0"}},
      {"stopped after its end", 10, Case::StopAfterEnd, {"s02", "s12", "s02", "e1", "s00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto voice = AudioPlayerManager::voicePlayerManager();
    auto first = std::make_shared<Source>("first");
    auto second = std::make_shared<Source>("second");
    voice->registerObserverWithAudioDataSource(first);
    voice->registerObserverWithAudioDataSource(second);
    voice->playAudioWithURL(localClip("first", c.frames), first);
    ASSERT_TRUE(env_.runUntil([&] { return voice->isPlaying(); }));
    switch (c.action) {
      case Case::Run:
        ASSERT_TRUE(env_.runUntil([&] { return first->ended(); }));
        EXPECT_GT(first->progress, 0);
        break;
      case Case::StopSoon:
        voice->stopPlaying();
        break;
      case Case::Replace:
        voice->playAudioWithURL(localClip("second", 30), second);
        ASSERT_TRUE(env_.runUntil([&] { return second->ended(); }));
        EXPECT_EQ(second->log, (std::vector<std::string>{"s02", "s12", "s02", "e1"}));
        break;
      case Case::StopAfterEnd:
        ASSERT_TRUE(env_.runUntil([&] { return first->ended(); }));
        voice->stopPlaying();
        break;
    }
    settle();
    EXPECT_EQ(first->log, c.first);
    EXPECT_FALSE(voice->isPlaying());
  }
}

TEST_F(AudioPlayersTest, ARemoteClipIsDownloadedOnceAndPlayedFromTheCacheAfterwards) {
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  auto source = std::make_shared<Source>("remote");
  voice->registerObserverWithAudioDataSource(source);
  const std::string url = remoteClip("hello", 40);
  const std::string cached = net::ImageCache::shared()->cachePathForKey(url);
  ASSERT_FALSE(base::FileUtil::exists(cached));

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    source->log.clear();
    voice->playAudioWithURL(url, source);
    // Loading first only while the clip is not cached yet.
    EXPECT_EQ(voice->loadState(), round == 1 ? AudioPlayerManager::kLoading : AudioPlayerManager::kLoaded);
    if (round == 1) {
      EXPECT_TRUE(voice->isLoadingOrPlaying());
    }
    ASSERT_TRUE(env_.runUntil([&] { return source->ended(); }, 20));
    EXPECT_EQ(source->ends(true), 1);
    const bool loaded = std::find(source->log.begin(), source->log.end(), "s01") != source->log.end();
    EXPECT_EQ(loaded, round == 1);
    EXPECT_EQ(base::FileUtil::readFile(cached).value_or(""), clipBytes(40));
    EXPECT_EQ(downloads("/hello.amr"), 1);
  }
}

TEST_F(AudioPlayersTest, AStopDuringTheDownloadCancelsItAndNothingPlaysLater) {
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  auto source = std::make_shared<Source>("held");
  voice->registerObserverWithAudioDataSource(source);
  const std::string url = remoteClip("held", 40);
  server_->holdReplies(Host::Download, "GET", "/held.amr");
  voice->playAudioWithURL(url, source);
  ASSERT_TRUE(env_.runUntil([&] { return downloads("/held.amr") == 1; }, 20));

  voice->stopPlaying();
  EXPECT_EQ(voice->loadState(), AudioPlayerManager::kLoadInterrupted);
  EXPECT_EQ(source->log, (std::vector<std::string>{"s01", "s03", "e0"}));
  server_->releaseHeldReplies();
  settle();
  EXPECT_EQ(source->log, (std::vector<std::string>{"s01", "s03", "e0"}));
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_FALSE(voice->amrPlayer() && voice->amrPlayer()->isPlaying());
}

TEST_F(AudioPlayersTest, AFailedDownloadToastsAndEndsIdleWithoutACachedFile) {
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  auto source = std::make_shared<Source>("missing");
  voice->registerObserverWithAudioDataSource(source);
  const std::string url = server_->downloadBase() + "/missing.amr";
  voice->playAudioWithURL(url, source);
  ASSERT_TRUE(env_.runUntil([&] { return source->ended(); }, 20));
  EXPECT_EQ(source->log, (std::vector<std::string>{"s01", "s04", "s00", "e0"}));
  env_.fastForwardBy(0.5);
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), VoicePlayerManager::kDownloadFailedText);
  EXPECT_FALSE(base::FileUtil::exists(net::ImageCache::shared()->cachePathForKey(url)));
}

TEST_F(AudioPlayersTest, ResettingLeavesBothSharedPlayersIdleAndSaysSo) {
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  auto source = std::make_shared<Source>("reset");
  voice->playAudioWithURL(localClip("reset", 200), source);
  int stops = 0;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, AudioPlayerManager::kStopGlobalMusic, nullptr, [&](const base::Notification&) { ++stops; });
  AudioPlayerManager::resetAudioPlayerManagers();
  EXPECT_EQ(stops, 1);
  for (AudioPlayerManager* p : {static_cast<AudioPlayerManager*>(voice.get()),
                                static_cast<AudioPlayerManager*>(AudioPlayerManager::defaultMusicPlayerManager().get())}) {
    EXPECT_EQ(p->loadState(), AudioPlayerManager::kLoadIdle);
    EXPECT_EQ(p->usingState(), 0);
    EXPECT_TRUE(p->playingAudioIdentifier().empty());
  }
  EXPECT_EQ(voice->amrPlayer(), nullptr);
  EXPECT_EQ(AudioPlayerManager::defaultMusicPlayerManager()->avPlayer(), nullptr);
}


// ---- music ----

std::string songURL(const char* name = "song.mp3") {
  return net::Url::fileUrl(std::string(std::getenv("TABRIN_SOURCE_DIR")) +
                           "/tools/demo-server/fixtures/files/files/media/" + name)
      .absoluteString();
}

TEST_F(AudioPlayersTest, SourcesOfOneIdentifierFollowOneSongWhichAVoiceClipPauses) {
  auto music = AudioPlayerManager::defaultMusicPlayerManager();
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  auto a = std::make_shared<Source>("song-1"), b = std::make_shared<Source>("song-1");
  auto other = std::make_shared<Source>("song-2");
  for (const auto& s : {a, b, other}) music->registerObserverWithAudioDataSource(s);

  music->playAudioWithURL(songURL(), a);
  EXPECT_EQ(music->loadState(), AudioPlayerManager::kLoading);
  EXPECT_TRUE(music->isLoadingOrPlaying());
  EXPECT_FALSE(music->isPlaying());
  ASSERT_TRUE(env_.runUntil([&] { return a->progress >= 3; }, 20));
  EXPECT_TRUE(music->isPlayingAudioDataSource(*b));
  for (const auto* s : {a.get(), b.get()}) {
    EXPECT_EQ(s->log, (std::vector<std::string>{"s01", "s11", "s12"}));
    ASSERT_FALSE(s->buffered.empty());
    EXPECT_TRUE(std::is_sorted(s->buffered.begin(), s->buffered.end())) << "the buffered time never shrinks";
  }
  EXPECT_EQ(b->progress, a->progress);
  EXPECT_TRUE(other->log.empty());
  EXPECT_EQ(other->progress, 0);

  // A voice clip pauses the song; the song's sources hear it stop playing, not end.
  voice->playAudioWithURL(localClip("interrupt", 20), std::make_shared<Source>("voice"));
  ASSERT_TRUE(env_.runUntil([&] { return !music->isPlaying(); }));
  EXPECT_EQ(music->loadState(), AudioPlayerManager::kLoaded);
  EXPECT_EQ(a->log.back(), "s02");
  EXPECT_EQ(a->ends(false) + a->ends(true), 0);

  // The other source of the song resumes it without loading it again, and both see its end.
  const float paused = music->current();
  music->playAudioWithURL(songURL(), b);
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_EQ(music->loadState(), AudioPlayerManager::kLoaded);
  EXPECT_GE(music->current(), paused);
  ASSERT_TRUE(env_.runUntil([&] { return a->ended(); }, 30));
  for (const auto* s : {a.get(), b.get()}) {
    EXPECT_EQ(s->ends(true), 1);
    EXPECT_EQ(s->ends(false), 0);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "s01"), 1) << "loaded once";
  }
  // A stop after the end drops the song: now its sources hear the unsuccessful end, once.
  music->stopPlaying();
  env_.fastForwardBy(1);
  EXPECT_EQ(a->ends(false), 1);
  EXPECT_EQ(b->ends(false), 1);
}

TEST_F(AudioPlayersTest, MusicStopsAndPausesAsItsLoadStateSays) {
  struct Case {
    const char* name;
    bool prepared;            // the song is playing before the request
    enum { Stop, Pause, NilFromOther } request;
    int state;                // the load state afterwards
    int ends;                 // unsuccessful ends the song's source hears
  };
  const std::vector<Case> cases = {
      {"stop while loading", false, Case::Stop, AudioPlayerManager::kLoadInterrupted, 1},
      {"pause while loading", false, Case::Pause, AudioPlayerManager::kLoadInterrupted, 1},
      {"stop while playing", true, Case::Stop, AudioPlayerManager::kLoadIdle, 1},
      {"pause while playing", true, Case::Pause, AudioPlayerManager::kLoaded, 0},
      {"no URL from another source while loading", false, Case::NilFromOther, AudioPlayerManager::kLoadInterrupted, 1},
      {"no URL from another source while playing", true, Case::NilFromOther, AudioPlayerManager::kLoadIdle, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto music = AudioPlayerManager::musicPlayerManager();
    auto song = std::make_shared<Source>("song");
    music->registerObserverWithAudioDataSource(song);
    music->playAudioWithURL(songURL(), song);
    if (c.prepared) {
      ASSERT_TRUE(env_.runUntil([&] { return music->isPlaying(); }, 20));
    }
    switch (c.request) {
      case Case::Stop: music->stopPlaying(); break;
      case Case::Pause: music->pausePlaying(); break;
      case Case::NilFromOther: music->playAudioWithURL("", std::make_shared<Source>("other")); break;
    }
    env_.fastForwardBy(1);
    EXPECT_EQ(music->loadState(), c.state);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(song->ends(false), c.ends) << ::testing::PrintToString(song->log) << TabrinToast::instance()->msgLabel().text();
    EXPECT_EQ(song->ends(true), 0);
    // After an interrupted load the same request loads the song again.
    if (c.state == AudioPlayerManager::kLoadInterrupted) {
      music->playAudioWithURL(songURL(), song);
      EXPECT_EQ(music->loadState(), AudioPlayerManager::kLoading);
      ASSERT_TRUE(env_.runUntil([&] { return music->isPlaying(); }, 20));
      music->stopPlaying();
    }
  }
}

TEST_F(AudioPlayersTest, ASongThatFailsToLoadClearsThePlayerAndNeverToastsNothing) {
  auto music = AudioPlayerManager::defaultMusicPlayerManager();
  auto song = std::make_shared<Source>("bad");
  music->registerObserverWithAudioDataSource(song);
  music->playAudioWithURL(songURL("not_a_song.mp3"), song);
  ASSERT_TRUE(env_.runUntil([&] { return music->loadState() == AudioPlayerManager::kLoadIdle; }, 20))
      << music->loadState() << ::testing::PrintToString(song->log);
  EXPECT_EQ(music->usingState(), 0);
  EXPECT_EQ(music->avPlayer(), nullptr);
  env_.fastForwardBy(0.5);
  EXPECT_FALSE(TabrinToast::instance()->msgLabel().text().empty());

  struct Case {
    const char* name;
    int code;
    const char* reason;
    bool reachable;
    std::string toast;
  };
  const std::vector<Case> cases = {
      {"a reason of its own", 0, "The assets tracks were loaded, but could not be made playable.", true,
       "The assets tracks were loaded, but could not be made playable."},
      {"no reason", 0, "", true, MusicPlayerManager::kLoadFailedText},
      {"a blank reason", media::MediaError::kUnknown, " \n", true, MusicPlayerManager::kLoadFailedText},
      {"unknown error offline", media::MediaError::kUnknown, "", false, MusicPlayerManager::kNoNetworkText},
  };
  auto player = base::make<VXAVPlayer>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    net::Reachability::setOverride(c.reachable ? net::Reachability::Status::Reachable
                                               : net::Reachability::Status::NotReachable);
    base::NotificationCenter::defaultCenter().post(net::kReachabilityChangedNotification,
                                                   net::Reachability::create("127.0.0.1", 9));
    media::MediaError error;
    error.domain = media::MediaError::kDomain;
    error.code = c.code;
    error.localizedFailureReason = c.reason;
    music->playAudioWithURL(songURL("not_a_song.mp3"), song);  // loading: a failure counts
    music->failedToPrepareAssetWithError(*player, error);
    EXPECT_EQ(music->loadState(), AudioPlayerManager::kLoadIdle);
    env_.fastForwardBy(10);  // the toast before has gone
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
  }
  net::Reachability::setOverride(std::nullopt);
}

}  // namespace
}  // namespace audio_players_test
