// The topic composer: its checks stop at the first failure; the cover format opens the picker
// with its ratio; only the cover picker publishes, so a cancelled picker or a later attachment
// sends nothing; the topic carries text, cover marker, title, cover and every picture whole in
// strip order; an emoji aimed at the title is refused; the form is rendered and probed. At the
// end a user walks the whole road in the app against the demo server, from "话题投稿" to the
// review toast, and a comment on a post whose space takes none is refused with its toast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextField.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/Phiz/PhizsViews.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"
#include "UI/Common/Views/SpaceMessageToolBarView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/GPUImage/AlbumAssetPickerController.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/GPUImage/ImageEditView.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Controllers/WriteTopicController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/PersonalSpaceExtension.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace write_topic_controller_test {
namespace {

using base::Value;

// Records what the composer sends: each message reaching the handler goes into `sent` with its
// type and argument, in order of arrival. Every message, recorded or not, is answered with an
// empty value, so a sender gets no result to work with.
class SentMessages : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    // The special-emoji message can turn up without a topic being published. Recording it would
    // upset the tests that expect `sent` to be empty or to hold exactly one entry.
    if (type != kTaskMsgTakePickedSpecialEmo) sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
};

// Draws at scale 1.0, so w by h points are also w by h pixels. JPEG is lossy: a decoded pixel may
// be slightly off the colour passed in, so colour probes on such a picture need a tolerance.
base::Bytes solidJpeg(double w, double h, const gfx::Color& color) {
  gfx::ImageContext context(gfx::Size(w, h), false, 1.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, w, h));
  return context.image()->jpegData(0.9);
}

// A picture the picker left in Caches/image, with its thumbnail.
std::string pickedPicture(const std::string& name, const gfx::Color& color) {
  const std::string path = PersistentDirectory::persistentDirectory("image") + "/" + name;
  const auto jpeg = solidJpeg(600, 400, color);
  base::FileUtil::writeFile(path, std::string(jpeg.begin(), jpeg.end()));
  // The thumbnail gets the same bytes as the picture, so a view shows the same colour whichever of
  // the two files it loads.
  base::FileUtil::writeFile(path + "_thumbnail", std::string(jpeg.begin(), jpeg.end()));
  return path;
}

// "type:itemType:url" of each item, the text of text and title items.
std::vector<std::string> itemsOf(const DMSpace& post) {
  // The list keeps the order of contentArray, so one comparison checks content and order together.
  // A picture gives "7:3:/path/A", a text gives "0:" and its words, and an item with no text, such
  // as the cover marker, gives "41:".
  std::vector<std::string> out;
  for (std::size_t i = 0; i < post.contentArray.count(); ++i) {
    auto c = post.contentArray[i].objectAs<ContentInfo>();
    // An entry of another class is left out, so it shows up as a missing string in the comparison.
    if (!c) continue;
    out.push_back(c->contentType + ":" + (c->contentType == "7" ? c->itemType + ":" + c->itemURL : c->contentMessage));
  }
  return out;
}

// The menu on screen, found in the windows.
std::shared_ptr<MenuAlertView> shownMenu(const ui::View& view) {
  // Depth first: a child is tested before its own subviews, and the first menu met is returned.
  // The view passed in is not tested itself, so a window can be handed over as it is. Null means
  // no menu below it.
  for (const auto& sub : view.subviews()) {
    if (auto menu = std::dynamic_pointer_cast<MenuAlertView>(sub)) return menu;
    if (auto found = shownMenu(*sub)) return found;
  }
  return nullptr;
}

// Gives an empty string both when nothing is shown and when the current alert is not an AlertView.
// A match with an expected text therefore also proves the kind of alert.
std::string alertMessage() {
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  return alert ? alert->message() : std::string();
}

