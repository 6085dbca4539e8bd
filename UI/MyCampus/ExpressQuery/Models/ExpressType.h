// One parcel carrier of the query screen's list: the name people see, the carrier code the
// parcel-query service knows it by, and the picture shown beside the name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"

class ExpressType : public base::Object {
 public:
  ExpressType(std::string name, std::string code, std::string icon);

  const std::string& name() const { return name_; }
  const std::string& code() const { return code_; }
  const std::string& icon() const { return icon_; }

  // The seven carriers, in list order.
  static std::vector<std::shared_ptr<ExpressType>> allTypes();

 private:
  std::string name_;
  std::string code_;
  std::string icon_;
};
