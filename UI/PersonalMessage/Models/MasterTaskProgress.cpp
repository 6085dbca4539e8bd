/*
 * Turns the server's counts into a ratio from 0 to 1, then uses that ratio as a whole percentage
 * to pick the tip.
 */
#include "UI/PersonalMessage/Models/MasterTaskProgress.h"

#include <algorithm>

#include "Platform/Base/Format.h"

BASE_REGISTER_CLASS(MasterTaskProgress, base::Object)

MasterTaskProgress::MasterTaskProgress() = default;
MasterTaskProgress::~MasterTaskProgress() = default;

void MasterTaskProgress::convertFromServrDic(const base::Value& dic) {
  if (!dic.isDictionary()) return;
  messages_ = dic["messages"];
  rCount_ = dic["r_count"].intValue();
  uCount_ = dic["u_count"].intValue();
  rCountSys_ = dic["r_count_sys"].intValue();
  uCountSys_ = dic["u_count_sys"].intValue();
  remainTime_ = dic["remain_time"].stringValue();
  complete_ = dic["complete"].stringValue();
  const int sum = rCountSys_ + uCountSys_;
  if (sum <= 0) {
    ratio_ = 0;
    return;
  }
  // Each side is capped at its own target, so extra replies on one side cannot stand in for the
  // other: 5 of 3 and 1 of 3 give 4/6.
  const double done = std::min(rCount_, rCountSys_) + std::min(uCount_, uCountSys_);
  ratio_ = std::clamp(done / sum, 0.0, 1.0);
}

std::string MasterTaskProgress::getMessage() const {
  if (!messages_.isDictionary()) return {};
  // A ratio of 4/6 looks up the key "67".
  const base::Value tip = messages_[base::format("%.0f", ratio_ * 100)];
  return tip.isString() ? tip.stringValue() : std::string();
}
