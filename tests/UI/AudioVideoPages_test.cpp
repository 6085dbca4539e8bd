// The browser's song and video pages on the real home after a login against the demo server:
// the demo song streams through the local proxy into the file audio back end and the caption
// bar follows it, the video shows its cover and then its decoded pictures, a page left while
// it prepares stops its player, and a song that is not audio shows the failure notice.
// Rendered to PNG with pixel probes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include "Platform/Base/StdRegex.h"
#include <string>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/MediaPlayer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "UI/Browser/Controller/TabrinResourceBrowser.h"
#include "UI/Browser/Model/AudioResource.h"
#include "UI/Browser/View/AudioPage.h"
#include "UI/Browser/View/PrivPlaybackView.h"
#include "UI/Browser/View/VXAVCaptionView.h"
#include "UI/Browser/View/VideoPage.h"
#include "UI/Common/Views/TabrinBufferingSlider.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace audio_video_pages_test {
namespace {

using controls_test::probe;
using controls_test::renderScreen;

// The two empty strings leave those arguments of generateContentWithItem() unfilled; a test part
// needs just its URL, its sub-URL and its type. openPost() passes type "3" for the photo, "4" for
// the song and "5" for the video.
base::Value part(const std::string& url, const std::string& subURL, const std::string& type) {
  return base::Value(ContentInfo::generateContentWithItem("", url, subURL, "", type));
}

// Fixture for the tests that need a logged-in app. It holds just the sink path; the helpers look
// the browser and its pages up again on each call, so they follow whatever controller is on top at
// that moment.
class AudioVideoPagesTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    // A fatal failure inside a called function returns from that function alone, so the macro is
    // needed to stop this set-up as well.
    ASSERT_NO_FATAL_FAILURE(DemoAppTest::SetUp());
    sink_ = core.task().appRoot() + "/sink.pcm";
    auto backend = std::make_shared<media::FileAudioBackend>();
    backend->setPlaybackSink(sink_);
    // Installed before the login and before a page exists, so the pages' players find the file
    // back end as the current one.
    media::AudioBackend::setCurrent(backend);
    ASSERT_NO_FATAL_FAILURE(logIn("20001"));
  }
  void TearDown() override {
    DemoAppTest::TearDown();
    // The current back end is shared by the whole process. It is reset after the base class has
    // taken the app down, and without the reset it would stay current for the next test.
    media::AudioBackend::setCurrent(nullptr);
  }

  // Null when the top controller is something other than the resource browser. pagesLocked() and
  // showControls() use the result unchecked, so call them just after a successful open().
  std::shared_ptr<TabrinResourceBrowser> browser() const {
    return std::dynamic_pointer_cast<TabrinResourceBrowser>(app.navigation()->topViewController());
  }
  bool open(const base::Value& argument) {
    Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, argument);
    // The null check comes first because the message may not have put the browser on top yet.
    // Being on top is not enough either: it must also report that it is appearing.
    const bool opened = waitFor([&] { return browser() && browser()->isAppearing(); });
    settle(0.5);
    return opened;
  }
  // A post with a photo, the demo song and the demo video, opened at `defaultIndex`.
  bool openPost(std::size_t defaultIndex, const std::string& song = "/files/media/song.mp3") {
    const base::Value parts = base::Value::array({part("/files/f1.jpg", "/files/f1_s.jpg", "3"), part(song, "", "4"),
                                                  part("/files/media/video.mp4", "/files/c1.jpg", "5")});
    // "default" takes the chosen part itself, not its number. The order of the array fixes the
    // page numbers used below: 0 is the photo, 1 the song, 2 the video, so defaultIndex must stay
    // under 3.
    return open(base::Value::dictionary({{"resources", parts}, {"default", parts[defaultIndex]}}));
  }
  // Null if there is no browser, if no page is displayed at that index, or if the page is of
  // another type. One ASSERT_TRUE on the result therefore checks presence and type together.
  template <class Page>
  std::shared_ptr<Page> page(unsigned index) const {
    auto b = browser();
    return b ? std::dynamic_pointer_cast<Page>(b->pageDisplayedAtIndex(index)) : nullptr;
  }
  bool pagesLocked() const { return !browser()->pagingScrollView()->isScrollEnabled(); }
  // A file that can't be read counts as 0 bytes, so a test can expect silence even if the back end
  // never created the sink.
  std::size_t sinkBytes() const { return base::FileUtil::readFile(sink_).value_or("").size(); }
  // The controls up for good, once the login's status-bar notices have gone.
  void showControls() {
    settle(8.0);
    browser()->setControlsHidden(false, false, true);
    settle(0.5);
  }

  std::string sink_;
};

