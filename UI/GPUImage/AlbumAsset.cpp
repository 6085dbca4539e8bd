#include "UI/GPUImage/AlbumAsset.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "Platform/Base/PhotoAlbum.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Image.h"
#include "Toolkit/ImageAdditions.h"
#include "UI/GPUImage/DLCImagePickerController.h"

namespace {

bool looksLikePicture(const std::string& path) {
  std::uint8_t head[16] = {};
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const std::size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  return gfx::Image::detectFormat(head, n) != gfx::ImageFormat::Unknown;
}

bool hasVideoExtension(const std::string& name) {
  static const std::set<std::string> kVideoExtensions = {"mp4", "mov", "m4v", "3gp", "3g2", "mkv", "webm", "avi", "flv", "ts"};
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return kVideoExtensions.count(ext) > 0;
}

}  // namespace

AlbumAsset::AlbumAsset(std::string path, Kind kind, std::int64_t size, double modified)
    : path_(std::move(path)), kind_(kind), size_(size), modified_(modified) {}

AlbumAsset::~AlbumAsset() = default;

std::vector<std::shared_ptr<AlbumAsset>> AlbumAsset::allAssets() {
  std::vector<std::shared_ptr<AlbumAsset>> assets;
  const std::string folder = base::PhotoAlbum::folder();
  if (folder.empty()) return assets;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return assets;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    const std::string path = folder + "/" + name;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const double modified = static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
    if (hasVideoExtension(name))
      assets.push_back(std::make_shared<AlbumAsset>(path, Kind::Video, st.st_size, modified));
    else if (looksLikePicture(path))
      assets.push_back(std::make_shared<AlbumAsset>(path, Kind::Photo, st.st_size, modified));
  }
  ::closedir(dir);
  std::stable_sort(assets.begin(), assets.end(), [](const auto& a, const auto& b) {
    if (a->modified() != b->modified()) return a->modified() > b->modified();
    return a->path() > b->path();
  });
  return assets;
}

std::shared_ptr<gfx::Image> AlbumAsset::thumbnail() const {
  if (thumbnailMade_) return thumbnail_;
  thumbnailMade_ = true;
  if (isVideo()) {
    thumbnail_ = DLCImagePickerController::getImage(path_);
    if (thumbnail_) thumbnail_ = thumbnail_->thumbnail(kThumbnailPixels);
  } else if (auto image = gfx::Image::fromFile(path_)) {
    if (auto upright = ImageAdditions::convertImgOrientation(image)) thumbnail_ = upright->thumbnail(kThumbnailPixels);
  }
  return thumbnail_;
}

std::shared_ptr<gfx::Image> AlbumAsset::fullResolutionImage() const {
  if (isVideo()) return nullptr;
  return gfx::Image::fromFile(path_);
}
