// A page of students of the home information's model. No screen fills or reads it yet.
#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class Students : public base::Object {
  BASE_DECLARE_CLASS(Students)

 public:
  base::Value studentsArray = base::Value::array();
  int sum = 0;
  base::Value after;
  base::Value before;
};
