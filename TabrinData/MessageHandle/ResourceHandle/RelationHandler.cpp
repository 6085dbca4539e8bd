#include "TabrinData/MessageHandle/ResourceHandle/RelationHandler.h"

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/RelationDAO.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(RelationHandler, ResourceHandler)

namespace {

constexpr const char* kAdd = "POST";
constexpr const char* kDelete = "DELETE";
constexpr int kPendingAddition = 1;
constexpr int kPendingRemoval = 2;

std::shared_ptr<DMStudent> studentOf(const base::Value& target) {
  return target.objectAs<DMStudent>();
}

std::string ownerId() { return CampusSingleton::sharedInstance()->currentUserID(); }

base::Value ownerParams() { return base::Value::dictionary({{"owner", base::Value(ownerId())}}); }

// A server relation dictionary as a row of the current user.
base::Value ownedRow(const base::Value& relation) {
  base::Value row = relation.copy();
  row.set("_relation_owner", base::Value(ownerId()));
  return row;
}

}  // namespace

RelationHandler::RelationHandler() : relationDao(std::make_shared<RelationDAO>()) {}

RelationHandler::~RelationHandler() = default;

std::shared_ptr<RelationHandler> RelationHandler::initWithAdd(const base::Value& target) {
  auto handler = base::make<RelationHandler>();
  handler->setCommand(kAdd);
  auto student = studentOf(target);
  handler->setUrl(ApiURL::user("/campus/relation/%@", {student ? student->user_id : std::string()}));
  return handler;
}

std::shared_ptr<RelationHandler> RelationHandler::initWithDelete(const base::Value& target) {
  auto handler = base::make<RelationHandler>();
  handler->setCommand(kDelete);
  auto student = studentOf(target);
  handler->setUrl(ApiURL::user("/campus/relation/%@", {std::to_string(student ? student->relation_id : 0)}));
  return handler;
}

void RelationHandler::handleCommonResource(base::Value resource, int type) {
  auto student = studentOf(resource);
  const bool usable = student && ((command() == kAdd && !student->user_id.empty()) ||
                                  (command() == kDelete && student->relation_id != 0));
  if (!usable) {
    TLOG_ERROR("relation write %d refused: no target user for command %@", type, command());
    return;
  }
  ResourceHandler::handleCommonResource(std::move(resource), type);
}

void RelationHandler::generateDic(const base::Value& resource) {
  auto student = studentOf(resource);
  if (!student) return;
  if (command() == kAdd) {
    setResourceDic(base::Value::dictionary({
        {"_relation_id", base::Value(base::Crypto::uuidString())},
        {"_relation_avatar", base::Value(student->avatar)},
        {"_relation_name", base::Value(student->name)},
        {"_relation_user_id", base::Value(student->user_id)},
        {"_relation_owner", base::Value(ownerId())},
        {"_relation_status", base::Value(kPendingAddition)},
    }));
  } else if (command() == kDelete) {
    setResourceDic(base::Value::dictionary({{"_relation_status", base::Value(kPendingRemoval)}}));
  }
}

void RelationHandler::saveToDataBase(const base::Value& resource, int) {
  auto student = studentOf(resource);
  if (!student) return;
  if (command() == kAdd) {
    relationDao->save(resourceDic(), 0, false);
  } else if (command() == kDelete) {
    relationDao->updateByPrimeKeyValue(resourceDic(),
                                       base::Value(base::format("%d", student->relation_id)), 0,
                                       false);
  }
}

void RelationHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.tableName = RelationDAO::kTableName;
  if (command() == kAdd) {
    task.taskId = resourceDic()["_relation_id"].stringValue();
  } else if (auto student = studentOf(resource)) {
    task.taskId = base::format("%d", student->relation_id);
  }
}

