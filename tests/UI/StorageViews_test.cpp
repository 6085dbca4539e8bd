// The storage screen's file tile and new-folder alert. The tile: its name label, transfer mark
// and video mark placed on the tile, the marks by status (101 upload, 102 download, anything else
// none), and a reused tile that keeps nothing of its earlier row. The alert: its field and
// disabled confirm button, the table of names that enable confirm (16 GB 18030 bytes at most, not
// blank, no folder of the same name in the strip, compared as typed and case-sensitively), the
// GB 18030 byte count itself, the raise on show and the answer's buttons. PNGs of tiles and of
// the alert.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextEncoding.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TouchDriver.h"
#include "UI/Common/Views/TSAlertOverlayWindow.h"
#include "UI/Storage/Views/SyncFileButton.h"
#include "UI/Storage/Views/UINewFolderAlertView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace storage_views_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// An empty status leaves the key out of the row altogether, so the "" cases below test a row
// without a status, not one holding an empty text. The type goes in as decimal text, as the status
// does.
Value row(const std::string& name, int type, const std::string& status) {
  auto r = Value::dictionary({{"_sync_files_name", name}, {"_sync_files_type", std::to_string(type)}});
  if (!status.empty()) r.set("_sync_files_status", status);
  return r;
}

std::string L(const char* key) { return base::Bundle::localizedString(key); }

class StorageViewsTest : public controls_test::ControlsTest {
 protected:
  // The expected figures below follow from this one size: the centre is 91.2 / 2 = 45.6 by 74.4 /
  // 2 = 37.2, and the 17.5 by 13 corner mark starts at 73.7, 61.4.
  std::shared_ptr<SyncFileButton> tile(double x = 0, double y = 0) {
    return SyncFileButton::create(gfx::Rect(x, y, 91.2, 74.4));
  }
};

TEST_F(StorageViewsTest, TilePlacesItsNameAndMarksAroundItself) {
  auto t = tile();
  // The label starts at the tile's own height, so it lies wholly below the tile's bounds: a holder
  // must leave 20 more points there, and a tile that clipped to its bounds would lose its name.
  EXPECT_EQ(t->fileName().frame(), gfx::Rect(0, 74.4, 91.2, 20));
  EXPECT_TRUE(t->fileName().adjustsFontSizeToFitWidth());
  EXPECT_EQ(t->fileName().textAlignment(), gfx::TextAlignment::Center);
  EXPECT_DOUBLE_EQ(t->fileName().font().pointSize(), 12);
  const gfx::Rect bottom = t->bottomIcon().frame();
  // Compared with a tolerance because 91.2 and 74.4 have no exact binary form, so the same corner
  // reached by another order of sums may differ in the last digits.
  EXPECT_NEAR(bottom.minX(), 91.2 - 17.5, 1e-9);
  EXPECT_NEAR(bottom.minY(), 74.4 - 13, 1e-9);
  EXPECT_EQ(bottom.size, gfx::Size(17.5, 13));
  EXPECT_EQ(t->mark().center(), gfx::Point(45.6, 37.2));
  EXPECT_GT(t->mark().bounds().size.width, 0) << "sized by the video mark";
  EXPECT_EQ(t->mark().image(), nullptr) << "empty until a video is shown";
  EXPECT_EQ(t->bottomIcon().image(), nullptr);
}

TEST_F(StorageViewsTest, TransferMarkFollowsTheStatus) {
  const auto upload = gfx::Image::named("storage_beUpload");
  const auto download = gfx::Image::named("storage_beDownload");
  // A missing picture must stop the test here: with a null upload, the 101 case would expect null
  // and pass on a tile that shows no mark at all.
  ASSERT_TRUE(upload);
  ASSERT_TRUE(download);
  const struct {
    const char* status;
    gfx::ImagePtr mark;
  } kCases[] = {{"101", upload}, {"102", download}, {"0", nullptr}, {"1", nullptr},
                {"201", nullptr}, {"301", nullptr}, {"", nullptr}, {"abc", nullptr}};
  // One tile goes through the whole table, so the order counts: "0" comes straight after "102" and
  // passes only if the earlier mark is taken away, not merely left unset.
  auto t = tile();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.status);
    t->setButton(row("a.jpg", 3, c.status));
    EXPECT_EQ(t->bottomIcon().image(), c.mark);
  }
  // The setter is also called directly with a number, on a tile the last case left empty; 7 then
  // has to clear the mark that 101 put there.
  t->setBottomIconWithStatus(101);
  EXPECT_EQ(t->bottomIcon().image(), upload);
  t->setBottomIconWithStatus(7);
  EXPECT_EQ(t->bottomIcon().image(), nullptr);
}

