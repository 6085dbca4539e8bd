// The weather service's answer, the cache file the board reads back and the reverse
// geocoder's reply: the days never pass six and end at the first missing temperature, every
// code names a known picture or none, the cache reads back what it wrote, and the geocoder's
// places are bounded and come only with a usable reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/ReverseGeocoder.h"
#include "UI/MyCampus/DailyToolkit/Models/WeatherInfo.h"
#include "UI/MyCampus/DailyToolkit/Models/WeatherResult.h"
#include "UI/MyCampus/DailyToolkit/Views/WeatherHeader.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkCode(const std::string& code) {
  const std::string name = WeatherHeader::imageNameForType(code);
  if (!name.empty() && !name.starts_with("weather_")) std::abort();
}

void checkResult(const WeatherResult& result) {
  if (result.weatherList.size() > static_cast<std::size_t>(WeatherResult::kMaxDays)) std::abort();
  for (const auto& info : result.weatherList) {
    if (!info) std::abort();
    checkCode(info->imgFrom);
    checkCode(info->imgTo);
    (void)displayTemperature(info->temp);
  }
}

bool sameResult(const WeatherResult& a, const WeatherResult& b) {
  if (a.city != b.city || a.date_y != b.date_y || a.week != b.week || a.cityid != b.cityid) return false;
  if (a.weatherList.size() != b.weatherList.size()) return false;
  for (std::size_t i = 0; i < a.weatherList.size(); ++i) {
    const WeatherInfo &x = *a.weatherList[i], &y = *b.weatherList[i];
    if (x.temp != y.temp || x.weather != y.weather || x.imgFrom != y.imgFrom || x.imgTo != y.imgTo || x.wind != y.wind)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::vector<net::Placemark> places;
  const int error = net::ReverseGeocoder::parseReply(bytes, &places);
  if (error != net::ReverseGeocoder::kErrorNone && !places.empty()) std::abort();
  if (places.size() > 10) std::abort();

  const base::Value input = base::Json::parse(bytes);
  if (!input.isPresent()) return 0;

  // The answer as the board takes it.
  const base::Value info = input["weatherinfo"];
  if (info.isDictionary()) {
    auto result = VXMappedObject::make<WeatherResult>(info);
    checkResult(*result);
    for (std::size_t i = 0; i < result->weatherList.size(); ++i) {
      if (!info[base::format("temp%d", static_cast<int>(i + 1))].isPresent()) std::abort();
    }
    if (result->weatherList.size() < static_cast<std::size_t>(WeatherResult::kMaxDays) &&
        info[base::format("temp%d", static_cast<int>(result->weatherList.size() + 1))].isPresent())
      std::abort();
    // Written to the cache and read back: the same record.
    auto back = WeatherResult::initWithCoder(base::Json::parse(base::Json::write(result->encodeWithCoder())));
    if (!back || !sameResult(*result, *back)) std::abort();
  }

  // The input as a cache file.
  if (auto cached = WeatherResult::initWithCoder(input)) {
    checkResult(*cached);
    auto again = WeatherResult::initWithCoder(cached->encodeWithCoder());
    if (!again || !sameResult(*cached, *again)) std::abort();
  }
  return 0;
}
