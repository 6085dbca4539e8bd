/*
 * Gives the RecordText tables their rule for turning values into text, and converts between JSON
 * text and containers for text columns. A numeric id still fills a text field, through its text
 * form.
 */
#include "TabrinData/DataModel/RecordValues.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"

namespace record_values {

std::string textOf(const base::Value& value) {
  if (value.isString()) return value.string();
  if (value.isNumber()) return value.stringValue();
  return std::string();
}

base::Value decodeJson(const base::Value& textOrObject) {
  if (textOrObject.isDictionary() || textOrObject.isArray()) return textOrObject;
  // An empty text returns nil before the parser, so it logs no warning.
  if (!textOrObject.isString() || textOrObject.string().empty()) return {};
  std::string error;
  base::Value parsed = base::Json::parse(textOrObject.string(), &error);
  if (parsed.isNil()) TLOG_WARN("record JSON text not decoded: %@", error);
  return parsed;
}

base::Value encodeJson(const base::Value& container) {
  if (!container.isDictionary() && !container.isArray()) return {};
  bool ok = false;
  std::string text = base::Json::write(container, &ok);
  // A failed write gives nil instead of whatever text the writer returned.
  return ok ? base::Value(std::move(text)) : base::Value();
}

}  // namespace record_values
