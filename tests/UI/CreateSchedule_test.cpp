// The scheduling screen against the demo server: its rows as it opens, the video chosen in the
// plain picker of the user's videos (which closes on the tap), the start time taken only on
// "确定", and "创建" posting the programme for the chosen video and time, whose refusals are the
// root's toasts; without a chosen video nothing is asked.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Theater/Controllers/CreateScheduleController.h"
#include "UI/Theater/Controllers/VideoListController.h"
#include "tests/UI/TheaterUploadsSupport.h"

namespace create_schedule_test {
namespace {

using theater_uploads_support::kChannel;
using theater_uploads_support::serverVideo;

class CreateScheduleTest : public theater_uploads_support::TheaterUploadsTest {
 protected:
  std::shared_ptr<CreateScheduleController> open() {
    auto channel = base::make<DMChannel>();
    channel->channel_id = kChannel;
    auto screen = base::make<CreateScheduleController>();
    screen->initWithChannelInfo(channel);
    homeNavigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  std::string title(ui::Button* button) { return button ? button->titleLabel()->text() : "(none)"; }
};

TEST_F(CreateScheduleTest, PostsTheProgrammeOfTheChosenVideoAndTimeAndTheRootToastsRefusals) {
  listed = {serverVideo("v7", "讲座", 90000, 1500000000200), serverVideo("v8", "晚会", 60000, 1500000000100)};
  auto screen = open();
  EXPECT_EQ(title(screen->timeBtn()), DateExtends::parseDateWithFormat(screen->startDate(), CreateScheduleController::kTimeFormat));
  EXPECT_NE(title(screen->timeBtn()).find("时间        "), std::string::npos);
  EXPECT_EQ(title(screen->videoBtn()), "请点击选择");

  // Without a video "创建" asks for nothing.
  screen->actionCreateSchedule();
  settle();
  EXPECT_TRUE(requests("POST", userPath("/movie/schedule/9001")).empty());

  // The video, from the picker.
  ASSERT_TRUE(driver->tap(*screen->videoBtn()));
  settle();
  auto picker = std::dynamic_pointer_cast<VideoListController>(homeNavigation()->topViewController());
  ASSERT_TRUE(picker);
  ASSERT_TRUE(waitFor([&] { return picker->videoList().size() == 2; }));
  settle();
  picker->didSelectRowAtIndexPath(*picker->tableView(), ui::IndexPath(0, 1));
  settle();
  EXPECT_EQ(homeNavigation()->topViewController(), screen) << "the picker closed";
  EXPECT_EQ(title(screen->videoBtn()), "晚会");

  // The time: cancelling keeps it, "确定" takes the wheel's.
  const double before = screen->startDate();
  const double wanted = std::floor(base::Clock::now()) + 86400;
  screen->actionOpenDatePicker();
  settle();
  ASSERT_TRUE(screen->timeSheet());
  auto* wheel = dynamic_cast<ui::DatePicker*>(screen->timeSheet()->viewWithTag(CreateScheduleController::kWheelTag));
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->datePickerMode(), ui::DatePicker::Mode::DateAndTime);
  wheel->setDate(wanted);
  EXPECT_TRUE(ui::AlertPresenter::currentAlert());
  ui::TouchDriver finger(ui::AlertPresenter::alertWindow());
  ASSERT_TRUE(finger.tap(*screen->sheetCancelButton()));
  settle();
  EXPECT_FALSE(screen->timeSheet());
  EXPECT_EQ(screen->startDate(), before);
  screen->actionOpenDatePicker();
  settle();
  wheel = dynamic_cast<ui::DatePicker*>(screen->timeSheet()->viewWithTag(CreateScheduleController::kWheelTag));
  ASSERT_TRUE(wheel);
  EXPECT_NEAR(wheel->date(), base::Clock::now(), 1) << "the wheel starts at now at every opening";
  wheel->setDate(wanted);
  ASSERT_TRUE(finger.tap(*screen->sheetConfirmButton()));
  settle();
  EXPECT_EQ(screen->startDate(), wanted);
  EXPECT_EQ(title(screen->timeBtn()), DateExtends::parseDateWithFormat(wanted, CreateScheduleController::kTimeFormat));

  // "创建": the programme for 晚会 at the chosen time; a refusal is the root's toast.
  const struct {
    std::string status;
    std::string toast;
  } cases[] = {{"417", "设定的该时间段已被占用"}, {"416", "计划的起始时间太低"}};
  std::size_t sent = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.status);
    scheduleStatus = k.status;
    ASSERT_TRUE(driver->tap(*screen->createBtn()));
    ASSERT_TRUE(waitFor([&] { return requests("POST", userPath("/movie/schedule/9001")).size() == sent + 1; }));
    ++sent;
    const auto r = requests("POST", userPath("/movie/schedule/9001")).back();
    EXPECT_EQ(r.queryValue("video_id"), "v8");
    EXPECT_EQ(r.queryValue("start_time"), base::format("%.0f", wanted * 1000));
    EXPECT_TRUE(waitFor([&] { return toasted(k.toast); }));
    EXPECT_EQ(homeNavigation()->topViewController(), screen) << "the screen stays";
  }
}

}  // namespace
}  // namespace create_schedule_test
