// The torch of the life-helper board. Whether there is one is settled when it is made: the
// default capture device must have a torch that can be both on and off. Switching happens only
// while the device is locked for configuration; a device that refuses the lock keeps its mode
// (the board's tile follows isOn() either way). isOn() asks the device each time, so a torch
// switched elsewhere reads as it is.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"

namespace media {
class Torch;
}

class DeviceLight : public base::Object {
  BASE_DECLARE_CLASS(DeviceLight)

 public:
  DeviceLight();
  ~DeviceLight() override;

  bool isAvailable() const { return available_; }
  void turnOn();
  void turnOff();
  bool isOn() const;

 private:
  void setMode(bool on);

  std::shared_ptr<media::Torch> device_;
  bool available_ = false;
};
