// The life-helper board against the demo server's stand-ins, opened from the home's launcher:
// the city found from the position, its code asked of the weather service without the app's
// credentials or version mark, the forecast shown and cached, the cache serving the next board
// without a network and without a word; the failures told ("获取天气信息失败~"); the city
// names matched as given or without a final "市"; the answer's decoding and the cache file's
// reading; the torch tile with and without a torch; the other two tiles' screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/ReverseGeocoder.h"
#include "TabrinUtilities/LocationHelper.h"
#include "Toolkit/DateExtends.h"
#include "Toolkit/PersistentDirectory.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyCampus/DailyToolkit/Controllers/DailyToolkitController.h"
#include "UI/MyCampus/DailyToolkit/Models/DeviceLight.h"
#include "UI/MyCampus/DailyToolkit/Models/WeatherInfo.h"
#include "UI/MyCampus/DailyToolkit/Models/WeatherResult.h"
#include "UI/MyCampus/DailyToolkit/Views/WeatherHeader.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace daily_toolkit_test {
namespace {

using base::Value;

// Nanjing, where the stand-in geocoder finds "南京市".
constexpr double kNanjingLat = 32.06, kNanjingLng = 118.80;
constexpr const char* kGeocoderPath = "/outside/geocoder/reverse";

std::string weatherPath(const std::string& code) { return "/outside/weather/data/" + code + ".html"; }

class DailyToolkitTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    if (HasFatalFailure()) return;
    base::FileUtil::removeItem(PersistentDirectory::cachePath(DailyToolkitController::kCacheFileName));
    torchFile_ = std::string(::testing::TempDir()) + "daily-toolkit-torch";
    base::FileUtil::removeItem(torchFile_);
    base::Settings::set("torch_file", Value(""));
    at(kNanjingLat, kNanjingLng);
    logIn("20001");
    clearToast();
  }
  void TearDown() override {
    for (const char* name : {"torch_file", "reverse_geocoder_base", "location_source", "location_latitude",
                             "location_longitude"}) {
      base::Settings::set(name, Value(""));
    }
    DemoAppTest::TearDown();
  }

  static void at(double lat, double lng) {
    LocationHelper::sharedInstance()->setCurrentLatitude(lat);
    LocationHelper::sharedInstance()->setCurrentLongitude(lng);
  }
  static void clearToast() { TabrinToast::instance()->msgLabel().setText(""); }
  static std::string toast() { return TabrinToast::instance()->msgLabel().text(); }

  // The board, as the home's grid opens it (component 18).
  std::shared_ptr<DailyToolkitController> openBoard() {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
    EXPECT_TRUE(home);
    if (!home) return nullptr;
    nav_ = home->launcher()->navigationController();
    EXPECT_TRUE(nav_);
    if (!nav_) return nullptr;
    home->launcher()->launchAppComponent(18);
    settle(1.0);
    auto board = std::dynamic_pointer_cast<DailyToolkitController>(nav_->topViewController());
    EXPECT_TRUE(board) << "the board itself, not a stand-in: " << topClass();
    return board;
  }
  std::string topClass() const {
    auto top = nav_ ? nav_->topViewController() : nullptr;
    return top ? top->className() : std::string();
  }
  void back() {
    nav_->popViewControllerAnimated(false);
    settle(1.0);
  }
  // The geocoder answers every lookup with one place of this locality.
  void answerLookupsWith(const std::string& locality) {
    core.server().addRoute(demo::DemoServer::Host::Download, "GET", kGeocoderPath,
                           [locality](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                             return demo::DemoReply::json(base::Json::write(Value::dictionary(
                                 {{"status", 0}, {"placemarks", Value::array({Value::dictionary({{"locality", locality}})})}})));
                           },
                           false);
  }
  // Until the board's city lookup has ended, whatever its outcome.
  bool lookupEnded(const DailyToolkitController& board) {
    return waitFor([&] { return !board.geoCoder()->isGeocoding(); });
  }

  // The requests the weather service got so far.
  std::size_t weatherRequests() {
    std::size_t n = 0;
    for (const auto& r : core.server().requests())
      if (r.path.starts_with("/outside/weather/")) ++n;
    return n;
  }

  std::string torchFile_;
  std::shared_ptr<ui::NavigationController> nav_;
};

