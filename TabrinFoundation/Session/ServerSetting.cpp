#include "TabrinFoundation/Session/ServerSetting.h"

#include "Platform/Base/Format.h"

namespace {

std::string key(int number) { return base::format("%d", number); }

}  // namespace

void ServerSetting::convertFromDictionary(const base::Value& dic) {
  // Anything but a dictionary counts as none (a stray value must not reset the switches).
  if (!dic.isDictionary()) return;
  maxUserCountPerDid = dic[key(1)].intValue();
  combineMainPage = !dic[key(2)].boolValue();
  didStatisticsExpireTime = dic[key(3)].doubleValue();
}

base::Value ServerSetting::dictionary() const {
  return base::Value::dictionary({
      {key(1), base::Value(maxUserCountPerDid)},
      {key(2), base::Value(!combineMainPage)},
      {key(3), base::Value(didStatisticsExpireTime)},
  });
}

std::string ServerSetting::debugDescription() const {
  return base::format("maxUserCountPerDid : %d \n", maxUserCountPerDid) +
         base::format("combineMainPage : %d \n", combineMainPage ? 1 : 0) +
         base::format("didStatisticsExpireTime : %f \n", didStatisticsExpireTime);
}
