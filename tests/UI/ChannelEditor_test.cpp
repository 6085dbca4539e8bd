// The channel editor against the test server, reached from the theater home's "我的" tab: the
// refusals of a missing cover and a blank name, the cover from the photo picker, one channel
// for a double tap on "完成" with one toast and a close a second later, the user's theater
// showing the new channel; an edit that sends no cover part and whose edit broadcast makes the
// lists and the user's theater read the store again; a failed creation that lets "完成" send
// again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImagePickerController.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Common/Views/TabrinRadioGroup.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/GPUImage/ImageEditView.h"
#include "UI/Theater/Controllers/ChanelViewController.h"
#include "UI/Theater/Controllers/CreateMyChannelController.h"
#include "UI/Theater/Controllers/HotChanelController.h"
#include "UI/Theater/Controllers/MyTheaterController.h"
#include "UI/Theater/Controllers/TheaterMainController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/TheaterHomeSupport.h"

namespace channel_editor_test {
namespace {

using base::Value;
namespace support = theater_home_support;

class ChannelEditorTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    // The base class comes first, and the list routes are then added to the server it provides.
    apptest::DemoAppTest::SetUp();
    routes.install(core.server());
  }
  // The server's side of creating and editing: `createStatus` answers a creation.
  void serveWrites(const std::string& owner, std::string createStatus = "0") {
    // The owner and the status are captured by value because the handler runs long after this call
    // has returned; the routes are reached through the fixture.
    core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/{uid}/movie/channel",
                           [this, owner, createStatus](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
                             // Any status but "0" is answered before the lists are touched, so
                             // after a failed creation the user's list is as empty as before.
                             if (createStatus != "0") return demo::DemoReply::statusOnly(createStatus);
                             const Value json = base::Json::parse(r.part("json") ? r.part("json")->content : "");
                             // The id 9101 and the cover's address come from the server and not
                             // from the request; the creation test later looks for that id in the
                             // user's theater.
                             const Value made = support::channel("9101", json["channel_name"].stringValue(), "/files/c2.jpg",
                                                                 owner, Value::array());
                             // Puts the new channel into the user's own list and leaves the hot
                             // and the full list alone. The page can show it only by asking for
                             // its list again after the creation.
                             routes.change([made](auto&, auto&, auto& my) { my.first = support::listReply(Value::array({made}), true); });
                             return demo::DemoReply::ok(Value::dictionary({{"channel", made}}));
                           });
    // The reply to an edit holds nothing but the cover, so a new description seen afterwards in
    // the client's record comes from what the editor sent and not from this answer.
    core.server().addRoute(demo::DemoServer::Host::Api, "PUT", "/{uid}/movie/channel/{cid}",
                           [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                             return demo::DemoReply::ok(Value::dictionary({{"channel", Value::dictionary({{"cover", "/files/c1.jpg"}})}}));
                           });
  }
  // Launches the theater, waits until its home page is loaded and has its third page, and switches
  // there. Returns null with a recorded failure if a step doesn't work out, so callers assert the
  // result. It also has to run before top() is used, because it sets the home page that top()
  // starts from.
  std::shared_ptr<MyTheaterController> openMyTheater() {
    AppComponentManager::launch(10);
    std::shared_ptr<TheaterMainController> home;
    EXPECT_TRUE(waitFor([&] {
      home = std::dynamic_pointer_cast<TheaterMainController>(Global::getController(TheaterMainController::staticClass()));
      return home && home->isViewLoaded() && home->myTheaterController();
    }));
    if (!home) return nullptr;
    // Tags count from zero upwards from the base, so +2 is the third item of the bar.
    auto* box = dynamic_cast<TabrinRadioBox*>(home->tabrinNavigationBar()->viewWithTag(TabrinNavigationBar::kItemTagBase + 2));
    EXPECT_NE(nullptr, box);
    if (!box) return nullptr;
    box->radioGroup()->selectRadio(box);
    settle(8.0);  // the switch, and the login's notices sliding away
    // Held weakly, so the fixture doesn't keep the page alive after the app has let go of it.
    home_ = home;
    return home->myTheaterController();
  }
  // Null before openMyTheater() has run and once the home page is gone, so the waits can poll it
  // at any time.
  std::shared_ptr<ui::ViewController> top() {
    auto home = home_.lock();
    auto nav = home ? home->navigationController() : nullptr;
    return nav ? nav->topViewController() : nullptr;
  }
  std::shared_ptr<CreateMyChannelController> editorOnTop() {
    std::shared_ptr<CreateMyChannelController> editor;
    // The cast's result is stored on each try; after a timeout it is null, and the caller's
    // assertion stops the test.
    EXPECT_TRUE(waitFor([&] { return (editor = std::dynamic_pointer_cast<CreateMyChannelController>(top())) != nullptr; }));
    settle();
    return editor;
  }
  // A picture from the camera through the picker's editor; its path.
  std::string pickCover(CreateMyChannelController& editor) {
    const std::string camera = core.task().appRoot() + "/camera.png";
    // The picture is 120 by 90 and so not square, while the picker is expected to work with a
    // ratio of 1. Its one flat colour is what the creation test later looks for in the editor's
    // preview.
    gfx::ImageContext context(gfx::Size(120, 90), false, 2.0);
    context.setFillColor(gfx::Color::fromRGB255(220, 90, 40));
    context.fillRect(gfx::Rect(0, 0, 120, 90));
    EXPECT_TRUE(context.writePng(camera));
    // The picker takes its picture from this setting, so the file has to be written and the
    // setting made before the row is tapped.
    base::Settings::set(ui::ImagePickerController::kSettingName, Value(camera));
    editor.didSelectRowAtIndexPath(*editor.channelInfoTable(), ui::IndexPath(0, 0));
    settle();
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("拍照"));
    settle();
    auto picker = std::dynamic_pointer_cast<DLCImagePickerController>(Global::getController(DLCImagePickerController::staticClass()));
    EXPECT_TRUE(picker);
    if (!picker) return "";
    EXPECT_FLOAT_EQ(1.0f, picker->whRatio()) << "a square cover";
    // The shutter screen is presented by the image picker and is not on the navigation stack, so
    // it is reached through its presenter.
    auto shutter = std::dynamic_pointer_cast<ui::ImagePickerController>(picker->presentedViewController());
    EXPECT_TRUE(shutter);
    if (!shutter) return "";
    driver->tap(shutter->takeButton());
    settle();
    EXPECT_TRUE(picker->editView());
    if (!picker->editView()) return "";
    driver->tap(*picker->editView()->finishButton());
    settle(1.0);
    // Callers take an empty path as a sign that one of the steps above failed.
    return picker->imageOrMoviePath();
  }
  // Types into the one-field screen the row opens and commits; the alert it raised, or "".
  std::string enter(CreateMyChannelController& editor, const ui::IndexPath& row, const std::string& text) {
    // Opens the row's field screen. An accepted text closes it again; a refused one raises an
    // alert and leaves it on top. Without a field the result is "" as well, but then a failure has
    // been recorded.
    editor.didSelectRowAtIndexPath(*editor.channelInfoTable(), row);
    settle(1.0);
    auto field = std::dynamic_pointer_cast<FieldInputController>(top());
    EXPECT_TRUE(field);
    if (!field) return "";
    field->field()->setText(text);
    field->actionFinishEditing();
    settle(1.0);
    return dismissAlert(CreateMyChannelController::kAlertButton);
  }
  // Looks at the label as it is now and doesn't wait, so it is used inside waitFor.
  static bool toastShows(const std::string& text) { return TabrinToast::instance()->msgLabel().text() == text; }
  // Emptying the label lets a test see later whether another toast has been shown.
  static void clearToast() { TabrinToast::instance()->msgLabel().setText(""); }
  // Counts the messages of a type seen so far, including those from the login and the opening;
  // tests compare it with a count taken just before the action.
  int count(int type) const { return static_cast<int>(watch->of(type).size()); }

  support::ListRoutes routes;
  std::weak_ptr<TheaterMainController> home_;
};

