// The controls that follow the app-wide players, on the mock clock and the file audio back end:
// the buffering slider's drag rules and drawing, the music control's title, time and button
// images, two music controls and two voice strips of one identifier following one playback, the
// preview bar and the space's music button, and the side menu's music bar while a song plays;
// rendered to PNG and probed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/Url.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Views/AudioPreviewView.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/MusicPreviewControl.h"
#include "UI/Common/Views/SpaceMusicePlayerView.h"
#include "UI/Common/Views/SpaceMusicePlayerViewDataSource.h"
#include "UI/Common/Views/TabrinBufferingSlider.h"
#include "UI/Common/Views/TabrinBufferingSliderDelegate.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TabrinMusicDataSource.h"
#include "UI/Home/SideMenu/RearViewController.h"
#include "UI/Main/View/VoiceControl.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace audio_controls_test {
namespace {

using controls_test::probe;
using controls_test::render;

// Builds a file URL to a song in the source tree, so playback needs no server. TABRIN_SOURCE_DIR
// must be set, since a std::string can't be made from the null pointer getenv returns otherwise.
std::string songURL(const char* name = "song.mp3") {
  return net::Url::fileUrl(std::string(std::getenv("TABRIN_SOURCE_DIR")) +
                           "/tools/demo-server/fixtures/files/files/media/" + name)
      .absoluteString();
}

// Gives the same fixed answers to whichever control asks, so one instance can feed several
// controls. Without metadata a control knows no duration until the song is loaded.
class Song : public TabrinMusicDataSource {
 public:
  Song(std::string name, std::string url, base::Value meta = base::Value())
      : name_(std::move(name)), url_(std::move(url)), meta_(std::move(meta)) {}
  std::string musicName(TabrinMusicControl&) override { return name_; }
  std::string musicURL(TabrinMusicControl&) override { return url_; }
  base::Value musicMetaData(TabrinMusicControl&) override { return meta_; }

 private:
  std::string name_, url_;
  base::Value meta_;
};

// Writes each callback into one string in order, so a single comparison covers both which
// callbacks came and how often.
class SliderLog : public TabrinBufferingSliderDelegate {
 public:
  void actionBeginChangingProgress() override { log += "begin;"; }
  void actionChangeProgress() override { log += "change;"; }
  void actionEndChangingProgress() override { log += "end;"; }
  std::string log;
};

// Runs the real player managers on a file-based audio back end. Views put up with place() are
// remembered and taken down here, and the managers, which are shared by the whole process, are
// reset after each test so no song or observer reaches the next one.
class AudioControlsTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    // What is played goes to a file in the temporary folder instead of a sound device.
    backend_->setPlaybackSink(base::AppFolders::tmp() + "/played.pcm");
    media::AudioBackend::setCurrent(backend_);
  }
  void TearDown() override {
    // The order matters: the views leave the window first, then the managers are reset, then work
    // they still had queued is run. Only after that is the back end taken away, so nothing is left
    // that would need it.
    for (auto& v : views_) v->removeFromSuperview();
    views_.clear();
    AudioPlayerManager::resetAudioPlayerManagers();
    env_.runUntilIdle();
    media::AudioBackend::setCurrent(nullptr);
    FrameworkTest::TearDown();
  }
  // Frames the view, puts it in the window and lays it out at once, so a test can read subview
  // frames on the next line. The view stays in views_ until TearDown, even if the test removes it
  // from the window earlier.
  template <class V>
  std::shared_ptr<V> place(std::shared_ptr<V> view, const gfx::Rect& frame) {
    view->setFrame(frame);
    window_->addSubview(view);
    views_.push_back(view);
    view->layoutIfNeeded();
    return view;
  }
  // Writes a small AMR file: the magic line, then frames of 32 bytes, one header byte and 31 bytes
  // of filler. The header byte is 7 << 3 | 4 = 0x3C, mode 7 with the quality bit set. A frame
  // lasts 20 ms, so 50 frames make one second and 100 make two.
  std::string localClip(const std::string& name, int frames) {
    std::string bytes = "#!AMR\n";
    for (int i = 0; i < frames; ++i) bytes += std::string(1, char(7 << 3 | 4)) + std::string(31, char(i));
    const std::string path = base::AppFolders::tmp() + "/" + name + ".amr";
    EXPECT_TRUE(base::FileUtil::writeFile(path, bytes));
    return net::Url::fileUrl(path).absoluteString();
  }
  // Compares image objects, not pixels, so it relies on Image::named returning the same object for
  // the same name.
  static bool shows(const ui::Button& button, const char* image) {
    return button.imageForState(ui::kControlStateNormal) == gfx::Image::named(image);
  }

  std::shared_ptr<media::FileAudioBackend> backend_;
  std::vector<std::shared_ptr<ui::View>> views_;
};

// ---- the buffering slider ----

