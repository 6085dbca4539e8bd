// The composer's two song strips on the mock clock and the file audio back end: the export
// strip's layout and percentages, the song strip's title, play images and player following
// (two strips of one file, leaving the window, no path), and renders of the strips in the
// exporting, ready and playing states.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Main/View/MusicControl.h"
#include "UI/Main/View/MusicExportControl.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace music_controls_test {
namespace {

using controls_test::probe;

// Each test places strips in the fixture's window, drives them by taps and reads back button
// images, label texts and the player's state. Taps act on a music player that the strips share, so
// what one strip does shows on the other. The fixture has to install the audio back end before a
// test plays anything. At the end it takes the strips off the window before it resets the players
// and removes the back end.
class MusicControlsTest : public framework_test::FrameworkTest {
 protected:
  // The song is copied rather than played from the source tree, so a strip's title can be checked
  // against a known file name. A failed copy is a fatal failure here, and gtest then skips the
  // test body but still runs TearDown.
  void SetUp() override {
    FrameworkTest::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    backend_->setPlaybackSink(base::AppFolders::tmp() + "/played.pcm");
    media::AudioBackend::setCurrent(backend_);
    // A song where the composer's export leaves it.
    song_ = PersistentDirectory::persistentDirectory("Export") + "/song.mp3";
    ASSERT_TRUE(base::FileUtil::copyItem(std::string(std::getenv("TABRIN_SOURCE_DIR")) +
                                             "/tools/demo-server/fixtures/files/files/media/song.mp3",
                                         song_));
  }
  // The order runs from user to used: strips leave the window first, then the players are reset,
  // then the loop is drained while the back end is still current, and the framework goes last.
  void TearDown() override {
    for (auto& v : views_) v->removeFromSuperview();
    views_.clear();
    AudioPlayerManager::resetAudioPlayerManagers();
    env_.runUntilIdle();
    media::AudioBackend::setCurrent(nullptr);
    FrameworkTest::TearDown();
  }
  // Returns the concrete type so that a test can go on using the strip's own accessors. The layout
  // is forced here because the tests read frames straight afterwards.
  template <class V>
  std::shared_ptr<V> place(std::shared_ptr<V> view) {
    window_->addSubview(view);
    views_.push_back(view);
    view->layoutIfNeeded();
    return view;
  }
  static bool shows(const ui::Button& button, const char* image) {
    return button.imageForState(ui::kControlStateNormal) == gfx::Image::named(image);
  }

