// A person on the home information: the last visitor of the user's space, or the person the
// server recommends. Values are kept as the server sends them (text or number).
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class Visitor : public base::Object {
  BASE_DECLARE_CLASS(Visitor)

 public:
  base::Value avatar;  // relative to the download host
  base::Value enterprise_id;
  base::Value visitorId;  // "id"
  base::Value name;
  base::Value time;

  // From a visitor object of the reply ("avatar", "enterprise_id", "id", "name", "time").
  static std::shared_ptr<Visitor> fromDictionary(const base::Value& dic);
  // The name to show: the session's display name of the id, with `name` as the default.
  std::string displayName() const;
};
