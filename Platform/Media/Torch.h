// media::Torch: the light beside the camera, as the capture device offers it. The torch is
// switched while the device is locked for configuration, and its mode is read back from the
// device, so another program switching it shows here.
//
// The desktop has no such light. Its form stands in with a file: the setting "torch_file"
// names it, and the torch writes "on" or "off" into it and reads it back for its mode. With
// the setting empty there is no torch. The file is looked up when the torch is made.
#pragma once

#include <memory>
#include <string>

namespace media {

class Torch {
 public:
  enum class Mode { Off = 0, On = 1 };

  // The default video capture device's torch; null when the device has none.
  static std::shared_ptr<Torch> defaultTorch();

  explicit Torch(std::string path);

  bool isModeSupported(Mode mode) const;
  // False when the device cannot be configured now (the file cannot be written).
  bool lockForConfiguration();
  void unlockForConfiguration();
  // Only while locked; false when the mode could not be set.
  bool setTorchMode(Mode mode);
  // What the device reports now: on only when the file says "on".
  Mode torchMode() const;

 private:
  std::string path_;
  bool locked_ = false;
};

}  // namespace media