TEST_F(AudioControlsTest, TheSliderDragsOnlyWithinTheBufferedPart) {
  // 200 points wide, margins 5: the track is 190 points, 100 units.
  struct Case {
    const char* name;
    float buffered;
    double touchX;   // where the finger lands (the thumb sits at 5 + value * 1.9)
    double moveX;    // where it goes
    bool cancel;
    float value;     // afterwards
    std::string log;
  };
  // A unit is 1.9 points. With 50 buffered, the thumb stops 0.1 point before 5 + 95 = 100, which
  // is 0.1 / 1.9 of a unit below 50. The third row grabs the thumb 3 points right of its centre at
  // 5 and keeps that offset: a finger at 100 puts the centre at 97, so the value is 92 / 1.9 =
  // 48.4. With nothing buffered the drag is still reported, though the value stays at 0.
  const std::vector<Case> cases = {
      {"nothing buffered keeps the start", 0, 5, 150, false, 0, "begin;change;change;end;"},
      {"stops just short of the buffered end", 50, 5, 190, false, 50 - 0.1f / 1.9f, "begin;change;change;end;"},
      {"a drag inside the buffered part", 80, 8, 100, false, 100.0f * (97 - 5) / 190, "begin;change;change;end;"},
      {"a touch away from the thumb starts nothing", 80, 60, 100, false, 0, ""},
      {"a cancelled touch ends without a beginning", 80, 60, 100, true, 0, "end;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new slider for each row, so no value or touch state carries over from the row before.
    auto slider = place(base::make<TabrinBufferingSlider>(), gfx::Rect(10, 10, 200, 20));
    auto log = std::make_shared<SliderLog>();
    slider->setDelegate(log);
    slider->setMaximumValue(100);
    slider->setValue(0);
    slider->setBufferedValue(c.buffered);
    slider->touchBegan(gfx::Point(c.touchX, 10));
    // The first move goes halfway and the second all the way, which is why an accepted drag logs
    // "change;" twice.
    slider->touchMoved(gfx::Point((c.touchX + c.moveX) / 2, 10));
    slider->touchMoved(gfx::Point(c.moveX, 10));
    if (c.cancel)
      slider->touchCancelled();
    else
      slider->touchEnded(gfx::Point(c.moveX, 10));
    EXPECT_NEAR(slider->value(), c.value, 0.01);
    EXPECT_EQ(log->log, c.log);
    // Tracking must be off after an end and after a cancel alike; a slider still tracking would
    // keep its thumb from following later progress.
    EXPECT_FALSE(slider->tracking());
    // The thumb shows the value once the finger is gone.
    EXPECT_NEAR(slider->currentThumbView()->center().x, 5 + slider->value() * 1.9, 0.01);
  }
}

TEST_F(AudioControlsTest, TheSliderClampsItsValueAndDrawsItsThreeParts) {
  auto slider = place(base::make<TabrinBufferingSlider>(), gfx::Rect(0, 0, 200, 20));
  // The maximum is set first because setValue clamps against it: -5 becomes 0 and 500 becomes 100.
  slider->setMaximumValue(100);
  slider->setValue(-5);
  EXPECT_EQ(slider->value(), 0);
  slider->setValue(500);
  EXPECT_EQ(slider->value(), 100);

  // A progress report during a drag is stored but leaves the thumb under the finger.
  slider->setValue(20);
  slider->setBufferedValue(60);
  // The value 20 puts the thumb at 5 + 20 * 1.9 = 43, so the finger lands on its centre. The move
  // to 80 stays inside the buffered part, which ends at 5 + 114 = 119.
  slider->touchBegan(gfx::Point(5 + 38, 10));
  slider->touchMoved(gfx::Point(80, 10));
  const double under = slider->currentThumbView()->center().x;
  slider->setValue(30);
  EXPECT_EQ(slider->currentThumbView()->center().x, under);
  slider->touchEnded(gfx::Point(80, 10));
  // The drag ended with the finger at 80, so the value is set again to give the picture a known
  // thumb position, 5 + 30 * 1.9 = 62.
  slider->setValue(30);
  slider->setSliderLineWidth(6);
  slider->layoutIfNeeded();
  auto image = render(*slider, "buffering-slider");
  ASSERT_TRUE(image);
  // Played (to 5 + 57), buffered (to 5 + 114), the rest; the thumb sits at 62.
  EXPECT_TRUE(probe(*image, 20, 10).near(170, 215, 226)) << probe(*image, 20, 10);
  EXPECT_TRUE(probe(*image, 100, 10).near(211, 217, 211)) << probe(*image, 100, 10);
  EXPECT_TRUE(probe(*image, 160, 10).near(240, 240, 240)) << probe(*image, 160, 10);
  // The line is 6 points thick, so at y 2 nothing is drawn and the background stays transparent.
  EXPECT_TRUE(probe(*image, 20, 2).clear());

  // Nothing to measure against: only the unbuffered colour, the thumb at the margin.
  slider->setMaximumValue(0);
  // With a maximum of 0 there is no ratio to place the thumb by, so it must fall back to the left
  // margin.
  slider->update();
  EXPECT_EQ(slider->currentThumbView()->center().x, 5);
  image = render(*slider, "buffering-slider-empty");
  EXPECT_TRUE(probe(*image, 100, 10).near(240, 240, 240));
  // More buffered than the total: the buffered colour runs past the track's end.
  slider->setMaximumValue(100);
  slider->setBufferedValue(103);
  image = render(*slider, "buffering-slider-overfull");
  // 103 units end at 5 + 195.7 = 200.7, past the track's end at 195. The probe at 196.5 lies
  // between the two.
  EXPECT_TRUE(probe(*image, 196.5, 10).near(211, 217, 211)) << probe(*image, 196.5, 10);
}

// ---- the music control ----

TEST_F(AudioControlsTest, TheMusicControlShowsTitleTimeAndLayoutBeforePlaying) {
  struct Case {
    const char* name;
    base::Value meta;
    float progress;  // a later setProgress, -1 for none
    std::string time;
  };
  // The metadata gives the duration in milliseconds, as a number or as text: 185000 is 185
  // seconds, 3:05, and "61500" is 61.5 seconds, shown as 1:01. Seconds are cut off, not rounded,
  // so 59.9 shows as 0:59.
  const std::vector<Case> cases = {
      {"no metadata", base::Value(), -1, "0:00/0:00"},
      {"three minutes five", base::Value::dictionary({{"duration", base::Value(185000)}}), -1, "0:00/3:05"},
      {"duration as text", base::Value::dictionary({{"duration", base::Value("61500")}}), -1, "0:00/1:01"},
      {"whole seconds by truncation", base::Value::dictionary({{"duration", base::Value(185000)}}), 59.9f, "0:59/3:05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto song = std::make_shared<Song>("夜曲.mp3", songURL(), c.meta);
    auto control = place(base::make<TabrinMusicControl>(), gfx::Rect(0, 0, 300, TabrinMusicControl::viewHeight()));
    control->setDataSource(song);
    // Each row has its own identifier, so no control follows the playback state of another.
    control->setIdentifier("m-" + std::string(c.name));
    // The control's own duration is passed back in, so the total from the metadata stays as it was
    // and only the elapsed time changes.
    if (c.progress >= 0) control->setProgress(c.progress, control->duration());
    // The title is the song's name without its extension.
    EXPECT_EQ(control->titleLabel()->text(), "夜曲");
    EXPECT_EQ(control->rateLabel()->text(), c.time);
    EXPECT_TRUE(control->playBtn()->isEnabled());
    // The play button works as soon as there is a song, but there is nothing to seek in yet, so
    // the slider stays disabled.
    EXPECT_FALSE(control->progressView()->isEnabled());
  }

  // Before it has a data source: no title, the disabled play image, 0:00/0:00.
  auto bare = place(base::make<TabrinMusicControl>(), gfx::Rect(10, 100, 300, TabrinMusicControl::viewHeight()));
  // The colours are set by the test, so the probes for the ground and the separator line further
  // down have known values to compare with.
  bare->setBgColor(gfx::Color::fromRGB255(255, 251, 255));
  bare->setBorderColor(gfx::Color::fromRGB255(200, 200, 200));
  bare->setLineColor(gfx::Color::fromRGB255(200, 200, 200));
  bare->layoutIfNeeded();
  EXPECT_FALSE(bare->playBtn()->isEnabled());
  EXPECT_EQ(bare->rateLabel()->text(), "0:00/0:00");
  auto image = render(*bare, "music-control-empty");
  EXPECT_TRUE(probe(*image, 12, 54).near(0x6b, 0x6b, 0x6b, 40)) << "the disabled play disc " << probe(*image, 12, 54);
  EXPECT_TRUE(probe(*image, 27, 54).near(255, 255, 255)) << "its triangle " << probe(*image, 27, 54);
  EXPECT_TRUE(probe(*image, 150, 28).near(200, 200, 200, 20)) << "the separator line " << probe(*image, 150, 28);
  EXPECT_TRUE(probe(*image, 150, 15).near(255, 251, 255)) << probe(*image, 150, 15);

  // With the time hidden the slider reaches to 10 points before the right edge.
  bare->setHideRateLabel(true);
  bare->layoutIfNeeded();
  // The slider starts at 50, right of the play button, and ends at 50 + 240 = 290.
  EXPECT_EQ(bare->progressView()->frame(), gfx::Rect(50, 34, 300 - 60, 35));
  EXPECT_EQ(TabrinMusicControl::viewHeight(), 79);
  // The proposed width is kept, while the proposed height of 10 gives way to the fixed 79.
  EXPECT_EQ(bare->sizeThatFits(gfx::Size(250, 10)), gfx::Size(250, 79));
}

// A song with a name but an empty URL must stop the press before anything happens: no
// notification, no loading in the shared player, and the button still shows the play image.
TEST_F(AudioControlsTest, AMusicControlWithoutAURLDoesNothing) {
  int posts = 0;
  // The token has to stay in scope for as long as posts are to be counted. Without it the observer
  // would go and the count of 0 would prove nothing.
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, AudioPlayerManager::kPlayMusicNotification, nullptr, [&](const base::Notification&) { ++posts; });
  auto control = place(base::make<TabrinMusicControl>(), gfx::Rect(0, 0, 300, 79));
  auto song = std::make_shared<Song>("无声.mp3", "");
  control->setDataSource(song);
  control->setIdentifier("silent");
  // Fires the button's action directly, without a touch, so the position and hit area play no part
  // in this test.
  control->playBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(AudioPlayerManager::defaultMusicPlayerManager()->loadState(), AudioPlayerManager::kLoadIdle);
  EXPECT_TRUE(shows(*control->playBtn(), "common_music_btn_play"));
}

// Only one of the two controls is pressed at a time, and the other must change with it. They
// aren't connected to each other: what they share is the identifier under which the music player
// reports.
TEST_F(AudioControlsTest, TwoMusicControlsOfOneIdentifierFollowOneSong) {
  auto song = std::make_shared<Song>("song.mp3", songURL());
  auto a = place(base::make<TabrinMusicControl>(), gfx::Rect(10, 20, 300, 79));
  auto b = place(TabrinMusicControl::initWithStopButton(true), gfx::Rect(10, 120, 300, 79));
  for (const auto& c : {a, b}) {
    c->setBgColor(gfx::Color::fromRGB255(255, 251, 255));
    c->setBorderColor(gfx::Color::fromRGB255(231, 227, 231));
    c->setDataSource(song);
    c->setIdentifier("shared-song");
  }
  base::Value posted;
  // Keeps the userInfo of the latest play notification, which must carry the full name with its
  // extension, the identifier and the URL.
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, AudioPlayerManager::kPlayMusicNotification, nullptr,
      [&](const base::Notification& n) { posted = n.userInfo; });

  a->playBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(posted["name"].stringValue(), "song.mp3");
  EXPECT_EQ(posted["identifier"].stringValue(), "shared-song");
  EXPECT_EQ(posted["url"].stringValue(), songURL());
  // Loading already shows the stop image on both.
  EXPECT_TRUE(shows(*a->playBtn(), "common_audio_stop"));
  EXPECT_TRUE(shows(*b->playBtn(), "common_audio_stop"));

  auto music = AudioPlayerManager::defaultMusicPlayerManager();
  // Waits for half a second of sound as well as for an enabled slider, so the values checked below
  // are above zero.
  ASSERT_TRUE(env_.runUntil([&] { return music->current() > 0.5 && a->progressView()->isEnabled(); }, 20));
  music->pausePlaying();
  // Pausing may take effect only on a later turn of the run loop, so the test waits for the state
  // instead of reading it at once.
  ASSERT_TRUE(env_.runUntil([&] { return !music->isPlaying(); }));
  a->setProgress(music->current(), music->duration());  // what the last tick said, for the picture
  for (const auto& c : {a, b}) {
    // The loop covers both controls: the one never pressed must have the same enabled slider,
    // progress and duration. The buffered value may equal the played value but never lie behind
    // it.
    EXPECT_TRUE(c->progressView()->isEnabled());
    EXPECT_GT(c->progressView()->value(), 0);
    EXPECT_GE(c->progressView()->bufferedValue(), c->progressView()->value());
    EXPECT_NEAR(c->duration(), music->duration(), 0.01);
  }
  const int length = int(music->duration());
  // The expected total is worked out from the player's duration with whole minutes and two-digit
  // seconds; 185.4 seconds, for example, give "/3:05".
  const std::string total = base::format("/%d:%02d", length / 60, length % 60);
  // Only the text from the slash on is compared, because the elapsed part depends on where the
  // pause fell.
  EXPECT_EQ(a->rateLabel()->text().substr(a->rateLabel()->text().find('/')), total);
  EXPECT_TRUE(shows(*a->playBtn(), "common_music_btn_play"));
  EXPECT_TRUE(shows(*b->playBtn(), "common_music_btn_play"));

  // Pressing the other one resumes the same song; pressing the first pauses it again.
  b->playBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(shows(*a->playBtn(), "common_audio_stop"));
  auto image = controls_test::renderScreen("music-controls-playing");
  ASSERT_TRUE(image);
  // Both probes hit the same spot of their control, 25 points in and 54 down: a stands at (10, 20)
  // and b at (10, 120), which gives (35, 74) and (35, 174).
  EXPECT_TRUE(probe(*image, 35, 74).near(0xe0, 0x88, 0x3a, 30)) << "the pause image " << probe(*image, 35, 74);
  EXPECT_TRUE(probe(*image, 35, 174).near(0xe0, 0x88, 0x3a, 30)) << probe(*image, 35, 174);
  a->playBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(env_.runUntil([&] { return !music->isPlaying(); }));
  EXPECT_TRUE(shows(*b->playBtn(), "common_music_btn_play"));

  // The stop button forgets the song; the end puts both back at the start.
  b->stopBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  // An empty identifier is how the player shows that no song is held. A pause, in contrast, keeps
  // the song, which is why the other control could resume it above.
  EXPECT_TRUE(music->playingAudioIdentifier().empty());
  EXPECT_EQ(a->progressView()->value(), 0);
  EXPECT_EQ(a->progressView()->bufferedValue(), 0);
  // Only the elapsed time goes back to zero; the total learned from the song stays on the label.
  EXPECT_EQ(a->rateLabel()->text(), "0:00" + total);
}

