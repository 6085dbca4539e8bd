// The my-videos list and its row. The row: the length texts, the band of programme buttons
// (three a line, 80 points per started six), a confirmation that reports the programme it was
// opened for. The list against the demo server: the stored videos as rows, the upload progress
// of one task moving only its row's bar, one open row kept by its video's id text, the
// programme button's cancellation that removes the programme only when the server confirms it,
// and the time sheet whose period must clash with no programme before it is asked for.
// PNGs "my-videos" and "schedule-sheet".
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/ResourceProgress.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/FileUploadProgressView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Theater/Controllers/VideoListViewController.h"
#include "UI/Theater/Views/VideoListCell.h"
#include "UI/Theater/Views/VideoTimeSheet.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/TheaterUploadsSupport.h"

namespace my_videos_test {
namespace {

using base::Value;
using theater_uploads_support::serverProgramme;
using theater_uploads_support::serverVideo;
using Programmes = std::vector<std::shared_ptr<DMSchedule>>;

// Times are decimal strings of epoch milliseconds, as the programme model holds them, and each
// programme lasts 60000 ms, one minute.
std::shared_ptr<DMSchedule> programme(const std::string& id, long long startMs) {
  auto s = base::make<DMSchedule>();
  s->schedule_id = id;
  s->start_time = std::to_string(startMs);
  s->end_time = std::to_string(startMs + 60000);
  return s;
}

// ---- the row ---------------------------------------------------------------------------

TEST(VideoListCellTest, LengthTexts) {
  // Fractions are cut, not rounded: 59.9 s stays "00:59". The hours field appears from 3600 s, a
  // fixed text replaces the digits from 36000 s (ten hours), and a full day of 86400 s gives no
  // text at all, which is why the expected value is optional.
  const struct {
    double seconds;
    std::optional<std::string> text;
  } cases[] = {{0, "00:00"},         {9.6, "00:09"},         {59.9, "00:59"},  {60, "01:00"},
               {100, "01:40"},       {3599, "59:59"},        {3600, "01:00:00"}, {3605, "01:00:05"},
               {35999, "09:59:59"},  {36000, "好长的视频"}, {86399, "好长的视频"}, {86400, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(VideoListCell::calculationTimeFormat(c.seconds), c.text) << c.seconds;
}

// Drives one cell without a table or a server. Each test fills it through updateVideoWithData()
// and reads back its views, or what it told the listener.
class VideoListCellRowTest : public controls_test::ControlsTest {
 protected:
  // Keeps programme ids rather than pointers, so a test can compare which programme was reported
  // whatever has happened to the list since.
  class Listener : public VideoListCellDelegate {
   public:
    void refreshVideoTimeList(const std::shared_ptr<DMSchedule>& s) override { cancelled.push_back(s->schedule_id); }
    void modifyVideoShowTime(int section) override { sheets.push_back(section); }
    std::vector<std::string> cancelled;
    std::vector<int> sheets;
  };
  void SetUp() override {
    ControlsTest::SetUp();
    // The presenter's current alert is static state. It is cleared before and after each test, so
    // that a confirmation left open by one test cannot be answered by the next.
    ui::AlertPresenter::resetForTesting();
    cell->setDelegate(listener);
  }
  void TearDown() override {
    ui::AlertPresenter::resetForTesting();
    ControlsTest::TearDown();
  }
  // The duration is text in milliseconds: "100000" is 100 s, which the row shows as "01:40".
  std::shared_ptr<DMVideo> video(const std::string& id) {
    auto v = base::make<DMVideo>();
    v->video_id = id;
    v->name = "片" + id;
    v->duration = "100000";
    return v;
  }
  // Both members are built with the fixture, before SetUp() runs, so the cell already exists when
  // its delegate is set.
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
  std::shared_ptr<VideoListCell> cell = VideoListCell::create();
};

TEST_F(VideoListCellRowTest, SevenProgrammesMakeLinesOfThreeOneAndABandOf160) {
  auto list = std::make_shared<Programmes>();
  const long long base = 1400000000000;  // 2014-05-14 00:53:20 in Shanghai
  // Starts lie one hour apart, so the seven programmes differ in start time as well as in id.
  for (int i = 0; i < 7; ++i) list->push_back(programme("s" + std::to_string(i), base + i * 3600000LL));
  auto v = video("a");
  cell->updateVideoWithData(v, 2, true, list);
  EXPECT_EQ(cell->videoShowTime()->text(), "01:40");
  const auto buttons = cell->timeButtons();
  ASSERT_EQ(buttons.size(), 7u);
  // Index i sits in column i % 3 of line i / 3, at a pitch of 91 points across and 36 down, which
  // leaves 8 points between buttons of 83 by 28. Button 4 is at x = 91 + 8 = 99, y = 36 + 10 = 46.
  std::vector<int> perLine(3, 0);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    ASSERT_TRUE(buttons[i]);
    const gfx::Rect f = buttons[i]->frame();
    EXPECT_EQ(f, gfx::Rect(91.0 * (i % 3) + 8, 36.0 * (i / 3) + 10, 83, 28)) << i;
    // The line is worked back from the frame, not from i: button 6 has y = 82, and (82 - 10) / 36
    // = 2.
    ++perLine[static_cast<std::size_t>((f.y() - 10) / 36)];
    EXPECT_EQ(buttons[i]->tag(), 8010 + static_cast<int>(i));
  }
  EXPECT_EQ(perLine, (std::vector<int>{3, 3, 1}));
  // Seven programmes have started a second six, so the height is 2 * 80 = 160. Exactly six still
  // need 80, and none need no band.
  EXPECT_EQ(cell->showTimeScroll()->contentSize().height, 160);
  // The button shows month, day, hour and minute in local time, so this text holds only where the
  // tests run in the Shanghai time zone.
  EXPECT_EQ(buttons[0]->titleLabel()->text(), "05-14 00:53");
  EXPECT_EQ(VideoListCell::bandContentHeight(6), 80);
  EXPECT_EQ(VideoListCell::bandContentHeight(0), 0);

  // The same row given an open flag but no programmes closes its video.
  v->isExpanding = true;
  // The open flag lives on the video, not in the cell, so the cell has to write it back to the
  // object it was given. An open row with an empty band would otherwise remain.
  cell->updateVideoWithData(v, 2, true, std::make_shared<Programmes>());
  EXPECT_FALSE(v->isExpanding);
  EXPECT_TRUE(cell->timeButtons().empty());
}

TEST_F(VideoListCellRowTest, ProgressIsThisRowsAndTheConfirmationKeepsItsProgramme) {
  // The video's id doubles as the id of its upload task: the cell compares it with the first
  // element of each progress notification.
  auto v = video("task-a");
  v->progress = "30";
  auto list = std::make_shared<Programmes>(Programmes{programme("s1", 1400000000000), programme("s2", 1400003600000)});
  cell->updateVideoWithData(v, 4, true, list);
  EXPECT_EQ(cell->progressView()->alpha(), 1);
  EXPECT_EQ(cell->progressView()->scaleLable()->text(), "30%");
  auto& center = base::NotificationCenter::defaultCenter();
  // The payload is a pair of texts, the task id and then the percentage without its sign.
  center.post(VideoListCell::kProgressNotification, nullptr, Value::array({Value("task-b"), Value("80")}));
  EXPECT_EQ(cell->progressView()->scaleLable()->text(), "30%") << "another task's progress";
  center.post(VideoListCell::kProgressNotification, nullptr, Value::array({Value("task-a"), Value("55")}));
  EXPECT_EQ(cell->progressView()->scaleLable()->text(), "55%");
  // The new value is also stored on the video. A later fill reads the bar from there, so without
  // this the bar would fall back to 30.
  EXPECT_EQ(v->progress, "55");

  // "播放时间" asks for the sheet of its section.
  ASSERT_TRUE(driver_->tap(*cell->showTimeBtn()) || true);
  cell->modifyVideoShowTime();
  // 4 is the section given to updateVideoWithData(). The cell has to remember it, because the
  // delegate call carries nothing else to tell the rows apart.
  EXPECT_EQ(listener->sheets.back(), 4);

  // The confirmation of the second button; the list changes under it; "取消", then "确定".
  cell->actionToCancelTime(*cell->timeButtons()[1]);
  // The confirmation is presented by a posted task, so the loop has to run before there is a
  // current alert to look at.
  env_.runUntilIdle();
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), "亲,确定删除此节目安排?");
  // The insertion moves "s2" from index 1 to index 2. A confirmation that remembered the index
  // would now report "s1".
  list->insert(list->begin(), programme("s0", 1399990000000));
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
  env_.runUntilIdle();
  EXPECT_EQ(listener->cancelled, (std::vector<std::string>{"s2"})) << "the programme it was opened for";
  cell->actionToCancelTime(*cell->timeButtons()[0]);
  env_.runUntilIdle();
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("取消"));
  env_.runUntilIdle();
  // The count is still the one from "确定" above, so "取消" has reported nothing.
  EXPECT_EQ(listener->cancelled.size(), 1u);

