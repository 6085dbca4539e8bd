// The group's name-and-logo editor and cover picker, opened by class name as their openers
// open them: the name table (the first failing check is the alert and the opener's record is
// untouched; only a confirmed name reaches it), "取消" changing nothing, a logo and a cover
// taken through the photo picker from the camera's picture and a built-in cover handed back,
// which local files a sender may attach, the side-menu broadcast, and a PNG of each screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImagePickerController.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/GPUImage/ImageEditView.h"
#include "UI/MyGroup/Controllers/GroupCreateEditController.h"
#include "UI/MyGroup/Controllers/GroupNameCheck.h"
#include "UI/MyGroup/Controllers/GroupPictureFiles.h"
#include "UI/MyGroup/Controllers/GroupSelectWallPageController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace group_editors_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;

// An opener as the organisation editor and the profile pages are: a screen answering both.
class GroupEditorsOpener : public BaseTabrinController,
                           public GroupCreateEditControllerDeleage,
                           public GroupSelectWallPageControllerDelegate {
 public:
  // Both callbacks only append, so a test can count the calls as well as look at what came. The
  // stored pointer is the very one the editor passed, which lets a test tell the opener's own
  // record from an equal copy.
  void refreshData(const std::shared_ptr<DMGroup>& group) override { refreshed.push_back(group); }
  void reFreshWallPageData(const std::optional<std::string>& path) override { covers.push_back(path); }
  std::vector<std::shared_ptr<DMGroup>> refreshed;
  std::vector<std::optional<std::string>> covers;
};