TEST_F(DailyToolkitTest, TheCitysForecastIsAskedShownAndCachedAndServesTheNextBoardOffline) {
  auto board = openBoard();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->tabrinNavigationItem()->title(), "生活助手");
  ASSERT_TRUE(waitFor([&] { return board->weatherResult() && board->weatherResult()->city == "南京"; }));
  settle();

  // The geocoder was asked for the position; the weather service for 南京's code, as a plain
  // GET with neither the app's Basic credentials nor its version mark.
  const auto lookups = requestsTo(kGeocoderPath);
  ASSERT_EQ(lookups.size(), 1u);
  EXPECT_EQ(lookups[0].queryValue("location"), "32.060000,118.800000");
  const auto asked = requestsTo(weatherPath("101190101"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].header("Authorization"), "");
  const std::string mark = UpLoadResource::sharedInstance()->version_mark();
  ASSERT_FALSE(mark.empty()) << "the engine marks its API requests";
  EXPECT_EQ(asked[0].target, weatherPath("101190101")) << "nothing appended";
  EXPECT_EQ(asked[0].target.find(mark), std::string::npos);
  EXPECT_EQ(lookups[0].target.find(mark), std::string::npos);
  EXPECT_EQ(lookups[0].header("Authorization"), "");
  EXPECT_EQ(asked[0].user, "");

  // Six days from today: slot 0 shows today's entry.
  const auto& result = *board->weatherResult();
  ASSERT_EQ(result.weatherList.size(), 6u);
  const auto header = board->weatherHeader();
  EXPECT_EQ(header->cityLabel()->text(), "南京");
  EXPECT_EQ(header->temp0Label()->text(), displayTemperature(result.weatherList[0]->temp));
  EXPECT_EQ(header->weather2Label()->text(), result.weatherList[2]->weather);
  // The service's first day is today by its clock: never later than the app's, so slot 0 shows it.
  const auto first = base::DateFormatter("yyyy年M月d日").dateFromString(result.date_y);
  ASSERT_TRUE(first) << result.date_y;
  const base::DateComponents day = DateExtends::dateComponents(*first);
  EXPECT_TRUE(header->date0Label()->text().starts_with(base::format("%d日 周", day.day))) << header->date0Label()->text();
  EXPECT_EQ(toast(), "");

  // The cache file holds the answer under its keys.
  const auto cached = base::FileUtil::readFile(PersistentDirectory::cachePath("weather"));
  ASSERT_TRUE(cached);
  const Value archive = base::Json::parse(*cached);
  EXPECT_EQ(archive["cityid"].stringValue(), "101190101");
  EXPECT_EQ(archive["weatherList"].count(), 6u);
  EXPECT_EQ(archive["weatherList"][5]["temp"].stringValue(), result.weatherList[5]->temp);

  // What a user sees: the header over the three tiles (once the login's notices have gone).
  settle(10.0);
  auto image = controls_test::renderScreen("life-helper");
  ASSERT_TRUE(image);
  const gfx::Rect headerFrame = header->convertRectToView(header->bounds(), nullptr);
  const auto sky = controls_test::probe(*image, headerFrame.maxX() - 15, headerFrame.minY() + 10);
  EXPECT_TRUE(sky.b > 140 && sky.r < 100) << sky;
  EXPECT_TRUE(header->noticeLabel()->isHidden()) << "weather shown, no notice";
  EXPECT_TRUE(controls_test::hasInk(*image, header->cityLabel()->convertRectToView(header->cityLabel()->bounds(), nullptr),
                                    255, 255, 255, 30));
  auto light = board->lightBtn();
  ASSERT_TRUE(light);
  const gfx::Rect tile = light->convertRectToView(light->bounds(), nullptr);
  EXPECT_GE(tile.minY(), headerFrame.maxY() + 9);
  EXPECT_TRUE(controls_test::probe(*image, tile.minX() + 6, tile.midY()).near(255, 255, 255, 10));
  const gfx::Rect caption(tile.minX(), tile.maxY(), tile.width(), 20);
  EXPECT_TRUE(controls_test::hasInk(*image, caption, 96, 96, 96, 40)) << "the caption 手电筒";

  // Without a network the next board shows the cached forecast at once, and says nothing.
  back();
  const std::string dead = "http://127.0.0.1:1";
  base::Settings::set("reverse_geocoder_base", Value(dead + "/outside/geocoder"));
  base::Settings::set("weather_base", Value(dead + "/outside/weather"));
  clearToast();
  auto offline = openBoard();
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->weatherHeader()->cityLabel()->text(), "南京");
  EXPECT_EQ(offline->weatherHeader()->temp0Label()->text(), header->temp0Label()->text());
  ASSERT_TRUE(lookupEnded(*offline));
  settle(1.0);
  EXPECT_EQ(toast(), "");
  EXPECT_EQ(offline->weatherResult()->weatherList.size(), 6u);
}

