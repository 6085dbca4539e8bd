#include "tools/demo-server/GroupChatService.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DemoClock.h"
#include "tools/demo-server/GroupService.h"

namespace demo {

namespace {

// The content items a client may send: dictionaries with a type, at most 20 of them.
bool acceptableItems(const base::Value& items) {
  if (!items.isArray() || items.count() == 0 || items.count() > 20) return false;
  bool ok = true;
  items.forEachItem([&](const base::Value& item) { ok = ok && item.isDictionary() && item["type"].isPresent(); });
  return ok;
}

}  // namespace

GroupChatService::GroupChatService(const std::string& seedFile, const GroupService* groups, ProfileOf profileOf,
                                   long long nowMillis)
    : groups_(groups), profileOf_(std::move(profileOf)) {
  const auto text = base::FileUtil::readText(seedFile);
  const base::Value seed = text ? base::Json::parse(*text) : base::Value();
  addLines(seed["lines"], nowMillis);
}

void GroupChatService::addLines(const base::Value& lines, long long nowMillis) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Seed times are minutes before the start of the run, so the lines look recent.
  lines.forEachItem([&](const base::Value& l) {
    if (!l.isDictionary()) return;
    Line line;
    line.id = std::to_string(nextId_++);
    line.group = l["group"].stringValue();
    line.publisher = l["publisher"].stringValue();
    line.time = nowMillis - l["minutes_ago"].intValue() * 60000LL;
    line.items = l["content"].isArray() ? l["content"] : base::Value::array();
    if (line.group.empty() || line.publisher.empty()) return;
    lines_.push_back(std::move(line));
  });
  std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.time < b.time; });
  if (!lines_.empty()) lastTime_ = std::max(lastTime_, lines_.back().time);
}

void GroupChatService::setOtherGroups(Access access, Members members) {
  std::lock_guard<std::mutex> lock(mutex_);
  otherAccess_ = std::move(access);
  otherMembers_ = std::move(members);
}

void GroupChatService::setPushHook(PushHook hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  pushHook_ = std::move(hook);
}

std::vector<std::string> GroupChatService::membersOf(const std::string& groupId) const {
  Members other;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    other = otherMembers_;
  }
  if (other) {
    std::vector<std::string> members = other(groupId);
    if (!members.empty()) return members;
  }
  return groups_ ? groups_->memberIds(groupId) : std::vector<std::string>{};
}

void GroupChatService::install(const Route& route) {
  using Params = DemoServer::Params;
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  route("GET", "/{uid}/enterprise/1/group/{group}/spacemessage/{type}/latest",
        [this, own](const RecordedRequest& r, const Params& p) { return own(r, p) ? latest(r) : DemoReply::statusOnly("403"); });
  route("GET", "/{uid}/enterprise/1/group/{group}/spacemessage/{type}", [this, own](const RecordedRequest& r, const Params& p) {
    // The guest ("0", no account) reads what anyone may: a theater channel's chat.
    const bool guest = r.user.empty() && p.at("uid") == "0";
    if (!own(r, p) && !guest) return DemoReply::statusOnly("403");
    if (p.at("type") != std::to_string(kMessageType)) return DemoReply::statusOnly("404");
    return page(r, p.at("group"));
  });
  route("POST", "/{uid}/enterprise/1/group/{group}/spacemessage", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? send(r, p.at("group")) : DemoReply::statusOnly("403");
  });
  route("DELETE", "/{uid}/enterprise/1/group/{group}/spacemessage/{line}",
        [this, own](const RecordedRequest& r, const Params& p) {
          return own(r, p) ? remove(r, p.at("group"), p.at("line")) : DemoReply::statusOnly("403");
        });
}

void GroupChatService::setShareHook(ShareHook hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  shareHook_ = std::move(hook);
}

void GroupChatService::setFileItems(FileItems fileItems) {
  std::lock_guard<std::mutex> lock(mutex_);
  fileItems_ = std::move(fileItems);
}

bool GroupChatService::mayRead(const std::string& groupId, const std::string& userId) const {
  return !userId.empty() && refusal(userId, groupId, false).empty();
}

std::string GroupChatService::refusal(const std::string& userId, const std::string& groupId, bool write) const {
  Access other;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    other = otherAccess_;
  }
  if (other) {
    if (const std::optional<bool> may = other(groupId, userId, write)) return *may ? "" : "403";
  }
  if (!groups_ || !groups_->groupValue(groupId).isDictionary()) return "404";
  return groups_->isMember(groupId, userId) ? "" : "403";
}

