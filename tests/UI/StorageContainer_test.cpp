// The storage screen: what it asks for when made, the kinds and folders of its two strips, a
// tap on a picture, dragging a pressed tile between the strips and onto the bin, the handlers'
// two questions, the new-folder tile and importing; and, against the demo app, the web bridge
// refusing a guest. The cloud-storage plug-in is a bus that answers the strips' reads from a
// table and records what the screen sends.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Controllers/StroageControllerDelegate.h"
#include "UI/Common/Views/CoverFlowView.h"
#include "UI/Common/Views/TSAlertOverlayWindow.h"
#include "UI/Common/Views/TabrinBarRadioItem.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Storage/Controllers/SharedStorageContainerController.h"
#include "UI/Storage/DAO/SyncFileDAO.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "UI/Storage/Controllers/StorageContainerController.h"
#include "UI/Storage/Views/SyncFileButton.h"
#include "UI/Storage/Views/UINewFolderAlertView.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace storage_container_test {
namespace {

using base::Value;
using controls_test::hasInk;

// Expected texts are looked up by key, so the checks follow the strings in the bundle and not one
// fixed wording.
std::string L(const char* key) { return base::Bundle::localizedString(key); }

// Makes a row as the strips read it. The type is a number kept as text: -1 the new-folder tile, 1
// a folder, 2 another file, 3 a picture, 4 music, 5 a video. The uri follows from the id, so
// "9102" gives "/files/9102", which the browsing test expects.
Value row(const std::string& id, const std::string& name, int type, const std::string& parent = "0",
          const std::string& status = "") {
  Value r = Value::dictionary({{"_sync_files_file_id", Value(id)},
                               {"_sync_files_name", Value(name)},
                               {"_sync_files_type", Value(base::format("%d", type))},
                               {"_sync_files_parent_id", Value(parent)},
                               {"_sync_files_uri", Value("/files/" + id)},
                               {"_sync_files_sub_uri", Value("")},
                               {"_sync_files_user_id", Value("20001")}});
  // Without a status the key is left out altogether, which is not the same as a row with an empty
  // status.
  if (!status.empty()) r.set("_sync_files_status", Value(status));
  return r;
}
// Turns a row into a phone row by marking its side and giving it a path made from its name:
// "cat.jpg" gets "/docs/cat.jpg".
Value local(Value r) {
  r.set("_sync_files_locate", Value("local"));
  r.set("_sync_files_local_uri", Value("/docs/" + r["_sync_files_name"].stringValue()));
  return r;
}

// The plug-in's side of the bus: the strips' reads come from `cloud` and `local` by
// (folder, kind), a cloud folder's parent from `parents`; everything sent is recorded.
class StorageBus : public controls_test::RecordingBus {
 public:
  using Key = std::pair<std::string, int>;
  // Records the message before answering it, so reads appear in `sent` beside the uploads and
  // deletes. A read's argument is the pair of folder and kind. The answer is a deep copy, so a row
  // the screen changes does not change the table; a folder and kind without an entry answer an
  // empty Value.
  Value handMessage(int type, Value arg, TaskHook hook) override {
    RecordingBus::handMessage(type, arg, hook);
    if (type == kTaskMsgReadCloudFiles || type == kTaskMsgReadLocalFiles) {
      auto& table = type == kTaskMsgReadCloudFiles ? cloud : localRows;
      auto it = table.find({arg[0].stringValue(), arg[1].intValue()});
      return it == table.end() ? Value() : it->second.deepCopy();
    }
    if (type == kTaskMsgReadCloudParent) {
      // A folder that is not in the table answers an empty Value and not the top, "0".
      auto it = parents.find(arg.stringValue());
      return it == parents.end() ? Value() : Value(it->second);
    }
    return Value();
  }
  // Lists the message types in the order they were sent, reads included. Tests that compare the
  // whole list therefore clear `sent` first.
  std::vector<int> types() const {
    std::vector<int> out;
    for (const auto& s : sent) out.push_back(s.type);
    return out;
  }
  // The key is the folder id and then the kind on show: {"301", 3} holds what folder 301 shows
  // under pictures, and "0" is the top level.
  std::map<Key, Value> cloud;
  std::map<Key, Value> localRows;
  std::map<std::string, std::string> parents;
};

class StorageContainerTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    // This id reaches the listing request's path, the key of the stored \"after\" mark and the
    // rows the screen makes, so it has to match the "20001" used in the checks.
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", Value("20001")}, {"school_group_id", "1001"}}));
    // The bus must be registered before a screen opens, because the screen sends its listing
    // request and its reads while it opens.
    Global::registerMessageHandle(bus_);
    // Pictures at the top: a folder holding pictures, two pictures; the phone: two pictures.
    bus_->cloud[{"0", 3}] = Value::array({row("-1", "新建文件夹", -1), row("301", "相册", 1),
                                          row("9001", "snow.jpg", 3), row("9002", "sea.jpg", 3)});
    bus_->cloud[{"301", 3}] = Value::array({row("9101", "a.jpg", 3, "301"), row("9102", "b.jpg", 3, "301")});
    // The two pictures name "1-11" as their parent and are still served at the top. The bus
    // answers by the table's key and does not look at a row's parent, which lets the phone's
    // pictures stand in one flat list.
    bus_->localRows[{"0", 3}] = Value::array({local(row("-1", "新建文件夹", -1)), local(row("1-11", "Photo", 1)),
                                              local(row("1-21", "cat.jpg", 3, "1-11")),
                                              local(row("1-22", "dog.jpg", 3, "1-11"))});
  }
  void TearDown() override {
    // The fixture's reference is dropped before the framework and the session are taken down, so
    // it does not keep the screen alive beyond them.
    screen_.reset();
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
  }

  // Makes the screen by its class name and pushes it without animation. The navigation is set up
  // on the first call and used again by later ones, so a test can open several screens in turn if
  // it pops each one. When the name does not yield a StorageContainerController, the failure is
  // recorded and null comes back.
  std::shared_ptr<StorageContainerController> open(const char* name = "StorageContainerController") {
    if (!nav_) show(root_);
    const base::Class* cls = base::Class::named(name);
    EXPECT_TRUE(cls) << name;
    screen_ = std::dynamic_pointer_cast<StorageContainerController>(cls ? cls->createInstance() : nullptr);
    EXPECT_TRUE(screen_) << "the screen itself, not a stand-in";
    if (!screen_) return nullptr;
    nav_->pushViewController(screen_, false);
    settle();
    return screen_;
  }

  // Needs an open screen, since it reads through screen_ without a check.
  CoverFlowView& strip(bool cloud) {
    return cloud ? *screen_->cloudSideOpenFlowView() : *screen_->localSideOpenFlowView();
  }
  // The names a strip shows, in order.
  std::vector<std::string> names(bool cloud) {
    std::vector<std::string> out;
    const Value& files = cloud ? screen_->cloudSideFilesArray() : screen_->localSideFilesArray();
    files.forEachItem([&](const Value& r) { out.push_back(r["_sync_files_name"].stringValue()); });
    return out;
  }
  // Centres item `index` of a strip and answers its tile.
  SyncFileButton& tile(bool cloud, int index) {
    // The scroll comes first because tileAt() can answer null for a row that is out of view. It
    // also moves the strip, so the position of a tile taken earlier has to be worked out again.
    strip(cloud).scrollToItemAtIndex(index, false);
    settle();
    auto* t = screen_->tileAt(cloud, index);
    EXPECT_TRUE(t) << index;
    return *t;
  }
  // Converting to a null view gives window coordinates, which is what the touch driver takes.
  static gfx::Point centreOnScreen(const ui::View& v) {
    return v.convertPointToView(gfx::Point(v.bounds().width() / 2, v.bounds().height() / 2), nullptr);
  }
  void tapTile(bool cloud, int index) {
    // A failed ASSERT_TRUE ends this helper alone; the calling test goes on with its next line.
    ASSERT_TRUE(driver_->tap(tile(cloud, index)));
    settle();
  }
  void selectKind(int index) {
    // The index is the place in the bar and not the kind: 0 is pictures (3), 1 videos (5), 2 music
    // (4) and 3 other files (2).
    auto* box = screen_->tabrinNavigationBar()->viewWithTag(TabrinNavigationBar::kItemTagBase + index);
    ASSERT_TRUE(box);
    ASSERT_TRUE(driver_->tap(*box));
    settle();
  }
  // A finger held on `from` past the long press, moved to each point, then lifted there.
  void drag(const gfx::Point& from, const std::vector<gfx::Point>& path, bool lift = true) {
    driver_->touchDown({from});
    // The extra 0.1 s carries the clock past the long press, so the drag has begun before the
    // first move.
    env_.fastForwardBy(StorageContainerController::kPressDuration + 0.1);
    for (const auto& p : path) {
      driver_->touchMove({p});
      // The screen gets to handle each point before the next, so the caption belongs to the point
      // just reached.
      env_.runUntilIdle();
    }
    // With `lift` false the finger stays down and the caller has to lift it. After a lift the loop
    // runs until idle and does not settle, so a copy that flies back can still be seen in flight.
    if (lift) {
      driver_->touchUp();
      env_.runUntilIdle();
    }
  }
  // Empty when the screen has no caption label, so callers need no null check.
  std::string caption() { return screen_->targetFileLabel() ? screen_->targetFileLabel()->text() : ""; }
  std::shared_ptr<ui::AlertView> alert() {
    return std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  }
  // The new-folder alert on screen, if any.
  UINewFolderAlertView* newFolderAlert() {
    // The alert stands in an overlay window of its own, so all the application's windows are
    // searched and not just the one holding the screen. The stack walks each window's views until
    // the first match; null means that no such alert is up.
    for (const auto& window : ui::Application::sharedApplication().windows()) {
      std::vector<ui::View*> stack{window.get()};
      while (!stack.empty()) {
        ui::View* v = stack.back();
        stack.pop_back();
        if (auto* a = dynamic_cast<UINewFolderAlertView*>(v)) return a;
        for (const auto& sub : v->subviews()) stack.push_back(sub.get());
      }
    }
    return nullptr;
  }

  // Made with the fixture, one for each test, so no recorded message or table row passes from one
  // test to another.
  std::shared_ptr<StorageBus> bus_ = base::make<StorageBus>();
  std::shared_ptr<StorageContainerController> screen_;
};

