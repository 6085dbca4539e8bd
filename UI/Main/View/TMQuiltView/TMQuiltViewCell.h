// The base of the cells of a quilt (waterfall) view: a plain view with the pool it returns to
// when it scrolls out, a selected flag the quilt sets on a touch, and the option flags its
// picture requests carry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Kit/View.h"

class TMQuiltViewCell : public ui::View {
  BASE_DECLARE_CLASS(TMQuiltViewCell)

 public:
  // The image loader's flag that looks its disk cache up off the main thread.
  static constexpr std::int32_t kDefaultImageCacheOptions = 16;

  TMQuiltViewCell();
  explicit TMQuiltViewCell(std::string reuseIdentifier);
  ~TMQuiltViewCell() override;

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  bool selected() const { return selected_; }
  virtual void setSelected(bool selected) { selected_ = selected; }
  std::int32_t imageCacheOptions() const { return imageCacheOptions_; }
  void setImageCacheOptions(std::int32_t options) { imageCacheOptions_ = options; }

 private:
  bool selected_ = false;
  std::string reuseIdentifier_;
  std::int32_t imageCacheOptions_ = kDefaultImageCacheOptions;
};
