/*
 * Switches the device's torch and reports its state. Both switches go through setMode(), which
 * does nothing unless the constructor found a torch that supports both modes.
 */
#include "UI/MyCampus/DailyToolkit/Models/DeviceLight.h"

#include "Platform/Base/Logging.h"
#include "Platform/Media/Torch.h"

BASE_REGISTER_CLASS(DeviceLight, base::Object)

DeviceLight::DeviceLight() : device_(media::Torch::defaultTorch()) {
  // The null test comes first, so available_ being true also means device_ is set; setMode()
  // relies on that.
  available_ = device_ && device_->isModeSupported(media::Torch::Mode::On) &&
               device_->isModeSupported(media::Torch::Mode::Off);
}

DeviceLight::~DeviceLight() = default;

void DeviceLight::setMode(bool on) {
  if (!available_) return;
  if (!device_->lockForConfiguration()) {
    TLOG_WARN("the torch cannot be configured now");
    return;
  }
  if (!device_->setTorchMode(on ? media::Torch::Mode::On : media::Torch::Mode::Off))
    TLOG_WARN("the torch did not switch %@", on ? "on" : "off");
  // Reached after a failed switch too, so the lock is given back either way.
  device_->unlockForConfiguration();
}

void DeviceLight::turnOn() { setMode(true); }
void DeviceLight::turnOff() { setMode(false); }

bool DeviceLight::isOn() const { return device_ && device_->torchMode() == media::Torch::Mode::On; }