// ---- opening, kinds and folders -----------------------------------------------------------------

TEST_F(StorageContainerTest, OpensWithTheListingRequestThenPicturesOnBothStripsThenThePhoneScan) {
  struct Case {
    const char* mark;
    const char* after;
  };
  // With no stored mark the request asks for after=1; a stored one goes into the address
  // unchanged.
  for (const Case& c : {Case{"", "after=1&"}, Case{"1400000000000", "after=1400000000000&"}}) {
    SCOPED_TRACE(c.mark);
    // An empty mark is written as an empty Value, the same way the mark is cleared after the loop,
    // and not as an empty string.
    base::UserDefaults::standard().setObject("20001SyncFileAfter", *c.mark ? Value(c.mark) : Value());
    bus_->sent.clear();
    open();
    const auto lists = bus_->of(kTaskMsgSyncFileList);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_NE(lists[0].stringValue().find("/20001/file?" + std::string(c.after) + "limit=500"), std::string::npos)
        << lists[0].stringValue();
    // The list first, both strips read for pictures at the top, the scan last.
    const auto types = bus_->types();
    // Four is the least that can be right: the listing, one read for each strip and the scan.
    ASSERT_GE(types.size(), 4u);
    EXPECT_EQ(types.front(), kTaskMsgSyncFileList);
    EXPECT_EQ(types.back(), kTaskMsgScanLocalFiles);
    EXPECT_EQ(bus_->of(kTaskMsgReadCloudFiles).front(), Value::array({Value("0"), Value(3)}));
    EXPECT_EQ(bus_->of(kTaskMsgReadLocalFiles).front(), Value::array({Value("0"), Value(3)}));
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
  // The standard defaults outlast a screen, so the mark is cleared before the next opening and
  // does not stay behind for other tests.
  base::UserDefaults::standard().setObject("20001SyncFileAfter", Value());
  open();
  EXPECT_EQ(screen_->needCondition(), 1u) << "the web bridge refuses a guest";
  EXPECT_EQ(screen_->currentType(), 3);
  EXPECT_EQ(names(true), (std::vector<std::string>{"新建文件夹", "相册", "snow.jpg", "sea.jpg"}));
  EXPECT_EQ(names(false), (std::vector<std::string>{"新建文件夹", "Photo", "cat.jpg", "dog.jpg"}));
  EXPECT_EQ(strip(true).numberOfItems(), 4);
  EXPECT_EQ(strip(false).numberOfItems(), 4);
  EXPECT_DOUBLE_EQ(strip(true).tilt(), 0.5);
  EXPECT_DOUBLE_EQ(strip(true).spacing(), 0.5);
  EXPECT_DOUBLE_EQ(strip(true).itemWidth(), 120);
  const auto& items = screen_->tabrinNavigationItem()->rightBarItems();
  ASSERT_EQ(items.size(), 4u);
  std::vector<int> tags;
  for (const auto& item : items) tags.push_back(item->tag());
  // The tags are the kinds in bar order, the same order selectKind() counts on: place 1 is kind 5,
  // place 3 is kind 2.
  EXPECT_EQ(tags, (std::vector<int>{3, 5, 4, 2}));
  ASSERT_TRUE(screen_->localPicButton());
  EXPECT_FALSE(screen_->localPicButton()->isHidden());

  // A write to the mirror reloads both strips in place.
  bus_->cloud[{"0", 3}].append(row("9003", "moon.jpg", 3));
  // Changing the table does not reach the screen by itself. This message makes it read again, and
  // the strip goes from four rows to five.
  EXPECT_TRUE(screen_->handleMessage(kTaskMsgSyncFilesChanged, 0, Value()));
  EXPECT_EQ(strip(true).numberOfItems(), 5);

  // Brings snow.jpg and cat.jpg to the middle, so their tiles are in view for the picture below.
  tile(true, 2);
  tile(false, 2);
  gfx::ScopedTextMeasurer real(nullptr);
  // The reloads come after the measurer is switched, so the tiles are laid out with it before the
  // screen is drawn.
  strip(true).reloadData();
  strip(false).reloadData();
  settle();
  auto image = controls_test::renderScreen("storage-pictures");
  ASSERT_TRUE(image);
  // Fetched again after the reload and not kept from the call above, as a reload may bring new
  // tiles.
  SyncFileButton& centred = *screen_->tileAt(true, 2);
  const gfx::Rect nameArea = centred.fileName().convertRectToView(centred.fileName().bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, nameArea, 0x8b, 0x85, 0x81, 40)) << "the centred tile's name under it";
  const gfx::Rect import = screen_->localPicButton()->convertRectToView(screen_->localPicButton()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, import, 60, 141, 242, 20)) << "the import button's picture";
  EXPECT_EQ(centred.fileName().text(), "snow.jpg");
  // Each header's shade starts at the header's foot; none crosses the tools on the seam (the
  // phone side's, left at a fixed height, lay over the bin and the import button).
  std::vector<double> shades;
  for (const auto& v : screen_->view()->subviews()) {
    auto* picture = dynamic_cast<ui::ImageView*>(v.get());
    // Images are compared by identity, which works because asking for one name twice answers the
    // same image.
    if (picture && picture->image() == gfx::Image::named("storage_mask")) shades.push_back(v->frame().minY());
  }
  std::vector<double> feet;
  for (ui::Button* back : {screen_->cloudBackButton(), screen_->localBackButton()}) {
    const ui::View& header = *back->superview();
    feet.push_back(header.convertRectToView(header.bounds(), screen_->view().get()).maxY());
  }
  // The whole lists are compared, so there must be exactly two shades, the cloud's added before
  // the phone's, each starting where its header ends.
  EXPECT_EQ(shades, feet);
  // The headers and their shades stay inside the page's panel (the header pictures are the
  // screen's width, wider than the panel).
  ui::View& panel = *screen_->contentView();
  // The panel is converted into the coordinates of the screen's view. The shades are direct
  // subviews of that view, so their frames can be compared with it as they are, while the headers
  // need a conversion of their own.
  const gfx::Rect page = panel.convertRectToView(panel.bounds(), screen_->view().get());
  for (ui::Button* back : {screen_->cloudBackButton(), screen_->localBackButton()}) {
    const ui::View& header = *back->superview();
    // In this loop `strip` is the header's rectangle and hides the fixture's strip().
    const gfx::Rect strip = header.convertRectToView(header.bounds(), screen_->view().get());
    EXPECT_GE(strip.minX(), page.minX());
    EXPECT_LE(strip.maxX(), page.maxX());
  }
  for (const auto& v : screen_->view()->subviews()) {
    auto* picture = dynamic_cast<ui::ImageView*>(v.get());
    if (!picture || picture->image() != gfx::Image::named("storage_mask")) continue;
    EXPECT_GE(v->frame().minX(), page.minX()) << "a header's shade";
    EXPECT_LE(v->frame().maxX(), page.maxX()) << "a header's shade";
  }
  // Walks down a column 4 in from the left edge in half-point steps, leaving out 6 at the top and
  // the bottom. Anything lying over the button would change the blue somewhere on the way.
  for (double y = import.minY() + 6; y < import.maxY() - 6; y += 0.5)
    EXPECT_TRUE(controls_test::probe(*image, import.minX() + 4, y).near(60, 141, 242, 6)) << "the import tile's own blue at " << y;
}

