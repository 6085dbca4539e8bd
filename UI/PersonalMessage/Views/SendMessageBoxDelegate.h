// What the chat input bar asks of the screen that hosts it: where to move, which picker to
// open, and a finished file (a voice clip) to send. The typed text goes elsewhere
// (SendMessageAPIDelegate).
#pragma once

#include <string>

class SendMessageBoxDelegate {
 public:
  virtual ~SendMessageBoxDelegate() = default;

  // Move the bar (and what lies above it) up by `offset`: onto the keyboard when
  // `triggerdByKeyboard`, else onto the opened panel (216 for emoji, the media box's height).
  virtual void frameUpOffset(float offset, bool triggerdByKeyboard) = 0;
  // Put the bar back at the bottom at its resting height.
  virtual void resetFrame() = 0;
  // Open the photo and video picker: "image", "localPic", "movie" or "localMov".
  virtual void openCamera(const std::string& kind) = 0;
  // Open the cloud file picker.
  virtual void openSyncFile() = 0;
  // Open the music picker.
  virtual void openMusic() = 0;
  // Open push-to-talk with the conversation partner.
  virtual void openPushToTallk() = 0;
  // Send a local file as a message (item type 6 with whole seconds for a voice clip).
  virtual void passSyncFile(const std::string& path, int type, float duration) = 0;
  // The typed text's field now rises `growth` points above the bar's top (0: one line again).
  // A host may move what lies above the bar out of its way; by default it is covered.
  virtual void inputGrowthChanged(double growth) { (void)growth; }
};
