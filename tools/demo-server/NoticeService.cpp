/*
 * Serves the system notices and the routes they share with the group notices. A listing joins the
 * shared notices, the user's own and those the elsewhere_ callback returns, leaves out the ids
 * that user has marked gone, and sorts the rest newest first. Deleting takes nothing out of the
 * stores: it adds ids to gone_, and listedLocked filters by them. mutex_ guards perUser_, gone_
 * and elsewhere_, while the group service is called without it.
 */
#include "tools/demo-server/NoticeService.h"

#include <algorithm>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/GroupNoticeService.h"

namespace demo {

namespace {


std::string systemNoticeText(const base::Value& v) { return v.isString() ? v.stringValue() : v.description(); }

// Text that is empty, not all digits or longer than 18 characters counts as time 0. Eighteen
// digits fit in a long long, so stoll cannot throw.
long long systemNoticeMillis(const base::Value& time) {
  const std::string text = systemNoticeText(time);
  return !text.empty() && text.size() < 19 && base::isAsciiDigits(text) ? std::stoll(text) : 0LL;
}

// A query number of at most `digits` digits, or `fallback` when missing; false for garbage.
bool systemNoticeQuery(const RecordedRequest& r, const char* key, std::size_t digits, long long fallback, long long* out) {
  const std::string text = r.queryValue(key);
  if (text.empty()) {
    *out = fallback;
    return true;
  }
  // The length check comes before stoll, so an oversized number is refused instead of throwing:
  // with digits 4, "9999" passes and "10000" returns false, leaving *out as it was.
  if (!base::isAsciiDigits(text) || text.size() > digits) return false;
  *out = std::stoll(text);
  return true;
}

}  // namespace

NoticeService::NoticeService(base::Value everyone, base::Value perUser, GroupSide group)
    : everyone_(everyone.isArray() ? std::move(everyone) : base::Value::array()),
      perUser_(perUser.isDictionary() ? std::move(perUser) : base::Value::dictionary()),
      group_(std::move(group)) {}

std::shared_ptr<NoticeService> NoticeService::installFrom(const std::string& dir, const Route& route, GroupSide group) {
  // An unreadable file is parsed as an empty object, and the constructor replaces a value of the
  // wrong shape with an empty list or dictionary, so the service still starts.
  const base::Value all = base::Json::parse(base::FileUtil::readText(dir + "/notices.json").value_or("{}"));
  const base::Value own = base::Json::parse(base::FileUtil::readText(dir + "/system_notices.json").value_or("{}"));
  auto service = std::make_shared<NoticeService>(all["notices"], own["users"], std::move(group));
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    // Each route keeps the service alive.
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
  return service;
}

// Only the user's own list is checked for the id, not the shared notices. An id already in gone_
// stays hidden: once s24 is deleted, adding s24 again does not bring it back into the listing.
void NoticeService::add(const std::string& userId, const base::Value& notice) {
  if (!notice.isDictionary()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string id = systemNoticeText(notice["id"]);
  base::Value list = perUser_[userId];
  if (!list.isArray()) {
    list = base::Value::array();
    perUser_.set(userId, list);  // the list is shared: appending below adds to the user's own
  }
  bool known = false;
  list.forEachItem([&](const base::Value& n) { known = known || systemNoticeText(n["id"]) == id; });
  if (!known) list.append(notice.copy());
}

void NoticeService::setElsewhere(Elsewhere elsewhere) {
  std::lock_guard<std::mutex> lock(mutex_);
  elsewhere_ = std::move(elsewhere);
}

void NoticeService::install(const Route& route) {
  route("GET", "/{uid}/notice", [this](const RecordedRequest& r, const DemoServer::Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    const std::string type = r.queryValue("type");
    if (type == "2") {
      GroupNoticeService* group = group_ ? group_() : nullptr;
      return group ? group->list(r, r.user) : DemoReply::statusOnly("404");
    }
    if (!type.empty() && type != "1") return DemoReply::statusOnly("400");
    return list(r, r.user);
  });
  route("PUT", "/{uid}/notice", [this](const RecordedRequest& r, const DemoServer::Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    const base::Value body = base::Json::parse(r.sentBody());
    const auto ids = body["notices"].arrayRef();
    // Refused before anything is marked, so a body without a list changes neither side.
    if (!ids) return DemoReply::statusOnly("400");
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const auto& n : *ids) gone_[r.user].insert(systemNoticeText(n["id"]));
    }
    // The body does not say which side an id belongs to, so the same ids go to both. The block
    // above has ended, so mutex_ is free during these calls.
    if (GroupNoticeService* group = group_ ? group_() : nullptr)
      for (const auto& n : *ids) group->forget(r.user, systemNoticeText(n["id"]));
    return DemoReply::statusOnly("0");
  });
  route("PUT", "/{uid}/notice/all", [this](const RecordedRequest& r, const DemoServer::Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    const std::string type = r.queryValue("type");
    if (type == "1") {
      std::lock_guard<std::mutex> lock(mutex_);
      // Uses listedLocked because mutex_ is already held and is not recursive; listed would lock
      // it again. Marks are kept by id, so a notice that arrives later under a new id is still
      // shown.
      for (const auto& n : listedLocked(r.user)) gone_[r.user].insert(systemNoticeText(n["id"]));
      return DemoReply::statusOnly("0");
    }
    if (type == "2") {
      if (GroupNoticeService* group = group_ ? group_() : nullptr)
        for (const auto& n : group->listed(r.user)) group->forget(r.user, systemNoticeText(n["id"]));
      return DemoReply::statusOnly("0");
    }
    // Unlike the GET above, a missing type is refused here, so nothing is cleared by default.
    return DemoReply::statusOnly("400");
  });
}