TEST_F(StorageContainerTest, KindsSetTheImportButtonAndSendBothStripsToTheTop) {
  struct Case {
    int barIndex;
    int type;
    bool importShown;
    const char* image;
  };
  // The screen opens on pictures, so the cases begin with videos and end with the return to
  // pictures. That makes every selection a real change of kind.
  const Case cases[] = {{1, 5, true, "storage_local_video"},
                        {2, 4, true, "storage_local_music"},
                        {3, 2, false, nullptr},
                        {0, 3, true, "storage_LocalPicIcon"}};
  // A folder at index 1 of both strips in every kind.
  for (int kind : {2, 4, 5}) {
    // Each case first enters a folder under the kind the case before it chose, so these kinds need
    // the same rows as pictures, with a folder at index 1.
    bus_->cloud[{"0", kind}] = bus_->cloud[{"0", 3}];
    bus_->localRows[{"0", kind}] = bus_->localRows[{"0", 3}];
  }
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    tapTile(true, 1);  // into 相册
    tapTile(false, 1);  // into Photo
    // Shows that the strip really was inside a folder; otherwise the "0" checked after the
    // selection would prove nothing.
    ASSERT_EQ(screen_->cloudCurrentFolder(), "301");
    selectKind(c.barIndex);
    EXPECT_EQ(screen_->currentType(), c.type);
    EXPECT_EQ(screen_->cloudCurrentFolder(), "0");
    EXPECT_EQ(screen_->localCurrentFolder(), "0");
    // The argument is the folder and then the kind, so the last read has to ask for the top of the
    // kind just chosen, for example ["0", 5] for videos.
    EXPECT_EQ(bus_->of(kTaskMsgReadCloudFiles).back(), Value::array({Value("0"), Value(c.type)}));
    EXPECT_EQ(bus_->of(kTaskMsgReadLocalFiles).back(), Value::array({Value("0"), Value(c.type)}));
    EXPECT_EQ(!screen_->localPicButton()->isHidden(), c.importShown);
    // Other files have no import button on show, so there is no picture to compare.
    if (c.image) {
      EXPECT_EQ(screen_->localPicButton()->imageForState(ui::kControlStateNormal), gfx::Image::named(c.image));
    }
  }
}

TEST_F(StorageContainerTest, BackClimbsOneFolderUnderOtherFilesAndGoesToTheTopOtherwise) {
  // Other files: a folder in a folder, each with the new-folder tile.
  bus_->cloud[{"0", 2}] = Value::array({row("-1", "新建文件夹", -1), row("401", "课件", 1)});
  bus_->cloud[{"401", 2}] = Value::array({row("-1", "新建文件夹", -1), row("402", "第一章", 1, "401")});
  bus_->cloud[{"402", 2}] = Value::array({row("-1", "新建文件夹", -1), row("9201", "notes.txt", 2, "402")});
  // The way up from the inner folder is 402 to 401 to "0". The screen learns it by asking the bus,
  // as the rows in the strip do not include the folder it stands in.
  bus_->parents = {{"402", "401"}, {"401", "0"}};
  bus_->localRows[{"1-11", 3}] = Value::array({local(row("1-31", "Trip", 1, "1-11"))});
  bus_->localRows[{"1-31", 3}] = Value::array({local(row("1-32", "x.jpg", 3, "1-31"))});
  open();
  selectKind(3);
  tapTile(true, 1);
  // The same index means another row now: the strip shows what is in 401, where index 1 is the
  // folder 402.
  tapTile(true, 1);
  EXPECT_EQ(screen_->cloudCurrentFolder(), "402");
  EXPECT_EQ(names(true), (std::vector<std::string>{"新建文件夹", "notes.txt"}));
  EXPECT_EQ(screen_->tileAt(true, 0)->imageForState(ui::kControlStateNormal), gfx::Image::named("storage_new_folder"));
  gfx::ScopedTextMeasurer real(nullptr);
  strip(true).reloadData();
  strip(false).reloadData();
  settle();
  auto image = controls_test::renderScreen("storage-folders");
  ASSERT_TRUE(image);
  const gfx::Rect bar = screen_->cloudBackButton()->superview()->convertRectToView(
      screen_->cloudBackButton()->superview()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, bar, 0x8b, 0x85, 0x81, 40)) << "the cloud header's label";

  ASSERT_TRUE(driver_->tap(*screen_->cloudBackButton()));
  settle();
  EXPECT_EQ(screen_->cloudCurrentFolder(), "401") << "one level up";
  // The question names the folder being left, 402, and the answer 401 is where the screen goes.
  EXPECT_EQ(bus_->of(kTaskMsgReadCloudParent).back(), Value("402"));
  ASSERT_TRUE(driver_->tap(*screen_->cloudBackButton()));
  settle();
  EXPECT_EQ(screen_->cloudCurrentFolder(), "0");
  // The count is taken at the top level, so even a read caused by the next tap would show.
  const auto asked = bus_->sent.size();
  ASSERT_TRUE(driver_->tap(*screen_->cloudBackButton()));
  settle();
  EXPECT_EQ(bus_->sent.size(), asked) << "at the top, back does nothing";

  // Pictures: back from any depth goes to the top; the phone side the same.
  selectKind(0);
  tapTile(true, 1);
  EXPECT_EQ(screen_->cloudCurrentFolder(), "301");
  screen_->CloudBack();
  EXPECT_EQ(screen_->cloudCurrentFolder(), "0");
  tapTile(false, 1);
  // Folder 1-11 has no new-folder tile in this table, so its first row, index 0, is the folder
  // "Trip".
  tapTile(false, 0);
  EXPECT_EQ(screen_->localCurrentFolder(), "1-31");
  // The phone strip is two folders deep, 1-11 and then 1-31. One tap lands on "0" and passes over
  // 1-11, unlike the climb under other files.
  ASSERT_TRUE(driver_->tap(*screen_->localBackButton()));
  settle();
  EXPECT_EQ(screen_->localCurrentFolder(), "0");
  EXPECT_EQ(names(false).size(), 4u);
}

TEST_F(StorageContainerTest, APictureTapBrowsesEveryRowOfItsStripInOrder) {
  open();
  tapTile(true, 1);  // 相册
  // Entering the folder comes before the part under test, so whatever it left in the results is
  // dropped here.
  root_->results.clear();
  // Index 1 is b.jpg because this folder's rows start with a picture and not with the new-folder
  // tile.
  tapTile(true, 1);  // b.jpg
  env_.runUntilIdle();
  ASSERT_EQ(rootResults(kTaskMsgBrowseResource).size(), 1u);
  Value arg;
  for (const auto& r : root_->results)
    if (r.type == kTaskMsgBrowseResource) arg = r.arg;
  ASSERT_EQ(arg["resources"].count(), 2u);
  auto first = arg["resources"][0].objectAs<ResourceItem>();
  auto chosen = arg["default"].objectAs<ResourceItem>();
  ASSERT_TRUE(first && chosen);
  EXPECT_EQ(first->name, "a.jpg");
  EXPECT_EQ(chosen->name, "b.jpg");
  // Pointer equality: the default must be the same object as the one in the list, and not another
  // with equal fields.
  EXPECT_EQ(chosen, arg["resources"][1].objectAs<ResourceItem>()) << "the tapped row is the default";
  EXPECT_EQ(chosen->uri, "/files/9102");

  // A plain file is no media: nothing.
  bus_->cloud[{"0", 2}] = Value::array({row("-1", "新建文件夹", -1), row("9201", "notes.txt", 2)});
  selectKind(3);
  // Cleared again, or the browse message of the picture above would still be found.
  root_->results.clear();
  tapTile(true, 1);
  EXPECT_TRUE(rootResults(kTaskMsgBrowseResource).empty());
}

