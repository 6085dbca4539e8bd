// The life helper's weather header: which day it treats as today (whole days on the network
// clock from the forecast's first day, clamped to the list), the date line and weekday, what
// the three slots show and keep, the morning and afternoon pictures of today's slot, the table
// of weather codes to pictures and the temperature text; and a render of a filled header.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "UI/MyCampus/DailyToolkit/Models/WeatherInfo.h"
#include "UI/MyCampus/DailyToolkit/Models/WeatherResult.h"
#include "UI/MyCampus/DailyToolkit/Views/WeatherHeader.h"
#include "tests/UI/ControlsTestSupport.h"

namespace weather_header_test {
namespace {

std::shared_ptr<WeatherInfo> day(int i, const std::string& from = "0", const std::string& to = "99") {
  auto info = base::make<WeatherInfo>();
  info->temp = base::format("%d℃~%d℃", 20 + i, 10 + i);
  info->weather = base::format("天气%d", i);
  info->imgFrom = from;
  info->imgTo = to;
  return info;
}

// A forecast from 13 May 2014 (a Tuesday) with `days` entries.
std::shared_ptr<WeatherResult> forecast(int days) {
  auto result = base::make<WeatherResult>();
  result->city = "南京";
  result->date_y = "2014年5月13日";
  for (int i = 1; i <= days; ++i) result->weatherList.push_back(day(i));
  return result;
}

// Sets the network clock (no shared clock: the device's) to a local time.
void setNow(int month, int dayOfMonth, int hour, int minute = 0) {
  base::Calendar calendar;
  base::DateComponents c;
  c.year = 2014;
  c.month = month;
  c.day = dayOfMonth;
  c.hour = hour;
  c.minute = minute;
  base::Clock::setVirtualWallTime(*calendar.dateFromComponents(c));
}

class WeatherHeaderTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    header_ = WeatherHeader::loadFromNib();
    ASSERT_TRUE(header_);
  }
  std::shared_ptr<WeatherHeader> header_;
};

TEST_F(WeatherHeaderTest, TodayIsCountedInWholeDaysFromTheFirstDayAndClampedToTheList) {
  struct Case {
    int month, dayOfMonth, hour;
    int days;
    int index;  // the entry slot 0 shows (1-based, as the answer numbers them)
    const char* dateLine;
  } const cases[] = {
      {5, 16, 9, 6, 4, "16日 周五"},   // three days on: the fourth entry
      {5, 13, 0, 6, 1, "13日 周二"},   // the first day itself
      {5, 13, 23, 6, 1, "13日 周二"},
      {5, 10, 12, 6, 1, "13日 周二"},  // a forecast that starts later: its first day
      {5, 30, 8, 6, 6, "18日 周日"},   // long past its end: the last entry
      {5, 15, 8, 1, 1, "13日 周二"},   // one entry only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dateLine + std::string(" at day ") + std::to_string(c.dayOfMonth));
    header_ = WeatherHeader::loadFromNib();
    setNow(c.month, c.dayOfMonth, c.hour);
    header_->updateWithWeatherResult(forecast(c.days));
    EXPECT_EQ(header_->cityLabel()->text(), "南京");
    EXPECT_EQ(header_->date0Label()->text(), c.dateLine);
    EXPECT_EQ(header_->temp0Label()->text(), base::format("%d~%d℃", 20 + c.index, 10 + c.index));
    EXPECT_EQ(header_->weather0Label()->text(), base::format("天气%d", c.index));
    // The next two days where the list has them; a freshly loaded header's empty slots else.
    const std::string next1 = c.index + 1 <= c.days ? base::format("%d~%d℃", 21 + c.index, 11 + c.index) : "";
    const std::string next2 = c.index + 2 <= c.days ? base::format("%d~%d℃", 22 + c.index, 12 + c.index) : "";
    EXPECT_EQ(header_->temp1Label()->text(), next1);
    EXPECT_EQ(header_->temp2Label()->text(), next2);
  }
}

