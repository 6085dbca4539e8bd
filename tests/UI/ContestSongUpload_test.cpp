// The contest song popup and its controller on the mock clock with the file audio back end: a
// recorded take goes to the enrolment record only when it lasts more than 10 s and only once
// its file is closed; a song from the music folder is exported under its own id and a failed
// export leaves nothing to send; the name fields cut at 25 units; both popups are rendered.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/MusicLibrary.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinUtilities/Recorder.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/SingerCompetition/Controllers/SingerRecordUploadController.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"
#include "UI/SingerCompetition/Views/CircleRecorderView.h"
#include "UI/SingerCompetition/Views/SingerCircleMusicView.h"
#include "UI/SingerCompetition/Views/SingerRecordUploadView.h"
#include "UI/Space/Controllers/MusicPickerController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace contest_song_upload_test {
namespace {

using controls_test::probe;
using Strings = std::vector<std::string>;

// Stands in for the screen that receives the song. It copies everything a test wants to check at
// the moment of the call, because the file and the record may change afterwards.
class SongOwner : public SingerRecordUploadControllerDelegage {
 public:
  void selectedTheEnrollInfo(const std::shared_ptr<DMSingerEnrollInfo>& info) override {
    // Counted before the early return, so a callback without a post still shows up where a test
    // expects no delivery. It also means that deliveries == 1 does not prove `post` is set.
    ++deliveries;
    if (!info->musicSpace) return;
    post = info->musicSpace;
    // Exactly one content part is accepted. With none or several, `item` is null and the assertion
    // leaves this callback only: the test itself goes on, with `file`, `name` and `duration` still
    // at their earlier values.
    auto item = post->contentArray.count() == 1 ? post->contentArray[0].objectAs<ContentInfo>() : nullptr;
    ASSERT_TRUE(item);
    file = item->itemURL;
    fileType = item->itemType;
    duration = std::atof(item->duration().c_str());
    name = item->name;
    // Existence and size are taken here, inside the callback, since a check made later in the test
    // could not tell whether the file was already whole when it was handed over.
    fileThereWhenDelivered = base::FileUtil::exists(file);
    sizeWhenDelivered = base::FileUtil::readFile(file).value_or("").size();
  }
  int deliveries = 0;
  std::shared_ptr<DMSpace> post;
  std::string file, fileType, name;
  double duration = 0;
  bool fileThereWhenDelivered = false;
  std::size_t sizeWhenDelivered = 0;
};

// Puts one controller with its popup on a bare screen, with a known sound as the microphone.
// Toasts are collected as text instead of being shown, and `owner_` receives the result.
class ContestSongUploadTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    // A tone at a third of full scale: the meter moves.
    std::vector<std::int16_t> tone(8000 * 40);
    // The amplitude of 11000 fits a 16-bit sample, whose top is 32767. Sample 5, for example, is
    // 11000 * sin(1.5), stored as 10972; one wave takes about 21 samples.
    for (std::size_t i = 0; i < tone.size(); ++i)
      tone[i] = static_cast<std::int16_t>(11000 * std::sin(static_cast<double>(i) * 0.3));
    backend_->setCaptureSource(std::move(tone));
    media::AudioBackend::setCurrent(backend_);
    // The call hands back the presenter that was set before, which TearDown puts back. Immediate
    // toasts get " !" appended, so comparing one string checks both the text and the flag.
    saved_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back(text + (immediately ? " !" : "")); });
    screen_ = base::make<BaseViewController>();
    show(screen_);
    // The controller works on this same object, so the tests can read the published name and
    // length from `info_` as well as from the delegate.
    info_ = base::make<DMSingerEnrollInfo>();
    controller_ = base::make<SingerRecordUploadController>();
    controller_->initwithData(info_);
    controller_->setDelegate(owner_);
    screen_->addChildViewController(controller_);
  }
  void TearDown() override {
    // A test may end with the popup still on screen, so it is taken off its parent before the
    // controller and the screen are released. The pointer is null when no popup was opened.
    if (auto popup = controller_->recordView()) popup->removeFromSuperview();
    controller_.reset();
    screen_.reset();
    // The collecting lambda captures `this`, so it has to be replaced before the fixture is
    // destroyed.
    ResourceHandler::setToastPresenter(std::move(saved_));
    media::AudioBackend::setCurrent(nullptr);
    // Drops the music folder that makeSong stored, which would otherwise carry over into later
    // tests.
    base::Settings::reset();
    FrameworkTest::TearDown();
  }
  // `type` 0 opens the music library form and 1 the recorder. The toasts are cleared only after
  // the second has passed, so whatever was shown during opening does not count in a test's
  // comparison.
  std::shared_ptr<SingerRecordUploadView> open(int type) {
    controller_->showRecordView(*screen_->view(), type);
    env_.fastForwardBy(1);
    toasts_.clear();
    return controller_->recordView();
  }
  // Types through the field's input path, as the keyboard would, rather than setting the text. The
  // short wait lets queued work run while barely moving the clock, which matters when a recording
  // is in progress.
  void type(ui::TextField& field, const std::string& text) {
    field.becomeFirstResponder();
    field.insertText(text);
    env_.fastForwardBy(0.01);
  }
  // Records a take of `seconds` by its file (the stop keeps half a second of grace), from the
  // left button, stopping it on the microphone unless told otherwise.
  void record(SingerRecordUploadView& popup, double seconds, bool stop = true) {
    // A failed ASSERT in this helper returns from the helper, not from the test that called it.
    ASSERT_TRUE(driver_->tap(*popup.sureBtn()));
    ASSERT_EQ(CircleRecorderView::kRecording, popup.recordView()->state());
    // For an 11 s take the clock runs 10.5 s, the microphone is tapped, and the grace adds the
    // last 0.5 s. With `stop` false the helper returns here, with the recording still running.
    env_.fastForwardBy(seconds - Recorder::kStopGrace);
    if (!stop) return;
    ASSERT_TRUE(driver_->tap(*popup.recordView()->recordingView()));
    env_.fastForwardBy(Recorder::kStopGrace + 0.1);
  }
  // Both conditions are needed: a popup taken off the screen has no window, though its hidden flag
  // may never have been set.
  bool shown(const SingerRecordUploadView& popup) const { return popup.window() != nullptr && !popup.isHidden(); }
  // Writes a sine tone with the given title tag into the music folder, makes that folder the
  // library, and returns the full path. It needs ffmpeg on the path, and neither `file` nor
  // `title` may contain a single quote, since both are quoted that way in the command.
  std::string makeSong(const std::string& file, const char* title, int seconds) {
    const std::string music = env_.appRoot() + "/music";
    base::FileUtil::createDirectory(music);
    const std::string cmd = "ffmpeg -v error -y -f lavfi -i sine=duration=" + std::to_string(seconds) +
                            " -metadata title='" + title + "' '" + music + "/" + file + "' </dev/null";
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    base::Settings::set(media::MusicLibrary::kSettingName, base::Value(music));
    return music + "/" + file;
  }

  std::shared_ptr<media::FileAudioBackend> backend_;
  ResourceHandler::ToastPresenter saved_;
  Strings toasts_;
  std::shared_ptr<BaseViewController> screen_;
  std::shared_ptr<DMSingerEnrollInfo> info_;
  std::shared_ptr<SingerRecordUploadController> controller_;
  // Created with the fixture, so it exists before SetUp passes it to the controller as delegate.
  std::shared_ptr<SongOwner> owner_ = std::make_shared<SongOwner>();
};

