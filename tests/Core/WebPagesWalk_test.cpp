// Web pages in the real program, started headless as scripts/run starts it: the pages are drawn
// by the engine into the app's own PNGs, and a user's taps, drags and typing reach them.
//   - 趣味测试 -> 立即测试: the test page (its orange title drawn), scrolled to its end by a
//     drag, its three questions answered by taps and sent, the conclusion screen reached;
//   - 账号绑定 -> 腾讯: the service's sign-in page on the API host over HTTPS, its fields typed
//     into through the app's keyboard, the grant redirected back: "绑定成功".
//   - the cloud screen: a cloud picture lifted by a long press and dropped on the phone side is
//     downloaded into Documents;
//   - 学友圈 -> 邀请腾讯、新浪、人人好友: the Sina tab bound through the in-app sign-in, its
//     friends listed with their pictures over two pages, one invited with a post, and still
//     invited when the screen is opened again;
//   - 活动天地 -> 歌手大赛 -> 开始游戏: the balloon game started, its balloons popped by taps, its
//     score posted when its time runs out and the ranking read, the student's own row in it;
//   - 新人宝典 -> 校园服务台: the campus page on the API host lists activities through the
//     bridge's reads, signs up through its writes (the singer contest on the contest's own
//     form: its row opens the contest's home), and opens cloud storage ("module=") and the
//     page screen with its guide ("json="), whose own link opens cloud storage again; its
//     最近访客 opens the visitors' screen with the number of visits the page read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include "Platform/Base/StdRegex.h"
#include <string>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Image.h"
#include "tests/support/ProgramWalk.h"

