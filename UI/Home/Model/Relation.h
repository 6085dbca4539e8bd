// A relation of the home information's model (a person the user is related to). Part of the
// model; no screen fills or reads it yet.
#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class Relation : public base::Object {
  BASE_DECLARE_CLASS(Relation)

 public:
  base::Value relationId;
  base::Value relationUserId;
  base::Value name;
  base::Value avatar;
  base::Value time;
  base::Value update;
  base::Value disabled;
  int state = 0;
  int count = 0;
};
