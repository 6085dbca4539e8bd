// The album manager over a bus that answers the photo table's read: the grid of one's own and
// another's album (status filter, add tile, content height), reads that empty or keep the grid,
// edit mode (marks, the deletes in marking order, the selection following the album, cancel and
// back), the toasts of the server's answers, adding through the camera picker, browsing, and a
// render of the grid in edit mode with its thumbnails.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImagePickerController.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/ImageDownloader.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Space/Controllers/PhotoCommentViewController.h"
#include "UI/Space/Controllers/PicManageController.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/PictureHost.h"

namespace album_manager_test {
namespace {

using base::Value;

// SetUp signs in as kMe, so an album opened for kOther is one that the user may look at but not
// edit.
constexpr const char* kMe = "20001";
constexpr const char* kOther = "20002";

// Stands in for the data layer: photo reads are answered from rows and kept apart in reads, while
// the other messages are stored in sent with their arguments for args() to pick out.
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    // Whatever rows holds is returned as it is. Tests use this to tell two answers apart: a null
    // Value is a read without a result, an empty array is a read that found no photos.
    if (type == kTaskMsgReadPhotoWall) {
      reads.push_back(arg.stringValue());
      return rows;
    }
    sent.push_back({type, arg});
    return {};
  }
  // Keeps the order of sending, which the delete test relies on to compare the messages with the
  // order of marking.
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  // Starts as an empty array rather than a null Value, so an album opened before a test sets any
  // rows sees an empty table and not a missing answer.
  Value rows = Value::array();
  std::vector<std::string> reads;
  std::vector<std::pair<int, Value>> sent;
};

// A row as the photo table stores it. Status 0 is a stored photo, 1 an upload still pending and 2
// a delete under way. The publisher is kMe even when the row is served for another's album, and
// the thumbnail differs from the full picture in both name and extension: "a" gives "/album/a.jpg"
// and "/album/a_s.png".
Value photoRow(const std::string& id, int status = 0) {
  return Value::dictionary({{"_photo_wall_message", Value(id)},
                            {"_photo_wall_publisher", Value(kMe)},
                            {"_photo_wall_status", Value(status)},
                            {"_photo_wall_uri", Value("/album/" + id + ".jpg")},
                            {"_photo_wall_sub_uri", Value("/album/" + id + "_s.png")},
                            {"_photo_wall_owner", Value("S1")}});
}

Value rowsOf(std::vector<std::pair<std::string, int>> photos) {
  Value rows = Value::array();
  for (const auto& [id, status] : photos) rows.append(photoRow(id, status));
  return rows;
}

std::shared_ptr<DMStudent> studentOf(const char* id) {
  auto s = base::make<DMStudent>();
  s->user_id = id;
  // The std::string makes this a comparison of text; two plain const char* would be compared by
  // address.
  s->name = id == std::string(kMe) ? "小周" : "小林";
  return s;
}

class AlbumManagerTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session is a singleton shared by all tests, so it is dropped before the account and
    // student are set and again in TearDown; otherwise one test's sign-in could reach the next.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The school group "S1" set here is what the upload test expects as the owner of a new post.
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary(
        {{"user_id", Value(kMe)}, {"name", Value("小周")}, {"school_group_id", Value("S1")}}));
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    // Toasts that are not immediate get the prefix "queued ", so a test that expects the bare text
    // also checks that the toast was shown at once.
    previousToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back(immediately ? text : "queued " + text); });
    // A plain controller lies at the bottom of the stack, which gives the album something to be
    // pushed over and its back button somewhere to return to.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    // The installed lambda captures this, so the previous presenter must be back before the
    // fixture is destroyed.
    ResourceHandler::setToastPresenter(previousToasts_);
    base::Settings::set(ui::ImagePickerController::kSettingName, Value());
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }

  // The album of `owner` (null: by class name with no argument, one's own).
  std::shared_ptr<PicManageController> open(const char* owner) {
    std::shared_ptr<PicManageController> album;
    // Two ways in: with an owner the student is passed through initWithJS; without one the album
    // is created from its class name and initWithJS is not called, so it has to fall back to the
    // signed-in user.
    if (owner) {
      album = base::make<PicManageController>();
      // The student is cast to base::Object because the Value carries it as a general object
      // inside the dictionary.
      album->initWithJS(Value::dictionary({{"student", Value(std::static_pointer_cast<base::Object>(studentOf(owner)))}}));
    } else {
      album = std::dynamic_pointer_cast<PicManageController>(base::Class::named("PicManageController")->createInstance());
    }
    nav_->pushViewController(album, false);
    settle();
    return album;
  }
  void tap(ui::View* view) {
    // Takes a pointer so that a button that does not exist fails the check here instead of being
    // dereferenced. The failure ends this helper, not the calling test.
    ASSERT_TRUE(view);
    ASSERT_TRUE(driver_->tap(*view));
    settle();
  }
  void broadcast(int type, int result) {
    // The album reads the table again in response, so a test must set bus_->rows before it
    // broadcasts.
    Global::sendMessageToControllers(type, result, Value());
    settle();
  }
  static std::vector<std::string> ids(const Value& entries) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entries.count(); ++i) out.push_back(entries[i]["_photo_wall_message"].stringValue());
    return out;
  }
  static std::size_t tileCount(PicManageController& album) {
    std::size_t n = 0;
    while (album.tileButton(n)) ++n;
    return n;
  }

  std::shared_ptr<Bus> bus_;
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter previousToasts_;
};

TEST_F(AlbumManagerTest, TheGridShowsStoredPhotosAndTheAddTileOnOnesOwnAlbum) {
  // The expected places follow a grid of three columns with a step of 96. The add tile takes the
  // slot after the last photo and counts towards the height: three photos of one's own fill four
  // slots, so it sits at (0, 96) and the height is 2 × 96 = 192. Another's three photos have no
  // add tile and need one row, 96. With "b" and "c" left out, "a" and "d" fill slots 0 and 1 and
  // the add tile lands at (192, 0).
  struct Case {
    const char* name;
    const char* owner;  // nullptr: one's own, by class name
    Value rows;
    std::vector<std::string> shown;
    bool addTile;
    gfx::Point addAt;
    double height;
  } cases[] = {
      {"own, empty", nullptr, Value::array(), {}, true, {0, 0}, 96},
      {"another's, empty", kOther, Value::array(), {}, false, {}, 0},
      {"own, three", kMe, rowsOf({{"a", 0}, {"b", 0}, {"c", 0}}), {"a", "b", "c"}, true, {0, 96}, 192},
      {"own, six", kMe, rowsOf({{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}, {"e", 0}, {"f", 0}}),
       {"a", "b", "c", "d", "e", "f"}, true, {0, 192}, 288},
      {"own, pending uploads and deletes left out", kMe, rowsOf({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 0}}),
       {"a", "d"}, true, {192, 0}, 96},
      {"another's, three", kOther, rowsOf({{"a", 0}, {"b", 0}, {"c", 0}}), {"a", "b", "c"}, false, {}, 96},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->rows = c.rows;
    // The bus is shared by all cases, so reads of the previous album must go before the next one
    // is opened and counted.
    bus_->reads.clear();
    auto album = open(c.owner);
    ASSERT_TRUE(album);
    EXPECT_EQ(std::vector<std::string>{c.owner ? c.owner : kMe}, bus_->reads) << "one read, of the owner";
    EXPECT_EQ(c.addTile ? "相册管理" : "Ta的相册", album->tabrinNavigationItem()->title());
    EXPECT_EQ(c.addTile, album->editBtn() != nullptr);
    EXPECT_EQ(c.shown, ids(album->picArray()));
    ASSERT_EQ(c.shown.size(), tileCount(*album));
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      // The button lies inside a tile view, and it is that outer view which is placed on the grid.
      const gfx::Rect tile = album->tileButton(i)->superview()->frame();
      // Tiles are 93 wide on a step of 96, leaving gaps of 3. Photo 4 of six, for example, has
      // column 4 % 3 = 1 and row 4 / 3 = 1, so its tile starts at (96, 96).
      EXPECT_EQ(gfx::Rect((i % 3) * 96.0, (i / 3) * 96.0, 93, 93), tile) << i;
    }
    ASSERT_EQ(c.addTile, album->addTile() != nullptr);
    if (c.addTile) {
      EXPECT_EQ(c.addAt, album->addTile()->frame().origin);
    }
    EXPECT_DOUBLE_EQ(c.height, album->picScrollView()->contentSize().height);
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(AlbumManagerTest, AnEmptyReadEmptiesTheGridAndAMissingOneKeepsIt) {
  bus_->rows = rowsOf({{"a", 0}, {"b", 0}});
  auto album = open(kMe);
  // A null Value, not an empty array: the read brought no result, so the photos already shown must
  // stay. The same broadcast with an empty array further down clears them.
  bus_->rows = Value();
  broadcast(kTaskMsgPhotoWallChanged, 0);
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), ids(album->picArray()));
  bus_->rows = Value::array();
  broadcast(kTaskMsgPhotoWallChanged, 0);
  EXPECT_TRUE(ids(album->picArray()).empty());
  EXPECT_EQ(0u, tileCount(*album));
  // With no photos left the add tile moves back to the first slot, which shows that the layout was
  // rebuilt and not just the tiles removed.
  EXPECT_EQ(gfx::Point(0, 0), album->addTile()->frame().origin);
  EXPECT_TRUE(toasts_.empty()) << "a change of the table alone is no confirmation";
}

