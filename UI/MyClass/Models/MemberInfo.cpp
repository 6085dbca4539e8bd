/*
 * Turns a members reply into MemberInfo objects, the membership's fields through a field table and
 * the user's from the nested "member" object.
 */
#include "UI/MyClass/Models/MemberInfo.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(MemberInfo, UserInfo)

namespace {

// The "id" here is read from the entry itself; the user's own "id" lies inside "member" and goes
// to user_id in fromEntry.
const RecordField<MemberInfo> kMemberInfoFields[] = {
    {&MemberInfo::disable, "disable", nullptr},       {&MemberInfo::group_id, "group_id", nullptr},
    {&MemberInfo::memberId, "id", nullptr},           {&MemberInfo::privilege, "privilege", nullptr},
    {&MemberInfo::time, "time", nullptr},             {&MemberInfo::update_time, "update_time", nullptr},
};

}  // namespace

std::shared_ptr<MemberInfo> MemberInfo::fromEntry(const base::Value& entry) {
  auto m = base::make<MemberInfo>();
  if (!entry.isDictionary()) return m;
  record_fields::read<MemberInfo>(*m, kMemberInfoFields, &RecordField<MemberInfo>::serverKey, entry);
  const base::Value user = entry["member"];
  m->user_id = record_fields::textOf(user["id"]);
  m->name = record_fields::textOf(user["name"]);
  m->avatar = record_fields::textOf(user["avatar"]);
  return m;
}

// An entry that is not a dictionary still adds a blank member, so the result has as many items as
// the list.
std::vector<std::shared_ptr<MemberInfo>> MemberInfo::parseMembersDic(const base::Value& reply) {
  std::vector<std::shared_ptr<MemberInfo>> out;
  const base::Value list = reply["gmembers"]["members"];
  if (!list.isArray()) return out;
  list.forEachItem([&](const base::Value& entry) { out.push_back(fromEntry(entry)); });
  return out;
}
