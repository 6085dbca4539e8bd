// SingerDetailJSWapperController: the contestant page as a web page opens it through the script
// bridge, by class name with {"user_id", "activity_id"}. It adds nothing to the page.
#pragma once

#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"

class SingerDetailJSWapperController : public SingerDetailViewController {
  BASE_DECLARE_CLASS(SingerDetailJSWapperController)

 public:
  SingerDetailJSWapperController();
  ~SingerDetailJSWapperController() override;
};