namespace web_pages_walk_test {
namespace {

namespace fs = std::filesystem;

// The first run's tips, left for good.
constexpr const char* kSkipTips = "tap-title 下次不再显示\n";
// 趣味测试 -> 立即测试, the page dragged to its end, the first answer of each question and the
// button: the test's conclusion.
constexpr const char* kFunTest =
    "tap 25 42\ntap-title 娱乐休闲\ntap-title 趣味测试\n"
    "# 立即测试\ntap 157 402\nshot funtest-page\n"
    "drag 160 500 160 100\ndrag 160 500 160 100\n"
    "tap 41 115\ntap 41 260\ntap 41 406\nshot funtest-answered\ntap 160 529\n"
    "expect-screen GameTestShareController\nshot funtest-conclusion\n";

class WebPagesWalkTest : public testsupport::ProgramWalkTest {
 protected:
  // The PNG of a run whose name ends with `suffix` ("" when none).
  std::string png(const std::string& name, const std::string& suffix) const {
    for (const auto& entry : fs::directory_iterator(dir_ + "/" + name)) {
      const std::string file = entry.path().string();
      if (file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
        return file;
    }
    return {};
  }
};

// Pixels near `rgb` in the page's part of the screen (below the title bar).
int pixelsLike(const gfx::Image& picture, unsigned rgb) {
  int n = 0;
  for (int y = 170; y < 1130; y += 2) {
    for (int x = 0; x < 640; x += 2) {
      const unsigned p = picture.pixelAt(x, y);
      auto near = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) < 24; };
      n += near((p >> 16) & 0xff, (rgb >> 16) & 0xff) && near((p >> 8) & 0xff, (rgb >> 8) & 0xff) &&
           near(p & 0xff, rgb & 0xff);
    }
  }
  return n;
}

TEST_F(WebPagesWalkTest, AFunTestIsTakenToItsConclusionInsideTheApp) {
  ASSERT_EQ(run("fun", std::string(kSkipTips) + kFunTest), 0) << text("fun");
  const auto page = gfx::Image::fromFile(png("fun", "funtest-page.png"));
  ASSERT_TRUE(page) << text("fun");
  // The test's title in the page's orange, and its white page: the page is drawn.
  EXPECT_GT(pixelsLike(*page, 0xd35400), 200);
  EXPECT_GT(pixelsLike(*page, 0xffffff), 20000);
  // Each answer's radio button shows checked in the page's blue.
  const auto answered = gfx::Image::fromFile(png("fun", "funtest-answered.png"));
  ASSERT_TRUE(answered);
  EXPECT_GT(pixelsLike(*answered, 0x3b82f6) + pixelsLike(*answered, 0x1a73e8) + pixelsLike(*answered, 0x4285f4), 0);
  EXPECT_NE(text("fun").find("GameTestShareController"), std::string::npos);
}

TEST_F(WebPagesWalkTest, AnOutsideAccountIsBoundInAppAndTheSharePadPostsToIt) {
  const std::string steps = std::string(kSkipTips) +
      "tap 25 42\ntap-title 用户服务\ntap-title 账号绑定\nshot unbound\n"
      "# 腾讯, then its panel\ntap 55 110\ntap 160 300\n"
      "expect-screen WeiboAuthorizeController\nshot signin\n"
      "# the page's account row, its password row, then its button\n"
      "tap 160 170\ntype 10009\ntap 160 224\ntype qq-kiwi-99\nshot typed\n"
      "tap 160 278\nexpect-screen AccountBindController\nshot bound\nback\n" +
      kFunTest + "tap-title 立即分享结果\n# the pad's 腾讯微博\ntap 160 310\nshot shared\n";
  ASSERT_EQ(run("bind", steps), 0) << text("bind");
  const std::string log = text("bind");
  const auto bound = log.find("toast: 绑定成功");
  EXPECT_NE(bound, std::string::npos) << log;
  // The service's stand-in takes a post only with the token the sign-in granted for that
  // account: the post went out with the bound account's grant and arrived.
  EXPECT_NE(log.find("toast: 成功分享到腾讯微博", bound == std::string::npos ? 0 : bound), std::string::npos) << log;
  // The binding screen offers only what is not bound: its tabs were 腾讯, 新浪 and 人人 (the
  // selected first tab's orange bar a third of the strip), now 新浪 and 人人 (half of it).
  const auto before = gfx::Image::fromFile(png("bind", "unbound.png"));
  const auto after = gfx::Image::fromFile(png("bind", "bound.png"));
  ASSERT_TRUE(before && after) << log;
  auto selectedBar = [](const gfx::Image& picture) {
    int n = 0;
    for (int x = 0; x < 640; ++x) n += (picture.pixelAt(x, 265) & 0xffffff) == 0xf08a24;
    return n;
  };
  EXPECT_NEAR(selectedBar(*before), 640 / 3, 20);
  EXPECT_NEAR(selectedBar(*after), 640 / 2, 20);
  const auto signin = gfx::Image::fromFile(png("bind", "signin.png"));
  ASSERT_TRUE(signin);
  EXPECT_GT(pixelsLike(*signin, 0xffffff), 20000) << "the sign-in page is drawn";
}

// Pixels of the rectangle (in PNG pixels) near `rgb`, and those of strong colour.
struct RectInk {
  int like = 0;
  int coloured = 0;
};
RectInk inkIn(const gfx::Image& picture, int x0, int y0, int x1, int y1, unsigned rgb) {
  RectInk ink;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const unsigned p = picture.pixelAt(x, y);
      const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      auto near = [](int a, int c) { return std::abs(a - c) < 24; };
      ink.like += near(r, (rgb >> 16) & 0xff) && near(g, (rgb >> 8) & 0xff) && near(b, rgb & 0xff);
      ink.coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60;
    }
  }
  return ink;
}