TEST_F(AlbumManagerTest, EditModeMarksDeletesInMarkingOrderAndTheSelectionFollowsTheAlbum) {
  bus_->rows = rowsOf({{"m0", 0}, {"m1", 0}, {"m2", 0}, {"m3", 0}});
  auto album = open(kMe);
  // Nothing marked yet: "删除" refuses, and adding waits for the end of edit mode.
  tap(album->editBtn());
  ASSERT_TRUE(album->isEditing());
  EXPECT_EQ("删除", album->editBtn()->titleForState(ui::kControlStateNormal));
  EXPECT_EQ("取消", album->backBtn()->titleForState(ui::kControlStateNormal));
  // In edit mode the back button carries the text "取消" and takes a wider frame; the end of the
  // test checks that the narrow one returns.
  EXPECT_EQ(gfx::Rect(18, 12, 56, 28), album->backBtn()->frame());
  // The same button starts edit mode and, once in it, asks for the deletes. With nothing selected
  // it gives the first toast below, and the tap on the add tile gives the second.
  tap(album->editBtn());
  tap(album->addTile());
  EXPECT_EQ((std::vector<std::string>{"亲,请选择要删除的照片!", "亲,添加照片需先取消编辑状态哦!"}), toasts_);
  EXPECT_TRUE(album->isEditing());

  // Marks in the order made; a tap on a marked tile reaches its mark and unmarks it.
  tap(album->tileButton(2));
  tap(album->tileButton(0));
  tap(album->tileButton(3));
  // Marked as tiles 2, 0 and 3, so the selection differs from the grid's order; a selection
  // collected from the grid would read m0, m2, m3.
  EXPECT_EQ((std::vector<std::string>{"m2", "m0", "m3"}), ids(album->selectPicArray()));
  ASSERT_TRUE(album->markOf(3));
  tap(album->markOf(3));
  EXPECT_FALSE(album->markOf(3));
  EXPECT_EQ((std::vector<std::string>{"m2", "m0"}), ids(album->selectPicArray()));
  tap(album->editBtn());
  // One message per photo, carrying its id. The unmarked m3 must not be among them.
  const auto deletes = bus_->args(kTaskMsgDeletePhoto);
  ASSERT_EQ(2u, deletes.size());
  EXPECT_EQ("m2", deletes[0].stringValue());
  EXPECT_EQ("m0", deletes[1].stringValue());
  EXPECT_TRUE(album->isEditing()) << "edit mode stays after the deletes";

  // The handler marks the rows as being deleted: they leave the grid and the selection; a photo
  // still in the album keeps its mark through the rebuild.
  tap(album->tileButton(1));
  // The status of m0 and m2 becomes 2, which takes them off the grid, so m1 moves from index 1 to
  // index 0. Its mark has to follow the photo and not the index: markOf(0) is then set, and
  // markOf(1), now m3, is not.
  bus_->rows = rowsOf({{"m0", 2}, {"m1", 0}, {"m2", 2}, {"m3", 0}});
  broadcast(kTaskMsgPhotoWallChanged, 0);
  EXPECT_EQ((std::vector<std::string>{"m1", "m3"}), ids(album->picArray()));
  EXPECT_EQ(std::vector<std::string>{"m1"}, ids(album->selectPicArray()));
  EXPECT_TRUE(album->markOf(0)) << "m1, now first";
  EXPECT_FALSE(album->markOf(1));

  // "取消" clears marks and selection; back then leaves.
  tap(album->backBtn());
  // In edit mode the back button ends that mode and leaves the album on top of the stack; it takes
  // a second tap to pop it.
  EXPECT_FALSE(album->isEditing());
  EXPECT_FALSE(album->markOf(0));
  EXPECT_EQ(0u, album->selectPicArray().count());
  EXPECT_EQ("编辑", album->editBtn()->titleForState(ui::kControlStateNormal));
  EXPECT_EQ(gfx::Rect(18, 8, 36, 32), album->backBtn()->frame());
  EXPECT_EQ(nav_->topViewController(), album);
  tap(album->backBtn());
  EXPECT_NE(nav_->topViewController(), album);
}

