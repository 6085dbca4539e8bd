// The channel page's live-stream player on a 320 x 480 window, with its host views as the page
// gives them (a cover view for portrait, the key window for full screen), playing a short HLS
// stream that ffmpeg cuts here into the file audio back end: offline and online play, the
// definitions' URLs, full screen with its bars, lock and menu, the first-time cue per user, the
// side panel, bar hiding, the lock, back, the brightness and volume drags, and the bars' texts.
// Renders "player-fullscreen", "player-side-chat" and "player-locked".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/Slider.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Net/Reachability.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Browser/View/PrivPlaybackView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Theater/Controllers/MoviePlayController.h"
#include "UI/Theater/Views/BotomBarView.h"
#include "UI/Theater/Views/DefinaitonButton.h"
#include "UI/Theater/Views/MovieContentView.h"
#include "UI/Theater/Views/TopBarView.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace movie_player_test {
namespace {

using controls_test::probe;
using framework_test::FrameworkTest;

// What the channel page hears from its player.
class RecordingPage : public MoviePlayerViewControllerDelegate {
 public:
  // One layout report. The status and the rectangle that came with it are kept together, so a test
  // can match them: 2 with a 150 x 205 area on entering full screen, 0 with an empty rectangle on
  // going back.
  struct Layout {
    int status;
    gfx::Rect frame;
  };
  void fullScreenAction(bool) override { ++others; }
  void moviePlayerStatus(int status, const gfx::Rect& frame) override { layouts.push_back({status, frame}); }
  void chatting() override { ++others; }
  void vedioBack() override { events.push_back("back"); }
  // Differs by one letter from the layout callback above. This one reports playing, 1 for started
  // and 0 for stopped or refused, and goes into its own list.
  void moviePlaerStatus(int status) override { playing.push_back(status); }

  // Reports in order of arrival, never merged, so a test can check both their order and that none
  // came twice: a refused play, a good one and the stream's end give 0, 1, 0.
  std::vector<int> playing;
  std::vector<Layout> layouts;
  std::vector<std::string> events;
  int others = 0;
};

// A stream of `seconds` cut into one-second segments: the channel's playlist and its three
// definitions, each in its own folder as the download host serves them.
bool makeStream(const std::string& dir, int seconds) {
  struct Rendition {
    const char* folder;
    const char* size;
  };
  // The empty folder name puts the channel's own playlist directly into `dir`. The high and medium
  // sizes are unlike the others, so the size of a decoded picture can tell which stream is
  // playing; the channel's own and the low one share 160 x 90.
  for (const Rendition& r : {Rendition{"", "160x90"}, Rendition{"high/", "320x180"}, Rendition{"med/", "240x136"},
                             Rendition{"low/", "160x90"}}) {
    const std::string out = dir + "/" + r.folder;
    // ffmpeg writes its segments into an existing folder and does not create one, so this has to
    // come first.
    base::FileUtil::createDirectory(out);
    // Ten frames a second with a key frame every ten frames gives one key frame a second, and HLS
    // can cut only at key frames; that is what makes one-second segments possible. A list size of
    // 0 keeps all segments in the playlist, so 20 seconds stay playable from the start.
    const std::string command =
        std::string("ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=") + r.size +
        ":rate=10 -f lavfi -i sine=frequency=440:sample_rate=22050 -t " + std::to_string(seconds) +
        " -c:v libx264 -preset ultrafast -g 10 -pix_fmt yuv420p -c:a aac -ac 1 -f hls -hls_time 1"
        " -hls_list_size 0 -hls_segment_filename '" + out + "seg%d.ts' '" + out + "index.m3u8'";
    // The first failed run ends the whole job, so renditions after it are not cut.
    if (std::system(command.c_str()) != 0) return false;
  }
  return true;
}

// The player reads state that belongs to the whole process: reachability, the audio back end and
// its volume, screen brightness, the session. SetUp() gives all of it known values before the
// player is created, and the tests' expected numbers start from those values.
class MoviePlayerTest : public FrameworkTest {
 protected:
  static void SetUpTestSuite() {
    streamDir_ = std::string(::testing::TempDir()) + "tabrin-movie-player-20s/live/17";
    // The low rendition is cut last, so its playlist also stands for the three before it, and a
    // later run can reuse the folder. The length is part of the folder's name; a stream of another
    // length needs another name, or the old one is found and reused.
    streamMade_ = base::FileUtil::exists(streamDir_ + "/low/index.m3u8") || makeStream(streamDir_, 20);
  }

