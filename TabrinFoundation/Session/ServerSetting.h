// The server's switches for this device, from the server-setting reply ("sysSettingInfo.setting")
// and kept in the per-device record: how many accounts may log in on one device within a
// counting period, how long that period is, and whether the main pages are combined.
//
// Dictionary form (as the server sends it and as the record stores it): "1" the account limit
// (integer), "2" true when the main pages are NOT combined (boolean), "3" the period in
// milliseconds (double). A fresh record holds 0, false and 0; a dictionary without "2" combines
// the pages.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class ServerSetting : public base::Object {
  BASE_DECLARE_CLASS(ServerSetting)

 public:
  int maxUserCountPerDid = 0;
  bool combineMainPage = false;
  double didStatisticsExpireTime = 0;

  // Reads the dictionary form; a value that is not a dictionary changes nothing.
  void convertFromDictionary(const base::Value& dictionary);
  base::Value dictionary() const;
  std::string debugDescription() const;
};
