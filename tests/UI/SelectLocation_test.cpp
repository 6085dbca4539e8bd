// The map-location picker against the demo server's stand-in map service: the states of its
// search (the places around the first position; a key word typed before the position searched
// when it arrives; a key word's pages until page_num; a superseded search's late answer dropped;
// a blank word refused), the choice handed back as (longitude, latitude) = (x, y) before the
// picker closes while the back item hands back nothing, answers dropped while the picker is
// covered, the map engine held from making to release, and the screen as a PNG with probes.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/MapView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinUtilities/LocationHelper.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Controllers/SelectLocationViewController.h"
#include "UI/Group/Controllers/SelectLocationViewDelegate.h"
#include "UI/Group/Views/SearchInputView.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tools/demo-server/DemoServer.h"

namespace select_location_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;

// The device's position in these tests. Both have two decimals, so they survive the trip through
// std::to_string, which writes six, and can be compared exactly later.
constexpr double kLat = 32.06, kLng = 118.78;

class Chooser : public SelectLocationViewDelegate {
 public:
  void didSelectLocation(const gfx::Point& point, const std::string& tag) override {
    chosen.push_back({point, tag});
  }
  struct Choice {
    gfx::Point point;
    std::string tag;
  };
  std::vector<Choice> chosen;
};

// A gate the server's thread waits at until the test opens it.
class Gate {
 public:
  // The predicate lets a caller through at once if the gate is already open and sends it back to
  // waiting after a spurious wake-up.
  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [&] { return open_; });
  }
  // The flag changes under the lock, so a waiter can't miss it between its check and its sleep.
  // Nothing closes the gate again, so later callers pass straight through.
  void open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

// An empty list counts as a failure, or a search that found nothing would pass.
bool allHold(const std::vector<net::PlaceInfo>& places, const std::string& word) {
  for (const auto& p : places)
    if (p.name.find(word) == std::string::npos) return false;
  return !places.empty();
}

// Runs the picker against a server started inside the test. The device's position comes from the
// settings or from positionArrives, so no real location service takes part.
class SelectLocationTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    demo::DemoServer::Options options;
    // Port 0 lets the system choose a free port, so the address is read from the server after it
    // has started.
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = env_.appRoot() + "/certs";
    server_ = std::make_unique<demo::DemoServer>(options);
    ASSERT_TRUE(server_->start());
    base::Settings::set("api_base", base::Value(server_->apiBase()));
    base::Settings::set("extra_ca_file", base::Value(server_->caCertPath()));
    base::Settings::set("keys", base::Value::dictionary({{"map_key", base::Value("quadhaven-demo-map-key")}}));
    base::Settings::set("location_source", base::Value("settings"));
    // Dropped last, so the next helper is made with these settings in place.
    LocationHelper::releaseInstance();
  }
  void TearDown() override {
    // The picker goes first and the server last, after the screens that talk to it.
    picker_.reset();
    FrameworkTest::TearDown();
    LocationHelper::releaseInstance();
    server_.reset();
    // Settings outlast the fixture; left in place they would point later tests at a server that
    // has stopped.
    for (const char* name : {"api_base", "extra_ca_file", "keys", "location_source", "location_latitude",
                             "location_longitude"})
      base::Settings::set(name, base::Value());
  }
  // Puts the position in the settings as text, or clears both values so that none is known.
  void placeDevice(bool known) {
    base::Settings::set("location_latitude", known ? base::Value(std::to_string(kLat)) : base::Value());
    base::Settings::set("location_longitude", known ? base::Value(std::to_string(kLng)) : base::Value());
  }
  // The device's position arrives as LocationHelper announces it.
  void positionArrives(double lat = kLat, double lng = kLng) {
    // The notification carries no coordinates, so both are stored in the helper before it is
    // posted.
    auto helper = LocationHelper::sharedInstance();
    helper->setCurrentLatitude(lat);
    helper->setCurrentLongitude(lng);
    base::NotificationCenter::defaultCenter().post("kUpdateLocation");
  }
  // The container underneath is what remains when the picker closes, so one controller left on the
  // stack means closed.
  void open() {
    show(base::make<TabrinContainerController>());
    picker_ = base::make<SelectLocationViewController>();
    picker_->setDelegate(chooser_);
    nav_->pushViewController(picker_, false);
    window_->layoutIfNeeded();
    settle();
  }
  // Waits for the picker's search to end; the answer is in when it returns true.
  bool answered() {
    // Already true when no search is under way, so a search has to be started first. False when
    // the wait runs out, which is why callers assert it.
    return env_.runUntil([&] { return !picker_->searching(); });
  }
  void searchFor(const std::string& word) {
    picker_->searchField()->setText(word);
    picker_->actionSearch();
  }
  LoadMoreTableFooterView& footer() { return *picker_->loadMoreTableView()->loadMoreFooter(); }
  std::size_t pins() const { return picker_->mapView()->annotations().size(); }
  // Only map requests are kept, by the start of their path. The server's record isn't emptied
  // between cases, so tests compare with a count taken earlier.
  std::vector<demo::RecordedRequest> searchesSent() const {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : server_->requests())
      if (r.path.rfind("/outside/map/", 0) == 0) out.push_back(r);
    return out;
  }

  std::unique_ptr<demo::DemoServer> server_;
  std::shared_ptr<SelectLocationViewController> picker_;
  std::shared_ptr<Chooser> chooser_ = std::make_shared<Chooser>();
};