  void SetUp() override {
    FrameworkTest::SetUp();
    // A fatal failure here skips the test's body, but TearDown() still runs, possibly with no
    // player made yet.
    ASSERT_TRUE(streamMade_) << "the ffmpeg program cuts the test stream";
    base::Settings::set("api_base", base::Value("https://127.0.0.1:8443"));
    net::Reachability::setOverride(net::Reachability::Status::Reachable);
    sink_ = env_.appRoot() + "/sink.pcm";
    auto backend = std::make_shared<media::FileAudioBackend>();
    // Sound goes into a file under the test's own app root, where sinkBytes() can measure how much
    // was played.
    backend->setPlaybackSink(sink_);
    media::AudioBackend::setCurrent(backend);
    media::AudioBackend::setOutputVolume(1);
    // The brightness drags are checked as 0.5 plus the distance moved, so the start value has to
    // be set for each test.
    ui::Screen::mainScreen().setBrightness(0.5);
    logIn("20001");
    // The toast is one shared instance. Clearing its label keeps a text from an earlier test from
    // passing for this test's toast.
    TabrinToast::instance()->msgLabel().setText("");

    cover_ = ui::View::create(gfx::Rect(0, 64, 320, 180));
    // A grey that the rendering check in full screen looks for: finding it there would mean the
    // page shows where the picture should be.
    cover_->setBackgroundColor(gfx::Color::fromRGB255(40, 40, 40));
    window_->addSubview(cover_);
    page_ = std::make_shared<RecordingPage>();
    player_ = base::make<MoviePlayController>();
    player_->initWithURL(url());
    player_->setDelegete(page_);
    player_->setNormalSuperview(cover_);
    player_->setFullScreenSuperview(window_);
    player_->setVedioName("校园音乐会 · 第一场");
    player_->loadViewIfNeeded();
  }
  void TearDown() override {
    // The player goes first and the loop is then drained, so work it left queued still finds an
    // audio back end. The shared settings are put back after that, and the base class comes last
    // because env_ is still in use until then.
    player_.reset();
    env_.runUntilIdle();
    media::AudioBackend::setCurrent(nullptr);
    media::AudioBackend::setOutputVolume(1);
    // An empty optional lifts the override; either status value would keep it in force for the
    // tests that follow.
    net::Reachability::setOverride(std::nullopt);
    base::Settings::set("api_base", base::Value());
    ui::Application::sharedApplication().setStatusBarOrientation(1);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }

  static std::string url() { return "file://" + streamDir_ + "/index.m3u8"; }

  void logIn(const std::string& user) {
    // Fills the session directly, without a server. Account and student hold the id under
    // different keys and both must name the same user. A second call switches users in the middle
    // of a test, as the cue test does.
    CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", user}}));
    CampusSingleton::sharedInstance()->setStudent(base::Value::dictionary({{"user_id", user}, {"name", "小周"}}));
  }
  // Full screen from the bottom bar's button, with the first-time cue tapped away.
  void enterFullScreen(bool dismissCue = true) {
    ASSERT_TRUE(driver_->tap(*player_->bottomBar()->fullScreenButton()));
    settle(0.3);
    // The cue comes up once per user, so it may be missing here. The image view can also outlive
    // its removal from the screen, which is why its superview is asked as well as the pointer.
    if (dismissCue && player_->cueImageView() && player_->cueImageView()->superview()) {
      ASSERT_TRUE(driver_->tap(*player_->cueImageView()));
    }
    settle(0.3);
  }
  void playUntilThePictureShows() {
    player_->play();
    // A failed ASSERT leaves this helper but not the test that called it. Callers wrap it, like
    // enterFullScreen(), in ASSERT_NO_FATAL_FAILURE so that the test stops too.
    ASSERT_TRUE(env_.runUntil([&] { return player_->movieView()->currentPicture() != nullptr; }, 30));
  }
  // Runs the main loop for `seconds` of virtual time.
  void settle(double seconds) { env_.fastForwardBy(seconds); }
  void tapPicture() {
    // The tap and its pause take 0.3 s of virtual time, which counts towards the four-second
    // hiding delays the tests measure afterwards.
    ASSERT_TRUE(driver_->tap(*player_->gestureView()));
    settle(0.3);
  }
  // The lookup is dereferenced unchecked, so the tag must belong to a button in the top bar.
  // definitionEntry() has the same condition for the definition menu.
  ui::Button& topButton(int tag) { return *dynamic_cast<ui::Button*>(player_->topBar()->viewWithTag(tag)); }
  ui::Button& definitionEntry(int tag) {
    return *dynamic_cast<ui::Button*>(player_->definationView()->viewWithTag(tag));
  }
  std::string toastText() const { return TabrinToast::instance()->msgLabel().text(); }
  // Reads the whole file each time; a sink that was never written counts as 0 bytes.
  std::size_t sinkBytes() const { return base::FileUtil::readFile(sink_).value_or("").size(); }
  // A point of the content view in window coordinates.
  gfx::Point onScreen(double x, double y) const {
    // The conversion includes the content's turn, so tests can think in landscape. In full screen
    // a content point (x, y) lands at (y, 480 - x) in the window: (100, 250) becomes (250, 380).
    return player_->contentView()->convertPointToView(gfx::Point(x, y), nullptr);
  }