TEST_F(ContestSongUploadTest, ARecordedTakeGoesOnlyWhenLongerThanTenSecondsAndClosed) {
  struct Case {
    const char* name;
    double seconds;  // of the take's file
    bool stopFirst;  // else "发布" stops it
    bool delivered;
  };
  // The rows place the limit between 10.9 and 11.0: a take of 10.9 s is still refused, as it would
  // be when whole seconds are compared (10 > 10 is false, 11 > 10 is true).
  const Case cases[] = {
      {"ten seconds", 10.0, true, false},
      {"ten and a bit, whatever the label says", 10.9, true, false},
      {"eleven seconds", 11.0, true, true},
      {"published while recording", 11.5, false, true},
  };
  // The rounds share one controller. The record is reset by assigning into the existing SongOwner,
  // so the delegate pointer the controller was given stays valid.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *owner_ = SongOwner();
    controller_->setSpaceMessageType(201);
    auto popup = open(1);
    EXPECT_EQ("录音", popup->sureBtn()->titleForState(ui::kControlStateNormal));
    record(*popup, c.seconds, c.stopFirst);
    // The title changes as soon as a take has begun: in the last row the recording is still
    // running here.
    EXPECT_EQ("重录", popup->sureBtn()->titleForState(ui::kControlStateNormal));
    type(*popup->voiceNameField(), "晚风");
    ASSERT_TRUE(driver_->tap(*popup->canceBtn()));
    if (!c.stopFirst) {
      EXPECT_EQ(0, owner_->deliveries) << "nothing before the file is closed";
    }
    // Outlasts the half second of grace, after which a recording stopped by the publish button is
    // closed and can be delivered.
    env_.fastForwardBy(Recorder::kStopGrace + 0.1);
    const std::string take = popup->recordView()->filePath();
    if (!c.delivered) {
      // Comparing the whole list demands exactly one toast, and one without the " !" of an
      // immediate one.
      EXPECT_EQ(Strings{SingerRecordUploadView::kTakeTooShortText}, toasts_);
      EXPECT_EQ(0, owner_->deliveries);
      EXPECT_TRUE(shown(*popup)) << "the popup stays with its take";
      // A refused popup does not close by itself, so it is dismissed by hand before the next round
      // opens another.
      popup->dismissView();
      env_.fastForwardBy(1);
      continue;
    }
    // Published while recording, the take ends half a second after "发布".
    const double expected = c.stopFirst ? c.seconds : c.seconds + 0.06;
    ASSERT_EQ(1, owner_->deliveries);
    EXPECT_TRUE(toasts_.empty());
    // A delivery without a post also counts, so the pointer is checked before it is used below.
    ASSERT_TRUE(owner_->post);
    EXPECT_EQ(201, owner_->post->messageType);
    EXPECT_EQ(take, owner_->file);
    EXPECT_EQ("4", owner_->fileType) << "a take travels as music";
    EXPECT_EQ("晚风", owner_->name);
    EXPECT_NEAR(expected, owner_->duration, 0.1);
    EXPECT_TRUE(owner_->fileThereWhenDelivered);
    // A file still being written at delivery would have been smaller then than it is now, after
    // the clock has moved on.
    EXPECT_EQ(base::FileUtil::readFile(take).value_or("").size(), owner_->sizeWhenDelivered) << "the file was whole";
    EXPECT_NEAR(expected, Recorder::redordDurationByFilePath(take), 0.1);
    EXPECT_EQ("晚风", info_->music_name);
    EXPECT_NEAR(expected, info_->music_duration, 0.1);
    env_.fastForwardBy(1);
    EXPECT_FALSE(shown(*popup)) << "closed after publishing";
  }
}