TEST_F(WeatherHeaderTest, SlotsWithoutAnEntryKeepWhatTheyShowedAndANullEntryEmptiesTheTexts) {
  setNow(5, 13, 9);
  header_->updateWithWeatherResult(forecast(6));
  ASSERT_EQ(header_->temp2Label()->text(), "23~13℃");
  // A later answer whose list ends at today: slots 1 and 2 are left as they were.
  setNow(5, 20, 9);
  header_->updateWithWeatherResult(forecast(2));
  EXPECT_EQ(header_->temp0Label()->text(), "22~12℃");
  EXPECT_EQ(header_->temp1Label()->text(), "22~12℃");
  EXPECT_EQ(header_->temp2Label()->text(), "23~13℃");
  // No result changes nothing; an empty list changes the city only.
  header_->updateWithWeatherResult(nullptr);
  EXPECT_EQ(header_->cityLabel()->text(), "南京");
  auto empty = forecast(0);
  empty->city = "北京";
  header_->updateWithWeatherResult(empty);
  EXPECT_EQ(header_->cityLabel()->text(), "北京");
  EXPECT_EQ(header_->temp0Label()->text(), "22~12℃");
  // A null entry empties the texts and keeps the picture.
  ASSERT_TRUE(header_->weather1ImageView()->image());
  header_->updateWeather1(nullptr);
  EXPECT_EQ(header_->temp1Label()->text(), "");
  EXPECT_EQ(header_->weather1Label()->text(), "");
  EXPECT_TRUE(header_->weather1ImageView()->image());
}

TEST_F(WeatherHeaderTest, TodaysPictureTurnsToTheAfternoonCodeAtNoonUnlessItIs99) {
  struct Case {
    int hour, minute;
    const char* to;
    const char* today;  // slot 0's picture
  } const cases[] = {
      {11, 59, "3", "weather_cloud"},
      {12, 0, "3", "weather_rain"},
      {23, 59, "3", "weather_rain"},
      {12, 0, "99", "weather_cloud"},
      {0, 0, "18", "weather_cloud"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::format("%d:%02d to %@", c.hour, c.minute, c.to));
    setNow(5, 13, c.hour, c.minute);
    auto result = forecast(0);
    for (int i = 1; i <= 3; ++i) result->weatherList.push_back(day(i, "1", c.to));
    header_->updateWithWeatherResult(result);
    EXPECT_EQ(header_->imageNameOf(*header_->weather0ImageView()), c.today);
    EXPECT_TRUE(header_->weather0ImageView()->image());
    // The next days always show their first code.
    EXPECT_EQ(header_->imageNameOf(*header_->weather1ImageView()), "weather_cloud");
    EXPECT_EQ(header_->imageNameOf(*header_->weather2ImageView()), "weather_cloud");
  }
}

TEST(WeatherHeaderTable, CodesNameTheirPicturesAndTemperaturesLoseTheInnerDegreeSign) {
  struct Case {
    const char* code;
    const char* image;
  } const cases[] = {
      {"0", "weather_sun"},     {"1", "weather_cloud"},   {"2", "weather_cloud"},   {"3", "weather_rain"},
      {"4", "weather_thunder"}, {"5", "weather_thunder"}, {"6", "weather_sleet"},   {"7", "weather_rain"},
      {"12", "weather_rain"},   {"13", "weather_snow"},   {"17", "weather_snow"},   {"18", "weather_fog"},
      {"19", "weather_rain"},   {"20", "weather_wind"},   {"21", "weather_rain"},   {"25", "weather_rain"},
      {"26", "weather_snow"},   {"28", "weather_snow"},   {"29", "weather_wind"},   {"31", "weather_wind"},
      {"32", ""},               {"-1", ""},               {"99", ""},               {"abc", "weather_sun"},
      {"", "weather_sun"},      {"7晴", "weather_rain"},
  };
  for (const Case& c : cases) EXPECT_EQ(WeatherHeader::imageNameForType(c.code), c.image) << c.code;
  EXPECT_EQ(displayTemperature("25℃~18℃"), "25~18℃");
  EXPECT_EQ(displayTemperature("-3℃~-10℃"), "-3~-10℃");
  EXPECT_EQ(displayTemperature("18℃"), "18℃");
  EXPECT_EQ(displayTemperature(""), "");
}

