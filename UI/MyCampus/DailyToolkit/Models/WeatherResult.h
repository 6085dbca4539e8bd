// The forecast of a city as the weather service answers it: the city's name, the first day's
// date ("yyyy年M月d日") and weekday, the service's code of the city and one WeatherInfo per
// day, first day first, at most six. Decoded from the object under the answer's "weatherinfo",
// whose days are "temp1".."temp6", "weather1".., "img1".."img12" (two per day) and "wind1"..;
// the days end at the first missing "temp<i>". Written to and read from the cache file as a
// dictionary under "city", "date_y", "week", "cityid" and "weatherList".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TabrinFoundation/Mapper/VXMappedObject.h"

class WeatherInfo;

class WeatherResult : public VXMappedObject {
  BASE_DECLARE_CLASS(WeatherResult)

 public:
  static constexpr int kMaxDays = 6;

  std::string city;
  std::string date_y;
  std::string week;
  std::string cityid;
  std::vector<std::shared_ptr<WeatherInfo>> weatherList;

  bool useMappingConfigureFile() const override { return true; }
  void decodeWithMappingFromDictionary(const base::Value& dictionary) override;

  base::Value encodeWithCoder() const;
  // Null when the archive is not a dictionary; list entries that are not one are skipped.
  static std::shared_ptr<WeatherResult> initWithCoder(const base::Value& archive);
};
