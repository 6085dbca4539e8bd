// A tile of the catch-ball waterfall: the home feed's post tile (picture, title, the ball mark
// with the lucky number when it may be shown, the newcomer mark, the footer), pooled under its
// own identifier.
#pragma once

#include <memory>
#include <string>

#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

class XiuQiuViewCell : public TMPhotoQuiltViewCell {
  BASE_DECLARE_CLASS(XiuQiuViewCell)

 public:
  static constexpr const char* kReuseIdentifier = "XiuQiuCell";

  XiuQiuViewCell();
  explicit XiuQiuViewCell(std::string reuseIdentifier);
  ~XiuQiuViewCell() override;
  static std::shared_ptr<XiuQiuViewCell> create(std::string reuseIdentifier = kReuseIdentifier);
};
