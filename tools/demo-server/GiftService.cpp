/*
 * Takes gift sends and serves the pages of received gifts from memory. A send is checked, paid
 * through the credits hook when needed, turned into one kept record under its recipient and
 * announced through the push hook. The same record is later rendered either as a space message for
 * a page or as a notice. Sample records sit in a map of their own but share the id counter and the
 * last time with the sent ones. One mutex guards the maps, the counters and the push hook, while
 * the credits, profile and push callbacks run outside it.
 */
#include "tools/demo-server/GiftService.h"

#include <algorithm>
#include <utility>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"

namespace demo {

namespace {


// Lets an id or time held as a number be compared with, or sent as, text.
std::string giftText(const base::Value& v) { return v.isString() ? v.stringValue() : v.description(); }

// The first text item of a gift message; nullopt when the body is no gift message.
std::optional<std::string> messageOf(const std::string& body) {
  const base::Value post = base::Json::parse(body);
  // A body of another message type ends here, and give() answers it with "400".
  if (!post.isDictionary() || post["message_type"].intValue() != GiftService::kGiftMessageType) return std::nullopt;
  const base::Value items = post.valueForKeyPath("content.content");
  if (!items.isArray()) return std::nullopt;
  // The first item that yields non-empty text wins and later ones are ignored. When no item does,
  // the result is an empty string, not nullopt, so a gift sent without words is still accepted.
  std::string text;
  items.forEachItem([&](const base::Value& item) {
    if (text.empty() && item.isDictionary()) text = giftText(item["message"]);
  });
  return text;
}

// A whole number of at most 15 digits from a query value; nullopt otherwise. Empty gives `empty`.
std::optional<long long> wholeNumberOr(const std::string& text, long long empty) {
  if (text.empty()) return empty;
  // Fifteen digits always fit a long long, so std::stoll cannot throw here. A sign is no digit, so
  // "-5" gives nullopt and receivedPage answers "400".
  if (text.size() > 15 || !base::isAsciiDigits(text)) return std::nullopt;
  return std::stoll(text);
}

long long keptTime(const base::Value& kept) { return kept["time"].longLongValue(); }

}  // namespace

// A catalog that is no array becomes an empty one, so each lookup finds nothing and a send to a
// valid friend ends in "254".
GiftService::GiftService(base::Value catalog, Credits credits, Profile profile, Clock clock)
    : catalog_(catalog.isArray() ? std::move(catalog) : base::Value::array()),
      credits_(std::move(credits)),
      profile_(std::move(profile)),
      clock_(std::move(clock)) {}

// The path alone decides whether a send is paid. The handlers hold `this`, so the service has to
// outlive the routes.
void GiftService::install(const Route& route) {
  route("POST", "/{uid}/commodity/gift/{gift}/to/{friend}",
        [this](const RecordedRequest& r, const DemoServer::Params& p) { return give(r, p, true); });
  route("POST", "/{uid}/commodity/{gift}/to/{friend}",
        [this](const RecordedRequest& r, const DemoServer::Params& p) { return give(r, p, false); });
  route("GET", "/{uid}/myspace/{user}/messages/8", [this](const RecordedRequest& r, const DemoServer::Params& p) {
    // Only the first id has to be the caller's own; {user} may be another account, whose received
    // gifts are then listed.
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    return receivedPage(r, p.at("user"));
  });
}

void GiftService::addSampleReceived(const base::Value& samples) {
  auto lists = samples.dictionaryRef();
  if (!lists) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [recipient, list] : lists->entries()) {
    list.forEachItem([&, recipient = recipient](const base::Value& sample) {
      // giftOf reads nothing but the catalog and takes no lock, so it can be called while the
      // mutex is held.
      const base::Value gift = giftOf(giftText(sample["gift"]));
      if (gift.isNil()) return;
      samples_[recipient].push_back(base::Value::dictionary({{"id", base::Value("sample" + std::to_string(nextId_++))},
                                                              {"sender", base::Value(giftText(sample["sender"]))},
                                                              {"gift", gift.copy()},
                                                              {"message", base::Value(giftText(sample["message"]))},
                                                              {"activity_id", base::Value("0")},
                                                              {"time", base::Value(sample["time"].longLongValue())}}));
      // Keeps later sends newer than the samples, even when a sample's time is ahead of the clock:
      // with a sample at 5000 and the clock at 4000, the next gift gets 5001.
      lastTime_ = std::max(lastTime_, sample["time"].longLongValue());
    });
  }
}