// Guards against a length left over from the previous take: if the old 12 s survived the
// replacement, the short second take would pass the length check.
TEST_F(ContestSongUploadTest, ANewTakeStartsFromNoLength) {
  auto popup = open(1);
  record(*popup, 12);
  EXPECT_NEAR(12, popup->recordView()->duration(), 0.05);
  // Listening to it: the stop button while it plays, then the take's own length.
  ASSERT_TRUE(driver_->tap(*popup->recordView()->playView()));
  EXPECT_EQ(CircleRecorderView::kPlaying, popup->recordView()->state());
  EXPECT_FALSE(popup->recordView()->stopView()->isHidden());
  ASSERT_TRUE(env_.runUntil([&] { return popup->recordView()->state() == CircleRecorderView::kPlayed; }, 60));
  EXPECT_EQ("12.0s", popup->recordView()->timerLB()->text());
  // "重录" asks first; "取消" keeps the take.
  ASSERT_TRUE(driver_->tap(*popup->sureBtn()));
  ASSERT_TRUE(popup->confirmation());
  EXPECT_EQ("您确定要替换，以前的录音吗？", popup->confirmation()->message());
  // Button 1 of the question keeps the take and button 0, tapped further down, discards it.
  popup->confirmation()->tapButton(1);
  env_.fastForwardBy(1);
  EXPECT_NEAR(12, popup->recordView()->duration(), 0.05);
  ASSERT_TRUE(driver_->tap(*popup->sureBtn()));
  popup->confirmation()->tapButton(0);
  env_.fastForwardBy(1);
  EXPECT_EQ("录音", popup->sureBtn()->titleForState(ui::kControlStateNormal));
  // The length falls to zero on confirmation, before any new recording starts.
  EXPECT_EQ(0, popup->recordView()->duration());
  // The next take counts from nothing while it runs, and only its own length decides.
  ASSERT_TRUE(driver_->tap(*popup->sureBtn()));
  EXPECT_EQ(CircleRecorderView::kRecording, popup->recordView()->state());
  EXPECT_EQ(0, popup->recordView()->duration());
  // Five seconds plus the half second of grace give the 5.5 s checked at the end, well below the
  // limit. Publishing is what stops this take.
  env_.fastForwardBy(5);
  type(*popup->voiceNameField(), "晚风");
  ASSERT_TRUE(driver_->tap(*popup->canceBtn()));
  env_.fastForwardBy(1);
  EXPECT_EQ(0, owner_->deliveries);
  EXPECT_EQ(Strings{SingerRecordUploadView::kTakeTooShortText}, toasts_);
  EXPECT_NEAR(5.5, popup->recordView()->duration(), 0.1);
}