// Puts the composer on top of a plain screen with user 20001 in the session, and records the
// messages it sends and the toasts it raises. Tests fill the form, press review through tapReview
// or submitWith, then look at the alert, the picker or `sent_`.
class WriteTopicControllerTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The singleton outlives a single test, so a session left by an earlier one is dropped before
    // this test's account is set. The owner of the published topic is later checked against the
    // "20001" given here.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    sent_ = std::make_shared<SentMessages>();
    // Registered before the composer is made, so that a message sent while it is being built or
    // loaded would be recorded too.
    Global::registerMessageHandle(sent_);
    // The call hands back the presenter that was in place, which TearDown needs. The new one
    // captures `this`, so it must be replaced before the fixture is destroyed.
    savedToasts_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts.push_back(text); });
    // The composer needs a screen beneath it: after publishing it is popped, and this is what
    // remains on the stack.
    show(base::make<BaseTabrinController>());
    composer = base::make<WriteTopicController>();
    composer->setTitle("话题投稿");
    nav_->pushViewController(composer, false);
    settle();
  }
  void TearDown() override {
    // The fixture's own reference goes first, so it can't keep the composer alive beyond the
    // session and the framework that are torn down after it.
    composer.reset();
    ResourceHandler::setToastPresenter(std::move(savedToasts_));
    // An alert left open by a test that stopped early would otherwise still be the current alert
    // when the next test asks for it.
    ui::AlertPresenter::resetForTesting();
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // Sets both texts directly, without focus or key strokes, so whichever field was being edited
  // doesn't matter here.
  void fill(const std::string& title, const std::string& text) {
    composer->titleView()->setText(title);
    composer->spaceTextContentTextView()->setText(text);
  }
  // Calls the bar item's handler instead of touching the screen. The title is checked first, so a
  // change in the order of the right-hand items is noticed here and not as a puzzling failure
  // later.
  void tapReview() {
    auto* item = dynamic_cast<TabrinBarActionItem*>(composer->tabrinNavigationItem()->rightBarItems().front().get());
    // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(item->title(), "申请审核");
    composer->handleTabrinBarActionItem(*item);
    settle();
  }
  // Looks the picker up afresh on each call. Null means that nothing is presented or that another
  // kind of screen is, which is how the tests see that a picker has closed or never opened.
  std::shared_ptr<DLCImagePickerController> picker() const {
    return std::dynamic_pointer_cast<DLCImagePickerController>(nav_->presentedViewController());
  }
  // Submits and answers the format sheet with `choice`.
  void submitWith(const std::string& choice) {
    tapReview();
    // Expects a form that passes the checks. With a missing title, for example, an AlertView would
    // be current instead of the sheet, and the cast would give null.
    auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(ui::AlertPresenter::currentAlert());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "请选择封面版式");
    ASSERT_TRUE(ui::AlertPresenter::tapAlertButton(choice));
    settle();
  }

  std::shared_ptr<SentMessages> sent_;
  // Holds the presenter that was active before the test, until TearDown moves it back.
  ResourceHandler::ToastPresenter savedToasts_;
  // Toast texts in the order they were raised; the presenter's second argument is ignored.
  std::vector<std::string> toasts;
  // This reference keeps the composer alive after it has been popped, so its cover file and flags
  // can still be read then.
  std::shared_ptr<WriteTopicController> composer;
};