void RelationHandler::saveResultFromDic(const base::Value& list, int type, bool refresh) {
  if (refresh) {
    relationDao->deleteByParam(base::Value::dictionary({{"_relation_owner", base::Value(ownerId())}}),
                               0, false);
  }
  base::Value rows = base::Value::array();
  if (auto entries = list.arrayRef()) {
    for (const base::Value& relation : *entries) {
      if (relation.isDictionary()) rows.append(ownedRow(relation));
    }
  }
  relationDao->save(rows, type, false);
}

void RelationHandler::saveUnlockResultFromDic(const base::Value& list, int type, bool) {
  base::Value rows = base::Value::array();
  if (auto entries = list.arrayRef()) {
    for (const base::Value& reply : *entries) {
      base::Value relation = reply["relation"];
      if (relation.isDictionary()) rows.append(ownedRow(relation));
    }
  }
  relationDao->save(rows, type, false);
}

void RelationHandler::AddRelation(const base::Value& reply, int type) {
  base::Value relation = reply["relation"];
  if (!relation.isDictionary()) return;
  relationDao->save(ownedRow(relation), type, false);
}

void RelationHandler::searchByOwner(const base::Value&, int type) {
  relationDao->searchWithSQL(
      "SELECT * FROM _relation WHERE _relation_owner = :owner AND _relation_status IS NULL "
      "AND _relation_state IN ('0', '1')",
      ownerParams(), type, false);
}

base::Value RelationHandler::getUnlockListByRelationState(const std::string& state) {
  base::Value params = ownerParams();
  params.set("state", base::Value(state));
  return relationDao->searchWithSQL(
      "SELECT * FROM _relation WHERE _relation_state = :state AND _relation_owner = :owner",
      params, 0, true);
}

base::Value RelationHandler::searchRelationDataWithState() {
  return relationDao->searchWithSQL(
      "SELECT * FROM _relation WHERE _relation_owner = :owner AND _relation_status IS NULL "
      "AND _relation_state IN ('1', '2')",
      ownerParams(), 0, true);
}

base::Value RelationHandler::searchRelationByUserId(const std::string& userId) {
  base::Value params = ownerParams();
  params.set("user", base::Value(userId));
  return relationDao->searchWithSQL(
      "SELECT * FROM _relation WHERE _relation_owner = :owner AND _relation_user_id = :user "
      "AND _relation_status IS NULL AND _relation_state IN ('0', '1')",
      params, 0, true);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<RelationHandler>(kTaskMsgAddRelationWrite, [](int type, const base::Value& arg) {
      if (auto handler = RelationHandler::initWithAdd(arg)) handler->handleCommonResource(arg, type);
    }),
    MessageRoutes::saveList<RelationHandler>(kTaskMsgSaveRelations, true),
    MessageRoutes::saveList<RelationHandler>(kTaskMsgSaveMoreRelations, false),
    MessageRoutes::handler<RelationHandler>(kTaskMsgSaveUnlockResult, [](int type, const base::Value& arg) {
      base::make<RelationHandler>()->saveUnlockResultFromDic(arg, type, true);
    }),
    MessageRoutes::handler<RelationHandler>(kTaskMsgAddRelation, [](int type, const base::Value& arg) { base::make<RelationHandler>()->AddRelation(arg, type); }),
    MessageRoutes::handler<RelationHandler>(kTaskMsgRelationsByOwner, [](int type, const base::Value& arg) { base::make<RelationHandler>()->searchByOwner(arg, type); }),
    MessageRoutes::read<RelationHandler>(kTaskMsgUnlockListByState, [](int, const base::Value& arg) {
      return base::make<RelationHandler>()->getUnlockListByRelationState(arg.stringValue());
    }),
    MessageRoutes::read<RelationHandler>(kTaskMsgRelationsWithState, [](int, const base::Value&) { return base::make<RelationHandler>()->searchRelationDataWithState(); }),
    MessageRoutes::read<RelationHandler>(kTaskMsgRelationByUserId, [](int, const base::Value& arg) {
      return base::make<RelationHandler>()->searchRelationByUserId(arg.stringValue());
    }),
}));

}  // namespace
