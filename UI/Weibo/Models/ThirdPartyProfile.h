// The profile of a linked outside account as its service gives it: the name, the gender (0 not
// given, 1 male, 2 female), the address of its picture and a school name, which no service
// fills today. Carried as the argument of the outside-profile broadcast (700005).
#pragma once

#include <string>

#include "Platform/Base/Object.h"

class ThirdPartyProfile : public base::Object {
  BASE_DECLARE_CLASS(ThirdPartyProfile)

 public:
  static constexpr int kGenderUnknown = 0;
  static constexpr int kGenderMale = 1;
  static constexpr int kGenderFemale = 2;

  ThirdPartyProfile();
  ~ThirdPartyProfile() override;

  std::string name;
  int gender = kGenderUnknown;
  std::string avatar;
  std::string schoolName;
};
