// What the broadband kit asks of the system's network interfaces: one entry per address, as
// the interface listing gives them. Tests hand the kit a list of their own; SystemInterfaceList
// reads the real one.
#pragma once

#include <optional>
#include <string>
#include <vector>

class InterfaceList {
 public:
  enum class Family { Link, IPv4, IPv6, Other };
  struct Address {
    std::string name;
    bool upOrRunning = false;
    Family family = Family::Other;
    bool hasNetmask = false;
  };

  virtual ~InterfaceList();
  // nullopt when the interfaces cannot be listed.
  virtual std::optional<std::vector<Address>> addresses() = 0;
  // Whether interface `name` is up or running with an IPv4 or IPv6 address and a netmask:
  // what makes a PPP link usable.
  bool hasUsableAddress(const std::string& name);
};
