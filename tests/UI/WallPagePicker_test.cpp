// The wallpaper picker against the demo download host: the tiles' marks from the student's
// cover number and the files on the device, a choice sending the cover number, the read-back
// closing the picker, a download with its progress, a download cut halfway keeping nothing,
// and a render with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <cstdlib>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Controllers/WallPagePickController.h"
#include "UI/Space/Views/WallPageCell.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tools/demo-server/DemoServer.h"

namespace wall_page_picker_test {
namespace {

using base::Value;
using demo::DemoReply;
using demo::DemoServer;
using Host = demo::RecordedRequest::Host;

class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
};

std::string fixtureWallpaper(int index) {
  return std::string(std::getenv("TABRIN_SOURCE_DIR")) +
         "/tools/demo-server/fixtures/files/com.quadhaven.campus/cover/image_cover_big_" +
         std::to_string(index + 7);
}

class WallPagePickerTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    server_ = std::make_unique<DemoServer>(options);
    ASSERT_TRUE(server_->start());
    base::Settings::set("download_host", Value(server_->downloadBase()));
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", Value("20001")}}));
    setCover("15");
  }
  void TearDown() override {
    picker_.reset();
    FrameworkTest::TearDown();
    server_->stop();
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary());
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary());
  }
  void setCover(const std::string& cover) {
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", Value("20001")}, {"coverResId", Value(cover)}}));
  }
  // Wallpapers 0 and 1 are on the device already.
  void placeWallpapers() {
    for (int i : {0, 1})
      ASSERT_TRUE(base::FileUtil::copyItem(fixtureWallpaper(i),
                                           WallPagePickController::wallPagePathForIndex(i)));
  }
  void open() {
    show(root_);
    picker_ = base::make<WallPagePickController>();
    nav_->pushViewController(picker_, false);
    settle();
    // The bus is ours from here on, whatever the session set up meanwhile.
    Global::registerMessageHandle(bus_);
  }
  WallPageCell& tile(int i) { return *picker_->wallPageCellForIndex(i); }
  std::string mark(int i) {
    auto* strip = tile(i).accecoryView();
    if (!strip || !strip->superview()) return "";
    if (auto* label = dynamic_cast<ui::Label*>(strip)) return label->text();
    return "check";
  }

  std::unique_ptr<DemoServer> server_;
  std::shared_ptr<Bus> bus_;
  std::shared_ptr<WallPagePickController> picker_;
};

