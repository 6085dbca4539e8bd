// GameTestListController "更多测试": the whole list of fun tests, starting with the tests the
// home already has and paging further back. Choosing a test does not open it: the choice goes
// back to the home (its delegate), which shows it as its current test, and the list closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMGame;

class GameTestListControllerDelegate {
 public:
  virtual ~GameTestListControllerDelegate() = default;
  virtual void changeGameMainpage(const std::shared_ptr<DMGame>& game, int replaceIndex) = 0;
};

class GameTestListController : public TabrinContainerController,
                               public LoadMoreTableFooterDelegate,
                               public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(GameTestListController)

 public:
  static constexpr const char* kTitle = "更多测试";

  GameTestListController();
  ~GameTestListController() override;
  void initWithGameArr(std::vector<std::shared_ptr<DMGame>> games, std::string before);

  // Held weakly.
  void setDelegate(const std::shared_ptr<GameTestListControllerDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<GameTestListControllerDelegate> delegate() const { return delegate_.lock(); }

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const std::vector<std::shared_ptr<DMGame>>& gameArr() const { return gameArr_; }
  const std::string& before() const { return before_; }

 private:
  std::weak_ptr<GameTestListControllerDelegate> delegate_;
  std::vector<std::shared_ptr<DMGame>> gameArr_;
  std::string before_;  // empty: no further page
};
