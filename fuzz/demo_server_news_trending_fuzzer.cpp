// The demo server's reading of the news and trending requests: the input picks the route
// (first byte; its top bit the caller), then gives the route's last parameter (a page number,
// a group or a channel type, to the first newline), a query (key=value&..., to the next
// newline: the paging marks "before", "from", "to", "limit", "type") and the request body (the
// rest: the label settings of a save). Never a crash; every answer is a JSON object with a text
// "status", or a decline.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "fuzz/DemoRequestInput.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/NewsTrendingService.h"

namespace {

struct Route {
  std::string method;
  std::string pattern;
  demo::DemoServer::Handler handler;
};

std::vector<Route>& routes() {
  static std::vector<Route> all;
  static std::unique_ptr<demo::NewsTrendingService> service;
  static const bool installed = [] {
    const std::string dir = std::filesystem::temp_directory_path().string() + "/fuzz-news-" + std::to_string(::getpid());
    base::FileUtil::createDirectory(dir);
    base::FileUtil::writeFile(dir + "/news_trending.json", R"({"newest": 1400000900000,
        "authors": [{"user": "20001", "name": "a", "avatar": "/a.jpg"}],
        "pictures": [{"uri": "/p.jpg", "sub_uri": "/p_s.jpg", "width": 143, "height": 0}],
        "news_pictures": [{"img": "/files/news/x", "md_w": 0, "md_h": 10, "sm_w": 286, "sm_h": 1}],
        "shared": {"duels": ["1"]}, "activities": {"posts": ["81001"], "contest": "81003"},
        "school_group": "1001",
        "channels": {"30": {"pictured": [1, 0], "titles": ["t"]}},
        "areas": {"56": {"cid": "442", "titles": ["a"]}},
        "schools": {"1001": {"titles": ["s"]}},
        "settings": [{"tag": "x", "type": "30"}]})");
    demo::NewsTrendingService::Hooks hooks;
    // Any post or news item the hooks are asked about is known.
    hooks.postOf = [](const std::string& id, const std::string&) {
      return base::Value::dictionary({{"message", base::Value(id)}, {"content", base::Value::dictionary()}});
    };
    hooks.newsItem = [](const std::string& id, const std::string&) {
      return base::Value::dictionary({{"id", base::Value(id)}, {"time", base::Value("1")}});
    };
    service = std::make_unique<demo::NewsTrendingService>(dir + "/news_trending.json", std::move(hooks));
    std::filesystem::remove_all(dir);  // read whole by the service
    service->install([](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
      all.push_back({std::move(method), pattern, std::move(handler)});
    });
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
  r.body = std::string(input);
  const demo::DemoServer::Params params{{"uid", r.user}, {"n", last}, {"group", last}, {"type", last}};
  const demo::DemoReply reply = route.handler(r, params);
  if (reply.status == demo::DemoReply::kDeclined) return 0;
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  return 0;
}
