// MajorActivityResultController: an activity's result page ("result.html" of the folder named
// by the result page post of the student's school group, 700261). It keeps the bridge of
// MajorActivityDetailController.
#pragma once

#include "UI/Activity/Controllers/MajorActivityDetailController.h"

class MajorActivityResultController : public MajorActivityDetailController {
  BASE_DECLARE_CLASS(MajorActivityResultController)

 public:
  MajorActivityResultController();
  ~MajorActivityResultController() override;

  void requestActivityDetail() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void requestDataWithURL(const std::string& folder) override;
};
