#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"

#include "Platform/Base/Json.h"

base::Value RequestBody::jsonText(const base::Value& value) {
  bool ok = false;
  std::string text = base::Json::write(value, &ok);
  return ok ? base::Value(std::move(text)) : base::Value();
}
