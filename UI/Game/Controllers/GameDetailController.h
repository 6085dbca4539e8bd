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

  void setUpTabrinContainer() override;
  // The web view over the panel, loading the test's own address.
  void viewDidLoad() override;
  std::shared_ptr<ui::WebView> currentWebView() const override;
  // The page's answer: kept, sent for its conclusion, and told to every screen (700364).
  void handleJSClickEvent(const std::shared_ptr<ui::WebView>& webView, const std::string& command,
                          const std::shared_ptr<BaseViewController>& controller) override;
  // The conclusion of the kept answer (700355).
  void getGameTestResult();
  // The conclusion opens the result screen; the reply stays unclaimed for older screens.
  bool handleMessage(int type, int result, base::Value arg) override;

  const std::shared_ptr<DMGame>& game() const { return game_; }
  const std::string& answer() const { return answer_; }
  const std::shared_ptr<TabrinWebView>& webView() const { return contentView_; }

 private:
  std::shared_ptr<DMGame> game_;
  std::shared_ptr<TabrinWebView> contentView_;
  std::string answer_;
  std::string pendingConclusion_;  // the conclusion asked for and not yet answered

  std::string conclusionURL(const std::string& answer) const;
};