TEST_F(AlbumManagerTest, OnlyTheServersAnswersAreToldAndNoneIsClaimed) {
  bus_->rows = rowsOf({{"a", 0}});
  auto album = open(kMe);
  // The message type decides whether a toast is due at all, and the result picks the text: 0
  // confirms, while -1 and 403 both give the same failure for a delete. A mere change of the table
  // stays silent, since it is not an answer from the server.
  struct Case {
    int type;
    int result;
    const char* toast;  // "" none
  } cases[] = {
      {kTaskMsgPhotoWallChanged, 0, ""},
      {kTaskMsgUploadPhoto, 0, "亲,照片操作成功!"},
      {kTaskMsgUploadPhoto, -1, "亲,上传超时,请稍后再试!"},
      {kTaskMsgDeletePhoto, 0, "亲,照片操作成功!"},
      {kTaskMsgDeletePhoto, -1, "亲,照片删除失败,请稍后再试!"},
      {kTaskMsgDeletePhoto, 403, "亲,照片删除失败,请稍后再试!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.result));
    toasts_.clear();
    // Called directly instead of through broadcast(), because the return value is checked too:
    // false in every case, with or without a toast.
    EXPECT_FALSE(album->handleMessage(c.type, c.result, Value()));
    // An empty toast in the table stands for an empty list, so a case without a toast fails if
    // anything at all is shown.
    EXPECT_EQ(std::string(c.toast).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast}, toasts_);
  }
}

