// The weekly board of the user's own school: it asks for the ranking and the first wall page
// each time it is about to appear (the request engine does not send a GET twice while the same
// one is in flight), and shows how many school-mates the user has when the profile knows it.
// A failed ranking shows nothing of its own.
#pragma once

#include <string>

#include "UI/Rank/Controllers/BaseRankController.h"

class OwnSchoolRankController : public BaseRankController {
  BASE_DECLARE_CLASS(OwnSchoolRankController)

 public:
  OwnSchoolRankController();
  ~OwnSchoolRankController() override;

  void viewWillAppear(bool animated) override;
  void changPhote() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  static std::string rankURL();
  static std::string photoWallURL();
  static std::string photoWallURL(const std::string& before);

 private:
  void updateSchoolMateLabel();
};