TEST_F(ContestSongUploadTest, ALibrarySongIsExportedUnderItsOwnIdAndAFailedExportLeavesNothing) {
  // Both songs carry the same title but differ in length, so their bytes tell which one was
  // exported and a file named by title would be overwritten by the second.
  const std::string first = makeSong("a.mp3", "晚风", 2);
  const std::string second = makeSong("b.mp3", "晚风", 3);
  controller_->setSpaceMessageType(211);
  auto popup = open(0);
  EXPECT_EQ(SingerCircleMusicView::kPickText, popup->musicView()->timerLB()->text());
  ASSERT_TRUE(driver_->tap(*popup->musicView()->selectMusicBtn()));
  env_.fastForwardBy(1);
  auto picker = std::dynamic_pointer_cast<MusicPickerController>(nav_->presentedViewController());
  ASSERT_TRUE(picker);
  // The library is read in the background, so the list may only be looked at once the picker
  // reports it loaded.
  ASSERT_TRUE(env_.runUntil([&] { return picker->loaded(); }, 60));
  ASSERT_EQ(2u, picker->items().size());
  EXPECT_FALSE(controller_->progress()->isShowing()) << "the overlay goes once the picker is up";
  picker->tableView().layoutIfNeeded();
  auto cell = picker->tableView().cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver_->tap(*cell));
  // The path stays empty until the export has finished, which makes it the signal to wait for.
  ASSERT_TRUE(env_.runUntil([&] { return !controller_->uploadMusicPath().empty(); }, 60));
  env_.fastForwardBy(1);
  EXPECT_FALSE(nav_->presentedViewController());
  // A copy of the list, used further down for the second export after the picker has been closed.
  const auto items = picker->items();
  const std::string exportDir = PersistentDirectory::persistentDirectory("Export");
  const std::string path = exportDir + "/" + items[0].persistentID + ".mp3";
  EXPECT_EQ(path, controller_->uploadMusicPath());
  EXPECT_EQ(base::FileUtil::readFile(first), base::FileUtil::readFile(path));
  EXPECT_EQ("晚风", popup->musicNameField()->text()) << "the field offers the title";
  EXPECT_EQ(SingerCircleMusicView::kSongReady, popup->musicView()->state());
  EXPECT_EQ("2s", popup->musicView()->timerLB()->text());

  // A second song of the same title is a file of its own.
  controller_->exportMusic(items[1]);
  // Waiting for a non-empty path would end at once here, since the first song's path is still set.
  // The change of path is what shows that the second export is done.
  ASSERT_TRUE(env_.runUntil([&] { return controller_->uploadMusicPath() != path; }, 60));
  const std::string other = controller_->uploadMusicPath();
  EXPECT_EQ(exportDir + "/" + items[1].persistentID + ".mp3", other);
  EXPECT_EQ(base::FileUtil::readFile(second), base::FileUtil::readFile(other));
  EXPECT_EQ(base::FileUtil::readFile(first), base::FileUtil::readFile(path)) << "the first is untouched";
  EXPECT_EQ("3s", popup->musicView()->timerLB()->text());

  ASSERT_TRUE(driver_->tap(*popup->canceBtn()));
  env_.fastForwardBy(1);
  // The count was never reset in this test, so 1 also proves that picking and exporting deliver
  // nothing by themselves; only the publish button does.
  ASSERT_EQ(1, owner_->deliveries);
  EXPECT_EQ(211, owner_->post->messageType);
  EXPECT_EQ(other, owner_->file);
  EXPECT_EQ("4", owner_->fileType);
  EXPECT_NEAR(3, owner_->duration, 0.1);
  EXPECT_EQ("晚风", info_->music_name);

  // A song whose file went away: the toast, and no path to send.
  env_.fastForwardBy(1);
  popup = open(0);
  // A hand-made entry with an id, title, length and a path where no file exists, so the export has
  // nothing to read.
  media::MusicLibrary::Item gone{"ffee0011ffee0011", "新歌", 60, env_.appRoot() + "/gone.mp3"};
  controller_->exportMusic(gone);
  ASSERT_TRUE(env_.runUntil([&] { return !toasts_.empty(); }, 60));
  // The toast names the song by its title, while the file on disk would have been named by its id,
  // which is what the check below looks for.
  EXPECT_EQ(Strings{"新歌.mp3 导出失败"}, toasts_);
  EXPECT_TRUE(controller_->uploadMusicPath().empty());
  EXPECT_FALSE(base::FileUtil::exists(exportDir + "/ffee0011ffee0011.mp3"));
  // A name is filled in so that an empty name field cannot be the reason for the refusal.
  type(*popup->musicNameField(), "新歌");
  ASSERT_TRUE(driver_->tap(*popup->canceBtn()));
  env_.fastForwardBy(1);
  EXPECT_EQ(1, owner_->deliveries);
  EXPECT_EQ(SingerRecordUploadController::kNoSongText, toasts_.back());
}

