#include "TabrinData/MessageHandle/MessageRoutes.h"

#include <map>
#include <mutex>
#include <utility>

#include "Platform/Base/Logging.h"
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