// Each of the first three cases breaks a single check and satisfies those before it. The last one
// breaks all of them and must still report the title, which shows that the title is checked first.
// A title or text made only of spaces or line breaks counts as empty.
TEST_F(WriteTopicControllerTest, TheChecksStopAtTheFirstFailure) {
  struct Case {
    const char* title;
    const char* text;
    std::vector<int> types;
    const char* alert;
  } cases[] = {
      {"  ", "内容", {3}, "请填写话题标题"},
      {"标题", " \n ", {3}, "请填写话题内容"},
      {"标题", "内容", {5, 6}, "至少上传一张图片"},
      {"", "", {}, "请填写话题标题"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    // All cases share one composer. Without clearing the strip, the picture attached for the first
    // case would still be there in the third and satisfy the picture check.
    composer->thumbToolBar()->cleanAll();
    // The files are JPEGs whatever the type says, so the case with types 5 and 6 shows that the
    // type passed along decides what counts as a picture, not the file's content.
    for (int type : c.types) composer->passSyncFile(pickedPicture("f" + std::to_string(type), gfx::Color::white()), type, 0);
    fill(c.title, c.text);
    tapReview();
    EXPECT_EQ(alertMessage(), c.alert);
    // The alert has to be closed before the next case, and closing it also gives a wrongly queued
    // format sheet the chance to appear before the check below.
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("OK"));
    settle();
    EXPECT_FALSE(ui::AlertPresenter::currentAlert()) << "no format sheet after a failed check";
    EXPECT_TRUE(sent_->sent.empty());
  }
}

// Follows one form through a cancelled cover, a cancelled sheet and a finished cover. Only the
// last may publish, so `sent` stays empty until then and holds exactly one message afterwards.
TEST_F(WriteTopicControllerTest, OnlyTheCoverPickerPublishesTheTopicWithItsItemsInOrder) {
  const std::string a = pickedPicture("A", gfx::Color::fromRGB255(230, 20, 20));
  const std::string b = pickedPicture("B", gfx::Color::fromRGB255(20, 20, 230));
  // The order of these two calls matters: A, attached first, becomes the source of the cover, and
  // A stands before B in the published items.
  composer->passSyncFile(a, 3, 0);
  composer->passSyncFile(b, 3, 0);
  // The spaces around the title and the line break after the text are there on purpose. They must
  // come out unchanged in the item list, although the emptiness check disregards such characters.
  fill(" 周末爬山 ", "紫金山见\n");

  // Portrait opens the picker on A with 0.75; cancelling it sends nothing, and a clip attached
  // afterwards is only an attachment.
  submitWith("竖版");
  ASSERT_TRUE(picker());
  // Both ratios used in this test, 0.75 and 3.0, are exact in a float, so plain equality works.
  EXPECT_EQ(picker()->whRatio(), 0.75f);
  EXPECT_EQ(picker()->editPhotoPath(), a);
  // The flag is up only while a cover is being made. Cancelling must lower it before the clip is
  // attached, or the clip could be taken for the awaited cover.
  EXPECT_TRUE(composer->isTakeCover());
  ASSERT_TRUE(driver_->tap(*picker()->editView()->backButton()));
  settle();
  EXPECT_FALSE(picker());
  EXPECT_FALSE(composer->isTakeCover());
  const std::string clip = PersistentDirectory::persistentDirectory("voice") + "/c.amr";
  ASSERT_TRUE(base::FileUtil::writeFile(clip, "#!AMR\n"));
  composer->passSyncFile(clip, 6, 2);
  EXPECT_TRUE(sent_->sent.empty());
  // A, B and the clip: the cancelled picker has added no file.
  EXPECT_EQ(composer->attachedFiles().size(), 3u);
  // The format sheet's cancel does nothing.
  tapReview();
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("cancel"));
  settle();
  EXPECT_FALSE(picker());

  // Anonymous pressed twice is not anonymous; landscape crops at 3.0 and the finished cover
  // sends the topic at once.
  composer->actionAnonymous();
  composer->actionAnonymous();
  submitWith("横版");
  ASSERT_TRUE(picker());
  EXPECT_EQ(picker()->whRatio(), 3.0f);
  // This one tap covers the whole chain: the crop is written to a new file, the composer takes it
  // as its cover, the topic is built and sent, and the composer is popped.
  ASSERT_TRUE(driver_->tap(*picker()->editView()->finishButton()));
  settle();
  ASSERT_EQ(sent_->sent.size(), 1u);
  EXPECT_EQ(sent_->sent[0].first, kTaskMsgPublishTopic);
  const Value arg = sent_->sent[0].second;
  ASSERT_EQ(arg.count(), 2u);
  // The kind is checked first, so that the false read below is a real answer and not the reading
  // of an entry of some other kind.
  EXPECT_TRUE(arg[1].isBool() || arg[1].isNumber());
  EXPECT_FALSE(arg[1].boolValue());
  auto topic = arg[0].objectAs<DMSpace>();
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->messageType, 15);
  EXPECT_EQ(topic->spaceType, 0);
  EXPECT_EQ(topic->owner, "20001");
  ASSERT_TRUE(composer->coverFile());
  const std::string cover = composer->coverFile()->fileUrl;
  EXPECT_NE(cover, a) << "a new cropped file";
  EXPECT_TRUE(base::FileUtil::exists(cover));
  // Text, cover marker, title and cover come first, then the strip as attached. A appears twice in
  // effect: cropped as the cover and uncropped as the first picture.
  EXPECT_EQ(itemsOf(*topic), (std::vector<std::string>{"0:紫金山见\n", "41:", "12: 周末爬山 ", "7:3:" + cover,
                                                       "7:3:" + a, "7:3:" + b, "7:6:" + clip}));
  EXPECT_FALSE(composer->isTakeCover());
  EXPECT_NE(nav_->topViewController(), composer) << "popped";
}