TEST_F(WallPagePickerTest, MarksChoiceAndReadBack) {
  placeWallpapers();
  open();
  ASSERT_EQ(picker_->tilesView()->subviews().size(), 8u);
  struct Case { int index; std::string mark; gfx::Rect frame; };
  const Case cases[] = {{0, "", gfx::Rect(0, 0, 152, 97)},       {1, "", gfx::Rect(157, 0, 152, 97)},
                        {2, "check", gfx::Rect(0, 102, 152, 97)}, {3, "下载", gfx::Rect(157, 102, 152, 97)},
                        {6, "下载", gfx::Rect(0, 306, 152, 97)},  {7, "", gfx::Rect(157, 306, 152, 97)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(mark(c.index), c.mark);
    EXPECT_EQ(tile(c.index).frame(), c.frame);
    EXPECT_EQ(tile(c.index).tag(), 2000 + c.index);
  }
  EXPECT_EQ(picker_->selectedIndex(), 2);
  const gfx::Rect strip = tile(2).accecoryView()->frame();
  EXPECT_EQ(strip, gfx::Rect(0, 77, 152, 20));

  // The tile in use sends nothing; another present tile sends its cover number.
  picker_->actionCellSelected(tile(2));
  EXPECT_TRUE(bus_->sent.empty());
  picker_->actionCellSelected(tile(0));
  ASSERT_EQ(bus_->sent.size(), 1u);
  EXPECT_EQ(bus_->sent[0].first, kTaskMsgUpdateStudent);
  EXPECT_EQ(base::Json::write(bus_->sent[0].second), R"({"coverResId":"13"})");
  EXPECT_EQ(mark(0), "check");
  EXPECT_EQ(mark(2), "");
  EXPECT_EQ(picker_->selectedIndexBackup(), 2);
  EXPECT_TRUE(picker_->updating());

  // Somebody else's record read back changes nothing; the user's own closes the picker.
  picker_->handleMessage(kTaskMsgReadStudentAsync, 0,
                         Value::array({Value::dictionary({{"_student_user_id", Value("20002")}})}));
  settle();
  EXPECT_EQ(nav_->viewControllers().size(), 2u);
  picker_->handleMessage(kTaskMsgReadStudentAsync, 0,
                         Value::array({Value::dictionary({{"_student_user_id", Value("20001")}})}));
  settle();
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
  EXPECT_FALSE(picker_->updating());

  // A cover number outside 13 to 19 marks no tile.
  setCover("25");
  auto other = base::make<WallPagePickController>();
  other->loadViewIfNeeded();
  EXPECT_EQ(other->selectedIndex(), -1);
  for (int i = 0; i < 7; ++i) EXPECT_NE(other->wallPageCellForIndex(i)->status(), WallPageCell::kInUse);
}

TEST_F(WallPagePickerTest, DownloadsFromTheHostAndKeepsNoHalfFile) {
  open();
  // A stock tile not on the device downloads without being chosen.
  picker_->actionCellSelected(tile(3));
  EXPECT_EQ(picker_->downloadingIndex(), 3);
  EXPECT_EQ(picker_->progressHUB()->labelText(), "正在下载...");
  ASSERT_TRUE(env_.runUntil([&] { return tile(3).status() == WallPageCell::kPlain; }));
  EXPECT_EQ(base::FileUtil::readFile(WallPagePickController::wallPagePathForIndex(3)),
            base::FileUtil::readFile(fixtureWallpaper(3)));
  EXPECT_EQ(picker_->progressHUB()->detailsLabelText(), "100%");
  EXPECT_TRUE(bus_->sent.empty());
  bool fetched = false;
  for (const auto& r : server_->requests())
    fetched |= r.host == Host::Download && r.path == "/com.quadhaven.campus/cover/image_cover_big_10";
  EXPECT_TRUE(fetched);
  // One more tap chooses it: cover number 16.
  picker_->actionCellSelected(tile(3));
  ASSERT_EQ(bus_->sent.size(), 1u);
  EXPECT_EQ(base::Json::write(bus_->sent[0].second), R"({"coverResId":"16"})");

  // Progress is shown in whole percent.
  net::HttpRequest request("http://127.0.0.1/x");
  picker_->downloadingWithRequest(request, 0.456f);
  EXPECT_EQ(picker_->progressHUB()->detailsLabelText(), "46%");

  // A download cut halfway: "载入失败!", the tile still "下载", no file and no part of one.
  server_->addRoute(Host::Download, "GET", "/com.quadhaven.campus/cover/image_cover_big_11",
                    [](const demo::RecordedRequest&, const DemoServer::Params&) {
                      DemoReply reply = DemoReply::text(200, std::string(4000, 'w'));
                      reply.contentType = "image/jpeg";
                      reply.dribbleSeconds = 0.005;
                      return reply;
                    }, false);
  const std::string path = WallPagePickController::wallPagePathForIndex(4);
  picker_->actionCellSelected(tile(4));
  // Cut once the answer has begun to come (its first progress report).
  ASSERT_TRUE(env_.runUntil([&] { return !picker_->progressHUB()->detailsLabelText().empty() &&
                                         picker_->progressHUB()->detailsLabelText() != "100%" &&
                                         picker_->progressHUB()->detailsLabelText() != "46%"; }));
  server_->stop();
  ASSERT_TRUE(env_.runUntil([&] { return picker_->progressHUB()->labelText() == "载入失败!"; }))
      << picker_->progressHUB()->labelText() << " " << picker_->progressHUB()->detailsLabelText() << " " << tile(4).status() << " " << base::FileUtil::exists(path);
  EXPECT_EQ(picker_->progressHUB()->mode(), ui::ProgressHUD::Mode::CustomView);
  EXPECT_EQ(mark(4), "下载");
  EXPECT_FALSE(base::FileUtil::exists(path));
  EXPECT_FALSE(base::FileUtil::exists(path + ".tmp"));
  EXPECT_TRUE(tile(4).superview()->superview()->isUserInteractionEnabled());
}

TEST_F(WallPagePickerTest, OwnPictureSheetUploadAndRender) {
  placeWallpapers();
  open();
  picker_->actionCellSelected(tile(7));
  ASSERT_TRUE(picker_->actionSheet());
  picker_->clickedButtonAtIndex(*picker_->actionSheet(), picker_->actionSheet()->cancelButtonIndex());
  EXPECT_TRUE(bus_->sent.empty());
  picker_->passSyncFile("/tmp/cover.jpg", 3, 0);
  ASSERT_EQ(bus_->sent.size(), 1u);
  EXPECT_EQ(bus_->sent[0].first, kTaskMsgUploadWallPage);
  EXPECT_EQ(bus_->sent[0].second.stringValue(), "/tmp/cover.jpg");
  // A failed upload is claimed (and told to the user); a successful one passes on.
  EXPECT_TRUE(picker_->handleMessage(kTaskMsgUploadWallPage, 1, Value()));
  EXPECT_FALSE(picker_->handleMessage(kTaskMsgUploadWallPage, 0, Value()));

  picker_->actionSheet()->dismissWithClickedButtonIndex(picker_->actionSheet()->cancelButtonIndex(), false);
  settle();
  auto image = controls_test::render(*picker_->view(), "wallpaper-picker");
  ASSERT_TRUE(image);
  auto at = [&](int i, double x, double y) {
    const gfx::Rect r = tile(i).convertRectToView(tile(i).bounds(), picker_->view().get());
    return controls_test::probe(*image, r.x() + x, r.y() + y);
  };
  // Tile 2 in use: its strip's blue; tile 3 not on the device: the dark "下载" strip over green.
  EXPECT_TRUE(at(2, 4, 90).near(140, 207, 222, 12)) << at(2, 4, 90);
  EXPECT_TRUE(at(3, 4, 90).r < 110) << at(3, 4, 90);
  // Tile 1's pink thumbnail above its (absent) strip.
  EXPECT_TRUE(at(1, 20, 20).near(0xe8, 0x60, 0x8a, 40)) << at(1, 20, 20);
}

}  // namespace
}  // namespace wall_page_picker_test
