#include "TabrinData/MessageHandle/MessageRoutes.h"

#include <utility>

#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/TypeTable.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

namespace {

using Table = TypeTable<MessageRoutes::Row>;

}  // namespace

bool MessageRoutes::add(std::initializer_list<Row> rows) {
  Table::add(rows, "route");
  return true;
}

const MessageRoutes::Row* MessageRoutes::find(int type) { return Table::find(type); }

std::vector<MessageRoutes::Row> MessageRoutes::rows() { return Table::rows(); }

std::size_t MessageRoutes::refusedCount() { return Table::refusedCount(); }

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
