#include "ESurfingSDK/InterfaceList.h"

InterfaceList::~InterfaceList() = default;

bool InterfaceList::hasUsableAddress(const std::string& name) {
  const auto all = addresses();
  if (!all) return false;
  for (const Address& a : *all) {
    if (a.name == name && a.upOrRunning && a.hasNetmask &&
        (a.family == Family::IPv4 || a.family == Family::IPv6))
      return true;
  }
  return false;
}
