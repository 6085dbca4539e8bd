/*
 * Answers questions about the device from a fixed version string, the user defaults, uname and the
 * interface folders. The device id is the only value it stores: it is read, checked and, if
 * needed, replaced under one lock. The hardware address is read afresh on each call.
 */
#include "Platform/Base/DeviceInfo.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <mutex>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/UserDefaults.h"

namespace base {
namespace {

// Lower-case digits fail, so a stored lower-case UUID is replaced by deviceId. The version digit
// is not checked.
bool isUpperUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

// "aa:bb:cc:dd:ee:ff" -> "AA:BB:CC:DD:EE:FF"; "" when malformed or all zero.
std::string normalizedMac(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  // Six pairs of digits and five colons make 17 characters; the colons sit at 2, 5, 8, 11 and 14,
  // where i % 3 is 2.
  if (text.size() != 17) return {};
  bool allZero = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char& c = text[i];
    if (i % 3 == 2) {
      if (c != ':') return {};
      continue;
    }
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c != '0') allZero = false;
  }
  return allZero ? std::string() : text;
}

}  // namespace

// Gives 7.0, so isAtLeast(7.0) is true and isAtLeast(7.1) is false.
double DeviceInfo::systemVersionFloat() { return std::strtod(kSystemVersion, nullptr); }

bool DeviceInfo::isAtLeast(double version) { return systemVersionFloat() >= version; }

std::string DeviceInfo::deviceId() { return deviceId(UserDefaults::standard()); }

std::string DeviceInfo::deviceId(UserDefaults& defaults) {
  // One creator at a time, so two first calls cannot store two different ids.
  static std::mutex creation;
  std::lock_guard<std::mutex> lock(creation);
  std::string id = defaults.stringForKey(kDeviceIdentifierKey);
  // An empty value fails this test too, so a first use and a malformed id share one path, and only
  // the latter is logged.
  if (!isUpperUuid(id)) {
    if (!id.empty()) TLOG_WARN("replacing a malformed device id");
    id = Crypto::uuidString();
    defaults.setObject(kDeviceIdentifierKey, id);
    // A failed save is only logged; the caller still gets the new id.
    if (!defaults.synchronize()) TLOG_ERROR("device id not saved; it will change next run");
  }
  return id;
}

std::string DeviceInfo::machine() {
  struct utsname name {};
  if (::uname(&name) != 0) return {};
  return name.machine;
}

std::string DeviceInfo::macAddress() { return macAddress("/sys/class/net"); }

std::string DeviceInfo::macAddress(const std::string& interfacesDir) {
  for (const std::string& interface : FileUtil::contentsOfDirectory(interfacesDir)) {
    if (interface == "lo") continue;
    auto address = FileUtil::readFile(interfacesDir + "/" + interface + "/address");
    // An interface without a readable or usable address is passed over, and the search goes on
    // with the next.
    if (!address) continue;
    std::string mac = normalizedMac(*address);
    if (!mac.empty()) return mac;
  }
  return {};
}

}  // namespace base
