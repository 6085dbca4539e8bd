#include "TabrinData/MessageHandle/MessageRoutes.h"

#include <map>
#include <mutex>
#include <utility>

#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

namespace {

struct Registry {
  std::mutex mutex;
  std::map<int, MessageRoutes::Row> rows;
  std::size_t refused = 0;
};

Registry& registry() {
  static Registry* r = new Registry();  // rows are added from static initialisers
  return *r;
}

}  // namespace

bool MessageRoutes::add(std::initializer_list<Row> rows) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (const Row& row : rows) {
    if (!r.rows.emplace(row.type, row).second) {
      ++r.refused;
      TLOG_ERROR("message type %d has a route already; the second one is refused", row.type);
    }
  }
  return true;
}

const MessageRoutes::Row* MessageRoutes::find(int type) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.rows.find(type);
  return it == r.rows.end() ? nullptr : &it->second;  // rows are never removed
}

std::vector<MessageRoutes::Row> MessageRoutes::rows() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::vector<Row> out;
  out.reserve(r.rows.size());
  for (const auto& [type, row] : r.rows) out.push_back(row);
  return out;
}

std::size_t MessageRoutes::refusedCount() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.refused;
}

std::string MessageRoutes::handlerClassName(const Row& row) {
  if (row.kind != Kind::Handler) return {};
  if (row.handlerName) return row.handlerName;
  const base::Class* cls = row.handlerClass ? row.handlerClass() : nullptr;
  return cls ? cls->name() : std::string();
}

MessageRoutes::Row MessageRoutes::plainGet(int type) {
  return {type, Kind::PlainGet, nullptr, [](int t, const base::Value& arg, const TaskHook& hook) {
            (void)RequestEngineCalls::sendRequest(arg, t, hook);
            return base::Value();
          }};
}

MessageRoutes::Row MessageRoutes::rebroadcast(int type) {
  // CampusMessageHandle sends these back itself (it is the one that talks to the screens).
  return {type, Kind::Rebroadcast, nullptr, nullptr};
}

MessageRoutes::Row MessageRoutes::ignored(int type) {
  return {type, Kind::Ignored, nullptr,
          [](int, const base::Value&, const TaskHook&) { return base::Value(); }};
}

MessageRoutes::Row MessageRoutes::own(int type, OwnMethod method) {
  // CampusMessageHandle runs these on itself.
  Row row{type, Kind::Own, nullptr, nullptr};
  row.own = std::move(method);
  return row;
}

MessageRoutes::Row MessageRoutes::own(int type,
                                      void (CampusMessageHandle::*method)(const base::Value&, int)) {
  return own(type, [method](CampusMessageHandle& self, int t, const base::Value& arg) {
    (self.*method)(arg, t);
    return base::Value();
  });
}

MessageRoutes::Row MessageRoutes::named(int type, const char* className, NamedWork work) {
  Row row{type, Kind::Handler, nullptr,
          [className, work = std::move(work)](int t, const base::Value& arg, const TaskHook&) {
            const base::Class* cls = base::Class::named(className);
            if (!cls || !cls->isSubclassOfClass(ResourceHandler::staticClass())) {
              TLOG_WARN("message type %d: handler class %@ is not available", t, className);
              return base::Value();
            }
            auto handler = std::dynamic_pointer_cast<ResourceHandler>(cls->createInstance());
            if (handler) work(*handler, t, arg);
            return base::Value();
          }};
  row.handlerName = className;
  return row;
}

MessageRoutes::Row MessageRoutes::table(int type, Read read) {
  return {type, Kind::Table, nullptr, answer(std::move(read))};
}

MessageRoutes::Action MessageRoutes::answerNil(Work work) {
  return [work = std::move(work)](int type, const base::Value& arg, const TaskHook&) {
    work(type, arg);
    return base::Value();
  };
}

MessageRoutes::Action MessageRoutes::answer(Read read) {
  return [read = std::move(read)](int type, const base::Value& arg, const TaskHook&) {
    return read(type, arg);
  };
}
