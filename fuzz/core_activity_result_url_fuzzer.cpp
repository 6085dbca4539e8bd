// The request address of an activity reply, as the activity hub matches replies to its own
// activity: any reply (JSON) and an id (the input's first line). Never a crash, an empty id
// never matches, and a named activity is one segment of an address that parses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/Url.h"
#include "UI/Activity/Models/ActivityResultURL.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string id(input.substr(0, newline == std::string_view::npos ? input.size() : newline));
  const std::string body(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1));
  const base::Value reply = base::Json::parse(body);
  if (ActivityResultURL::isFor(reply, "")) std::abort();
  const std::string named = ActivityResultURL::activityIdOf(reply);
  if (!named.empty() && !net::Url::parse(reply["VxUploadModule_url"].description())) std::abort();
  if (ActivityResultURL::isFor(reply, id) && named != id) std::abort();
  return 0;
}
