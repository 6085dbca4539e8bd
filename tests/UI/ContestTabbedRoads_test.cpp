// The tabbed contestant page and the photo manager against the demo server, as a user meets
// them: a visitor opening a player from the popular list, the contestant's own page with its
// upload choices, and the contestant's photos read page by page into the grid, with the
// refusal to delete them all and an upload cancelled on leaving. Each screen is rendered to PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/AnimatedImageView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinTitleButton.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/SingerCompetition/Controllers/SingerPhotoManageController.h"
#include "UI/SingerCompetition/Controllers/SingerRankViewController.h"
#include "UI/SingerCompetition/Controllers/TelecomUserDetailController.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/TelecomUserDetailHeader.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace contest_tabbed_roads_test {
namespace {

using base::Value;
using controls_test::probe;
constexpr const char* kZone = "72080";  // the 208 country zone of template 26; account 20001 plays in it

class ContestTabbedRoadsTest : public apptest::DemoAppTest {
 protected:
  // The popular list of the zone, on screen with its players.
  std::shared_ptr<SingerRankViewController> popularList() {
    auto zone = base::make<DMTelecomActivity>();
    zone->activity_id = kZone;
    zone->level = 4;
    zone->state = 7;
    zone->area_name = "全国赛区";
    auto screen = base::make<SingerRankViewController>();
    screen->initWithTelecomActivity(zone, 208, "26", SingerRankViewController::kPopular);
    app.navigation()->pushViewController(screen, false);
    EXPECT_TRUE(waitFor([&] { return !screen->singerArray().empty(); }));
    settle();
    return screen;
  }
  // The page a row of the list opens for a player who is not the viewer.
  std::shared_ptr<TelecomUserDetailController> openFromList() {
    auto list = popularList();
    std::size_t row = 0;
    while (row < list->singerArray().size() && list->singerArray()[row]->entity->user_id == "20001") ++row;
    EXPECT_LT(row, list->singerArray().size());
    if (row >= list->singerArray().size()) return nullptr;
    list->didSelectRowAtIndexPath(*list->loadMoreTableView(), ui::IndexPath(0, row));
    return topPage();
  }
  std::shared_ptr<TelecomUserDetailController> topPage() {
    std::shared_ptr<TelecomUserDetailController> page;
    EXPECT_TRUE(waitFor([&] {
      page = std::dynamic_pointer_cast<TelecomUserDetailController>(app.navigation()->topViewController());
      return page != nullptr;
    }));
    settle(1.0);
    return page;
  }
  static TelecomUserDetailHeader& headerOf(const TelecomUserDetailController& page) {
    return *dynamic_cast<TelecomUserDetailHeader*>(page.singerDetailHeader());
  }
  // A sample photo in the photo area, as the rotation shows one.
  static void showSamplePhoto(TelecomUserDetailController& page) {
    auto photo = gfx::Image::fromFile(std::string(std::getenv("TABRIN_SOURCE_DIR")) +
                                      "/tools/demo-server/fixtures/files/files/contest/p1.jpg");
    ASSERT_TRUE(photo);
    headerOf(page).updateWithImage(photo, false);
  }
  static gfx::Rect onScreen(const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); }
};

TEST_F(ContestTabbedRoadsTest, AVisitorSeesThePlayersLineCountersAndVisitorActions) {
  logIn("20001");
  auto page = openFromList();
  ASSERT_TRUE(page);
  auto& header = headerOf(*page);
  const auto& player = page->telecomUser();
  EXPECT_FALSE(page->editMode());
  EXPECT_EQ(header.voteCountLabel()->text(), std::to_string(player->vote_count) + "票");
  EXPECT_EQ(header.tabButton(1)->subtitleLabel()->text(), std::to_string(player->follow_count));
  EXPECT_EQ(header.actionButton(0)->titleForState(ui::kControlStateNormal), "投Ta票");
  EXPECT_EQ(header.currentTabIndex(), 0);
  showSamplePhoto(*page);
  settle(2.0);

  auto image = controls_test::renderScreen("contest-player-visitor");
  ASSERT_TRUE(image);
  // The works tab chosen in its own colour; the rule under the action row; the photo drawn.
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*header.tabButton(0)->titleLabel()), 215, 30, 52));
  EXPECT_FALSE(controls_test::hasInk(*image, onScreen(*header.tabButton(1)->titleLabel()), 215, 30, 52));
  const gfx::Rect photo = onScreen(*header.photoView());
  EXPECT_FALSE(probe(*image, photo.midX(), photo.minY() + photo.height() * 0.6).near(244, 244, 244, 3))
      << "the sample photo, not the empty grey";
  const gfx::Rect row = onScreen(*header.actionButton(1));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(row.minX() - 1, row.minY() + 19, 3, 12), 231, 224, 209, 10))
      << "the separator between the action buttons";
}

