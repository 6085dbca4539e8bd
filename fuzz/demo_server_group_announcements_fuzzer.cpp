// The demo server's reading of group-announcement requests: the input picks the page or the
// publishing route (first byte, whose top bit picks the manager or a member), then gives the
// group (to the first newline), a query (key=value&..., to the second newline) and the body.
// Never a crash, and every reply is a JSON object with a text "status"; what a publication
// stores is listed by the next pages.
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
#include "tools/demo-server/GroupAnnouncementService.h"
#include "tools/demo-server/GroupService.h"

namespace {

struct Route {
  std::string method;
  std::string pattern;
  demo::DemoServer::Handler handler;
};

// A seed file of `text` in the temporary folder (removed again once read).
std::string seed(const char* name, const std::string& text) {
  const std::string path =
      std::filesystem::temp_directory_path().string() + "/" + name + std::to_string(::getpid()) + ".json";
  base::FileUtil::writeFile(path, text);
  return path;
}

std::vector<Route>& routes() {
  static std::vector<Route> all;
  static const std::string groupsFile =
      seed("fuzz-groups-", R"({"groups": [{"id": "50001", "user_id": "20001", "members": ["20002"]},
                                           {"id": "50011", "user_id": "20001", "dissolved": true}]})");
  static const std::string announcementsFile =
      seed("fuzz-announcements-", R"({"announcements": [
          {"id": "a1", "group": "50001", "publisher": "20001", "text": "one", "time": 1380000000000},
          {"id": "a2", "group": "50001", "publisher": "20001", "text": "two", "time": 1380086400000, "delete": true}]})");
  static demo::GroupService groups(groupsFile, [](const std::string&) { return base::Value(); });
  static demo::GroupAnnouncementService service(announcementsFile, groups, [](const std::string& userId) {
    return base::Value::dictionary({{"name", base::Value("u" + userId)}, {"avatar", "/files/a.jpg"}});
  });
  static const bool installed = [] {
    base::FileUtil::removeItem(groupsFile);
    base::FileUtil::removeItem(announcementsFile);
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

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, data[0], query);
  r.body = std::string(input);
  const demo::DemoServer::Params params{{"uid", r.user}, {"group", group}};

  const demo::DemoReply reply = route.handler(r, params);
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  return 0;
}