// ---- the voice strip ----

TEST_F(AudioControlsTest, TwoVoiceStripsOfOneClipFollowItAndATapStopsIt) {
  const std::string clip = localClip("strip", 100);  // two seconds
  auto a = place(base::make<VoiceControl>(gfx::Rect(0, 0, 300, VoiceControl::viewHeight())),
                 gfx::Rect(10, 20, 300, VoiceControl::viewHeight()));
  auto b = place(base::make<VoiceControl>(gfx::Rect(0, 0, 300, VoiceControl::viewHeight())),
                 gfx::Rect(10, 80, 300, VoiceControl::viewHeight()));
  // Only b gets an accessory button, so its title has less room. This is what the frame check
  // below measures.
  auto remove = ui::Button::create();
  remove->setImage(gfx::Image::named("delete_button"), ui::kControlStateNormal);
  b->setAccessoryView(remove);
  for (const auto& v : {a, b}) {
    v->setVoiceURL(clip);
    v->setIdentifier("strip");
    v->titleLabel()->setText("2''");
  }
  // The identifier set by hand gives way to the file's path. Both strips have the same URL, so
  // they still share one identifier.
  EXPECT_EQ(a->identifier(), net::Url::parse(clip)->filePath()) << "a file URL names the clip by its path";
  // The title starts at 45. The button takes 35 points plus 5 at the right edge, and a gap of 5
  // stays before it, which leaves 300 - 90 = 210.
  EXPECT_EQ(b->titleLabel()->frame(), gfx::Rect(45, 2, 300 - 5 - 35 - 45 - 5, 35));
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  EXPECT_EQ(a->audioPlayerManager(), voice);

  a->actionPlayOrPause();
  // The pressed strip animates at once, before any progress has been reported.
  EXPECT_TRUE(a->audioImage()->isAnimating());
  // Waits on b, the strip that wasn't pressed, to show that progress reaches it through the shared
  // identifier.
  ASSERT_TRUE(env_.runUntil([&] { return b->progressView()->progress() > 0.3; }));
  EXPECT_FALSE(b->audioImage()->isAnimating()) << "the other strip animates only once reloaded";
  EXPECT_NEAR(a->progressView()->progress(), b->progressView()->progress(), 1e-6);
  // reloadData makes the strip take up the player's current state, so it starts animating for a
  // clip that another strip started.
  b->reloadData();
  EXPECT_TRUE(b->audioImage()->isAnimating());
  auto image = controls_test::renderScreen("voice-strips-playing");
  ASSERT_TRUE(image);
  // The ring's orange arc starts at twelve o'clock (top of the icon at x 32.5).
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(30, 25, 10, 4), 255, 128, 0, 40)) << "the ring's arc";

  // A tap on the playing clip stops it; the end empties both rings on the next turn.
  a->actionPlayOrPause();
  EXPECT_FALSE(a->audioImage()->isAnimating());
  // Lets the queued end of playback run; reading the rings before this turn would be too early.
  env_.runUntilIdle();
  EXPECT_EQ(a->progressView()->progress(), 0);
  EXPECT_EQ(b->progressView()->progress(), 0);
  EXPECT_FALSE(b->audioImage()->isAnimating());
  image = controls_test::renderScreen("voice-strips-idle");
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(30, 25, 10, 4), 255, 128, 0, 40));

  // Played again it runs to its end, and the ring empties.
  a->actionPlayOrPause();
  // The kLoaded condition keeps the wait from ending before the clip has been loaded. After
  // running to its end the player stays loaded, unlike after a stop, so the other three conditions
  // together tell that the clip has finished.
  ASSERT_TRUE(env_.runUntil([&] { return voice->loadState() == AudioPlayerManager::kLoaded && !voice->isPlaying() &&
                                         a->progressView()->progress() == 0 && !a->audioImage()->isAnimating(); }));
}

