// The demo server's reading of cloud-storage requests: the input picks the route and the caller
// (first byte), then gives the target folder (to a newline), a query (key=value&..., to the next
// newline) and the body (the rest); an upload's body is its "json" part, and its "file" part
// when a line "--file" parts them. Never a crash, every reply is a JSON object with a text
// "status", a page lists at most 500 entries and only the caller's, and the listing's "after"
// mark never goes back.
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
#include "tools/demo-server/CloudStorageService.h"

namespace {

struct CloudRoute {
  std::string method;
  std::string pattern;
  demo::DemoServer::Handler handler;
};

long long g_cloudClock = 1700000000000;

std::vector<CloudRoute>& cloudRoutes() {
  static std::vector<CloudRoute> all;
  static const bool installed = [] {
    const std::string dir = std::filesystem::temp_directory_path().string() + "/fuzz-cloud-" + std::to_string(::getpid());
    base::FileUtil::createDirectory(dir);
    base::FileUtil::writeFile(dir + "/a.txt", "sample");
    base::FileUtil::writeFile(dir + "/seed.json", R"({"entries": {
        "20001": [{"file_id": "201", "name": "f", "parent_id": "0", "type": 1},
                  {"file_id": "202", "name": "g", "parent_id": "201", "type": 1},
                  {"file_id": "211", "name": "a.txt", "parent_id": "202", "type": 2, "uri": "/a.txt"},
                  {"file_id": "221", "name": "p.jpg", "parent_id": "3", "type": 3, "uri": "/a.txt",
                   "sub_uri": "/a.txt", "meta": {"srcWidth": 1}, "enterprise_id": "2"}],
        "20002": [{"file_id": "301", "name": "n", "parent_id": "0", "type": 1}]},
      "notes": {"owner": "20002", "parent_id": "301", "first_id": 100001, "count": 3, "name_prefix": "n", "name_suffix": ".txt"}})");
    static demo::CloudStorageService service(dir + "/seed.json", dir, [] { return g_cloudClock; });
    service.install([](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
      all.push_back({std::move(method), pattern, std::move(handler)});
    });
    std::filesystem::remove_all(dir);
    return true;
  }();
  (void)installed;
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  if (size == 0) return 0;
  auto& all = cloudRoutes();
  const CloudRoute& route = all[data[0] % all.size()];
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string folder(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, data[0], query);
  r.body = std::string(input);
  if (route.method == "POST" && route.pattern == "/{uid}/file") {
    const std::string body(input);
    const auto split = body.find("\n--file\n");
    r.parts.push_back({"json", "", "application/json", body.substr(0, split)});
    if (split != std::string::npos) r.parts.push_back({"file", "f.bin", "application/octet-stream", body.substr(split + 8)});
  }
  g_cloudClock += (data[0] & 0x40) ? 0 : 1000;  // now and then two changes in one millisecond

  static long long lastAfter = 0;
  const demo::DemoServer::Params params{{"uid", r.user}, {"folder", folder}};
  const demo::DemoReply reply = route.handler(r, params);
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  const base::Value page = body["syncfiles"];
  if (route.method == "GET" && body["status"].stringValue() == "0") {
    if (page["syncFiles"].count() > 500) std::abort();
    page["syncFiles"].forEachItem([&](const base::Value& e) {
      if (e["user_id"].stringValue() != r.user) std::abort();
    });
    const long long after = page["after"].longLongValue();
    if (after < lastAfter) std::abort();
    lastAfter = after;
  }
  return 0;
}
