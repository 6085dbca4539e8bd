// The journey page of the master-and-disciple container: the user's conquest tasks in three
// tabs by status, read from the local store, with counts, paging and the task rows.
#pragma once

#include <memory>

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class MyJourneyController : public BaseTabrinController, public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(MyJourneyController)

 public:
  MyJourneyController();
  ~MyJourneyController() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
};
