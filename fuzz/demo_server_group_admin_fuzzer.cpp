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

std::string_view line(std::string_view& input) {
  const auto end = input.find('\n');
  const std::string_view out = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  if (size == 0) return 0;
  auto& all = routes();
  const Route& route = all[data[0] % all.size()];
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string group(line(input));
  std::string_view query = line(input);
  const std::string_view jsonPart = line(input);

  demo::RecordedRequest r;
  r.method = route.method;
  r.path = route.pattern;
  r.user = (data[0] & 0x80) ? "20002" : "20001";
  while (!query.empty()) {
    std::string_view pair = query.substr(0, query.find('&'));
    query = pair.size() < query.size() ? query.substr(pair.size() + 1) : std::string_view();
    const auto eq = pair.find('=');
    r.query.insert({std::string(pair.substr(0, eq)), eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1))});
  }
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
