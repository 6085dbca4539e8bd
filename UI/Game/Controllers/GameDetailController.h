// GameDetailController: one fun test as a web page. The page asks the questions and hands the
// answer back through an "objc://<answer>" navigation; the screen then asks the server for the
// conclusion, tells every open screen that the test has been taken (700364), and opens the
// result screen when the conclusion arrives. Opened by name with {"game": DMGame}.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"

class DMGame;
class TabrinWebView;

class GameDetailController : public TabrinContainerController {
  BASE_DECLARE_CLASS(GameDetailController)

 public:
  static constexpr const char* kTitle = "趣味测试";

  GameDetailController();
  ~GameDetailController() override;
  void initWithGame(std::shared_ptr<DMGame> game);
  void initWithJS(const base::Value& argument) override;

  const std::shared_ptr<DMGame>& game() const { return game_; }
  const std::string& answer() const { return answer_; }

 private:
  std::shared_ptr<DMGame> game_;
  std::shared_ptr<TabrinWebView> contentView_;
  std::string answer_;
};
