// The photo wall screen: the sex, title and first request from the user's gender, the position
// alert, how a reply folds into the wall (replace, keep, append, the paging mark), a filter
// change emptying the wall before its first page, the footer of each wall, a tile's tap
// opening the space; then, against the demo server, the nearby and newest walls page in, the
// voices play through the music player, a tile opens its space, and a render.
#include <gtest/gtest.h>

#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/LocationHelper.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PhotoWall/Controllers/PhotoWallController.h"
#include "UI/PhotoWall/Models/UsersNearBy.h"
#include "UI/PhotoWall/Views/PhotoTypeView.h"
#include "UI/PhotoWall/Views/PhotoWallCell.h"
#include "UI/PhotoWall/Views/PhotoWallView.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/NavigationWindowSupport.h"

namespace users_near_by_wall_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// The position both fixtures give the device. The request addresses in the tests spell it out with
// six decimals, 32.0608 as lat=32.060800 and 118.781 as lng=118.781000, so a change here has to be
// carried into those strings.
constexpr double kLat = 32.0608, kLng = 118.781;

// Ids count up from firstId, so users(2) holds "30000" and "30001", and a second page given
// another firstId can be told apart from the first. Distances grow by 100 from zero, while times
// fall by one per entry, which puts the newest user first.
Value users(int count, int firstId = 30000) {
  Value list = Value::array();
  for (int i = 0; i < count; ++i) {
    list.append(Value::dictionary({{"id", Value(std::to_string(firstId + i))},
                                   {"name", Value(base::format("同学%d", i))},
                                   {"avatar", Value("/files/avatar_20011.jpg")},
                                   {"distance", Value(100 * i)},
                                   {"time", Value(std::to_string(1400000000000LL - i))}}));
  }
  return list;
}

// Wraps a list the way mergeReply expects a reply, as usersNearBy holding users and perhaps
// before. Without a mark the key is left out altogether, which is how the tests check that the old
// mark survives.
Value page(const Value& list, const Value& before = Value()) {
  Value p = Value::dictionary({{"users", list}});
  if (before.isPresent()) p.set("before", before);
  return Value::dictionary({{"usersNearBy", p}});
}

// Stands on the global message bus and writes down the type and text of what it is handed, in
// order of arrival. It answers with an empty Value and does not touch the hook, so a request
// recorded here gets its reply only when a test delivers one.
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg.stringValue()});
    return {};
  }
  std::vector<std::pair<int, std::string>> sent;
};

// The source setting is written before the old helper is released, so the instance that
// sharedInstance() hands out next can already see it. The coordinates then go onto that new
// instance.
void placeDevice(double lat, double lng) {
  base::Settings::set("location_source", Value("settings"));
  LocationHelper::releaseInstance();
  LocationHelper::sharedInstance()->setCurrentLatitude(lat);
  LocationHelper::sharedInstance()->setCurrentLongitude(lng);
}

// Undoes placeDevice so that no position reaches the next test. The stored latitude and longitude
// are emptied along with the source.
void clearDevice() {
  LocationHelper::releaseInstance();
  for (const char* name : {"location_source", "location_latitude", "location_longitude"})
    base::Settings::set(name, Value());
}