TEST_F(ContestSongUploadTest, NamesAreCutAtTwentyFiveUnits) {
  struct Case {
    const char* name;
    std::string typed;
    std::string kept;
    bool toast;
  };
  // Each of these characters takes three bytes in UTF-8 but one UTF-16 unit, so the 72 bytes count
  // as 24 and a limit counted in bytes would fail the first row.
  std::string one;
  for (int i = 0; i < 24; ++i) one += "一";
  // 24 + 1 = 25 just fits; 24 + 6 = 30 is cut to 25. The emoji takes two units, 24 + 2 = 26, and
  // cutting at 25 would leave half of it, so the whole character goes and 24 remain.
  const Case cases[] = {
      {"twenty-five", one + "二", one + "二", false},
      {"thirty pasted", one + "二三四五六七", one + "二", true},
      {"a pair that would straddle the cut", one + "😀", one, true},
  };
  for (int type = 0; type < 2; ++type) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (type ? " (record)" : " (music)"));
      auto popup = open(type);
      auto field = type ? popup->voiceNameField() : popup->musicNameField();
      // The loop variable `type` hides the helper of the same name, hence `this->`.
      this->type(*field, c.typed);
      env_.fastForwardBy(0.5);
      EXPECT_EQ(90 - ui::Keyboard::kHeight, popup->frame().minY()) << "the popup moves up over the keyboard";
      EXPECT_EQ(c.kept, field->text());
      EXPECT_EQ(c.toast ? Strings{std::string(SingerRecordUploadView::kNameCutText) + " !"} : Strings{}, toasts_);
      // The keyboard is put away before the popup closes, so the next round opens with no field
      // active.
      field->resignFirstResponder();
      popup->dismissView();
      env_.fastForwardBy(1);
    }
  }
}

