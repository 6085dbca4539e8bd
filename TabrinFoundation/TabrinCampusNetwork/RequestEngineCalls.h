// The calls that the bus, the handler chain and the base screen make into the request engine
// and the sync-state table, in one place. By default they go to the engine (UpLoadResourceCalls);
// a test can put a recording backend in its place to see exactly what the chain asked for.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/TaskHook.h"

class RequestEngineCalls {
 public:
  class Backend {
   public:
    virtual ~Backend();
    // A plain GET of `url` (a URL text) under `type`; the engine runs `hook` once just before
    // it queues the GET. False when the engine refused it.
    virtual bool sendRequest(const base::Value& url, int type, const TaskHook& hook) = 0;
    virtual void cancelRequest(const std::string& url, const std::string& method) = 0;
    // The web bridge: a request of a path relative to the API base.
    virtual void request(const std::string& relativePath, const std::string& method, int type) = 0;
    virtual void postRequest(const base::Value& url, int type) = 0;
    virtual void resendTaskByTaskId(const std::string& taskId, int refreshType) = 0;
    virtual void setVersionMark(const std::string& mark) = 0;
    // The stored "after" value of a sync URL, or nil.
    virtual base::Value searchSynAfterWithURL(const base::Value& url) = 0;
    // The user name and password of the Basic credentials of later requests (a recording
    // backend may leave them alone).
    virtual void setLogin(const std::string& login);
    virtual void setPassword(const std::string& password);
  };

  RequestEngineCalls() = delete;

  static bool sendRequest(const base::Value& url, int type, const TaskHook& hook);
  static void cancelRequest(const std::string& url, const std::string& method);
  static void request(const std::string& relativePath, const std::string& method, int type);
  static void postRequest(const base::Value& url, int type);
  static void resendTaskByTaskId(const std::string& taskId, int refreshType);
  static void setVersionMark(const std::string& mark);
  static base::Value searchSynAfterWithURL(const base::Value& url);
  static void setLogin(const std::string& login);
  static void setPassword(const std::string& password);

  // Replaces the backend (null restores the engine's). Main thread, between runs.
  static void setBackendForTesting(std::shared_ptr<Backend> backend);
};
