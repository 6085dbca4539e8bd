/*
 * Converts groups between server dictionaries, "_groups" rows and DMGroup records. One field table
 * drives the plain text fields in both directions, while numbers, tags, manager and location are
 * handled by hand because their forms differ between server and row. The static parsers go
 * straight from a server reply to rows without making a record, stamping each row with the user it
 * belongs to. Tags and location are kept as JSON text in rows and must be decoded on reading.
 */
#include "TabrinData/DataModel/DMGroup.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserInfo.h"

namespace {

using GroupField = RecordField<DMGroup>;

// The text fields with their server key and "_groups" column. The row writer leaves out
// "_groups_attribute" and always writes "_groups_enterprise_id" "1".
const GroupField kGroupFields[] = {
    {&DMGroup::groupId, "id", "_groups_id"},
    {&DMGroup::name, "name", "_groups_name"},
    {&DMGroup::createTime, "time", "_groups_time"},
    {&DMGroup::createrId, "user_id", "_groups_user_id"},
    {&DMGroup::enterpriseId, "enterprise_id", "_groups_enterprise_id"},
    {&DMGroup::isDisable, "disabled", "_groups_disabled"},
    {&DMGroup::desc, "description", "_groups_description"},
    {&DMGroup::attribute, "attribute", "_groups_attribute"},
    {&DMGroup::ownerId, "owner_id", "_groups_owner_id"},
    {&DMGroup::type, "type", "_groups_type"},
    {&DMGroup::logo, "logo", "_groups_logo"},
    {&DMGroup::tags, nullptr, "_groups_tags"},
    {&DMGroup::memberCount, "member_count", "_groups_member_count"},
    {&DMGroup::cover, "cover", "_groups_cover"},
    {&DMGroup::signature, "signature", "_groups_signature"},
    {&DMGroup::max_member, "max_member", "_groups_max_member"},
    {&DMGroup::schoolName, "school_name", nullptr},
    {&DMGroup::communityId, "community_group_id", "_groups_community_group_id"},
    {&DMGroup::communityName, "community_name", "_groups_community_name"},
};

constexpr int kClassGroupType = 201;

std::string currentUserID() { return CampusSingleton::sharedInstance()->currentUserID(); }

// Returns null for anything but a dictionary. The two converters treat that differently: the
// server one keeps the location it had, the row one replaces it.
std::shared_ptr<GroupLoc> locationFrom(const base::Value& dic) {
  if (!dic.isDictionary()) return nullptr;
  auto loc = std::make_shared<GroupLoc>();
  loc->convertFromDictionary(dic);
  return loc;
}

}  // namespace

// The manager is made at once because the converters and the row writer use it without a null
// check.
DMGroup::DMGroup() : manager(base::make<UserInfo>()) {}
DMGroup::~DMGroup() = default;

void DMGroup::convertFromServerDictionary(const base::Value& dic) {
  record_fields::read<DMGroup>(*this, kGroupFields, &GroupField::serverKey, dic);
  // The status is not taken from the server; it is reset here and otherwise read from the row.
  status = 0;
  verify = dic["verify"].intValue();
  // The table has no server key for tags because the server sends a list, while the record holds
  // its JSON text.
  tags = record_fields::encodeJson(dic["tags"]).stringValue();
  manager->convertFromDictionary(dic["manager"]);
  if (auto loc = locationFrom(dic["loc"])) location = std::move(loc);
}

// Tags need no conversion here, as the column already holds JSON text. The shield value comes from
// a "_group_setting" column, not from the group's own, which is why concertToGroupDictionary does
// not write it back.
void DMGroup::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMGroup>(*this, kGroupFields, &GroupField::column, row);
  status = row["_groups_status"].intValue();
  verify = row["_groups_verify"].intValue();
  shielded = row["_group_setting_shield"].intValue();
  manager->user_id = record_fields::textOf(row["_groups_manager_id"]);
  manager->name = record_fields::textOf(row["_groups_manager_name"]);
  manager->avatar = record_fields::textOf(row["_groups_manager_avatar"]);
  // A row without a location leaves the current one in place; a location that does not decode to a
  // dictionary sets it to null.
  if (row["_groups_location"].isPresent()) {
    location = locationFrom(record_fields::decodeJson(row["_groups_location"]));
  }
}

base::Value DMGroup::concertToGroupDictionary() const {
  base::Value row = record_fields::write<DMGroup>(*this, kGroupFields, &GroupField::column);
  // These changes must follow the table-driven write, which would otherwise put the record's own
  // attribute and enterprise id into the row.
  row.removeKey("_groups_attribute");
  row.set("_groups_enterprise_id", "1");
  row.set("_groups_userId", currentUserID());
  row.set("_groups_status", base::format("%d", status));
  row.set("_groups_verify", base::format("%d", verify));
  // Empty manager fields leave their columns out of the row instead of writing empty text.
  if (!manager->user_id.empty()) row.set("_groups_manager_id", manager->user_id);
  if (!manager->name.empty()) row.set("_groups_manager_name", manager->name);
  if (!manager->avatar.empty()) row.set("_groups_manager_avatar", manager->avatar);
  if (location) row.set("_groups_location", record_fields::encodeJson(location->dictionary()));
  return row;
}

