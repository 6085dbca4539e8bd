// The request engine behind the bus's engine calls (RequestEngineCalls): the handler chain,
// the core dispatcher and the base screen reach UpLoadResource through this backend. It is
// RequestEngineCalls' default, so nothing has to install it at start-up.
#pragma once

#include <string>

#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

class UpLoadResourceCalls : public RequestEngineCalls::Backend {
 public:
  bool sendRequest(const base::Value& url, int type, const TaskHook& hook) override;
  void cancelRequest(const std::string& url, const std::string& method) override;
  void request(const std::string& relativePath, const std::string& method, int type) override;
  void postRequest(const base::Value& url, int type) override;
  void resendTaskByTaskId(const std::string& taskId, int refreshType) override;
  void setVersionMark(const std::string& mark) override;
  base::Value searchSynAfterWithURL(const base::Value& url) override;
  void setLogin(const std::string& login) override;
  void setPassword(const std::string& password) override;
};
