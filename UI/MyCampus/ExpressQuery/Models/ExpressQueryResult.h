// The parcel-query service's answer: the waybill ("nu"), the carrier ("com"), the status text
// shown when there are no scan records ("message"), the codes "status" and "state", the time
// of the last update and the scan records under "data", in the answer's order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TabrinFoundation/Mapper/VXMappedObject.h"

class ExpressTrack;

class ExpressQueryResult : public VXMappedObject {
  BASE_DECLARE_CLASS(ExpressQueryResult)

 public:
  std::string nu;
  std::string message;
  std::string com;
  std::string updatetime;
  int status = 0;
  std::vector<std::shared_ptr<ExpressTrack>> data;
  int state = 0;

  // The line shown without scan records: "参数错误" without a message, the part after the
  // first full-width colon when the message has one, else the message.
  std::string statusText() const;

  const VXFieldTable& fieldTable() const override;
  const base::Class* elementClassInArrayWithKey(const std::string& key) const override;
};
