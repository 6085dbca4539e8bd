#include "tools/demo-server/GroupAnnouncementService.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/DemoClock.h"
#include "tools/demo-server/GroupService.h"

namespace demo {

namespace {

}  // namespace

GroupAnnouncementService::GroupAnnouncementService(const std::string& seedFile, const GroupService& groups,
                                                   ProfileOf profileOf)
    : groups_(groups), profileOf_(std::move(profileOf)) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  auto list = seed["announcements"].arrayRef();
  if (!list) return;
  for (const auto& a : *list) {
    Announcement item;
    item.id = a["id"].stringValue();
    item.group = a["group"].stringValue();
    if (item.id.empty() || item.group.empty()) continue;
    item.publisher = a["publisher"].stringValue();
    item.text = a["text"].stringValue();
    item.time = a["time"].longLongValue();
    item.deleted = a["delete"].boolValue();
    announcements_.push_back(std::move(item));
  }
}

void GroupAnnouncementService::install(const Route& route, DemoServer::Handler groupPosts) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/enterprise/1/group/{group}/spacemessage/2002",
        [this](const RecordedRequest& r, const Params& p) {
          return p.at("uid") == r.user ? list(r, p.at("group")) : DemoReply::statusOnly("403");
        });
  route("POST", "/{uid}/enterprise/1/group/{group}/spacemessage",
        [this, groupPosts](const RecordedRequest& r, const Params& p) {
          if (base::Json::parse(r.sentBody())["message_type"].intValue() != kMessageType) {
            return groupPosts ? groupPosts(r, p) : DemoReply::statusOnly("404");
          }
          return p.at("uid") == r.user ? publish(r, p.at("group")) : DemoReply::statusOnly("403");
        });
}

std::string GroupAnnouncementService::newestText(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Announcement* newest = nullptr;
  for (const auto& a : announcements_) {
    if (a.group != groupId || a.deleted) continue;
    if (!newest || a.time > newest->time) newest = &a;
  }
  return newest ? newest->text : std::string();
}

base::Value GroupAnnouncementService::valueOf(const Announcement& a) const {
  const base::Value profile = profileOf_ ? profileOf_(a.publisher) : base::Value();
  base::Value items = base::Value::array({base::Value::dictionary({{"type", "0"}, {"message", a.text}})});
  return base::Value::dictionary(
      {{"message", a.id},
       {"owner", a.group},
       {"message_type", 2002},
       {"space_type", 5},
       {"delete", a.deleted},
       {"content", base::Value::dictionary({{"publisher", a.publisher},
                                            {"name", profile["name"].stringValue()},
                                            {"avatar", profile["avatar"].stringValue()},
                                            {"time", std::to_string(a.time)},
                                            {"content", items}})}});
}

DemoReply GroupAnnouncementService::list(const RecordedRequest& r, const std::string& groupId) const {
  if (groups_.managerOf(groupId).empty()) return DemoReply::statusOnly("404");
  long long limit = r.queryNumber("limit", kDefaultLimit);
  limit = std::clamp<long long>(limit <= 0 ? kDefaultLimit : limit, 1, kMaxLimit);
  const long long before = r.queryNumber("before", 0);

  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Announcement*> all;
  for (const auto& a : announcements_)
    if (a.group == groupId) all.push_back(&a);
  std::stable_sort(all.begin(), all.end(), [](const Announcement* x, const Announcement* y) { return x->time > y->time; });
  const long long newest = all.empty() ? 0 : all.front()->time;

  base::Value messages = base::Value::array();
  std::size_t taken = 0;
  std::size_t i = 0;
  for (; i < all.size() && taken < static_cast<std::size_t>(limit); ++i) {
    if (before > 0 && all[i]->time >= before) continue;
    messages.append(valueOf(*all[i]));
    ++taken;
  }
  const bool more = i < all.size();
  const long long oldest = taken > 0 ? base::Value(messages[taken - 1]["content"]["time"]).longLongValue() : 0;
  base::Value page = base::Value::dictionary({{"messages", messages},
                                              {"after", newest},
                                              {"before", more ? oldest : 0LL},
                                              {"all", !more}});
  return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"myspace", page}})));
}

DemoReply GroupAnnouncementService::publish(const RecordedRequest& r, const std::string& groupId) {
  const std::string manager = groups_.managerOf(groupId);
  if (manager.empty()) return DemoReply::statusOnly("404");
  if (manager != r.user) return DemoReply::statusOnly("403");
  const base::Value body = base::Json::parse(r.sentBody());
  std::string text;
  if (auto items = body.valueForKeyPath("content.content").arrayRef()) {
    for (const auto& item : *items)
      if (item["type"].stringValue() == "0") text = item["message"].stringValue();
  }
  if (!body.isDictionary() || body["owner"].stringValue() != groupId || base::isBlank(text)) return DemoReply::statusOnly("400");
  if (text.find(kFailMarker) != std::string::npos) return DemoReply::statusOnly("500");

  std::lock_guard<std::mutex> lock(mutex_);
  Announcement a;
  a.id = "ann-" + std::to_string(nextId_++);
  a.group = groupId;
  a.publisher = r.user;
  a.text = text;
  a.time = wallClockMillis();
  announcements_.push_back(a);
  return DemoReply::json(
      base::Json::write(base::Value::dictionary({{"status", "0"}, {"spacemessage", valueOf(announcements_.back())}})));
}

}  // namespace demo
