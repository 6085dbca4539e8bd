// The weekly board of all schools: it asks for this week's ranking and the first photo-wall
// page once, when it is created; switching tabs never asks again. A failed ranking tells the
// user "数据请求失败"; its wall shows no school-mate count.
#pragma once

#include <string>

#include "UI/Rank/Controllers/BaseRankController.h"

class AllRankController : public BaseRankController {
  BASE_DECLARE_CLASS(AllRankController)

 public:
  static constexpr const char* kRankFailed = "数据请求失败";

  AllRankController();
  ~AllRankController() override;

  void didInit() override;
  void viewDidAppear(bool animated) override;
  void changPhote() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The board keeps no cache of its wall.
  std::string pathForPhotoWall() const { return std::string(); }

  static std::string rankURL();
  static std::string photoWallURL();
  static std::string photoWallURL(const std::string& before);
};