TEST_F(AudioControlsTest, AVoiceStripPicksItsPlayerByTheItemsName) {
  struct Case {
    const char* name;
    bool music;
  };
  // The extension counts in either case, but it has to be an extension: a bare "mp3" without a dot
  // is still treated as voice.
  for (const Case& c : std::vector<Case>{{"歌.MP3", true}, {"歌.mp3", true}, {"voice.amr", false}, {"mp3", false}}) {
    SCOPED_TRACE(c.name);
    auto strip = base::make<VoiceControl>(gfx::Rect(0, 0, 300, 49));
    auto info = base::make<ContentInfo>();
    info->name = c.name;
    // The URL ends in .amr on every row, so the URL's own extension can't be what makes a strip
    // pick the music player.
    info->itemURL = "/files/media/voice1.amr";
    info->itemType = c.music ? "4" : "6";
    strip->configWithContentInfo(*info);
    // The two managers are cast to their common base because the branches of a conditional
    // expression need one type.
    EXPECT_EQ(strip->audioPlayerManager().get(),
              c.music ? static_cast<AudioPlayerManager*>(AudioPlayerManager::defaultMusicPlayerManager().get())
                      : static_cast<AudioPlayerManager*>(AudioPlayerManager::defaultVoicePlayerManager().get()));
    // A song goes through the local media proxy; a voice clip is fetched whole by its player.
    EXPECT_EQ(strip->voiceURL().find("/tabrin_server/") != std::string::npos, c.music) << strip->voiceURL();
    // An empty URL would also lack the proxy path and so pass the check above on the voice rows;
    // this rules that out.
    EXPECT_FALSE(strip->voiceURL().empty());
  }
}

