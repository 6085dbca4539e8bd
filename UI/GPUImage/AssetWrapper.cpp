#include "UI/GPUImage/AssetWrapper.h"

#include "Platform/Graphics/Image.h"
#include "UI/GPUImage/AlbumAsset.h"

AssetWrapper::AssetWrapper() = default;
AssetWrapper::~AssetWrapper() = default;

std::shared_ptr<gfx::Image> AssetWrapper::fullResolutionImage() const {
  if (!localPath_.empty()) return gfx::Image::fromFile(localPath_);
  return asset_ ? asset_->fullResolutionImage() : nullptr;
}

std::shared_ptr<gfx::Image> AssetWrapper::thumbnail() const {
  if (!localPath_.empty()) return gfx::Image::fromFile(localPath_ + "_thumbnail");
  return asset_ ? asset_->thumbnail() : nullptr;
}
