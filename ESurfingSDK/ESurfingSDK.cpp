#include "ESurfingSDK/ESurfingSDK.h"

#include <mutex>
#include <utility>

#include "ESurfingSDK/SecurityPPPoE.h"

namespace {

struct Shared {
  std::mutex mutex;
  std::shared_ptr<ESurfingSDK> sdk;
};

Shared& shared() {
  static auto* s = new Shared;
  return *s;
}

}  // namespace

std::shared_ptr<ESurfingSDK> ESurfingSDK::defaultESurfingSDK() {
  Shared& s = shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.sdk) {
    const std::string folder = SecurityPPPoE::defaultKitFolder();
    s.sdk = std::make_shared<ESurfingSDK>(
        SecurityPPPoE::create(folder, SecurityPPPoE::systemProviders(folder)));
  }
  return s.sdk;
}

void ESurfingSDK::setDefaultForTesting(std::shared_ptr<ESurfingSDK> sdk) {
  Shared& s = shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.sdk = std::move(sdk);
}

ESurfingSDK::ESurfingSDK(std::unique_ptr<SecurityPPPoE> engine) : pppoeDialObj_(std::move(engine)) {}
ESurfingSDK::~ESurfingSDK() = default;

int ESurfingSDK::dialupWithName(const std::string& name, const std::string& password) {
  return pppoeDialObj_ ? pppoeDialObj_->dialupPPPoEWithName(name, password) : SecurityPPPoE::kDialFailed;
}

int ESurfingSDK::status() {
  return pppoeDialObj_ ? pppoeDialObj_->statusPPPoE() : SecurityPPPoE::kNotConnected;
}

void ESurfingSDK::hangup() {
  if (pppoeDialObj_) pppoeDialObj_->hangupPPPoE();
}