// Opened before any position has come (no location service has answered yet), the board waits
// for the first one, here the settings' position, instead of looking up the sea off Africa.
TEST_F(DailyToolkitTest, ABoardOpenedBeforeAnyPositionWaitsForTheFirstOne) {
  LocationHelper::sharedInstance()->stop();
  at(0, 0);
  base::Settings::set("location_source", Value("settings"));
  base::Settings::set("location_latitude", Value("32.06"));
  base::Settings::set("location_longitude", Value("118.8"));
  auto board = openBoard();
  ASSERT_TRUE(board);
  ASSERT_TRUE(waitFor([&] { return board->weatherResult() && board->weatherResult()->city == "南京"; }));
  const auto lookups = requestsTo(kGeocoderPath);
  ASSERT_FALSE(lookups.empty());
  EXPECT_EQ(lookups.back().queryValue("location"), "32.060000,118.800000") << "the position that came, never 0,0";
  for (const auto& r : lookups) EXPECT_NE(r.queryValue("location"), "0.000000,0.000000");
}

TEST_F(DailyToolkitTest, ALookupWithoutACityOfTheTableIsToldAndKeepsTheHeader) {
  const std::string schoolCity = base::format(DailyToolkitController::kSchoolCityText, "南京");
  struct Case {
    const char* what;
    double lat, lng;
    const char* locality;  // what a test geocoder answers; null: the stand-in answers
    std::string toast;
    bool schoolWeather;  // the school's city's weather comes instead
  } const cases[] = {
      // No location service and no position in the settings: no place is known; it says so
      // and shows the weather of the school's city (the student's "city_name").
      {"no place known", 0, 0, nullptr, schoolCity, true},
      {"a city the table lacks", kNanjingLat, kNanjingLng, "东莞市", DailyToolkitController::kFailedText, false},
      {"a place without a name", kNanjingLat, kNanjingLng, "", schoolCity, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core.server().clearRoutes();
    if (c.locality) {
      answerLookupsWith(c.locality);
    }
    at(c.lat, c.lng);
    clearToast();
    const std::size_t before = weatherRequests();
    auto board = openBoard();
    ASSERT_TRUE(board);
    ASSERT_TRUE(waitFor([&] { return toast() == c.toast; })) << toast();
    if (c.schoolWeather) {
      ASSERT_TRUE(waitFor([&] { return board->weatherResult() && board->weatherResult()->city == "南京"; }));
      EXPECT_EQ(weatherRequests(), before + 1);
    } else {
      settle();
      EXPECT_EQ(weatherRequests(), before);
    }
    back();
  }
}

// A card with no weather to show says why and what to do, never a bare sky: while it looks the
// weather up, when the service cannot be reached, and when the city has no forecast.
TEST_F(DailyToolkitTest, ACardWithoutWeatherSaysWhyAndWhatToDo) {
  const std::string dead = "http://127.0.0.1:1";
  struct Case {
    const char* what;
    const char* locality;  // what a test geocoder answers; null: no geocoder reachable
    const char* notice;
  } const cases[] = {
      {"no network", nullptr, DailyToolkitController::kUnreachableNotice},
      {"a city the table lacks", "东莞市", DailyToolkitController::kUnknownCityNotice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    base::FileUtil::removeItem(PersistentDirectory::cachePath(DailyToolkitController::kCacheFileName));
    core.server().clearRoutes();
    if (c.locality) {
      answerLookupsWith(c.locality);
      base::Settings::set("reverse_geocoder_base", Value(""));
    } else {
      base::Settings::set("reverse_geocoder_base", Value(dead + "/outside/geocoder"));
    }
    auto board = openBoard();
    ASSERT_TRUE(board);
    auto header = board->weatherHeader();
    ASSERT_TRUE(header);
    ASSERT_TRUE(lookupEnded(*board));
    ASSERT_TRUE(waitFor([&] { return header->noticeLabel()->text() == c.notice; })) << header->noticeLabel()->text();
    EXPECT_FALSE(header->noticeLabel()->isHidden());
    EXPECT_TRUE(header->date1Label()->isHidden()) << "no 明天 over no weather";
    EXPECT_FALSE(board->weatherResult());
    if (!c.locality) {
      settle(10.0);
      auto image = controls_test::renderScreen("life-helper-no-weather");
      ASSERT_TRUE(image);
      EXPECT_TRUE(controls_test::hasInk(*image, header->noticeLabel()->convertRectToView(header->noticeLabel()->bounds(), nullptr),
                                        255, 255, 255, 30))
          << "the notice is drawn";
    }
    back();
  }
}

TEST_F(DailyToolkitTest, ACityNameIsFoundAsGivenOrWithoutItsFinalShi) {
  auto board = openBoard();
  ASSERT_TRUE(board);
  ASSERT_TRUE(lookupEnded(*board));
  ASSERT_TRUE(waitFor([&] { return requestsTo(weatherPath("101190101")).size() == 1; }));
  settle();
  struct Case {
    Value name;
    const char* code;  // null: not found, told
  } const cases[] = {
      {Value("南京市"), "101190101"}, {Value("北京"), "101010100"}, {Value("北京市"), "101010100"},
      {Value("乌鲁木齐市"), "101130101"}, {Value("东莞市"), nullptr}, {Value("市"), nullptr},
      {Value("南京市市"), nullptr},      {Value(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.description());
    clearToast();
    if (c.code) {
      const std::size_t before = requestsTo(weatherPath(c.code)).size();
      board->requestWeatherWithCityName(c.name);
      EXPECT_TRUE(waitFor([&] { return requestsTo(weatherPath(c.code)).size() == before + 1; }));
      settle();
      EXPECT_EQ(toast(), "");
    } else {
      const std::size_t before = weatherRequests();
      board->requestWeatherWithCityName(c.name);
      EXPECT_TRUE(waitFor([&] { return toast() == DailyToolkitController::kFailedText; }));
      settle();
      EXPECT_EQ(weatherRequests(), before);
    }
  }
}

TEST_F(DailyToolkitTest, TheTorchTileSwitchesTheTorchFollowsItOnReturnAndToastsWithoutOne) {
  // No torch: told at once, the tile stays unselected.
  auto board = openBoard();
  ASSERT_TRUE(board);
  ASSERT_FALSE(board->light()->isAvailable());
  tap(*board->lightBtn());
  EXPECT_EQ(toast(), DailyToolkitController::kNoTorchText);
  EXPECT_FALSE(board->lightBtn()->isSelected());
  back();

  // A torch: on and off by the tile, written to its file.
  base::Settings::set("torch_file", Value(torchFile_));
  board = openBoard();
  ASSERT_TRUE(board);
  ASSERT_TRUE(board->light()->isAvailable());
  EXPECT_FALSE(board->lightBtn()->isSelected());
  tap(*board->lightBtn());
  EXPECT_EQ(base::FileUtil::readFile(torchFile_).value_or(""), "on");
  EXPECT_TRUE(board->lightBtn()->isSelected());
  tap(*board->lightBtn());
  EXPECT_EQ(base::FileUtil::readFile(torchFile_).value_or(""), "off");
  EXPECT_FALSE(board->lightBtn()->isSelected());

  // Switched off elsewhere while the app was away: the tile follows on becoming active.
  tap(*board->lightBtn());
  ASSERT_TRUE(board->lightBtn()->isSelected());
  ui::Application::sharedApplication().resignActive();
  settle();
  ASSERT_TRUE(base::FileUtil::writeFile(torchFile_, "off"));
  EXPECT_TRUE(board->lightBtn()->isSelected()) << "nothing tells the board before it is back";
  ui::Application::sharedApplication().becomeActive();
  settle();
  EXPECT_FALSE(board->lightBtn()->isSelected());

  // Leaving the board leaves the torch as it is; the next board shows it lit.
  tap(*board->lightBtn());
  back();
  board.reset();
  EXPECT_EQ(base::FileUtil::readFile(torchFile_).value_or(""), "on");
  board = openBoard();
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->lightBtn()->isSelected());
}

TEST_F(DailyToolkitTest, TheOtherTilesOpenTheParcelQueryAndThePhoneNumbers) {
  auto board = openBoard();
  ASSERT_TRUE(board);
  auto tile = [&](int tag) {
    ui::Button* found = nullptr;
    ViewAdditions::recursiveEnumerateSubviewsUsingBlock(*board->contentView(), [&](ui::View& v, bool& stop) {
      auto* button = dynamic_cast<ui::Button*>(&v);
      if (button && button->tag() == tag) {
        found = button;
        stop = true;
      }
    });
    return found;
  };
  for (const auto& [tag, screen] : {std::pair<int, const char*>{1, "ExpressQueryViewController"},
                                    std::pair<int, const char*>{2, "PublicPhoneNumberController"}}) {
    auto button = tile(tag);
    ASSERT_TRUE(button) << tag;
    tap(*button);
    EXPECT_EQ(topClass(), screen);
    back();
    EXPECT_EQ(nav_->topViewController(), board);
    // The caption under the picture is part of the tile: a tap on the words opens it too.
    ui::Label* caption = nullptr;
    for (const auto& sub : button->superview()->subviews())
      if (auto* label = dynamic_cast<ui::Label*>(sub.get())) caption = label;
    ASSERT_TRUE(caption) << tag;
    tap(*caption);
    EXPECT_EQ(topClass(), screen) << caption->text();
    back();
  }
}

// ---- the answer and the cache file -----------------------------------------------------------

TEST(WeatherDecoding, DaysEndAtTheFirstMissingTempAndTheCacheReadsBackWhatItWrote) {
  Value info = Value::dictionary({{"city", "南京"}, {"date_y", "2014年5月13日"}, {"week", "星期二"}, {"cityid", 101190101},
                                  {"unknown", "ignored"}});
  for (int i = 1; i <= 6; ++i) {
    if (i != 5) info.set(base::format("temp%d", i), base::format("%d℃~%d℃", 20 + i, 10 + i));
    if (i != 3) info.set(base::format("weather%d", i), base::format("天气%d", i));
    info.set(base::format("wind%d", i), "微风");
  }
  for (int i = 1; i <= 12; ++i) info.set(base::format("img%d", i), base::format("%d", i));
  auto result = VXMappedObject::make<WeatherResult>(info);
  EXPECT_EQ(result->cityid, "101190101") << "a number reads as its digits";
  ASSERT_EQ(result->weatherList.size(), 4u) << "temp5 missing ends the days though temp6 is there";
  EXPECT_EQ(result->weatherList[2]->weather, "") << "temp3 without weather3";
  EXPECT_EQ(result->weatherList[3]->imgFrom, "7");
  EXPECT_EQ(result->weatherList[3]->imgTo, "8");
  EXPECT_EQ(result->weatherList[3]->temp, "24℃~14℃");

  auto back = WeatherResult::initWithCoder(base::Json::parse(base::Json::write(result->encodeWithCoder())));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->city, "南京");
  EXPECT_EQ(back->date_y, "2014年5月13日");
  EXPECT_EQ(back->week, "星期二");
  ASSERT_EQ(back->weatherList.size(), 4u);
  EXPECT_EQ(back->weatherList[3]->imgTo, "8");
  EXPECT_EQ(back->weatherList[0]->wind, "微风");

  for (const char* broken : {"", "[]", "\"weather\"", "{\"city\": "})
    EXPECT_FALSE(WeatherResult::initWithCoder(base::Json::parse(broken))) << broken;
  auto partial = WeatherResult::initWithCoder(base::Json::parse(R"({"city": "北京", "weatherList": [1, {"temp": "5℃"}, "x"]})"));
  ASSERT_TRUE(partial);
  ASSERT_EQ(partial->weatherList.size(), 1u);
  EXPECT_EQ(partial->weatherList[0]->temp, "5℃");
}

}  // namespace
}  // namespace daily_toolkit_test