TEST_F(AlbumManagerTest, APhotoFromTheCameraIsUploadedAsAnAlbumPost) {
  const std::string camera = env_.appRoot() + "/camera.png";
  // Draws a plain blue picture and writes it as a file; the setting below makes the image picker
  // deliver that file in place of a camera shot. It must be set before the shutter is tapped.
  gfx::ImageContext context(gfx::Size(40, 30), false, 2.0);
  context.setFillColor(gfx::Color::fromRGB255(20, 40, 220));
  context.fillRect(gfx::Rect(0, 0, 40, 30));
  ASSERT_TRUE(context.writePng(camera));
  base::Settings::set(ui::ImagePickerController::kSettingName, Value(camera));
  auto album = open(nullptr);
  // Set after the album is open but before the picker is, so the check on whRatio() shows that the
  // value is taken when the picker is created. 0.75 has an exact float form.
  album->setCropPhotoRatio(0.75f);
  tap(album->addTile());
  std::shared_ptr<MenuAlertView> menu;
  // A std::function, because the lambda calls itself by name. It walks the view tree of each
  // window, as the menu need not be in the main one, and stops descending once menu is set.
  std::function<void(const ui::View&)> find = [&](const ui::View& v) {
    for (const auto& sub : v.subviews()) {
      if (!menu) menu = std::dynamic_pointer_cast<MenuAlertView>(sub);
      if (!menu) find(*sub);
    }
  };
  for (const auto& w : ui::Application::sharedApplication().windows()) find(*w);
  ASSERT_TRUE(menu);
  EXPECT_EQ((std::vector<std::string>{"从相册选取", "拍照片"}), menu->menuTitles());
  // The menu's entries carry consecutive tags from kFirstTag, so + 1 is the second title, "拍照片".
  tap(menu->contentView().viewWithTag(MenuAlertView::kFirstTag + 1));
  auto picker = std::dynamic_pointer_cast<DLCImagePickerController>(nav_->presentedViewController());
  ASSERT_TRUE(picker);
  EXPECT_FLOAT_EQ(0.75f, picker->whRatio()) << "the ratio in force when the picker opens";
  // The camera is a further controller presented over the picker. After the shot the picker shows
  // its edit view, and the finish button there is what sends the upload.
  auto shutter = std::dynamic_pointer_cast<ui::ImagePickerController>(picker->presentedViewController());
  ASSERT_TRUE(shutter) << "the camera";
  tap(&shutter->takeButton());
  ASSERT_TRUE(picker->editView());
  tap(picker->editView()->finishButton().get());

  const auto uploads = bus_->args(kTaskMsgUploadPhoto);
  ASSERT_EQ(1u, uploads.size());
  auto post = uploads[0].objectAs<DMCampusSpace>();
  ASSERT_TRUE(post);
  EXPECT_EQ(1603, post->messageType);
  EXPECT_EQ(4, post->spaceType);
  // The owner is the school group from the session's student, not the user's id.
  EXPECT_EQ("S1", post->owner) << "the school's space";
  ASSERT_EQ(1u, post->contentArray.count());
  auto item = post->contentArray[0].objectAs<ContentInfo>();
  ASSERT_TRUE(item);
  EXPECT_EQ("3", item->itemType);
  EXPECT_EQ("7", item->contentType) << "a file item";
  // Loading the picture from itemURL proves that the post names a readable file, not just a path.
  EXPECT_TRUE(gfx::Image::fromFile(item->itemURL)) << "the picker's file: " << item->itemURL;
}