TEST_F(ChannelEditorTest, ADoubleTapCreatesOneChannelThatTheUsersTheaterThenShows) {
  logIn("20002");
  serveWrites("20002");
  auto mine = openMyTheater();
  ASSERT_TRUE(mine);
  // The page has to have its answer first, since the create button belongs to the state without a
  // channel.
  ASSERT_TRUE(waitFor([&] { return mine->myChannelState() == MyTheaterController::kNoChannel; }));
  ASSERT_TRUE(mine->createButton());
  ASSERT_TRUE(driver->tap(*mine->createButton()));
  auto editor = editorOnTop();
  ASSERT_TRUE(editor);
  EXPECT_EQ("创建频道", editor->tabrinNavigationItem()->title());

  // The cover is asked for first, even with the name missing too.
  tap(*editor->createBtn());
  EXPECT_EQ(CreateMyChannelController::kNoCover, dismissAlert(CreateMyChannelController::kAlertButton));
  const std::string cover = pickCover(*editor);
  ASSERT_FALSE(cover.empty());
  EXPECT_EQ(cover, editor->avararURL());
  // With the cover chosen, the same button now gets as far as the missing name.
  tap(*editor->createBtn());
  EXPECT_EQ(CreateMyChannelController::kNoName, dismissAlert(CreateMyChannelController::kAlertButton));
  EXPECT_EQ(CreateMyChannelController::kBlankName, enter(*editor, ui::IndexPath(0, 1), " \n "));
  EXPECT_TRUE(std::dynamic_pointer_cast<FieldInputController>(top())) << "a blank name keeps the field open";
  // The field is filled in directly here because enter() would select the table's row again, and
  // this screen is still open from the refused try.
  auto field = std::dynamic_pointer_cast<FieldInputController>(top());
  field->field()->setText("电影爱好者");
  field->actionFinishEditing();
  settle(1.0);
  EXPECT_EQ(editor, top());
  EXPECT_EQ("电影爱好者", editor->channelName()->text());
  // Section 1, row 0 is the description; in section 0 the cover is row 0 and the name row 1.
  EXPECT_EQ("", enter(*editor, ui::IndexPath(1, 0), "每周五晚上放一部老电影，欢迎来看。"));
  EXPECT_EQ("每周五晚上放一部老电影，欢迎来看。", editor->channelDeclaration()->text());
  auto shot = controls_test::renderScreen("channel-editor");
  ASSERT_TRUE(shot);
  const gfx::Rect name = editor->channelName()->convertRectToView(editor->channelName()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, name, 85, 85, 85, 40)) << "the name";
  const gfx::Rect preview = editor->channelAvatar()->convertRectToView(editor->channelAvatar()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, preview, 220, 90, 40, 30)) << "the picked cover";

  // Nothing runs between the two taps, so the second one lands while the first request is still
  // open. The button is disabled by then, and the single POST counted below shows that the tap was
  // without effect.
  ASSERT_TRUE(driver->tap(*editor->createBtn()));
  ASSERT_TRUE(driver->tap(*editor->createBtn()));
  EXPECT_FALSE(editor->createBtn()->isEnabled()) << "while the request is under way";
  ASSERT_TRUE(waitFor([&] { return toastShows(CreateMyChannelController::kCreated); }));
  clearToast();
  // The two waits bracket the delay: 0.8 seconds after the toast the editor is still there, at 1.3
  // seconds it is gone.
  settle(0.8);
  EXPECT_EQ(editor, top()) << "closes a second after the toast";
  settle(0.5);
  EXPECT_NE(editor, top());
  // Leaves time for a second request or toast to arrive before the counts that rule them out.
  settle(2.0);
  const auto posts = requestsTo("/20002/movie/channel");
  ASSERT_EQ(1u, posts.size()) << "one channel";
  ASSERT_TRUE(posts[0].part("json"));
  const Value json = base::Json::parse(posts[0].part("json")->content);
  EXPECT_EQ("电影爱好者", json["channel_name"].stringValue());
  EXPECT_EQ("每周五晚上放一部老电影，欢迎来看。", json["description"].stringValue());
  // The JSON must not name the local file; the picture travels as bytes in a part of its own.
  EXPECT_EQ(std::string::npos, posts[0].part("json")->content.find(cover)) << "no device path";
  ASSERT_TRUE(posts[0].part("cover"));
  EXPECT_FALSE(posts[0].part("cover")->content.empty());
  EXPECT_EQ("", TabrinToast::instance()->msgLabel().text()) << "one toast";

  // The state changes because the page reads the user's list again, which the POST handler has
  // meanwhile filled.
  ASSERT_TRUE(waitFor([&] { return mine->myChannelState() == MyTheaterController::kHasChannel; }));
  EXPECT_EQ("9101", mine->myChannel()->channel_id);
  EXPECT_TRUE(mine->myTheaterTable());
  EXPECT_FALSE(mine->noChannelView()) << "no create button after creating";
  settle(1.0);
  auto my = controls_test::renderScreen("theater-my");
  ASSERT_TRUE(my);
  const gfx::Rect link = mine->webLinkButton()->convertRectToView(mine->webLinkButton()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*my, link, 128, 128, 128, 30)) << "the web upload link";
}