TEST_F(WebPagesWalkTest, AStudentInvitesALinkedAccountsFriendFromTheFindFriendHome) {
  const std::string steps = std::string(kSkipTips) +
      "tap 25 42\ntap-title 学友圈\nexpect-screen FindFriendController\n"
      "tap-title 邀请腾讯、新浪、人人好友\nexpect-screen WeiBoFriendController\nshot unbound\n"
      "# the Sina tab's bind picture, then the service's sign-in form in the app\ntap 160 275\n"
      "expect-screen WeiboAuthorizeController\n"
      "tap 160 170\ntype apple@demo.example\ntap 160 224\ntype sina-apple-11\ntap 160 278\n"
      "expect-screen WeiBoFriendController\nawait-title 演示微友甲子\nwait 1\nshot listed\n"
      "# the first row's invite button\ntap 268 175\nwait 1\n"
      "drag 160 500 160 100\ndrag 160 500 160 100\ndrag 160 500 160 100\ndrag 160 500 160 100\n"
      "# the last friend comes with the second page\nawait-title 演示微友丁亥\n"
      "back\ntap-title 邀请腾讯、新浪、人人好友\nawait-title 演示微友甲子\nwait 1\nshot again\n";
  ASSERT_EQ(run("invite", steps), 0) << text("invite");
  const std::string log = text("invite");
  const auto bound = log.find("toast: 绑定成功");
  ASSERT_NE(bound, std::string::npos) << log;
  EXPECT_NE(log.find("toast: 成功分享到新浪微博", bound), std::string::npos) << log;
  const auto unbound = gfx::Image::fromFile(png("invite", "unbound.png"));
  const auto listed = gfx::Image::fromFile(png("invite", "listed.png"));
  const auto again = gfx::Image::fromFile(png("invite", "again.png"));
  ASSERT_TRUE(unbound && listed && again) << log;
  // Rows are 120 pixels high from y 290: the avatar at x 44-132, the invite button at 505-567.
  constexpr unsigned kInviteBlue = 0x1fb5c9;
  auto avatar = [](const gfx::Image& picture, int row) { return inkIn(picture, 44, 300 + 120 * row, 132, 388 + 120 * row, 0); };
  auto button = [](const gfx::Image& picture, int row) {
    return inkIn(picture, 505, 320 + 120 * row, 567, 382 + 120 * row, kInviteBlue);
  };
  EXPECT_EQ(button(*unbound, 0).like, 0) << "no friends before the binding";
  // The friends' pictures from the outside service (the fifth has none: the placeholder).
  EXPECT_GT(avatar(*listed, 0).coloured, 1500);
  EXPECT_GT(avatar(*listed, 1).coloured, 1500);
  EXPECT_LT(avatar(*listed, 4).coloured, 100);
  // The first friend could be invited; opened again, the list says the invitation went out.
  EXPECT_GT(button(*listed, 0).like, 300);
  EXPECT_EQ(button(*again, 0).like, 0);
  EXPECT_GT(button(*again, 1).like, 300);
  EXPECT_EQ(button(*again, 2).like, 0) << "the third was invited before";
}

TEST_F(WebPagesWalkTest, TheCloudScreensDragDownloadsAFileIntoDocuments) {
  const std::string steps = std::string(kSkipTips) +
      "open StorageContainerController\nawait-title 窗口的小狗.jpg\n"
      "# the cloud strip turned by one tile: its folder 校园风光 in the middle, the picture beside it\n"
      "drag 250 205 120 205\n"
      "# the picture held, then dropped on the phone side (its current folder, Documents)\n"
      "drag 250 200 60 440 1\nwait 5\nshot downloaded\n";
  ASSERT_EQ(run("cloud", steps), 0) << text("cloud");
  const auto downloaded = base::FileUtil::readFile(dir_ + "/root/Documents/窗口的小狗.jpg");
  const char* source = std::getenv("TABRIN_SOURCE_DIR");
  const auto original =
      base::FileUtil::readFile(std::string(source ? source : ".") + "/tools/demo-server/fixtures/files/cloud/photos/club_photo.jpg");
  ASSERT_TRUE(downloaded && original) << text("cloud");
  EXPECT_EQ(*downloaded, *original);
}

