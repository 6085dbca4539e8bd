// The weekly popularity screen: two tabs on the bar's right, all schools first (selected when
// the screen loads), then the user's own school. Both boards are made when the screen loads and
// live as long as it does; each tab item owns its board.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"

class AllRankController;
class OwnSchoolRankController;

class RankContainerController : public TabrinContainerController {
  BASE_DECLARE_CLASS(RankContainerController)

 public:
  RankContainerController();
  ~RankContainerController() override;

  void setUpTabrinContainer() override;

  AllRankController* allRankController() const { return allRankController_.lock().get(); }
  OwnSchoolRankController* ownSchoolRankController() const { return ownSchoolRankController_.lock().get(); }

 private:
  std::weak_ptr<AllRankController> allRankController_;
  std::weak_ptr<OwnSchoolRankController> ownSchoolRankController_;
};
