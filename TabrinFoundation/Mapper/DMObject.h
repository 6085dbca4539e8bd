// The base of the theater records: a JSON form for request bodies, and harmless reads of
// fields a record does not have.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMObject : public base::Object {
  BASE_DECLARE_CLASS(DMObject)

 public:
  // The record as the JSON object a request body carries; nil in the base.
  virtual base::Value jsonDictionary() const;
  // A field by name; a field the record does not have reads as nil (never a failure).
  virtual base::Value valueForKey(const std::string& key) const;
  base::Value valueForUndefinedKey(const std::string& key) const;
};