TEST_F(ChannelEditorTest, AFailedCreationLetsDoneSendAgain) {
  logIn("20002");
  // Status "9" makes the server refuse the creation and keep its lists unchanged.
  serveWrites("20002", "9");
  auto mine = openMyTheater();
  ASSERT_TRUE(mine);
  ASSERT_TRUE(waitFor([&] { return mine->myChannelState() == MyTheaterController::kNoChannel; }));
  // Opens the editor through the button's action directly; the tap itself is covered by the
  // creation test.
  mine->actionCreateChannel();
  auto editor = editorOnTop();
  ASSERT_TRUE(editor);
  ASSERT_FALSE(pickCover(*editor).empty());
  EXPECT_EQ("", enter(*editor, ui::IndexPath(0, 1), "试试"));
  tap(*editor->createBtn());
  ASSERT_TRUE(waitFor([&] { return toastShows(CreateMyChannelController::kCreateFailed); }));
  // Longer than the second after which a successful creation closes the editor, so a close after a
  // failure would be noticed.
  settle(2.0);
  EXPECT_EQ(editor, top()) << "the editor stays with its values";
  // Both have to be released: the button takes the next tap, and the pending flag tells whether a
  // request is still under way.
  EXPECT_TRUE(editor->createBtn()->isEnabled());
  EXPECT_FALSE(editor->requestPending());
  EXPECT_EQ(MyTheaterController::kNoChannel, mine->myChannelState());
}