// The caller must hold mutex_.
std::vector<base::Value> NoticeService::listedLocked(const std::string& userId) const {
  std::vector<base::Value> out;
  const auto gone = gone_.find(userId);
  auto consider = [&](const base::Value& n) {
    if (!n.isDictionary()) return;
    if (gone != gone_.end() && gone->second.count(systemNoticeText(n["id"]))) return;
    out.push_back(n);
  };
  everyone_.forEachItem(consider);
  perUser_[userId].forEachItem(consider);
  // Runs with mutex_ held, so the callback must not call add, listed or setElsewhere on this
  // service, or it would deadlock. Asking at each listing keeps the other services' current state
  // in view, and gone_ hides their notices too.
  if (elsewhere_)
    for (const auto& n : elsewhere_(userId)) consider(n);
  // Stable, so notices of equal time keep the order they were gathered in: shared, own, then
  // elsewhere.
  std::stable_sort(out.begin(), out.end(), [](const base::Value& a, const base::Value& b) {
    return systemNoticeMillis(a["time"]) > systemNoticeMillis(b["time"]);
  });
  return out;
}

std::vector<base::Value> NoticeService::listed(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return listedLocked(userId);
}

DemoReply NoticeService::list(const RecordedRequest& r, const std::string& userId) const {
  long long after = 0;
  long long before = 0;
  long long limit = 0;
  if (!systemNoticeQuery(r, "after", 18, 0, &after) || !systemNoticeQuery(r, "before", 18, 0, &before) ||
      !systemNoticeQuery(r, "limit", 4, kDefaultLimit, &limit)) {
    return DemoReply::statusOnly("400");
  }
  // A limit of 0 becomes 1 and 9999 becomes 100, so a page with matches is never cut to nothing.
  const std::size_t cap = std::clamp<std::size_t>(static_cast<std::size_t>(limit), 1, kMaxLimit);
  std::vector<base::Value> page;
  for (const auto& n : listed(userId)) {
    const long long t = systemNoticeMillis(n["time"]);
    // Both bounds are exclusive, so a client passing back the edge time does not get that notice
    // twice. A before of 0 means no upper bound. A notice whose time reads as 0 is not listed even
    // with after 0.
    if (t > after && (before == 0 || t < before)) page.push_back(n);
  }
  // Compared before the cut: 25 matches with a cap of 20 give has_more true and all false, and the
  // 5 oldest are dropped.
  const bool more = page.size() > cap;
  if (more) page.resize(cap);
  base::Value notices = base::Value::array();
  for (const auto& n : page) notices.append(n);
  // An empty page has no times of its own, so it hands back the caller's mark, with before taking
  // precedence over after, and the client's position does not jump.
  const long long edge = before > 0 ? before : after;
  const std::string newest = page.empty() ? std::to_string(edge) : std::to_string(systemNoticeMillis(page.front()["time"]));
  const std::string oldest = page.empty() ? std::to_string(edge) : std::to_string(systemNoticeMillis(page.back()["time"]));
  return DemoReply::json(base::Json::write(base::Value::dictionary({
      {"status", "0"},
      {"after", newest},
      {"before", oldest},
      {"limit", base::Value(static_cast<int>(cap))},
      {"has_more", base::Value(more)},
      {"notices", base::Value::dictionary({{"notices", notices}, {"all", base::Value(!more)}})},
  })));
}

}  // namespace demo
