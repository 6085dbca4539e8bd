// The groups home: a screen titled "小组" with a four-segment switch under its bar and, under
// the switch, one of its four pages (popular, nearby, categories, mine). The pages are made
// with the screen, live as long as it does and are never remade on switching; each builds its
// view when first shown. A guest may look at every page but "我的+", which sends him to the
// login instead. The bar's search button opens the search by name.
#pragma once

#include <array>
#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/ImageSegmentedControl.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
class View;
}  // namespace ui

class TeamContainerController : public TabrinContainerController,
                                public ImageSegmentedControlDelegate {
  BASE_DECLARE_CLASS(TeamContainerController)

 public:
  static constexpr int kPageCount = 4;
  static constexpr int kMinePage = 3;

  TeamContainerController();
  ~TeamContainerController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  ui::View* switchParentView() override;
  gfx::Rect switchViewArea() override;

  // The switch's look: background, separator and the four segment buttons.
  void setupSegmentedControl();
  // A segment button: the background for highlighted and selected, the icon for every state,
  // the title light grey normally and white when highlighted or selected, system font 13.
  static std::shared_ptr<ui::Button> createSegmentButton(const std::shared_ptr<gfx::Image>& background,
                                                         const std::shared_ptr<gfx::Image>& icon,
                                                         const std::string& title);
  // Makes the four pages and shows the popular one.
  void initKindsController();
  // The switch's value change: shows the page of the selected segment ("我的+" only for
  // accounts; a guest is sent to the login and stays where he is).
  void segmentedViewController(ui::Control& sender);
  // A guest is sent to the login (700050 with the screen).
  void GuestLogin();
  // Opens the search by name.
  void actionSearch();

  bool segmentedControlShouldSelectSegment(ImageSegmentedControl& control, int index) override;

  const std::shared_ptr<ImageSegmentedControl>& segmentedControl() const { return segmentedControl_; }
  const std::shared_ptr<ui::View>& switchView() const { return switchView_; }
  const std::shared_ptr<ui::Button>& searchButton() const { return searchButton_; }
  // The page of a segment (null before the view loaded or out of range).
  std::shared_ptr<ui::ViewController> page(int index) const;

 private:
  std::shared_ptr<ImageSegmentedControl> segmentedControl_;
  std::shared_ptr<ui::View> switchView_;
  std::shared_ptr<ui::Button> searchButton_;
  // hotTeamController, nearbyController, searchController, myTeamController.
  std::array<std::shared_ptr<ui::ViewController>, kPageCount> pages_;
};
