// The demo server's reading of personal-message and friend requests: the input picks one of the
// service's routes (first byte), then gives a path parameter (to the first newline), a query
// (key=value&..., to the second newline) and the body. Never a crash, and every reply is a JSON
// object with a text "status"; the state the requests leave behind is fed to the next ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Json.h"
#include "fuzz/DemoRequestInput.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/PersonalMessageService.h"

namespace {

struct Route {
  std::string method;
  std::string pattern;
  demo::DemoServer::Handler handler;
};

std::vector<Route>& routes() {
  static std::vector<Route> all;
  static demo::PersonalMessageService service(
      "", [](const std::string& userId) {
        if (userId != "20001" && userId != "20002" && userId != "20011") return base::Value();
        return base::Value::dictionary({{"name", base::Value("u" + userId)}, {"avatar", "/files/a.jpg"}});
      },
      [] { return std::string("http://127.0.0.1:1"); }, 1400000000000LL);
  static const bool installed = [] {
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
  const std::string param(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, data[0], query);
  r.body = std::string(input);
  demo::DemoServer::Params params{{"uid", "20001"}};
  for (const char* name : {"other", "message", "user", "id", "friend"}) params[name] = param;

  const demo::DemoReply reply = route.handler(r, params);
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  return 0;
}
