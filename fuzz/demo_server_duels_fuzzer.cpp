// The demo server's reading of duel requests: the input picks the route and the caller (first
// byte), then gives the duel id, the side (each to a newline), a query (key=value&..., to the
// next newline) and the posted body (the rest). Never a crash, every reply is a JSON object with
// a text "status", the balance never goes below 0 and no pot ever shrinks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "fuzz/DemoRequestInput.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/DuelService.h"

namespace {

struct DuelRoute {
  std::string method;
  std::string pattern;
  demo::DemoServer::Handler handler;
};

long long g_duelBalance = 5000;
long long g_duelClock = 1700000000000;

std::vector<DuelRoute>& duelRoutes() {
  static std::vector<DuelRoute> all;
  static const bool installed = [] {
    const std::string seed = std::filesystem::temp_directory_path().string() + "/fuzz-duels-" +
                             std::to_string(::getpid()) + ".json";
    base::FileUtil::writeFile(seed, R"({"duration_hours": 1, "duels": [
        {"id": "1", "owner": "20011", "challenger": "20012", "state": 2, "pot": 100, "time": "3",
         "ends_in_seconds": 100000, "votes": {"20011": 1}, "voters": {"20002": "20011"}},
        {"id": "2", "owner": "20002", "state": 1, "pot": 10, "time": "2", "ends_in_seconds": 100000,
         "owner_files": [{"file_id": "9", "uri": "/a.jpg", "type": 3, "meta": {"srcWidth": 1}}]},
        {"id": "3", "owner": "20013", "challenger": "20001", "state": 3, "time": "1"}]})");
    demo::DuelService::Hooks hooks;
    hooks.addCredits = [](const std::string&, long long credits) { return g_duelBalance += credits; };
    hooks.now = [] { return g_duelClock; };
    static demo::DuelService service(seed, std::move(hooks));
    service.install([](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
      all.push_back({std::move(method), pattern, std::move(handler)});
    });
    base::FileUtil::removeItem(seed);
    return true;
  }();
  (void)installed;
  return all;
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  if (size == 0) return 0;
  auto& all = duelRoutes();
  const DuelRoute& route = all[data[0] % all.size()];
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string duel(fuzz::takeLine(input));
  const std::string side(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, data[0], query);
  r.body = std::string(input);
  // The clock moves on a little with each request, so that countdowns end now and then.
  g_duelClock += (data[0] & 0x40) ? 3600 * 1000 : 1000;

  static std::map<std::string, long long> pots;
  const demo::DemoServer::Params params{{"uid", r.user}, {"zone", "0"}, {"duel", duel}, {"side", side}};
  const demo::DemoReply reply = route.handler(r, params);
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  if (g_duelBalance < 0) std::abort();
  // A detail shows the duel's pot: it only grows.
  const base::Value post = body["competeInfo"];
  if (post.isDictionary()) {
    const std::string id = post["message"].stringValue();
    const long long pot = std::atoll(post["messageInfo"]["2"].stringValue().c_str());
    if (pots.count(id) && pot < pots[id]) std::abort();
    pots[id] = pot;
  }
  return 0;
}
