// The core dispatcher's rows for groups answered by table objects: announcements and the
// stored groups. The group handlers of the core register their own rows.
#include "TabrinCampusDatabase/DAO/GroupAnnouncementDao.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteGroupMemberHandler.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

namespace {

// The request URL of a delete: the path with the argument as its one part.
std::function<std::string(const base::Value&)> userPath(const char* format) {
  return [format](const base::Value& arg) { return ApiURL::user(format, {arg.stringValue()}); };
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    // announcements
    MessageRoutes::table(kTaskMsgSaveAnnouncements, [](int type, const base::Value& arg) {
      std::make_shared<GroupAnnouncementDao>()->saveList(arg, type);
      return base::Value();
    }),
    MessageRoutes::table(kTaskMsgReadAnnouncements, [](int type, const base::Value& arg) {
      return std::make_shared<GroupAnnouncementDao>()->search(
          base::Value::dictionary({{"_groups_announcement_owner", arg}}), "_groups_announcement_time",
          "DESC", type, true);
    }),
    // the stored groups
    MessageRoutes::table(kTaskMsgReadOrganisationsOfKind, [](int type, const base::Value& arg) {
      return std::make_shared<GroupDAO>()->getMyGroupLeagueByType(arg, type);
    }),
    MessageRoutes::table(kTaskMsgReadGroupAsync, [](int type, const base::Value& arg) {
      return std::make_shared<GroupDAO>()->getMyGroupDataByID(arg.stringValue(), type, false);
    }),
    // deletes of group posts, groups and members
    DeleteResourceHandler::route(kTaskMsgDeleteGroupPost, {"_group_space", kTaskMsgGroupPostsStored, userPath("/myspace/%@")}),
    DeleteResourceHandler::route(kTaskMsgDeleteGroupPost138, {"_group_space", kTaskMsgGroupPostsStored, userPath("/myspace/%@")}),
    DeleteResourceHandler::route(kTaskMsgDisbandGroup, {"_groups", kTaskMsgPushedGroupLeft, userPath("/enterprise/1/group/%@")}),
    DeleteResourceHandler::route(kTaskMsgQuitGroup, {"_groups", kTaskMsgPushedGroupLeft, userPath("/enterprise/1/group/%@/quit")}),
    // [group id, member id, resource]
    MessageRoutes::handler<DeleteGroupMemberHandler>(kTaskMsgRemoveGroupMember, [](int type, const base::Value& arg) {
      if (!arg.isArray() || arg.count() < 2) return;
      const base::Value resource = arg[arg.count() - 1];
      auto handler = base::make<DeleteGroupMemberHandler>();
      handler->initWithTableName("_group_members", resource, kTaskMsgGroupMembersStored,
                                 ApiURL::user("/enterprise/1/group/%@/kick_members", {arg[0].stringValue()}));
      handler->setFriendId(arg[1].stringValue());
      handler->handleCommonResource(resource, type);
    }),
}));

}  // namespace
