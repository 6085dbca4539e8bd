/*
 * Holds the fixed carrier table and turns it into ExpressType objects, whose three strings stay
 * unchanged after construction.
 */
#include "UI/MyCampus/ExpressQuery/Models/ExpressType.h"

#include <utility>

ExpressType::ExpressType(std::string name, std::string code, std::string icon)
    : name_(std::move(name)), code_(std::move(code)), icon_(std::move(icon)) {}

std::vector<std::shared_ptr<ExpressType>> ExpressType::allTypes() {
  static const char* const kTypes[][3] = {
      {"EMS", "ems", "EMS"},
      {"汇通快递", "huitongkuaidi", "汇通"},
      {"申通快递", "shentong", "申通"},
      {"顺丰快递", "shunfeng", "顺丰"},
      {"圆通快递", "yuantong", "圆通"},
      {"韵达快递", "yunda", "韵达"},
      {"中通快递", "zhongtong", "中通"},
  };
  // Each call makes new objects, so the same carrier from two calls differs by pointer; compare
  // code() instead.
  std::vector<std::shared_ptr<ExpressType>> types;
  for (const auto& t : kTypes) types.push_back(std::make_shared<ExpressType>(t[0], t[1], t[2]));
  return types;
}
