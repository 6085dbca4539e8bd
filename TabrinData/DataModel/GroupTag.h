// One group category as the server lists it: its id (used in request paths), the name shown
// to the user and its picture (a full URL or a path the session turns into an address).
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class GroupTag : public base::Object {
 public:
  std::string id;
  std::string name;
  std::string logo;

  // "id", "name" and "logo", each as its text (a numeric id as its digits; empty when missing).
  void convertFromDictionary(const base::Value& dic);
};
