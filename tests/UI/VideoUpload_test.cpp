// The video upload form against the demo server: a name stops at fifty UTF-16 units; the start
// time is kept only when its period clashes with no stored programme of the user's channel
// (touching ends pass), and cancelling keeps the earlier choice; without a channel the time row
// is shut. Publishing sends one upload of the video and the cover as their own parts under a
// fresh UUID, no device path among the metadata, makes way for the my-videos list and, once
// the server has the video, asks for the programme at the chosen start; the root announces a
// refused programme. PNG "video-upload".
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include "Platform/Base/StdRegex.h"
#include <string>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Calendar.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextField.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "Toolkit/DateExtends.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Theater/Controllers/CreateLiveVIewController.h"
#include "UI/Theater/Controllers/VideoListViewController.h"
#include "UI/Theater/Views/VideoTimeSheet.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/TheaterUploadsSupport.h"

namespace video_upload_test {
namespace {

using base::Value;
using theater_uploads_support::kChannel;
using theater_uploads_support::serverProgramme;
using theater_uploads_support::serverVideo;

class VideoUploadTest : public theater_uploads_support::TheaterUploadsTest {
 protected:
  std::shared_ptr<CreateLiveVIewController> openForm() {
    auto form = base::make<CreateLiveVIewController>();
    homeNavigation()->pushViewController(form, false);
    settle();
    return form;
  }
  // What the picker hands over: a video with its thumbnail, or a picture.
  static std::string pictureFile(const std::string& name, const gfx::Color& color) {
    return theater_uploads_support::pictureFile(name, color);
  }
  std::string videoFile() {
    const std::string path = base::AppFolders::caches() + "/clip.3gp";
    EXPECT_TRUE(base::FileUtil::writeFile(path, "VIDEO-BYTES"));
    pictureFile("clip.3gp_thumbnail", gfx::Color::fromRGB255(40, 120, 200));
    return path;
  }
  // Confirms `start` in a newly opened time sheet; whether the sheet closed.
  bool confirmTime(CreateLiveVIewController& form, double start) {
    form.actionModifyVideoTime();
    settle();
    EXPECT_TRUE(form.actionSheet());
    if (!form.actionSheet()) return false;
    form.actionSheet()->datePicker().setDate(start);
    form.done();
    settle();
    return form.actionSheet() == nullptr;
  }
};

TEST_F(VideoUploadTest, NameStopsAtFiftyUnitsAndATimeIsKeptOnlyWithoutAClash) {
  auto form = openForm();
  EXPECT_EQ(form->channelId(), kChannel);

  // The name: fifty units are accepted, a paste that would make 51 is refused whole.
  ui::TextField& name = *form->videoName();
  name.becomeFirstResponder();
  EXPECT_TRUE(name.insertText(std::string(48, 'a') + "好"));
  EXPECT_FALSE(name.insertText("好好")) << "49 + 2 units";
  EXPECT_TRUE(toasted("节目名称最多50个字符"));
  EXPECT_TRUE(name.insertText("好"));
  EXPECT_EQ(base::utf16Length(name.text()), 50u);
  name.resignFirstResponder();

  // Without a video neither the cover nor the time row does more than tell so.
  form->actionAddVideoCover();
  form->actionModifyVideoTime();
  EXPECT_TRUE(toasted("请先添加视频"));
  EXPECT_TRUE(toasted("请先选择上传的视频!~"));
  EXPECT_FALSE(form->actionSheet());

  // A stored programme of the channel, from 20:00 to 20:30 tomorrow; a 90-second video.
  const double now = base::Clock::now();
  const double tomorrow = DateExtends::dateComponents(now + 86400).day;
  base::DateComponents c = DateExtends::dateComponents(now + 86400);
  c.hour = 20;
  c.minute = c.second = c.millisecond = 0;
  const double eight = *base::Calendar().dateFromComponents(c);
  const long long eightMs = static_cast<long long>(eight * 1000);
  const Value stored = serverVideo("v1", "旧片", 1800000, eightMs);
  storeProgrammes({serverProgramme("s1", stored, eightMs, eightMs + 1800000)});
  form = openForm();  // reads the channel's programmes when it opens
  ASSERT_EQ(form->scheduleListArr().size(), 1u);
  form->passSyncFile(videoFile(), 5, 90);

  // The sheet opens on now (earliest one minute ahead) over today's bar.
  form->actionModifyVideoTime();
  settle();
  ASSERT_TRUE(form->actionSheet());
  EXPECT_EQ(ui::AlertPresenter::currentAlert().get(), form->actionSheet());
  EXPECT_NEAR(*form->actionSheet()->datePicker().minimumDate(), now + 60, 1);
  EXPECT_EQ(form->actionSheet()->datePicker().datePickerMode(), ui::DatePicker::Mode::DateAndTime);
  // Moving the wheel to tomorrow redraws the bar with tomorrow's programme.
  form->actionSheet()->datePicker().step(ui::DatePicker::Field::Day, 1);
  EXPECT_EQ(form->actionSheet()->day(), tomorrow);
  EXPECT_EQ(form->actionSheet()->timeBarDic()["1200"].stringValue(), "30");
  form->cancelSelectTime();
  settle();
  EXPECT_FALSE(form->dateValue()) << "cancelling chose nothing";

  const struct {
    const char* what;
    double start;
    bool kept;
  } cases[] = {
      {"ends as the programme starts", eight - 90, true},
      {"starts as the programme ends", eight + 1800, true},
      {"overlaps its start", eight - 60, false},
      {"inside it", eight + 600, false},
  };
  double chosen = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    app.toasts.clear();
    const bool closed = confirmTime(*form, k.start);
    EXPECT_EQ(closed, k.kept);
    EXPECT_EQ(toasted(VideoTimeSheet::kClashText), !k.kept);
    if (k.kept) chosen = k.start;
    ASSERT_TRUE(form->dateValue());
    EXPECT_EQ(*form->dateValue(), chosen) << "a clash keeps the earlier choice";
    if (!closed) {
      form->cancelSelectTime();  // the sheet stayed up; cancelling keeps the earlier choice too
      settle();
      EXPECT_EQ(*form->dateValue(), chosen);
    }
  }
  EXPECT_EQ(form->showTime()->text(), DateExtends::parseDateWithFormat(chosen, "MM-dd HH:mm"));