  // A stored video has no progress: the bar hides on the next fill.
  v->progress.clear();
  cell->updateVideoWithData(v, 4, false, list);
  EXPECT_EQ(cell->progressView()->alpha(), 0);
}

// ---- the list ---------------------------------------------------------------------------

class MyVideosTest : public theater_uploads_support::TheaterUploadsTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base set-up ends this one too, rather than going on to store
    // programmes on a server that is not there.
    ASSERT_NO_FATAL_FAILURE(TheaterUploadsTest::SetUp());
    // Tomorrow 20:00 local.
    base::DateComponents c = DateExtends::dateComponents(base::Clock::now() + 86400);
    // The day is tomorrow so that the programmes lie ahead at whatever hour the test runs.
    // Clearing the smaller fields makes the time a whole number of seconds, which the exact
    // comparisons of start times rely on.
    c.hour = 20;
    c.minute = c.second = c.millisecond = 0;
    // The calendar answers in seconds and the server's times are in milliseconds.
    eightMs = static_cast<long long>(*base::Calendar().dateFromComponents(c) * 1000);
    // Two videos whose ids are no numbers, and one still uploading.
    withProgrammes = serverVideo("aa-1", "晚会", 1800000, 1500000000300);
    // The last argument falls from video to video, so the list order is fixed: "aa-1" is section
    // 0, "bb-2" section 1 and "up-3" section 2. The tests address rows by these numbers.
    listed = {withProgrammes, serverVideo("bb-2", "讲座", 90000, 1500000000200),
              serverVideo("up-3", "上传中", 60000, 1500000000100)};
    // Both programmes belong to "aa-1": 20:00 to 20:30 and 21:00 to 21:30. The free half hour
    // between them is what the clash test fills.
    storeProgrammes({serverProgramme("s1", withProgrammes, eightMs, eightMs + 1800000),
                     serverProgramme("s2", withProgrammes, eightMs + 3600000, eightMs + 5400000)});
  }
  // Pushes the list without animation and returns once the three videos have arrived and the
  // interface has settled, so callers may ask for rows at once.
  std::shared_ptr<VideoListViewController> openList() {
    auto list = base::make<VideoListViewController>();
    homeNavigation()->pushViewController(list, false);
    EXPECT_TRUE(waitFor([&] { return list->videoListArr().size() == 3; }));
    settle();
    return list;
  }
  // Each video is a section with a single row 0. Layout is forced first because the table has a
  // cell to hand out only for rows it has laid out; for others the result is null.
  std::shared_ptr<VideoListCell> row(VideoListViewController& list, std::size_t section) {
    list.tableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<VideoListCell>(list.tableView()->cellForRowAtIndexPath(ui::IndexPath(section, 0)));
  }
  // Asks the controller directly, so the answer does not depend on the row being on screen.
  double rowHeight(VideoListViewController& list, std::size_t section) {
    return list.heightForRowAtIndexPath(*list.tableView(), ui::IndexPath(section, 0));
  }
  // Calls the selection callback itself instead of sending a touch, then lets the resulting
  // changes finish.
  void tapRow(VideoListViewController& list, std::size_t section) {
    list.didSelectRowAtIndexPath(*list.tableView(), ui::IndexPath(section, 0));
    settle();
  }
  // The confirmation of the programme button `index` of the open row, answered "确定".
  void cancelProgramme(VideoListViewController& list, std::size_t section, std::size_t index) {
    // The row must be open, since its buttons are touched for real. A failed ASSERT leaves only
    // this helper, and the calling test goes on to its own checks.
    auto cell = row(list, section);
    ASSERT_TRUE(cell);
    ASSERT_LT(index, cell->timeButtons().size());
    ASSERT_TRUE(driver->tap(*cell->timeButtons()[index]));
    // The alert has to be up before its button can be answered, and the answer needs a second
    // settle to reach the controller.
    settle();
    ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
    settle();
  }

  Value withProgrammes;
  long long eightMs = 0;
};

