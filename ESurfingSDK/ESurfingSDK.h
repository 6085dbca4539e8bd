// The broadband kit's facade: one shared instance that the broadband screen dials, polls and
// hangs up through. Over a device without the kit (no kit folder, no launcher) it is still
// there and says so: isAvailable() is false, the status is "not connected" and a dial fails.
#pragma once

#include <memory>
#include <string>

class SecurityPPPoE;

class ESurfingSDK {
 public:
  // Made on first use, once, whichever thread asks first.
  static std::shared_ptr<ESurfingSDK> defaultESurfingSDK();
  // Puts a kit of the test's in place of the shared one (null: the real one again).
  static void setDefaultForTesting(std::shared_ptr<ESurfingSDK> sdk);

  // Takes the engine; null makes an unavailable kit.
  explicit ESurfingSDK(std::unique_ptr<SecurityPPPoE> engine);
  ~ESurfingSDK();

  bool isAvailable() const { return pppoeDialObj_ != nullptr; }
  // SecurityPPPoE's codes: 0 up, 3 failed. Blocks for up to some twenty seconds.
  int dialupWithName(const std::string& name, const std::string& password);
  // 0 connected, 1 connecting, 2 not connected; at once.
  int status();
  void hangup();

 private:
  std::unique_ptr<SecurityPPPoE> pppoeDialObj_;
};
