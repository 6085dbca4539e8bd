// The master-and-disciple home: a container whose bar carries the back item and, on the right,
// the tabs "抢学妹" (the grab list) and "征途" (the journey) and the button "排行榜" (the
// leaderboard on the grab ranking). Opened from the home grid, or with a grab-board offer whose
// junior then tops the grab list. While it is anywhere on the stack, a tapped offer brings it
// back with the grab tab shown.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class GrabDiscipleController;
class MyJourneyController;

class MasterDiscipleController : public TabrinContainerController {
  BASE_DECLARE_CLASS(MasterDiscipleController)

 public:
  static constexpr int kGrabRankType = 5;

  MasterDiscipleController();
  explicit MasterDiscipleController(base::Value recommendUser);
  ~MasterDiscipleController() override;

  // {"recommendUser": offer} opens it with the offer; anything else opens the plain screen.
  void initWithJS(const base::Value& argument) override;
  void initWithRecommendUser(base::Value recommendUser) { recommendUser_ = std::move(recommendUser); }
  const base::Value& recommendUser() const { return recommendUser_; }

  // Guests (bit 1) and users of school group "0" (bit 2) are refused.
  unsigned needCondition() const override { return 3; }

  void setUpTabrinContainer() override;
  void actionRank();
  bool handleMessage(int type, int result, base::Value arg) override;

  const std::shared_ptr<GrabDiscipleController>& grabController() const { return grabController_; }
  const std::shared_ptr<MyJourneyController>& journeyController() const { return journeyController_; }

 private:
  base::Value recommendUser_;
  std::shared_ptr<GrabDiscipleController> grabController_;
  std::shared_ptr<MyJourneyController> journeyController_;
};
