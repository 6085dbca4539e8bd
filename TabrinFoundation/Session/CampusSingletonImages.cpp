// The session's helpers for pictures and the keyboard: the image cache's answer for a stored
// reference, resizing picked pictures, thumbnails, the avatar size, giving up the keyboard.
#include <memory>
#include <string>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/View.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ImageAdditions.h"

namespace {

// With this type, an image that already fits in both directions is handed back untouched, while
// type 2 always goes through the scaler.
constexpr int kResizeFitWhenLarger = 1;
constexpr int kResizeFit = 2;
constexpr int kResizeShorterSide = 3;
constexpr double kThumbnailQuality = 0.8;

}  // namespace

// The stored reference is converted first because the cache files are keyed by the converted URL.
// Only the presence of the file is checked, not whether it holds a readable image.
bool CampusSingleton::imageCachedAtURI(const std::string& reference) {
  const std::string url = convertNeedPath(reference);
  if (url.empty()) return false;
  return base::FileUtil::exists(net::ImageCache::shared()->cachePathForKey(url));
}

// A null image, an unknown type or an image that needs no change returns the same pointer, so the
// caller may share the result with the original.
std::shared_ptr<gfx::Image> CampusSingleton::reSizeImageFrom(const std::shared_ptr<gfx::Image>& image,
                                                             int type, gfx::Size size) {
  if (!image) return image;
  const gfx::Size own = image->size();
  switch (type) {
    case kResizeFitWhenLarger:
      if (own.width > size.width || own.height > size.height) {
        return ImageAdditions::thumbnailWithImageScale(*image, size);
      }
      return image;
    case kResizeFit:
      return ImageAdditions::thumbnailWithImageScale(*image, size);
    case kResizeShorterSide:
      // Portrait: the width is the shorter side and size.height is ignored. For example, 1200 by
      // 2400 with size.width 600 gives a height of 2400 * 600 / 1200 = 1200.
      if (own.height > own.width && own.width > size.width) {
        return ImageAdditions::thumbnailWithImage(
            *image, nullptr, gfx::Size(size.width, own.height * size.width / own.width));
      }
      // Landscape mirrors this with size.height: 3000 by 1500 and a height of 500 gives 1000 by
      // 500.
      if (own.width > own.height && own.height > size.height) {
        return ImageAdditions::thumbnailWithImage(
            *image, nullptr, gfx::Size(own.width * size.height / own.height, size.height));
      }
      return image;
    default:
      return image;
  }
}

// Nothing is scaled here: the image is encoded at the size it arrives with, so shrink it
// beforehand.
void CampusSingleton::saveThumbnail(const gfx::Image& image, const std::string& folder,
                                    const std::string& name) {
  const base::Bytes jpeg = image.jpegData(kThumbnailQuality);
  base::FileUtil::writeFile(folder + "/" + name + "_thumbnail",
                            std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
  TLOG_TRACE("image thumnail after handled scale:%f  h:%f  w:%f", image.scale(), image.size().height,
             image.size().width);
}

gfx::Size CampusSingleton::getAvatarSize() {
  const gfx::Size mode = ui::Screen::mainScreen().currentModeSize();
  // The mode is matched as portrait, width first; every other mode gets 120 by 120.
  const bool retinaPhone = mode.width == 640 && (mode.height == 960 || mode.height == 1136);
  return retinaPhone ? gfx::Size(240, 240) : gfx::Size(120, 120);
}

// Walks the tree depth first, nested views before their parent. The view passed in is not itself
// asked to resign, only its descendants.
void CampusSingleton::resignKeyBoardInView(const std::shared_ptr<ui::View>& view) {
  if (!view) return;
  const auto subviews = view->subviews();  // a resign may change the tree
  for (const auto& subview : subviews) {
    if (!subview->subviews().empty()) resignKeyBoardInView(subview);
    if (std::dynamic_pointer_cast<ui::TextView>(subview) || std::dynamic_pointer_cast<ui::TextField>(subview)) {
      subview->resignFirstResponder();
    }
  }
}