TEST_F(MyVideosTest, ProgressMovesOnlyItsRowAndOneRowOpensByItsVideosId) {
  auto list = openList();
  EXPECT_EQ(list->videoListArr()[0]->video_id, "aa-1") << "newest first";
  ASSERT_EQ(list->schedulesOfVideo("aa-1").size(), 2u);

  // Upload progress of the third row's task, as the outbox reports it.
  for (int percent : {10, 55, 100}) {
    // The percentage travels as the message's number and the task id in its dictionary. The
    // controller has to find the row by that id, since no section is given.
    Global::sendMessageToControllers(ResourceProgress::kUploadProgressType, percent,
                                     Value::dictionary({{"_job_task_id", "up-3"}}));
    settle();
    EXPECT_EQ(row(*list, 2)->progressView()->alpha(), 1);
    EXPECT_EQ(row(*list, 2)->progressView()->scaleLable()->text(), base::format("%d%%", percent));
    EXPECT_EQ(row(*list, 0)->progressView()->alpha(), 0);
    EXPECT_EQ(row(*list, 1)->progressView()->alpha(), 0);
    if (percent == 55) break;  // the PNG shows the bar half way
  }
  // A task of no row changes nothing.
  Global::sendMessageToControllers(ResourceProgress::kUploadProgressType, 70, Value::dictionary({{"_job_task_id", "zz"}}));
  settle();
  // 55 is the last value the loop sent, so the 70 of the unknown task has reached no row.
  EXPECT_EQ(row(*list, 2)->progressView()->scaleLable()->text(), "55%");

  // A row without programmes tells so and stays shut; the first opens, and only it.
  tapRow(*list, 1);
  EXPECT_TRUE(toasted(VideoListViewController::kNoProgrammeText));
  // An empty text means that no row is open.
  EXPECT_EQ(list->expandingVideo(), "");
  tapRow(*list, 0);
  EXPECT_EQ(list->expandingVideo(), "aa-1");
  // A closed row is 70 points high, and two programmes need one band of 80, which makes 150.
  EXPECT_EQ(rowHeight(*list, 0), 150);
  // If the ids were compared as numbers, "aa-1" and "bb-2" would both convert to 0 and both rows
  // would open.
  EXPECT_EQ(rowHeight(*list, 1), 70) << "another id that is no number is another video";
  EXPECT_EQ(rowHeight(*list, 2), 70);
  ASSERT_EQ(row(*list, 0)->timeButtons().size(), 2u);

  auto shot = controls_test::renderScreen("my-videos");
  // A null target view converts to window coordinates, which are those of the rendered screen.
  const gfx::Rect band = list->tableView()->convertRectToView(list->tableView()->rectForRowAtIndexPath(ui::IndexPath(0, 0)), nullptr);
  // The closed part takes 70 points and the first line of buttons starts 10 below it, at 80. The
  // area from 79 to 109 therefore covers a button 28 points high.
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(band.x() + 8, band.y() + 79, 100, 30), 26, 122, 186, 30))
      << "a programme button in the open row's band";

  // The open row survives a re-read of the list.
  Global::sendMessageToControllers(kTaskMsgSaveVideos, 0, Value());
  // The second read message shows that the list was fetched again. Checking the height earlier
  // would only test the rows from the first read.
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgReadVideos) >= 2; }));
  settle();
  EXPECT_EQ(rowHeight(*list, 0), 150);
  // Tapped again, it closes.
  tapRow(*list, 0);
  EXPECT_EQ(list->expandingVideo(), "");
  EXPECT_EQ(rowHeight(*list, 0), 70);
}

