#include "TabrinData/MessageHandle/ResourceHandle/CreateChannelHandler.h"

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/TheaterDAO.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(CreateChannelHandler, ResourceHandler)

CreateChannelHandler::CreateChannelHandler() {
  setCommand("POST");
  setUrl(ApiURL::user("/movie/channel"));
}

void CreateChannelHandler::handleCommonResource(base::Value resource, int type) {
  auto channel = resource.objectAs<DMChannel>();
  if (!channel) return;
  TaskEntity task;
  setTask(task, resource, type);
  // The picture travels as the "cover" part only: its path on this device is no business of
  // the server's. The engine puts the file's content in place of the member whose value is
  // "[%fd]".
  base::Value json = channel->jsonDictionary();
  json = json.isDictionary() ? json.copy() : base::Value::dictionary();
  json.removeKey("cover");
  const std::string body =
      base::Json::write(base::Value::dictionary({{"json", json}, {"cover", "[%fd]"}}));
  writeSingleUploadTask(task, body, channel->cover, type);
}

void CreateChannelHandler::sentTaskSuccessed(const base::Value& result, int) {
  const base::Value channel = result["channel"];
  if (!channel.isPresent()) return;
  std::make_shared<TheaterDAO>()->saveChannelList(base::Value::array({channel}), kTaskMsgSaveChannels438, false,
                                                  false);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<CreateChannelHandler>(kTaskMsgCreateChannel),
}));

}  // namespace
