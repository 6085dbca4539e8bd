/*
 * Derives each identifier from the one before: device id to address by MD5, address to digest by
 * StringExtends. An empty device id gives nullopt, which passes through each step.
 */
#include "Toolkit/DeviceIdentifierAddition.h"

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/DeviceInfo.h"
#include "Platform/Base/Format.h"
#include "Toolkit/StringExtends.h"

std::optional<std::string> DeviceIdentifierAddition::macaddress(std::string_view deviceId) {
  if (deviceId.empty()) return std::nullopt;
  // Six of the digest's sixteen bytes are used. A first byte of 0xFF becomes 0xFE, and 0x01
  // becomes 0x02.
  const base::Bytes digest = base::Crypto::md5(deviceId);
  // Bit 1 of the first byte set: locally administered; bit 0 clear: unicast.
  const int first = (digest[0] & 0xFC) | 0x02;
  return base::format("%02X:%02X:%02X:%02X:%02X:%02X", first, static_cast<int>(digest[1]),
                      static_cast<int>(digest[2]), static_cast<int>(digest[3]),
                      static_cast<int>(digest[4]), static_cast<int>(digest[5]));
}

std::optional<std::string> DeviceIdentifierAddition::macaddress() {
  return macaddress(base::DeviceInfo::deviceId());
}

std::optional<std::string> DeviceIdentifierAddition::uniqueDeviceIdentifier() {
  const auto address = macaddress();
  if (!address) return std::nullopt;
  // The bundle identifier makes the result differ between apps even for an equal address.
  return StringExtends::stringFromMD5(base::format("%@%@", *address, base::Bundle::identifier()));
}

std::optional<std::string> DeviceIdentifierAddition::uniqueGlobalDeviceIdentifier() {
  const auto address = macaddress();
  if (!address) return std::nullopt;
  return StringExtends::stringFromMD5(*address);
}
