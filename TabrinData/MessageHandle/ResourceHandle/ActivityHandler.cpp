#include "TabrinData/MessageHandle/ResourceHandle/ActivityHandler.h"

#include "TabrinCampusDatabase/DAO/ActivityDAO.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(ActivityHandler, ResourceHandler)

ActivityHandler::ActivityHandler() : activityDAO(std::make_shared<ActivityDAO>()) { setCommand("POST"); }

ActivityHandler::~ActivityHandler() = default;

void ActivityHandler::initWithType(int kind, const base::Value& arg) {
  handlerType_ = kind;
  auto activity = arg["dmActivity"].objectAs<DMActivity>();
  const std::string groupId = activity ? activity->groupId.stringValue() : std::string();
  const std::string activityId = activity ? activity->activityId.stringValue() : std::string();
  switch (kind) {
    case kCreate:
      setCommand("POST");
      setUrl(ApiURL::user("/campus/activity?credit=%@", {arg["credit"].stringValue()}));
      break;
    case kJoin:
      setCommand("POST");
      setUrl(ApiURL::user("/campus/activity/%@/%@", {groupId, activityId}));
      break;
    case kQuit:
      setCommand("DELETE");
      setUrl(ApiURL::user("/campus/activity/%@/%@/quit", {groupId, activityId}));
      break;
    default:
      break;
  }
}

base::Value ActivityHandler::generateJson(const base::Value& resource) {
  auto activity = resource["dmActivity"].objectAs<DMActivity>();
  if (!activity || command() != "POST") return {};
  return base::Value(GenerateJson::generateCreateActivityJson(activity));
}

void ActivityHandler::handleCommonResource(base::Value resource, int type) {
  auto activity = resource["dmActivity"].objectAs<DMActivity>();
  if (!activity || url().empty()) return;
  TaskEntity task;
  ResourceHandler::setTask(task, resource, type);
  task.taskId = activity->activityId.stringValue();
  task.tableName = ActivityDAO::kTableName;
  const base::Value body = generateJson(resource);
  activityDAO->save(activity->converToDBDic(), kTaskMsgActivityStored, false);
  writeSingleUploadTask(task, body.isString() ? body.string() : std::string(), activity->pageLogo.stringValue(),
                        type);
}

void ActivityHandler::sentTaskSuccessed(const base::Value& result, int type) {
  if (!result.isPresent() || type != kTaskMsgCreateActivity) return;
  base::Value info = result["info"].isDictionary() ? result["info"].copy() : base::Value::dictionary();
  info.set("_activity_status", "204");
  const base::Value rows = ActivityDAO::parseDicFromSeverToDBDic(base::Value::array({info}));
  if (rows.count() == 0) return;
  activityDAO->updateByPrimeKeyValue(rows[0], base::Value(getTaskId(result)), kTaskMsgActivityStored, false);
  activityDAO->update(
      "UPDATE _activity_type SET _activity_type_count = _activity_type_count + 1 WHERE _activity_type_id = :kind "
      "AND _activity_type_school_group_id = :school",
      base::Value::dictionary({{"kind", info["type"].stringValue()}, {"school", info["school_group_id"].stringValue()}}),
      kTaskMsgSaveActivitySummary, false);
}

base::Value ActivityHandler::searchMajorActivityData() {
  const std::string school = CampusSingleton::sharedInstance()->student()["school_group_id"].stringValue();
  return activityDAO->searchWithSQL(
      "SELECT * FROM _activity WHERE _activity_school_group_id = :school AND _activity_home_page = 'true'",
      base::Value::dictionary({{"school", school}}), 0, true);
}

base::Value ActivityHandler::searchAllMajorActivityData() {
  // The kind is text in the table and compared as the number it is.
  return activityDAO->searchWithSQL(
      "SELECT * FROM _activity WHERE (CAST(_activity_type AS INTEGER) = 6 OR CAST(_activity_type AS INTEGER) >= 200)",
      0, true);
}

// ---- routes ----

namespace {

MessageRoutes::Row write(int type, int kind) {
  return MessageRoutes::handler<ActivityHandler>(type, [kind](int t, const base::Value& arg) {
    auto handler = base::make<ActivityHandler>();
    handler->initWithType(kind, arg);
    handler->handleCommonResource(arg, t);
  });
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    write(kTaskMsgJoinActivity, ActivityHandler::kJoin),
    write(kTaskMsgQuitActivity, ActivityHandler::kQuit),
    write(kTaskMsgCreateActivity, ActivityHandler::kCreate),
    MessageRoutes::read<ActivityHandler>(kTaskMsgReadMajorActivities, [](int, const base::Value&) {
      return base::make<ActivityHandler>()->searchMajorActivityData();
    }),
    MessageRoutes::read<ActivityHandler>(kTaskMsgReadAllMajorActivities, [](int, const base::Value&) {
      return base::make<ActivityHandler>()->searchAllMajorActivityData();
    }),
}));

}  // namespace
