// What the app knows about the device it runs on: the emulated system version, a per-install
// device id, the machine's architecture and a hardware address.
//
// The system version is fixed at "7.0": the app behaves as on that release, so every
// "7.0 and later" branch is taken. The device id is a random UUID made on first use and kept
// in the user defaults, so it is stable for the life of an install and changes on reinstall;
// it identifies nothing about the hardware. The machine name is `uname -m` as it stands (the
// app maps it to a model name). The hardware address exists for code that derives an id from
// it; requests to the server carry the device id, never the address.
#pragma once

#include <string>

namespace base {

class UserDefaults;

class DeviceInfo {
 public:
  DeviceInfo() = delete;

  static constexpr const char* kSystemVersion = "7.0";
  // The user-defaults key that holds the device id.
  static constexpr const char* kDeviceIdentifierKey = "kDeviceIdentifier";

  static std::string systemVersion() { return kSystemVersion; }
  static double systemVersionFloat();
  // systemVersionFloat() >= version.
  static bool isAtLeast(double version);
  static bool isAtLeast6() { return isAtLeast(6.0); }
  static bool isAtLeast7() { return isAtLeast(7.0); }

  // The per-install id: 36 upper-case characters, 8-4-4-4-12. Made and synchronized on first
  // use; a stored value that is not such a UUID is replaced.
  static std::string deviceId();
  static std::string deviceId(UserDefaults& defaults);

  // The raw machine architecture ("x86_64", "aarch64"); "" when unknown.
  static std::string machine();

  // "XX:XX:XX:XX:XX:XX" (upper case) of the first interface, by name, other than loopback
  // that has a non-zero hardware address; "" when there is none. The second form reads the
  // interfaces from another folder laid out like /sys/class/net (tests).
  static std::string macAddress();
  static std::string macAddress(const std::string& interfacesDir);
};

}  // namespace base
