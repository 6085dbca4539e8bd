// A VoiceControl by another name; it adds nothing.
#pragma once

#include "UI/Main/View/VoiceControl.h"

class AudioControl : public VoiceControl {
  BASE_DECLARE_CLASS(AudioControl)

 public:
  using VoiceControl::VoiceControl;
};