TEST_F(AlbumManagerTest, ATapOutsideEditModeBrowsesTheAlbumFromThatPhoto) {
  bus_->rows = rowsOf({{"a", 0}, {"b", 0}, {"c", 0}});
  // Run for both kinds of album, since browsing must work without the right to edit.
  for (const char* owner : {kMe, kOther}) {
    SCOPED_TRACE(owner);
    auto album = open(owner);
    tap(album->tileButton(1));
    auto browser = std::dynamic_pointer_cast<PhotoCommentViewController>(nav_->topViewController());
    ASSERT_TRUE(browser);
    // The browser receives the whole album and the index of the tapped tile, so one can move on to
    // the neighbours: three pictures, starting at 1.
    EXPECT_EQ(1u, browser->curIndex());
    ASSERT_EQ(3u, browser->imageArray().count());
    auto second = browser->imageArray()[1].objectAs<DMCampusSpace>();
    ASSERT_TRUE(second);
    EXPECT_EQ("b", second->messageId);
    // The rows name kMe as publisher in both rounds, so in the round for kOther this passes only
    // if the publisher is taken from the album's student and not from the row.
    EXPECT_EQ(owner, second->publisher);
    EXPECT_EQ("S1", second->owner);
    auto item = second->contentArray[0].objectAs<ContentInfo>();
    ASSERT_TRUE(item);
    // The stored path of the full picture, neither the "_s.png" thumbnail of the grid nor a path
    // with the host put in front.
    EXPECT_EQ("/album/b.jpg", item->itemURL) << "as stored";
    // Takes off both the browser and the album, so the second round starts from the same root.
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(AlbumManagerTest, TheGridInEditModeRenders) {
  picture_host::PictureHost host(47550, 47599);
  ASSERT_TRUE(host.started());
  const gfx::Color colours[] = {gfx::Color::fromRGB255(220, 30, 30), gfx::Color::fromRGB255(30, 160, 60),
                                gfx::Color::fromRGB255(40, 60, 220), gfx::Color::fromRGB255(240, 190, 30)};
  const char* names[] = {"r", "g", "b", "y"};
  // Only the thumbnail paths are served. A tile that asked for the full ".jpg" would get no
  // picture, and the wait below would run out.
  for (int i = 0; i < 4; ++i) host.serve(std::string("/album/") + names[i] + "_s.png", picture_host::pngOf(colours[i], 200, 200), "image/png");
  base::Settings::set("download_host", Value(host.baseUrl()));
  // Other tests show albums whose pictures nobody serves. Clearing the remembered failures keeps
  // an address that failed before from being skipped here.
  net::ImageDownloader::shared().forgetFailedUrls();
  bus_->rows = rowsOf({{"r", 0}, {"g", 0}, {"b", 0}, {"y", 0}});
  auto album = open(kMe);
  // Pictures arrive asynchronously, so the render has to wait until every one of the four buttons
  // has an image; an earlier shot could catch tiles still without colour.
  ASSERT_TRUE(env_.runUntil([&] {
    for (std::size_t i = 0; i < 4; ++i)
      if (!album->tileButton(i)->imageForState(ui::kControlStateNormal)) return false;
    return true;
  }, 30));
  tap(album->editBtn());
  tap(album->tileButton(1));
  settle();
  auto shot = controls_test::renderScreen("album-manager");
  ASSERT_TRUE(shot);
  // Converts to window coordinates (a null target view), which is what the probes of the rendered
  // screen use; the tile's own frame would be relative to its parent.
  auto centre = [&](ui::View* v) {
    const gfx::Rect r = v->convertRectToView(v->bounds(), nullptr);
    return gfx::Point(r.midX(), r.midY());
  };
  const gfx::Point red = centre(album->tileButton(0));
  // Each of the three channels may differ by up to 12, which leaves room for scaling and blending
  // but not for a mix-up between the four colours.
  EXPECT_TRUE(controls_test::probe(*shot, red.x, red.y).near(220, 30, 30, 12)) << controls_test::probe(*shot, red.x, red.y);
  const gfx::Point yellow = centre(album->tileButton(3));
  EXPECT_TRUE(controls_test::probe(*shot, yellow.x, yellow.y).near(240, 190, 30, 12)) << "the second row";
  // The marked green photo shows through its red frame.
  const gfx::Rect marked = album->tileButton(1)->convertRectToView(album->tileButton(1)->bounds(), nullptr);
  EXPECT_TRUE(controls_test::probe(*shot, marked.midX(), marked.midY()).near(30, 160, 60, 12));
  // A strip 4 wide and 10 high at the left edge, halfway down, must contain the frame's red, while
  // the probe at the centre has just found green: the mark is a border and does not cover the
  // photo.
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(marked.minX(), marked.midY() - 5, 4, 10), 232, 80, 58, 30))
      << "the delete frame";
  const gfx::Point add = centre(album->addTile());
  // Probed 20 above the centre to hit the tile's background; the title is looked for separately
  // near the bottom edge.
  EXPECT_TRUE(controls_test::probe(*shot, add.x, add.y - 20).near(0x34, 0x7f, 0x89, 12)) << "the add tile";
  const gfx::Rect title = album->addTile()->convertRectToView(album->addTile()->bounds(), nullptr);
  // The strip runs from 26 to 12 above the bottom edge and is inset by 10 on both sides, so white
  // found here comes from inside the tile and not from its surroundings.
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(title.minX() + 10, title.maxY() - 26, title.width() - 20, 14),
                                    255, 255, 255, 10)) << "its title low in the tile";
  const gfx::Point edit = centre(album->editBtn());
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(edit.x - 20, edit.y - 8, 40, 16), 0xac, 0x63, 0x1a, 20))
      << "the bar's delete button";
}

}  // namespace
}  // namespace album_manager_test
