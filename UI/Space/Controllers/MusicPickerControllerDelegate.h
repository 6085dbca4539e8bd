// What the music picker tells the screen that opened it.
#pragma once

#include <vector>

#include "Platform/Media/MusicLibrary.h"

class MusicPickerController;

class MusicPickerControllerDelegate {
 public:
  virtual ~MusicPickerControllerDelegate() = default;
  // The songs picked (one, the tapped one).
  virtual void didPickMediaItems(MusicPickerController& picker,
                                 const std::vector<media::MusicLibrary::Item>& items) = 0;
  virtual void mediaPickerDidCancel(MusicPickerController& picker) = 0;
};
