// The demo server's reading of theater requests: the input picks the route (first byte; its
// top bit the caller), then gives the route's last parameter (a channel, a programme or a
// stream file, to the first newline), a query (key=value&..., to the next newline) and the
// "json" part of a form (the rest). Never a crash; an API reply is a JSON object with a text
// "status", a stream's reply a playlist, a segment or a 404.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "fuzz/DemoRequestInput.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/TheaterService.h"

namespace {

struct Route {
  bool api;
  std::string method;
  std::string pattern;
  demo::DemoServer::Handler handler;
};

std::vector<Route>& routes() {
  static std::vector<Route> all;
  static std::unique_ptr<demo::TheaterService> service;
  static const bool installed = [] {
    const std::string dir = std::filesystem::temp_directory_path().string() + "/fuzz-theater-" + std::to_string(::getpid());
    base::FileUtil::createDirectory(dir + "/streams");
    for (const auto& rendition : demo::TheaterService::kRenditions) {
      base::FileUtil::createDirectory(dir + "/streams/" + rendition.name);
      for (int n = 0; n < 2; ++n) base::FileUtil::writeFile(dir + "/streams/" + rendition.name + "/seg" + std::to_string(n) + ".ts", "G");
    }
    base::FileUtil::writeFile(dir + "/theater.json", R"({
        "students": [{"id": "30001", "name": "s", "avatar": "/a.jpg"}],
        "videos": [{"id": "1", "user_id": "20001", "name": "v", "duration": 60000},
                   {"id": "2", "user_id": "20002", "name": "w", "duration": 1}],
        "channels": [{"id": "9", "group_id": "99", "channel_name": "c", "owner": "20001", "channel_url": "/channels/k",
                      "members": ["30001"], "programmes": [{"id": "5", "video": "1", "start_minutes": -1}, {"id": "6", "video": "1", "start_minutes": 3}]},
                     {"id": "8", "group_id": "98", "channel_name": "d", "owner": "30001", "channel_url": "/channels/j"}]})");
    service = std::make_unique<demo::TheaterService>(dir + "/theater.json", dir + "/streams", demo::TheaterService::Hooks{}, 0);
    service->install(
        [](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
          all.push_back({true, std::move(method), pattern, std::move(handler)});
        },
        [](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
          all.push_back({false, std::move(method), pattern, std::move(handler)});
        });
    // The segments stay read from their folder: removed when the process ends.
    std::atexit([] { std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("fuzz-theater-" + std::to_string(::getpid()))); });
    return true;
  }();
  (void)installed;
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  if (size == 0) return 0;
  auto& all = routes();
  const Route& route = all[(data[0] & 0x7f) % all.size()];
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string last(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, data[0], query);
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
    return 0;
  }
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  return 0;
}
