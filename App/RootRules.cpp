#include "App/RootRules.h"

#include <utility>

#include "App/RootViewController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/TypeTable.h"

namespace {

using Table = TypeTable<RootRules::Row>;

}  // namespace

bool RootRules::add(std::initializer_list<Row> rows) {
  Table::add(rows, "root rule");
  return true;
}

bool RootRules::add(const std::vector<Row>& rows) {
  Table::add(rows, "root rule");
  return true;
}

const RootRules::Row* RootRules::find(int type) { return Table::find(type); }

std::vector<RootRules::Row> RootRules::rows() { return Table::rows(); }

std::size_t RootRules::refusedCount() { return Table::refusedCount(); }

RootRules::Row RootRules::save(int type, int followUp, When when) {
  return {type, Kind::Save, followUp, when,
          [followUp, when](RootViewController& root, int, int result, const base::Value& arg) {
            if (when == When::Any || result == 0) root.sendMessage(followUp, arg);
            return Ending::Tail;
          }};
}

RootRules::Row RootRules::localDelete(int type) { return save(type, kTaskMsgDeleteConfirmed); }

RootRules::Row RootRules::rule(int type, Action action) {
  return {type, Kind::Rule, 0, When::Any, std::move(action)};
}