  static inline std::string streamDir_;
  static inline bool streamMade_ = false;
  std::string sink_;
  std::shared_ptr<ui::View> cover_;
  std::shared_ptr<RecordingPage> page_;
  std::shared_ptr<MoviePlayController> player_;
};

TEST_F(MoviePlayerTest, OfflinePlayToastsAndReportsZeroAndOnlinePlayStreamsThePicturesAndSound) {
  net::Reachability::setOverride(net::Reachability::Status::NotReachable);
  player_->play();
  settle(0.5);
  // A refused play is reported as 0, the same value as a stop, so the page needs no separate case
  // for being offline.
  EXPECT_EQ(page_->playing, (std::vector<int>{0}));
  EXPECT_EQ(toastText(), "无法连接到网络，请检查网络设置后重试~");
  EXPECT_FALSE(player_->bottomBar()->playButton()->isSelected());
  EXPECT_FALSE(player_->moviePlayer()->URL()) << "nothing is opened offline";

  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  player_->play();
  // Read before the loop has run again: the 1 is reported from within play() and does not wait for
  // the first picture.
  EXPECT_EQ(page_->playing, (std::vector<int>{0, 1}));
  EXPECT_TRUE(player_->bottomBar()->playButton()->isSelected());
  ASSERT_TRUE(env_.runUntil([&] { return player_->movieView()->currentPicture() != nullptr; }, 30));
  EXPECT_EQ(player_->movieView()->currentPicture()->size(), gfx::Size(160, 90));
  EXPECT_EQ(player_->view()->superview(), cover_.get());
  EXPECT_EQ(player_->contentView()->frame(), gfx::Rect(0, 0, 320, 180));
  // The stream plays to its end: the player stops by itself and says so once.
  ASSERT_TRUE(env_.runUntil([&] { return page_->playing.size() == 3; }, 60));
  // The third entry completes 0, 1, 0: refused offline, started, ended. The wait above asks for
  // exactly three, and the last one came without any call from the test.
  EXPECT_EQ(page_->playing.back(), 0);
  EXPECT_FALSE(player_->bottomBar()->playButton()->isSelected());
  // The threshold is 22050 x 2 x 4 = 176,400 bytes, as much as four seconds of 16-bit mono sound
  // at the stream's rate, well below the 20 seconds that were cut.
  EXPECT_GT(sinkBytes(), 22050u * 2 * 4) << "seconds of the stream's tone reached the sink";

  // Stopped, a play starts the stream anew; the page removed the view and gets it back.
  player_->view()->removeFromSuperview();
  player_->play();
  // play() puts the view back under its portrait host before starting, so a page that took the
  // view away need not add it again.
  EXPECT_EQ(player_->view()->superview(), cover_.get());
  EXPECT_EQ(page_->playing.back(), 1);
}

// With the root's reachability in the session, a play answers from its last background probe.
TEST_F(MoviePlayerTest, PlayAsksTheSessionsReachabilityFromItsLastProbe) {
  auto reachability = net::Reachability::create("127.0.0.1", 8443);
  CampusSingleton::sharedInstance()->setReachablility(reachability);
  net::Reachability::setOverride(net::Reachability::Status::NotReachable);
  // The refresh stores the override of that moment as the probe's result. The override then
  // changes to reachable, but the stored result does not, so the play that follows shows which of
  // the two the player trusts.
  reachability->refresh();
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  player_->play();
  EXPECT_EQ(page_->playing, (std::vector<int>{0})) << "the last probe said the network is gone";
  EXPECT_EQ(toastText(), "无法连接到网络，请检查网络设置后重试~");

  reachability->refresh();  // as the root's monitor does every few seconds
  player_->play();
  // After a second refresh the same call succeeds and adds a 1. The player keeps no memory of the
  // earlier refusal.
  EXPECT_EQ(page_->playing, (std::vector<int>{0, 1}));
  CampusSingleton::sharedInstance()->setReachablility(nullptr);
}

TEST_F(MoviePlayerTest, DefinitionsInsertTheirFolderBeforeThePlaylistAndTheCurrentOneDoesNothing) {
  struct Case {
    int tag;
    const char* url;
  };
  // The folder goes in front of the last path part: "17/index.m3u8" with the high tag becomes
  // "17/high/index.m3u8". An unknown tag such as 99 leaves the URL unchanged, as the automatic
  // definition does.
  const std::vector<Case> urls = {
      {MoviePlayController::kDefinitionAuto, "http://h/live/17/index.m3u8"},
      {MoviePlayController::kDefinitionHigh, "http://h/live/17/high/index.m3u8"},
      {MoviePlayController::kDefinitionMedium, "http://h/live/17/med/index.m3u8"},
      {MoviePlayController::kDefinitionLow, "http://h/live/17/low/index.m3u8"},
      {99, "http://h/live/17/index.m3u8"},
  };
  for (const auto& c : urls)
    EXPECT_EQ(MoviePlayController::definitionURL("http://h/live/17/index.m3u8", c.tag), c.url) << c.tag;

  // "自动" counts as chosen from the start: choosing it does nothing.
  player_->definationAction(definitionEntry(MoviePlayController::kDefinitionAuto));
  // Nothing was playing either, so an empty list shows that choosing the current definition does
  // not even start the stream.
  EXPECT_TRUE(page_->playing.empty());
  EXPECT_EQ(player_->contentURL(), url());

  struct Step {
    int tag;
    std::string url;
    std::string title;
    // The total number of play reports after the step, not the number it added. The repeated
    // medium row therefore stays at 2.
    std::size_t reports;
  };
  const std::vector<Step> steps = {
      {MoviePlayController::kDefinitionHigh, "file://" + streamDir_ + "/high/index.m3u8", "高清", 1},
      // From the URL given at creation, never high/med/.
      {MoviePlayController::kDefinitionMedium, "file://" + streamDir_ + "/med/index.m3u8", "标清", 2},
      {MoviePlayController::kDefinitionMedium, "file://" + streamDir_ + "/med/index.m3u8", "标清", 2},
      {MoviePlayController::kDefinitionAuto, url(), "自动", 3},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.title);
    // The action is called directly, so the steps need neither full screen nor an open menu to
    // reach the entries.
    player_->definationAction(definitionEntry(s.tag));
    EXPECT_EQ(player_->contentURL(), s.url);
    EXPECT_EQ(player_->moviePlayer()->URL()->absoluteString(), s.url) << "a definition plays at once";
    EXPECT_EQ(page_->playing.size(), s.reports);
    EXPECT_EQ(player_->bottomBar()->definitionButton()->titleForState(ui::kControlStateNormal), s.title);
    EXPECT_TRUE(definitionEntry(s.tag).isSelected());
    EXPECT_TRUE(player_->definationView()->isHidden());
  }
  // The last step chose the automatic definition, so the medium entry, selected two steps before,
  // must have lost its mark.
  EXPECT_FALSE(definitionEntry(MoviePlayController::kDefinitionMedium).isSelected());
  // The high rendition is what plays after "高清".
  player_->definationAction(definitionEntry(MoviePlayController::kDefinitionHigh));
  ASSERT_TRUE(env_.runUntil([&] { return player_->movieView()->currentPicture() != nullptr; }, 30));
  // No other rendition is 320 x 180, so the size alone proves that the high folder's stream is
  // being decoded and not just named in the URL.
  EXPECT_EQ(player_->movieView()->currentPicture()->size(), gfx::Size(320, 180));
}

