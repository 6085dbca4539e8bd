// AdditionalNewsDelegate: the dig dialog hears which recommended news item was tapped.
#pragma once

#include <memory>

class DMNews;

class AdditionalNewsDelegate {
 public:
  virtual ~AdditionalNewsDelegate() = default;
  virtual void didSelectView(const std::shared_ptr<DMNews>& news) = 0;
};