class PhotoWallScreenTest : public framework_test::FrameworkTest {
 protected:
  // Account, gender and position have to be in place before a test makes a screen, because
  // PhotoWallController sends its first request while it is being constructed. The bus is
  // registered here for the same reason: later it would miss that request.
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // A man by default, so screens opened without another setGender show women and ask for sex=2.
    setGender(Value(1));
    placeDevice(kLat, kLng);
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    show(root_);
  }
  // Alerts are tapped away first, one after another, since a test may end with one still showing.
  // Session and position are cleared after the base teardown, so whatever that still runs finds
  // them.
  void TearDown() override {
    while (ui::AlertPresenter::currentAlert()) ui::AlertPresenter::tapAlertButton(0);
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
    clearDevice();
  }
  // Replaces the whole basic info dictionary. An absent Value leaves the gender key out instead of
  // storing an empty one, which is the "no gender" case.
  static void setGender(const Value& gender) {
    Value dic = Value::dictionary();
    if (gender.isPresent()) dic.set("gender", gender);
    CampusSingleton::sharedInstance()->setBasicInfoDic(dic);
  }
  // Gender and position must be set before this call, as the constructor already acts on them. The
  // screen is pushed without animation and settled, so its view can be used on return.
  std::shared_ptr<PhotoWallController> open(int contentType = PhotoWallController::kNearby) {
    auto screen = base::make<PhotoWallController>(contentType);
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Gives the addresses sent with one message type, oldest first. They pile up over a test, so
  // clear bus_->sent before a step whose requests are to be judged alone.
  Strings sentOf(int type) const {
    Strings out;
    for (const auto& [t, url] : bus_->sent)
      if (t == type) out.push_back(url);
    return out;
  }
  // Plays the part of the network: hands a reply straight to the controllers and lets the screen
  // settle. A result of 0 is a success, and the tests use -1 for a failure.
  void deliver(int type, int result, const Value& arg) {
    Global::sendMessageToControllers(type, result, arg);
    settle();
  }
  // Asks the screen itself and not the table's cached layout. A row holds three tiles and a
  // part-filled row counts, so 4 users give 2 rows and 15 give 5.
  static std::size_t rows(PhotoWallController& screen) {
    return screen.numberOfRowsInSection(*screen.loadMoreTableView(), 0);
  }

  std::shared_ptr<Bus> bus_;
};

