#include "TabrinData/MessageHandle/ResourceHandle/ChangePasswordHandler.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

BASE_REGISTER_CLASS(ChangePasswordHandler, ResourceHandler)

namespace {

struct PendingChange {
  std::string userId;
  std::string password;
};

// Task key -> the change it carries. In memory only: a restart forgets every change.
class PendingChanges {
 public:
  static void put(const std::string& taskId, PendingChange change) {
    std::lock_guard<std::mutex> lock(mutex());
    changes()[taskId] = std::move(change);
  }
  static std::optional<PendingChange> take(const std::string& taskId) {
    std::lock_guard<std::mutex> lock(mutex());
    auto it = changes().find(taskId);
    if (it == changes().end()) return std::nullopt;
    PendingChange change = std::move(it->second);
    changes().erase(it);
    return change;
  }
  static bool contains(const std::string& taskId) {
    std::lock_guard<std::mutex> lock(mutex());
    return changes().count(taskId) != 0;
  }

 private:
  static std::mutex& mutex() {
    static auto* m = new std::mutex();
    return *m;
  }
  static std::map<std::string, PendingChange>& changes() {
    static auto* c = new std::map<std::string, PendingChange>();
    return *c;
  }
};

}  // namespace

ChangePasswordHandler::ChangePasswordHandler() {
  setUrl(ApiURL::user(""));
  setCommand("PUT");
}

void ChangePasswordHandler::handleCommonResource(base::Value resource, int type) {
  if (!resource.isString() || resource.string().empty()) {
    TLOG_WARN("password change refused: no new password");
    return;
  }
  recordHandlerClass(type);
  TaskEntity task;
  setTask(task, resource, type);
  const base::Value body =
      base::Value(base::Json::write(GenerateJson::generateModifyPasswd(resource.string())));
  base::Value jobs = base::Value::array();
  // The base writer moves the password out of the row into the outbox's secret map.
  generateMainJob(jobs, body, task, resource);
  jobs[0].set(JobInfoEntity::kColHeader, base::Value(JobInfoEntity::kHeaderMultipart));
  PendingChanges::put(task.taskId, {task.userId, resource.string()});
  storeTask(task, jobs, type);
}

void ChangePasswordHandler::sentTaskSuccessed(const base::Value& result, int) {
  const std::optional<PendingChange> change = PendingChanges::take(getTaskId(result));
  auto account = DMAccount::currentAccount();
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  if (!change || !account || change->userId != user || change->password.empty()) {
    // The server has a password this process does not know: the old one no longer works.
    TLOG_WARN("password changed on the server without a record of it here; asking for a login");
    Global::sendMessage(kTaskMsgRelogin, base::Value(ApiURL::make("/login?version=Iphone_%@_%@",
                                                                  {"yardpack", base::Bundle::version()})));
    return;
  }
  account->setPassword(change->password);
  account->setNewpasswd(std::nullopt);
  account->storePasswordToKeyChain();
  RequestEngineCalls::setPassword(change->password);
}

bool ChangePasswordHandler::hasPendingChange(const std::string& taskId) {
  return PendingChanges::contains(taskId);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<ChangePasswordHandler>(kTaskMsgChangePassword),
}));

}  // namespace