TEST_F(AudioVideoPagesTest, TheSongPlaysThroughTheProxyAndTheCaptionBarFollows) {
  ASSERT_TRUE(openPost(1));
  auto audio = page<AudioPage>(1);
  ASSERT_TRUE(audio) << "songs get the audio page";
  auto caption = audio->avCaptionView();
  ASSERT_TRUE(caption) << "and the audio caption bar";
  // The cast turns the page pointer into a pointer to its delegate base, which may sit at another
  // address inside the object, so both sides are compared as the same type.
  EXPECT_EQ(caption->delegate().get(), static_cast<VXAVCaptionViewDelegate*>(audio.get()));
  // On the audio page 0 is idle, 1 is preparing and 2 is prepared, whether playing or paused. The
  // video page numbers its states differently.
  EXPECT_EQ(audio->displayState(), 0);
  EXPECT_EQ(audio->layer().contents(), gfx::Image::named("default_music"));
  EXPECT_FALSE(audio->playBtn()->isHidden());
  EXPECT_FALSE(caption->slider()->isEnabled()) << "nothing to control before the song is prepared";
  EXPECT_FALSE(caption->playButton()->isEnabled());
  EXPECT_EQ(caption->firstButton(), caption->playButton());
  EXPECT_EQ(caption->progressLabel()->text(), "0:00/0:00");

  ASSERT_TRUE(driver->tap(*audio->playBtn()));
  // Checked with no wait after the tap: the page must enter the preparing state while it handles
  // the touch.
  EXPECT_EQ(audio->displayState(), 1);
  EXPECT_TRUE(audio->progressHUB()->isShowing());
  EXPECT_TRUE(audio->playBtn()->isHidden());
  // Waiting for the slider to pass one second as well proves that playback advances, not merely
  // that the preparation ended.
  ASSERT_TRUE(waitFor([&] { return audio->displayState() == 2 && caption->slider()->value() >= 1.0f; }));
  EXPECT_TRUE(audio->avplayer()->isPlaying());
  EXPECT_FALSE(audio->progressHUB()->isShowing());
  EXPECT_TRUE(caption->slider()->isEnabled());
  EXPECT_NEAR(caption->slider()->maximumValue(), 4.0, 0.2);
  EXPECT_GE(caption->slider()->bufferedValue(), caption->slider()->value());
  EXPECT_EQ(caption->firstButton(), caption->pauseButton());
  EXPECT_EQ(caption->progressLabel()->text(),
            VXAVCaptionView::progressText(caption->slider()->value(), caption->slider()->maximumValue()));
  EXPECT_TRUE(pagesLocked()) << "no paging while the song plays";
  EXPECT_TRUE(audio->playBtn()->isHidden());

  // Pause and play toggle within the prepared state.
  caption->pauseButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(audio->displayState(), 2);
  EXPECT_FALSE(audio->avplayer()->isPlaying());
  EXPECT_FALSE(pagesLocked());
  EXPECT_EQ(caption->firstButton(), caption->playButton());
  EXPECT_FALSE(audio->playBtn()->isHidden());
  const float pausedAt = caption->slider()->value();
  settle(1.0);
  EXPECT_FLOAT_EQ(caption->slider()->value(), pausedAt);

  // The song must be paused by now: showControls() takes 8.5 seconds, about twice the song's
  // length, and a playing song would end before the picture is taken.
  showControls();
  auto image = renderScreen("browser-audio-page");
  ASSERT_TRUE(image);
  // The toolbar takes the lowest 44 of 568 points, so it starts at 524. The caption strip probed
  // here lies in the 40 points above it, from 484, and this point is at 488.
  const auto bar = probe(*image, 100, 568 - 44 - 36);  // the caption bar above the toolbar
  EXPECT_LT(bar.r + bar.g + bar.b, 60) << bar;
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(250, 568 - 44 - 40, 70, 40), 255, 255, 255)) << "the time";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(110, 220, 100, 100), 74, 144, 217)) << "the music picture";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(0, 568 - 84, 60, 40), 255, 255, 255)) << "the play glyph";

  // The big button plays again without a new preparation, and the song runs to its end.
  const auto url = audio->avplayer()->URL();
  ASSERT_TRUE(driver->tap(*audio->playBtn()));
  EXPECT_EQ(audio->avplayer()->URL(), url);
  EXPECT_TRUE(audio->avplayer()->isPlaying());
  EXPECT_TRUE(pagesLocked());
  ASSERT_TRUE(waitFor([&] { return !audio->avplayer()->isPlaying(); }));
  EXPECT_FALSE(pagesLocked()) << "unlocked once the song ended";
  EXPECT_EQ(audio->displayState(), 2);
  // The product is 48,000 bytes. It is a lower bound, not the exact size of the decoded song.
  EXPECT_GT(sinkBytes(), 8000u * 2 * 3) << "seconds of the song's sound reached the back end";
}