// Builds the message from the kept record plus the sender's profile as it is now. The content has
// two items: the gift (type 24), whose details travel as JSON text inside "object_data", then the
// sender's words (type 0).
base::Value GiftService::spaceMessageOf(const std::string& recipient, const base::Value& kept) const {
  const std::string sender = giftText(kept["sender"]);
  const base::Value profile = profile_(sender);
  const base::Value gift = kept["gift"];
  // The catalog's "title" and "icon" go out under the names "name" and "src".
  const base::Value goods = base::Value::dictionary({{"id", gift["id"]},
                                                     {"name", gift["title"]},
                                                     {"src", gift["icon"]},
                                                     {"type", gift["type"]},
                                                     {"attribute", gift["attribute"]}});
  const base::Value items = base::Value::array(
      {base::Value::dictionary({{"type", base::Value(24)},
                                {"item", base::Value(giftText(gift["id"]))},
                                {"object_data", base::Value(base::Json::write(goods))}}),
       base::Value::dictionary({{"type", base::Value(0)}, {"message", kept["message"]}})});
  return base::Value::dictionary(
      {{"message", kept["id"]},
       {"owner", base::Value(recipient)},
       {"message_type", base::Value(kGiftMessageType)},
       {"content", base::Value::dictionary({{"publisher", base::Value(sender)},
                                            {"name", profile["name"]},
                                            {"avatar", profile["avatar"]},
                                            {"time", base::Value(giftText(kept["time"]))},
                                            {"content", items}})}});
}

DemoReply GiftService::receivedPage(const RecordedRequest& r, const std::string& userId) const {
  constexpr long long kPage = 50;
  const std::optional<long long> limit = wholeNumberOr(r.queryValue("limit"), kPage);
  const std::optional<long long> before = wholeNumberOr(r.queryValue("before"), 0);
  if (!limit || !before) return DemoReply::statusOnly("400");
  // A limit of 0 or 80 becomes 50, while 20 stays 20.
  const long long size = *limit <= 0 || *limit > kPage ? kPage : *limit;
  // received() takes the mutex itself, so it must run before the block below locks it; std::mutex
  // is not recursive.
  std::vector<base::Value> gifts = received(userId);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = samples_.find(userId);
    if (it != samples_.end()) gifts.insert(gifts.end(), it->second.begin(), it->second.end());
  }
  // Counted before the cut by time and size, so each page reports the full number of gifts.
  const std::size_t sum = gifts.size();
  // Being stable, the sort leaves gifts of equal time in the order they were gathered: sent ones
  // first, then samples.
  std::stable_sort(gifts.begin(), gifts.end(),
                   [](const base::Value& a, const base::Value& b) { return keptTime(a) > keptTime(b); });
  // "before" pages strictly older gifts; without it the page starts at the newest.
  if (*before > 0) {
    gifts.erase(std::remove_if(gifts.begin(), gifts.end(), [&](const base::Value& g) { return keptTime(g) >= *before; }),
                gifts.end());
  }
  // Has to be decided before the resize, after which it would be true on every page. With 120
  // gifts of distinct times and a size of 50, the pages see 120, 70 and 20 gifts left, so only the
  // third says "all".
  const bool all = static_cast<long long>(gifts.size()) <= size;
  if (!all) gifts.resize(static_cast<std::size_t>(size));
  base::Value messages = base::Value::array();
  for (const auto& kept : gifts) messages.append(spaceMessageOf(userId, kept));
  base::Value myspace = base::Value::dictionary(
      {{"messages", messages}, {"all", base::Value(all)}, {"sum", base::Value(static_cast<long long>(sum))}});
  // The client passes this time back to get the next page; an empty page carries none.
  if (!gifts.empty()) myspace.set("before", base::Value(giftText(gifts.back()["time"])));
  return DemoReply::ok(base::Value::dictionary({{"myspace", myspace}}));
}

// Scans the whole catalog and keeps the first gift with this id; nil when there is none.
base::Value GiftService::giftOf(const std::string& giftId) const {
  base::Value found;
  catalog_.forEachItem([&](const base::Value& gift) {
    if (found.isNil() && giftText(gift["id"]) == giftId) found = gift;
  });
  return found;
}

