// What the composer toolbar asks of its host. Every operation is optional: the defaults do
// nothing, and a host that does not answer canAddNewFileWithType can always record.
#pragma once

#include <cstdint>
#include <string>

class SpaceMessageToolBarViewDelegate {
 public:
  virtual ~SpaceMessageToolBarViewDelegate() = default;
  // "localPic", "image", "localMov" or "movie": the picker to open.
  virtual void openCameraWithType(const std::string& type) { (void)type; }
  // Declared for hosts; the toolbar never sends it.
  virtual void recordAudio() {}
  virtual void showPhizsViews() {}
  virtual void dismissPhizsViews() {}
  // Declared for hosts; the toolbar never sends it.
  virtual void publishSpace() {}
  virtual void selectFilesInStorage() {}
  virtual void selectMusic() {}
  // Voice mode changed: true when it ended (the keyboard may come back), false when it began.
  virtual void resetKeyBord(bool flag) { (void)flag; }
  // A voice clip to attach: its path, type 6 and its length in whole seconds.
  virtual void passSyncFile(const std::string& path, std::int32_t type, float duration) {
    (void)path;
    (void)type;
    (void)duration;
  }
  virtual bool canAddNewFileWithType(std::int32_t type) {
    (void)type;
    return true;
  }
};