TEST_F(ChannelEditorTest, AnEditSendsNoCoverPartAndItsBroadcastReReadsTheListsAndTheUsersTheater) {
  const Value owned = support::channel("9001", "电影社", "/files/c1.jpg", "20001",
                                       Value::array({support::programme("m1", 600, 60, "星空下的操场")}));
  // Done before the login, so that the first load of the three lists already holds the channel.
  routes.change([&](auto& hot, auto& all, auto& my) {
    hot.first = support::listReply(Value::array({owned}), true);
    all.first = support::listReply(Value::array({owned}), true);
    my.first = support::listReply(Value::array({owned}), true);
  });
  logIn("20001");
  serveWrites("20001");
  auto mine = openMyTheater();
  ASSERT_TRUE(mine);
  ASSERT_TRUE(waitFor([&] { return mine->myChannelState() == MyTheaterController::kHasChannel && mine->myTheaterTable(); }));
  auto home = home_.lock();
  // Both lists must have loaded before the counts are taken below; a first load that arrives late
  // would look like a request caused by the edit.
  ASSERT_TRUE(waitFor([&] { return home->hotController()->channels().size() == 1 && home->channelController()->channels().size() == 1; }));
  // Keeps the record itself, so that the end of the test can tell the same object from an equal
  // copy.
  auto held = mine->myChannel();

  mine->didSelectRowAtIndexPath(*mine->myTheaterTable(), ui::IndexPath(2, 0));
  auto editor = editorOnTop();
  ASSERT_TRUE(editor);
  EXPECT_EQ("编辑频道", editor->tabrinNavigationItem()->title());
  EXPECT_EQ("电影社", editor->channelName()->text());
  EXPECT_EQ("电影社的频道介绍", editor->channelDeclaration()->text());
  EXPECT_EQ("", enter(*editor, ui::IndexPath(1, 0), "新的介绍"));

  // The requests for both lists are added up and must not grow, while the two message counts must.
  // Together they show that the lists were refreshed from the local store.
  const std::size_t listAsks = requestsTo("/20001/movie/channel/hot").size() + requestsTo("/20001/movie/channel/all").size();
  const int hotReads = count(kTaskMsgReadHotChannels);
  const int allReads = count(kTaskMsgReadAllChannels445);
  tap(*editor->createBtn());
  ASSERT_TRUE(waitFor([&] { return toastShows(CreateMyChannelController::kUpdated); }));
  ASSERT_TRUE(waitFor([&] { return count(kTaskMsgChannelUpdated) > 0; }));
  // The toast and the broadcast are waited for, but the lists read the store in answer to the
  // broadcast, and the editor closes later still.
  settle(2.0);
  const auto puts = requestsTo("/20001/movie/channel/9001");
  ASSERT_EQ(1u, puts.size());
  EXPECT_EQ("PUT", puts[0].method);
  EXPECT_EQ(nullptr, puts[0].part("cover")) << "no new picture, no cover part";
  ASSERT_TRUE(puts[0].part("json"));
  EXPECT_NE(std::string::npos, puts[0].part("json")->content.find("新的介绍"));
  EXPECT_GT(count(kTaskMsgReadHotChannels), hotReads) << "the hot list read the store";
  EXPECT_GT(count(kTaskMsgReadAllChannels445), allReads) << "the all list read the store";
  EXPECT_EQ(listAsks, requestsTo("/20001/movie/channel/hot").size() + requestsTo("/20001/movie/channel/all").size())
      << "without asking the server";
  // Compares pointers: the editor changes the shared record in place, and the page must not swap
  // it for another one.
  EXPECT_EQ(held, mine->myChannel()) << "the page keeps the record the editor changed";
  EXPECT_EQ("新的介绍", mine->myChannel()->channel_description);
  // The edit sent no picture, so the old cover has to remain.
  EXPECT_EQ("/files/c1.jpg", mine->myChannel()->cover);
  // The full list shows the new description too, and as no list was requested it can't have come
  // from the server.
  EXPECT_EQ("新的介绍", home->channelController()->channels()[0]->channel_description);
  EXPECT_NE(editor, top()) << "closed";
}

}  // namespace
}  // namespace channel_editor_test
