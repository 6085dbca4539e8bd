/*
 * Converts the settings to and from their dictionary form and prints them for debugging.
 */
#include "TabrinFoundation/Session/ServerSetting.h"

#include "Platform/Base/Format.h"

BASE_REGISTER_CLASS(ServerSetting, base::Object)

void ServerSetting::convertFromDictionary(const base::Value& dictionary) {
  if (!dictionary.isDictionary()) return;
  // Fields are assigned without checking for their keys, so a partial dictionary does not merge
  // with earlier values.
  maxUserCountPerDid = dictionary["1"].intValue();
  // A missing "2" reads as NO, so the pages are combined.
  combineMainPage = !dictionary["2"].boolValue();
  didStatisticsExpireTime = dictionary["3"].doubleValue();
}

base::Value ServerSetting::dictionary() const {
  // The flag is negated again here: true is stored as false under "2" and reads back as true.
  return base::Value::dictionary({{"1", base::Value(maxUserCountPerDid)},
                                  {"2", base::Value(!combineMainPage)},
                                  {"3", base::Value(didStatisticsExpireTime)}});
}

std::string ServerSetting::debugDescription() const {
  return base::format("maxUserCountPerDid : %d \n", maxUserCountPerDid) +
         base::format("combineMainPage : %d \n", combineMainPage ? 1 : 0) +
         base::format("didStatisticsExpireTime : %f \n", didStatisticsExpireTime);
}
