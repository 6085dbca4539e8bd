// The root screen's table of result rules: one row per result type, saying what the root does
// with a result that no screen claimed. Each domain registers its rows from its own .cpp, one
// line a row, like the dispatcher's routes:
//
//   BASE_REGISTER_AT_START(RootRules::add({
//       RootRules::save(kTaskMsgNoticeList, kTaskMsgSaveNotices),   // fetch -> save
//       RootRules::localDelete(kTaskMsgDeleteCampusPost),           // confirmed -> 700271
//       RootRules::rule(kTaskMsgRelations, [](RootViewController& root, int, int result,
//                                             const base::Value& arg) { ...; return Ending::Tail; }),
//   }));
//
// A type has at most one row: a second row for a type is refused (logged, counted in
// refusedCount()) and the first one stays. Rows are registered from static initialisers, before
// main; they are read on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "Platform/Base/Value.h"

class RootViewController;

class RootRules {
 public:
  // How a rule ends: the common tail (then false), or true / false at once.
  enum class Ending { Tail, True, False };
  enum class Kind {
    Save,   // sends the follow-up type with the result's argument when `when` holds; tail
    Rule,   // anything else: the row's own action
  };
  enum class When { Success, Any };
  using Action =
      std::function<Ending(RootViewController& root, int type, int result, const base::Value& arg)>;

  struct Row {
    int type = 0;
    Kind kind = Kind::Rule;
    int followUp = 0;  // of a Save row
    When when = When::Success;
    Action action;
  };

  RootRules() = delete;

  // Registers rows; answers true so that a .cpp can keep the call in a constant.
  static bool add(std::initializer_list<Row> rows);
  static bool add(const std::vector<Row>& rows);
  // The row of the type, or null.
  static const Row* find(int type);
  // Every row, in type order.
  static std::vector<Row> rows();
  // Rows refused because their type already had one.
  static std::size_t refusedCount();

  // ---- one row each ----
  // The follow-up task message with the result's argument, when the result is 0 (or always).
  static Row save(int type, int followUp, When when = When::Success);
  // A confirmed outbox delete: the local copy goes too (700271 with the reply), on result 0.
  static Row localDelete(int type);
  static Row rule(int type, Action action);
};