TEST_F(SelectLocationTest, TheSearchStatesRunFromTheFirstPositionThroughTheKeyWordsPages) {
  struct Case {
    const char* what;
    bool positionAtOpen;
    const char* wordBeforePosition;
    std::size_t firstList;
    bool firstIsLast;
  };
  // Places around the position come as one page of ten, while the word has more pages to follow;
  // the footer's noMoreData tells the two apart.
  const std::vector<Case> cases = {
      {"the first position lists the places around it", true, "", 10, true},
      {"a word typed before the position is searched when it arrives", false, "食堂", 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    placeDevice(c.positionAtOpen);
    const std::size_t earlier = searchesSent().size();
    open();
    if (!c.positionAtOpen) {
      EXPECT_FALSE(picker_->locationValid());
      searchFor(c.wordBeforePosition);
      // Settling first gives a request sent too early the time to show up.
      settle();
      EXPECT_EQ(searchesSent().size(), earlier) << "the word waits for the position";
      EXPECT_EQ(picker_->searchText(), c.wordBeforePosition);
      positionArrives();
    }
    ASSERT_TRUE(env_.runUntil([&] { return picker_->locationValid(); }));
    ASSERT_TRUE(answered());
    EXPECT_DOUBLE_EQ(picker_->location().latitude, kLat);
    EXPECT_DOUBLE_EQ(picker_->location().longitude, kLng);
    EXPECT_EQ(picker_->poiList().size(), c.firstList);
    EXPECT_EQ(pins(), c.firstList) << "a pin a place";
    EXPECT_EQ(picker_->loadMoreTableView()->numberOfRowsInSection(0), c.firstList);
    EXPECT_EQ(footer().noMoreData(), c.firstIsLast);
    // Tests the first character: the case without a word has an empty string and skips this block.
    if (*c.wordBeforePosition) {
      EXPECT_TRUE(allHold(picker_->poiList(), c.wordBeforePosition));
      const auto sent = searchesSent();
      // Exactly one request more: the waiting word takes the place of the search around the
      // position instead of following it.
      ASSERT_EQ(sent.size(), earlier + 1);
      EXPECT_EQ(sent.back().path, "/outside/map/place/search") << "no places-around search first";
      EXPECT_EQ(sent.back().queryValue("radius"), "10000");
      EXPECT_EQ(sent.back().queryValue("page_index"), "0");
    }
    // Later positions change nothing.
    const std::size_t sent = searchesSent().size();
    // The position moves 0.01 degrees north, which would change the places around it if the picker
    // searched again.
    positionArrives(kLat + 0.01, kLng);
    settle();
    EXPECT_EQ(searchesSent().size(), sent);
    nav_->popViewControllerAnimated(false);
    settle();
    picker_.reset();
    // A helper kept from this case would still hold its position, and the next case has to open
    // without one.
    LocationHelper::releaseInstance();
  }

  // The key word's pages run until page_num, the footer starting only between searches.
  placeDevice(true);
  open();
  ASSERT_TRUE(env_.runUntil([&] { return picker_->locationValid() && !picker_->searching(); }));
  searchFor("食堂");
  // Checked before the event loop runs, so the list is cleared by the search itself and not by its
  // answer.
  EXPECT_TRUE(picker_->poiList().empty()) << "a new word starts from an empty list";
  EXPECT_EQ(pins(), 0u);
  EXPECT_FALSE(picker_->LoadMoreTableShouldBegin(footer())) << "not while a search is under way";
  ASSERT_TRUE(answered());
  int pages = 1;
  while (!footer().noMoreData()) {
    ASSERT_TRUE(picker_->LoadMoreTableShouldBegin(footer()));
    picker_->loadMoreTableFooterDidTriggerLoadMore(footer());
    ASSERT_TRUE(answered());
    // A footer that never reports the end fails here instead of looping for ever.
    ASSERT_LE(++pages, 5);
  }
  // The 25 places arrive in three pages, the first of ten; requestIndex has moved to 3, one for
  // each answered page.
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(picker_->requestIndex(), 3);
  EXPECT_EQ(picker_->poiList().size(), 25u);
  EXPECT_EQ(pins(), 25u);
  EXPECT_TRUE(allHold(picker_->poiList(), "食堂"));

  // A blank word, sent with the return key while the cover dims map and list, only shows the
  // toast; the cover goes.
  const std::size_t sent = searchesSent().size();
  // The toast is one shared object, so text left from earlier could pass for the new message.
  TabrinToast::instance()->msgLabel().setText("");
  picker_->textFieldDidBeginEditing(*picker_->searchField());
  ASSERT_TRUE(picker_->coverView()->superview());
  EXPECT_EQ(picker_->coverView()->frame().minY(), picker_->mapView()->frame().minY());
  picker_->searchField()->setText("   ");
  EXPECT_TRUE(picker_->textFieldShouldReturn(*picker_->searchField()));
  EXPECT_FALSE(picker_->coverView()->superview());
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), "输入不能为空");
  EXPECT_EQ(picker_->searchText(), "食堂");
  EXPECT_EQ(picker_->poiList().size(), 25u);
  settle();
  EXPECT_EQ(searchesSent().size(), sent);
}

