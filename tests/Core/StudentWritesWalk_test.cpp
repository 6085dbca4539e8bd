// Two writes a student finishes in the real program, started headless as scripts/run starts it,
// each tapped from the home and looked at after a restart:
//   - 牵Ta手 -> 抛: a ball with an album photo and a typed text; 抛吧 lowers the keyboard and
//     raises the lucky-number card, a tap on the ball stops the number, 确定 sends the post,
//     and the next start lists it in 绣球宫;
//   - 活动天地 -> the singer contest -> 报名: 下一步 without a photo says why, then with the
//     camera's photo step two takes a typed declaration (a tap gives its box the keyboard) and
//     a song from the music library, and 发布 enrols: the hub comes back.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Graphics/Image.h"
#include "tests/support/ProgramWalk.h"

namespace student_writes_walk_test {
namespace {

// The first run's tips, left for good; then the pushed notices' strip has gone by.
constexpr const char* kFirstSteps = "tap-title 下次不再显示\nwait 8\n";
constexpr const char* kBallText = "我在图书馆等一个同样爱读书的你";

class StudentWritesWalkTest : public testsupport::ProgramWalkTest {};

TEST_F(StudentWritesWalkTest, AThrownBallStopsItsNumberIsSentAndShowsInTheBallPalace) {
  const std::string throwing = std::string(kFirstSteps) +
      "tap 25 42\ntap-title 娱乐休闲\ntap-title 牵Ta手\n"
      "# 抛, then the photo from the album, taken as it is\ntap 202 203\n"
      "tap-title 添加照片\ntap-title 从相册选取\ntap 120 85\ntap 160 542\n"
      "# the text box, typed into\ntap 160 330\ntype " + kBallText + "\nshot typed\n"
      "tap-title 抛吧\nshot rolling\n"
      "# the ball: its number stops\ntap 165 224\nawait-title 确定\nshot stopped\n"
      "tap-title 确定\nexpect-screen XiuqiuMapController\nwait 3\n";
  ASSERT_EQ(run("throw", throwing), 0) << text("throw");
  // The card rolls with the keyboard down: its "确定" (deep teal) shows where the keyboard stood.
  const auto rolling = gfx::Image::fromFile(png("throw", "rolling.png"));
  ASSERT_TRUE(rolling) << text("throw");
  const std::uint32_t done = rolling->pixelAt(250, 843) & 0xffffff;
  EXPECT_GT(done & 0xff, 0x80u) << std::hex << done << ": 确定 under no keyboard";
  EXPECT_LT(done >> 16, 0x60u) << std::hex << done;
  for (const char* refused : {"toast: 介绍内容", "toast: 请添加一张图片"})
    EXPECT_EQ(text("throw").find(refused), std::string::npos) << text("throw");

  ASSERT_EQ(run("palace", "wait 8\ntap 25 42\ntap-title 娱乐休闲\ntap-title 牵Ta手\n"
                          "# 接: the ball palace\ntap 79 325\nexpect-screen XiuqiuMainController\n"
                          "await-title " + std::string(kBallText) + "\nshot palace\n"),
            0)
      << text("palace");
}

TEST_F(StudentWritesWalkTest, TheSingerSignUpSaysWhatIsMissingAndIsFinished) {
  const std::string steps = std::string(kFirstSteps) +
      "tap-title 活动天地\ntap-title 校园歌手大赛投票\n"
      "# 报名\ntap 45 388\nexpect-screen SignUpSingerInformationController\n"
      "tap-title 下一步\n"
      "# the photo area, the camera's picture taken as it is\ntap 160 160\ntap-title 上传照片\ntap-title 拍照\n"
      "tap 160 542\nexpect-screen SignUpSingerInformationController\n"
      "tap-title 下一步\nexpect-screen SignUpSingerWorksController\n"
      "# the declaration box, tapped and typed into\ntap 160 150\ntype 我想用歌声为大家带来快乐\n"
      "tap-title 点击上传参赛歌曲\ntap-title 上传音乐\nawait-title 点击选歌\n"
      "# 选歌, the library's song, the pop-up's 发布\ntap 100 408\ntap-title 校园的早晨\ntap 230 408\n"
      "await-title 校园的早晨\nshot declared\n"
      "tap-title 发布\nexpect-screen SingerCompetitionMainController\n";
  ASSERT_EQ(run("signup", steps), 0) << text("signup");
  const std::string log = text("signup");
  EXPECT_NE(log.find("toast: 请选择图片或视频"), std::string::npos) << log;
  EXPECT_EQ(log.find("toast: 请填写参赛宣言"), std::string::npos) << log;
  EXPECT_EQ(log.find("toast: 请上传音乐"), std::string::npos) << log;
}

}  // namespace
}  // namespace student_writes_walk_test
