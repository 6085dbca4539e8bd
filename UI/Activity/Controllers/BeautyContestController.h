// The older photo-contest screen: a boys tab ("男生", shown first) and a girls tab ("女生") over
// one page per gender (BeautyContestChildController, each made when first shown). Tapping the
// tab already selected changes nothing. Nothing opens this screen; it is registered by name and
// made with initWithActivity (by name: {"activity": DMActivity}).
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class ImageView;
class View;
}  // namespace ui
class BeautyContestChildController;
class DMActivity;
class TabrinButton;

class BeautyContestController : public TabrinContainerController {
  BASE_DECLARE_CLASS(BeautyContestController)

 public:
  static constexpr const char* kTitle = "fsdfs";
  static constexpr const char* kTopPicture = "fullrank_top_bg";
  static constexpr double kTopHeight = 30;

  BeautyContestController();
  ~BeautyContestController() override;

  void initWithActivity(std::shared_ptr<DMActivity> activity);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  ui::View* switchParentView() override;
  gfx::Rect switchViewArea() override;

  void showBoy(TabrinButton& sender);
  void showGirl(TabrinButton& sender);
  // Restyles the tabs after a tap on `tapped`; nothing when it is the selected one.
  void ddddd(TabrinButton& tapped);

  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  const std::shared_ptr<TabrinButton>& boyBtn() const { return boyBtn_; }
  const std::shared_ptr<TabrinButton>& girlBtn() const { return girlBtn_; }
  const std::shared_ptr<BeautyContestChildController>& boyController() const { return boyController_; }
  const std::shared_ptr<BeautyContestChildController>& girlController() const { return girlController_; }
  const std::shared_ptr<ui::View>& dataView() const { return dataView_; }

 private:
  std::shared_ptr<TabrinButton> makeTab(const gfx::Rect& frame, const std::string& title, bool boys);
  // The look of both tabs from their selected flags.
  void styleTabs();
  void show(std::shared_ptr<BeautyContestChildController>& child, int gender, TabrinButton& sender);

  std::shared_ptr<DMActivity> activity_;
  std::shared_ptr<TabrinButton> boyBtn_;
  std::shared_ptr<TabrinButton> girlBtn_;
  std::shared_ptr<BeautyContestChildController> boyController_;
  std::shared_ptr<BeautyContestChildController> girlController_;
  std::shared_ptr<ui::View> dataView_;
  std::shared_ptr<ui::ImageView> topBgView_;
};
