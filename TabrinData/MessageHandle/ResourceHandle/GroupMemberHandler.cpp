/*
 * Keeps the member lists that the server returns, reads one group's members back and sends
 * invitations. A parsed list goes straight to the table, after the group's old rows are deleted if
 * it is a first page. An invitation needs initWithGroupId before handleCommonResource, since the
 * group id reaches the PUT request through the URL.
 */
#include "TabrinData/MessageHandle/ResourceHandle/GroupMemberHandler.h"

#include "TabrinData/DataModel/DMGroupMember.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(GroupMemberHandler, ResourceHandler)

GroupMemberHandler::GroupMemberHandler() : dao(std::make_shared<BaseDAO>("_group_members")) { setCommand("PUT"); }

GroupMemberHandler::~GroupMemberHandler() = default;

void GroupMemberHandler::initWithGroupId(const std::string& groupId) {
  setUrl(ApiURL::user("/enterprise/1/group/%@", {groupId}));
}

base::Value GroupMemberHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(GenerateJson::generateInviteGroupMemberJson(resource));
}

// The type passed in is ignored: the save reports kTaskMsgGroupMembersStored whichever route
// delivered the list.
void GroupMemberHandler::saveResultFromDic(const base::Value& dic, int, bool refresh) {
  const base::Value rows = DMGroupMember::parseGroupMember(dic);
  // A later page of the list (the engine marks it refresh_flag "0") adds to the stored members;
  // only the first one replaces them.
  const base::Value flag = dic["refresh_flag"];
  // The flag can only turn a replacement into an addition: "0" or "false" clears refresh, while a
  // missing flag or other text leaves the caller's choice.
  if (flag.isPresent() && (flag.stringValue() == "0" || flag.stringValue() == "false")) refresh = false;
  if (refresh && rows.count() > 0) {
    // The last row names the group for the whole page, under either the server's key or the column
    // name. Without rows there is no id to delete by, so an empty page leaves the stored members
    // in place.
    const base::Value last = rows[rows.count() - 1];
    const base::Value group = last["group_id"].isPresent() ? last["group_id"] : last["_group_members_group_id"];
    dao->deleteByParam(base::Value::dictionary({{"_group_members_group_id", group.stringValue()}}), 0, false);
  }
  dao->save(rows, kTaskMsgGroupMembersStored, false);
}

base::Value GroupMemberHandler::getMemberWithGroupId(const base::Value& groupId) {
  return dao->search(base::Value::dictionary({{"_group_members_group_id", groupId.stringValue()}}), 0, true);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<GroupMemberHandler>(kTaskMsgSaveGroupMembers, true),
    MessageRoutes::read<GroupMemberHandler>(kTaskMsgReadGroupMembers, [](int, const base::Value& arg) {
      auto handler = base::make<GroupMemberHandler>();
      handler->initWithGroupId(arg.stringValue());
      return handler->getMemberWithGroupId(arg);
    }),
    // [group id, invitation]
    MessageRoutes::handler<GroupMemberHandler>(kTaskMsgInviteGroupMembers, [](int type, const base::Value& arg) {
      // For [12, X], 12 goes into the URL and X, the last element, becomes the body; an empty
      // array or other value sends nothing.
      if (!arg.isArray() || arg.count() == 0) return;
      auto handler = base::make<GroupMemberHandler>();
      handler->initWithGroupId(arg[0].stringValue());
      handler->handleCommonResource(arg[arg.count() - 1], type);
    }),
}));

}  // namespace
