// A request-engine back end for screen tests: it records the posts a screen sends straight to
// the engine (type and URL) and answers every other call as done.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

namespace screen_test {

class RecordingPostsEngine : public RequestEngineCalls::Backend {
 public:
  bool sendRequest(const base::Value&, int, const TaskHook& hook) override {
    if (hook) hook();
    return true;
  }
  void cancelRequest(const std::string&, const std::string&) override {}
  void request(const std::string&, const std::string&, int) override {}
  void postRequest(const base::Value& url, int type) override { posts.push_back({type, url.stringValue()}); }
  void resendTaskByTaskId(const std::string&, int) override {}
  void setVersionMark(const std::string&) override {}
  base::Value searchSynAfterWithURL(const base::Value&) override { return {}; }
  std::vector<std::pair<int, std::string>> posts;
};

}  // namespace screen_test
