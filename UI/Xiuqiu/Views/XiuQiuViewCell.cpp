/*
 * Adds only a class name and a default reuse identifier to the inherited tile; the default
 * constructor and create() both fall back on kReuseIdentifier.
 */
#include "UI/Xiuqiu/Views/XiuQiuViewCell.h"

#include <utility>

BASE_REGISTER_CLASS(XiuQiuViewCell, TMPhotoQuiltViewCell)

XiuQiuViewCell::XiuQiuViewCell() : XiuQiuViewCell(std::string(kReuseIdentifier)) {}
XiuQiuViewCell::XiuQiuViewCell(std::string reuseIdentifier) : TMPhotoQuiltViewCell(std::move(reuseIdentifier)) {}
XiuQiuViewCell::~XiuQiuViewCell() = default;

std::shared_ptr<XiuQiuViewCell> XiuQiuViewCell::create(std::string reuseIdentifier) {
  return base::make<XiuQiuViewCell>(std::move(reuseIdentifier));
}
