// Uploads the voice introduction of one's own space (700100): the cover upload's write with
// the "audio" URL. The argument is the recording's local path.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandle/WallPageHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class UploadStudentAudioHandler : public WallPageHandler {
  BASE_DECLARE_CLASS(UploadStudentAudioHandler)

 public:
  static constexpr int kMessage = ::kTaskMsgUploadStudentAudio;

  UploadStudentAudioHandler();
};
