// The landscape message box of the full-screen player: emoticon toggle, text field and send
// button, with three states (0 closed, 1 keyboard, 2 emoticon picker) and the picker below.
#pragma once

#include "Platform/Kit/View.h"

class SendMessageBoxLanscape : public ui::View {
  BASE_DECLARE_CLASS(SendMessageBoxLanscape)

 public:
  SendMessageBoxLanscape();
  ~SendMessageBoxLanscape() override;

  void switchToState(int state);
  int getSendBoxState() const { return state_; }

 protected:
  int state_ = 0;
};
