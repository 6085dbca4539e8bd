// The general delete: marks the local row as pending (status 2), sends the DELETE through the
// outbox and removes the row once the server confirms. The object that sees the server's
// answer is a fresh one that knows nothing of the request, so every delete leaves a pair in a
// process-wide map keyed by its request URL: the row's key, the type broadcast after each local
// change, the class that queued it, an update filter (the argument of the broadcast after the
// local delete) and an operation run once when the server confirms.
//
// A row whose own creation never reached the server (status 201) is removed locally only. With
// no table nothing local is touched; only the request is made. A failure adds 200 to the row's
// status (202) and keeps the pair, so a re-send still finds it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

class DeleteResourceHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(DeleteResourceHandler)

 public:
  using FinishOperation = std::function<void(bool success, const std::string& resourceId)>;

  struct DeletePair {
    int refreshType = 0;
    std::string resourceId;
    const base::Class* handlerClass = nullptr;
    base::Value updateFilter;
    FinishOperation finishOperation;
  };

  DeleteResourceHandler();

  // `resource` is the row's key, or an array whose last element is; `table` may be "" (no
  // local row). Replaces any pair stored under `url`.
  virtual void initWithTableName(const std::string& table, const base::Value& resource, int refreshType,
                                 const std::string& url, base::Value updateFilter = base::Value(),
                                 FinishOperation finishOperation = nullptr);

  // The resource as the caller gives it: the row's key, or an array whose last element is.
  void handleCommonResource(base::Value resource, int type) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // The pair's row key and refresh type for the result's request URL ("" and 0 without one).
  std::string getTaskId(const base::Value& result) const override;
  int getRefreshMessageType(const base::Value& result) override;

  // The table's row with that key has status 201 (its creation never reached the server).
  bool isSendingFailedTask(const std::string& resourceId) const;

  // Finishes a confirmed delete for the root (type 700271): a fresh object of the class that
  // queued it runs the success steps, and the pair is dropped. Nothing without a pair.
  static void handleDeleteResourceWith(const base::Value& result);
  // The pair stored under a request URL.
  static std::optional<DeletePair> pairForURL(const std::string& url);

  const std::string& tableName() const { return tableName_; }

  // A dispatcher row whose fresh H deletes what the argument names: `resource` picks the
  // resource out of the argument (the argument itself when unset), `url` builds the request
  // URL from it; the handler is handed `sent` of the argument (the resource when unset).
  struct Route {
    const char* table = "";
    int refreshType = 0;
    std::function<std::string(const base::Value& arg)> url;
    std::function<base::Value(const base::Value& arg)> resource;
    std::function<base::Value(const base::Value& arg)> sent;
  };
  template <class H = DeleteResourceHandler>
  static MessageRoutes::Row route(int type, Route r) {
    return MessageRoutes::handler<H>(type, [r = std::move(r)](int t, const base::Value& arg) {
      const base::Value resource = r.resource ? r.resource(arg) : arg;
      auto handler = base::make<H>();
      handler->initWithTableName(r.table, resource, r.refreshType, r.url(arg));
      handler->handleCommonResource(r.sent ? r.sent(arg) : resource, t);
    });
  }

  // The key of a delete's resource: the value, or the last element of an array.
  static std::string resourceIdOf(const base::Value& resource);

 private:
  // Deletes the table's row with that key, broadcasting `type` (with the filter) when done.
  void deleteRow(const std::string& table, const std::string& resourceId, int type,
                 const base::Value& filter);

  std::string tableName_;
  int refreshType_ = 0;
};
