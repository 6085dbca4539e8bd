// The system's network interfaces, from getifaddrs.
#pragma once

#include "ESurfingSDK/InterfaceList.h"

class SystemInterfaceList : public InterfaceList {
 public:
  std::optional<std::vector<Address>> addresses() override;
};
