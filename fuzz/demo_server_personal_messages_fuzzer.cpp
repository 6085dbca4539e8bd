// The demo server's reading of personal-message and friend requests: the input picks one of the
// service's routes (first byte), then gives a path parameter (to the first newline), a query
// (key=value&..., to the second newline) and the body. Never a crash, and every reply is a JSON
// object with a text "status". Up to four requests in a row (DemoRequestInput.h), each meeting
// the state the ones before it left.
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

void send(const std::vector<fuzz::DemoRoute>& all, std::string_view input) {
  const std::uint8_t first = static_cast<std::uint8_t>(input[0]);
  const fuzz::DemoRoute& route = all[first % all.size()];
  input.remove_prefix(1);
  const std::string param(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, first, query);
  r.body = std::string(input);
  demo::DemoServer::Params params{{"uid", "20001"}};
  for (const char* name : {"other", "message", "user", "id", "friend"}) params[name] = param;

  const demo::DemoReply reply = route.handler(r, params);
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const auto requests = fuzz::requestsOf(data, size);
  if (requests.empty()) return 0;
  demo::PersonalMessageService service(
      "", [](const std::string& userId) {
        if (userId != "20001" && userId != "20002" && userId != "20011") return base::Value();
        return base::Value::dictionary({{"name", base::Value("u" + userId)}, {"avatar", "/files/a.jpg"}});
      },
      [] { return std::string("http://127.0.0.1:1"); }, 1400000000000LL);
  std::vector<fuzz::DemoRoute> all;
  service.install(fuzz::collectRoutes(all));
  for (const std::string_view request : requests) send(all, request);
  return 0;
}