// All refusals come before the charge and the record, so a refused send changes neither credits
// nor lists.
DemoReply GiftService::give(const RecordedRequest& r, const DemoServer::Params& p, bool paid) {
  if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
  const std::string to = p.at("friend");
  if (to == r.user || !profile_(to).isDictionary()) return DemoReply::statusOnly("404");
  const base::Value gift = giftOf(p.at("gift"));
  if (gift.isNil()) return DemoReply::statusOnly("254");
  const std::optional<std::string> message = messageOf(r.sentBody());
  if (!message) return DemoReply::statusOnly("400");
  const long long price = gift["price"].intValue();
  long long balance = 0;
  if (paid) {
    // The price is the server's: a request naming another one is refused, as is paying for a
    // free gift.
    const std::string credit = r.queryValue("credit");
    // The order of the tests matters: digits and length are checked before std::stoll, which could
    // otherwise throw on the query text.
    if (price <= 0 || !base::isAsciiDigits(credit) || credit.size() > 12 || std::stoll(credit) != price) {
      return DemoReply::statusOnly("98");
    }
    // A change of 0 only reads the balance; a price equal to it is still accepted.
    const std::optional<long long> now = credits_(r.user, 0);
    if (!now || *now < price) return DemoReply::statusOnly("96");
    balance = credits_(r.user, -price).value_or(0);
  } else {
    balance = credits_(r.user, 0).value_or(0);
  }
  base::Value kept;
  PushHook hook;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Id and time are drawn under the same lock as the append, which keeps the recipient's list
    // oldest first.
    kept = base::Value::dictionary({{"id", base::Value("gift" + std::to_string(nextId_++))},
                                    {"sender", base::Value(r.user)},
                                    {"gift", gift.copy()},
                                    {"message", base::Value(*message)},
                                    {"activity_id", base::Value(r.queryValue("activity_id"))},
                                    {"time", base::Value(nextTime())}});
    received_[to].push_back(kept);
    // The hook is copied here and called after the lock is released, so it may call back into this
    // service without a deadlock. By then the gift is already stored.
    hook = hook_;
  }
  if (hook) hook(to, noticeOf(kept));
  return DemoReply::ok(base::Value::dictionary({{"response", base::Value(balance)}}));
}

// The caller must hold the mutex. With the last time at 1000, a clock at 1000 or 900 gives 1001,
// and a clock at 2000 gives 2000.
long long GiftService::nextTime() {
  // Times never repeat, so that a page that ends at a time and the page "before" it neither
  // skip nor repeat a gift.
  lastTime_ = std::max(clock_(), lastTime_ + 1);
  return lastTime_;
}

// The notice carries the same id as the gift's space message, so giftOfMessage can resolve either.
// The gift's details are again JSON text, this time with the sender's words among them.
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

// Returns a copy of the list, so callers can sort and cut it without the lock.
std::vector<base::Value> GiftService::received(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = received_.find(userId);
  return it == received_.end() ? std::vector<base::Value>() : it->second;
}

// Reads both maps under one lock and matches the "sum" of receivedPage.
std::size_t GiftService::receivedCount(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t count = 0;
  if (auto it = received_.find(userId); it != received_.end()) count += it->second.size();
  if (auto it = samples_.find(userId); it != samples_.end()) count += it->second.size();
  return count;
}

// Looks through sent gifts, then samples; the prefixes "gift" and "sample" keep their ids apart.
std::string GiftService::giftOfMessage(const std::string& userId, const std::string& messageId) const {
  std::vector<base::Value> gifts = received(userId);
  // Locked only after received() has returned, since that call locks the same mutex.
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = samples_.find(userId);
  if (it != samples_.end()) gifts.insert(gifts.end(), it->second.begin(), it->second.end());
  for (const auto& kept : gifts)
    if (kept["id"].stringValue() == messageId) return giftText(kept["gift"]["id"]);
  return {};
}

// Without a hook the notice is dropped, not queued.
void GiftService::pushNotice(const std::string& userId, const base::Value& notice) const {
  PushHook hook;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hook = hook_;
  }
  if (hook) hook(userId, notice);
}

// An empty hook turns pushes off. A push already under way finishes with the copy it took.
void GiftService::setPushHook(PushHook hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  hook_ = std::move(hook);
}

}  // namespace demo
