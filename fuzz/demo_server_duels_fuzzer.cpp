// The demo server's reading of duel requests: the input picks the route and the caller (first
// byte), then gives the duel id, the side (each to a newline), a query (key=value&..., to the
// next newline) and the posted body (the rest). Never a crash, every reply is a JSON object with
// a text "status", the balance never goes below 0 and no pot ever shrinks. Up to four such
// requests in a row (DemoRequestInput.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "fuzz/DemoRequestInput.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/DuelService.h"

namespace {

// The duels every input starts from.
const std::string& seedFile() {
  static const std::string path = [] {
    const std::string made = fuzz::scratchFolder("duels") + "/duels.json";
    base::FileUtil::writeFile(made, R"({"duration_hours": 1, "duels": [
        {"id": "1", "owner": "20011", "challenger": "20012", "state": 2, "pot": 100, "time": "3",
         "ends_in_seconds": 100000, "votes": {"20011": 1}, "voters": {"20002": "20011"}},
        {"id": "2", "owner": "20002", "state": 1, "pot": 10, "time": "2", "ends_in_seconds": 100000,
         "owner_files": [{"file_id": "9", "uri": "/a.jpg", "type": 3, "meta": {"srcWidth": 1}}]},
        {"id": "3", "owner": "20013", "challenger": "20001", "state": 3, "time": "1"}]})");
    return made;
  }();
  return path;
}

struct Session {
  long long balance = 5000;
  long long clock = 1700000000000;
  std::map<std::string, long long> pots;
};

void send(const std::vector<fuzz::DemoRoute>& all, Session& session, std::string_view input) {
  const std::uint8_t first = static_cast<std::uint8_t>(input[0]);
  const fuzz::DemoRoute& route = all[first % all.size()];
  input.remove_prefix(1);
  const std::string duel(fuzz::takeLine(input));
  const std::string side(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, first, query);
  r.body = std::string(input);
  // The clock moves on a little with each request, so that countdowns end now and then.
  session.clock += (first & 0x40) ? 3600 * 1000 : 1000;

  const demo::DemoServer::Params params{{"uid", r.user}, {"zone", "0"}, {"duel", duel}, {"side", side}};
  const demo::DemoReply reply = route.handler(r, params);
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  if (session.balance < 0) std::abort();
  // A detail shows the duel's pot: it only grows.
  const base::Value post = body["competeInfo"];
  if (post.isDictionary()) {
    const std::string id = post["message"].stringValue();
    const long long pot = std::atoll(post["messageInfo"]["2"].stringValue().c_str());
    if (session.pots.count(id) && pot < session.pots[id]) std::abort();
    session.pots[id] = pot;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const auto requests = fuzz::requestsOf(data, size);
  if (requests.empty()) return 0;
  Session session;
  demo::DuelService::Hooks hooks;
  hooks.addCredits = [&session](const std::string&, long long credits) { return session.balance += credits; };
  hooks.now = [&session] { return session.clock; };
  demo::DuelService service(seedFile(), std::move(hooks));
  std::vector<fuzz::DemoRoute> all;
  service.install(fuzz::collectRoutes(all));
  for (const std::string_view request : requests) send(all, session, request);
  return 0;
}
