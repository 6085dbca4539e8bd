// A page of relations of the home information's model. No screen fills or reads it yet.
#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class Relations : public base::Object {
  BASE_DECLARE_CLASS(Relations)

 public:
  int count = 0;
  base::Value relationsArray = base::Value::array();
  base::Value after;
};
