// The names of the one link the broadband kit makes, shared by the kit (which watches it) and
// the privileged launcher (which starts and ends its pppd). pppd's "linkname" option makes it
// write its process id to "<run dir>/ppp-<link name>.pid", and "ifname" gives the link an
// interface name of its own: the kit checks that process and that interface only, so a PPP
// link of anything else (a VPN, a modem) never counts as this one and is never ended by it.
// Header only and free of the platform: the launcher links nothing of the app.
#pragma once

#include <string>

namespace pppoe_link {

inline constexpr const char* kLinkName = "esurfing";
inline constexpr const char* kInterfaceName = "ppp-esurfing";
inline constexpr const char* kRunDirectory = "/run";

// "<run dir>/ppp-esurfing.pid".
inline std::string pidFilePath(const std::string& runDirectory) {
  return runDirectory + "/ppp-" + kLinkName + ".pid";
}

// The process id of the pid file's first line; 0 when the text holds none.
inline int pidFromText(const std::string& text) {
  long pid = 0;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 9) {
    pid = pid * 10 + (text[i] - '0');
    ++i;
  }
  if (i == start || (i < text.size() && text[i] != '\n' && text[i] != ' ')) return 0;
  return static_cast<int>(pid);
}

}  // namespace pppoe_link
