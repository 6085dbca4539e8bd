/*
 * Builds the forecast from two differently shaped dictionaries: the service's flat one with
 * numbered keys, and the nested one that encodeWithCoder() writes for the cache. Both paths pass
 * values through WeatherInfo::textOf() and hold the list to kMaxDays entries.
 */
#include "UI/MyCampus/DailyToolkit/Models/WeatherResult.h"

#include "Platform/Base/Format.h"
#include "UI/MyCampus/DailyToolkit/Models/WeatherInfo.h"

BASE_REGISTER_CLASS(WeatherResult, VXMappedObject)

namespace {

// The stem followed by the number: "temp" and 3 give "temp3".
std::string weatherKeyOf(const char* stem, int number) { return base::format("%@%d", stem, number); }

}  // namespace

void WeatherResult::decodeWithMappingFromDictionary(const base::Value& dictionary) {
  // A value that is no dictionary leaves the record untouched, including days decoded earlier.
  if (!dictionary.isDictionary()) return;
  city = WeatherInfo::textOf(dictionary["city"]);
  date_y = WeatherInfo::textOf(dictionary["date_y"]);
  week = WeatherInfo::textOf(dictionary["week"]);
  cityid = WeatherInfo::textOf(dictionary["cityid"]);
  // Without this, decoding into the same record again would append to the old days.
  weatherList.clear();
  for (int i = 1; i <= kMaxDays; ++i) {
    const base::Value temp = dictionary[weatherKeyOf("temp", i)];
    // Stopping here instead of skipping keeps the list free of gaps, so that a place in the list
    // is a number of days after the first. WeatherHeader counts on this.
    if (!temp.isPresent()) break;
    auto info = base::make<WeatherInfo>();
    info->temp = WeatherInfo::textOf(temp);
    info->weather = WeatherInfo::textOf(dictionary[weatherKeyOf("weather", i)]);
    // Days count from 1 and take two pictures apiece: day 3 reads "img5" and "img6", day 6 "img11"
    // and "img12".
    info->imgFrom = WeatherInfo::textOf(dictionary[weatherKeyOf("img", 2 * i - 1)]);
    info->imgTo = WeatherInfo::textOf(dictionary[weatherKeyOf("img", 2 * i)]);
    info->wind = WeatherInfo::textOf(dictionary[weatherKeyOf("wind", i)]);
    weatherList.push_back(std::move(info));
  }
}

base::Value WeatherResult::encodeWithCoder() const {
  base::Value list = base::Value::array();
  for (const auto& info : weatherList)
    if (info) list.append(info->encodeWithCoder());
  return base::Value::dictionary(
      {{"city", city}, {"date_y", date_y}, {"week", week}, {"cityid", cityid}, {"weatherList", list}});
}

std::shared_ptr<WeatherResult> WeatherResult::initWithCoder(const base::Value& archive) {
  if (!archive.isDictionary()) return nullptr;
  auto result = base::make<WeatherResult>();
  result->city = WeatherInfo::textOf(archive["city"]);
  result->date_y = WeatherInfo::textOf(archive["date_y"]);
  result->week = WeatherInfo::textOf(archive["week"]);
  result->cityid = WeatherInfo::textOf(archive["cityid"]);
  archive["weatherList"].forEachItem([&](const base::Value& item) {
    // The return leaves this one item, not the walk, so items beyond the sixth are passed over one
    // by one.
    if (result->weatherList.size() >= static_cast<std::size_t>(kMaxDays)) return;
    if (auto info = WeatherInfo::initWithCoder(item)) result->weatherList.push_back(std::move(info));
  });
  return result;
}