// ---- dragging -----------------------------------------------------------------------------------

TEST_F(StorageContainerTest, APressedSideTileDraggedOntoACloudFolderUploadsThatTile) {
  open();
  tile(false, 2);                    // cat.jpg centred on the phone strip
  SyncFileButton& cloudFolder = tile(true, 1);  // 相册 centred on the cloud strip
  // Taken straight from the screen, because tile() would scroll dog.jpg to the middle and the test
  // would no longer press a side tile.
  SyncFileButton* dog = screen_->tileAt(false, 3);
  ASSERT_TRUE(dog) << "the side tile right of the centre";
  const gfx::Point onFolder = centreOnScreen(cloudFolder);
  // A centred tile is 120 wide and reaches 60 to either side, so 140 left of the middle is clear
  // of it. There the caption names the current folder and not 相册.
  const gfx::Point openCloud = centreOnScreen(strip(true)) + gfx::Point(-140, 0);
  // The finger stays down after the second point, so the copy and its caption can be checked in
  // mid-drag.
  drag(centreOnScreen(*dog), {onFolder + gfx::Point(0, 5), onFolder}, false);
  EXPECT_EQ(screen_->dragViewSide(), "local");
  ASSERT_TRUE(screen_->dragView());
  EXPECT_DOUBLE_EQ(screen_->dragView()->alpha(), 0.65);
  EXPECT_EQ(caption(), L("upload to") + " 相册");
  gfx::ScopedTextMeasurer real(nullptr);
  auto image = controls_test::renderScreen("storage-dragging");
  ASSERT_TRUE(image);
  const gfx::Rect label = screen_->targetFileLabel()->convertRectToView(screen_->targetFileLabel()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, label, 124, 177, 243, 30)) << "the blue caption, through the copy's 0.65 alpha";
  driver_->touchMove({openCloud});
  env_.runUntilIdle();
  EXPECT_EQ(caption(), L("upload to") + " " + L("current folder"));
  // Comes back from the open space before lifting. The parent 301 checked below shows that the
  // place of the lift decides, and not one passed on the way.
  driver_->touchMove({onFolder});
  driver_->touchUp();
  env_.runUntilIdle();

  const auto uploads = bus_->of(kTaskMsgUploadSyncFile);
  ASSERT_EQ(uploads.size(), 1u);
  const Value& up = uploads[0];
  // The phone's own id is kept under _localId, while the row gets a new file id for its cloud
  // side.
  EXPECT_EQ(up["_localId"], Value("1-22")) << "dog.jpg, the pressed tile, not the centred cat.jpg";
  EXPECT_EQ(up["_sync_files_name"], Value("dog.jpg"));
  EXPECT_EQ(up["_sync_files_parent_id"], Value("301"));
  EXPECT_EQ(up["_sync_files_locate"], Value("cloud"));
  EXPECT_EQ(up["_sync_files_status"], Value("1"));
  EXPECT_EQ(up["_sync_files_disable"], Value("false"));
  // 36 characters is the length of a UUID with its hyphens, so this cannot be the phone's id
  // "1-22".
  EXPECT_EQ(up["_sync_files_file_id"].stringValue().size(), 36u);
  EXPECT_FALSE(screen_->dragView()) << "an accepted drop removes the copy at once";
  EXPECT_EQ(screen_->dragViewSide(), "");
}