TEST_F(WebPagesWalkTest, TheBallTossGuideAndARulesPageScrolledToItsEnd) {
  const std::string steps =
      std::string(kSkipTips) +
      "tap 25 42\ntap-title 娱乐休闲\ntap-title 牵Ta手\ntap-title 攻略\n"
      "expect-screen HelpInfoWebContainer\nshot guide\nback\nback\n"
      "tap 25 42\ntap-title 用户服务\ntap-title 新人宝典\nshot rules-top\n"
      "drag 160 500 160 100\ndrag 160 500 160 100\ndrag 160 500 160 100\n"
      "drag 160 500 160 100\ndrag 160 500 160 100\ndrag 160 500 160 100\nshot rules-end\n";
  ASSERT_EQ(run("guides", steps), 0) << text("guides");
  // The guide's red heading and its brown section titles: the page's text is drawn.
  const auto guide = gfx::Image::fromFile(png("guides", "guide.png"));
  ASSERT_TRUE(guide) << text("guides");
  EXPECT_GT(pixelsLike(*guide, 0xc0504d), 200);
  EXPECT_GT(pixelsLike(*guide, 0x8a5a2b), 100);
  // The rules page opens on its green title; at its end the yellow closing note shows instead.
  const auto top = gfx::Image::fromFile(png("guides", "rules-top.png"));
  const auto end = gfx::Image::fromFile(png("guides", "rules-end.png"));
  ASSERT_TRUE(top && end) << text("guides");
  EXPECT_GT(pixelsLike(*top, 0x2e8b57), 200);
  EXPECT_EQ(pixelsLike(*top, 0xf6d365), 0);
  EXPECT_EQ(pixelsLike(*end, 0x2e8b57), 0);
  EXPECT_GT(pixelsLike(*end, 0xf6d365), 3000);
}

TEST_F(WebPagesWalkTest, AnActivityGameIsPlayedToItsScoreThroughThePageBridge) {
  // The page: its button under a field of three rows of three balloons.
  const std::string popEveryBalloon =
      "tap 70 206\ntap 160 206\ntap 250 206\ntap 70 296\ntap 160 296\ntap 250 296\n"
      "tap 70 386\ntap 160 386\ntap 250 386\n";
  const std::string steps = std::string(kSkipTips) +
      "tap-title 活动天地\ndrag 160 500 160 100\ntap-title 演示大学第十届校园歌手大赛\n"
      "# 开始游戏\ntap 187 335\nexpect-screen GameActivityController\nwait 1\nshot game\n"
      "# the page's 开始游戏, then every balloon popped\ntap 160 464\nwait 1\n" + popEveryBalloon +
      "shot playing\n# the twenty seconds run out: the score is posted and the ranking read\nwait 21\nshot ended\n";
  ASSERT_EQ(run("game", steps), 0) << text("game");
  const auto game = gfx::Image::fromFile(png("game", "game.png"));
  const auto playing = gfx::Image::fromFile(png("game", "playing.png"));
  const auto ended = gfx::Image::fromFile(png("game", "ended.png"));
  ASSERT_TRUE(game && playing && ended) << text("game");
  constexpr unsigned kButton = 0xd2542c, kPanel = 0xffffff, kScoreBlue = 0x1565c0, kOwnRow = 0xffcf70;
  // Before the start: the page's head and button, the ranking of the sample students' games over
  // the field, no score and no row of the student's own.
  EXPECT_GT(pixelsLike(*game, kButton), 8000);
  EXPECT_GT(pixelsLike(*game, kPanel), 10000);
  EXPECT_EQ(pixelsLike(*game, kScoreBlue) + pixelsLike(*game, kOwnRow), 0);
  // Playing: the panel is gone from the field.
  EXPECT_LT(pixelsLike(*playing, kPanel) * 2, pixelsLike(*game, kPanel));
  // The end: the score of the pops (blue; a game without one is grey), with the best, and the
  // student's own row in the ranking.
  EXPECT_GT(pixelsLike(*ended, kScoreBlue), 1500);
  EXPECT_GT(pixelsLike(*ended, kOwnRow), 1000);
}