base::Value GroupChatService::valueOf(const Line& line) const {
  const base::Value profile = profileOf_ ? profileOf_(line.publisher) : base::Value();
  return base::Value::dictionary(
      {{"message", base::Value(line.id)},
       {"owner", base::Value(line.group)},
       {"message_type", base::Value(kMessageType)},
       {"space_type", base::Value(kSpaceType)},
       {"delete", base::Value(line.deleted)},
       {"content", base::Value::dictionary({{"publisher", base::Value(line.publisher)},
                                            {"name", base::Value(profile["name"].stringValue())},
                                            {"avatar", base::Value(profile["avatar"].stringValue())},
                                            {"time", base::Value(std::to_string(line.time))},
                                            {"content", line.items}})}});
}

std::vector<base::Value> GroupChatService::linesOf(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<base::Value> out;
  for (const Line& line : lines_)
    if (line.group == groupId && !line.deleted) out.push_back(valueOf(line));
  return out;
}

DemoReply GroupChatService::page(const RecordedRequest& r, const std::string& groupId) const {
  if (const std::string refused = refusal(r.user, groupId, false); !refused.empty()) return DemoReply::statusOnly(refused);
  const long long after = r.queryNumber("after", 0);
  long long limit = r.queryNumber("limit", kDefaultLimit);
  limit = std::clamp<long long>(limit <= 0 ? kDefaultLimit : limit, 1, kMaxLimit);
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Line*> newer;
  for (const Line& line : lines_)
    if (line.group == groupId && !line.deleted && line.time > after) newer.push_back(&line);
  // The newest `limit` of them, oldest first.
  const std::size_t from = newer.size() > static_cast<std::size_t>(limit) ? newer.size() - static_cast<std::size_t>(limit) : 0;
  base::Value messages = base::Value::array();
  for (std::size_t i = from; i < newer.size(); ++i) messages.append(valueOf(*newer[i]));
  const std::string mark = newer.empty() ? std::to_string(after) : std::to_string(newer.back()->time);
  return DemoReply::ok(base::Value::dictionary(
      {{"myspace", base::Value::dictionary({{"messages", messages}, {"after", base::Value(mark)}})}}));
}

DemoReply GroupChatService::latest(const RecordedRequest& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Line*> newest;
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    if (it->deleted || !groups_ || !groups_->isMember(it->group, r.user)) continue;  // the asker's own groups
    const bool seen = std::any_of(newest.begin(), newest.end(), [&](const Line* l) { return l->group == it->group; });
    if (!seen) newest.push_back(&*it);
  }
  base::Value messages = base::Value::array();
  for (const Line* line : newest) messages.append(valueOf(*line));
  return DemoReply::ok(base::Value::dictionary({{"myspace", base::Value::dictionary({{"messages", messages}})}}));
}

DemoReply GroupChatService::send(const RecordedRequest& r, const std::string& groupId) {
  if (const std::string refused = refusal(r.user, groupId, true); !refused.empty()) return DemoReply::statusOnly(refused);
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body.isDictionary() || body["owner"].stringValue() != groupId || !acceptableItems(body["content"]["content"])) {
    return DemoReply::statusOnly("400");
  }
  FileItems fileItems;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fileItems = fileItems_;
  }
  const base::Value items = fileItems ? fileItems(r.user, body["content"]["content"]) : body["content"]["content"];
  base::Value stored;
  PushHook hook;
  ShareHook share;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Line line;
    line.id = std::to_string(nextId_++);
    line.group = groupId;
    line.publisher = r.user;
    line.time = std::max(wallClockMillis(), lastTime_ + 1);
    lastTime_ = line.time;
    line.items = items;
    lines_.push_back(line);
    stored = valueOf(line);
    hook = pushHook_;
    share = shareHook_;
  }
  // The members may fetch the line's files before they hear of it.
  if (share) share(r.user, groupId, items);
  if (hook) hook(r.user, membersOf(groupId), stored);
  return DemoReply::ok(base::Value::dictionary({{"spacemessage", stored}}));
}

DemoReply GroupChatService::remove(const RecordedRequest& r, const std::string& groupId, const std::string& lineId) {
  if (const std::string refused = refusal(r.user, groupId, true); !refused.empty()) return DemoReply::statusOnly(refused);
  const std::vector<std::string> members = membersOf(groupId);
  // The group's creator: the sample group's, or the first member (the owner) of another.
  std::string creator = groups_ ? groups_->groupValue(groupId)["user_id"].stringValue() : std::string();
  if (creator.empty() && !members.empty()) creator = members.front();
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(lines_.begin(), lines_.end(),
                         [&](const Line& l) { return l.id == lineId && l.group == groupId && !l.deleted; });
  if (it == lines_.end()) return DemoReply::statusOnly("404");
  if (it->publisher != r.user && creator != r.user) return DemoReply::statusOnly("403");
  it->deleted = true;
  return DemoReply::statusOnly("0");
}

bool GroupChatService::hasLine(const std::string& groupId, const std::string& lineId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.id == lineId && l.group == groupId; });
}

}  // namespace demo