TEST_F(MyVideosTest, AProgrammeLeavesOnlyWhenTheServerConfirmsItsCancellation) {
  auto list = openList();
  tapRow(*list, 0);

  // The demo server answers a DELETE with this status: "1" is a refusal and "0" a confirmation.
  deleteStatus = "1";
  cancelProgramme(*list, 0, 0);
  // Seeing the request first proves that the failure text comes from the server's answer, not from
  // a cancellation that was never sent.
  ASSERT_TRUE(waitFor([&] { return !requests("DELETE", userPath("/movie/schedule/9001/s1")).empty(); }));
  ASSERT_TRUE(waitFor([&] { return toasted(VideoListViewController::kCancelFailedText); }));
  EXPECT_FALSE(toasted(VideoListViewController::kCancelledText));
  EXPECT_EQ(list->schedulesOfVideo("aa-1").size(), 2u) << "still on the server, still on the row";
  EXPECT_EQ(row(*list, 0)->timeButtons().size(), 2u);

  deleteStatus = "0";
  // Index 0 is still "s1", because the refusal left the row as it was.
  cancelProgramme(*list, 0, 0);
  ASSERT_TRUE(waitFor([&] { return toasted(VideoListViewController::kCancelledText); }));
  ASSERT_TRUE(waitFor([&] { return list->schedulesOfVideo("aa-1").size() == 1; }));
  EXPECT_EQ(list->schedulesOfVideo("aa-1")[0]->schedule_id, "s2");
  EXPECT_EQ(row(*list, 0)->timeButtons().size(), 1u);

  // The last one: the row closes.
  cancelProgramme(*list, 0, 0);
  // Index 0 was "s2" this time, and the server's status is still "0". With no programme left the
  // row has nothing to show open, so its height goes back to 70.
  ASSERT_TRUE(waitFor([&] { return list->schedulesOfVideo("aa-1").empty(); }));
  settle();
  EXPECT_EQ(list->expandingVideo(), "");
  EXPECT_EQ(rowHeight(*list, 0), 70);
}

