// The live counters of a post or feed item, as texts named after the server's keys.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"

class RealTimeInfo : public base::Object {
  BASE_DECLARE_CLASS(RealTimeInfo)

 public:
  RealTimeInfo();

  std::string commendation_count;
  std::string comment_count;
  std::string share_count;
  std::string commendation_flag;
  std::string share_flag;

  // A new record with the same five values.
  std::shared_ptr<RealTimeInfo> copy() const;
};