TEST_F(MoviePlayerTest, FullScreenTurnsTheContentIntoTheKeyWindowWithItsBarsLockAndMenu) {
  player_->play();
  ASSERT_TRUE(env_.runUntil([&] { return player_->movieView()->currentPicture() != nullptr; }, 30));
  // The cue is left up on purpose, because it is examined further down.
  ASSERT_NO_FATAL_FAILURE(enterFullScreen(false));
  // Entering full screen sends the root a single 0, which switches the board off. Going back adds
  // a 1, as the back test checks.
  EXPECT_EQ(rootResults(kTaskMsgGrabBoardEnable), (std::vector<int>{0}));
  EXPECT_EQ(player_->screenStatus(), MoviePlayController::kScreenFull);
  EXPECT_EQ(player_->view()->superview(), window_.get());
  auto& app = ui::Application::sharedApplication();
  EXPECT_EQ(app.statusBarOrientation(), 4) << "landscape left";
  EXPECT_TRUE(app.isStatusBarHidden());
  EXPECT_EQ(window_->frame(), gfx::Rect(0, 0, 320, 480)) << "the window keeps its portrait size";

  const auto& content = *player_->contentView();
  // The bounds are landscape, the frame is portrait: 480 x 320 turned by a quarter covers the 320
  // x 480 window exactly. Children are laid out in the bounds, so the frames below are landscape
  // coordinates.
  EXPECT_EQ(content.bounds().size, gfx::Size(480, 320));
  const gfx::AffineTransform turn = content.transform();
  // For a turn, a is the cosine and b the sine of the angle, so -90 degrees gives 0 and -1. The
  // small tolerance is needed because a computed cosine of a quarter turn is not exactly zero.
  EXPECT_NEAR(turn.a, 0, 1e-9);
  EXPECT_NEAR(turn.b, -1, 1e-9) << "a quarter turn counter-clockwise";
  EXPECT_EQ(content.frame(), gfx::Rect(0, 0, 320, 480));
  EXPECT_EQ(player_->movieView()->frame(), gfx::Rect(0, 0, 480, 320));
  // The bottom bar fills 260 to 320, and two others stand on its top edge: the lock at 230 + 30
  // and the definition menu at 130 + 130 both end at 260.
  EXPECT_EQ(player_->bottomBar()->frame(), gfx::Rect(0, 260, 480, 60));
  EXPECT_EQ(player_->bottomBar()->superview(), &content);
  EXPECT_EQ(player_->topBar()->frame(), gfx::Rect(0, 0, 480, 35));
  EXPECT_FALSE(player_->topBar()->isHidden());
  EXPECT_EQ(player_->lockButton()->frame(), gfx::Rect(0, 230, 30, 30));
  EXPECT_FALSE(player_->lockButton()->isHidden());
  EXPECT_EQ(player_->definationView()->frame(), gfx::Rect(360, 130, 50, 130));
  EXPECT_FALSE(player_->bottomBar()->definitionButton()->isHidden());
  EXPECT_EQ(player_->bottomBar()->definitionButton()->frame(), gfx::Rect(350, 10, 72, 40));
  EXPECT_EQ(player_->topBar()->titleLabel()->text(), "校园音乐会 · 第一场");
  ASSERT_EQ(page_->layouts.size(), 1u);
  EXPECT_EQ(page_->layouts[0].status, 2);
  EXPECT_EQ(page_->layouts[0].frame, gfx::Rect(0, 0, 150, 205));
  // An x of 480 is the content's full width, so the panel lies just outside, ready to slide in by
  // its 150 points.
  EXPECT_EQ(player_->rightView()->frame(), gfx::Rect(480, 35, 150, 220)) << "the panel waits beyond the edge";

  // The first full screen explains the gestures over the picture.
  ASSERT_TRUE(player_->cueImageView());
  EXPECT_EQ(player_->cueImageView()->superview(), &content);
  EXPECT_EQ(player_->cueImageView()->frame(), gfx::Rect(0, 0, 480, 320));
  auto cue = controls_test::renderScreen("player-fullscreen-cue");
  // The cue covers the whole content, so it has to go before a tap can reach the definition button
  // beneath it.
  ASSERT_TRUE(driver_->tap(*player_->cueImageView()));
  // The definition menu open over the bar.
  ASSERT_TRUE(driver_->tap(*player_->bottomBar()->definitionButton()));
  settle(0.3);
  EXPECT_FALSE(player_->definationView()->isHidden());
  auto image = controls_test::renderScreen("player-fullscreen");
  ASSERT_TRUE(image);
  // Turned: the content's top-left corner is the screen's bottom-left; the bottom bar lies
  // along the screen's right edge, the picture fills the rest.
  EXPECT_TRUE(probe(*image, 300, 240).near(0, 0, 0, 60) || probe(*image, 300, 240).a > 200) << probe(*image, 300, 240);
  // Screen point (150, 240) is content point (240, 150), well inside the picture and clear of both
  // bars.
  EXPECT_FALSE(probe(*image, 150, 240).near(40, 40, 40, 4)) << "the picture, not the page's cover";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(260, 10, 60, 110), 255, 255, 255, 40)) << "the menu's titles";
}

