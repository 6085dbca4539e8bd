/*
 * Accepts messages by POST, keeps the latest ones in memory and lists them by GET. installNew
 * creates one store and hands it to both route handlers, which share it under its mutex. A message
 * is checked before the store is touched, so a refused one leaves no trace.
 */
#include "tools/demo-server/WechatService.h"

#include <deque>
#include <mutex>
#include <string>

#include "Platform/Base/Value.h"

namespace demo {

namespace {

// Owned jointly by the two handlers and freed with the last of them. Hold mutex for any access to
// messages.
struct WechatKept {
  std::mutex mutex;
  std::deque<base::Value> messages;
};

// A form part wins over a query value of the same name, even when the part is empty.
std::string wechatField(const RecordedRequest& r, const std::string& name) {
  if (const RecordedPart* part = r.part(name)) return part->content;
  return r.queryValue(name);
}

DemoReply wechatAnswer(int code) {
  return DemoReply::json("{\"errCode\": " + std::to_string(code) + "}");
}

}  // namespace

void WechatService::installNew(const Route& route) {
  auto kept = std::make_shared<WechatKept>();
  route("POST", std::string(kBase) + "/sendmessage", [kept](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string scene = wechatField(r, "scene");
    const std::string title = wechatField(r, "title");
    const std::string description = wechatField(r, "description");
    const RecordedPart* thumb = r.part("thumb");
    const std::size_t thumbBytes = thumb ? thumb->content.size() : 0;
    // Either title or description is enough; only a message lacking both is refused.
    if ((scene != "0" && scene != "1") || (title.empty() && description.empty())) {
      return wechatAnswer(-3);
    }
    std::lock_guard<std::mutex> lock(kept->mutex);
    // The scene is stored as a number, and of the thumbnail only its size in bytes, 0 when none
    // was sent.
    kept->messages.push_back(base::Value::dictionary({{"scene", base::Value(scene == "1" ? 1 : 0)},
                                                      {"title", base::Value(title)},
                                                      {"description", base::Value(description)},
                                                      {"webpageUrl", base::Value(wechatField(r, "webpageUrl"))},
                                                      {"thumbBytes", base::Value(static_cast<long long>(thumbBytes))}}));
    while (kept->messages.size() > kMaxKept) kept->messages.pop_front();
    return wechatAnswer(0);
  });
  route("GET", std::string(kBase) + "/messages", [kept](const RecordedRequest&, const DemoServer::Params&) {
    base::Value messages = base::Value::array();
    {
      // The lock covers only the copying. Deep copies keep the reply independent of the stored
      // values, which another request may drop while the reply is being built.
      std::lock_guard<std::mutex> lock(kept->mutex);
      for (const auto& m : kept->messages) messages.append(m.deepCopy());
    }
    return DemoReply::ok(base::Value::dictionary({{"messages", messages}}));
  });
}

}  // namespace demo
