// The ball game's entry screen "牵Ta手": a drawn map with four balls, each named under it (the
// name takes taps as the ball does) — throw (asks the server for the lucky range, then opens the
// ball editor), catch (the catch-ball waterfall), hold hands (the hand-holding list) and admire
// (the couple-post ranking) — and "攻略", the game's rules page. Opened by name with {} from the home grid's component 33 and an activity page.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class Button;
class ImageView;
class View;
}  // namespace ui

class XiuqiuMapController : public TabrinContainerController {
  BASE_DECLARE_CLASS(XiuqiuMapController)

 public:
  static constexpr const char* kTitle = "牵Ta手";
  static constexpr const char* kHelpItemTitle = "攻略";
  static constexpr const char* kHelpTitleFormat = "%@秘籍";
  static constexpr const char* kHelpPage = "/rules/ball.html";
  static constexpr const char* kRangePath = "/myspace/word?type=2";  // after the user id
  static constexpr double kMapWidth = 277;
  static constexpr double kMapHeight = 379;
  // The balls' names, shown under them.
  static constexpr const char* kSendTitle = "抛绣球";
  static constexpr const char* kGrapTitle = "接绣球";
  static constexpr const char* kBreakTitle = "合绣球";
  static constexpr const char* kRankTitle = "赏绣球";
  static constexpr double kCaptionWidth = 56;
  // The screens the map's balls open, by class name.
  static constexpr const char* kWaterfallScreen = "XiuqiuMainController";
  static constexpr const char* kBreakListScreen = "BreakPageController";
  static constexpr const char* kRankScreen = "CouplePostRankController";

  XiuqiuMapController();
  ~XiuqiuMapController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  // 700609, the range reply; every other type is left to other screens.
  bool handleMessage(int type, int result, base::Value arg) override;

  void openSendBoll();
  void openGrapBoll();
  void openBreak();
  void openRank();
  void openHelp();

  ui::View* mapView() const { return mapView_.get(); }
  ui::ImageView* mapImage() const { return mapImage_.get(); }
  ui::Button* sendButton() const { return sendButton_.get(); }
  ui::Button* breakButton() const { return breakButton_.get(); }
  ui::Button* grapButton() const { return grapButton_.get(); }
  ui::Button* rankButton() const { return rankButton_.get(); }

 private:
  // A ball on the map with its name under it.
  std::shared_ptr<ui::Button> mapButton(const char* picture, const char* title, const gfx::Rect& frame,
                                        void (XiuqiuMapController::*action)());

  std::shared_ptr<ui::View> mapView_;
  std::shared_ptr<ui::ImageView> mapImage_;
  std::shared_ptr<ui::Button> sendButton_;
  std::shared_ptr<ui::Button> breakButton_;
  std::shared_ptr<ui::Button> grapButton_;
  std::shared_ptr<ui::Button> rankButton_;
};
