// DLCImagePickerDelegate: how the photo and video picker hands its results to the screen that
// opened it (see DLCImagePickerController).
#pragma once

#include <string>
#include <vector>

// All methods optional: a delegate overrides the ones it wants.
class DLCImagePickerDelegate {
 public:
  virtual ~DLCImagePickerDelegate() = default;
  // Closed without a photo result: the user cancelled, or a video was chosen and its file
  // follows with passSyncFile (or pickerDidFail when it cannot be made).
  virtual void cancelPicker() {}
  // One finished file: a photo (type 3, duration 0) or a video (type 5, whole seconds).
  virtual void passSyncFile(const std::string& path, int type, float duration) {
    (void)path;
    (void)type;
    (void)duration;
  }
  // A multi-pick's files, in strip order.
  virtual void passPickedPhotoList(const std::vector<std::string>& paths) { (void)paths; }
  // The chosen photo (3) or video (5) could not be made into a file; the user saw a toast.
  virtual void pickerDidFail(int type) { (void)type; }
};
