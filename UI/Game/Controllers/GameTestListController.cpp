#include "UI/Game/Controllers/GameTestListController.h"

#include "TabrinData/DataModel/DMGame.h"

BASE_REGISTER_CLASS(GameTestListController, TabrinContainerController)

GameTestListController::GameTestListController() = default;
GameTestListController::~GameTestListController() = default;
void GameTestListController::initWithGameArr(std::vector<std::shared_ptr<DMGame>> games, std::string before) {
  gameArr_ = std::move(games);
  before_ = std::move(before);
}
void GameTestListController::viewDidLoadWithMaxSize(const gfx::Size&) {}
void GameTestListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {}
