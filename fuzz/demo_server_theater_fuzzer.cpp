// The demo server's reading of theater requests: the input picks the route (first byte; its
// top bit the caller), then gives the route's last parameter (a channel, a programme or a
// stream file, to the first newline), a query (key=value&..., to the next newline) and the
// "json" part of a form (the rest). Never a crash; an API reply is a JSON object with a text
// "status", a stream's reply a playlist, a segment or a 404. Up to four such requests in a
// row (DemoRequestInput.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "fuzz/DemoRequestInput.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/TheaterService.h"

namespace {

// The seed and stream folders every input's service starts from.
const std::string& folder() {
  static const std::string dir = [] {
    const std::string made = fuzz::scratchFolder("theater");
    base::FileUtil::createDirectory(made + "/streams");
    for (const auto& rendition : demo::TheaterService::kRenditions) {
      base::FileUtil::createDirectory(made + "/streams/" + rendition.name);
      for (int n = 0; n < 2; ++n) base::FileUtil::writeFile(made + "/streams/" + rendition.name + "/seg" + std::to_string(n) + ".ts", "G");
    }
    base::FileUtil::writeFile(made + "/theater.json", R"({
        "students": [{"id": "30001", "name": "s", "avatar": "/a.jpg"}],
        "videos": [{"id": "1", "user_id": "20001", "name": "v", "duration": 60000},
                   {"id": "2", "user_id": "20002", "name": "w", "duration": 1}],
        "channels": [{"id": "9", "group_id": "99", "channel_name": "c", "owner": "20001", "channel_url": "/channels/k",
                      "members": ["30001"], "programmes": [{"id": "5", "video": "1", "start_minutes": -1}, {"id": "6", "video": "1", "start_minutes": 3}]},
                     {"id": "8", "group_id": "98", "channel_name": "d", "owner": "30001", "channel_url": "/channels/j"}]})");
    return made;
  }();
  return dir;
}

void send(const std::vector<fuzz::DemoRoute>& all, std::string_view input) {
  const std::uint8_t first = static_cast<std::uint8_t>(input[0]);
  const fuzz::DemoRoute& route = all[(first & 0x7f) % all.size()];
  input.remove_prefix(1);
  const std::string last(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, first, query);
  r.parts.push_back({"json", "", "", std::string(input)});
  if (!input.empty()) r.parts.push_back({input[0] == 'v' ? "file" : "cover", "f", "", std::string(input)});
  // Every parameter a pattern names gets the input's value; the stream's key is known.
  const demo::DemoServer::Params params{{"uid", r.user},       {"channel", last}, {"programme", last},
                                        {"key", "k"},          {"rendition", last.substr(0, last.find('/'))},
                                        {"file", last.find('/') == std::string::npos ? last : last.substr(last.find('/') + 1)},
                                        {"name", last}};
  const demo::DemoReply reply = route.handler(r, params);
  if (!route.api) {
    if (reply.status != 200 && reply.status != 404) std::abort();
    return;
  }
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const auto requests = fuzz::requestsOf(data, size);
  if (requests.empty()) return 0;
  demo::TheaterService service(folder() + "/theater.json", folder() + "/streams", demo::TheaterService::Hooks{}, 0);
  std::vector<fuzz::DemoRoute> all;
  service.install(fuzz::collectRoutes(all, true), fuzz::collectRoutes(all, false));
  for (const std::string_view request : requests) send(all, request);
  return 0;
}