// ---- the preview widgets ----

class SpaceSong : public SpaceMusicePlayerViewDataSource {
 public:
  explicit SpaceSong(std::string url) : url_(std::move(url)) {}
  std::string musicName(SpaceMusicePlayerView&) override { return "space.mp3"; }
  std::string musicURL(SpaceMusicePlayerView&) override { return url_; }

 private:
  std::string url_;
};

// The bar rounds to the nearest second, so 59.5 becomes 01:00 and 59.4 becomes 00:59, while the
// music control cuts the fraction off.
TEST_F(AudioControlsTest, ThePreviewBarLaysOutItsPartsAndRoundsItsDuration) {
  for (const auto& [seconds, text] : std::vector<std::pair<float, std::string>>{
           {59.5f, "01:00"}, {125, "02:05"}, {0, "00:00"}, {59.4f, "00:59"}}) {
    auto bar = base::make<AudioPreviewView>();
    bar->setDuration(seconds);
    EXPECT_EQ(bar->durationLabel()->text(), text) << seconds;
  }
  auto bar = place(base::make<MusicPreviewControl>(), gfx::Rect(10, 20, 300, MusicPreviewControl::viewHeight()));
  // The label ends 5 points before the right edge and is centred in the 40-point bar: (40 - 15) /
  // 2 = 12.5. The content between the button and the label covers 40 to 240 and leaves a gap of 5
  // before the label at 245.
  EXPECT_EQ(bar->durationLabel()->frame(), gfx::Rect(300 - 5 - 50, 12.5, 50, 15));
  EXPECT_EQ(bar->contentView()->frame(), gfx::Rect(40, 0, 300 - 55 - 5 - 40, 40));
  auto more = ui::View::create();
  bar->setOperationView(more);
  bar->layoutIfNeeded();
  EXPECT_EQ(more->frame(), gfx::Rect(300 - 5 - 30, 5, 30, 30));
  // The added view takes the label's place at the right edge, and the label moves left to end at
  // 260, 5 points before the view's start at 265.
  EXPECT_EQ(bar->durationLabel()->frame().maxX(), 300 - 5 - 30 - 5);
  bar->setOperationView(nullptr);
  // Setting null must also take the old view out of the bar, not only forget it, or it would stay
  // on screen.
  EXPECT_EQ(more->superview(), nullptr);
  bar->layoutIfNeeded();

  // Pressed while its song loads, the bar asks again, and the player takes it as a resume.
  bar->setName("预览.mp3");
  bar->setIdentifier("preview");
  bar->setMusicURL(songURL());
  bar->setDuration(3);
  base::Value posted;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, AudioPlayerManager::kPlayMusicNotification, nullptr,
      [&](const base::Notification& n) { posted = n.userInfo; });
  bar->actionPlayOrPause();
  // The bar asks for its song to be played once. The flag travels in the same notification that
  // the music controls post.
  EXPECT_TRUE(posted["disable_loop"].boolValue());
  auto music = AudioPlayerManager::defaultMusicPlayerManager();
  // The state is read directly after the press, before the run loop has had a turn to finish
  // loading.
  EXPECT_EQ(music->loadState(), AudioPlayerManager::kLoading);
  // This differs from the music control, which shows its stop image as soon as loading begins.
  EXPECT_TRUE(shows(*bar->playBtn(), "common_music_btn_play")) << "loading shows the play image";
  bar->actionPlayOrPause();
  EXPECT_EQ(music->loadState(), AudioPlayerManager::kLoading) << "not interrupted";
  // The value has to pass 0.5 so that some played part shows at the left end of the slider in the
  // picture.
  ASSERT_TRUE(env_.runUntil([&] { return bar->progressView()->isEnabled() && bar->progressView()->value() > 0.5; }, 20));
  music->pausePlaying();
  ASSERT_TRUE(env_.runUntil([&] { return !music->isPlaying(); }));
  EXPECT_EQ(bar->titleLabel()->text(), "预览");
  // Called on the player directly, without the button, and rendered at once, before the run loop
  // can move the song on.
  music->playAudioWithURL(songURL(), bar);  // playing again, for the picture
  auto image = render(*bar, "music-preview-playing");
  ASSERT_TRUE(image);
  // The first probe is the middle of the 40-point button area. The second, at x 42, lies just
  // right of 40, where the slider's area starts.
  EXPECT_TRUE(probe(*image, 20, 20).near(0xe0, 0x88, 0x3a, 30)) << "the pause image " << probe(*image, 20, 20);
  EXPECT_TRUE(probe(*image, 42, 25).near(170, 215, 226, 20)) << "the played part " << probe(*image, 42, 25);
  EXPECT_TRUE(probe(*image, 150, 3).near(234, 238, 241, 16)) << probe(*image, 150, 3);
}

