// The demo server's reading of group administration requests: the input picks the edit, the
// place, the member-limit purchase or the invitation route (first byte, whose top bit picks the
// creator or another member), then gives the group (to the first newline), a query
// (key=value&..., to the second newline), a "json" form part (to the third newline; none when
// empty) and the body; up to four such requests in a row (DemoRequestInput.h). Never a crash,
// and every reply is a JSON object with a text "status".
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
#include "tools/demo-server/GroupAdminService.h"
#include "tools/demo-server/GroupService.h"

namespace {

// The seed every input's groups start from; the service reads it whole.
const std::string& groupsFile() {
  static const std::string path = [] {
    const std::string made = fuzz::scratchFolder("admin") + "/groups.json";
    base::FileUtil::writeFile(made, R"({"tags": [{"id": "1", "name": "运动"}],
        "groups": [{"id": "50001", "user_id": "20001", "members": ["20002"], "max_member": 20, "tag": "1"},
                   {"id": "50011", "user_id": "20001", "dissolved": true}]})");
    return made;
  }();
  return path;
}

void send(const std::vector<fuzz::DemoRoute>& all, std::string_view input) {
  const std::uint8_t first = static_cast<std::uint8_t>(input[0]);
  const fuzz::DemoRoute& route = all[first % all.size()];
  input.remove_prefix(1);
  const std::string group(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);
  const std::string_view jsonPart = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, first, query);
  if (!jsonPart.empty()) {
    r.parts.push_back({"json", "", "application/json", std::string(jsonPart)});
    r.parts.push_back({"file", "logo.jpg", "image/jpeg", std::string(input)});
  }
  r.body = std::string(input);
  const demo::DemoServer::Params params{{"uid", r.user}, {"group", group}};

  const demo::DemoReply reply = route.handler(r, params);
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const auto requests = fuzz::requestsOf(data, size);
  if (requests.empty()) return 0;
  demo::GroupService groups(groupsFile(), [](const std::string&) { return base::Value(); });
  long long balance = 1000;
  demo::GroupAdminService service(
      groups, [&balance](const std::string&, long long credits) { return balance += credits; },
      [](const std::string&, const base::Value&) {});
  std::vector<fuzz::DemoRoute> all;
  service.install(fuzz::collectRoutes(all));
  for (const std::string_view request : requests) send(all, request);
  return 0;
}
