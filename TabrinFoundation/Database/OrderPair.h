// One ordering term of a table-object search: a column and "ASC" or "DESC".
#pragma once

#include <string>

#include "Platform/Base/Object.h"

class OrderPair : public base::Object {
 public:
  // ascending YES gives "ASC", NO gives "DESC".
  OrderPair(std::string key, bool ascending)
      : key_(std::move(key)), order_(ascending ? "ASC" : "DESC") {}

  const std::string& key() const { return key_; }
  const std::string& order() const { return order_; }

 private:
  std::string key_;
  std::string order_;
};
