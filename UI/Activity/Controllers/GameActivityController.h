// GameActivityController: an activity's game page ("game.html", page post 1711), for a
// logged-in user, titled with the activity's name. Page links open it by class name with an
// activity dictionary in server form.
#pragma once

#include "UI/Activity/Controllers/MajorActivityDetailController.h"

class GameActivityController : public MajorActivityDetailController {
  BASE_DECLARE_CLASS(GameActivityController)

 public:
  GameActivityController();
  ~GameActivityController() override;

  unsigned needCondition() const override { return 1; }
  void initWithJS(const base::Value& argument) override;
  void initWithGameActivity(std::shared_ptr<DMActivity> activity);
};
