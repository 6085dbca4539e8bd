#include "tools/demo-server/GroupPageService.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/GroupService.h"

namespace demo {

namespace group_page_service {
namespace {

int limitOf(const RecordedRequest& r, int fallback, int most) {
  const long long limit = r.queryNumber("limit", fallback);
  return static_cast<int>(std::clamp<long long>(limit <= 0 ? fallback : limit, 1, most));
}

long long postTime(const base::Value& post) { return post["content"]["time"].longLongValue(); }

// When the sample members joined their groups, before the sample afternoon.
constexpr long long kSampleJoinTime = 1400000000000LL;

}  // namespace
}  // namespace group_page_service

GroupPageService::GroupPageService(const std::string& seedFile, GroupService& groups, ProfileOf profileOf,
                                   long long shiftMillis)
    : groups_(groups), profileOf_(std::move(profileOf)), joinTime_(std::to_string(group_page_service::kSampleJoinTime + shiftMillis)) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  if (auto list = seed["posts"].arrayRef()) {
    for (const auto& p : *list) {
      if (!p.isDictionary() || p["message"].stringValue().empty()) continue;
      // A post's comments are read on its own page (the space service's); the lists carry none.
      base::Value post = p.copy();
      if (post["comments"].isArray()) comments_[post["message"].stringValue()] = post["comments"];
      post.removeKey("comments");
      posts_.push_back(std::move(post));
    }
  }
  std::stable_sort(posts_.begin(), posts_.end(),
                   [](const base::Value& a, const base::Value& b) { return group_page_service::postTime(a) < group_page_service::postTime(b); });
}

void GroupPageService::install(const Route& route) {
  using Params = DemoServer::Params;
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  route("GET", "/{uid}/enterprise/1/group/{group}/spacemessage/{type}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? posts(r, p.at("group"), p.at("type")) : DemoReply::statusOnly("403");
  });
  route("DELETE", "/{uid}/enterprise/1/group/{group}/spacemessage/{post}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? deletePost(r, p.at("group"), p.at("post")) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/enterprise/1/group/{group}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? members(r, p.at("group")) : DemoReply::statusOnly("403");
  });
  route("PUT", "/{uid}/enterprise/1/group/{group}/kick_members", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? kick(r, p.at("group")) : DemoReply::statusOnly("403");
  });
}

std::string GroupPageService::refusal(const std::string& groupId) const {
  const base::Value group = groups_.groupValue(groupId);
  if (!group.isDictionary()) return "404";
  if (group["status"].intValue() == 2) return GroupService::kDissolved;
  return {};
}

DemoReply GroupPageService::posts(const RecordedRequest& r, const std::string& groupId, const std::string& type) const {
  if (const std::string no = refusal(groupId); !no.empty()) return DemoReply::statusOnly(no);
  const int limit = group_page_service::limitOf(r, kPostPageLimit, kMaxPostPageLimit);
  const std::string before = r.queryValue("before");
  base::Value messages = base::Value::array();
  bool all = true;
  long long newest = 0, oldest = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Newest first; an older page starts below the named post.
    std::vector<const base::Value*> list;
    for (auto it = posts_.rbegin(); it != posts_.rend(); ++it) {
      if ((*it)["owner"].stringValue() != groupId || (*it)["message_type"].stringValue() != type) continue;
      list.push_back(&*it);
    }
    // "before" names a post (the group page's cursor) or, when it names none, is a post time (the
    // class hall's cursor: the time of the oldest post it shows).
    std::size_t from = 0;
    if (!before.empty()) {
      from = list.size();
      bool named = false;
      for (std::size_t i = 0; i < list.size(); ++i)
        if ((*list[i])["message"].stringValue() == before) from = i + 1, named = true;
      const long long time = base::Value(before).longLongValue();
      for (std::size_t i = 0; !named && i < list.size(); ++i)
        if (group_page_service::postTime(*list[i]) < time) {
          from = i;
          break;
        }
    }
    const std::size_t to = std::min(list.size(), from + static_cast<std::size_t>(limit));
    for (std::size_t i = from; i < to; ++i) messages.append(list[i]->copy());
    // The page's marks: the newest and the oldest post id on it (0 for an empty page).
    newest = to > from ? (*list[from])["message"].longLongValue() : 0;
    oldest = to > from ? (*list[to - 1])["message"].longLongValue() : 0;
    all = to >= list.size();
  }
  // The counters are the space service's, read without this lock (it calls in here too).
  if (countersOf_) {
    messages.forEachItem([&](const base::Value& message) {
      const base::Value live = countersOf_(message["message"].stringValue(), r.user);
      if (live.isDictionary()) base::Value(message).set("realtimeInfo", live);
    });
  }
  return DemoReply::ok(base::Value::dictionary({{"myspace", base::Value::dictionary({{"messages", messages},
                                                                          {"all", base::Value(all)},
                                                                          {"after", base::Value(newest)},
                                                                          {"before", base::Value(oldest)}})}}));
}

DemoReply GroupPageService::deletePost(const RecordedRequest& r, const std::string& groupId, const std::string& postId) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = posts_.begin(); it != posts_.end(); ++it) {
    if ((*it)["message"].stringValue() != postId || (*it)["owner"].stringValue() != groupId) continue;
    if ((*it)["content"]["publisher"].stringValue() != r.user) return DemoReply::statusOnly("403");
    posts_.erase(it);
    return DemoReply::ok(base::Value::dictionary());
  }
  return DemoReply::statusOnly("404");
}