TEST_F(WeatherHeaderTest, AFilledHeaderRendersItsSkyTextsAndPictures) {
  setNow(5, 16, 9);
  auto result = forecast(0);
  const char* codes[][2] = {{"0", "99"}, {"1", "2"}, {"3", "99"}, {"0", "1"}, {"7", "99"}, {"4", "99"}};
  const char* skies[] = {"晴", "多云", "阵雨", "晴转多云", "小雨", "雷阵雨"};
  for (int i = 0; i < 6; ++i) {
    auto info = day(i + 1, codes[i][0], codes[i][1]);
    info->weather = skies[i];
    result->weatherList.push_back(info);
  }
  // As the board places it: its panel's width, the plan's proportion, rounded corners.
  const double w = 300, h = w * WeatherHeader::kPlanHeight / WeatherHeader::kPlanWidth;
  header_->setFrame(gfx::Rect(0, 0, w, h));
  header_->layer().setCornerRadius(8);
  header_->setClipsToBounds(true);
  window_->addSubview(header_);
  header_->updateWithWeatherResult(result);
  window_->layoutIfNeeded();
  auto image = controls_test::render(*header_, "weather-header");
  ASSERT_TRUE(image);
  EXPECT_EQ(header_->date0Label()->text(), "16日 周五");
  EXPECT_EQ(header_->weather0Label()->text(), "晴转多云");
  // The sky, blue at the top and lighter lower down.
  const auto top = controls_test::probe(*image, w - 20, 8);
  const auto lower = controls_test::probe(*image, w - 20, 150);
  EXPECT_TRUE(top.b > 140 && top.r < 90 && top.b > top.g + 40) << top;
  EXPECT_GT(lower.r, top.r) << lower;
  // White text of the city, today's temperature and the next days' lines.
  for (const auto& label : {header_->cityLabel(), header_->temp0Label(), header_->temp1Label(), header_->temp2Label()})
    EXPECT_TRUE(controls_test::hasInk(*image, label->frame(), 255, 255, 255, 30)) << label->text();
  // Today's sun (morning code 0): orange in the big picture; the next day's rain: its blue
  // drops; the day after's thunder: its yellow bolt.
  EXPECT_TRUE(controls_test::hasInk(*image, header_->weather0ImageView()->frame(), 255, 170, 20, 40));
  EXPECT_TRUE(controls_test::hasInk(*image, header_->weather1ImageView()->frame(), 40, 110, 220, 40));
  EXPECT_TRUE(controls_test::hasInk(*image, header_->weather2ImageView()->frame(), 255, 206, 30, 40));
  EXPECT_FALSE(controls_test::hasInk(*image, header_->weather1ImageView()->frame(), 255, 206, 30, 20));
  // Nothing overlaps: the small slots lie under the big one, side by side.
  EXPECT_LE(header_->weather0Label()->frame().maxY(), header_->date1Label()->frame().minY());
  EXPECT_LE(header_->temp1Label()->frame().maxX(), header_->date2Label()->frame().minX());
  EXPECT_LE(header_->temp2Label()->frame().maxY(), h);
}

// The unit of every temperature: the Chinese face's own "℃" has no outline, so the text
// system must take it from another face.
TEST_F(WeatherHeaderTest, TheTemperatureUnitIsDrawn) {
  for (bool bold : {false, true}) {
    auto unit = ui::Label::create(gfx::Rect(0, 0, 40, 40));
    unit->setBackgroundColor(gfx::Color::white());
    unit->setTextColor(gfx::Color::black());
    unit->setFont(bold ? gfx::Font::boldSystemFont(30) : gfx::Font::systemFont(30));
    unit->setText("℃");
    auto image = controls_test::render(*unit, bold ? "weather-unit-bold" : "weather-unit");
    ASSERT_TRUE(image);
    EXPECT_TRUE(controls_test::hasInk(*image, unit->bounds(), 0, 0, 0, 60)) << bold;
  }
}

}  // namespace
}  // namespace weather_header_test