TEST_F(AudioVideoPagesTest, TheVideoShowsItsCoverThenItsPicturesWithTheTimeInItsBar) {
  ASSERT_TRUE(openPost(2));
  auto video = page<VideoPage>(2);
  ASSERT_TRUE(video) << "videos get the video page";
  ASSERT_TRUE(video->avCaptionView());
  // On the video page 1 means the cover is there, 2 preparing and 3 prepared; 1 does not mean
  // preparing as it does on the audio page.
  ASSERT_TRUE(waitFor([&] { return video->displayState() == 1; })) << "the cover arrives";
  EXPECT_TRUE(video->layer().contents());
  EXPECT_EQ(video->layer().contentsGravity(), ui::ContentsGravity::ResizeAspect);
  EXPECT_FALSE(video->playBtn()->isHidden());
  EXPECT_FALSE(video->progressHUB()->isShowing());
  showControls();
  auto coverImage = renderScreen("browser-video-cover");
  ASSERT_TRUE(coverImage);
  const auto cover = probe(*coverImage, 160, 230);
  EXPECT_GT(cover.r + cover.g + cover.b, 60) << "the cover is drawn: " << cover;
  // Row 180 lies in the band that the aspect fit leaves empty above the cover. The same point is
  // probed again once the video is drawn.
  const auto aboveCover = probe(*coverImage, 160, 180);
  EXPECT_LT(aboveCover.r + aboveCover.g + aboveCover.b, 30) << aboveCover;

  ASSERT_TRUE(driver->tap(*video->playBtn()));
  EXPECT_EQ(video->displayState(), 2);
  // Prepared state, first decoded picture and slider progress are separate events, so all three
  // are awaited before the checks below rely on them.
  ASSERT_TRUE(waitFor([&] {
    return video->displayState() == 3 && video->playbackView()->currentPicture() &&
           video->avCaptionView()->slider()->value() >= 1.0f;
  }));
  EXPECT_EQ(video->playbackView()->player(), video->avplayer()->player());
  EXPECT_TRUE(pagesLocked());
  video->actionPause();
  settle(0.5);
  EXPECT_FALSE(pagesLocked());
  EXPECT_EQ(video->displayState(), 3);
  // 160 x 120 fitted to the 320-point page: 320 x 240, centred.
  EXPECT_EQ(video->playbackView()->pictureRect(), gfx::Rect(0, 164, 320, 240));
  const std::string time = video->avCaptionView()->progressLabel()->text();
  // regex_match() must match the whole text. The total may read 3 or 4 because seconds are cut,
  // not rounded: a length of 3.97 shows as 0:03.
  EXPECT_TRUE(std::regex_match(time, std::regex("0:0[1-4]/0:0[3-4]"))) << time;

  // The long wait of showControls() was already spent before the cover picture, so here the
  // controls are just brought back.
  browser()->setControlsHidden(false, false, true);
  settle(0.5);
  auto image = renderScreen("browser-video-page");
  ASSERT_TRUE(image);
  // The sample's photographs, not the cover and not a flat colour: the picture is taller than
  // the cover, so the video fills the row above where the cover's black band was, and its
  // corners and middle differ.
  const auto picture = probe(*image, 160, 230);
  EXPECT_FALSE(picture.near(cover.r, cover.g, cover.b, 12)) << picture << " (the cover was " << cover << ")";
  const auto above = probe(*image, 160, 180);
  EXPECT_GT(above.r + above.g + above.b, 90) << above << " (the cover left " << aboveCover << ")";
  const auto corner = probe(*image, 20, 390);
  EXPECT_FALSE(above.near(corner.r, corner.g, corner.b, 30)) << above << " and " << corner;
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(250, 568 - 44 - 40, 70, 40), 255, 255, 255)) << "the time";
}

