// The owner of a paged attachment strip hears of taps on its add cell.
#pragma once

class PageScanAndAddViewDelgate {
 public:
  virtual ~PageScanAndAddViewDelgate() = default;
  virtual void openCameral() = 0;
};
