/*
 * Keeps the texts posted to it in a bounded queue in memory and lists them again. Both routes work
 * on one State, shared by pointer between the handlers, and take its mutex around each access to
 * the queue and the id counter. Input is checked before the lock is taken.
 */
#include "tools/demo-server/SmsGatewayService.h"

#include <deque>
#include <mutex>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace demo {

struct SmsGatewayService::State {
  std::mutex mutex;
  std::deque<base::Value> kept;
  long long nextId = 1;
};

namespace {

// The recipients of a send: an array of non-empty texts, at least one; nil otherwise.
base::Value recipientsOf(const base::Value& body) {
  const base::Value to = body["to"];
  if (!to.isArray() || to.count() == 0) return {};
  base::Value out = base::Value::array();
  bool good = true;
  to.forEachItem([&](const base::Value& item) {
    if (!item.isString() || item.stringValue().empty()) good = false;
    out.append(item);
  });
  return good ? out : base::Value();
}

}  // namespace

SmsGatewayService::SmsGatewayService() : state_(std::make_shared<State>()) {}

void SmsGatewayService::installNew(const Route& route) {
  SmsGatewayService service;
  service.install(route);
}

void SmsGatewayService::install(const Route& route) {
  // The handlers hold the state, not the service, so the local object in installNew() may go while
  // the routes live on.
  const std::shared_ptr<State> state = state_;
  route("POST", kPath, [state](const RecordedRequest& r, const DemoServer::Params&) {
    const base::Value body = base::Json::parse(r.sentBody());
    const base::Value to = body.isDictionary() ? recipientsOf(body) : base::Value();
    // A body that is no dictionary has left `to` nil, so body["text"] is not reached for it.
    if (!to.isArray() || !body["text"].isString()) return DemoReply::json(R"({"status": "400"})", 400);
    std::lock_guard<std::mutex> lock(state->mutex);
    // Ids keep counting when old texts are dropped, so none is given twice.
    const long long id = state->nextId++;
    state->kept.push_back(base::Value::dictionary({{"id", base::Value(id)}, {"to", to}, {"text", body["text"]}}));
    while (state->kept.size() > kMaxKept) state->kept.pop_front();
    return DemoReply::ok(base::Value::dictionary({{"id", base::Value(id)}}));
  });
  route("GET", kPath, [state](const RecordedRequest&, const DemoServer::Params&) {
    base::Value messages = base::Value::array();
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      for (const auto& m : state->kept) messages.append(m.deepCopy());
    }
    return DemoReply::ok(base::Value::dictionary({{"messages", messages}}));
  });
}

}  // namespace demo