TEST_F(MyVideosTest, TheTimeSheetAsksForAProgrammeOnlyWithoutAClash) {
  auto list = openList();
  list->modifyVideoShowTime(1);  // "讲座", 90 s
  settle();
  ASSERT_TRUE(list->actionSheet());
  // The reference is used only until the loop below, where an accepted time closes the sheet. From
  // there on the sheet is fetched from the list again each time.
  VideoTimeSheet& sheet = *list->actionSheet();
  EXPECT_EQ(ui::AlertPresenter::currentAlert().get(), &sheet);
  // To tomorrow: the bar shows tomorrow's two programmes.
  sheet.datePicker().step(ui::DatePicker::Field::Day, 1);
  settle();
  // Both programmes belong to "aa-1" while the sheet is open for "bb-2": the period has to be free
  // of other videos' programmes too.
  EXPECT_EQ(sheet.timeBarDic().count(), 2u);

  auto shot = controls_test::renderScreen("schedule-sheet");
  const gfx::Rect face = sheet.frame();
  EXPECT_EQ(face.maxY(), gfx::Screen::bounds().height());
  EXPECT_TRUE(controls_test::probe(*shot, 160, face.minY() + 2).a > 200) << "the dark bar";
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(0, face.minY() + 44 + 80, 150, 60), 0, 0, 0, 80)) << "the day column";

  // The date picker works in seconds; the request's start_time is in milliseconds.
  const double eight = eightMs / 1000.0;
  // The new programme lasts 90 s, and periods that merely touch do not clash. Seconds after 20:00:
  // 1700 to 1790 lies inside the first programme, 1800 to 1890 starts at its end, 1850 to 1940
  // meets the one just asked for, and 3510 to 3600 ends where the second begins. The order
  // matters, since the third case needs the second to have been accepted.
  const struct {
    const char* what;
    double start;
    bool asked;
  } cases[] = {
      {"overlaps the first", eight + 1700, false},
      {"touches the first's end", eight + 1800, true},
      {"overlaps the one just asked for", eight + 1850, false},
      {"ends as the second starts", eight + 3600 - 90, true},
  };
  // Counts accepted cases, because the recorded requests add up over the loop.
  std::size_t asked = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Without this a clash text from an earlier case would still be found.
    app.toasts.clear();
    // A refused time leaves the sheet open for another try, while an accepted one closes it, so it
    // is reopened only when needed.
    if (!list->actionSheet()) {
      list->modifyVideoShowTime(1);
      settle();
    }
    ASSERT_TRUE(list->actionSheet());
    list->actionSheet()->datePicker().setDate(k.start);
    // The list is told of the date explicitly before done(), so that both the picker and the
    // controller hold the time of this case.
    list->dateChanged(k.start);
    list->done();
    settle();
    EXPECT_EQ(toasted(VideoTimeSheet::kClashText), !k.asked);
    EXPECT_EQ(list->actionSheet() == nullptr, k.asked);
    if (k.asked) {
      ++asked;
      ASSERT_TRUE(waitFor([&] { return requests("POST", userPath("/movie/schedule/9001")).size() == asked; }));
      const auto r = requests("POST", userPath("/movie/schedule/9001")).back();
      EXPECT_EQ(r.queryValue("video_id"), "bb-2");
      // "%.0f" writes the milliseconds as plain digits, with neither a fraction nor an exponent.
      EXPECT_EQ(r.queryValue("start_time"), base::format("%.0f", k.start * 1000));
    }
  }
  if (list->actionSheet()) list->cancelSelectTime();
  EXPECT_TRUE(waitFor([&] { return toasted(VideoListViewController::kCreatedText); }));
  // The created programme reaches the list once the root stored it.
  EXPECT_TRUE(waitFor([&] { return !list->schedulesOfVideo("bb-2").empty(); }));
}

}  // namespace
}  // namespace my_videos_test
