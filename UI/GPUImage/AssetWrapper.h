// AssetWrapper: one photo of a multi-pick, still the album asset or, once edited in the picker,
// the edited file at `localPath` (its thumbnail at localPath + "_thumbnail"). A file that cannot
// be read gives no image; the wrapper does not fall back to the asset then.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"

class AlbumAsset;
namespace gfx {
class Image;
}

class AssetWrapper : public base::Object {
 public:
  AssetWrapper();
  ~AssetWrapper() override;

  const std::shared_ptr<AlbumAsset>& asset() const { return asset_; }
  void setAsset(std::shared_ptr<AlbumAsset> asset) { asset_ = std::move(asset); }
  const std::string& localPath() const { return localPath_; }
  void setLocalPath(std::string path) { localPath_ = std::move(path); }

  // The edited file's picture, else the asset's whole picture with its recorded orientation.
  std::shared_ptr<gfx::Image> fullResolutionImage() const;
  // The edited file's thumbnail file, else the asset's own thumbnail.
  std::shared_ptr<gfx::Image> thumbnail() const;

 private:
  std::shared_ptr<AlbumAsset> asset_;
  std::string localPath_;
};
