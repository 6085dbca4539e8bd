#include "tools/demo-server/GiftService.h"

#include <utility>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"

namespace demo {

namespace {

DemoReply giftStatus(const std::string& code) {
  return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", base::Value(code)}})));
}

std::string giftText(const base::Value& v) { return v.isString() ? v.stringValue() : v.description(); }

// The first text item of a gift message; nullopt when the body is no gift message.
std::optional<std::string> messageOf(const std::string& body) {
  const base::Value post = base::Json::parse(body);
  if (!post.isDictionary() || post["message_type"].intValue() != GiftService::kGiftMessageType) return std::nullopt;
  const base::Value items = post.valueForKeyPath("content.content");
  if (!items.isArray()) return std::nullopt;
  std::string text;
  items.forEachItem([&](const base::Value& item) {
    if (text.empty() && item.isDictionary()) text = giftText(item["message"]);
  });
  return text;
}

}  // namespace

GiftService::GiftService(base::Value catalog, Credits credits, Profile profile, Clock clock)
    : catalog_(catalog.isArray() ? std::move(catalog) : base::Value::array()),
      credits_(std::move(credits)),
      profile_(std::move(profile)),
      clock_(std::move(clock)) {}

void GiftService::install(const Route& route) {
  route("POST", "/{uid}/commodity/gift/{gift}/to/{friend}",
        [this](const RecordedRequest& r, const DemoServer::Params& p) { return give(r, p, true); });
  route("POST", "/{uid}/commodity/{gift}/to/{friend}",
        [this](const RecordedRequest& r, const DemoServer::Params& p) { return give(r, p, false); });
}

base::Value GiftService::giftOf(const std::string& giftId) const {
  base::Value found;
  catalog_.forEachItem([&](const base::Value& gift) {
    if (found.isNil() && giftText(gift["id"]) == giftId) found = gift;
  });
  return found;
}

DemoReply GiftService::give(const RecordedRequest& r, const DemoServer::Params& p, bool paid) {
  if (p.at("uid") != r.user) return giftStatus("403");
  const std::string to = p.at("friend");
  if (to == r.user || !profile_(to).isDictionary()) return giftStatus("404");
  const base::Value gift = giftOf(p.at("gift"));
  if (gift.isNil()) return giftStatus("254");
  const std::optional<std::string> message = messageOf(r.body);
  if (!message) return giftStatus("400");
  const long long price = gift["price"].intValue();
  long long balance = 0;
  if (paid) {
    // The price is the server's: a request naming another one is refused, as is paying for a
    // free gift.
    const std::string credit = r.queryValue("credit");
    if (price <= 0 || !base::isAsciiDigits(credit) || credit.size() > 12 || std::stoll(credit) != price) {
      return giftStatus("98");
    }
    const std::optional<long long> now = credits_(r.user, 0);
    if (!now || *now < price) return giftStatus("96");
    balance = credits_(r.user, -price).value_or(0);
  } else {
    balance = credits_(r.user, 0).value_or(0);
  }
  base::Value kept;
  PushHook hook;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    kept = base::Value::dictionary({{"id", base::Value("gift" + std::to_string(nextId_++))},
                                    {"sender", base::Value(r.user)},
                                    {"gift", gift.copy()},
                                    {"message", base::Value(*message)},
                                    {"activity_id", base::Value(r.queryValue("activity_id"))},
                                    {"time", base::Value(clock_())}});
    received_[to].push_back(kept);
    hook = hook_;
  }
  if (hook) hook(to, noticeOf(kept));
  return DemoReply::ok(base::Value::dictionary({{"response", base::Value(balance)}}));
}

base::Value GiftService::noticeOf(const base::Value& kept) const {
  const std::string sender = giftText(kept["sender"]);
  const base::Value profile = profile_(sender);
  const base::Value gift = kept["gift"];
  const base::Value object = base::Value::dictionary({{"id", gift["id"]},
                                                      {"name", gift["title"]},
                                                      {"src", gift["icon"]},
                                                      {"message", kept["message"]},
                                                      {"type", gift["type"]},
                                                      {"attribute", gift["attribute"]}});
  return base::Value::dictionary({{"type", base::Value(kNoticeType)},
                                  {"id", kept["id"]},
                                  {"user_id", base::Value(sender)},
                                  {"user_name", profile["name"]},
                                  {"avatar", profile["avatar"]},
                                  {"time", base::Value(giftText(kept["time"]))},
                                  {"object_data", base::Value(base::Json::write(object))}});
}

std::vector<base::Value> GiftService::received(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = received_.find(userId);
  return it == received_.end() ? std::vector<base::Value>() : it->second;
}

void GiftService::setPushHook(PushHook hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  hook_ = std::move(hook);
}

}  // namespace demo