TEST_F(MoviePlayerTest, TheGestureCueShowsOncePerUser) {
  struct Case {
    const char* user;
    bool cue;
  };
  // The order matters: each user's first row writes the flag that the second row depends on. The
  // first row for 20002 shows that the flag belongs to a user and not to the device.
  const std::vector<Case> cases = {{"20001", true}, {"20001", false}, {"20002", true}, {"20002", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.user) + (c.cue ? " first" : " again"));
    logIn(c.user);
    ASSERT_NO_FATAL_FAILURE(enterFullScreen(false));
    // Asks whether the cue is on the screen, not whether its view exists, since the view may
    // remain from the pass before.
    const bool shown = player_->cueImageView() && player_->cueImageView()->superview();
    EXPECT_EQ(shown, c.cue);
    if (shown) {
      ASSERT_TRUE(driver_->tap(*player_->cueImageView()));
    }
    // Reads "1" after every pass, with or without the cue. Despite its name, the value means that
    // this user's first full screen is over.
    EXPECT_EQ(CampusSingleton::sharedInstance()->currentUserDataForKey("isFirstFullScreen").description(), "1");
    // Back to portrait, because the next pass enters full screen with the same button.
    player_->quitFullScreen(false);
    settle(0.3);
  }
}

TEST_F(MoviePlayerTest, TheChatPanelNarrowsTheMovieATapClosesItAndTheBarsHideFourSecondsAfterShowing) {
  ASSERT_NO_FATAL_FAILURE(playUntilThePictureShows());
  ASSERT_NO_FATAL_FAILURE(enterFullScreen());
  ASSERT_TRUE(driver_->tap(topButton(TopBarView::kChatTag)));
  settle(0.3);
  EXPECT_EQ(player_->screenStatus(), MoviePlayController::kScreenSidePanel);
  // The movie gives up the panel's width: 480 - 150 = 330, and the panel starts where the movie
  // ends.
  EXPECT_EQ(player_->movieView()->frame(), gfx::Rect(0, 0, 330, 320));
  // The status bar is back and pushes the top bar down by 20, so the panel starts at 20 + 35 = 55
  // instead of 35.
  EXPECT_EQ(player_->rightView()->frame(), gfx::Rect(330, 55, 150, 220));
  EXPECT_EQ(player_->topBar()->frame(), gfx::Rect(0, 20, 480, 35)) << "below the status bar";
  EXPECT_FALSE(ui::Application::sharedApplication().isStatusBarHidden());
  EXPECT_TRUE(topButton(TopBarView::kChatTag).isSelected());
  EXPECT_FALSE(player_->bottomBar()->messageButton()->isHidden()) << "the chat input's button";
  EXPECT_TRUE(player_->bottomBar()->definitionButton()->isHidden());
  EXPECT_EQ(page_->layouts.back().status, 2);
  EXPECT_EQ(page_->layouts.back().frame, gfx::Rect(0, 0, 150, 205));
  // The chat button again does nothing; the member button swaps the table without sliding.
  ASSERT_TRUE(driver_->tap(topButton(TopBarView::kChatTag)));
  ASSERT_TRUE(driver_->tap(topButton(TopBarView::kMemberTag)));
  settle(0.3);
  // An unchanged frame shows that the panel stayed open while its contents were swapped.
  EXPECT_EQ(player_->rightView()->frame(), gfx::Rect(330, 55, 150, 220));
  EXPECT_TRUE(topButton(TopBarView::kMemberTag).isSelected());
  EXPECT_FALSE(topButton(TopBarView::kChatTag).isSelected());
  // Back to the chat, so that the closing tap further down has this button's selection to clear.
  ASSERT_TRUE(driver_->tap(topButton(TopBarView::kChatTag)));
  settle(0.3);
  // The bars stay while the panel is open.
  settle(5);
  // Five seconds is longer than the four after which shown bars normally hide, so it is the open
  // panel that keeps them.
  EXPECT_TRUE(player_->isBarShow());
  EXPECT_EQ(player_->bottomBar()->frame(), gfx::Rect(0, 260, 480, 60));
  // What the page lends takes the frame it was given (the tabs' own tables stand in here).
  auto lent = ui::View::create(page_->layouts.back().frame);
  lent->setBackgroundColor(gfx::Color::fromRGB255(30, 60, 90));
  // The reported frame starts at (0, 0) because it is relative to the panel. The view can go in as
  // it is, without converting coordinates.
  player_->rightView()->addSubview(lent);
  auto image = controls_test::renderScreen("player-side-chat");
  ASSERT_TRUE(image);
  // The rectangle covers content x 30 to 230 and y 20 to 55, the left part of the top bar in its
  // lowered position.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(20, 250, 35, 200), 255, 255, 255, 40)) << "the top bar's title";
  // The panel is the content's right strip: the screen's top, from the top bar down.
  EXPECT_TRUE(probe(*image, 150, 75).near(30, 60, 90)) << probe(*image, 150, 75);
  EXPECT_FALSE(probe(*image, 150, 300).near(0, 0, 0, 8)) << "the narrowed picture";

  tapPicture();
  // One tap does two things: it closes the panel, which restores the full width, and it hides the
  // bars that were showing.
  EXPECT_EQ(player_->screenStatus(), MoviePlayController::kScreenFull);
  EXPECT_FALSE(player_->isRightViewShow());
  EXPECT_EQ(player_->rightView()->frame().minX(), 480);
  EXPECT_EQ(player_->movieView()->frame(), gfx::Rect(0, 0, 480, 320));
  EXPECT_FALSE(topButton(TopBarView::kChatTag).isSelected());
  // No panel is open any more, so no button's tag is held and the next tap on the chat button
  // opens the panel again.
  EXPECT_EQ(player_->selectedButtonTag(), 0);
  EXPECT_TRUE(player_->bottomBar()->fullScreenButton()->isSelected());
  EXPECT_FALSE(player_->isBarShow()) << "the shown bars went with the tap";
  EXPECT_EQ(player_->bottomBar()->frame(), gfx::Rect(0, 320, 480, 60));

  tapPicture();
  EXPECT_TRUE(player_->isBarShow());
  EXPECT_EQ(player_->bottomBar()->frame(), gfx::Rect(0, 260, 480, 60));
  EXPECT_EQ(player_->topBar()->frame(), gfx::Rect(0, 0, 480, 35));
  EXPECT_EQ(player_->lockButton()->frame(), gfx::Rect(0, 230, 30, 30));
  settle(3.5);
  // Together with the 0.3 s inside tapPicture() this is 3.8 s after the tap, just short of the
  // four seconds. The next half second brings it to 4.3 s, past the limit.
  EXPECT_TRUE(player_->isBarShow());
  settle(0.5);
  EXPECT_FALSE(player_->isBarShow());
  EXPECT_EQ(player_->bottomBar()->frame(), gfx::Rect(0, 320, 480, 60));
  EXPECT_EQ(player_->topBar()->frame(), gfx::Rect(0, -35, 480, 35));
  // The lock leaves with the bottom bar: from 230 it goes down by the bar's 60 and its own 30, to
  // 320, just below the content.
  EXPECT_EQ(player_->lockButton()->frame(), gfx::Rect(0, 320, 30, 30));
}

