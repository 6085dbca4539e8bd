// A small alert descriptor: an id, a text and a pointer to a kind held elsewhere.
#pragma once

#include <string>

#include "Platform/Base/Object.h"

class DMAlertType : public base::Object {
  BASE_DECLARE_CLASS(DMAlertType)

 public:
  std::string alertId;
  std::string alertContent;
  int* type = nullptr;  // not owned
};
