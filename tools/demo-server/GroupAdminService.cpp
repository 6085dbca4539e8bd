/*
 * Lets a group's creator change the group and its members invite others, writing the changes into
 * the group service instead of holding them here. Each route first compares the path's account
 * with the caller. The creator's three handlers then pass creatorCheck before they read their
 * input, while invite asks only for membership. A successful change answers with the group as read
 * back after the write. The mutex covers a promotion's balance check and charge, and also the list
 * and numbering of invitations.
 */
#include "tools/demo-server/GroupAdminService.h"

#include <chrono>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace {

// The body of a client write: the "json" form part, or the whole body as JSON.
base::Value bodyOf(const RecordedRequest& r) {
  const RecordedPart* part = r.part("json");
  return base::Json::parse(part ? part->content : r.sentBody());
}

}  // namespace

// The group service is held by reference and has to outlive this object.
GroupAdminService::GroupAdminService(GroupService& groups, AddCredits addCredits, NoticeSink notices)
    : groups_(groups), addCredits_(std::move(addCredits)), notices_(std::move(notices)) {}

void GroupAdminService::install(const Route& route) {
  using Params = DemoServer::Params;
  // Captured by value below, because the handlers live on after install() returns.
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  route("PUT", "/{uid}/enterprise/1/group/{group}/info", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? edit(r, p.at("group")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/group/tag/{group}/loc", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? place(r, p.at("group")) : DemoReply::statusOnly("403");
  });
  route("PUT", "/{uid}/enterprise/1/group/{group}/member/promote",
        [this, own](const RecordedRequest& r, const Params& p) {
          return own(r, p) ? promote(r, p.at("group")) : DemoReply::statusOnly("403");
        });
  route("PUT", "/{uid}/enterprise/1/group/{group}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? invite(r, p.at("group")) : DemoReply::statusOnly("403");
  });
}

// Existence is tested before ownership, so a missing or dissolved group (status 2) gives "404" to
// everybody, and "4" is left for groups that exist.
std::string GroupAdminService::creatorCheck(const RecordedRequest& r, const std::string& groupId) const {
  const base::Value group = groups_.groupValue(groupId);
  if (group.isNil() || group["status"].intValue() == 2) return "404";
  return groups_.creatorOf(groupId) == r.user ? std::string() : std::string(kNotAllowed);
}

DemoReply GroupAdminService::edit(const RecordedRequest& r, const std::string& groupId) {
  if (const std::string refused = creatorCheck(r, groupId); !refused.empty()) return DemoReply::statusOnly(refused);
  base::Value body = bodyOf(r);
  // Accepts both the wrapped form {"json": {"description": ...}} and the bare {"description":
  // ...}.
  const base::Value json = body["json"].isDictionary() ? body["json"] : body;
  if (!json.isDictionary()) return DemoReply::statusOnly("400");
  groups_.editGroup(groupId, json);
  // The text changes are already applied here. A missing or empty file part, or a logo that gets
  // no path, leaves the old logo in place and the edit still succeeds.
  if (const RecordedPart* file = r.part("file"); file && !file->content.empty()) {
    const std::string path = logos_.add(groupId, "jpg", file->content);
    if (!path.empty()) groups_.setLogo(groupId, path);
  }
  return DemoReply::ok(base::Value::dictionary({{"group", groups_.groupValue(groupId)}}));
}

DemoReply GroupAdminService::place(const RecordedRequest& r, const std::string& groupId) {
  if (const std::string refused = creatorCheck(r, groupId); !refused.empty()) return DemoReply::statusOnly(refused);
  const base::Value body = base::Json::parse(r.sentBody());
  const std::string tag = body["loc_tag"].stringValue();
  if (!body.isDictionary() || tag.empty()) return DemoReply::statusOnly("400");
  groups_.setPlace(groupId, body["x"].doubleValue(), body["y"].doubleValue(), tag);
  return DemoReply::ok(base::Value::dictionary({{"group", groups_.groupValue(groupId)}}));
}

DemoReply GroupAdminService::promote(const RecordedRequest& r, const std::string& groupId) {
  if (const std::string refused = creatorCheck(r, groupId); !refused.empty()) return DemoReply::statusOnly(refused);
  const int limit = groups_.maxMemberOf(groupId);
  const Step* step = nullptr;
  // Finds the step that starts at the current limit: at 50 the price is 300 and the next limit 80.
  // At 500 no step matches, so the answer is "98".
  for (const Step& s : kSteps)
    if (s.limit == limit) step = &s;
  // A missing credit becomes -1, which equals no step's price.
  const long long credit = r.queryNumber("credit", -1);
  if (!step || credit != step->price) return DemoReply::statusOnly(kWrongPrice);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock spans the read and the charge, so two promotions cannot both spend the same
    // balance. Without a credits hook the balance counts as 0, which is below every price.
    const long long balance = addCredits_ ? addCredits_(r.user, 0) : 0;
    if (balance < credit) return DemoReply::statusOnly(kNoCredits);
    if (addCredits_) addCredits_(r.user, -credit);
  }
  // Reached only once the price is paid.
  groups_.setMaxMember(groupId, step->next);
  return DemoReply::ok(base::Value::dictionary({{"group", groups_.groupValue(groupId)}}));
}

DemoReply GroupAdminService::invite(const RecordedRequest& r, const std::string& groupId) {
  const base::Value group = groups_.groupValue(groupId);
  if (group.isNil() || group["status"].intValue() == 2) return DemoReply::statusOnly("404");
  if (!groups_.isMember(groupId, r.user)) return DemoReply::statusOnly(kNotAllowed);
  const base::Value ids = base::Json::parse(r.sentBody())["idList"];
  if (!ids.isArray() || ids.count() == 0) return DemoReply::statusOnly("400");
  std::vector<std::pair<std::string, base::Value>> out;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Built once, so all invitations of this request carry the same group name and logo.
    const base::Value objectData =
        base::Value::dictionary({{"id", base::Value(groupId)}, {"name", group["name"]}, {"logo", group["logo"]}});
    for (std::size_t i = 0; i < ids.count(); ++i) {
      const std::string to = ids[i]["server"].stringValue();
      // Entries without an id and users who are already members are passed over silently; the
      // reply is "0" even if nobody is left.
      if (to.empty() || groups_.isMember(groupId, to)) continue;
      base::Value notice = base::Value::dictionary({
          {"id", base::Value(base::format("invite-%d", nextNotice_++))},
          {"type", base::Value(kInvitationNotice)},
          {"user_id", base::Value(r.user)},
          {"time", base::Value(std::to_string(wallClockMillis()))},
          {"read", base::Value(false)},
          {"object_data", base::Value(base::Json::write(objectData))},
      });
      sent_.push_back(base::Value::dictionary({{"to", base::Value(to)}, {"notice", notice}}));
      // Collected here and delivered after the lock is released, so the sink may call
      // sentNotices() without a deadlock.
      out.emplace_back(to, notice);
    }
  }
  if (notices_)
    for (const auto& [to, notice] : out) notices_(to, notice);
  return DemoReply::statusOnly("0");
}

std::vector<base::Value> GroupAdminService::sentNotices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sent_;
}

}  // namespace demo
