// The empty common base of the directory, ranking and store records.
#pragma once

#include "Platform/Base/Object.h"

class BaseDM : public base::Object {
  BASE_DECLARE_CLASS(BaseDM)
};