// The strips are read again while a tile is held (an upload ending, a download stored): the drop
// acts on the file that was lifted, wherever it now stands, and on nothing when it is gone.
TEST_F(StorageContainerTest, ADropActsOnTheLiftedFileAfterTheStripIsReadAgain) {
  struct Case {
    const char* what;
    bool keepDog;
  } cases[] = {{"a new file now stands before it", true}, {"it is gone from the strip", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew in each round, because the round before leaves its changed rows in the table.
    bus_->localRows[{"0", 3}] = Value::array({local(row("-1", "新建文件夹", -1)), local(row("1-11", "Photo", 1)),
                                              local(row("1-21", "cat.jpg", 3, "1-11")),
                                              local(row("1-22", "dog.jpg", 3, "1-11"))});
    open();
    tile(false, 2);
    SyncFileButton& cloudFolder = tile(true, 1);
    SyncFileButton* dog = screen_->tileAt(false, 3);
    ASSERT_TRUE(dog);
    const gfx::Point onFolder = centreOnScreen(cloudFolder);
    drag(centreOnScreen(*dog), {onFolder + gfx::Point(0, 5)}, false);
    ASSERT_EQ(screen_->dragViewSide(), "local");
    // In the new order new.jpg is at index 2 and cat.jpg at 3, where dog.jpg was lifted; dog.jpg,
    // if kept, is at 4. Going by the old index would upload cat.jpg, whose id is 1-21, in both
    // cases.
    Value rows = Value::array({local(row("-1", "新建文件夹", -1)), local(row("1-11", "Photo", 1)),
                               local(row("1-20", "new.jpg", 3, "1-11")), local(row("1-21", "cat.jpg", 3, "1-11"))});
    if (c.keepDog) rows.append(local(row("1-22", "dog.jpg", 3, "1-11")));
    bus_->localRows[{"0", 3}] = rows;
    // Delivered while the finger is still down, so the strip is read again in the middle of the
    // drag.
    EXPECT_TRUE(screen_->handleMessage(kTaskMsgSyncFilesChanged, 0, Value()));
    bus_->sent.clear();
    // The point worked out before the reload still hits the folder, because the cloud strip's rows
    // have not changed.
    driver_->touchMove({onFolder});
    driver_->touchUp();
    env_.runUntilIdle();
    const auto uploads = bus_->of(kTaskMsgUploadSyncFile);
    if (c.keepDog) {
      ASSERT_EQ(uploads.size(), 1u);
      EXPECT_EQ(uploads[0]["_localId"], Value("1-22")) << "dog.jpg, not the cat.jpg now at its old place";
    } else {
      EXPECT_TRUE(uploads.empty()) << "the file lifted is no longer there";
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(StorageContainerTest, DropsSendTheirTaskOrFlyTheCopyBack) {
  struct Case {
    const char* what;
    bool fromCloud;
    Value source;
    const char* onto;  // "strip": the other strip's open space, "bin", "same": its own strip
    int sends;         // the message expected, 0 none
  };
  // The status decides for cloud pictures: none or "102" is sent as a download, while "1", "2" and
  // "201" send nothing. A phone picture with "101" is uploaded again. A phone folder cannot be
  // uploaded, though a cloud folder can be dropped on the bin.
  const Case cases[] = {
      {"a phone picture with an upload running", false, local(row("1-40", "run.jpg", 3, "0", "101")), "strip",
       kTaskMsgUploadSyncFile},
      {"a phone folder", false, local(row("1-41", "Trip", 1)), "strip", 0},
      {"a cloud picture", true, row("9301", "up.jpg", 3), "strip", kTaskMsgDownloadSyncFile},
      {"a cloud picture being downloaded", true, row("9302", "dl.jpg", 3, "0", "102"), "strip",
       kTaskMsgDownloadSyncFile},
      {"a cloud upload placeholder", true, row("ABC", "ph.jpg", 3, "0", "1"), "strip", 0},
      {"a cloud picture being deleted", true, row("9303", "del.jpg", 3, "0", "2"), "strip", 0},
      {"a failed upload", true, row("9304", "fail.jpg", 3, "0", "201"), "strip", 0},
      {"a cloud folder on the bin", true, row("302", "旧的", 1), "bin", kTaskMsgDeleteSyncFile},
      {"a phone picture on the bin", false, local(row("1-42", "bin.jpg", 3)), "bin", kTaskMsgDeleteSyncFile},
      {"a cloud picture on its own strip", true, row("9305", "own.jpg", 3), "same", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each strip gets a single picture, and the source then takes the place of the one on its own
    // side. The dragged tile is therefore at index 0 in every case.
    bus_->cloud[{"0", 3}] = Value::array({row("9001", "snow.jpg", 3)});
    bus_->localRows[{"0", 3}] = Value::array({local(row("1-21", "cat.jpg", 3))});
    (c.fromCloud ? bus_->cloud : bus_->localRows)[{"0", 3}] = Value::array({c.source});
    open();
    const gfx::Point from = centreOnScreen(tile(c.fromCloud, 0));
    const bool same = std::string(c.onto) == "same";
    CoverFlowView& target = strip(same ? c.fromCloud : !c.fromCloud);
    // With one tile in the middle of the strip, 140 to the left is open space, so the drop is
    // meant for the current folder.
    gfx::Point to = centreOnScreen(target) + gfx::Point(-140, 0);
    if (std::string(c.onto) == "bin") to = centreOnScreen(*screen_->recycelCan());
    // The opening's own messages are dropped here. The checks below compare the full list, so a
    // successful drop may send its one task and nothing besides, not even a read.
    bus_->sent.clear();
    drag(from, {to});
    const auto types = bus_->types();
    if (c.sends) {
      ASSERT_EQ(types, std::vector<int>{c.sends});
      EXPECT_FALSE(screen_->dragView());
      if (c.sends == kTaskMsgDeleteSyncFile) {
        // The argument is the row and then the kind. The kind is that of the strips, so it is 3
        // for the folder 302 as well, although that row's own type is 1.
        const Value sent = bus_->of(kTaskMsgDeleteSyncFile)[0];
        EXPECT_EQ(sent[0]["_sync_files_file_id"], c.source["_sync_files_file_id"]);
        EXPECT_EQ(sent[1], Value(3)) << "the kind shown";
      } else if (c.sends == kTaskMsgDownloadSyncFile) {
        const Value sent = bus_->of(kTaskMsgDownloadSyncFile)[0];
        // The row sent is already turned into a phone row: its side is local and its parent is the
        // folder the phone strip shows, here the top.
        EXPECT_EQ(sent["_sync_files_locate"], Value("local"));
        EXPECT_EQ(sent["_sync_files_status"], Value("3"));
        EXPECT_EQ(sent["_sync_files_parent_id"], Value("0"));
      }
    } else if (same) {
      EXPECT_TRUE(types.empty());
      EXPECT_FALSE(screen_->dragView()) << "a drop where the drag began just ends it";
    } else {
      EXPECT_TRUE(types.empty());
      // A refused drop flies back to where the press began and fades, in 0.3 s.
      ASSERT_TRUE(screen_->dragView());
      // No time has passed since the lift, yet alpha and frame already hold their final values.
      // The flight itself is seen from the copy still being there.
      EXPECT_NEAR(screen_->dragView()->alpha(), 0.05, 1e-9);
      const gfx::Point start = screen_->view()->convertPointFromView(from, nullptr);
      EXPECT_DOUBLE_EQ(screen_->dragView()->frame().minX(), start.x);
      EXPECT_DOUBLE_EQ(screen_->dragView()->frame().width(), 10);
      // After 0.3 - 0.05 = 0.25 s the copy must still exist. Its end is then waited for and not
      // pinned to an exact moment.
      env_.fastForwardBy(StorageContainerController::kFlyBackDuration - 0.05);
      EXPECT_TRUE(screen_->dragView()) << "still flying";
      EXPECT_TRUE(env_.runUntil([&] { return screen_->dragView() == nullptr; }));
    }
    // Each round opens a screen of its own, so this one is popped before the next is pushed.
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(StorageContainerTest, APressOnTheNewFolderTileStartsNoDrag) {
  open();
  const gfx::Point from = centreOnScreen(tile(true, 0));
  bus_->sent.clear();
  // The way from the cloud strip to the phone strip would download an ordinary picture, so a drag
  // wrongly begun on the tile has somewhere to take effect.
  drag(from, {centreOnScreen(strip(false))});
  EXPECT_FALSE(screen_->dragView());
  EXPECT_EQ(screen_->dragViewSide(), "");
  EXPECT_TRUE(bus_->of(kTaskMsgDownloadSyncFile).empty());
}

// ---- questions, folders, importing --------------------------------------------------------------

TEST_F(StorageContainerTest, TheHandlersQuestionsSendTheAnswersAndCancelSendsNothing) {
  open();
  struct Case {
    int question;
    // What handleMessage() returns. The delete question is claimed and the same-name question is
    // not, although both put up an alert.
    bool claimed;
    int button;
    // 0 stands for no message, as expected when button 0 cancels. For the same-name question the
    // button's index is also the answer sent: 1 keeps both files, 2 replaces.
    int answer;
    Value arg;
  };
  const Case cases[] = {{kTaskMsgDeleteNeedsConfirm, true, 0, 0, Value()},
                        {kTaskMsgDeleteNeedsConfirm, true, 1, kTaskMsgDeleteConfirmedSyncFile, Value()},
                        {kTaskMsgDownloadSameName, false, 0, 0, Value()},
                        {kTaskMsgDownloadSameName, false, 1, kTaskMsgDownloadAnswer, Value(1)},
                        {kTaskMsgDownloadSameName, false, 2, kTaskMsgDownloadAnswer, Value(2)}};
  for (const auto& c : cases) {
    // Puts question and button into one number, so a failure tells apart the rows that share a
    // question.
    SCOPED_TRACE(c.question * 10 + c.button);
    bus_->sent.clear();
    EXPECT_EQ(screen_->handleMessage(c.question, 0, Value()), c.claimed);
    settle();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), L("warning"));
    if (c.question == kTaskMsgDownloadSameName) {
      EXPECT_EQ(shown->message(), L("have same file"));
      EXPECT_EQ(shown->buttonTitleAtIndex(1), L("keep both"));
      EXPECT_EQ(shown->buttonTitleAtIndex(2), L("replace"));
      if (c.button == 1) {
        gfx::ScopedTextMeasurer real(nullptr);
        auto image = controls_test::renderScreen("storage-keep-both");
        ASSERT_TRUE(image);
        EXPECT_TRUE(hasInk(*image, gfx::Rect(40, 150, 240, 200), 0, 0, 0, 80)) << "the alert's text";
      }
    } else {
      EXPECT_EQ(shown->message(), L("someting is processing need confirm"));
      EXPECT_EQ(shown->buttonTitleAtIndex(1), L("delete"));
    }
    shown->tapButton(c.button);
    settle();
    if (c.answer) {
      ASSERT_EQ(bus_->types(), std::vector<int>{c.answer});
      EXPECT_EQ(bus_->sent[0].arg, c.arg);
    } else {
      EXPECT_TRUE(bus_->sent.empty());
    }
  }
}

TEST_F(StorageContainerTest, TheNewFolderTileAsksForANameAndMakesTheFolderOnItsSide) {
  open();
  selectKind(2);  // music: the folder is made for music
  bus_->cloud[{"0", 4}] = Value::array({row("-1", "新建文件夹", -1), row("501", "歌单", 1)});
  bus_->localRows[{"0", 4}] = Value::array({local(row("-1", "新建文件夹", -1)), local(row("1-50", "Music", 1))});
  // The kind was chosen before its rows were put in the table, so the strips have to be read again
  // to show them.
  screen_->refreshFlowView();
  tapTile(true, 0);
  UINewFolderAlertView* asking = newFolderAlert();
  ASSERT_TRUE(asking);
  EXPECT_EQ(asking->locateSide(), "cloud");
  EXPECT_EQ(asking->dstId(), "0");
  // The alert gets the names of the folders on its own side; the new-folder tile's name is not
  // among them.
  EXPECT_EQ(asking->folderNames(), std::vector<std::string>{"歌单"});
  asking->textField().setText("周末 mix");
  // Called by hand to stand for the change that typing brings, before the OK button's state is
  // checked.
  asking->textFieldDidChange();
  {
    gfx::ScopedTextMeasurer real(nullptr);
    auto image = controls_test::renderScreen("storage-new-folder");
    ASSERT_TRUE(image);
    const gfx::Rect field = asking->textField().convertRectToView(asking->textField().bounds(), nullptr);
    EXPECT_TRUE(hasInk(*image, field, 255, 255, 255, 10)) << "the white name field";
    EXPECT_TRUE(hasInk(*image, field, 0, 0, 0, 90)) << "the typed name";
  }
  bus_->sent.clear();
  ASSERT_TRUE(asking->okButton());
  EXPECT_TRUE(asking->okButton()->isEnabled());
  {
    // The alert is in its own overlay window, which the fixture's driver does not serve, so the
    // tap gets a driver for that window.
    ui::TouchDriver finger(std::static_pointer_cast<ui::Window>(asking->overlayWindow()));
    ASSERT_TRUE(finger.tap(*asking->okButton()));
  }
  settle();
  const auto made = bus_->of(kTaskMsgNewCloudFolder);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]["_sync_files_name"], Value("周末 mix"));
  EXPECT_EQ(made[0]["_sync_files_local_uri"], Value("周末 mix"));
  EXPECT_EQ(made[0]["_sync_files_parent_id"], Value("0"));
  EXPECT_EQ(made[0]["_sync_files_type"], Value("1"));
  // The row's type "1" says that it is a folder, and this field says for which kind: "4", the
  // music on show.
  EXPECT_EQ(made[0]["_sync_files_folder_type"], Value("4"));
  EXPECT_EQ(made[0]["_sync_files_user_id"], Value("20001"));
  EXPECT_EQ(made[0]["_sync_files_meta_data"], Value(""));
  EXPECT_FALSE(made[0]["_sync_files_disable"].isPresent()) << "shown once the server has answered";
  EXPECT_EQ(made[0]["_sync_files_file_id"].stringValue().size(), 36u);

  // The phone side; a name of blanks is refused again when the answer comes; cancel does nothing.
  tapTile(false, 0);
  asking = newFolderAlert();
  ASSERT_TRUE(asking);
  EXPECT_EQ(asking->locateSide(), "local");
  EXPECT_EQ(asking->folderNames(), std::vector<std::string>{"Music"});
  bus_->sent.clear();
  asking->textField().setText("   ");
  // The alert's answers are given directly to the screen. Blanks with button 1 send nothing,
  // "Live" with button 0 sends nothing, and "Live" with button 1 makes the folder, so one message
  // remains.
  screen_->clickedButtonAtIndex(*asking, 1);
  asking->textField().setText("Live");
  screen_->clickedButtonAtIndex(*asking, 0);
  screen_->clickedButtonAtIndex(*asking, 1);
  // Closing the alert with index 1 must not make a second folder: the list below still holds a
  // single message.
  asking->dismissWithClickedButtonIndex(1, false);
  settle();
  ASSERT_EQ(bus_->types(), std::vector<int>{kTaskMsgNewLocalFolder});
  // The phone side sends the name, the parent folder and the kind as a plain list, where the cloud
  // side sends a whole row.
  EXPECT_EQ(bus_->sent[0].arg, Value::array({Value("Live"), Value("0"), Value("4")}));
}

TEST_F(StorageContainerTest, AnImportedFileIsUploadedIntoTheCloudFolderShown) {
  struct Case {
    int type;
    const char* name;  // "" nothing is sent
  };
  // The name is the last part of the path with an ending chosen by kind: ".jpg" for 3, ".mov" for
  // 5 and none for 4. Kind 7 is not one the screen imports, so nothing at all is sent.
  const Case cases[] = {{3, "20261221174500.jpg"}, {5, "20261221174500.mov"}, {4, "20261221174500"}, {7, ""}};
  open();
  tapTile(true, 1);  // 相册
  tapTile(false, 1);  // the phone strip elsewhere does not matter
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    bus_->sent.clear();
    screen_->passSyncFile("/caches/image/20261221174500", c.type, 2.5f);
    const auto uploads = bus_->of(kTaskMsgUploadSyncFile);
    if (!*c.name) {
      EXPECT_TRUE(bus_->sent.empty());
      continue;
    }
    ASSERT_EQ(uploads.size(), 1u);
    const Value& up = uploads[0];
    EXPECT_EQ(up["_sync_files_name"], Value(c.name));
    // The target is the cloud strip's folder 301, even though the phone strip stands in 1-11.
    EXPECT_EQ(up["_sync_files_parent_id"], Value("301"));
    EXPECT_EQ(up["_sync_files_local_uri"], Value("/caches/image/20261221174500"));
    EXPECT_EQ(up["_sync_files_type"], Value(base::format("%d", c.type)));
    EXPECT_EQ(up["_sync_files_status"], Value("1"));
    EXPECT_EQ(up["_sync_files_locate"], Value("cloud"));
    EXPECT_EQ(up["_sync_files_user_id"], Value("20001"));
    // 2.5 has an exact binary form, so going from float to double does not disturb the comparison.
    EXPECT_DOUBLE_EQ(up["item_duration"].doubleValue(), 2.5);
    EXPECT_FALSE(up["_localId"].isPresent()) << "no phone row stands behind an import";
    // A Unix time in milliseconds has 13 digits for present dates.
    EXPECT_EQ(up["_sync_files_local_date"].stringValue().size(), 13u);
  }
}

TEST_F(StorageContainerTest, ASongIsExportedOnceUnderItsLibraryIdAndUploaded) {
  open();
  const std::string source = base::AppFolders::documents() + "/library-song.m4a";
  // The export needs a real file to read, so one with 4096 bytes is written in place of the song.
  ASSERT_TRUE(base::FileUtil::writeFile(source, std::string(4096, 'a')));
  media::MusicLibrary::Item first;
  first.persistentID = "song-1";
  first.title = "晴天";
  first.assetPath = source;
  first.playbackDuration = 269;
  // Title, path and length stay the same and the library id alone differs, so separate files can
  // come from nothing but the id.
  media::MusicLibrary::Item second = first;
  second.persistentID = "song-2";

  screen_->exportMusic(first);
  // The first export finishes later, so the upload is waited for.
  ASSERT_TRUE(env_.runUntil([&] { return !bus_->of(kTaskMsgUploadSyncFile).empty(); }));
  const std::string path = PersistentDirectory::exportedSongPath("song-1", source);
  EXPECT_TRUE(base::FileUtil::exists(path));
  EXPECT_EQ(bus_->of(kTaskMsgUploadSyncFile)[0]["_sync_files_local_uri"], Value(path));
  EXPECT_EQ(bus_->of(kTaskMsgUploadSyncFile)[0]["_sync_files_type"], Value("4"));

  // The same song again: the export is reused at once.
  screen_->exportMusic(first);
  // Checked without waiting: for a song already exported the upload is sent within the call.
  EXPECT_EQ(bus_->of(kTaskMsgUploadSyncFile).size(), 2u);
  // Another song of the same title is a file of its own.
  screen_->exportMusic(second);
  // A new id means a new export, so this one has to be waited for again, though its source file is
  // the same.
  ASSERT_TRUE(env_.runUntil([&] { return bus_->of(kTaskMsgUploadSyncFile).size() == 3u; }));
  const std::string other = bus_->of(kTaskMsgUploadSyncFile)[2]["_sync_files_local_uri"].stringValue();
  EXPECT_NE(other, path);
  EXPECT_TRUE(base::FileUtil::exists(other));
}

// ---- picker mode --------------------------------------------------------------------------------

// A screen that opens the picker and keeps what it is handed.
class PickingScreen : public BaseViewController, public StroageControllerDelegate {
 public:
  // Keeps each row it is handed, so a picture handed over twice would show in the count.
  void passFile(const Value& r) override { rows.push_back(r); }
  std::vector<Value> rows;
};

TEST_F(StorageContainerTest, ThePickerHandsAPhonePictureToItsOpenerOnceAndCloses) {
  if (!nav_) show(root_);
  auto opener = base::make<PickingScreen>();
  // The opener goes onto the stack beneath the picker, so that closing the picker has a screen to
  // return to. This is why open() is not used here.
  nav_->pushViewController(opener, false);
  auto picker = std::dynamic_pointer_cast<SharedStorageContainerController>(
      base::Class::named("SharedStorageContainerController")->createInstance());
  ASSERT_TRUE(picker) << "the picker itself, not the stand-in";
  // The opener travels as a plain base::Object inside the dictionary, and the next check shows
  // that the picker gets the same object back as its delegate.
  picker->initWithJS(Value::dictionary({{"delegate", Value(std::static_pointer_cast<base::Object>(opener))}}));
  EXPECT_EQ(picker->delegate().get(), opener.get());
  nav_->pushViewController(picker, false);
  settle();
  // The fixture's helpers work through screen_, so tapTile() and names() now act on the picker,
  // and TearDown() lets go of it.
  screen_ = picker;
  EXPECT_TRUE(picker->localPicButton()->isHidden()) << "no import while picking";

  // A folder is entered.
  bus_->localRows[{"1-11", 3}] = Value::array({local(row("1-21", "cat.jpg", 3, "1-11")),
                                               local(row("1-22", "dog.jpg", 3, "1-11"))});
  // Index 1 is the folder "Photo". A tap on it opens it and hands no row over, so the opener's
  // count still starts from nothing.
  tapTile(false, 1);
  EXPECT_EQ(picker->localCurrentFolder(), "1-11");
  EXPECT_EQ(names(false), (std::vector<std::string>{"cat.jpg", "dog.jpg"}));
  gfx::ScopedTextMeasurer real(nullptr);
  strip(true).reloadData();
  strip(false).reloadData();
  settle();
  auto image = controls_test::renderScreen("storage-picker");
  ASSERT_TRUE(image);
  const gfx::Rect bin = screen_->recycelCan()->convertRectToView(screen_->recycelCan()->bounds(), nullptr);
  const gfx::Rect import = screen_->localPicButton()->convertRectToView(screen_->localPicButton()->bounds(), nullptr);
  SyncFileButton& cat = tile(false, 0);
  const gfx::Rect name = cat.fileName().convertRectToView(cat.fileName().bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, name, 0x8b, 0x85, 0x81, 40)) << "the phone tiles' names";
  EXPECT_FALSE(bin.isEmpty());
  EXPECT_FALSE(hasInk(*image, import, 60, 141, 242, 20)) << "no import button while picking";

  // Two taps on the picture before the picker has gone: one row handed over.
  ASSERT_TRUE(driver_->tap(cat));
  // A tap at a point and not on the view, with the result left unchecked, because the picker may
  // already be closing.
  driver_->tap(centreOnScreen(cat));
  // Runs until idle without settling, so the row count is read before the close is waited for. It
  // is read once more after settling.
  env_.runUntilIdle();
  ASSERT_EQ(opener->rows.size(), 1u);
  EXPECT_EQ(opener->rows[0]["_sync_files_file_id"], Value("1-21"));
  EXPECT_EQ(opener->rows[0]["_sync_files_locate"], Value("local"));
  EXPECT_EQ(opener->rows[0]["_sync_files_local_uri"], Value("/docs/cat.jpg"));
  settle();
  EXPECT_EQ(nav_->topViewController(), opener);
  EXPECT_EQ(opener->rows.size(), 1u);
}

TEST_F(StorageContainerTest, ThePickerShowsTheImportButtonAgainForAMediaKind) {
  if (!nav_) show(root_);
  screen_ = base::make<SharedStorageContainerController>();
  nav_->pushViewController(screen_, false);
  settle();
  EXPECT_TRUE(screen_->localPicButton()->isHidden());
  // The button is hidden when the picker opens; choosing videos, a kind with an import, brings it
  // back.
  selectKind(1);
  EXPECT_FALSE(screen_->localPicButton()->isHidden());
  // Without an opener a picked file goes nowhere, and the picker still closes.
  bus_->localRows[{"0", 5}] = Value::array({local(row("1-60", "clip.mov", 5))});
  screen_->refreshFlowView();
  tapTile(false, 0);
  EXPECT_EQ(nav_->topViewController(), root_);
}

// ---- the web bridge -----------------------------------------------------------------------------

class StorageContainerRoadTest : public apptest::DemoAppTest {};

TEST_F(StorageContainerRoadTest, TheWebBridgeRefusesAGuestAndOpensTheScreenForAUser) {
  auto nav = app.navigation();
  auto page = base::make<BaseViewController>();
  nav->pushViewController(page, false);
  settle();
  // The refusals are counted beforehand, so the wait ends on a new one and not on one that was
  // already there.
  const int refusedBefore = watch->count(kTaskMsgGuestRefused);
  app.root->handleJSClickEvent(nullptr, "module=StorageContainerController", page);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGuestRefused) > refusedBefore; }));
  settle();
  EXPECT_NE(app.topClass(), "StorageContainerController");

  logIn("20001");
  auto again = base::make<BaseViewController>();
  // The navigation is asked for again after the login, and a page of its own is pushed, instead of
  // going on with those from before.
  app.navigation()->pushViewController(again, false);
  settle();
  app.root->handleJSClickEvent(nullptr, "module=StorageContainerController", again);
  ASSERT_TRUE(waitFor([&] {
    return Global::getController(StorageContainerController::staticClass()) != nullptr;
  }));
}