  std::shared_ptr<media::FileAudioBackend> backend_;
  std::string song_;
  std::vector<std::shared_ptr<ui::View>> views_;
};

TEST_F(MusicControlsTest, BothStripsShareOneRowLayout) {
  auto exporting = place(MusicExportControl::create(gfx::Rect(3, 20, 314, 39)));
  auto ready = place(MusicControl::create(gfx::Rect(3, 80, 314, MusicControl::viewHeight())));
  EXPECT_EQ(39, MusicControl::viewHeight());
  struct Case {
    const char* name;
    ui::View* view;
    gfx::Rect frame;
  };
  // The frames are in each strip's own coordinates, so the strips' y of 20 and 80 plays no part.
  // All gaps are 5 across a width of 314: 5 + 35 + 5 = 45 for the title, 45 + 224 + 5 = 274 for
  // the delete button, and 274 + 35 + 5 = 314. In height, 2 + 35 + 2 = 39.
  const Case cases[] = {
      {"spinner", exporting->indicatorView().get(), {5, 2, 35, 35}},
      {"percentage", exporting->progressLabel().get(), {5, 2, 35, 35}},
      {"export title", exporting->titleLabel().get(), {45, 2, 224, 35}},
      {"export delete", exporting->deleteBtn().get(), {274, 2, 35, 35}},
      {"play", ready->playBtn().get(), {5, 2, 35, 35}},
      {"song title", ready->titleLabel().get(), {45, 2, 224, 35}},
      {"song delete", ready->deleteBtn().get(), {274, 2, 35, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.frame, c.view->frame());
  }
  EXPECT_EQ(MusicExportControl::kTitle, exporting->titleLabel()->text());
  EXPECT_TRUE(exporting->indicatorView()->isAnimating()) << "spinning once in a window";
  EXPECT_TRUE(shows(*exporting->deleteBtn(), "common_audio_delete"));
  EXPECT_TRUE(shows(*ready->deleteBtn(), "common_audio_delete"));
}

TEST_F(MusicControlsTest, ExportPercentagesAreCut) {
  auto exporting = place(MusicExportControl::create(gfx::Rect(3, 20, 314, 39)));
  struct Case {
    float progress;
    const char* text;
  };
  // 0.456 and 0.999 tell cutting from rounding, which would give 46% and 100%. 0.29f guards the
  // arithmetic: the float lies just under 0.29, so a product taken in double is 28.9999992 and
  // would be cut to 28, while the float product rounds to 29 first.
  for (const Case c : {Case{0, "0%"}, Case{0.29f, "29%"}, Case{0.45f, "45%"}, Case{0.456f, "45%"}, Case{0.999f, "99%"}, Case{1, "100%"}}) {
    SCOPED_TRACE(c.text);
    exporting->setProgress(c.progress);
    EXPECT_EQ(c.text, exporting->progressLabel()->text());
  }
}

TEST_F(MusicControlsTest, TheSongStripFollowsItsPlayer) {
  auto player = AudioPlayerManager::musicPlayerManager();
  auto a = MusicControl::create(gfx::Rect(3, 20, 314, 39));
  auto b = MusicControl::create(gfx::Rect(3, 80, 314, 39));
  for (const auto& c : {a, b}) {
    // Player and path are both set before the strip enters the window, which is why the title is
    // still empty at this point and filled once place() has run.
    c->setAudioPlayerManager(player);
    c->setMusicPath(song_);
    EXPECT_TRUE(c->titleLabel()->text().empty()) << "no title before it is on screen";
    place(c);
    EXPECT_EQ("song.mp3", c->titleLabel()->text());
    EXPECT_TRUE(shows(*c->playBtn(), "common_music_btn_play"));
  }
  EXPECT_EQ(2u, player->observerCount());

  EXPECT_TRUE(driver_->tap(*a->playBtn()));
  // Waiting for the position to pass 0.2 shows that playback moves on, not merely that the player
  // has changed state.
  ASSERT_TRUE(env_.runUntil([&] { return player->isPlaying() && player->current() > 0.2; }, 20));
  EXPECT_TRUE(shows(*a->playBtn(), "common_audio_stop"));
  EXPECT_TRUE(shows(*b->playBtn(), "common_audio_stop")) << "one file, one play state";
  auto playing = controls_test::renderScreen("music_control_playing");
  ASSERT_TRUE(playing);
  // The probe is at (13, 39): 10 into the strip, which is 5 inside the play button's left edge,
  // and 19 down, about half the strip's height.
  EXPECT_TRUE(probe(*playing, 3 + 10, 20 + 19).near(0xe0, 0x88, 0x3a, 30)) << "the pause image " << probe(*playing, 13, 39);
  EXPECT_TRUE(probe(*playing, 3 + 10, 80 + 19).near(0xe0, 0x88, 0x3a, 30));

  // The tap goes to the strip that did not start the song. It has to pause the shared player, not
  // start the file again.
  EXPECT_TRUE(driver_->tap(*b->playBtn()));
  ASSERT_TRUE(env_.runUntil([&] { return !player->isPlaying(); }));
  EXPECT_TRUE(shows(*a->playBtn(), "common_music_btn_play"));
  EXPECT_TRUE(shows(*b->playBtn(), "common_music_btn_play"));

  // Off screen the strip no longer follows, and the song plays on.
  EXPECT_TRUE(driver_->tap(*a->playBtn()));
  ASSERT_TRUE(env_.runUntil([&] { return player->isPlaying(); }));
  b->removeFromSuperview();
  EXPECT_EQ(1u, player->observerCount());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(driver_->tap(*a->playBtn()));
  ASSERT_TRUE(env_.runUntil([&] { return !player->isPlaying(); }));
  EXPECT_TRUE(shows(*b->playBtn(), "common_audio_stop")) << "it missed the pause";
  // Added directly and not through place(), because views_ already holds this strip from the first
  // time.
  window_->addSubview(b);
  EXPECT_TRUE(shows(*b->playBtn(), "common_music_btn_play")) << "re-derived on entering the window";
}

TEST_F(MusicControlsTest, WithoutAPathNothingPlays) {
  auto player = AudioPlayerManager::musicPlayerManager();
  auto strip = MusicControl::create(gfx::Rect(3, 20, 314, 39));
  strip->setAudioPlayerManager(player);
  place(strip);
  EXPECT_TRUE(driver_->tap(*strip->playBtn()));
  // Lets anything the tap may have queued run first; otherwise the check that nothing plays could
  // pass too early.
  env_.runUntilIdle();
  EXPECT_FALSE(player->isLoadingOrPlaying());
  EXPECT_TRUE(strip->titleLabel()->text().empty());
  auto fallback = place(MusicControl::create(gfx::Rect(3, 80, 314, 39)));
  // The cast to the base class gives both sides of the comparison the same pointer type.
  EXPECT_EQ(std::static_pointer_cast<AudioPlayerManager>(AudioPlayerManager::defaultVoicePlayerManager()),
            fallback->audioPlayerManager())
      << "the shared voice player until one is given";
}

TEST_F(MusicControlsTest, RendersTheExportingAndReadyStrips) {
  auto exporting = place(MusicExportControl::create(gfx::Rect(3, 20, 314, 39)));
  exporting->setProgress(0.45f);
  auto ready = place(MusicControl::create(gfx::Rect(3, 80, 314, 39)));
  ready->setAudioPlayerManager(AudioPlayerManager::musicPlayerManager());
  ready->setMusicPath(song_);
  env_.runUntilIdle();
  auto image = controls_test::renderScreen("music_controls_exporting_and_ready");
  ASSERT_TRUE(image);
  // The ink areas are the strip's origin plus the part's frame: the title starts at 3 + 45 = 48
  // and 20 + 2 = 22, the percentage at 3 + 5 = 8.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(48, 22, 120, 35), 0, 0, 0)) << "正在从音乐库中导出";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(48, 82, 80, 35), 0, 0, 0)) << "song.mp3";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(8, 22, 35, 35), 0, 0, 0)) << "45%";
  // A pixel that is not white proves that something was drawn. (285, 27) lies 8 across and 5 down
  // inside the delete button.
  EXPECT_FALSE(probe(*image, 3 + 274 + 8, 20 + 7).near(255, 255, 255)) << "the delete button";
  EXPECT_FALSE(probe(*image, 3 + 12, 80 + 19).near(255, 255, 255)) << "the play button";
}

}  // namespace
}  // namespace music_controls_test