// A tap has a different effect in each state: it does nothing without a URL, starts an idle song,
// interrupts one that is loading, and loads an interrupted one again.
TEST_F(AudioControlsTest, TheSpaceMusicButtonPlaysInterruptsAndFillsAThirdOfItsRing) {
  auto button = place(base::make<SpaceMusicePlayerView>(gfx::Rect(0, 0, 35, 35)), gfx::Rect(20, 20, 35, 35));
  button->setIdentifier("space-song");
  auto none = std::make_shared<SpaceSong>("");
  button->setDataSource(none);
  // The view animates only for a real start, and with an empty URL the shared player must not
  // leave its idle state.
  button->tapSelf();
  auto music = AudioPlayerManager::defaultMusicPlayerManager();
  EXPECT_EQ(music->loadState(), AudioPlayerManager::kLoadIdle) << "no URL, nothing to do";

  auto song = std::make_shared<SpaceSong>(songURL());
  button->setDataSource(song);
  button->tapSelf();
  EXPECT_TRUE(button->isAnimating());
  // Follows the previous tap with no run loop turn between them, so the song is certain to be
  // still loading.
  button->tapSelf();  // while it loads: interrupted
  EXPECT_EQ(music->loadState(), AudioPlayerManager::kLoadInterrupted);
  EXPECT_FALSE(button->isAnimating());
  button->tapSelf();  // loads again
  EXPECT_EQ(music->loadState(), AudioPlayerManager::kLoading);
  ASSERT_TRUE(env_.runUntil([&] { return button->progressView()->progress() > 0.2; }, 20));
  // The played part may fill at most a third of the ring. The wait for 0.2 can therefore be met,
  // and the small margin allows for rounding.
  EXPECT_LE(button->progressView()->progress(), 1.0 / 3 + 1e-6);
  music->pausePlaying();
  ASSERT_TRUE(env_.runUntil([&] { return !music->isPlaying(); }));
  // The song is paused at this point, so the animation is started by hand to have it in the
  // picture.
  button->startAnimating();
  auto image = render(*button, "space-music-button");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(15, 0, 8, 4), 255, 128, 0, 40)) << "the ring's arc at the top";
  // The condition returns true on its first call, so this only resumes the song from inside the
  // run loop. The wait after it ends once the song has run out and the ring is empty again.
  ASSERT_TRUE(env_.runUntil([&] { music->playAudioWithURL(songURL(), button); return true; }));
  ASSERT_TRUE(env_.runUntil([&] { return button->progressView()->progress() == 0 && !music->isPlaying(); }, 30));
}