TEST_F(ContestSongUploadTest, RendersBothPopups) {
  auto popup = open(1);
  ASSERT_TRUE(driver_->tap(*popup->sureBtn()));
  env_.fastForwardBy(2.05);
  auto recording = controls_test::renderScreen("contest-song-record");
  ASSERT_TRUE(recording);
  // The probes read the rendered window, so each view's bounds are first converted to window
  // coordinates.
  const gfx::Rect card = popup->contentView()->convertRectToView(popup->contentView()->bounds(), window_.get());
  EXPECT_TRUE(probe(*recording, card.minX() + 150, card.minY() + 36).near(43, 126, 154)) << "the header";
  const auto& rec = popup->recordView();
  const gfx::Rect disc = rec->convertRectToView(rec->bounds(), window_.get());
  EXPECT_TRUE(probe(*recording, disc.minX() + 20, disc.midY()).near(0x24, 0x38, 0x4a)) << "the disc";
  const gfx::Rect mic = rec->recordingView()->convertRectToView(rec->recordingView()->bounds(), window_.get());
  // Taken just above the lower edge of the microphone. The meter only has something to show
  // because the capture source is a steady tone.
  EXPECT_TRUE(probe(*recording, mic.midX(), mic.maxY() - 4).near(0x63, 0xe9, 0xe6)) << "the level fills the bottom";
  EXPECT_EQ("2.0s", rec->timerLB()->text());
  // 99, 233, 230 is the same colour as the 0x63, 0xe9, 0xe6 of the level above, here looked for in
  // the text of the timer.
  EXPECT_TRUE(controls_test::hasInk(*recording, rec->timerLB()->convertRectToView(rec->timerLB()->bounds(), window_.get()),
                                    99, 233, 230, 40));
  ASSERT_TRUE(driver_->tap(*rec->recordingView()));
  // Long enough for the grace to pass, so the take is closed before its popup goes and the music
  // form opens.
  env_.fastForwardBy(1);
  popup->dismissView();
  env_.fastForwardBy(1);

  const std::string song = makeSong("c.mp3", "晚风", 4);
  popup = open(0);
  controller_->exportMusic(media::MusicLibrary::items().at(0));
  ASSERT_TRUE(env_.runUntil([&] { return !controller_->uploadMusicPath().empty(); }, 60));
  env_.fastForwardBy(1);
  auto picked = controls_test::renderScreen("contest-song-pick");
  ASSERT_TRUE(picked);
  const auto& music = popup->musicView();
  const gfx::Rect play = music->playBtn()->convertRectToView(music->playBtn()->bounds(), window_.get());
  EXPECT_FALSE(music->playBtn()->isHidden());
  EXPECT_TRUE(probe(*picked, play.midX() + 2, play.midY()).near(255, 255, 255)) << "the play mark";
  const gfx::Rect name = popup->musicNameField()->convertRectToView(popup->musicNameField()->bounds(), window_.get());
  // Looks for black text inside the field, which shows that the title was really drawn and not
  // just stored.
  EXPECT_TRUE(controls_test::hasInk(*picked, name, 0, 0, 0, 80)) << "the title in the field";
  EXPECT_EQ("4s", music->timerLB()->text());
}

}  // namespace
}  // namespace contest_song_upload_test
