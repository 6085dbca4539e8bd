#include "UI/Game/Controllers/GameTestShareController.h"

#include "TabrinData/DataModel/DMGame.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Game/Views/GameTestSendBox.h"

BASE_REGISTER_CLASS(GameTestShareController, TabrinContainerController)

GameTestShareController::GameTestShareController() = default;
GameTestShareController::~GameTestShareController() = default;
void GameTestShareController::initWithGameTest(std::shared_ptr<DMGame> game) { game_ = std::move(game); }
void GameTestShareController::frameUpOffset(float, bool) {}
void GameTestShareController::resetFrame() {}
void GameTestShareController::openCamera(const std::string&) {}
void GameTestShareController::openSyncFile() {}
void GameTestShareController::openMusic() {}
void GameTestShareController::openPushToTallk() {}
void GameTestShareController::passSyncFile(const std::string&, int, float) {}
void GameTestShareController::sendMessage(const std::string&) {}
void GameTestShareController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {}
