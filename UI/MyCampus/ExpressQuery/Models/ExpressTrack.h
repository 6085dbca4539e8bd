// One scan record of a parcel as the parcel-query service lists it under "data": when
// ("time", "<date> <clock time>") and what happened ("context").
#pragma once

#include <string>

#include "TabrinFoundation/Mapper/VXMappedObject.h"

class ExpressTrack : public VXMappedObject {
  BASE_DECLARE_CLASS(ExpressTrack)

 public:
  std::string time;
  std::string context;

  // The time up to its first white space (the date); "" for no time.
  std::string dayString() const;

  const VXFieldTable& fieldTable() const override;
};