// Two refusals on one composer: a cover source without a local file ends in a toast, and an emoji
// meant for the title ends in an alert. The same emoji is then accepted by the text.
TEST_F(WriteTopicControllerTest, ACoverOnlyInTheCloudIsRefusedAndAnEmojiInTheTitleToo) {
  composer->passFile(Value::dictionary({{"_sync_files_file_id", Value("f9")}, {"_sync_files_uri", Value("/cloud/a.jpg")},
                                        {"_sync_files_type", Value("3")}, {"_sync_files_locate", Value("cloud")}}));
  fill("标题", "内容");
  // The format sheet appears, so a picture in the cloud does satisfy the check for at least one
  // picture. It is refused only when the cover is to be made from it.
  submitWith("横版");
  EXPECT_FALSE(picker());
  EXPECT_FALSE(composer->isTakeCover());
  EXPECT_EQ(toasts, std::vector<std::string>{"封面图片需要先保存到手机"});

  // The field edited last decides where the emoji goes, so the title is tapped before the face
  // button. The later steps repeat the same order with the text view.
  ASSERT_TRUE(driver_->tap(*composer->titleView()));
  settle();
  ASSERT_TRUE(driver_->tap(*composer->toolBar()->faceButton()));
  settle();
  ASSERT_TRUE(composer->phizsViews());
  composer->aPhizMeaning(*composer->phizsViews(), "[微笑]");
  EXPECT_EQ(alertMessage(), "标题暂不支持表情");
  // The alert must be gone before the text view can be tapped.
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("ok"));
  settle();
  EXPECT_EQ(composer->titleView()->text(), "标题");
  ASSERT_TRUE(driver_->tap(*composer->spaceTextContentTextView()));
  settle();
  ASSERT_TRUE(driver_->tap(*composer->toolBar()->faceButton()));
  settle();
  composer->aPhizMeaning(*composer->phizsViews(), "[微笑]");
  // text() keeps the emoji as its code, appended to what was there, even though the view draws a
  // picture in its place.
  EXPECT_EQ(composer->spaceTextContentTextView()->text(), "内容[微笑]");
  EXPECT_EQ(1u, composer->spaceTextContentTextView()->inlinePictures().size()) << "the code shows as its picture";
}

