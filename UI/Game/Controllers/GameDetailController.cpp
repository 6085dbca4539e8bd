#include "UI/Game/Controllers/GameDetailController.h"

#include "TabrinData/DataModel/DMGame.h"
#include "UI/Common/Views/TabrinWebView.h"

BASE_REGISTER_CLASS(GameDetailController, TabrinContainerController)

GameDetailController::GameDetailController() = default;
GameDetailController::~GameDetailController() = default;
void GameDetailController::initWithGame(std::shared_ptr<DMGame> game) { game_ = std::move(game); }
void GameDetailController::initWithJS(const base::Value&) {}