// ---- leaving a screen that played a voice clip ----

// A clip the cache holds for a URL: one that is no voice clip (an error page once downloaded in
// its place) is refused and leaves the cache, so the next tap downloads it anew; a real clip
// stays.
TEST_F(AudioControlsTest, ACachedDownloadThatIsNoVoiceClipLeavesTheCache) {
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  std::string clipBytes;
  {
    const auto clip = net::Url::parse(localClip("cached", 50));
    // The valid clip is made by localClip and read back as bytes, so it can be planted in the
    // cache under another name.
    clipBytes = base::FileUtil::readFile(clip->filePath()).value_or("");
  }
  struct Case {
    const char* what;
    std::string bytes;
    bool kept;
  } cases[] = {{"an error page", "<html>502 Bad Gateway</html>", false}, {"a voice clip", clipBytes, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row has its own URL and so its own cache entry; neither depends on what the other
    // leaves behind. The host is never needed, as the file is already in the cache.
    const std::string url = std::string("https://files.example.test/voice/") + (c.kept ? "good" : "bad") + ".amr";
    const std::string path = net::ImageCache::shared()->cachePathForKey(url);
    // Written to the path the cache itself works out for this URL, so the player finds it there as
    // if it had been downloaded earlier.
    ASSERT_TRUE(base::FileUtil::writeFile(path, c.bytes));
    auto strip = base::make<VoiceControl>(gfx::Rect(0, 0, 300, 49));
    strip->setVoiceURL(url);
    voice->playAudioWithURL(url, strip);
    env_.runUntilIdle();
    EXPECT_EQ(base::FileUtil::exists(path), c.kept);
    // Stopped before the file is deleted, since the valid clip may be playing from it. Deleting
    // also covers the row in which the player has removed the file already.
    voice->stopPlaying();
    base::FileUtil::removeItem(path);
  }
}

// The unmarked pass is the control: without it, a player that stopped for any departing screen
// would pass too.
TEST_F(AudioControlsTest, AScreenMarkedToStopTheVoiceStopsItWhenItGoesAway) {
  for (bool marked : {false, true}) {
    SCOPED_TRACE(marked);
    auto screen = base::make<BaseTabrinController>();
    auto nav = show(screen);
    auto voice = AudioPlayerManager::defaultVoicePlayerManager();
    auto strip = base::make<VoiceControl>(gfx::Rect(0, 0, 300, 49));
    // 200 frames are four seconds, and the test doesn't advance the clock, so the clip can't end
    // by itself before the state is read.
    strip->setVoiceURL(localClip("leaving", 200));
    voice->playAudioWithURL(strip->voiceURL(), strip);
    screen->setControlCurrentAudioStopping(marked);
    // The screen learns that it is leaving from willMoveToParentViewController with null, which
    // has to come before the actual removal.
    screen->willMoveToParentViewController(nullptr);
    screen->removeFromParentViewController();
    // Stopping takes the player back to idle and clears its identifier; an unmarked screen leaves
    // the clip loaded and its identifier in place.
    EXPECT_EQ(voice->loadState(), marked ? AudioPlayerManager::kLoadIdle : AudioPlayerManager::kLoaded);
    EXPECT_EQ(voice->playingAudioIdentifier().empty(), marked);
    // Ends the clip that the unmarked pass leaves behind, so the second pass starts from an idle
    // player.
    voice->stopPlaying();
  }
}

// ---- the side menu's music bar ----

class SideMenuMusicTest : public AudioControlsTest {
 protected:
  void SetUp() override {
    AudioControlsTest::SetUp();
    // The session is a process-wide singleton, so one that an earlier test left is released before
    // the version and account are set; otherwise its account would still be there.
    CampusSingleton::releaseInstance();
    CampusSingleton::setVersionControl("320");
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(base::Value::dictionary({{"user_id", "20001"}, {"name", "小明"}, {"verifyState", "0"}}));
  }
  void TearDown() override {
    // The menu goes before the players are reset and the session is released, as it follows the
    // first and was built from the second.
    menu_.reset();
    AudioControlsTest::TearDown();
    CampusSingleton::setVersionControl("");
    CampusSingleton::releaseInstance();
  }
  std::shared_ptr<RearViewController> menu_;
};

TEST_F(SideMenuMusicTest, ASongStartedAnywhereShowsTheBarWhichRepeatsItUntilStopped) {
  menu_ = base::make<RearViewController>();
  show(menu_);
  // The height without a bar, taken before any song starts; both tests measure the menu against
  // it.
  const double B = menu_->menuPartView()->frame().size.height;
  EXPECT_EQ(menu_->musicControl(), nullptr);

  // A song started by a music control elsewhere.
  auto song = std::make_shared<Song>("晚风.mp3", songURL());
  auto control = base::make<TabrinMusicControl>();
  control->setDataSource(song);
  control->setIdentifier("feed-song");
  place(control, gfx::Rect(0, 400, 300, 79));
  // The control leaves the window but stays alive through views_ and the local pointer, so its
  // button can still be fired. The menu must learn of the song from the notification and not from
  // a visible control.
  control->removeFromSuperview();  // the feed scrolled on; the song plays on
  control->playBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  env_.fastForwardBy(0.5);  // the bar's animation
  ASSERT_NE(menu_->musicControl(), nullptr);
  // The tag tells whether the bar is up: 1 while it shows, 0 once it has been hidden.
  EXPECT_EQ(menu_->musicControl()->tag(), 1);
  EXPECT_EQ(menu_->musicControl()->identifier(), "feed-song");
  // The bar takes its 79 points from the menu's height instead of covering the entries.
  EXPECT_EQ(menu_->menuPartView()->frame().size.height, B - TabrinMusicControl::viewHeight());
  auto music = AudioPlayerManager::defaultMusicPlayerManager();
  ASSERT_TRUE(env_.runUntil([&] { return music->current() > 1.0; }, 20));
  music->pausePlaying();
  ASSERT_TRUE(env_.runUntil([&] { return !music->isPlaying(); }));
  // The song is paused to keep the picture steady, so the time and the playing look are set on the
  // bar by hand.
  menu_->musicControl()->setProgress(music->current(), music->duration());
  menu_->musicControl()->setPlaying(true);
  auto image = controls_test::renderScreen("side-menu-music-bar");
  ASSERT_TRUE(image);
  // The probes add this to positions inside the control: 15 lies in the title row, and 54 is the
  // height at which the buttons were probed in the plain control as well.
  const double barY = menu_->musicControl()->frame().minY();
  EXPECT_EQ(menu_->musicControl()->titleLabel()->text(), "晚风");
  EXPECT_TRUE(probe(*image, 150, barY + 15).near(255, 251, 255)) << probe(*image, 150, barY + 15);
  EXPECT_TRUE(probe(*image, 25, barY + 54).near(0xe0, 0x88, 0x3a, 30)) << "the pause image " << probe(*image, 25, barY + 54);
  EXPECT_TRUE(probe(*image, 220, barY + 54).near(0x8a, 0x8a, 0x8a, 30)) << "the stop button " << probe(*image, 220, barY + 54);

  // The end replays the song a second later.
  music->playAudioWithURL(songURL(), control);
  // A song that has run out stays loaded, which sets this end apart from a stop and is what the
  // repeat depends on.
  ASSERT_TRUE(env_.runUntil([&] { return music->loadState() == AudioPlayerManager::kLoaded && !music->isPlaying(); }, 30));
  // One and a half seconds is longer than the one-second pause before the replay, so the song must
  // be loading or playing again by now.
  env_.fastForwardBy(1.5);
  EXPECT_TRUE(music->isLoadingOrPlaying()) << "replayed";

  // The stop button says so to the app and stops the song; an unsuccessful end hides the bar.
  int stops = 0;
  // Counts the app-wide stop notification. The button must both post it once and stop the player,
  // so the two are checked separately.
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, AudioPlayerManager::kStopGlobalMusic, nullptr, [&](const base::Notification&) { ++stops; });
  menu_->musicControl()->stopBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(stops, 1);
  settle();
  EXPECT_FALSE(music->isLoadingOrPlaying());
  EXPECT_TRUE(music->playingAudioIdentifier().empty());
}

