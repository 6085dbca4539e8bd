// The demo server's reading of gift sends: the first byte picks the paid or the free route (and,
// with its top bit, the sender), then the input gives the gift id (to the first newline), the
// recipient (to the second), a query (key=value&..., to the third) and the body. Never a crash;
// every reply is a JSON object with a text "status", credits never go below zero, and a gift is
// kept only when the reply says "0". Up to four such sends in a row (DemoRequestInput.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "fuzz/DemoRequestInput.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/GiftService.h"

namespace {

struct Session {
  std::map<std::string, long long> balances{{"20001", 1200}, {"20002", 0}};
  demo::GiftService gifts{
      base::Json::parse(R"([{"id": "2101", "title": "rose", "type": 21, "price": 10, "icon": "/files/r.png"},
                            {"id": "2401", "title": "free", "type": 24, "price": 0, "attribute": 7}])"),
      [this](const std::string& userId, long long delta) -> std::optional<long long> {
        auto it = balances.find(userId);
        if (it == balances.end()) return std::nullopt;
        it->second += delta;
        return it->second;
      },
      [this](const std::string& userId) {
        return balances.count(userId) ? base::Value::dictionary({{"name", base::Value("u" + userId)}})
                                      : base::Value();
      },
      [] { return 1400000000000LL; }};
};

void send(Session& session, std::string_view input) {
  const std::uint8_t first = static_cast<std::uint8_t>(input[0]);
  input.remove_prefix(1);
  const std::string giftId(fuzz::takeLine(input));
  const std::string to(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest("POST", "", first, query);
  r.body = std::string(input);
  const demo::DemoServer::Params params{{"uid", r.user}, {"gift", giftId}, {"friend", to}};

  const std::size_t keptBefore = session.gifts.received(to).size();
  const demo::DemoReply reply = session.gifts.give(r, params, (first & 1) == 0);
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  for (const auto& [user, balance] : session.balances) {
    if (balance < 0) std::abort();
  }
  const bool given = body["status"].stringValue() == "0";
  if (session.gifts.received(to).size() != keptBefore + (given ? 1 : 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const auto requests = fuzz::requestsOf(data, size);
  if (requests.empty()) return 0;
  Session session;
  for (const std::string_view request : requests) send(session, request);
  return 0;
}