TEST_F(ContestTabbedRoadsTest, TheContestantsOwnPageOffersEveryKindOfUpload) {
  logIn("20001");
  // The contestant's own entry as a list hands it over.
  auto me = base::make<DMTelecomUser>();
  me->entity = UserInfo::userInfoWithUserID("20001", "演示同学甲", "/files/avatar_20001.jpg");
  me->activity_id = kZone;
  me->activity_type = 208;
  me->school_name = "演示大学";
  me->declaration = "每一首歌都唱给你听";
  me->vote_count = 128;
  me->follow_count = 6;
  me->gift_count = 2;
  me->leave_count = 3;
  me->image_count = 4;
  me->video_count = 1;
  me->music_count = 2;
  auto opened = std::dynamic_pointer_cast<BaseViewController>(
      base::Class::named("TelecomUserDetailController")->createInstance());
  ASSERT_TRUE(opened);
  opened->initWithJS(Value::dictionary({{"telecomUser", Value(std::static_pointer_cast<base::Object>(me))},
                                        {"activityID", Value(kZone)},
                                        {"activityTemplate", Value("26")}}));
  app.navigation()->pushViewController(opened, false);
  auto page = topPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(headerOf(*page).tabButton(0)->subtitleLabel()->text(), "7") << "photos, videos and songs";
  auto& header = headerOf(*page);
  ASSERT_TRUE(page->editMode());
  EXPECT_EQ(page->activityCapbility() & 0x1C00, 0x1C00);
  ASSERT_TRUE(header.editButton());
  showSamplePhoto(*page);
  settle(2.0);
  auto image = controls_test::renderScreen("contest-player-own");
  ASSERT_TRUE(image);
  const std::vector<std::string> own = {"一键拉票", "邀请粉丝", "上传作品", "人气指南"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(header.actionButton(i)->titleForState(ui::kControlStateNormal), own[i]);
    const gfx::Rect b = onScreen(*header.actionButton(i));
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(b.minX(), b.maxY() - 26, b.width(), 25), 117, 118, 130, 30))
        << own[i] << " has its title drawn";
  }

  tap(*header.actionButton(2));
  auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(sheet);
  std::vector<std::string> titles;
  for (int i = 0; i < sheet->numberOfButtons(); ++i) titles.push_back(sheet->buttonTitleAtIndex(i));
  EXPECT_EQ(titles, (std::vector<std::string>{"上传照片", "上传视频", "上传音乐", "上传语音", "取消"}));
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("取消"));
  settle();
  EXPECT_FALSE(page->presentedViewController());
}

TEST_F(ContestTabbedRoadsTest, TheContestantsPhotosFillTheGridAndAllOfThemCannotGo) {
  logIn("20001");
  auto screen = base::make<SingerPhotoManageController>();
  screen->initWithJS(Value::dictionary({{"activityID", Value(kZone)}, {"activityType", Value(208)}}));
  app.navigation()->pushViewController(screen, false);
  // Four photos and a video.
  ASSERT_TRUE(waitFor([&] { return screen->picArray().count() == 5; }));
  ASSERT_TRUE(waitFor([&] {
    for (std::size_t i = 0; i < 5; ++i)
      if (!screen->tileButton(i) || !screen->tileButton(i)->imageForState(ui::kControlStateNormal)) return false;
    return true;
  }));
  settle(8.0);  // the login's status-bar notice goes
  auto image = controls_test::renderScreen("contest-photo-manager");
  ASSERT_TRUE(image);
  for (std::size_t i = 0; i < 5; ++i) {
    const gfx::Rect tile = onScreen(*screen->tileButton(i));
    EXPECT_FALSE(probe(*image, tile.midX() + 20, tile.midY() + 20).near(255, 255, 255, 8)) << "thumbnail " << i;
  }
  ASSERT_TRUE(screen->addTile());

  // Every photo chosen: refused, nothing sent.
  screen->editMyPics();
  for (std::size_t i = 0; i < 5; ++i) screen->clickToDetailView(*screen->tileButton(i));
  core.server().clearRequests();
  screen->commitDelete();
  settle();
  EXPECT_TRUE(toasted("请确保至少有一张选手图片"));
  for (const auto& r : core.server().requests()) EXPECT_NE(r.method, "DELETE") << r.path;

  // An upload under way is cancelled on leaving and the screen goes.
  // The upload is held at the server, so it is still running when the user leaves.
  screen->backToSetting();
  const std::string picture = std::string(::testing::TempDir()) + "contest-upload.png";
  {
    gfx::ImageContext context(gfx::Size(24, 20), false, 1.0);
    context.setFillColor(gfx::Color::fromRGB255(90, 140, 200));
    context.fillRect(gfx::Rect(0, 0, 24, 20));
    ASSERT_TRUE(context.writePng(picture));
  }
  core.server().holdReplies(demo::DemoServer::Host::Api, "POST", "/{uid}/file");
  screen->sendPhotoWithFilePath(picture, 3);
  Global::sendMessageToControllers(54, 42, Value::dictionary({{"_job_task_id", Value("no-such-task")}}));
  // No settling while the reply is held: a settle waits out the request's own time limit.
  screen->backToSetting();
  ASSERT_TRUE(waitFor([] { return ui::AlertPresenter::currentAlert() != nullptr; }));
  EXPECT_EQ(dismissAlert("取消上传"), "您确定要取消上传吗？");
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != screen; }));
  EXPECT_FALSE(screen->uploading());
  core.server().releaseHeldReplies();
}

}  // namespace
}  // namespace contest_tabbed_roads_test