TEST_F(MoviePlayerTest, LockedATapShowsOnlyTheLockWhichSlidesAwayAfterFourSeconds) {
  ASSERT_NO_FATAL_FAILURE(playUntilThePictureShows());
  ASSERT_NO_FATAL_FAILURE(enterFullScreen());
  ASSERT_TRUE(driver_->tap(*player_->lockButton()));
  settle(0.3);
  EXPECT_TRUE(player_->lockButton()->isSelected());
  EXPECT_EQ(player_->topBar()->frame().minY(), -35);
  EXPECT_EQ(player_->bottomBar()->frame().minY(), 320);
  // Locking sends the lock away with both bars, so it takes a tap on the picture before the lock
  // can be reached again.
  EXPECT_EQ(player_->lockButton()->frame(), gfx::Rect(0, 320, 30, 30));

  // The lock starts from 320 in the first round and from 380 in the second. Both must bring it to
  // 290, which shows that its place is set outright and not worked out from where it was.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    tapPicture();
    // With the bottom bar gone the lock sits on the content's lower edge, 320 - 30 = 290, and not
    // on the bar's top edge.
    EXPECT_EQ(player_->lockButton()->frame(), gfx::Rect(0, 290, 30, 30));
    EXPECT_FALSE(player_->isBarShow()) << "taps never bring the bars back";
    EXPECT_EQ(player_->bottomBar()->frame().minY(), 320);
    if (round == 0) {
      auto image = controls_test::renderScreen("player-locked");
      ASSERT_TRUE(image);
      // The lock in the content's lower-left corner: turned, the screen's lower-right.
      EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(290, 450, 30, 30), 240, 140, 30, 50)) << "the closed lock";
      EXPECT_FALSE(probe(*image, 150, 240).near(0, 0, 0, 8)) << "the picture plays on";
    }
    settle(3.5);
    EXPECT_EQ(player_->lockButton()->frame(), gfx::Rect(0, 290, 30, 30));
    settle(0.6);
    // 4.4 s after the tap, and 290 + 60 + 30 = 380.
    EXPECT_EQ(player_->lockButton()->frame(), gfx::Rect(0, 380, 30, 30)) << "slid down by the bar and 30";
  }

  // Unlocked, the next tap brings both bars and the lock above the bottom bar.
  tapPicture();
  // The tap before this one is needed because the lock had slid out of the content and could not
  // be touched.
  ASSERT_TRUE(driver_->tap(*player_->lockButton()));
  EXPECT_FALSE(player_->lockButton()->isSelected());
  tapPicture();
  EXPECT_TRUE(player_->isBarShow());
  EXPECT_EQ(player_->bottomBar()->frame(), gfx::Rect(0, 260, 480, 60));
  EXPECT_EQ(player_->topBar()->frame(), gfx::Rect(0, 0, 480, 35));
  // The bars are back, so the lock moves up from 290 to 230 to make room for the bottom bar.
  EXPECT_EQ(player_->lockButton()->frame(), gfx::Rect(0, 230, 30, 30));
}

