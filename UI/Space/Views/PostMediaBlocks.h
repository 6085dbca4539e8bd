// The media blocks the detail screens of one post stack above its comments or replies: the
// first picture or video (the size rule below, the count tab when there are more), a music
// player per music part and one voice control, and the post's styled text. Each block is
// appended to a TabrinScrollableContainer with the insets the detail headers use.
//
// Picture sizes: the thumbnail pair, else the source pair, else 286 x 160; a size that is zero,
// negative, missing or not finite never takes part, and nothing is divided by one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class ContentInfo;
class TabrinMusicControl;
class TabrinMusicDataSource;
class TabrinScrollableContainer;
class TTTabrinStyledTextLabel;
class VoiceControl;
namespace base {
class Object;
}
namespace ui {
class ImageView;
}

namespace post_media {

inline constexpr double kMaxPictureWidth = 286;
inline constexpr double kDefaultPictureWidth = 286;
inline constexpr double kDefaultPictureHeight = 160;
inline constexpr double kEmptyDisplayHeight = 71;
inline constexpr double kMaxDisplayHeight = 100000;
inline constexpr int kMusicTagBase = 3000;

// The size and address a picture or video block takes, and the height it is shown at.
struct PictureChoice {
  double width = 0;
  double height = 0;
  bool fullPicture = false;  // itemURL, else the thumbnail or cover (itemSubURL)
};
PictureChoice choosePicture(const ContentInfo& info);
double displayHeight(const PictureChoice& choice);

// The block of the first picture (itemType 3) or video of a list of `count`, across the whole
// header; a tap runs `onTap` while `owner` lives.
std::shared_ptr<ui::ImageView> addPictureBlock(TabrinScrollableContainer& header, const ContentInfo& info, int count,
                                               std::weak_ptr<base::Object> owner, std::function<void()> onTap);
// The player of the music part at `index`, identified "<post>_4_<index>", tagged 3000 + index.
std::shared_ptr<TabrinMusicControl> addMusicControl(TabrinScrollableContainer& header, const std::string& postId,
                                                    int index, const std::shared_ptr<TabrinMusicDataSource>& source);
// The music part a control made by addMusicControl plays, out of the post's music parts; null
// for a control of no part.
const ContentInfo* musicPartOf(const std::vector<std::shared_ptr<ContentInfo>>& music, const TabrinMusicControl& control);
// The voice clip's control, 180 points short of the header's width, titled with its whole seconds
// rounded up.
std::shared_ptr<VoiceControl> addVoiceControl(TabrinScrollableContainer& header, const std::string& postId,
                                              ContentInfo& voice);
// The post text in grey 16-point type, `width` wide, with the gifts of `emoArray`.
std::shared_ptr<TTTabrinStyledTextLabel> addPostText(TabrinScrollableContainer& header, const std::string& text,
                                                     const base::Value& emoArray, double width);
// The two rules around the text: the thin line under the author row and the closing separator.
void addAuthorLine(TabrinScrollableContainer& header);
void addClosingSeparator(TabrinScrollableContainer& header);

}  // namespace post_media