TEST_F(AudioVideoPagesTest, APageLeftWhilePreparingStopsItsPlayer) {
  ASSERT_TRUE(openPost(1));
  auto audio = page<AudioPage>(1);
  ASSERT_TRUE(audio);
  ASSERT_TRUE(driver->tap(*audio->playBtn()));
  ASSERT_EQ(audio->displayState(), 1);
  // What the browser tells its page when a drag starts.
  audio->willSwitchPage();
  EXPECT_EQ(audio->displayState(), 0);
  EXPECT_FALSE(audio->avplayer()->URL()) << "the player stopped";
  EXPECT_FALSE(audio->progressHUB()->isShowing());
  EXPECT_FALSE(audio->playBtn()->isHidden());
  // Five seconds is longer than the song, so a preparation that finished late would have time to
  // start playing and write to the sink.
  settle(5.0);
  EXPECT_FALSE(audio->avplayer()->isPlaying()) << "nothing plays from a page that is not shown";
  EXPECT_EQ(audio->displayState(), 0);
  EXPECT_EQ(sinkBytes(), 0u);

  // Played again, the song prepares anew and plays.
  ASSERT_TRUE(driver->tap(*audio->playBtn()));
  EXPECT_EQ(audio->progressHUB()->mode(), ui::ProgressHUD::Mode::Indeterminate);
  ASSERT_TRUE(waitFor([&] { return audio->displayState() == 2 && audio->avplayer()->isPlaying(); }));
  // Paused before paging because paging is locked during playback, and because the sink must stop
  // growing before its size is taken as the reference below.
  audio->actionPause();
  settle(0.5);

  // The video page goes back to its cover, ready to play again.
  browser()->gotoNextPage();
  settle(0.5);
  auto video = page<VideoPage>(2);
  ASSERT_TRUE(video);
  ASSERT_TRUE(waitFor([&] { return video->displayState() == 1; }));
  const std::size_t heard = sinkBytes();
  ASSERT_TRUE(driver->tap(*video->playBtn()));
  ASSERT_EQ(video->displayState(), 2);
  video->willSwitchPage();
  // The video page returns to state 1, not 0, since its cover is already loaded.
  EXPECT_EQ(video->displayState(), 1);
  EXPECT_FALSE(video->avplayer()->URL());
  EXPECT_FALSE(video->progressHUB()->isShowing());
  EXPECT_FALSE(video->playBtn()->isHidden());
  settle(5.0);
  EXPECT_FALSE(video->avplayer()->isPlaying());
  EXPECT_EQ(video->displayState(), 1);
  EXPECT_FALSE(video->playBtn()->isHidden());
  EXPECT_FALSE(video->playbackView()->player());
  EXPECT_EQ(sinkBytes(), heard);

  // Paging away stops a preparation as well.
  ASSERT_TRUE(driver->tap(*video->playBtn()));
  ASSERT_EQ(video->displayState(), 2);
  // Here the browser itself has to stop the page, with no direct call to willSwitchPage(). The URL
  // is checked at once, so the stop must happen within this call; the test's own pointer keeps the
  // page alive for the checks.
  browser()->gotoPreviousPage();
  EXPECT_FALSE(video->avplayer()->URL());
  settle(5.0);
  EXPECT_FALSE(video->avplayer()->isPlaying());
  EXPECT_EQ(sinkBytes(), heard);
}