TEST_F(PhotoWallScreenTest, TheGenderChoosesTheOtherSexAndTheFirstRequestCarriesSixDecimals) {
  struct Case {
    const char* name;
    Value gender;
    int content;
    const char* title;
    Strings nearby;
    Strings newest;
  };
  // The sex in the address is the one to be shown, not the user's own: 2 for women, 1 for men. The
  // comparison is on the whole text, so the order of the parameters matters too.
  const std::string girlsNearby = ApiURL::user("/trac/person?sex=2&lng=118.781000&lat=32.060800&limit=100");
  const std::string guysNearby = ApiURL::user("/trac/person?sex=1&lng=118.781000&lat=32.060800&limit=100");
  // Gender 0 is treated like 1, and the text "1" like the number. A missing gender or a 3 gives an
  // empty title and no request on either wall. The newest wall asks by after and limit and needs
  // no position.
  const Case cases[] = {
      {"a man", Value(1), 0, "附近的美女", {girlsNearby}, {}},
      {"a man, as text", Value("1"), 0, "附近的美女", {girlsNearby}, {}},
      {"gender 0", Value(0), 0, "附近的美女", {girlsNearby}, {}},
      {"a woman", Value(2), 0, "附近的帅哥", {guysNearby}, {}},
      {"a woman, newest", Value(2), 1, "最新的帅哥", {}, {ApiURL::user("/trac/person/avatar?sex=1&after=1&limit=15")}},
      {"no gender", Value(), 0, "", {}, {}},
      {"no gender, newest", Value(), 1, "", {}, {}},
      {"gender 3", Value(3), 0, "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the requests of the previous round, so that the lists below hold just what this
    // screen's constructor sent.
    bus_->sent.clear();
    setGender(c.gender);
    auto screen = base::make<PhotoWallController>(c.content);
    // The request leaves when the screen is made, before any view.
    EXPECT_EQ(c.nearby, sentOf(kTaskMsgNearByPeople));
    EXPECT_EQ(c.newest, sentOf(kTaskMsgPhotoWallData));
    // The title label is read only after the push, when the view has been built. Popping at the
    // end of the round keeps the screens from stacking up.
    nav_->pushViewController(screen, false);
    settle();
    EXPECT_EQ(c.title, screen->titleTypeLabel()->text());
    EXPECT_EQ(1u, screen->needCondition());
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(PhotoWallScreenTest, WithoutAPositionTheAlertShowsAndNoNearbyRequestLeaves) {
  // One zero coordinate is enough to count as no position, so each of the two is tried with the
  // other one valid.
  for (const auto& [lat, lng] : {std::pair{0.0, kLng}, std::pair{kLat, 0.0}}) {
    placeDevice(lat, lng);
    bus_->sent.clear();
    auto screen = open();
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    ASSERT_TRUE(alert);
    EXPECT_EQ("提示", alert->title());
    EXPECT_EQ("亲,无法获取您的位置,请打开GPS!", alert->message());
    // The alert has to go before the next round, or currentAlert() there could still return this
    // one.
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("好的"));
    settle();
    EXPECT_TRUE(sentOf(kTaskMsgNearByPeople).empty());
    // A refresh asks nothing either.
    screen->egoRefreshTableHeaderDidTriggerRefresh(*screen->refreshHeaderView());
    EXPECT_TRUE(sentOf(kTaskMsgNearByPeople).empty());
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

// Calls the static mergeReply directly, so neither a screen nor a message is involved and the wall
// and mark are plain locals changed in place.
TEST_F(PhotoWallScreenTest, ARepliesFoldIntoTheWall) {
  struct Case {
    const char* name;
    Value reply;
    bool appending;
    std::size_t wall;  // from a wall of 4 marked "old"
    const char* before;
  };
  // Wall and mark change independently. An empty or missing list keeps the 4 old users, yet a mark
  // sent without a list is still taken over, giving "9". A list with entries that are not users
  // does count as a page: it replaces the wall and, with both entries skipped, leaves 0. Numeric
  // marks end up as text, 1399 as "1399".
  const Case cases[] = {
      {"a first page replaces", page(users(2), Value("77")), false, 2, "77"},
      {"a further page appends, twice over", page(users(4), Value(1399)), true, 8, "1399"},
      {"no users keep the wall", page(users(0)), false, 4, "old"},
      {"no users list", Value::dictionary({{"usersNearBy", Value::dictionary({{"before", Value("9")}})}}), false, 4, "9"},
      {"no page at all", Value::dictionary({{"status", Value("0")}}), false, 4, "old"},
      {"entries that are no users", page(Value::array({Value(7), Value("x")})), false, 0, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<UsersNearBy>> wall;
    // Wall and mark are made anew for each case, because mergeReply alters both and a later case
    // would otherwise start from the wrong count.
    for (int i = 0; i < 4; ++i) wall.push_back(base::make<UsersNearBy>());
    std::string before = "old";
    PhotoWallController::mergeReply(c.reply, c.appending, wall, before);
    EXPECT_EQ(c.wall, wall.size());
    EXPECT_EQ(c.before, before);
  }
}

TEST_F(PhotoWallScreenTest, PagesOf15And9GiveFiveAndEightRowsAndAFilterChangeEmptiesTheWallFirst) {
  auto screen = open(PhotoWallController::kNewest);
  auto table = screen->loadMoreTableView();
  EXPECT_FALSE(screen->LoadMoreTableShouldBegin(*table->loadMoreFooter())) << "an empty wall";
  deliver(kTaskMsgPhotoWallData, 0, page(users(15), Value("1399000")));
  EXPECT_EQ(5u, rows(*screen));
  EXPECT_TRUE(rootResults(kTaskMsgPhotoWallData).size() == 1) << "never claimed";

  ASSERT_TRUE(screen->LoadMoreTableShouldBegin(*table->loadMoreFooter()));
  // A further page travels under its own message type, kTaskMsgSearchGroupData, and carries the
  // mark of the last reply as before. It asks for 9 users where the first page asks for 15; both
  // are multiples of three, so full pages leave no gap in a row.
  screen->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  EXPECT_EQ((Strings{ApiURL::user("/trac/person/avatar?sex=2&after=1&before=1399000&limit=9")}),
            sentOf(kTaskMsgSearchGroupData));
  deliver(kTaskMsgSearchGroupData, 0, page(users(9, 40000), Value("1398000")));
  EXPECT_EQ(24u, screen->photoArray().size());
  EXPECT_EQ(8u, rows(*screen));
  EXPECT_FALSE(screen->pullTableIsLoadingMore());
  // Row 7 starts at user 7 * 3 = 21. The first page supplied 15 of those, so its first tile is
  // entry 21 - 15 = 6 of the second page, id 40006.
  auto last = std::dynamic_pointer_cast<PhotoWallCell>(screen->cellForRowAtIndexPath(*table, ui::IndexPath(0, 7)));
  ASSERT_TRUE(last);
  EXPECT_EQ("40006", last->photoWallViews()[0]->userNear()->user_id);
  EXPECT_EQ(PhotoWallView::kNewest, last->photoWallViews()[0]->contentType());

  // A failed page changes nothing.
  deliver(kTaskMsgPhotoWallData, -1, page(users(3)));
  EXPECT_EQ(24u, screen->photoArray().size());

  // The new filter starts from an empty wall without the old paging mark.
  bus_->sent.clear();
  // The wall and the mark are checked straight after the call, with no reply delivered yet: the
  // change itself must empty them and send the new request.
  screen->selectDisplayType(PhotoWallController::kNearby, PhotoWallController::kMaleUsers);
  EXPECT_TRUE(screen->photoArray().empty());
  EXPECT_EQ("", screen->beforeTime());
  EXPECT_EQ(0u, rows(*screen));
  EXPECT_EQ("附近的帅哥", screen->titleTypeLabel()->text());
  EXPECT_EQ((Strings{ApiURL::user("/trac/person?sex=1&lng=118.781000&lat=32.060800&limit=100")}),
            sentOf(kTaskMsgNearByPeople));
  // A reply without users leaves the new wall empty rather than showing the last filter's users.
  deliver(kTaskMsgNearByPeople, 0, page(users(0)));
  EXPECT_EQ(0u, rows(*screen));

  // A further page without a mark asks nothing and ends the footer's spin.
  deliver(kTaskMsgNearByPeople, 0, page(users(4)));
  EXPECT_EQ(2u, rows(*screen));
  // The filter change clears the mark and the reply that follows brings none, so the screen has
  // users but nothing to page from.
  screen->selectDisplayType(PhotoWallController::kNewest, PhotoWallController::kFemaleUsers);
  deliver(kTaskMsgPhotoWallData, 0, page(users(2)));
  bus_->sent.clear();
  screen->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  EXPECT_TRUE(sentOf(kTaskMsgSearchGroupData).empty());
  EXPECT_FALSE(screen->pullTableIsLoadingMore());
}

// A reply to the filter chosen before arrives after the change: it names its wall and sex in its
// request's address and is dropped; the reply to the new filter fills the wall.
TEST_F(PhotoWallScreenTest, AReplyToTheFilterChosenBeforeIsDropped) {
  auto screen = open(PhotoWallController::kNewest);
  screen->selectDisplayType(PhotoWallController::kNearby, PhotoWallController::kMaleUsers);
  // Adds the request's address to the reply under kKeyURL, which is what the screen compares with
  // its current filter. The replies in the other tests carry no address and are accepted as they
  // are.
  auto replyTo = [](const std::string& url, int count) {
    Value reply = page(users(count));
    reply.set(UpLoadResource::kKeyURL, Value(url));
    return reply;
  };
  // Three late replies, each failing differently: the first names the other wall, the second the
  // right wall but the wrong sex, and the third is a further page of the old wall. The second has
  // the very message type the current filter waits for, so the type alone cannot decide.
  deliver(kTaskMsgPhotoWallData, 0, replyTo(ApiURL::user("/trac/person/avatar?sex=2&after=1&limit=15"), 6));
  deliver(kTaskMsgNearByPeople, 0, replyTo(ApiURL::user("/trac/person?sex=2&lng=1.000000&lat=1.000000&limit=100"), 6));
  deliver(kTaskMsgSearchGroupData, 0, replyTo(ApiURL::user("/trac/person/avatar?sex=2&after=1&before=9&limit=9"), 6));
  EXPECT_TRUE(screen->photoArray().empty()) << "the last filter's users stay away";
  // Same wall and sex as the chosen filter, so its 4 users are taken. This shows that the earlier
  // replies were dropped for their address and not because the screen had stopped listening.
  deliver(kTaskMsgNearByPeople, 0, replyTo(ApiURL::user("/trac/person?sex=1&lng=118.781000&lat=32.060800&limit=100"), 4));
  EXPECT_EQ(4u, screen->photoArray().size());
}

TEST_F(PhotoWallScreenTest, TheMenuAndFooterFollowTheWall) {
  auto screen = open();
  auto table = screen->loadMoreTableView();
  auto footer = table->loadMoreFooter();
  // Shown by hand first, so that finding it hidden below proves that scrolling the nearby wall hid
  // it.
  footer->setHidden(false);
  deliver(kTaskMsgNearByPeople, 0, page(users(6)));
  table->setContentOffset(gfx::Point(0, 5), false);
  EXPECT_TRUE(footer->isHidden()) << "the nearby wall has one page";

  // The title opens the menu with its arrow down; a choice turns it back.
  screen->clickPhotoDisplayType();
  // The menu is found by its type among the subviews of the screen's view. The raw pointer is not
  // owned here and is not used again once the choice has been tapped.
  PhotoTypeView* menu = nullptr;
  for (const auto& v : screen->view()->subviews())
    if (auto* m = dynamic_cast<PhotoTypeView*>(v.get())) menu = m;
  ASSERT_TRUE(menu);
  EXPECT_EQ(gfx::Image::named("photo_wall_menu_tip_xiala"), screen->arrowImage()->image());
  auto row = menu->choiceWithTag(PhotoTypeView::kNewestMale);
  // The touch driver works in window coordinates, so the centre of the row is converted with a
  // null target view, which stands for the window.
  driver_->tap(row->convertPointToView(row->bounds().center(), nullptr));
  settle();
  EXPECT_EQ(gfx::Image::named("photo_wall_menu_tip_shouqi"), screen->arrowImage()->image());
  EXPECT_EQ("最新的帅哥", screen->titleTypeLabel()->text());
  EXPECT_EQ(gfx::Image::named("photowall_newbie_guys.jpg"), screen->headImage()->image());
  deliver(kTaskMsgPhotoWallData, 0, page(users(6)));
  // An offset other than the 5 used above, so that the table moves and the footer is decided
  // again, now for the newest wall.
  table->setContentOffset(gfx::Point(0, 10), false);
  EXPECT_FALSE(footer->isHidden()) << "the newest wall pages";
}

TEST_F(PhotoWallScreenTest, ATilesTapOpensThatUsersSpace) {
  auto screen = open();
  deliver(kTaskMsgNearByPeople, 0, page(users(2)));
  auto user = screen->photoArray()[1];
  // The message carries the user object itself. With a failed result the screen stays on top; the
  // same message with result 0 opens the space. User 1 of the list is taken, hence id 30001 and
  // the name ending in 1.
  deliver(PhotoWallView::kOpenUserMessage, -1, Value(user));
  EXPECT_EQ(screen, nav_->topViewController());
  deliver(PhotoWallView::kOpenUserMessage, 0, Value(user));
  auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav_->topViewController());
  ASSERT_TRUE(space && space->student());
  EXPECT_EQ("30001", space->student()->user_id);
  EXPECT_EQ("同学1", space->student()->name);
  EXPECT_EQ("/files/avatar_20011.jpg", space->student()->avatar);
}

// ---- against the demo server ----

class PhotoWallRoadTest : public ::testing::Test {
 protected:
  // The server comes up before the app because the app logs in with the server's first account.
  // Position, media proxy and audio back end follow before the window opens, so the screen a test
  // makes finds them ready.
  void SetUp() override {
    // A process-wide setting that the pixel positions in the render depend on; TearDown puts the
    // tall height back for the tests that follow.
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.startOutbox = false;
    core_.startApp(app);
    StandInScreen::registerStandIns();
    placeDevice(kLat, kLng);
    ASSERT_TRUE(TabrinProxyServer::sharedInstance()->startServer());
    backend_ = std::make_shared<media::FileAudioBackend>();
    media::AudioBackend::setCurrent(backend_);
    navtest::openNavigationWindow(window_, driver_, nav_);
    core_.task().runUntilIdle();
  }
  // The players are reset and the pending tasks run while window and back end still exist. Then
  // the window lets go of its root controller before the navigation controller, driver and window
  // are dropped, and the back end is removed last of these.
  void TearDown() override {
    AudioPlayerManager::resetAudioPlayerManagers();
    core_.task().runUntilIdle();
    window_->setRootViewController(nullptr);
    nav_.reset();
    driver_.reset();
    window_.reset();
    media::AudioBackend::setCurrent(nullptr);
    ui::Application::resetForTesting();
    clearDevice();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }
  // Runs the task loop until the condition holds, with a limit of 60 seconds. The result has to be
  // asserted, since a timeout merely returns false.
  bool waitFor(const std::function<bool()>& done) { return core_.task().runUntil(done, 60.0); }
  // Collects one query value from the requests with exactly this path, in the order the server
  // received them. A request without the key contributes an empty string, so the length of the
  // list is also the number of requests.
  Strings requested(const std::string& path, const std::string& key) {
    Strings out;
    for (const auto& r : core_.server().requests())
      if (r.path == path) out.push_back(r.queryValue(key));
    return out;
  }
  // The table is laid out first, as it has cells only for rows it has laid out. The result is null
  // when there is no such cell, which callers check.
  std::shared_ptr<PhotoWallCell> row(PhotoWallController& screen, std::size_t index) {
    auto table = screen.loadMoreTableView();
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<PhotoWallCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, index)));
  }

  coretest::CoreTestEnvironment core_;
  std::shared_ptr<media::FileAudioBackend> backend_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

TEST_F(PhotoWallRoadTest, TheWallsPageInPlayTheirVoicesAndOpenASpace) {
  // The own profile says a man: the wall shows women.
  CampusSingleton::sharedInstance()->setBasicInfoDic(Value::dictionary({{"gender", Value("1")}}));
  auto screen = base::make<PhotoWallController>();
  nav_->pushViewController(screen, false);
  ASSERT_TRUE(waitFor([&] { return !screen->photoArray().empty(); }));
  EXPECT_EQ((Strings{"32.060800"}), requested("/20001/trac/person", "lat"));
  EXPECT_EQ((Strings{"118.781000"}), requested("/20001/trac/person", "lng"));
  // A reference to the screen's own array and not a copy, so it is read only before the filter
  // changes further down.
  const auto& wall = screen->photoArray();
  EXPECT_EQ(26u, wall.size());
  EXPECT_EQ("林晓雨", wall[0]->name) << "the nearest first";
  for (const auto& u : wall) EXPECT_EQ(2, u->sex);

  // The nearest row: its distances, and three voices.
  auto top = row(*screen, 0);
  ASSERT_TRUE(top);
  const auto& tiles = top->photoWallViews();
  EXPECT_EQ("100米内", tiles[0]->descLabel()->text());
  EXPECT_EQ("100米内", tiles[1]->descLabel()->text());
  EXPECT_EQ("200米内", tiles[2]->descLabel()->text());
  core_.task().fastForwardBy(2);
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("photo-wall");
  ASSERT_TRUE(image);
  // The title in white on the bar, the pink head picture, and the first tile's distance line.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(110, 28, 100, 28), 255, 255, 255, 20)) << "附近的美女";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(20, 70, 280, 60), 0xe8, 0x60, 0x8a, 40)) << "head picture";
  // The head picture's foot is a dark strip the panel's linkers hang from; in the page's grey
  // the linkers floated mid-page joined to nothing.
  const gfx::Rect head = screen->headImage()->convertRectToView(screen->headImage()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::probe(*image, head.midX(), head.maxY() + 3).near(0x34, 0x40, 0x4c, 24)) << "the dark strip";

  // Two voices through the music player: the second resets the first.
  ASSERT_FALSE(tiles[0]->audioImage()->isHidden());
  ASSERT_FALSE(tiles[1]->audioImage()->isHidden());
  // Progress must pass 0.02 before the second tile is tapped, otherwise the zero expected
  // afterwards would prove nothing. That zero is checked with no task run in between, so the reset
  // happens within the tap itself, and again once the second voice has advanced.
  tiles[0]->tapSelf();
  ASSERT_TRUE(waitFor([&] { return tiles[0]->progressView()->progress() > 0.02; }));
  tiles[1]->tapSelf();
  EXPECT_EQ(0, tiles[0]->progressView()->progress());
  ASSERT_TRUE(waitFor([&] { return tiles[1]->progressView()->progress() > 0.02; }));
  EXPECT_EQ(0, tiles[0]->progressView()->progress());
  AudioPlayerManager::resetAudioPlayerManagers();

  // The newest women: 15, then 9 more older than the mark.
  screen->selectDisplayType(PhotoWallController::kNewest, PhotoWallController::kFemaleUsers);
  EXPECT_TRUE(screen->photoArray().empty());
  ASSERT_TRUE(waitFor([&] { return screen->photoArray().size() == 15; }));
  EXPECT_EQ(5u, screen->numberOfRowsInSection(*screen->loadMoreTableView(), 0));
  // The mark is the time of the last user on the wall. It is copied before the next page loads,
  // because that page brings a new one while the request must still have carried this one.
  const std::string mark = screen->beforeTime();
  EXPECT_EQ(screen->photoArray().back()->time, mark);
  screen->loadMoreTableFooterDidTriggerLoadMore(*screen->loadMoreTableView()->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return screen->photoArray().size() == 24; }));
  EXPECT_EQ(8u, screen->numberOfRowsInSection(*screen->loadMoreTableView(), 0));
  // Two requests reached the newest wall's path: the first without a mark, recorded as an empty
  // string, and the second with the mark saved above.
  EXPECT_EQ((Strings{"", mark}), requested("/20001/trac/person/avatar", "before"));
  EXPECT_EQ((Strings{"15", "9"}), requested("/20001/trac/person/avatar", "limit"));
  EXPECT_EQ("示范学院", screen->photoArray()[2]->school_name);

  // A tap on a tile's picture opens that user's space.
  screen->loadMoreTableView()->setContentOffset(gfx::Point(0, 0), false);
  auto first = row(*screen, 0);
  ASSERT_TRUE(first);
  // The tile's user is held before the tap, so the comparison with the opened space does not
  // depend on what happens to the cell afterwards.
  const auto tapped = first->photoWallViews()[1]->userNear();
  ASSERT_TRUE(tapped);
  ASSERT_TRUE(driver_->tap(*first->photoWallViews()[1]->avatarView()));
  ASSERT_TRUE(waitFor([&] { return nav_->topViewController() != screen; }));
  auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav_->topViewController());
  ASSERT_TRUE(space && space->student());
  EXPECT_EQ(tapped->user_id, space->student()->user_id);
  EXPECT_EQ(tapped->name, space->student()->name);
}

}  // namespace
}  // namespace users_near_by_wall_test
