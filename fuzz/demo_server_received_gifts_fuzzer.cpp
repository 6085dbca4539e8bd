// The demo server's received-gift list page: the input is the query ("key=value&...", to the
// first newline) of "myspace/<user>/messages/8", the rest a list of sample gifts (JSON) for the
// user. Never a crash; the reply is "0" with at most fifty messages, newest first, each of
// message type 8 and strictly older than a "before" it was asked with, or "400" with none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/GiftService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto end = input.find('\n');
  std::string_view query = input.substr(0, end);
  const std::string samples(end == std::string_view::npos ? std::string_view() : input.substr(end + 1));

  demo::GiftService service(
      base::Json::parse(R"([{"id": "2101", "title": "rose", "type": 21, "price": 10, "icon": "/files/r.png"}])"),
      [](const std::string&, long long) -> std::optional<long long> { return 0; },
      [](const std::string& userId) { return base::Value::dictionary({{"name", base::Value("u" + userId)}}); },
      [] { return 1400000000000LL; });
  service.addSampleReceived(base::Value::dictionary({{"20001", base::Json::parse(samples)}}));

  demo::RecordedRequest r;
  r.method = "GET";
  r.user = "20001";
  while (!query.empty()) {
    std::string_view pair = query.substr(0, query.find('&'));
    query = pair.size() < query.size() ? query.substr(pair.size() + 1) : std::string_view();
    const auto eq = pair.find('=');
    r.query.insert({std::string(pair.substr(0, eq)), eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1))});
  }
  const base::Value body = base::Json::parse(service.receivedPage(r, "20001").body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  const std::string status = body["status"].stringValue();
  const base::Value messages = body.valueForKeyPath("myspace.messages");
  if (status == "400") {
    if (messages.isPresent()) std::abort();
    return 0;
  }
  if (status != "0" || !messages.isArray() || messages.count() > 50) std::abort();
  const std::string before = r.queryValue("before");
  bool first = true;
  long long previous = 0;
  messages.forEachItem([&](const base::Value& m) {
    if (m["message_type"].intValue() != 8) std::abort();
    const long long t = m["content"]["time"].longLongValue();
    if (!first && t > previous) std::abort();
    first = false;
    if (!before.empty() && std::stoll(before) > 0 && t >= std::stoll(before)) std::abort();
    previous = t;
  });
  return 0;
}
