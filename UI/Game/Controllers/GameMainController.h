// GameMainController "趣味测试": the home of the fun tests. It asks for the first page of tests,
// shows one of them large (cover, title, how many took it, "立即测试") and up to two recommended
// tests below, and rotates through the page so that tests the user has taken are skipped.
// "more" opens the whole list, which hands a chosen test back as the current one. Opened by
// name without arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Game/Controllers/GameTestListController.h"

namespace gfx {
class Color;
}  // namespace gfx
namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class TableView;
class View;
}  // namespace ui
class DMGame;

class GameMainController : public TabrinContainerController, public GameTestListControllerDelegate {
  BASE_DECLARE_CLASS(GameMainController)

 public:
  static constexpr const char* kTitle = "趣味测试";
  static constexpr const char* kListFailed = "数据请求失败";
  static constexpr const char* kStartTitle = "立即测试   ";
  static constexpr const char* kRecommendTitle = "推荐测试";
  // The tan of the fun tests' section titles (推荐测试, 测友评论), deep enough for the page ground.
  static gfx::Color sectionTitleColour();

  // Where the random first test and the random replacement row come from (uniform 32-bit),
  // for every home: tests put a fixed series in place; null restores the system's.
  using RandomSource = std::function<std::uint32_t()>;
  static void setRandomSource(RandomSource source);

  GameMainController();
  ~GameMainController() override;

  void setUpTabrinContainer() override;
  // Asks for the first page and builds the views.
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The large block from currentGameTest().
  void refreshCurrentGameTestView();
  // The test page of the current test; the whole list.
  void startTest();
  void showGameTestList();
  // The first test not yet taken going forward cyclically from `start`, never reaching `end`;
  // `start` itself when every test up to `end` is taken (start == end: the whole page once).
  int nextRecommendIndexFrom(int start, int end, int count) const;
  // The current test (kept when `keep`, else the next one not taken) and the rows after it.
  void displayNextGroup(bool keep);
  // A test chosen in the whole list becomes current; row `replaceIndex` takes a random test.
  void changeGameMainpage(const std::shared_ptr<DMGame>& game, int replaceIndex) override;
  // The count text under the start button: "" for none or 0, "（已测 999+人）" above 999.
  static std::string countText(const std::string& count);

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // The tapped test becomes current, with the rows rebuilt after it.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<DMGame>>& gameArr() const { return gameArr_; }
  const std::string& before() const { return before_; }
  // Never null: an empty test until the first page arrives.
  const std::shared_ptr<DMGame>& currentGameTest() const { return currentGameTest_; }
  const std::vector<std::shared_ptr<DMGame>>& showArr() const { return showArr_; }
  int nextShowOffset() const { return nextShowOffset_; }

  const std::shared_ptr<ui::View>& clipView() const { return clipView_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::View>& topView() const { return topView_; }
  const std::shared_ptr<ui::ImageView>& coverView() const { return coverView_; }
  const std::shared_ptr<ui::Label>& contentLb() const { return contentLb_; }
  const std::shared_ptr<ui::Button>& actionBtn() const { return actionBtn_; }
  const std::shared_ptr<ui::Label>& subTitle() const { return subTitle_; }
  const std::shared_ptr<ui::TableView>& recommendTB() const { return recommendTB_; }
  const std::shared_ptr<ui::Button>& moreBtn() const { return moreBtn_; }

 private:
  static std::uint32_t nextRandom();
  std::shared_ptr<ui::View> recommendHeader();

  std::vector<std::shared_ptr<DMGame>> gameArr_;
  std::string before_;
  std::shared_ptr<DMGame> currentGameTest_;
  std::vector<std::shared_ptr<DMGame>> showArr_;
  int nextShowOffset_ = 0;

  std::shared_ptr<ui::View> clipView_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::View> topView_;
  std::shared_ptr<ui::ImageView> coverView_;
  std::shared_ptr<ui::Label> contentLb_;
  std::shared_ptr<ui::Button> actionBtn_;
  std::shared_ptr<ui::Label> subTitle_;
  std::shared_ptr<ui::TableView> recommendTB_;
  std::shared_ptr<ui::Button> moreBtn_;
};
