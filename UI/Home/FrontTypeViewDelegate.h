// The data source and listener of the home's bar of front types (the home screen).
#pragma once

#include <optional>
#include <string>

class FrontTypeViewDelegate {
 public:
  virtual ~FrontTypeViewDelegate() = default;
  virtual void didSelectFrontTypeAtIndex(int index) = 0;
  virtual int numberOfFrontTypes() = 0;
  // No title (nil) for an index whose front type is unknown.
  virtual std::optional<std::string> frontTypeTitleAtIndex(int index) = 0;
};
