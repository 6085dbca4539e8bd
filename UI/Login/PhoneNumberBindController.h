// A placeholder for binding a phone number: one "back" button that closes it. Nothing opens it
// yet.
#pragma once

#include "UI/Common/Controllers/TabrinBoardController.h"

class PhoneNumberBindController : public TabrinBoardController {
  BASE_DECLARE_CLASS(PhoneNumberBindController)

 public:
  PhoneNumberBindController();
  ~PhoneNumberBindController() override;

  void viewDidLoad() override;
  void actionBack();
};
