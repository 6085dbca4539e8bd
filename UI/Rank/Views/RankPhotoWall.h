// The weekly board's photo wall, built in code under the layout name "RankPhotoWall": one view
// (the layout's last top-level object) with a strip on top holding the school-mate count and
// the change-photos button, and under it twelve avatar slots in three rows of four. Slot i is
// tagged kFirstSlotTag + i; the board finds the slots from its own view by tag.
#pragma once

namespace rank_photo_wall {

inline constexpr const char* kLayoutName = "RankPhotoWall";
inline constexpr const char* kSchoolMateOutlet = "shoolMateCountLb";
inline constexpr const char* kChangePhotosOutlet = "changePhotosBtn";
inline constexpr int kFirstSlotTag = 500;
inline constexpr int kSlotCount = 12;
inline constexpr double kWidth = 285;  // the header's width
inline constexpr double kHeight = 256;
inline constexpr const char* kChangePhotosTitle = "换一批";

// Registers the layout once (the board calls it before loading); true when it is registered.
bool registerLayout();

}  // namespace rank_photo_wall
