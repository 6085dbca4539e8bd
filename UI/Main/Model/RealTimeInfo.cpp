#include "UI/Main/Model/RealTimeInfo.h"

BASE_REGISTER_CLASS(RealTimeInfo, base::Object)

// Written out so that making one does not first clear all of it (as the value initialisation of
// a class without one does): a page makes these by the hundred.
RealTimeInfo::RealTimeInfo() {}

std::shared_ptr<RealTimeInfo> RealTimeInfo::copy() const {
  auto info = base::make<RealTimeInfo>();
  info->commendation_count = commendation_count;
  info->comment_count = comment_count;
  info->share_count = share_count;
  info->commendation_flag = commendation_flag;
  info->share_flag = share_flag;
  return info;
}