TEST_F(StorageContainerRoadTest, TheMirrorsPicturesShowFlatAtTheTopAndEveryCloudFolderOffersANewFolder) {
  // 20004 has nothing in the demo cloud, so the screen's listing adds no rows of its own.
  logIn("20004");
  auto cloud = [](const char* id, const char* name, int type, const char* parent, const char* folderType = "") {
    return Value::dictionary({{"_sync_files_file_id", Value(id)}, {"_sync_files_name", Value(name)},
                              {"_sync_files_type", Value(base::format("%d", type))},
                              {"_sync_files_parent_id", Value(parent)}, {"_sync_files_user_id", Value("20004")},
                              {"_sync_files_disable", Value("false")}, {"_sync_files_folder_type", Value(folderType)},
                              {"_sync_files_enterprise_id", Value("1")}});
  };
  SyncFileDAO dao;
  // The tree is 资料 (601) at the top, holding 旅行 (602) and notes.txt, with hill.jpg inside 旅行. Two
  // pictures lie at the top. This gives pictures one level deeper than a direct child folder.
  dao.save(Value::array({cloud("601", "资料", 1, "0"), cloud("602", "旅行", 1, "601"),
                         cloud("9601", "hill.jpg", 3, "602"), cloud("9602", "top.jpg", 3, "0"),
                         cloud("9603", "notes.txt", 2, "601"), cloud("9604", "other.jpg", 3, "0")}),
           0, false);
  // Another user's rows never show.
  Value theirs = cloud("9700", "theirs.jpg", 3, "0");
  theirs.set("_sync_files_user_id", Value("20002"));
  dao.save(Value::array({theirs}), 0, false);
  // The saves take effect later, so the last row of each is waited for: 9604 from the first and
  // 9700 from the second.
  ASSERT_TRUE(waitFor([&] {
    return dao.getRowWithFileId("9700").isPresent() && dao.getRowWithFileId("9604").isPresent();
  }));

  auto screen = std::dynamic_pointer_cast<StorageContainerController>(
      base::Class::named("StorageContainerController")->createInstance());
  ASSERT_TRUE(screen);
  app.navigation()->pushViewController(screen, false);
  // The phone scan the screen asks for writes the one new-folder tile; the strips reload then.
  ASSERT_TRUE(waitFor([&] {
    bool tile = false;
    screen->cloudSideFilesArray().forEachItem([&](const Value& r) { tile = tile || r["_sync_files_type"].intValue() == -1; });
    return tile;
  }));
  settle();
  const std::string tile = L("PARENT_NEWFOLDER");
  // Reads the screen's array anew at each call, so it follows the changes of kind and folder
  // below.
  auto names = [&] {
    std::vector<std::string> out;
    screen->cloudSideFilesArray().forEachItem([&](const Value& r) { out.push_back(r["_sync_files_name"].stringValue()); });
    return out;
  };
  // The listing the screen asks for stores the five built-in folders, even with nothing else.
  const std::string inbox = L("PARENT_INBOX"), outbox = L("PARENT_OUTBOX"), photo = L("PARENT_PHOTO"),
                    video = L("PARENT_VIDEO"), audio = L("PARENT_AUDIO");
  // Pictures: the folder for pictures, the folder holding pictures however deep, and the
  // top-level pictures, in one list.
  EXPECT_EQ(names(), (std::vector<std::string>{tile, photo, "旅行", "top.jpg", "other.jpg"}));
  // Other files: the tile in every folder.
  // (The screen's own taps are driven by a finger in StorageContainerTest.)
  screen->handleTabrinBarRadioItem(*screen->fileItem());
  // Here 旅行 is left out, as its parent is 601 and not the top, while 资料 now appears. Under
  // pictures it was the other way round.
  EXPECT_EQ(names(), (std::vector<std::string>{tile, inbox, outbox, photo, video, audio, "资料", "top.jpg", "other.jpg"}));
  // Index 6 is 资料: the tile is 0 and the five built-in folders are 1 to 5.
  screen->cloudSideOpenFlowView()->scrollToItemAtIndex(6, false);
  settle();
  ASSERT_TRUE(screen->tileAt(true, 6));
  screen->buttonTapped(*screen->tileAt(true, 6));
  EXPECT_EQ(screen->cloudCurrentFolder(), "601");
  EXPECT_EQ(names(), (std::vector<std::string>{tile, "旅行", "notes.txt"}));
  screen->cloudSideOpenFlowView()->scrollToItemAtIndex(1, false);
  settle();
  ASSERT_TRUE(screen->tileAt(true, 1));
  // Inside 资料 the tile is at 0, so index 1 is 旅行.
  screen->buttonTapped(*screen->tileAt(true, 1));
  EXPECT_EQ(names(), (std::vector<std::string>{tile, "hill.jpg"}));
  screen->CloudBack();
  EXPECT_EQ(screen->cloudCurrentFolder(), "601") << "one level up, read from the mirror";
}