TEST_F(MoviePlayerTest, BackLeavesFullScreenReportsZeroAndResumesTheBoard) {
  ASSERT_NO_FATAL_FAILURE(enterFullScreen());
  // Drops the report made on entering, so that the single one counted below is the one that
  // leaving causes.
  page_->layouts.clear();
  ASSERT_TRUE(driver_->tap(*player_->topBar()->leftButtonView()));
  settle(0.3);
  EXPECT_EQ(rootResults(kTaskMsgGrabBoardEnable), (std::vector<int>{0, 1}));
  ASSERT_EQ(page_->layouts.size(), 1u);
  EXPECT_EQ(page_->layouts[0].status, 0);
  EXPECT_EQ(page_->layouts[0].frame, gfx::Rect());
  EXPECT_EQ(page_->events, (std::vector<std::string>{"back"}));
  EXPECT_EQ(player_->screenStatus(), MoviePlayController::kScreenNormal);
  EXPECT_EQ(player_->view()->superview(), cover_.get());
  EXPECT_TRUE(player_->contentView()->transform().isIdentity());
  EXPECT_EQ(player_->contentView()->frame(), gfx::Rect(0, 0, 320, 180));
  EXPECT_EQ(player_->bottomBar()->frame(), gfx::Rect(0, 145, 320, 35));
  // The bottom bar changes parents as well as size: in full screen it belongs to the content view,
  // in portrait to the movie view, where it is 35 high and ends at 145 + 35 = 180.
  EXPECT_EQ(player_->bottomBar()->superview(), player_->movieView().get());
  EXPECT_TRUE(player_->topBar()->isHidden());
  EXPECT_TRUE(player_->lockButton()->isHidden());
  EXPECT_EQ(ui::Application::sharedApplication().statusBarOrientation(), 1);
  EXPECT_FALSE(ui::Application::sharedApplication().isStatusBarHidden());
  // The portrait bar hides 4 s later, as after loading.
  settle(4.1);
  // At y 180 the bar lies just below the 180-point-high movie view. Its timer was started again by
  // leaving full screen.
  EXPECT_EQ(player_->bottomBar()->frame(), gfx::Rect(0, 180, 320, 35));
}

TEST_F(MoviePlayerTest, VerticalDragsInFullScreenSetBrightnessAndVolumeByTheDistanceSinceTheLastMove) {
  // `ups` holds distances above the starting point, not steps between moves, and a negative one is
  // a drag downwards. The points are content coordinates, converted at each move, so the same call
  // works in portrait and in full screen.
  auto drag = [&](gfx::Point from, const std::vector<double>& ups) {
    driver_->touchDown({onScreen(from.x, from.y)});
    for (double up : ups) {
      driver_->touchMove({onScreen(from.x, from.y - up)});
    }
    driver_->touchUp();
    settle(0.5);
  };
  // Portrait: 320 points wide, nothing changes.
  drag(gfx::Point(60, 150), {10, 60});
  // The same kind of drag is made before full screen, so the values below also start from 0.5 and
  // 1.0.
  EXPECT_DOUBLE_EQ(ui::Screen::mainScreen().brightness(), 0.5);
  EXPECT_FLOAT_EQ(media::AudioBackend::outputVolume(), 1.0f);

  ASSERT_NO_FATAL_FAILURE(enterFullScreen());
  // Left half: 10 up, then 20 further up, is 30 points in all.
  drag(gfx::Point(100, 250), {10, 30});
  // The steps are 10 and 20, together 30, which gives 0.5 + 30 / 2000 = 0.515. Adding up the
  // distances from the start instead would count 40 and give 0.52.
  EXPECT_NEAR(ui::Screen::mainScreen().brightness(), 0.5 + 30.0 / 2000, 1e-6);
  // A drag begun on the left keeps to brightness across the middle.
  drag(gfx::Point(230, 250), {0, 40});
  // Brightness carries on from the drag before: 30 + 40 = 70 points, so 0.535. The start at x 230
  // is just left of the middle at 240.
  EXPECT_NEAR(ui::Screen::mainScreen().brightness(), 0.5 + 70.0 / 2000, 1e-6);
  EXPECT_FLOAT_EQ(media::AudioBackend::outputVolume(), 1.0f);
  // Right half: down 40 is 0.2 less, up 20 is 0.1 more; a long drag stops at 0.
  drag(gfx::Point(400, 100), {-40});
  // Volume changes by 1 for 200 points, ten times faster than brightness: 40 / 200 = 0.2 taken
  // from 1.0.
  EXPECT_NEAR(media::AudioBackend::outputVolume(), 0.8, 1e-5);
  drag(gfx::Point(400, 100), {20});
  EXPECT_NEAR(media::AudioBackend::outputVolume(), 0.9, 1e-5);
  drag(gfx::Point(400, 50), {-100, -250});
  // 250 points down would take off 1.25 from a volume of 0.9, so the result has to be held at 0
  // and must not turn negative.
  EXPECT_FLOAT_EQ(media::AudioBackend::outputVolume(), 0.0f);
}

