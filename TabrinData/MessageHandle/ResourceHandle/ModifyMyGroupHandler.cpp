#include "TabrinData/MessageHandle/ResourceHandle/ModifyMyGroupHandler.h"

#include <filesystem>
#include <mutex>
#include <set>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(ModifyMyGroupHandler, MyGroupHandler)

namespace {

// The picker's output folder under the caches.
constexpr const char* kImageFolder = "image";

struct PickedLogos {
  std::mutex mutex;
  std::set<std::string> paths;  // canonical
};

PickedLogos& pickedLogos() {
  static PickedLogos* logos = new PickedLogos();
  return *logos;
}

std::string canonical(const std::string& path) {
  std::error_code error;
  const auto out = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
  return error ? std::string() : out.string();
}

}  // namespace

void ModifyMyGroupHandler::initWithGroupId(const std::string& groupId) {
  setCommand("PUT");
  setUrl(ApiURL::user("/enterprise/1/group/%@/info", {groupId}));
}

void ModifyMyGroupHandler::notePickedLogo(const std::string& path) {
  const std::string real = canonical(path);
  if (real.empty()) return;
  PickedLogos& logos = pickedLogos();
  std::lock_guard<std::mutex> lock(logos.mutex);
  logos.paths.insert(real);
}

bool ModifyMyGroupHandler::isPickedLogo(const std::string& path) {
  if (path.empty() || path.front() != '/' || !base::AppFolders::isLocalPath(path)) return false;
  const std::string real = canonical(path);
  const std::string folder = canonical(base::AppFolders::caches() + "/" + kImageFolder);
  if (real.empty() || folder.empty() || real.rfind(folder + "/", 0) != 0) return false;
  PickedLogos& logos = pickedLogos();
  std::lock_guard<std::mutex> lock(logos.mutex);
  return logos.paths.count(real) > 0;
}

void ModifyMyGroupHandler::handleCommonResource(base::Value resource, int type) {
  auto group = resource.objectAs<DMGroup>();
  if (!group) return;
  // The body's own copy: the record's "verify" kept, the logo only when it is a picked file.
  auto body = group->copy();
  body->verify = group->verify;
  body->isFakeGroup = false;
  if (!isPickedLogo(group->logo)) body->logo.clear();
  TaskEntity task;
  setTask(task, resource, type);
  task.taskId = group->groupId;
  task.tableName = kTableName;
  writeSingleUploadTask(task, base::Json::write(GenerateJson::generateCreateGroupJson(body)), std::string(), type);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<ModifyMyGroupHandler>(kTaskMsgModifyGroup, [](int type, const base::Value& arg) {
      auto group = arg.objectAs<DMGroup>();
      if (!group) return;
      auto handler = base::make<ModifyMyGroupHandler>();
      handler->initWithGroupId(group->groupId);
      handler->handleCommonResource(arg, type);
    }),
}));

}  // namespace