// The three writes a student makes on the screen, against the demo cloud: a new folder shows
// in the strip it was made in, a phone file dropped on the cloud is listed there, and a cloud
// file dropped on the phone lands among the phone's files.
TEST_F(StorageContainerRoadTest, ANewFolderAnUploadAndADownloadShowOnTheScreen) {
  logIn("20001");
  const std::string docs = base::AppFolders::documents();
  ASSERT_TRUE(base::FileUtil::createDirectory(docs + "/Other"));
  const std::string phoneFile = docs + "/Other/学习计划.txt";
  // Written before the screen opens, because the scan made on opening is what lists the file.
  ASSERT_TRUE(base::FileUtil::writeFile(phoneFile, "第一周：复习高数。\n"));

  auto screen = std::dynamic_pointer_cast<StorageContainerController>(
      base::Class::named("StorageContainerController")->createInstance());
  ASSERT_TRUE(screen);
  app.navigation()->pushViewController(screen, false);
  settle();
  // The text and the PDF used below belong to other files, so the screen is switched from its
  // opening kind first.
  screen->handleTabrinBarRadioItem(*screen->fileItem());
  // Searches the strip's current rows at each call, so it can be polled; an empty Value means that
  // the name is not listed.
  auto cloudRow = [&](const std::string& name) {
    Value found;
    screen->cloudSideFilesArray().forEachItem([&](const Value& r) {
      if (r["_sync_files_name"].stringValue() == name) found = r;
    });
    return found;
  };
  // The strip lists by file id: what was just made or sent is the tile in the middle.
  auto inView = [&](bool cloud, const std::string& name) {
    CoverFlowView* strip = cloud ? screen->cloudSideOpenFlowView() : screen->localSideOpenFlowView();
    const Value& files = cloud ? screen->cloudSideFilesArray() : screen->localSideFilesArray();
    // The index is checked for being negative before the cast, since -1 as an unsigned size would
    // be a huge number. The comparison with the count keeps an index beyond the rows from being
    // read.
    const int index = strip->currentItemIndex();
    return index >= 0 && static_cast<std::size_t>(index) < files.count() &&
           files[static_cast<std::size_t>(index)]["_sync_files_name"].stringValue() == name;
  };
  // The listing the screen asked for has the sample folders.
  ASSERT_TRUE(waitFor([&] { return cloudRow("学习资料").isPresent(); }));

  // 新建文件夹 "课件" at the top of the documents.
  screen->createNewFolderWithName("课件", screen->cloudCurrentFolder(), UINewFolderAlertView::kSideCloud);
  ASSERT_TRUE(waitFor([&] { return cloudRow("课件").isPresent(); })) << "the new folder shows without a new read";
  EXPECT_EQ(cloudRow("课件")["_sync_files_type"].intValue(), 1);
  ASSERT_TRUE(waitFor([&] { return inView(true, "课件"); })) << "the strip brings the new folder into view";

  // The phone's text, dropped on the cloud strip.
  const Value phone = SyncFileDAO().getRowWithFileId(DMSyncFile::localIdOfPath(phoneFile));
  ASSERT_TRUE(phone.isPresent()) << "the phone scan lists the file";
  ASSERT_TRUE(screen->uploadFile(phone, screen->cloudCurrentFolder()));
  ASSERT_TRUE(waitFor([&] {
    const Value r = cloudRow("学习计划.txt");
    // Being listed is not enough, since an upload still under way can stand in the strip as a
    // placeholder with status "1". Status "0" is the end this waits for.
    return r.isPresent() && r["_sync_files_status"].stringValue() == "0";
  })) << "the uploaded file is listed and settles";
  ASSERT_TRUE(waitFor([&] { return inView(true, "学习计划.txt"); }));

  // A sample cloud file dropped on the phone's top level.
  const Value sample = SyncFileDAO().getRowWithFileId("211");
  ASSERT_TRUE(sample.isPresent());
  // The phone strip is at its top level, so the file lands directly in the documents folder and
  // not in a folder beneath it.
  ASSERT_TRUE(screen->downloadFile(sample, screen->localCurrentFolder()));
  ASSERT_TRUE(waitFor([&] { return base::FileUtil::exists(docs + "/高数公式.pdf"); }))
      << "the download lands among the phone's files";
  // The file on disk and its row in the strip are two steps, so each has a wait of its own.
  ASSERT_TRUE(waitFor([&] { return inView(false, "高数公式.pdf"); })) << "and shows in the phone strip";
}

