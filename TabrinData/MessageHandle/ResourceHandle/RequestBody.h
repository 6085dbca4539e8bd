// The request body of a write whose body is a value as it stands: its JSON text, or nil when
// the value has none (nil itself, or a value JSON cannot carry), so the job has no body.
#pragma once

#include "Platform/Base/Value.h"

class RequestBody {
 public:
  RequestBody() = delete;
  static base::Value jsonText(const base::Value& value);
};