  // Without a channel the time row is shut.
  setChannel("");
  auto channelless = openForm();
  EXPECT_FALSE(channelless->timeRow()->isEnabled());
  channelless->passSyncFile(videoFile(), 5, 90);
  channelless->actionModifyVideoTime();
  EXPECT_FALSE(channelless->actionSheet());
}

TEST_F(VideoUploadTest, PublishingUploadsVideoAndCoverAsPartsThenAsksForTheProgramme) {
  auto form = openForm();
  // Checks in order: a blank name and no video tell of the video.
  form->videoName()->setText("   ");
  form->publishSpace();
  EXPECT_TRUE(toasted("您还没有添加视频，亲~"));
  form->passSyncFile(videoFile(), 5, 90);
  form->publishSpace();
  EXPECT_TRUE(toasted("请填写节目名称~"));
  EXPECT_TRUE(requests("POST", userPath("/movie/video")).empty());

  // The cover row and the preview: the video's thumbnail, then the chosen cover.
  EXPECT_EQ(form->videoCoverView()->videoCoverPath(), form->fileContent()->itemURL + "_thumbnail");
  EXPECT_EQ(form->videoCoverLabel()->textLabel()->text(), "添加视频封面");
  const std::string cover = pictureFile("cover.png", gfx::Color::fromRGB255(230, 90, 60));
  form->passSyncFile(cover, 3, 0);
  EXPECT_EQ(form->videoCoverView()->videoCoverPath(), cover);
  EXPECT_EQ(form->videoCoverLabel()->textLabel()->text(), "重新选择视频封面");
  form->videoName()->setText("校园晚会");
  form->titleView()->setText("第一场");
  const double start = std::floor(base::Clock::now()) + 3600;
  ASSERT_TRUE(confirmTime(*form, start));

  auto shot = controls_test::renderScreen("video-upload");
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(40, 150, 240, 120), 230, 90, 60, 30)) << "the cover in the preview";
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(120, 480, 100, 50), 255, 255, 255, 40)) << "发布";

  app.toasts.clear();
  form->publishSpace();
  ASSERT_TRUE(waitFor([&] { return homeTopClass() == "VideoListViewController"; })) << "the list takes the form's place";
  ASSERT_TRUE(waitFor([&] { return !requests("POST", userPath("/movie/video")).empty(); }));
  const auto upload = requests("POST", userPath("/movie/video"))[0];
  ASSERT_TRUE(upload.part("json"));
  const Value json = base::Json::parse(upload.part("json")->content);
  EXPECT_TRUE(std::regex_match(json["id"].stringValue(),
                               std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
      << json["id"].stringValue();
  EXPECT_EQ(json["name"].stringValue(), "校园晚会");
  EXPECT_EQ(json["description"].stringValue(), "第一场");
  EXPECT_FALSE(json["cover"].isPresent()) << "no device path goes to the server";
  EXPECT_EQ(upload.body.find(base::AppFolders::caches()), std::string::npos);
  ASSERT_TRUE(upload.part("file"));
  EXPECT_EQ(upload.part("file")->content, "VIDEO-BYTES");
  ASSERT_TRUE(upload.part("cover"));
  EXPECT_EQ(upload.part("cover")->content.substr(1, 3), "PNG");

  // The server has it: the programme is asked for with the server's id and the chosen start.
  ASSERT_TRUE(waitFor([&] { return !requests("POST", userPath("/movie/schedule/9001")).empty(); }));
  const auto programme = requests("POST", userPath("/movie/schedule/9001"))[0];
  EXPECT_EQ(programme.queryValue("video_id"), "v900");
  EXPECT_EQ(programme.queryValue("start_time"), base::format("%.0f", start * 1000));
  EXPECT_TRUE(waitFor([&] { return toasted("上传视频成功"); }));
}

TEST_F(VideoUploadTest, ARefusedProgrammeIsTheRootsToastAndNoChannelAsksForNone) {
  const struct {
    std::string status;
    std::string toast;
  } cases[] = {{"417", "设定的该时间段已被占用"}, {"416", "计划的起始时间太低"}, {"413", "视频不存在或者已删除"}};
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.status);
    scheduleStatus = k.status;
    uploadedId = "v" + std::to_string(++n);
    auto form = openForm();
    form->passSyncFile(videoFile(), 5, 90);
    form->videoName()->setText("片");
    ASSERT_TRUE(confirmTime(*form, std::floor(base::Clock::now()) + 7200 * n));
    form->publishSpace();
    EXPECT_TRUE(waitFor([&] { return toasted(k.toast); }));
  }

  // A start time stored with a video while the user has no channel asks for no programme.
  const std::size_t asked = requests("POST", userPath("/movie/schedule/9001")).size();
  auto form = openForm();
  form->passSyncFile(videoFile(), 5, 90);
  form->videoName()->setText("片");
  ASSERT_TRUE(confirmTime(*form, std::floor(base::Clock::now()) + 7200 * 9));
  setChannel("");
  uploadedId = "v-last";
  const int stored = watch->count(kTaskMsgVideoStored);
  form->publishSpace();
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgVideoStored) > stored; }));
  settle(1);
  EXPECT_EQ(requests("POST", userPath("/movie/schedule/9001")).size(), asked);
  for (const auto& r : core.server().requests()) EXPECT_NE(r.path, userPath("/movie/schedule/")) << r.target;
}

}  // namespace
}  // namespace video_upload_test
