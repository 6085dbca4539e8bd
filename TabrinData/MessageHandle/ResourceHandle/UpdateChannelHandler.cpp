#include "TabrinData/MessageHandle/ResourceHandle/UpdateChannelHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinData/MessageHandle/ResourceHandle/LocalTableChange.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/Mapper/DMObject.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(UpdateChannelHandler, PutResourceHandler)

namespace {

bool isRemote(const std::string& cover) {
  return base::hasPrefixIgnoringAsciiCase(cover, "http://") ||
         base::hasPrefixIgnoringAsciiCase(cover, "https://");
}

}  // namespace

void UpdateChannelHandler::handleCommonResource(base::Value resource, int type) {
  auto channel = resource.objectAs<DMObject>();
  if (!channel) {
    TLOG_WARN("channel edit refused: no channel record");
    return;
  }
  setUrl(ApiURL::user("/movie/channel/%@", {channel->valueForKey("channel_id").stringValue()}));

  const std::string cover = channel->valueForKey("cover").stringValue();
  base::Value json = channel->jsonDictionary();
  json = json.isDictionary() ? json.copy() : base::Value::dictionary();
  base::Value body = base::Value::dictionary();
  std::string filePath;
  if (!cover.empty() && !isRemote(cover)) {
    // A picture on this device: it travels as the "cover" part, never as a path.
    json.removeKey("cover");
    base::Value change = base::Json::parse(argument());
    if (change.isDictionary()) {
      change = change.deepCopy();
      change[LocalTableChange::kPutKeys.values].removeKey(kCoverColumn);
      setArgument(base::Json::write(change));
    }
    body.set("cover", "[%fd]");
    filePath = cover;
  }
  body.set("json", json);
  writeMultipartTask(type, body, filePath);
}

void UpdateChannelHandler::sentTaskSuccessed(const base::Value& result, int type) {
  base::Value cover = result["channel"]["cover"];
  if (!cover.isPresent()) cover = result["cover"];
  base::Value change = base::Json::parse(result["key_task"]["_task_argument"].stringValue());
  if (cover.isPresent() && change[LocalTableChange::kPutKeys.values].isDictionary()) {
    change[LocalTableChange::kPutKeys.values].set(kCoverColumn, cover);
    base::Value task = result["key_task"].copy();
    task.set("_task_argument", base::Json::write(change));
    base::Value patched = result.copy();
    patched.set("key_task", task);
    PutResourceHandler::sentTaskSuccessed(patched, type);
    return;
  }
  PutResourceHandler::sentTaskSuccessed(result, type);
}