TEST_F(StorageViewsTest, AReusedTileKeepsNothingOfItsEarlierRow) {
  auto t = tile();
  t->setButton(row("旅行.mp4", 5, "102"));
  EXPECT_EQ(t->fileName().text(), "旅行.mp4");
  EXPECT_EQ(t->mark().image(), gfx::Image::named("storage_video_mark"));
  EXPECT_NE(t->bottomIcon().image(), nullptr);
  // Type 3 with no status has to undo both marks that type 5 and status 102 set above.
  t->setButton(row("合影.jpg", 3, ""));
  EXPECT_EQ(t->fileName().text(), "合影.jpg");
  EXPECT_EQ(t->mark().image(), nullptr);
  EXPECT_EQ(t->bottomIcon().image(), nullptr);
  // A row without a name key must still overwrite the label; skipping the missing key would leave
  // "合影.jpg" on show.
  t->setButton(Value::dictionary());
  EXPECT_EQ(t->fileName().text(), "");
}

TEST_F(StorageViewsTest, RendersTiles) {
  auto ground = ui::View::create(gfx::Rect(0, 0, 320, 120));
  ground->setBackgroundColor(gfx::Color::white());
  window_->addSubview(ground);
  const struct {
    const char* name;
    int type;
    const char* status;
    const char* picture;
  } kTiles[] = {{"课程资料", 1, "", "storage_folder"},
                {"期末复习笔记.doc", 2, "101", "storage_default_file"},
                {"毕业旅行.mp4", 5, "102", "default_video"}};
  std::vector<std::shared_ptr<SyncFileButton>> tiles;
  for (int i = 0; i < 3; ++i) {
    // A step of 105 leaves 13.8 points between tiles 91.2 wide. The last one starts at 220 and
    // ends at 311.2, inside the 320 ground, and the names end at 10 + 74.4 + 20 = 104.4, inside
    // its 120 height.
    auto t = tile(10 + i * 105, 10);
    t->setImage(gfx::Image::named(kTiles[i].picture), ui::kControlStateNormal);
    t->setButton(row(kTiles[i].name, kTiles[i].type, kTiles[i].status));
    ground->addSubview(t);
    tiles.push_back(t);
  }
  window_->layoutIfNeeded();
  auto image = controls_test::render(*ground, "storage-tiles");
  ASSERT_TRUE(image);
  // The names' ink under the tiles, the folder's yellow, the transfer marks' blue and green.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(hasInk(*image, gfx::Rect(10 + i * 105, 86, 91, 16), 0x8b, 0x85, 0x81, 40)) << i;
  EXPECT_TRUE(hasInk(*image, gfx::Rect(30, 30, 50, 40), 0xf2, 0xb4, 0x41, 30));
  // The second tile starts at 10 + 105 = 115, so its corner mark is looked for at 115 + 73.7 =
  // 188.7 across and 10 + 61.4 = 71.4 down; the third tile's is 105 further right.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(115 + 91.2 - 17.5, 10 + 74.4 - 13, 17.5, 13), 0x3c, 0x8d, 0xf2, 30));
  EXPECT_TRUE(hasInk(*image, gfx::Rect(220 + 91.2 - 17.5, 10 + 74.4 - 13, 17.5, 13), 0x4a, 0xa8, 0x6a, 30));
}

