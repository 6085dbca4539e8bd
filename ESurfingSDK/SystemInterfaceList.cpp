#include "ESurfingSDK/SystemInterfaceList.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

std::optional<std::vector<InterfaceList::Address>> SystemInterfaceList::addresses() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::vector<Address> out;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name || !a->ifa_addr) continue;
    Address entry;
    entry.name = a->ifa_name;
    entry.upOrRunning = (a->ifa_flags & (IFF_UP | IFF_RUNNING)) != 0;
    switch (a->ifa_addr->sa_family) {
      case AF_INET: entry.family = Family::IPv4; break;
      case AF_INET6: entry.family = Family::IPv6; break;
      case AF_PACKET: entry.family = Family::Link; break;
      default: entry.family = Family::Other; break;
    }
    entry.hasNetmask = a->ifa_netmask != nullptr;
    out.push_back(std::move(entry));
  }
  freeifaddrs(list);
  return out;
}