// Checks the drawn form by colour and its layout by rectangles, with the keyboard up and one red
// picture in the strip.
TEST_F(WriteTopicControllerTest, TheFormShowsTitleTextTipAnonymousCheckAndStrip) {
  composer->passSyncFile(pickedPicture("A", gfx::Color::fromRGB255(230, 20, 20)), 3, 0);
  fill("周末爬山", "紫金山见");
  composer->actionAnonymous();
  settle();
  EXPECT_TRUE(composer->anonymousBtn()->isSelected());
  auto image = controls_test::renderScreen("write_topic_form");
  ASSERT_TRUE(image);
  // A null target converts to window coordinates, the same ones in which the rendered screen is
  // probed.
  auto at = [&](ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  const gfx::Rect strip = at(*composer->thumbToolBar());
  // Only the first 120 points of the strip are searched, where the first picture stands.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(strip.minX(), strip.minY(), 120, strip.height()), 230, 20, 20, 40))
      << "the picture in the strip";
  const gfx::Rect check = at(*composer->anonymousBtn());
  EXPECT_TRUE(controls_test::hasInk(*image, check, 0x2d, 0x7f, 0xf9, 30)) << "the checked mark";
  EXPECT_TRUE(controls_test::hasInk(*image, at(*composer->tipLB()), 0, 0, 0, 60)) << "the cover tip";
  const gfx::Rect bar = at(*composer->toolBar());
  EXPECT_EQ(bar.maxY(), gfx::Screen::bounds().height() - ui::Keyboard::kHeight) << "on the keyboard";
  // The form, and the strip in it, end above the tool bar: nothing of the strip lies under the
  // bar's "文件" tab, scrolled to its end or not.
  EXPECT_LE(at(*composer->scroll()).maxY(), bar.minY());
  const gfx::Rect tab = at(*composer->toolBar()->fileBtn());
  // The strip may reach below the visible part of the form. What the scroll view cuts off can't be
  // seen, so only the intersection is compared with the tab.
  const gfx::Rect shown = strip.intersection(at(*composer->scroll()));
  EXPECT_TRUE(shown.intersection(tab).isEmpty()) << "the strip's shown part under the file tab";
  auto& scroll = *composer->scroll();
  // The lower limit of 0 matters when everything fits: content 300 high in a view 400 high would
  // otherwise give an offset of -100. Scrolling moves the strip, so its rectangle is worked out
  // again below and `strip` no longer applies.
  scroll.setContentOffset(gfx::Point(0, std::max(0.0, scroll.contentSize().height - scroll.bounds().height())));
  EXPECT_GE(at(*composer->scroll()).maxY(), at(*composer->thumbToolBar()).maxY()) << "scrolled to its end: the strip whole";
}

// The whole road in the app, against the demo server.
class ComposerRoadTest : public apptest::DemoAppTest {
 protected:
  // What covers the app: the picker presents through the window's root screen.
  static std::shared_ptr<DLCImagePickerController> presentedPicker() {
    // Null if there is no root screen, or if something other than the picker covers it.
    auto root = ui::Application::sharedApplication().keyWindow()->rootViewController();
    return std::dynamic_pointer_cast<DLCImagePickerController>(root ? root->presentedViewController() : nullptr);
  }
  // Once nothing lies over the view (the notice strip that slides in after a login has gone).
  bool uncovered(const ui::View& view) {
    auto window = ui::Application::sharedApplication().keyWindow();
    // The rectangle is taken once, before the waiting starts, so the view itself must stay where
    // it is. A hit on one of its subviews counts as reaching it.
    const gfx::Rect r = view.convertRectToView(view.bounds(), nullptr);
    return waitFor([&] {
      ui::View* hit = window->hitTest(gfx::Point(r.midX(), r.midY()));
      return hit && (hit == &view || hit->isDescendantOfView(&view));
    });
  }
};

TEST_F(ComposerRoadTest, ATopicWithTwoPicturesAndALandscapeCoverReachesTheServerForReview) {
  const std::string album = core.task().appRoot() + "/album";
  ASSERT_TRUE(base::FileUtil::createDirectory(album));
  // Points the photo album at this test's own directory, so the picker shows only what the test
  // writes. The setting is cleared in the last line, because settings are not part of the
  // fixture's objects.
  base::Settings::set("photo_album", Value(album));
  // Fixes the network state, so the outcome doesn't depend on the machine that runs the test.
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto nav = home->navigationController();
  home->publishMenu()->showPanMenu(1);
  settle();
  auto menu = home->publishMenu()->panMenu();
  ASSERT_TRUE(menu);
  std::shared_ptr<ui::Button> entry;
  // The entry is found by its title, so its place in the menu may change.
  for (const auto& sub : menu->currentContentView()->subviews())
    if (auto button = std::dynamic_pointer_cast<ui::Button>(sub); button && button->titleForState(ui::kControlStateNormal) == "话题投稿")
      entry = button;
  ASSERT_TRUE(entry);
  tap(*entry);
  settle(1.0);
  auto topic = std::dynamic_pointer_cast<WriteTopicController>(nav->topViewController());
  ASSERT_TRUE(topic);

  // Title and text typed; pictures A and B chosen from the album through the camera button.
  ASSERT_TRUE(topic->titleView()->isEditing()) << "the title starts editing at once";
  // Typed text goes to the view being edited, which is why the title needs no tap and the text
  // view does.
  ASSERT_TRUE(ui::Keyboard::shared().typeText("周末爬山"));
  ASSERT_TRUE(uncovered(*topic->spaceTextContentTextView()));
  tap(*topic->spaceTextContentTextView());
  ASSERT_TRUE(topic->spaceTextContentTextView()->isEditing());
  ASSERT_TRUE(ui::Keyboard::shared().typeText("紫金山见"));
  const gfx::Color colours[] = {gfx::Color::fromRGB255(230, 20, 20), gfx::Color::fromRGB255(20, 20, 230)};
  for (int i = 0; i < 2; ++i) {
    const auto jpeg = solidJpeg(640, 480, colours[i]);
    const std::string path = album + (i == 0 ? "/A.jpg" : "/B.jpg");
    // Each picture is written just before it is chosen. In the first round A is alone in the
    // album; in the second B is the newest, so the first cell is the right one both times.
    ASSERT_TRUE(base::FileUtil::writeFile(path, std::string(jpeg.begin(), jpeg.end())));
    tap(*topic->toolBar()->cameraButton());
    std::shared_ptr<MenuAlertView> sheet;
    // The sheet's window isn't known beforehand, so all are searched and the first menu found is
    // kept.
    for (const auto& w : ui::Application::sharedApplication().windows())
      if (!sheet) sheet = shownMenu(*w);
    ASSERT_TRUE(sheet);
    auto* fromAlbum = static_cast<ui::Button*>(sheet->contentView().viewWithTag(MenuAlertView::kFirstTag));
    ASSERT_TRUE(fromAlbum);
    EXPECT_EQ(fromAlbum->titleForState(ui::kControlStateNormal), "从相册选取");
    tap(*fromAlbum);
    auto picker = presentedPicker();
    ASSERT_TRUE(picker);
    auto grid = std::dynamic_pointer_cast<AlbumAssetPickerController>(picker->presentedViewController());
    ASSERT_TRUE(grid);
    // The album is read in the background; asking for a cell before the assets are in would find
    // none.
    ASSERT_TRUE(waitFor([&] { return !grid->assets().empty(); }));
    auto cell = grid->collectionView()->cellForItemAtIndexPath(ui::IndexPath(0, 0));  // the newest
    ASSERT_TRUE(cell);
    tap(*cell);
    ASSERT_TRUE(waitFor([&] { return picker->editView() != nullptr; }));
    settle();
    tap(*picker->editView()->finishButton());
    // The count goes from 1 to 2 over the two rounds. The next round may start only once the
    // picture has reached the strip.
    ASSERT_TRUE(waitFor([&] { return topic->attachedFiles().size() == static_cast<std::size_t>(i + 1); }));
    settle();
  }
  // Taken before the cover is made, so files[0] is A, the picture the cover must be cropped from.
  const auto files = topic->attachedFiles();

  // "申请审核", "横版": the picker crops A at 3.0; finishing it sends the topic.
  auto* review = dynamic_cast<TabrinBarActionItem*>(topic->tabrinNavigationItem()->rightBarItems().front().get());
  ASSERT_TRUE(review);
  topic->handleTabrinBarActionItem(*review);
  settle();
  // If a form check failed instead, the alert's text is printed and tells which one.
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("横版")) << alertMessage();
  settle();
  auto coverPicker = presentedPicker();
  ASSERT_TRUE(coverPicker);
  EXPECT_EQ(coverPicker->whRatio(), 3.0f);
  EXPECT_EQ(coverPicker->editPhotoPath(), files[0]->fileUrl);
  ASSERT_TRUE(waitFor([&] { return coverPicker->editView() != nullptr; }));
  settle();
  tap(*coverPicker->editView()->finishButton());
  ASSERT_TRUE(waitFor([&] { return topic->coverFile() != nullptr; }));

  // The uploads, then the topic with their ids in the order of its items.
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/myspace/page").empty(); }));
  // Three uploads: the cropped cover, A and B. They must precede the topic, because its items
  // carry the ids the uploads return.
  EXPECT_EQ(requestsTo("/20001/file").size(), 3u);
  const auto sentTopic = requestsTo("/20001/myspace/page")[0];
  EXPECT_EQ(sentTopic.queryValue("anonymous"), "0");
  const Value body = base::Json::parse(sentTopic.body);
  const Value items = body["content"]["content"];
  std::vector<int> types;
  for (std::size_t i = 0; i < items.count(); ++i) types.push_back(items[i]["type"].intValue());
  // The same order as in the test without a server, here without a clip: text, marker, title, then
  // cover, A and B.
  EXPECT_EQ(types, (std::vector<int>{0, 41, 12, 7, 7, 7}));
  EXPECT_EQ(items[0]["message"].stringValue(), "紫金山见");
  EXPECT_EQ(items[2]["message"].stringValue(), "周末爬山");
  // The exact ids are up to the server, so the check is only that each picture item holds at least
  // one digit and wasn't sent empty.
  for (std::size_t i = 3; i < 6; ++i) EXPECT_NE(items[i]["item"].stringValue().find_first_of("0123456789"), std::string::npos);
  EXPECT_EQ(body["message_type"].intValue(), 15);
  ASSERT_TRUE(waitFor([&] { return toasted(PersonalSpaceExtension::kTopicInReviewText); }));
  EXPECT_NE(nav->topViewController(), topic) << "the composer has gone";
  base::Settings::set("photo_album", Value());
}

