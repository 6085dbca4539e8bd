// A request that spends or collects credits, filled by a screen and handed to the core as the
// argument of a credits-action task.
#pragma once

#include <string>

#include "Platform/Base/Object.h"

class CreditsAction : public base::Object {
  BASE_DECLARE_CLASS(CreditsAction)

 public:
  std::string url;
  std::string method;  // "POST", "PUT", ...

  void initWithUrl(std::string requestUrl, std::string requestMethod) {
    url = std::move(requestUrl);
    method = std::move(requestMethod);
  }
};
