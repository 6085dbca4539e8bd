// AdditionalEntertainmentDelegate: the dig dialog hears which recommended entertainment item
// was tapped.
#pragma once

#include <memory>

class DMNews;

class AdditionalEntertainmentDelegate {
 public:
  virtual ~AdditionalEntertainmentDelegate() = default;
  virtual void tapView(const std::shared_ptr<DMNews>& news) = 0;
};
