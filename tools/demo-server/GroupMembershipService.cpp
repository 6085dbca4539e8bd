#include "tools/demo-server/GroupMembershipService.h"

#include <chrono>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace {

bool isFull(const base::Value& group) {
  return group["member_count"].intValue() >= group["max_member"].intValue() && group["max_member"].intValue() > 0;
}

}  // namespace

GroupMembershipService::GroupMembershipService(GroupService& groups, ProfileOf profileOf, NoticeSink notices)
    : groups_(groups), profileOf_(std::move(profileOf)), notices_(std::move(notices)) {}

void GroupMembershipService::install(const Route& route) {
  using Params = DemoServer::Params;
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  route("POST", "/{uid}/enterprise/1/group/{group}/entergroup", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? enter(r, p.at("group")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/enterprise/1/group/{group}/request", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? apply(r, p.at("group")) : DemoReply::statusOnly("403");
  });
  route("PUT", "/{uid}/enterprise/1/group/{group}/response-invite/{notice}",
        [this, own](const RecordedRequest& r, const Params& p) {
          return own(r, p) ? answerInvitation(r, p.at("group")) : DemoReply::statusOnly("403");
        });
  route("DELETE", "/{uid}/enterprise/1/group/{group}/quit", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? quit(r, p.at("group")) : DemoReply::statusOnly("403");
  });
  route("DELETE", "/{uid}/enterprise/1/group/{group}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? dissolve(r, p.at("group")) : DemoReply::statusOnly("403");
  });
}

std::string GroupMembershipService::join(const std::string& groupId, const std::string& userId) {
  const base::Value group = groups_.groupValue(groupId);
  if (group.isNil()) return "404";
  if (group["status"].intValue() == 2) return GroupService::kDissolved;
  if (groups_.isMember(groupId, userId)) return kAlreadyMember;
  if (isFull(group)) return kFull;
  return groups_.addMember(groupId, userId) ? "0" : kFull;
}

DemoReply GroupMembershipService::enter(const RecordedRequest& r, const std::string& groupId) {
  const base::Value group = groups_.groupValue(groupId);
  if (group.isNil()) return DemoReply::statusOnly("404");
  if (group["status"].intValue() == 2) return DemoReply::statusOnly(GroupService::kDissolved);
  if (groups_.isMember(groupId, r.user)) return DemoReply::statusOnly(kAlreadyMember);
  const std::string mode = group["type"].stringValue();
  if (mode == "0") return DemoReply::statusOnly(join(groupId, r.user));
  if (mode == "1") return DemoReply::statusOnly(kUnderReview);
  return DemoReply::statusOnly("403");
}

DemoReply GroupMembershipService::apply(const RecordedRequest& r, const std::string& groupId) {
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body.isDictionary() || !body["message"].isString()) return DemoReply::statusOnly("400");
  const base::Value group = groups_.groupValue(groupId);
  if (group.isNil()) return DemoReply::statusOnly("404");
  if (group["status"].intValue() == 2) return DemoReply::statusOnly(GroupService::kDissolved);
  if (groups_.isMember(groupId, r.user)) return DemoReply::statusOnly(kAlreadyMember);
  const std::string mode = group["type"].stringValue();
  if (mode == "0") return DemoReply::statusOnly(join(groupId, r.user));
  if (mode != "1") return DemoReply::statusOnly("403");
  if (isFull(group)) return DemoReply::statusOnly(kFull);
  const std::string creator = group["user_id"].stringValue();
  base::Value notice;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!pending_.insert({groupId, r.user}).second) return DemoReply::statusOnly(kUnderReview);
    const base::Value profile = profileOf_ ? profileOf_(r.user) : base::Value();
    const base::Value objectData = base::Value::dictionary(
        {{"id", base::Value(groupId)}, {"name", group["name"]}, {"logo", group["logo"]}, {"message", body["message"]}});
    notice = base::Value::dictionary({
        {"id", base::Value(base::format("join-%d", nextNotice_++))},
        {"type", base::Value(kJoinRequestNotice)},
        {"user_id", base::Value(r.user)},
        {"name", profile["name"].isString() ? profile["name"] : base::Value("")},
        {"avatar", profile["avatar"].isString() ? profile["avatar"] : base::Value("")},
        {"time", base::Value(std::to_string(wallClockMillis()))},
        {"read", base::Value(false)},
        {"message", body["message"]},
        {"object_data", base::Value(base::Json::write(objectData))},
    });
    sent_.push_back(base::Value::dictionary({{"to", base::Value(creator)}, {"notice", notice}}));
  }
  if (notices_) notices_(creator, notice);
  return DemoReply::statusOnly("0");
}

DemoReply GroupMembershipService::answerInvitation(const RecordedRequest& r, const std::string& groupId) {
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body.isDictionary()) return DemoReply::statusOnly("400");
  if (groups_.groupValue(groupId).isNil()) return DemoReply::statusOnly("404");
  if (body["accept"].stringValue() != "true") return DemoReply::statusOnly("0");
  return DemoReply::statusOnly(join(groupId, r.user));
}

DemoReply GroupMembershipService::quit(const RecordedRequest& r, const std::string& groupId) {
  const base::Value group = groups_.groupValue(groupId);
  if (group.isNil()) return DemoReply::statusOnly("404");
  if (group["status"].intValue() == 2) return DemoReply::statusOnly(GroupService::kDissolved);
  if (group["user_id"].stringValue() == r.user) return DemoReply::statusOnly("403");
  return DemoReply::statusOnly(groups_.removeMember(groupId, r.user) ? "0" : "404");
}

DemoReply GroupMembershipService::dissolve(const RecordedRequest& r, const std::string& groupId) {
  const base::Value group = groups_.groupValue(groupId);
  if (group.isNil()) return DemoReply::statusOnly("404");
  if (group["status"].intValue() == 2) return DemoReply::statusOnly(GroupService::kDissolved);
  if (group["user_id"].stringValue() != r.user) return DemoReply::statusOnly("403");
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = pending_.begin(); it != pending_.end();) it = it->first == groupId ? pending_.erase(it) : std::next(it);
  }
  return DemoReply::statusOnly(groups_.dissolve(groupId) ? "0" : "404");
}

std::vector<base::Value> GroupMembershipService::sentNotices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<base::Value> out;
  for (const auto& n : sent_) out.push_back(n.copy());
  return out;
}

}  // namespace demo