// Ends the song by stopping the player directly, without the bar's stop button, so the bar has to
// react to the player's report alone.
TEST_F(SideMenuMusicTest, AnUnsuccessfulEndHidesTheBarAndForgetsTheSong) {
  menu_ = base::make<RearViewController>();
  show(menu_);
  const double B = menu_->menuPartView()->frame().size.height;
  auto source = std::make_shared<Song>("x.mp3", songURL());
  auto control = place(base::make<TabrinMusicControl>(), gfx::Rect(0, 400, 300, 79));
  control->setDataSource(source);
  control->setIdentifier("ending");
  control->playBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  env_.fastForwardBy(0.5);
  // Makes sure the bar is up first, as the hidden state checked at the end would otherwise prove
  // nothing.
  ASSERT_EQ(menu_->musicControl()->tag(), 1);
  auto music = AudioPlayerManager::defaultMusicPlayerManager();
  // The song has to be playing before it is stopped, so this covers an end during playback rather
  // than an interrupted load.
  ASSERT_TRUE(env_.runUntil([&] { return music->isPlaying(); }, 20));
  music->stopPlaying();
  env_.fastForwardBy(0.5);
  // The bar isn't destroyed: the same control stays with tag 0 and alpha 0, its song details are
  // cleared, and the menu gets its full height back.
  EXPECT_EQ(menu_->musicControl()->tag(), 0);
  EXPECT_TRUE(menu_->musicInfo().isNil());
  EXPECT_EQ(menu_->musicControl()->alpha(), 0);
  EXPECT_EQ(menu_->menuPartView()->frame().size.height, B);
}

}  // namespace
}  // namespace audio_controls_test
