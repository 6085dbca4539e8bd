// The height of a home feed tile, from its item alone, before any tile view exists: a
// letter-paper post is its text measured on its paper; any other post its picture height plus
// its title block, footer and gap. Picture heights that are negative or taller than the screen
// shows are corrected in the item (the tile reads the same fields when it lays itself out), so
// asking again changes nothing.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"

class News;

class HomeFeedTileHeights {
 public:
  static constexpr double kLetterPaperWidth = 134;
  static constexpr double kFooter = 40;
  static constexpr double kChannelFooter = 70;  // items of attachment type "29"
  static constexpr double kGap = 8;
  static constexpr int kPictureWidthMark = 143;

  // The height of the tile of `item`: 0 for anything but a News.
  static double heightForItem(const std::shared_ptr<base::Object>& item);
  // The same rule for a wall whose tiles take `below` points under the picture and title
  // (footer and gap together) whatever the item.
  static double heightForItem(const std::shared_ptr<base::Object>& item, double below);
  // The same for a list of News records, without a cast (and without a counted copy of the
  // pointer, which a page of tiles would pay once a tile).
  static double heightForItem(const std::shared_ptr<News>& item, double below);
  static double heightForItem(News& item, double below);
};
