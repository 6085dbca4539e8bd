/*
 * Registers AudioControl as a class derived from VoiceControl.
 */
#include "UI/Main/View/AudioControl.h"

BASE_REGISTER_CLASS(AudioControl, VoiceControl)