// The cloud strip's picture tiles against the demo cloud: each shows the picture the listing's
// thumbnail address leads to, not the placeholder.
TEST_F(StorageContainerRoadTest, TheCloudPicturesTilesShowTheirThumbnails) {
  logIn("20001");
  auto screen = std::dynamic_pointer_cast<StorageContainerController>(
      base::Class::named("StorageContainerController")->createInstance());
  ASSERT_TRUE(screen);
  app.navigation()->pushViewController(screen, false);
  const auto placeholder = gfx::Image::named("default_image");
  // The tiles in view whose row is a picture, and how many of them show their thumbnail.
  auto pictureTiles = [&](int* shown) {
    int pictures = 0;
    *shown = 0;
    const Value& files = screen->cloudSideFilesArray();
    for (std::size_t i = 0; i < files.count(); ++i) {
      SyncFileButton* tile = screen->tileAt(true, static_cast<int>(i));
      // Rows out of view have no tile to look at, and folders have no thumbnail, so neither is
      // counted.
      if (!tile || files[i]["_sync_files_type"].intValue() != DMSyncFile::kKindPicture) continue;
      ++pictures;
      const auto image = tile->imageForState(ui::kControlStateNormal);
      // An empty image counts as not loaded, just like the placeholder.
      if (image && image != placeholder) ++*shown;
    }
    return pictures;
  };
  // The first picture in the middle of the strip, once the listing has it.
  int first = -1;
  ASSERT_TRUE(waitFor([&] {
    const Value& files = screen->cloudSideFilesArray();
    // The loop stops once `first` is set, so it keeps the earliest picture even when more are
    // listed.
    for (std::size_t i = 0; i < files.count() && first < 0; ++i)
      if (files[i]["_sync_files_type"].intValue() == DMSyncFile::kKindPicture) first = static_cast<int>(i);
    return first >= 0;
  }));
  // A tile has to be in view to be counted, so the first picture is brought to the middle before
  // the thumbnails are waited for.
  screen->cloudSideOpenFlowView()->scrollToItemAtIndex(first, false);
  settle();
  ASSERT_TRUE(waitFor([&] {
    int shown = 0;
    const int pictures = pictureTiles(&shown);
    // Without the check for more than zero, a strip with no picture tile would pass as 0 == 0.
    return pictures > 0 && shown == pictures;
  })) << "every picture tile in view shows its thumbnail";
  settle();
  gfx::ScopedTextMeasurer real(nullptr);
  auto image = controls_test::renderScreen("storage-demo-thumbnails");
  ASSERT_TRUE(image);
}

}  // namespace
}  // namespace storage_container_test
