// Device identifiers in the form the app's identifier helpers give them: an address of six
// upper-case hex pairs joined by ":" and MD5 digests made from it.
//
// No hardware identifier leaves or is read: the address is a locally administered one derived
// from the per-install device id (base::DeviceInfo::deviceId), stable for the install, and
// changing when the app is installed again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class DeviceIdentifierAddition {
 public:
  DeviceIdentifierAddition() = delete;

  // "0A:1B:2C:3D:4E:5F" (seventeen characters); nullopt when there is no device id.
  static std::optional<std::string> macaddress();
  // The address for a given device id (the first six bytes of its MD5, marked locally
  // administered and unicast).
  static std::optional<std::string> macaddress(std::string_view deviceId);
  // stringFromMD5 of the address followed by the bundle identifier.
  static std::optional<std::string> uniqueDeviceIdentifier();
  // stringFromMD5 of the address alone.
  static std::optional<std::string> uniqueGlobalDeviceIdentifier();
};
