// The demo server's reading of group administration requests: the input picks the edit, the
// place, the member-limit purchase or the invitation route (first byte, whose top bit picks the
// creator or another member), then gives the group (to the first newline), a query
// (key=value&..., to the second newline), a "json" form part (to the third newline; none when
// empty) and the body. Never a crash, and every reply is a JSON object with a text "status".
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
#include "tools/demo-server/GroupAdminService.h"
#include "tools/demo-server/GroupService.h"

namespace {

struct Route {
  std::string method;
  std::string pattern;
  demo::DemoServer::Handler handler;
};

std::vector<Route>& routes() {
  static std::vector<Route> all;
  static const std::string groupsFile = [] {
    const std::string path = std::filesystem::temp_directory_path().string() + "/fuzz-admin-groups-" +
                             std::to_string(::getpid()) + ".json";
    base::FileUtil::writeFile(path, R"({"tags": [{"id": "1", "name": "运动"}],
        "groups": [{"id": "50001", "user_id": "20001", "members": ["20002"], "max_member": 20, "tag": "1"},
                   {"id": "50011", "user_id": "20001", "dissolved": true}]})");
    return path;
  }();
  static demo::GroupService groups(groupsFile, [](const std::string&) { return base::Value(); });
  static long long balance = 1000;
  static demo::GroupAdminService service(
      groups, [](const std::string&, long long credits) { return balance += credits; },
      [](const std::string&, const base::Value&) {});
  static const bool installed = [] {
    base::FileUtil::removeItem(groupsFile);
    service.install([](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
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
  const Route& route = all[data[0] % all.size()];
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string group(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);
  const std::string_view jsonPart = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, data[0], query);
  if (!jsonPart.empty()) {
    r.parts.push_back({"json", "", "application/json", std::string(jsonPart)});
    r.parts.push_back({"file", "logo.jpg", "image/jpeg", std::string(input)});
  }
  r.body = std::string(input);
  const demo::DemoServer::Params params{{"uid", r.user}, {"group", group}};

  const demo::DemoReply reply = route.handler(r, params);
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  return 0;
}
