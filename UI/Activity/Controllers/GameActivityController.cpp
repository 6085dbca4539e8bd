/*
 * Points the inherited activity detail screen at the game page and titles it with the activity's
 * name when there is an activity.
 */
#include "UI/Activity/Controllers/GameActivityController.h"

#include "TabrinData/DataModel/DMActivity.h"

BASE_REGISTER_CLASS(GameActivityController, MajorActivityDetailController)

GameActivityController::GameActivityController() { setRequestMsgType(kGamePage); }
GameActivityController::~GameActivityController() = default;

void GameActivityController::initWithJS(const base::Value& argument) {
  MajorActivityDetailController::initWithJS(argument);
  initWithGameActivity(activity());
}

void GameActivityController::initWithGameActivity(std::shared_ptr<DMActivity> activity) {
  initWithActivityData(activity);
  // Set again after the base initialiser, so the game page stays selected whatever that call
  // chose.
  setRequestMsgType(kGamePage);
  if (activity) setTitle(activity->name.description());
}