// The bars alone: their texts, the slider's range and the definition arrow.
class MoviePlayerBarsTest : public FrameworkTest, public bottomBarDelegate {
 protected:
  void playButton(bool selected) override { sent.push_back(std::string("play:") + (selected ? "1" : "0")); }
  void fullScreen(bool selected) override { sent.push_back(std::string("full:") + (selected ? "1" : "0")); }
  void voiceButton() override {}
  void defination(bool selected) override { sent.push_back(std::string("menu:") + (selected ? "1" : "0")); }
  void messageButton() override { sent.push_back("chat"); }
  // One list for all the controls, so the final comparison checks the order of the messages and
  // also that no extra one was sent.
  std::vector<std::string> sent;
  // The fixture as the bar's delegate, without owning it.
  std::shared_ptr<bottomBarDelegate> self_{this, [](bottomBarDelegate*) {}};
};

TEST_F(MoviePlayerBarsTest, TimesSliderRangeAndTheDefinitionArrow) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Fractions are cut off, not rounded: 59.9 still reads 0:00:59. Hours have no leading zero and
  // no upper limit at a day's digit count, while minutes and seconds keep two places: 5025 is 3600
  // + 23 x 60 + 45, so 1:23:45.
  for (const Case& c : {Case{0, "0:00:00"}, Case{59, "0:00:59"}, Case{59.9, "0:00:59"}, Case{3600, "1:00:00"},
                        Case{3700, "1:01:40"}, Case{5025, "1:23:45"}, Case{36000, "10:00:00"}})
    EXPECT_EQ(BotomBarView::timeText(c.seconds), c.text) << c.seconds;

  auto bar = BotomBarView::create(gfx::Rect(0, 145, 320, 35));
  bar->setDelegate(self_);
  window_->addSubview(bar);
  // The second argument is the upper end of the range, and the duration label is written from it
  // with a slash in front.
  bar->setSliderMinValue(0, 5025);
  EXPECT_EQ(bar->movieDurationLabel()->text(), "/1:23:45");
  bar->setSliderCurrentValue(3700, false);
  EXPECT_EQ(bar->currentPlayTimeLabel()->text(), "1:01:40");
  // One value below the range, one above it and one that is not a number. The last needs its own
  // care, since every ordered comparison with NaN is false and a plain "too small or too large"
  // test would let it through. In all three cases slider and label keep 3700.
  for (float outside : {-1.0f, 5026.0f, std::nanf("")}) {
    bar->setSliderCurrentValue(outside, false);
    EXPECT_DOUBLE_EQ(bar->playSlider()->value(), 3700) << outside;
    EXPECT_EQ(bar->currentPlayTimeLabel()->text(), "1:01:40") << outside;
  }
  // A length that is not a number is shown as zero, so the label never has to format a NaN.
  bar->setSliderMinValue(0, std::nanf(""));
  EXPECT_EQ(bar->movieDurationLabel()->text(), "/0:00:00") << "a live stream has no length";

  bar->update(2);
  ASSERT_TRUE(driver_->tap(*bar->definitionButton()));
  const gfx::AffineTransform open = bar->definitionButton()->imageView()->transform();
  EXPECT_NEAR(open.b, -1, 1e-9) << "the arrow turns a quarter turn counter-clockwise";
  ASSERT_TRUE(driver_->tap(*bar->definitionButton()));
  // The second tap closes the menu and takes the turn away again; the arrow goes back to where it
  // was and does not turn further.
  EXPECT_TRUE(bar->definitionButton()->imageView()->transform().isIdentity());
  ASSERT_TRUE(driver_->tap(*bar->playButton()));
  ASSERT_TRUE(driver_->tap(*bar->fullScreenButton()));
  // Each message carries the state after the tap, so the definition button sends 1 on opening and
  // 0 on closing.
  EXPECT_EQ(sent, (std::vector<std::string>{"menu:1", "menu:0", "play:1", "full:1"}));
}

}  // namespace
}  // namespace movie_player_test