// Where no position can be had the picker says so rather than leave a blank map and list;
// a position known says nothing.
TEST_F(SelectLocationTest, APickerWithoutAPositionSaysSo) {
  struct Case {
    const char* what;
    const char* source;
    bool known;
    const char* toast;
  } cases[] = {
      {"no service and none in the settings", "settings", false, SelectLocationViewController::kNoPositionToast},
      {"location services off", "off", false, SelectLocationViewController::kNoPositionToast},
      {"the app not allowed", "refused", false, SelectLocationViewController::kNoPositionToast},
      {"a position in the settings", "settings", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both settings are made before open, since the picker looks for its position then.
    base::Settings::set("location_source", base::Value(c.source));
    placeDevice(c.known);
    TabrinToast::instance()->msgLabel().setText("");
    open();
    if (c.known) {
      // Waiting for the search to end gives an unwanted toast time to appear before the text is
      // compared with the empty one.
      ASSERT_TRUE(env_.runUntil([&] { return picker_->locationValid() && !picker_->searching(); }));
    } else {
      EXPECT_TRUE(env_.runUntil([&] { return !TabrinToast::instance()->msgLabel().text().empty(); }));
      EXPECT_FALSE(picker_->locationValid());
    }
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
    nav_->popViewControllerAnimated(false);
    settle();
    picker_.reset();
    LocationHelper::releaseInstance();
  }
}

TEST_F(SelectLocationTest, ASupersededSearchsLateAnswerIsDroppedNotTakenAsTheNewWordsFirstPage) {
  // The second word's answer waits until the first word's has reached the picker.
  auto gate = std::make_shared<Gate>();
  // A complete reply of one place: page_num is 1, so the first page is also the last.
  auto page = [](const char* name) {
    return base::Json::write(base::Value::dictionary(
        {{"status", 0}, {"page_index", 0}, {"page_num", 1},
         {"results", base::Value::array({base::Value::dictionary(
                         {{"name", name}, {"location", base::Value::dictionary({{"lat", 32.061}, {"lng", 118.781}})}})})}}));
  };
  server_->addRoute(demo::DemoServer::Host::Api, "GET", "/outside/map/place/search",
                    [gate, page](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
                      // Only 大学 is held back, on the server's thread; the test's own loop keeps
                      // running and can receive the answer for 食堂.
                      if (r.queryValue("query") == "大学") {
                        gate->wait();
                        return demo::DemoReply::json(page("大学路邮局"));
                      }
                      return demo::DemoReply::json(page("南苑食堂"));
                    },
                    false);
  placeDevice(true);
  open();
  ASSERT_TRUE(env_.runUntil([&] { return picker_->locationValid() && !picker_->searching(); }));
  // Taken while the picker is at rest, so one above it means a single request still out.
  const int before = base::PendingWork::count();
  searchFor("食堂");
  // Follows without a wait, so the first word is still unanswered when it's replaced.
  searchFor("大学");
  // Only the gated request is still out: the first word's answer has been delivered.
  ASSERT_TRUE(env_.runUntil([&] { return searchesSent().size() == 3 && base::PendingWork::count() == before + 1; }));
  // The dropped answer neither ends the search nor fills the list; otherwise 南苑食堂 would stand
  // under the new word.
  EXPECT_TRUE(picker_->searching());
  EXPECT_TRUE(picker_->poiList().empty()) << "the first word's page is not the new word's";
  gate->open();
  ASSERT_TRUE(answered());
  ASSERT_EQ(picker_->poiList().size(), 1u);
  EXPECT_EQ(picker_->poiList()[0].name, "大学路邮局");
  // One page counted, not two: the first word's answer left the index alone.
  EXPECT_EQ(picker_->requestIndex(), 1);
}

TEST_F(SelectLocationTest, AChoiceHandsLongitudeAndLatitudeAsXAndYAndTheBackItemHandsNothing) {
  struct Case {
    const char* what;
    bool tapRow;
  };
  for (const Case c : {Case{"a tap on the second row", true}, Case{"the back item", false}}) {
    SCOPED_TRACE(c.what);
    chooser_->chosen.clear();
    placeDevice(true);
    open();
    ASSERT_TRUE(env_.runUntil([&] { return picker_->locationValid() && !picker_->searching(); }));
    ASSERT_GE(picker_->poiList().size(), 2u);
    // A copy, because the tap closes the picker before the comparison.
    const net::PlaceInfo second = picker_->poiList()[1];
    window_->layoutIfNeeded();
    if (c.tapRow) {
      auto& table = *picker_->loadMoreTableView();
      const gfx::Rect row = table.convertRectToView(table.rectForRowAtIndexPath(ui::IndexPath(0, 1)), nullptr);
      driver_->tap(gfx::Point(row.midX(), row.midY()));
    } else {
      EXPECT_TRUE(picker_->handleTabrinBarActionItem(
          *static_cast<TabrinBarActionItem*>(picker_->tabrinNavigationItem()->leftBarItem().get())));
    }
    settle();
    if (c.tapRow) {
      ASSERT_EQ(chooser_->chosen.size(), 1u);
      // The choice comes back in float precision, and a double such as 118.78 isn't equal to its
      // float, so the expected value is narrowed too.
      EXPECT_EQ(chooser_->chosen[0].point.x, static_cast<float>(second.pt.longitude));
      EXPECT_EQ(chooser_->chosen[0].point.y, static_cast<float>(second.pt.latitude));
      EXPECT_EQ(chooser_->chosen[0].tag, second.name);
    } else {
      EXPECT_TRUE(chooser_->chosen.empty());
    }
    EXPECT_EQ(nav_->viewControllers().size(), 1u) << "the picker closes";
    picker_.reset();
    LocationHelper::releaseInstance();
  }
}

TEST_F(SelectLocationTest, ACoveredPickerDropsTheAnswersThatArrive) {
  placeDevice(true);
  open();
  ASSERT_TRUE(env_.runUntil([&] { return picker_->locationValid() && !picker_->searching(); }));
  const std::size_t around = picker_->poiList().size();
  const std::size_t sent = searchesSent().size();
  searchFor("大学");
  // Pushed before the event loop runs again, so the picker is covered when the answer comes.
  nav_->pushViewController(base::make<TabrinContainerController>(), false);
  ASSERT_TRUE(env_.runUntil([&] { return searchesSent().size() == sent + 1; }));
  // The request has only reached the server so far; running until idle lets its answer be
  // delivered, and dropped.
  env_.runUntilIdle();
  EXPECT_GT(around, 0u);
  EXPECT_TRUE(picker_->poiList().empty()) << "cleared by the new word, and its answer dropped";
  // A dropped answer doesn't end the search, so the flag stays up; the next searchFor has to work
  // in spite of it.
  EXPECT_TRUE(picker_->searching());
  // Uncovered, the next word is heard again.
  nav_->popViewControllerAnimated(false);
  settle();
  searchFor("大学");
  ASSERT_TRUE(answered());
  EXPECT_TRUE(allHold(picker_->poiList(), "大学"));
}

// Starts and stops are counted. Two starts make two holders, the first stop leaves one and the
// engine runs on, the second ends it, and the third finds the count at 0 and leaves it there.
// Without a key each start gives false and nothing runs.
TEST(SelectLocationEngineTest, TheMapEngineRunsWhileHeldAndOnlyWithTheMapKey) {
  struct Case {
    const char* what;
    const char* key;
    bool running;
  };
  for (const Case c : {Case{"with the key", "k", true}, Case{"without a key", "", false}}) {
    base::Settings::set("keys", base::Value::dictionary({{"map_key", base::Value(c.key)}}));
    AppDelegate app;
    EXPECT_EQ(app.startBaiduMapEngine(), c.running) << c.what;
    EXPECT_EQ(app.startBaiduMapEngine(), c.running) << c.what;
    EXPECT_EQ(app.mapEngineRunning(), c.running) << c.what;
    app.stopBaiduMapEngine();
    EXPECT_EQ(app.mapEngineRunning(), c.running) << c.what << ": one screen still holds it";
    app.stopBaiduMapEngine();
    app.stopBaiduMapEngine();
    EXPECT_FALSE(app.mapEngineRunning()) << c.what;
    EXPECT_EQ(app.mapEngineHolders(), 0) << c.what << ": never below none";
  }
  // The key is a global setting, so it is cleared for the tests that follow.
  base::Settings::set("keys", base::Value());
}

TEST_F(SelectLocationTest, TheScreenShowsTheFieldTheMapWithItsPinsAndTheList) {
  placeDevice(true);
  open();
  ASSERT_TRUE(env_.runUntil([&] { return picker_->locationValid() && !picker_->searching(); }));
  ASSERT_EQ(picker_->poiList().size(), 10u);
  window_->layoutIfNeeded();
  settle();
  EXPECT_EQ(picker_->tabrinNavigationItem()->title(), "选择位置");
  EXPECT_EQ(picker_->searchField()->placeholder(), "输入您想查找的位置");
  EXPECT_TRUE(picker_->view()->ignoreGlobalPanGesture());
  auto image = controls_test::renderScreen("group-map-picker");
  ASSERT_TRUE(image);
  auto& map = *picker_->mapView();
  const gfx::Rect mapRect = map.convertRectToView(map.bounds(), nullptr);
  const gfx::Rect field = picker_->searchField()->convertRectToView(picker_->searchField()->bounds(), nullptr);
  EXPECT_DOUBLE_EQ(mapRect.minY() - field.minY(), 33);
  EXPECT_EQ(mapRect.height(), 200);
  // The user's dot in the centre of the map, followed.
  const auto dot = probe(*image, mapRect.midX(), mapRect.midY());
  // The device sits at the centre of the map, so the dot is looked for at one exact point, while
  // the pins may be anywhere.
  EXPECT_TRUE(dot.near(38, 118, 235, 12)) << dot;
  // The plain panel in a corner, the pins in red somewhere on it.
  EXPECT_TRUE(probe(*image, mapRect.minX() + 6, mapRect.maxY() - 6).near(240, 237, 229, 6));
  EXPECT_TRUE(hasInk(*image, mapRect, 222, 62, 50, 10)) << "the pins";
  // The field's frame colour along its top edge, and each list row with its name in dark ink.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(field.midX() - 20, field.minY(), 40, 1), 229, 223, 211, 12));
  auto& table = *picker_->loadMoreTableView();
  // Three rows are enough and stay near the top of the list, where cells exist; a row out of view
  // has none.
  for (std::size_t row = 0; row < 3; ++row) {
    auto cell = table.cellForRowAtIndexPath(ui::IndexPath(0, row));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), picker_->poiList()[row].name);
    const gfx::Rect label = cell->textLabel()->convertRectToView(cell->textLabel()->bounds(), nullptr);
    EXPECT_TRUE(hasInk(*image, label, 0, 0, 0, 90)) << "row " << row;
  }
}

}  // namespace
}  // namespace select_location_test
