// The switches the server sets for every installation: how many accounts may sign in on one
// device, whether the home page runs combined (no featured tab, posts reviewed), and how long
// the device's account history counts. Built from the server's dictionary, keyed "1", "2" and
// "3"; key "2" carries the opposite sense of combineMainPage (true there: separate pages).
// A record is not changed once it is in use: each answer of the server makes a new one.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class ServerSetting : public base::Object {
 public:
  int maxUserCountPerDid = 0;
  bool combineMainPage = false;
  double didStatisticsExpireTime = 0;  // milliseconds

  // A nil dictionary (or any non-dictionary) changes nothing; otherwise a missing key reads as 0, false (so a
  // missing "2" gives combineMainPage true) and 0.0.
  void convertFromDictionary(const base::Value& dic);
  // The server's form: "1" integer, "2" NOT combineMainPage, "3" double.
  base::Value dictionary() const;
  // Three lines: the count, the switch (0/1) and the period.
  std::string debugDescription() const;
};
