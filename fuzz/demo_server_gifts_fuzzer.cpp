// The demo server's reading of gift sends: the first byte picks the paid or the free route (and,
// with its top bit, the sender), then the input gives the gift id (to the first newline), the
// recipient (to the second), a query (key=value&..., to the third) and the body. Never a crash;
// every reply is a JSON object with a text "status", credits never go below zero, and a gift is
// kept only when the reply says "0".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "fuzz/DemoRequestInput.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/GiftService.h"

namespace {

std::map<std::string, long long>& balances() {
  static std::map<std::string, long long> b{{"20001", 1200}, {"20002", 0}};
  return b;
}

demo::GiftService& service() {
  static demo::GiftService gifts(
      base::Json::parse(R"([{"id": "2101", "title": "rose", "type": 21, "price": 10, "icon": "/files/r.png"},
                            {"id": "2401", "title": "free", "type": 24, "price": 0, "attribute": 7}])"),
      [](const std::string& userId, long long delta) -> std::optional<long long> {
        auto it = balances().find(userId);
        if (it == balances().end()) return std::nullopt;
        it->second += delta;
        return it->second;
      },
      [](const std::string& userId) {
        return balances().count(userId) ? base::Value::dictionary({{"name", base::Value("u" + userId)}})
                                        : base::Value();
      },
      [] { return 1400000000000LL; });
  return gifts;
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string giftId(fuzz::takeLine(input));
  const std::string to(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest("POST", "", data[0], query);
  r.body = std::string(input);
  const demo::DemoServer::Params params{{"uid", r.user}, {"gift", giftId}, {"friend", to}};

  const std::size_t keptBefore = service().received(to).size();
  const demo::DemoReply reply = service().give(r, params, (data[0] & 1) == 0);
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  for (const auto& [user, balance] : balances()) {
    if (balance < 0) std::abort();
  }
  const bool given = body["status"].stringValue() == "0";
  if (service().received(to).size() != keptBefore + (given ? 1 : 0)) std::abort();
  return 0;
}
