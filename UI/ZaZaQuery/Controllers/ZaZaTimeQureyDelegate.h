// What the campus-card date form tells its parent screen: search the days it was given
// ("yyyy-MM-dd", start then end).
#pragma once

#include <string>

class ZaZaTimeQureyDelegate {
 public:
  virtual ~ZaZaTimeQureyDelegate() = default;
  virtual void searchStart(const std::string& start, const std::string& end) = 0;
};
