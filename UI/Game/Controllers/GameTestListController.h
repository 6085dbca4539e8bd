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

// A page of tests as the server sends it: {"myspace": {"before", "messages": [posts]}}.
struct FunTestPage {
  std::string before;  // "" on the last page
  std::vector<std::shared_ptr<DMGame>> games;
};

class GameTestListController : public TabrinContainerController,
                               public LoadMoreTableFooterDelegate,
                               public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(GameTestListController)

 public:
  static constexpr const char* kTitle = "更多测试";
  static constexpr double kRefusedLoadMoreDelay = 1.0;

  // The home's first page and the list's further pages are read alike.
  static FunTestPage readPage(const base::Value& reply);

  GameTestListController();
  ~GameTestListController() override;
  void initWithGameArr(std::vector<std::shared_ptr<DMGame>> games, std::string before);

  // Held weakly.
  void setDelegate(const std::shared_ptr<GameTestListControllerDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<GameTestListControllerDelegate> delegate() const { return delegate_.lock(); }

  void setUpTabrinContainer() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  // The page before `before()`.
  void getMore();

  // One section of one row per test.
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForFooterInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, std::size_t section) override;
  // Hands the test back to the home as its current test and closes the list.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<DMGame>>& gameArr() const { return gameArr_; }
  const std::string& before() const { return before_; }

 private:
  std::weak_ptr<GameTestListControllerDelegate> delegate_;
  std::vector<std::shared_ptr<DMGame>> gameArr_;
  std::string before_;  // empty: no further page
};
