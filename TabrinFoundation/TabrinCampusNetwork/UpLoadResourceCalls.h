// The request engine behind the bus's engine calls (RequestEngineCalls): the handler chain,
// the core dispatcher and the base screen reach UpLoadResource through this backend. It is
// RequestEngineCalls' default, so nothing has to install it at start-up.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/RequestEngineCalls.h"

class UpLoadResourceCalls : public RequestEngineCalls::Backend {
 public:
  // A path for the web bridge, relative to the API base: a "/"-rooted path and query only.
  // Paths with "..", "//", a scheme, a host or a backslash are refused ("").
  static std::string apiURLForRelativePath(const std::string& relativePath);

  bool sendRequest(const base::Value& url, int type, const TaskHook& hook) override;
  void cancelRequest(const std::string& url, const std::string& method) override;
  void request(const std::string& relativePath, const std::string& method, int type) override;
  void postRequest(const base::Value& url, int type) override;
  void resendTaskByTaskId(const std::string& taskId, int refreshType) override;
  void setVersionMark(const std::string& mark) override;
  base::Value searchSynAfterWithURL(const base::Value& url) override;
};
