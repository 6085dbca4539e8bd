// A bare screen that accepts upright portrait only.
#pragma once

#include "Platform/Kit/ViewController.h"

class MsgContentController : public ui::ViewController {
  BASE_DECLARE_CLASS(MsgContentController)

 public:
  MsgContentController();
  ~MsgContentController() override;

  bool shouldAutorotateToInterfaceOrientation(int orientation) const {
    return orientation == ui::kInterfaceOrientationPortrait;
  }
};