// Counts units, not bytes: repeat("社", 23) is 23 characters but 69 bytes of UTF-8. Zero or a
// negative n gives an empty string.
std::string repeat(const std::string& unit, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

class GroupEditorsTest : public framework_test::FrameworkTest {
 protected:
  // The base fixture has to be up before show() can put the opener on screen. The alert presenter
  // is reached through static calls, so an alert left by an earlier test is dropped here before it
  // can be read as this test's own.
  void SetUp() override {
    FrameworkTest::SetUp();
    ui::AlertPresenter::resetForTesting();
    opener_ = base::make<GroupEditorsOpener>();
    show(opener_);
    group_ = base::make<DMGroup>();
    group_->groupId = "7001";
    group_->name = "摄影社";
    group_->logo = "/files/group/7001.png";
    group_->signature = "拍下校园的四季";
    group_->verify = 1;
  }
  // The camera path and the alert presenter are process-wide, so both are reset here; otherwise
  // the next test would start with this test's picture.
  void TearDown() override {
    base::Settings::set(ui::ImagePickerController::kSettingName, base::Value(""));
    ui::AlertPresenter::resetForTesting();
    FrameworkTest::TearDown();
  }

  // Returns nullptr when the name is unknown or the instance is not a Screen, so callers must
  // check the result. The argument goes in before the push, so that the screen already has its
  // record and delegate when the navigation shows it. EXPECT is used throughout because ASSERT
  // cannot appear in a function that returns a value.
  template <class Screen>
  std::shared_ptr<Screen> openNamed(const char* name, base::Value argument) {
    const base::Class* cls = base::Class::named(name);
    EXPECT_TRUE(cls) << name;
    auto screen = std::dynamic_pointer_cast<Screen>(cls ? cls->createInstance() : nullptr);
    if (!screen) return nullptr;
    screen->initWithJS(argument);
    nav_->pushViewController(screen, false);
    settle();
    EXPECT_EQ(nav_->topViewController(), screen);
    return screen;
  }
  base::Value openerValue() { return base::Value(std::static_pointer_cast<base::Object>(opener_)); }
  // The dictionary carries group_ itself, not a copy, so an editor that wrote to the record before
  // confirmation would show up in the tests as a changed group_.
  std::shared_ptr<GroupCreateEditController> openEditor() {
    return openNamed<GroupCreateEditController>(
        "GroupCreateEditController",
        base::Value::dictionary({{"group", base::Value(std::static_pointer_cast<base::Object>(group_))},
                                 {"delegate", openerValue()}}));
  }
  std::shared_ptr<GroupSelectWallPageController> openCoverPicker() {
    return openNamed<GroupSelectWallPageController>("GroupSelectWallPageController",
                                                    base::Value::dictionary({{"delegate", openerValue()}}));
  }
  // Types into the field as the keyboard does (one editing change per text).
  void type(GroupCreateEditController& editor, const std::string& text) {
    editor.nameField()->setText(text);
    editor.nameField()->sendActionsForControlEvents(ui::kControlEventEditingChanged);
  }
  // Gives "title|message" in one string, and an empty string when no alert is up, so comparing
  // with "" checks that nothing was refused.
  std::string alertMessage() const {
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    return alert ? alert->title() + "|" + alert->message() : "";
  }
  // The camera sees a flat card of one colour; the picker over `screen` takes it and the
  // editor's finish button crops it. The picked file's path ("" when none came).
  std::string pickFromCamera(const gfx::Color& colour, const std::function<void()>& open) {
    const std::string camera = env_.appRoot() + "/camera.png";
    gfx::ImageContext context(gfx::Size(120, 90), false, 2.0);
    context.setFillColor(colour);
    context.fillRect(gfx::Rect(0, 0, 120, 90));
    EXPECT_TRUE(context.writePng(camera));
    base::Settings::set(ui::ImagePickerController::kSettingName, base::Value(camera));
    open();
    settle();
    // Presented over the navigation that holds the screen.
    auto picker = std::dynamic_pointer_cast<DLCImagePickerController>(nav_->presentedViewController());
    EXPECT_TRUE(picker);
    if (!picker) return "";
    // Kept in the fixture so that a test can still read the ratio and size the picker was given
    // after it has been dismissed.
    picked_ = picker;
    // Two levels of presentation: the navigation presents the picker, and the picker itself
    // presents the camera. The edit view is only looked for after the shutter has been tapped and
    // the screens have settled.
    auto shutter = std::dynamic_pointer_cast<ui::ImagePickerController>(picker->presentedViewController());
    EXPECT_TRUE(shutter);
    if (!shutter) return "";
    driver_->tap(shutter->takeButton());
    settle();
    EXPECT_TRUE(picker->editView());
    if (!picker->editView()) return "";
    driver_->tap(*picker->editView()->finishButton());
    settle();
    return picker->imageOrMoviePath();
  }

  std::shared_ptr<GroupEditorsOpener> opener_;
  std::shared_ptr<DMGroup> group_;
  std::shared_ptr<DLCImagePickerController> picked_;
};

TEST_F(GroupEditorsTest, OnlyAConfirmedValidNameReachesTheOpenersRecord) {
  // One code point outside the basic plane: four bytes in UTF-8 and two units in UTF-16. That is
  // how 23 characters plus this one make 25 in the table below.
  const std::string emoji = "\xF0\x9F\x98\x80";
  // The rows fix the order of the checks as well as their limits. Twenty-five blanks are refused
  // as blank and not as too long, and the emoji name of 25 is refused for the emoji, so length
  // comes last. The limit lies between 20, accepted, and 21, refused.
  struct Case {
    const char* what;
    std::string typed;
    const char* alert;  // "" for an accepted name
  } cases[] = {
      {"blanks", "   ", GroupNameCheck::kBlankText},
      {"blanks too long as well", repeat(" ", 25), GroupNameCheck::kBlankText},
      {"an emptied field", "", GroupNameCheck::kBlankText},
      {"an emoji in 25 characters", repeat("社", 23) + emoji, GroupNameCheck::kEmojiText},
      {"21 characters", repeat("字", 21), GroupNameCheck::kTooLongText},
      {"20 characters", repeat("字", 20), ""},
      {"20 letters around blanks", " " + repeat("a", 18) + " ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.alert, GroupNameCheck::refusalFor(c.typed)) << "the openers' own check agrees";
    // The record and the opener are shared by all rows, and an accepted row renames the group, so
    // both are put back before each editor opens.
    group_->name = "摄影社";
    opener_->refreshed.clear();
    auto editor = openEditor();
    ASSERT_TRUE(editor && editor->nameField());
    EXPECT_EQ("摄影社", editor->nameField()->text());
    // A good name goes in first, so the draft holds something other than the original when the
    // row's own text follows.
    type(*editor, "光影社");
    type(*editor, c.typed);
    ASSERT_TRUE(driver_->tap(*editor->sureButton()));
    settle();
    // Tests the first character: an empty alert text starts with the terminator and selects the
    // accepted branch.
    if (*c.alert) {
      EXPECT_EQ(std::string("提示|") + c.alert, alertMessage());
      EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("好,我改"));
      settle();
      EXPECT_EQ(nav_->topViewController(), editor);
      EXPECT_TRUE(opener_->refreshed.empty());
      EXPECT_EQ("摄影社", group_->name) << "a refused name never reaches the opener";
      // An emptied field keeps the last name typed in the editor's copy.
      EXPECT_EQ(c.typed.empty() ? "光影社" : c.typed, editor->draft()->name);
      // A refused editor stays open, so it is popped by hand to give the next row a clean stack.
      nav_->popViewControllerAnimated(false);
      settle();
    } else {
      EXPECT_EQ("", alertMessage());
      EXPECT_NE(nav_->topViewController(), editor);
      ASSERT_EQ(1u, opener_->refreshed.size());
      // Compares pointers, so an equal but newly made group would fail.
      EXPECT_EQ(group_, opener_->refreshed[0]) << "the opener's own record";
      EXPECT_EQ(c.typed, group_->name);
      // Confirming must leave the fields this screen does not edit as they were.
      EXPECT_EQ("拍下校园的四季", group_->signature);
    }
  }
}

TEST_F(GroupEditorsTest, CancelLeavesTheOpenersRecordAsItWas) {
  auto editor = openEditor();
  ASSERT_TRUE(editor);
  type(*editor, "新名字");
  const std::string logo = pickFromCamera(gfx::Color::fromRGB255(200, 40, 40), [&] { driver_->tap(*editor->uploadAvatarBtn()); });
  ASSERT_FALSE(logo.empty());
  // Shows that the draft really took the new logo, so the cancel below has a change to throw away.
  EXPECT_EQ(logo, editor->draft()->logo);
  ASSERT_TRUE(driver_->tap(*editor->cancelButton()));
  settle();
  EXPECT_NE(nav_->topViewController(), editor);
  EXPECT_TRUE(opener_->refreshed.empty());
  EXPECT_EQ("摄影社", group_->name);
  EXPECT_EQ("/files/group/7001.png", group_->logo);
}

TEST_F(GroupEditorsTest, APickedLogoReachesTheOpenerOnConfirmAndMayBeAttached) {
  auto editor = openEditor();
  ASSERT_TRUE(editor);
  // The picker is asked for a square picture of the avatar's size, without a thumbnail.
  const std::string logo = pickFromCamera(gfx::Color::fromRGB255(30, 160, 60), [&] { driver_->tap(*editor->uploadAvatarBtn()); });
  ASSERT_FALSE(logo.empty());
  ASSERT_TRUE(picked_);
  EXPECT_FLOAT_EQ(1.0f, picked_->whRatio());
  EXPECT_FALSE(picked_->isNeedThumnail());
  EXPECT_EQ("/files/group/7001.png", group_->logo) << "not before the confirmation";
  ASSERT_TRUE(driver_->tap(*editor->sureButton()));
  settle();
  ASSERT_EQ(1u, opener_->refreshed.size());
  EXPECT_EQ(logo, group_->logo);
  EXPECT_EQ("摄影社", group_->name);
  // The test never notes the file itself, so this passes only if the picking flow recorded the
  // path on its own.
  EXPECT_TRUE(GroupPictureFiles::isAttachable(logo));
}

TEST_F(GroupEditorsTest, TheCoverPickerHandsBackABuiltInCoverOrTheCroppedPhoto) {
  auto picker = openCoverPicker();
  ASSERT_TRUE(picker && picker->tbView());
  // Three built-in covers and the own-photo entry, which must stay last because row 3 is tapped as
  // such further down.
  ASSERT_EQ(4u, picker->imgArr().size());
  EXPECT_EQ("my_group_select_wallpage_Add", picker->imgArr().back());
  ui::TableView& table = *picker->tbView();
  EXPECT_EQ(60, table.frame().minY());
  EXPECT_EQ(100, table.rectForRowAtIndexPath(ui::IndexPath(0, 3)).height());

  // The second row: its bundle file, and the screen closes at once.
  auto row = table.cellForRowAtIndexPath(ui::IndexPath(0, 1));
  ASSERT_TRUE(row);
  ASSERT_TRUE(driver_->tap(*row));
  settle();
  ASSERT_EQ(1u, opener_->covers.size());
  // File numbers run one ahead of the row index: row 1 hands back cover 02.
  EXPECT_EQ(base::Bundle::pathForResource("my_group_select_wallpage_02@2x", "png"), opener_->covers[0]);
  ASSERT_TRUE(opener_->covers[0]);
  EXPECT_TRUE(GroupPictureFiles::isAttachable(*opener_->covers[0]));
  EXPECT_NE(nav_->topViewController(), picker);

  // The last row: the photo cropped to the 7:3 strip of 285 x 120.
  picker = openCoverPicker();
  ASSERT_TRUE(picker);
  const std::string photo = pickFromCamera(gfx::Color::fromRGB255(20, 40, 220), [&] {
    auto own = picker->tbView()->cellForRowAtIndexPath(ui::IndexPath(0, 3));
    // A failed ASSERT leaves only this lambda. The test then stops at the check on the empty path
    // below.
    ASSERT_TRUE(own);
    driver_->tap(*own);
    settle();
    EXPECT_TRUE(opener_->covers.size() == 1 && nav_->topViewController() == picker) << "the own-photo row keeps the screen";
  });
  ASSERT_FALSE(photo.empty());
  ASSERT_TRUE(picked_);
  // Ratio and target size are checked separately because neither gives the other: 7 / 3 is about
  // 2.333, while 285 / 120 is 2.375.
  EXPECT_NEAR(7.0 / 3.0, picked_->whRatio(), 1e-5);
  EXPECT_EQ(gfx::Size(285, 120), picked_->targetImgSize());
  ASSERT_EQ(2u, opener_->covers.size());
  EXPECT_EQ(photo, opener_->covers[1]);
  EXPECT_TRUE(GroupPictureFiles::isAttachable(photo));
  EXPECT_NE(nav_->topViewController(), picker);

  // The back button closes it with nothing chosen.
  picker = openCoverPicker();
  ASSERT_TRUE(picker);
  ASSERT_TRUE(driver_->tap(*picker->backButton()));
  settle();
  EXPECT_NE(nav_->topViewController(), picker);
  EXPECT_EQ(2u, opener_->covers.size());
}

TEST_F(GroupEditorsTest, OnlyPickedFilesAndBuiltInCoversMayBeAttached) {
  const std::string folder = PersistentDirectory::persistentDirectoryPath(DLCImagePickerController::kOutputFolder);
  ASSERT_FALSE(folder.empty());
  base::FileUtil::createDirectory(folder);
  const std::string picked = folder + "/20261220-picked.png";
  const std::string unnoted = folder + "/20260101-older.png";
  const std::string outside = env_.appRoot() + "/elsewhere.png";
  // All three files really exist, so a refusal in the table cannot be put down to a missing file.
  for (const std::string& path : {picked, unnoted, outside}) {
    ASSERT_TRUE(gfx::ImageContext(gfx::Size(4, 4), false, 1.0).writePng(path)) << path;
  }
  // One noted file lies in the output folder and one outside it, and the older picture lies in the
  // folder without a note. Between them the rows show that a picked file needs both the folder and
  // the note, while a built-in cover needs neither.
  GroupPictureFiles::notePicked(picked);
  GroupPictureFiles::notePicked(outside);
  const auto cover = GroupPictureFiles::bundledCoverPath("my_group_select_wallpage_03");
  ASSERT_TRUE(cover);
  const std::string copiedCover = env_.appRoot() + "/my_group_select_wallpage_03@2x.png";
  std::filesystem::copy_file(*cover, copiedCover);
  // The detour row spells the cover's path as parent/../parent/file, the same file under a
  // different string, so comparing raw text would wrongly refuse it. The copied cover is the
  // reverse: the right file name in the wrong place.
  struct Case {
    const char* what;
    std::string path;
    bool attachable;
  } cases[] = {
      {"this run's picked file", picked, true},
      {"a built-in cover", *cover, true},
      {"a built-in cover through a detour", std::filesystem::path(*cover).parent_path().string() + "/../" +
                                                std::filesystem::path(*cover).parent_path().filename().string() +
                                                "/my_group_select_wallpage_03@2x.png",
       true},
      {"an older picture of the folder", unnoted, false},
      {"a noted file outside the folder", outside, false},
      {"a copy of a cover elsewhere", copiedCover, false},
      {"a server path", "/files/group/7001.png", false},
      {"nothing", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.attachable, GroupPictureFiles::isAttachable(c.path)) << c.what;
}

TEST_F(GroupEditorsTest, TheSideMenuBroadcastClosesTheKeyboardAndStopsThere) {
  auto editor = openEditor();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(driver_->tap(*editor->nameField()));
  settle();
  ASSERT_TRUE(editor->nameField()->isFirstResponder());
  Global::sendMessageToControllers(kTaskMsgRevealDragBeganRight, 0, base::Value());
  settle();
  EXPECT_FALSE(editor->nameField()->isFirstResponder());
  // Nothing arrived at the root for this message, so the editor ended the broadcast instead of
  // passing it on.
  EXPECT_TRUE(rootResults(kTaskMsgRevealDragBeganRight).empty());
  // A tap on the panel closes it too, a tap on a button still works.
  ASSERT_TRUE(driver_->tap(*editor->nameField()));
  settle();
  const gfx::Rect panel = editor->panel()->convertRectToView(editor->panel()->bounds(), nullptr);
  driver_->tap(gfx::Point(panel.minX() + 20, panel.minY() + 140));
  settle();
  EXPECT_FALSE(editor->nameField()->isFirstResponder());
  ASSERT_TRUE(driver_->tap(*editor->cancelButton()));
  settle();
  EXPECT_NE(nav_->topViewController(), editor);
}

TEST_F(GroupEditorsTest, BothScreensRender) {
  auto editor = openEditor();
  ASSERT_TRUE(editor);
  const std::string logo = pickFromCamera(gfx::Color::fromRGB255(30, 160, 60), [&] { driver_->tap(*editor->uploadAvatarBtn()); });
  ASSERT_FALSE(logo.empty());
  auto image = controls_test::render(*editor->view(), "group-name-editor");
  ASSERT_TRUE(image);
  ui::View* root = editor->view().get();
  // Rendered pictures are probed in the coordinates of the screen's root view, so every rectangle
  // is converted to it first.
  auto rectOf = [&](ui::View& v) { return v.convertRectToView(v.bounds(), root); };
  // Black around the organisation's warm pale panel, the picked green logo, the orange and
  // cyan buttons.
  EXPECT_TRUE(probe(*image, 2, 30).near(0, 0, 0, 8)) << probe(*image, 2, 30);
  const gfx::Rect panel = rectOf(*editor->panel());
  EXPECT_TRUE(probe(*image, panel.minX() + 10, panel.minY() + 150).near(251, 241, 226, 10))
      << probe(*image, panel.minX() + 10, panel.minY() + 150);
  EXPECT_TRUE(hasInk(*image, rectOf(*editor->uploadAvatarBtn()), 30, 160, 60, 30));
  const gfx::Rect cancel = rectOf(*editor->cancelButton());
  const gfx::Rect sure = rectOf(*editor->sureButton());
  // Probed 8 points in from the left edge, clear of the title in the middle, so the button's own
  // fill is what gets compared.
  EXPECT_TRUE(probe(*image, cancel.minX() + 8, cancel.midY()).near(0xb3, 0x5c, 0x00, 16))
      << probe(*image, cancel.minX() + 8, cancel.midY());
  EXPECT_TRUE(probe(*image, sure.minX() + 8, sure.midY()).near(0x0e, 0x7c, 0x8c, 16))
      << probe(*image, sure.minX() + 8, sure.midY());
  EXPECT_TRUE(hasInk(*image, gfx::Rect(sure.midX() - 20, sure.minY() + 8, 40, sure.height() - 16), 255, 255, 255, 30))
      << "the white title";

  auto picker = openCoverPicker();
  ASSERT_TRUE(picker);
  auto page = controls_test::render(*picker->view(), "group-cover-picker");
  ASSERT_TRUE(page);
  // rectOf captures root by reference, so from here on it would measure against this screen too.
  root = picker->view().get();
  // Each built-in cover's photograph (the sky over the bridge, the stream's rocks, the fallen
  // leaves) and the own-photo row's slate, on the black page.
  const unsigned skies[] = {0x7da1d3, 0x888e85, 0xa16c28, 0x5a6672};
  for (std::size_t i = 0; i < 4; ++i) {
    auto cell = picker->tbView()->cellForRowAtIndexPath(ui::IndexPath(0, i));
    ASSERT_TRUE(cell) << i;
    const gfx::Rect r = cell->convertRectToView(cell->bounds(), root);
    const unsigned c = skies[i];
    EXPECT_TRUE(probe(*page, r.minX() + 30, r.minY() + 12).near((c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff, 12))
        << i << " " << probe(*page, r.minX() + 30, r.minY() + 12);
    // Three points above the row's lower edge must be black, so the picture has to end before the
    // full 100-point row does.
    EXPECT_TRUE(probe(*page, r.midX(), r.maxY() - 3).near(0, 0, 0, 8)) << i << " the gap below the picture";
  }
  const gfx::Rect back = picker->backButton()->convertRectToView(picker->backButton()->bounds(), root);
  EXPECT_TRUE(hasInk(*page, back, 0x2e, 0x7b, 0xae, 20));
}

}  // namespace
}  // namespace group_editors_test
