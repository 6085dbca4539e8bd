// One visitor or praiser of a space as the server lists them: the user ({"id", "name",
// "avatar"}) and when the visit or praise happened ("time", milliseconds since 1970).
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Space/Models/UserInfo.h"

class VisitorInfo : public UserInfo {
  BASE_DECLARE_CLASS(VisitorInfo)

 public:
  VisitorInfo();
  ~VisitorInfo() override;
  // Nil or a dictionary without an id leaves the record empty.
  static std::shared_ptr<VisitorInfo> initWithDictionary(const base::Value& dic);

  std::string time;
};