TEST_F(WebPagesWalkTest, TheCampusServicePageReadsAndWritesThroughTheBridgeAndOpensScreens) {
  const std::string toCampus = "tap 25 42\ntap-title 用户服务\ntap-title 新人宝典\n# 校园服务台\ntap 160 297\nwait 2\n";
  const std::string steps = std::string(kSkipTips) + toCampus +
      "shot campus\n# the singer contest's 报名: its own form, on the contest's home (opened on the home)\n"
      "tap 255 204\nexpect-screen SingerCompetitionMainController\nback\n" + toCampus +
      "# the second activity's 报名\ntap 255 260\nwait 2\nshot signed\n"
      "# 我的云存储\ntap 160 440\nexpect-screen StorageContainerController\nshot storage\nback\n" +
      toCampus + "# at the page's end: 校园生活指南\ndrag 160 500 160 200\nwait 1\ntap 160 432\n"
      "expect-screen WebPageController\nshot guide\n# 打开我的云存储\ntap 160 325\n"
      "expect-screen StorageContainerController\n";
  ASSERT_EQ(run("campus", steps), 0) << text("campus");
  const auto campus = gfx::Image::fromFile(png("campus", "campus.png"));
  const auto signed_ = gfx::Image::fromFile(png("campus", "signed.png"));
  const auto guide = gfx::Image::fromFile(png("campus", "guide.png"));
  ASSERT_TRUE(campus && signed_ && guide) << text("campus");
  constexpr unsigned kJoinOrange = 0xe67e22, kJoinedGrey = 0x7f8c8d, kNoteGreen = 0x27ae60, kGuidePurple = 0x6b4f9e;
  // The list the page read: a 报名 button a row; nothing signed up yet.
  EXPECT_GT(pixelsLike(*campus, kJoinOrange), 3000);
  EXPECT_EQ(pixelsLike(*campus, kNoteGreen), 0);
  // The write's answer: the green note, and the list read again with the second row's 退出.
  EXPECT_GT(pixelsLike(*signed_, kNoteGreen), 6000);
  EXPECT_GT(pixelsLike(*signed_, kJoinedGrey), pixelsLike(*campus, kJoinedGrey) + 1000);
  EXPECT_LT(pixelsLike(*signed_, kJoinOrange), pixelsLike(*campus, kJoinOrange));
  // The guide in the page screen: its purple title and button.
  EXPECT_GT(pixelsLike(*guide, kGuidePurple), 5000);
  EXPECT_FALSE(png("campus", "storage.png").empty());
}

// 最近访客 on the campus page reads the visits through the bridge and opens the visitors' screen
// with their number over its list, as the home's figure opens it (the sample account's 26).
TEST_F(WebPagesWalkTest, TheCampusPagesVisitorsLinkCountsTheVisitsItLists) {
  const std::string steps = std::string(kSkipTips) +
      "tap 25 42\ntap-title 用户服务\ntap-title 新人宝典\n# 校园服务台\ntap 160 297\nwait 2\n"
      "# 最近访客\ntap 160 478\nexpect-screen VisitorContainerController\nawait-title 共有26次访问\nshot visitors\n";
  ASSERT_EQ(run("visitors", steps), 0) << text("visitors");
  EXPECT_FALSE(png("visitors", "visitors.png").empty());
}

TEST_F(WebPagesWalkTest, TheGuidancePageShowsAfterALoginWhoseReplyNamesOne) {
  ASSERT_EQ(run("first", kSkipTips), 0) << text("first");
  // The next start logs the stored account in from the root: its navigation reply names the
  // download host's guidance page, which shows once it has loaded.
  ASSERT_EQ(run("again", "expect-screen GuidanceViewController\nshot guidance\n", {"TABRIN_DEMO_GUIDANCE=on"}), 0)
      << text("again");
  const auto guidance = gfx::Image::fromFile(png("again", "guidance.png"));
  ASSERT_TRUE(guidance) << text("again");
  EXPECT_GT(pixelsLike(*guidance, 0x2f6fb0), 100000) << "the page's blue over the screen";
  EXPECT_GT(pixelsLike(*guidance, 0xffffff), 500) << "its white welcome";
}

}  // namespace
}  // namespace web_pages_walk_test
