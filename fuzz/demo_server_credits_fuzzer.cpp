// The demo server's reading of credits store requests: the input picks the route (first byte),
// then gives the good (to the first newline) and a query (key=value&..., the rest). Never a
// crash, every reply (but a request left to another service) is a JSON object with a text
// "status", and the balance never goes below 0.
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
#include "tools/demo-server/CreditsService.h"

namespace {

// Drives a credits service in process: the service's routes are captured once into a static list,
// then each input is turned into one request and handed straight to the chosen handler, with no
// socket between. The routes and the balance live as long as the process, so what one input spends
// stays spent for the next, and a failure may depend on the inputs before it.
struct Route {
  std::string method;
  std::string pattern;
  demo::DemoServer::Handler handler;
};

long long g_balance = 500;

std::vector<Route>& routes() {
  static std::vector<Route> all;
  // The static's initializer runs the installation on the first call only; later calls just return
  // the filled list.
  static const bool installed = [] {
    const std::string seed = std::filesystem::temp_directory_path().string() + "/fuzz-credits-" +
                             std::to_string(::getpid()) + ".json";
    base::FileUtil::writeFile(seed, R"({
        "goods": [{"title_id": "1", "name": "a", "type": 1, "credit": 100},
                  {"title_id": "2", "name": "b", "type": 2, "credit": 300, "condition_level": 2},
                  {"title_id": "3", "name": "c", "type": 21, "credit": 10, "gift_type": "2", "recommended": true},
                  {"title_id": "4", "name": "d", "type": 12, "credit": 0},
                  {"title_id": "5", "name": "e", "type": 14, "credit": 5, "self_credit": 5, "attribute": 7, "self_bg": "e.jpg"}],
        "festival": {"bgImg": "/b.jpg", "desc": "<div>d</div>",
                     "rewards": [{"type": 3, "item": "4"}, {"type": 2, "name": "p"}, {"type": 4, "user": "20002"}]},
        "gift_types": [{"id": "1", "name": "r"}, {"id": "2", "name": "s"}],
        "levels": [{"next_level_credit": 10, "title_id": "1"}, {"next_level_credit": -1}],
        "accounts": {"20001": {"level": 1, "earned": 20, "owned": ["4", "5", "5"]}}})");
    // The hook applies whatever change it is given and returns the new total, refusing nothing, so
    // an overdraft shows up in the balance check.
    demo::CreditsService::installFrom(
        seed, [](const std::string&, long long credits) { return g_balance += credits; },
        [](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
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
  auto& all = routes();
  // The remainder keeps the index in range: with 4 routes, byte 6 picks route 2. Registration
  // order thus decides what a saved input's first byte means.
  const Route& route = all[data[0] % all.size()];
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto end = input.find('\n');
  // Without a newline, end is npos and the whole rest is the good; "3\nk=v" gives good "3" and
  // query "k=v".
  const std::string good(input.substr(0, end));
  std::string_view query = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, data[0], query);
  const demo::DemoServer::Params params{{"uid", "20001"}, {"good", good}};
  const demo::DemoReply reply = route.handler(r, params);
  // Must precede the body checks, which a declined reply need not meet.
  if (reply.status == demo::DemoReply::kDeclined) return 0;  // another service's request
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  // From 500, a charge of 300 leaves 200; a second one let through would leave -100 and abort.
  if (g_balance < 0) std::abort();
  return 0;
}