// Manager and location are copied, so changing them in the copy does not touch this group;
// dmNotice is shared by both.
std::shared_ptr<DMGroup> DMGroup::copy() const {
  auto group = base::make<DMGroup>();
  group->groupId = groupId;
  group->enterpriseId = enterpriseId;
  group->desc = desc;
  group->isDisable = isDisable;
  group->logo = logo;
  group->name = name;
  group->ownerId = ownerId;
  group->tags = tags;
  group->createTime = createTime;
  group->createrId = createrId;
  group->type = type;
  group->cover = cover;
  group->signature = signature;
  group->memberCount = memberCount;
  group->max_member = max_member;
  group->status = status;
  group->attribute = attribute;
  group->dmNotice = dmNotice;
  // If the copy is not a UserInfo, the manager made by the constructor stays, so the pointer is
  // never null.
  if (auto copied = std::dynamic_pointer_cast<UserInfo>(manager->copy())) group->manager = copied;
  if (location) group->location = location->copy();
  return group;
}

// Gives nil, not an empty array, when the text does not decode to a list; a JSON dictionary counts
// as no list.
base::Value DMGroup::convertTagsJsonToNSArr() const {
  base::Value list = record_fields::decodeJson(base::Value(tags));
  return list.isArray() ? list : base::Value();
}

// Each tag is added with a leading space and the ends are trimmed last: ["a","b"] becomes " a b",
// then "a b". With no tags the result is the prompt to choose some.
std::string DMGroup::convertTagsJsonToString() const {
  std::string text;
  if (auto list = convertTagsJsonToNSArr().arrayRef()) {
    for (const auto& tag : *list) text += base::format(" %@", tag);
  }
  if (text.empty()) text = "请选择标签";
  return base::trimWhitespace(text);
}

// Everything but "1" and "2" reads as fully public, including "201" and an empty type.
std::string DMGroup::convertTypeToString() const {
  if (type == "1") return "半公开";
  if (type == "2") return "私密";
  return "完全公开";
}

// Only verify decides the name; the type plays no part.
std::string DMGroup::getTypeName() const { return verify != 0 ? "社团" : "小组"; }

// An empty tag still creates the location but does not overwrite an existing loc_tag.
void DMGroup::setLocTag(const std::string& tag) {
  if (!location) location = std::make_shared<GroupLoc>();
  if (!tag.empty()) location->loc_tag = tag;
}

base::Value DMGroup::parseGroup(const base::Value& reply) { return parseGroup(reply, currentUserID()); }

// Entries that are disabled or not dictionaries are dropped; the result is an empty array, never
// nil, when nothing is left.
base::Value DMGroup::parseGroup(const base::Value& reply, const std::string& userID) {
  base::Value rows = base::Value::array();
  if (auto list = reply.valueForKeyPath("groups.groups").arrayRef()) {
    for (const auto& group : *list) {
      if (!group.isDictionary() || group["disabled"].boolValue()) continue;
      rows.append(parseSingleGroup(group, userID));
    }
  }
  return rows;
}

base::Value DMGroup::parseResponseGroup(const base::Value& reply) {
  // This flag belongs to the reply, not to the group inside it. Unlike parseGroup, this method
  // answers nil when there is no row, and otherwise wraps the single row in an array.
  if (reply["disabled"].boolValue()) return {};
  base::Value row = parseSingleGroup(reply["group"]);
  return row.isNil() ? base::Value() : base::Value::array({row});
}

base::Value DMGroup::parseSingleGroup(const base::Value& group) {
  return parseSingleGroup(group, currentUserID());
}

// The row keeps the server's bare keys and gains prefixed ones for what is nested or local. Values
// are read from the untouched group, so the changes to the row cannot affect later steps.
base::Value DMGroup::parseSingleGroup(const base::Value& group, const std::string& userID) {
  if (!group.isDictionary()) return {};
  base::Value row = group.copy();
  // A class group counts as verified.
  if (group["type"].intValue() == kClassGroupType && group["verify"].intValue() == 0) {
    row.set("verify", "1");
  }
  const base::Value manager = group["manager"];
  // The manager is a nested dictionary, so its values are lifted into columns of their own, which
  // convertFromDBDic reads back one by one.
  row.set("_groups_manager_avatar", manager["avatar"]);
  row.set("_groups_manager_id", manager["id"]);
  row.set("_groups_manager_name", manager["name"]);
  // Stored as text, the form convertTagsJsonToNSArr decodes.
  row.set("tags", record_fields::encodeJson(group["tags"]));
  row.set("_groups_userId", userID);
  row.set("_groups_location", record_fields::encodeJson(group["loc"]));
  // The user's group lists select the rows whose flag is the text "false"; a server's JSON
  // boolean would be stored as 0 and leave every fetched group out of them.
  row.set("disabled", group["disabled"].boolValue() ? "true" : "false");
  return row;
}

base::Value DMGroup::convertFromServerDicArr(const base::Value& list) {
  base::Value groups = base::Value::array();
  if (auto items = list.arrayRef()) {
    for (const auto& dic : *items) {
      if (!dic.isDictionary()) continue;
      auto group = base::make<DMGroup>();
      group->convertFromServerDictionary(dic);
      // The flag is held as text in the record, so it is wrapped in a Value to be read as a
      // boolean.
      if (base::Value(group->isDisable).boolValue()) continue;
      groups.append(base::Value(group));
    }
  }
  return groups;
}
