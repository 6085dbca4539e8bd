// SpaceHeaderViewDelegate: what the personal space page does for the presses of its header.
#pragma once

class SpaceHeaderViewDelegate {
 public:
  virtual ~SpaceHeaderViewDelegate() = default;
  // A tap in the photo area (when it accepts taps).
  virtual void showPhotoWall() = 0;
  // Not raised by the header; the page's own entry into the photo wall at one photo.
  virtual void showPhotoWallFromPhotoIndex(int index) = 0;
  // The edit button of the name row (the owner is a friend).
  virtual void editAlias() = 0;
  // The voice button of one's own space.
  virtual void recordVoice() = 0;
  // The praise button of another's space.
  virtual void praiseMe() = 0;
  // Not raised by the header; the page raises it for the footer's settings component.
  virtual void ProfileSetting() = 0;
  // The signature line.
  virtual void viewSignature() = 0;
};
