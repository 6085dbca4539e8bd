#include "tools/demo-server/GroupNoticeService.h"

#include <algorithm>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/GroupService.h"

namespace demo {

namespace {


std::string noticeText(const base::Value& v) { return v.isString() ? v.stringValue() : v.description(); }

// Milliseconds of a notice's time; 0 for none or garbage.
long long noticeMillis(const base::Value& time) {
  const std::string text = noticeText(time);
  return !text.empty() && text.size() < 19 && base::isAsciiDigits(text) ? std::stoll(text) : 0LL;
}

// A query number of at most 18 digits, or `fallback` when missing; false for garbage.
bool noticeQueryMillis(const RecordedRequest& r, const char* key, long long fallback, long long* out) {
  const std::string text = r.queryValue(key);
  if (text.empty()) {
    *out = fallback;
    return true;
  }
  if (!base::isAsciiDigits(text) || text.size() > 18) return false;
  *out = std::stoll(text);
  return true;
}

std::string noticeGroupId(const base::Value& notice) {
  const base::Value object = base::Json::parse(noticeText(notice["object_data"]));
  if (!object.isDictionary()) return {};
  return noticeText(object["id"].isNil() ? object["group_id"] : object["id"]);
}

// Kinds that tell a group's leader what happened to the group: a member left (10), a request to
// join (11), an invitation accepted (19), a member joined (20), the group full (21).
bool toTheLeader(int kind) { return kind == 10 || kind == 11 || kind == 19 || kind == 20 || kind == 21; }
// Kinds that the group tells its members: dissolved (12), renamed (16), an announcement (22),
// a new post (31).
bool toTheMembers(int kind) { return kind == 12 || kind == 16 || kind == 22 || kind == 31; }

}  // namespace

GroupNoticeService::GroupNoticeService(GroupService& groups, base::Value sample)
    : groups_(groups), sample_(sample.isArray() ? std::move(sample) : base::Value::array()) {}

void GroupNoticeService::install(const Route& route) {
  route("PUT", "/{uid}/enterprise/1/group/{group}/response/{notice}",
        [this](const RecordedRequest& r, const DemoServer::Params& p) {
          if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
          return respond(r, p.at("group"), p.at("notice"));
        });
  route("PUT", "/{uid}/notice/all", [this](const RecordedRequest& r, const DemoServer::Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    if (r.queryValue("type") != "2") return DemoReply::statusOnly("0");  // the system notices are not kept here
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& notice : listedLocked(r.user)) gone_[r.user].insert(noticeText(notice["id"]));
    return DemoReply::statusOnly("0");
  });
}

std::vector<base::Value> GroupNoticeService::listedLocked(const std::string& userId) const {
  std::vector<base::Value> out;
  const auto gone = gone_.find(userId);
  auto consider = [&](const base::Value& notice) {
    if (!notice.isDictionary()) return;
    if (gone != gone_.end() && gone->second.count(noticeText(notice["id"]))) return;
    out.push_back(notice);
  };
  sample_.forEachItem([&](const base::Value& notice) {
    if (sampleIsFor(notice, userId)) consider(notice);
  });
  if (auto it = added_.find(userId); it != added_.end())
    for (const auto& notice : it->second) consider(notice);
  std::stable_sort(out.begin(), out.end(),
                   [](const base::Value& a, const base::Value& b) { return noticeMillis(a["time"]) > noticeMillis(b["time"]); });
  return out;
}

bool GroupNoticeService::sampleIsFor(const base::Value& notice, const std::string& userId) const {
  if (!notice.isDictionary()) return false;
  const std::string groupId = noticeGroupId(notice);
  const int kind = notice["type"].intValue();
  if (toTheLeader(kind)) return groups_.creatorOf(groupId) == userId;
  // Never back to the one who said it (the leader's own announcement).
  if (toTheMembers(kind)) return noticeText(notice["user_id"]) != userId && groups_.isMember(groupId, userId);
  return false;
}

std::vector<base::Value> GroupNoticeService::listed(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return listedLocked(userId);
}

DemoReply GroupNoticeService::list(const RecordedRequest& r, const std::string& userId) const {
  long long after = 0;
  long long before = 0;
  long long limitNumber = 0;
  if (!noticeQueryMillis(r, "after", 0, &after) || !noticeQueryMillis(r, "before", 0, &before) ||
      !noticeQueryMillis(r, "limit", kDefaultLimit, &limitNumber) || r.queryValue("limit").size() > 4) {
    return DemoReply::statusOnly("400");
  }
  const std::size_t limit = std::clamp<std::size_t>(static_cast<std::size_t>(limitNumber), 1, kMaxLimit);
  std::vector<base::Value> page;
  bool more = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& notice : listedLocked(userId)) {
      const long long t = noticeMillis(notice["time"]);
      if (t <= after || (before > 0 && t >= before)) continue;
      if (page.size() == limit) {
        more = true;
        break;
      }
      page.push_back(notice);
    }
  }
  base::Value notices = base::Value::array();
  for (const auto& notice : page) notices.append(notice);
  const long long edge = before > 0 ? before : after;
  const std::string newest = std::to_string(page.empty() ? edge : noticeMillis(page.front()["time"]));
  const std::string oldest = std::to_string(page.empty() ? edge : noticeMillis(page.back()["time"]));
  return DemoReply::json(base::Json::write(base::Value::dictionary({
      {"status", "0"},
      {"after", newest},
      {"before", oldest},
      {"limit", base::Value(static_cast<int>(limit))},
      {"has_more", base::Value(more)},
      {"notices", base::Value::dictionary({{"notices", notices}})},
  })));
}

void GroupNoticeService::add(const std::string& userId, const base::Value& notice) {
  PushHook hook;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    added_[userId].push_back(notice.copy());
    hook = hook_;
  }
  if (hook) hook(userId, notice);
}

void GroupNoticeService::setPushHook(PushHook hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  hook_ = std::move(hook);
}

void GroupNoticeService::forget(const std::string& userId, const std::string& noticeId) {
  std::lock_guard<std::mutex> lock(mutex_);
  gone_[userId].insert(noticeId);
}

DemoReply GroupNoticeService::respond(const RecordedRequest& r, const std::string& groupId, const std::string& noticeId) {
  const base::Value group = groups_.groupValue(groupId);
  if (!group.isDictionary()) return DemoReply::statusOnly("404");
  if (noticeText(group["user_id"]) != r.user) return DemoReply::statusOnly("6");  // not the group's manager
  const base::Value body = base::Json::parse(r.sentBody());
  std::string requester;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& notice : listedLocked(r.user)) {
      if (noticeText(notice["id"]) != noticeId) continue;
      if (notice["type"].intValue() != kJoinRequest || noticeGroupId(notice) != groupId) break;
      requester = noticeText(notice["user_id"]);
    }
    if (requester.empty() || noticeText(body["id"]) != requester) return DemoReply::statusOnly("404");
    gone_[r.user].insert(noticeId);
  }
  if (noticeText(body["accept"]) != "true") return DemoReply::statusOnly("0");
  if (groups_.isMember(groupId, requester)) return DemoReply::statusOnly("104");
  if (!groups_.addMember(groupId, requester)) return DemoReply::statusOnly("107");
  return DemoReply::statusOnly("0");
}

}  // namespace demo