// A comment on a post whose space takes no comments (an activity wall's post here) is refused
// by its handler with the toast; nothing reaches the server, and the composer has closed.
TEST_F(ComposerRoadTest, ACommentOnAPostWhoseSpaceTakesNoneIsRefusedWithItsToast) {
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto nav = home->navigationController();
  auto wallPost = base::make<DMPersonalSpace>();
  wallPost->messageId = "w1";
  wallPost->owner = "a9";
  wallPost->spaceType = 12;
  auto composer = base::make<WriteCommentController>(wallPost);
  nav->pushViewController(composer, false);
  settle();
  ASSERT_TRUE(ui::Keyboard::shared().typeText("好"));
  auto* send = dynamic_cast<TabrinBarActionItem*>(composer->tabrinNavigationItem()->rightBarItems().front().get());
  ASSERT_TRUE(send);
  composer->handleTabrinBarActionItem(*send);
  ASSERT_TRUE(waitFor([&] { return toasted("该内容暂不支持评论"); }));
  // A request sent by mistake might come late. The extra second gives it time to arrive before the
  // server's log is read.
  settle(1.0);
  EXPECT_NE(nav->topViewController(), composer);
  // All requests since the start are looked through, login included, so the path is printed to
  // show which one was wrong.
  for (const auto& r : core.server().requests()) EXPECT_EQ(r.path.find("/comment"), std::string::npos) << r.path;
}

}  // namespace
}  // namespace write_topic_controller_test
