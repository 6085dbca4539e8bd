/*
 * Turns forecast values into texts and carries a day to and from the cache, where both directions
 * must use the same keys.
 */
#include "UI/MyCampus/DailyToolkit/Models/WeatherInfo.h"

BASE_REGISTER_CLASS(WeatherInfo, base::Object)

std::string WeatherInfo::textOf(const base::Value& value) {
  if (value.isString()) return value.stringValue();
  // The extra test keeps true and false from being taken as numbers; they give an empty text.
  if (value.isNumber() && !value.isBool()) return value.description();
  return "";
}

base::Value WeatherInfo::encodeWithCoder() const {
  return base::Value::dictionary(
      {{"temp", temp}, {"weather", weather}, {"imgFrom", imgFrom}, {"imgTo", imgTo}, {"wind", wind}});
}

std::shared_ptr<WeatherInfo> WeatherInfo::initWithCoder(const base::Value& archive) {
  // A missing key does not reject the day; its field becomes an empty text.
  if (!archive.isDictionary()) return nullptr;
  auto info = base::make<WeatherInfo>();
  info->temp = textOf(archive["temp"]);
  info->weather = textOf(archive["weather"]);
  info->imgFrom = textOf(archive["imgFrom"]);
  info->imgTo = textOf(archive["imgTo"]);
  info->wind = textOf(archive["wind"]);
  return info;
}
