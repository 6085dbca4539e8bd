// One day of the forecast: its temperature text ("25℃~18℃"), its weather text, the two picture
// codes of the day (the second is the afternoon's; "99" keeps the first all day) and the wind.
// It is written to the cache file as a dictionary under the keys "temp", "weather", "imgFrom",
// "imgTo" and "wind", and read back from one.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class WeatherInfo : public base::Object {
  BASE_DECLARE_CLASS(WeatherInfo)

 public:
  std::string temp;
  std::string weather;
  std::string imgFrom;
  std::string imgTo;
  std::string wind;

  // The answer's text under a key: a text as it is, a number as written, anything else "".
  static std::string textOf(const base::Value& value);

  base::Value encodeWithCoder() const;
  // Null when the archive is not a dictionary.
  static std::shared_ptr<WeatherInfo> initWithCoder(const base::Value& archive);
};
