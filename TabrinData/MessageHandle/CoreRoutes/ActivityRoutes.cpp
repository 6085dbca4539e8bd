// The core dispatcher's rows for campus activities answered by the dispatcher's own methods,
// by table objects or by the update handler. The activity handlers of the core register
// their own rows.
#include "TabrinCampusDatabase/DAO/ActivityDAO.h"
#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteActivityHndler.h"

namespace {

using Self = CampusMessageHandle;

// A player record of an activity: no local row, the request only.
MessageRoutes::Row playerRecordDelete(int type) {
  return DeleteResourceHandler::route(type, {
      "", 0,
      [](const base::Value& arg) {
        return ApiURL::user("/campus/activity/%@/%@/player",
                            {arg["activity_id"].stringValue(), arg["player_record_id"].stringValue()});
      },
      [](const base::Value& arg) { return arg["player_record_id"]; },
      [](const base::Value& arg) { return arg; }});
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    // activity lists, counts and walls saved and read by the dispatcher
    MessageRoutes::own(kTaskMsgSaveActivitySummary, &Self::handleTaskMsgSaveActivitySumperType),
    MessageRoutes::own(kTaskMsgReadActivityKindCounts, &Self::handlekTaskMsgGetActivitySumperTypeFromDB),
    MessageRoutes::own(kTaskMsgSaveActivitiesOfKind, &Self::hanldkTaskMsgSaveActivitSomeType),
    MessageRoutes::own(kTaskMsgSaveMoreActivitiesOfKind, &Self::handlekTaskMsgSaveActivitSomeTypeBefore),
    MessageRoutes::own(kTaskMsgReadActivitiesOfKind, &Self::handlekTaskMsgGetActivitSomeTypeFromeDB),
    MessageRoutes::own(kTaskMsgSaveActivityRealtime, &Self::handlekTaskMsgSaveActivityRealTime),
    MessageRoutes::own(kTaskMsgSaveActivityWall, &Self::handlekkTaskMsgSaveActivitySpace),
    MessageRoutes::own(kTaskMsgSaveMoreActivityWall, &Self::handleTaskMsgSaveActivitySpaceBefore),
    MessageRoutes::own(kTaskMsgSaveMajorActivities, &Self::handleTaskMsgSaveMajorActivity),
    // single activities
    MessageRoutes::table(kTaskMsgReadLastActivityOfGroup, [](int type, const base::Value& arg) {
      return std::make_shared<ActivityDAO>()->searchLastActivityByGroup(arg.stringValue(), type, false);
    }),
    MessageRoutes::table(kTaskMsgReadActivity, [](int type, const base::Value& arg) {
      return std::make_shared<ActivityDAO>()->searchOneActive(arg.stringValue(), type, false);
    }),
    // result posts of an owner, oldest first
    MessageRoutes::table(kTaskMsgReadResultPosts, [](int, const base::Value& arg) {
      return std::make_shared<PersonalSpaceDAO>()->search(
          base::Value::dictionary({{"_space_personal_owner", arg},
                                   {"_space_personal_space_type", "4"},
                                   {"_space_personal_message_type", "1710"}}),
          "_space_personal_time", "ASC", 0, true);
    }),
    // the result of one user in one category
    MessageRoutes::handler<UpdateResourceHandler>(kTaskMsgUpdateActivityResult, [](int type, const base::Value& arg) {
      auto handler = base::make<UpdateResourceHandler>();
      handler->initWithTableName(
          "_activity_user", base::Value(), arg, kTaskMsgActivityResultStored,
          ApiURL::user("/campus/activity/%@/%@/%@/result",
                       {arg["activity_id"].stringValue(), arg["catagory_id"].stringValue(),
                        arg["id"].stringValue()}));
      handler->handleCommonResource(arg, type);
    }),
    // [activity id, second path segment]
    DeleteResourceHandler::route<DeleteActivityHndler>(kTaskMsgDeleteActivity, {
        "_activity", kTaskMsgActivityDeleted,
        [](const base::Value& arg) { return ApiURL::user("/campus/activity/%@/%@", {arg[1].stringValue(), arg[0].stringValue()}); },
        [](const base::Value& arg) { return arg[0]; }}),
    playerRecordDelete(kTaskMsgDeleteActivityPlayerRecord),
    playerRecordDelete(kTaskMsgDeleteActivityPlayerRecord228),
}));

}  // namespace