TEST_F(AudioVideoPagesTest, ASongThatIsNotAudioFailsItsPreparationWithTheNotice) {
  ASSERT_TRUE(openPost(1, "/files/media/not_a_song.mp3"));
  auto audio = page<AudioPage>(1);
  ASSERT_TRUE(audio);
  ASSERT_TRUE(driver->tap(*audio->playBtn()));
  // The wait is on the notice's mode, because displayState() stays at 1 on failure and would never
  // signal the end.
  ASSERT_TRUE(waitFor([&] { return audio->progressHUB()->mode() == ui::ProgressHUD::Mode::CustomView; }));
  EXPECT_EQ(audio->progressHUB()->labelText(), "The assets tracks were loaded, but could not be made playable.");
  EXPECT_TRUE(audio->progressHUB()->isShowing());
  EXPECT_EQ(audio->displayState(), 1) << "the failure leaves the page preparing, with its notice";
  EXPECT_EQ(audio->audioResource()->error().domain, VXAVPlayer::kNotPlayableDomain);
  EXPECT_FALSE(audio->avplayer()->isPlaying());
  EXPECT_FALSE(audio->avCaptionView()->slider()->isEnabled());
  // The notice has to outlast this wait, since its mark is looked for in the picture taken
  // afterwards.
  settle(8.0);
  auto image = renderScreen("browser-audio-failed");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(100, 230, 120, 90), 217, 83, 79)) << "the failure mark";
}

TEST(AudioVideoPagesTexts, TheTimeIsCutToWholeSecondsAndTheProgressRoundedToPercent) {
  struct Time {
    float value, maximum;
    const char* text;
  };
  // 65.9 is cut to 65, which is 1:05, and 59.99 stays 0:59. Minutes do not roll over into hours:
  // 3725 is 62 * 60 + 5, so 62:05. NaN and negative values both show as 0:00.
  for (const Time& t : {Time{65.9f, 200.4f, "1:05/3:20"}, Time{0, 0, "0:00/0:00"}, Time{59.99f, 60, "0:59/1:00"},
                        Time{3600, 3725, "60:00/62:05"}, Time{1, NAN, "0:01/0:00"}, Time{-2, 10, "0:00/0:10"}}) {
    EXPECT_EQ(VXAVCaptionView::progressText(t.value, t.maximum), t.text) << t.value << " of " << t.maximum;
  }
  struct Percent {
    float progress;
    const char* text;
  };
  // Halves go up: 0.125 is 12.5 and gives 13%. 0.005f is stored slightly below 0.005; multiplied
  // by 100 in float it rounds to exactly 0.5 and gives 1%, but in double it would stay under 0.5
  // and give 0%, so the precision of the calculation matters.
  for (const Percent& p : {Percent{0.996f, "100%"}, Percent{0.004f, "0%"}, Percent{0.005f, "1%"},
                           Percent{0.5f, "50%"}, Percent{0.125f, "13%"}, Percent{0, "0%"}, Percent{1, "100%"}}) {
    EXPECT_EQ(AudioPage::percentText(p.progress), p.text) << p.progress;
  }
}

}  // namespace
}  // namespace audio_video_pages_test