DemoReply GroupPageService::members(const RecordedRequest& r, const std::string& groupId) const {
  if (const std::string no = refusal(groupId); !no.empty()) return DemoReply::statusOnly(no);
  // An open group's members are public (its page for non-members lists them); the others'
  // only to their members.
  if (!groups_.isMember(groupId, r.user) && groups_.groupValue(groupId)["type"].stringValue() != "0")
    return DemoReply::statusOnly("4");
  // Members are numbered 1, 2, ... in the order they joined; a page lists them from the latest,
  // and "before=K" keeps those numbered below K.
  const std::vector<std::string> ids = groups_.memberIds(groupId);
  const std::string creator = groups_.creatorOf(groupId);
  int cap = kMemberPageLimit;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    cap = memberPageCap_;
  }
  const int limit = group_page_service::limitOf(r, kMemberPageLimit, cap);
  const long long n = static_cast<long long>(ids.size());
  long long below = r.queryValue("before").empty() ? n + 1 : r.queryNumber("before", n + 1);
  below = std::clamp<long long>(below, 1, n + 1);
  const long long lowest = std::max<long long>(1, below - limit);
  base::Value list = base::Value::array();
  for (long long number = below - 1; number >= lowest; --number) {
    const std::string& id = ids[static_cast<std::size_t>(number - 1)];
    const base::Value profile = profileOf_ ? profileOf_(id) : base::Value();
    list.append(base::Value::dictionary(
        {{"id", base::Value("m" + groupId + "_" + id)},
         {"group_id", base::Value(groupId)},
         // The client knows a group's leader by the highest privilege.
         {"privilege", base::Value(id == creator ? "2147483647" : "2")},
         {"status", base::Value("0")},
         {"time", base::Value(joinTime_)},
         {"member", base::Value::dictionary({{"id", base::Value(id)},
                                             {"name", profile["name"].isString() ? profile["name"] : base::Value(id)},
                                             {"avatar", profile["avatar"].isString() ? profile["avatar"] : base::Value("")},
                                             {"school_name", profile["school_name"].isString() ? profile["school_name"] : base::Value("")}})}}));
  }
  return DemoReply::ok(base::Value::dictionary(
      {{"gmembers", base::Value::dictionary({{"members", list},
                                             {"all", base::Value(lowest <= 1)},
                                             {"after", base::Value(n)},
                                             {"before", base::Value(below > lowest ? lowest : 0LL)}})}}));
}

DemoReply GroupPageService::kick(const RecordedRequest& r, const std::string& groupId) {
  if (const std::string no = refusal(groupId); !no.empty()) return DemoReply::statusOnly(no);
  const std::string creator = groups_.creatorOf(groupId);
  if (creator != r.user) return DemoReply::statusOnly("403");
  const base::Value body = base::Json::parse(r.sentBody());
  auto list = body["idList"].arrayRef();
  if (!list) return DemoReply::statusOnly("400");
  for (const auto& entry : *list) {
    const std::string id = entry["server"].stringValue();
    if (id != creator) groups_.removeMember(groupId, id);
  }
  return DemoReply::ok(base::Value::dictionary());
}

void GroupPageService::addPost(const base::Value& post) {
  if (!post.isDictionary() || post["message"].stringValue().empty()) return;
  base::Value copy = post.copy();
  copy.set("message_type", base::Value(copy["message_type"].intValue()));
  std::lock_guard<std::mutex> lock(mutex_);
  posts_.push_back(std::move(copy));
  std::stable_sort(posts_.begin(), posts_.end(),
                   [](const base::Value& a, const base::Value& b) { return group_page_service::postTime(a) < group_page_service::postTime(b); });
}

void GroupPageService::setCountersOf(CountersOf countersOf) { countersOf_ = std::move(countersOf); }

base::Value GroupPageService::spacePosts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value out = base::Value::array();
  for (const auto& post : posts_) {
    base::Value seeded = post.copy();
    if (auto it = comments_.find(post["message"].stringValue()); it != comments_.end()) seeded.set("comments", it->second);
    out.append(seeded);
  }
  return out;
}

int GroupPageService::postCount(const std::string& groupId, const std::string& type) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(std::count_if(posts_.begin(), posts_.end(), [&](const base::Value& post) {
    return post["owner"].stringValue() == groupId && post["message_type"].stringValue() == type;
  }));
}

std::vector<std::string> GroupPageService::postIds(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> ids;
  for (auto it = posts_.rbegin(); it != posts_.rend(); ++it)
    if ((*it)["owner"].stringValue() == groupId) ids.push_back((*it)["message"].stringValue());
  return ids;
}

void GroupPageService::setMemberPageCap(int cap) {
  std::lock_guard<std::mutex> lock(mutex_);
  memberPageCap_ = std::clamp(cap, 1, kMemberPageLimit);
}

void GroupPageService::clearPosts(const std::string& groupId) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(posts_, [&](const base::Value& p) { return p["owner"].stringValue() == groupId; });
}

}  // namespace demo
