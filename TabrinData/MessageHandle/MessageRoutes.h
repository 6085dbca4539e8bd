// The core dispatcher's table: one row per task message type, saying how the type is handled
// and by which handler class. Each feature registers its rows from its own .cpp, one line a row:
//
//   BASE_REGISTER_AT_START(MessageRoutes::add({
//       MessageRoutes::write<NoticeHandler>(kTaskMsgMarkNoticesRead),
//       MessageRoutes::saveList<NoticeHandler>(kTaskMsgSaveNotices, /*refresh=*/true),
//       MessageRoutes::plainGet(kTaskMsgNoticeList),
//   }));
//
// CampusMessageHandle looks the type up and runs its row. A type has at most one row: a second
// row for a type is refused (logged, counted in refusedCount()) and the first one stays.
// Rows are registered from static initialisers, before main; they are read on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/TaskHook.h"

class CampusMessageHandle;
class ResourceHandler;

class MessageRoutes {
 public:
  enum class Kind {
    PlainGet,     // the argument is a URL, fetched with a plain GET (the hook passed on)
    Rebroadcast,  // the argument goes straight back to the screens as a result
    Handler,      // a fresh object of the handler class does the work
    Own,          // one of the dispatcher's own methods, on the dispatcher that took it
    Table,        // a table object (or the engine) answers; no handler class
    Ignored,      // recognised, nothing to do
  };
  // What a row does; returns what a synchronous read answers (nil otherwise).
  using Action = std::function<base::Value(int type, const base::Value& arg, const TaskHook& hook)>;
  // Simple actions that need neither the hook nor an answer.
  using Work = std::function<void(int type, const base::Value& arg)>;
  using Read = std::function<base::Value(int type, const base::Value& arg)>;
  // An own method of the dispatcher; returns what a synchronous read answers (nil otherwise).
  using OwnMethod =
      std::function<base::Value(CampusMessageHandle& self, int type, const base::Value& arg)>;
  // The work of a handler that belongs to a feature built elsewhere, done on a fresh instance
  // of the class registered under its name.
  using NamedWork = std::function<void(ResourceHandler& handler, int type, const base::Value& arg)>;

  struct Row {
    int type = 0;
    Kind kind = Kind::Ignored;
    // The handler class of a Handler row (looked up when asked: rows are registered before
    // every class is).
    const base::Class* (*handlerClass)() = nullptr;
    Action action;
    OwnMethod own;  // of an Own row
    // The handler class of a Handler row that names its class instead of linking it.
    const char* handlerName = nullptr;
  };

  MessageRoutes() = delete;

  // Registers rows; answers true so that a .cpp can keep the call in a constant.
  static bool add(std::initializer_list<Row> rows);
  // The row of the type, or null.
  static const Row* find(int type);
  // Every row, in type order.
  static std::vector<Row> rows();
  // Rows refused because their type already had one.
  static std::size_t refusedCount();
  // The name of a Handler row's class ("" for the other kinds).
  static std::string handlerClassName(const Row& row);

  // ---- one row each ----
  static Row plainGet(int type);
  static Row rebroadcast(int type);
  static Row ignored(int type);
  static Row own(int type, OwnMethod method);
  // An own method taking (argument, type) whose answer is nil.
  static Row own(int type, void (CampusMessageHandle::*method)(const base::Value&, int));
  // A table object's or the engine's answer.
  static Row table(int type, Read read);
  // A fresh H takes the resource as a write through the outbox.
  template <class H>
  static Row write(int type) {
    return handler<H>(type, [](int t, const base::Value& arg) {
      base::make<H>()->handleCommonResource(arg, t);
    });
  }
  // A fresh H stores a list reply (first page when `refresh`).
  template <class H>
  static Row saveList(int type, bool refresh) {
    return handler<H>(type, [refresh](int t, const base::Value& arg) {
      base::make<H>()->saveResultFromDic(arg, t, refresh);
    });
  }
  // Any other work done by a fresh H (or by H's class operations).
  template <class H>
  static Row handler(int type, Work work) {
    return {type, Kind::Handler, &H::staticClass, answerNil(std::move(work))};
  }
  // Work for the resource handler class registered under `className`, created fresh for the
  // message. A class that is not registered (its feature has not arrived) or is no resource
  // handler does nothing but log.
  static Row named(int type, const char* className, NamedWork work);
  // A read answered at once by H.
  template <class H>
  static Row read(int type, Read read) {
    return {type, Kind::Handler, &H::staticClass, answer(std::move(read))};
  }

 private:
  static Action answerNil(Work work);
  static Action answer(Read read);
};
