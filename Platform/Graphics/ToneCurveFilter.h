// gfx::ToneCurveFilter: maps each colour channel through its own curve and then through the
// curve of all three (ToneCurveFile), alpha kept. A curve file that is missing or refused
// leaves the filter mapping every value to itself (logged).
#pragma once

#include <string>

#include "Platform/Graphics/ImageFilter.h"
#include "Platform/Graphics/ToneCurveFile.h"

namespace gfx {

class ToneCurveFilter : public ImageFilter {
 public:
  ToneCurveFilter();
  explicit ToneCurveFilter(const ToneCurveFile& curves);
  ~ToneCurveFilter() override;

  // Reads the bundled resource "<name>.acv".
  static std::shared_ptr<ToneCurveFilter> named(const std::string& name);
  static std::shared_ptr<ToneCurveFilter> fromFile(const std::string& path);

  void setCurves(const ToneCurveFile& curves);
  // The resulting table of one channel (red 0, green 1, blue 2).
  const ToneCurveFile::Table& channelTable(int channel) const;

 protected:
  ImagePtr render(const ImagePtr& input) const override;

 private:
  std::array<ToneCurveFile::Table, 3> tables_{};
};

}  // namespace gfx