// The count is neither characters nor UTF-8 bytes: "新建文件夹" is 5 characters and 15 bytes in UTF-8
// but 5 * 2 = 10 here, "a新" is 1 + 2 = 3, and the emoji takes four.
TEST(StorageViewsByteCount, CountsGb18030Bytes) {
  const struct {
    const char* text;
    std::size_t bytes;
  } kCases[] = {{"", 0}, {"abc", 3}, {"新建文件夹", 10}, {"a新", 3}, {"€", 2}, {"😀", 4}, {"\u3000", 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(base::gb18030ByteCount(c.text), c.bytes);
  }
}

// The screen's part: what the alert's buttons hand over.
class Answers : public TSAlertViewDelegate {
 public:
  // The text is read during the click, while the alert is still there to ask. The cast is
  // unchecked, so clicks may reach this delegate only from a UINewFolderAlertView.
  void clickedButtonAtIndex(TSAlertView& view, int index) override {
    clicks.push_back({index, static_cast<UINewFolderAlertView&>(view).text()});
  }
  std::vector<std::pair<int, std::string>> clicks;
};

class NewFolderAlertTest : public StorageViewsTest {
 protected:
  // An alert still on screen is dismissed and the queue drained before the last hold on it is
  // dropped and the base fixture goes down, so no pending step of the dismissal runs after them.
  void TearDown() override {
    if (alert && alert->isVisible()) alert->dismissWithClickedButtonIndex(0, false);
    env_.fastForwardUntilNoTasksRemain(10);
    alert.reset();
    StorageViewsTest::TearDown();
  }
  // The folder names are set before the alert is shown, and draining the queue afterwards lets the
  // showing finish, so tests read a settled position and focus.
  void open(std::vector<std::string> folders) {
    alert = UINewFolderAlertView::create(L("New Folder"), "", holder, L("Cancel"), L("Ok"));
    alert->setDstId("0");
    alert->setLocateSide(UINewFolderAlertView::kSideCloud);
    alert->setFolderNames(std::move(folders));
    alert->show();
    env_.fastForwardUntilNoTasksRemain(10);
  }
  // As typed: an empty name is a letter typed and rubbed out again.
  void type(const std::string& text) {
    // Without this, insertText would add to the name left by the previous case.
    alert->textField().setText(std::string());
    alert->textField().insertText(text.empty() ? "x" : text);
    if (text.empty()) {
      ui::TouchDriver finger(alert->overlayWindow());
      ASSERT_TRUE(finger.backspace());
    }
    // A failed assertion here leaves only this helper; the calling test runs on.
    ASSERT_EQ(alert->text(), text);
  }

  std::shared_ptr<Answers> holder = std::make_shared<Answers>();
  std::shared_ptr<UINewFolderAlertView> alert;
};

TEST_F(NewFolderAlertTest, ConfirmIsEnabledOnlyForANewNameOfAtMostSixteenBytes) {
  open({"Photos", "课程", " "});
  ASSERT_NE(alert->okButton(), nullptr);
  EXPECT_EQ(alert->okButton()->titleForState(ui::kControlStateNormal), "确定");
  EXPECT_FALSE(alert->okButton()->isEnabled()) << "disabled until a name is typed";
  EXPECT_TRUE(alert->textField().isFirstResponder());
  // Three spaces match no folder, since the strip's blank name is a single space, so that row is
  // refused for being blank, not for being taken.
  const struct {
    const char* name;
    bool enabled;
  } kCases[] = {
      {"abcdefghijklmnop", true},       // 16 ASCII
      {"abcdefghijklmnopq", false},     // 17
      {"一二三四五六七八", true},       // 8 Chinese, 16 bytes
      {"一二三四五六七八九", false},    // 9
      {"一二三四五六七x", true},        // 15 bytes
      {"一二三四五六七xy", true},       // 16 bytes
      {"一二三四五六七xyz", false},     // 17 bytes
      {"", false},
      {"   ", false},
      {" \n\t", false},
      {"\u3000", false},  // an ideographic space is blank too
      {"Photos", false},  // a folder of the strip
      {"photos", true},   // another letter case
      {" Photos", true},  // compared as typed
      {"课程", false},
      {"课程2", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    type(c.name);
    EXPECT_EQ(alert->okButton()->isEnabled(), c.enabled);
    // The button and the static rule are checked against the same table, so the two cannot drift
    // apart unnoticed.
    EXPECT_EQ(UINewFolderAlertView::isAcceptableName(c.name, alert->folderNames()), c.enabled);
  }
  EXPECT_TRUE(alert->hasSameFolder("课程"));
  // The duplicate check compares exact text and knows nothing of blank names; those are refused
  // separately.
  EXPECT_TRUE(alert->hasSameFolder(" "));
  EXPECT_FALSE(alert->hasSameFolder("PHOTOS"));
}

TEST_F(NewFolderAlertTest, ItsFieldSitsOnTheMessageLineAndTheAlertRisesWhenShown) {
  auto unshown = UINewFolderAlertView::create(L("New Folder"), "ignored", holder, L("Cancel"), L("Ok"));
  // The message passed in is dropped for a bare line break, which keeps a line free for the field
  // to lie on.
  EXPECT_EQ(unshown->message(), "\n");
  EXPECT_EQ(unshown->frame(), gfx::Rect(10, 100, 300, 200));
  EXPECT_EQ(unshown->textField().frame(), gfx::Rect(13, 38, 258, 22));
  EXPECT_EQ(unshown->textField().superview(), unshown.get());
  EXPECT_DOUBLE_EQ(unshown->textField().font().pointSize(), 18);
  EXPECT_EQ(unshown->numberOfButtons(), 2);
  EXPECT_EQ(unshown->buttonTitleAtIndex(0), "取消");

  open({});
  const double shownY = alert->center().y;
  // The same title and message and the 300 by 200 limits make this alert a fair yardstick. Since y
  // grows downwards, a raised alert has the smaller centre.
  auto plain = TSAlertView::create(L("New Folder"), "\n", holder, L("Cancel"), {L("Ok")});
  plain->setWidth(300);
  plain->setMaxHeight(200);
  plain->show();
  env_.fastForwardUntilNoTasksRemain(10);
  EXPECT_LT(shownY, plain->center().y) << "raised above where the plain alert stands";
  // TearDown knows only the alert member, so this one has to be dismissed here.
  plain->dismissWithClickedButtonIndex(0, false);

  // Confirm hands the name to the delegate as typed.
  type(" 新资料");
  ui::TouchDriver finger(alert->overlayWindow());
  ASSERT_TRUE(finger.tap(*alert->okButton()));
  env_.fastForwardUntilNoTasksRemain(10);
  // The plain alert shares this delegate, so a count of one also shows that dismissing it from
  // code reported no click.
  ASSERT_EQ(holder->clicks.size(), 1u);
  EXPECT_EQ(holder->clicks[0].first, 1);
  EXPECT_EQ(holder->clicks[0].second, " 新资料");
}

TEST_F(NewFolderAlertTest, RendersTheAlertWithItsField) {
  open({"课程"});
  type("新建资料夹");
  // Focus is given up and the queue drained before the picture is taken, so it shows the field at
  // rest, not in the middle of editing.
  alert->textField().resignFirstResponder();
  env_.fastForwardUntilNoTasksRemain(10);
  auto image = controls_test::renderScreen("storage-new-folder-alert");
  ASSERT_TRUE(image);
  const gfx::Rect field = alert->textField().convertRectToView(alert->textField().bounds(), nullptr);
  // Five characters at 18 points take about 90 of the field's 258, so a point 4 in from the right
  // edge shows bare background.
  EXPECT_TRUE(probe(*image, field.maxX() - 4, field.midY()).near(255, 255, 255)) << probe(*image, field.maxX() - 4, field.midY());
  EXPECT_TRUE(hasInk(*image, field, 0, 0, 0, 90)) << "the typed name";
  // The field starts 38 below the alert's top, so a strip 36 high stops short of it and white
  // found there cannot be the field's.
  const gfx::Rect face = alert->convertRectToView(alert->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(face.minX(), face.minY(), face.width(), 36), 255, 255, 255, 30)) << "the title";
}

}  // namespace
}  // namespace storage_views_test
