// One post of an activity's wall as its tile shows it, and what a tap on a tile opens. Shared by
// the activity's hub, whose wall shows every member's posts, and a member's own post list.
//
// The record of a post the user has just published is built from the publish reply's
// "spacemessage": the tile then shows it at once, before the next page of the wall arrives.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"

class HomeFeedItemOpener;
class News;

class ActivityWallPost {
 public:
  static constexpr const char* kWallMessageType = "1707";
  static constexpr const char* kContestMessageType = "1712";
  static constexpr const char* kCommentMessageType = "1706";
  static constexpr const char* kActivitySpaceType = "4";
  static constexpr const char* kUnknownKind = "类型无法判别!";

  // The tile record of the user's own post from a publish reply's "spacemessage": the picture
  // and its scaled height come from the last picture or video, the caption from the last text.
  static std::shared_ptr<News> parsePersonSpaceData(const base::Value& post);
  // The tile's picture height for a thumbnail h high and w wide, scaled to the 143-point column
  // ("%d" of the whole part); "100" when w is 0, missing or negative, or the result is not finite.
  static std::string scaledHeight(const base::Value& h, const base::Value& w);
  // A JSON object carried as text (or, leniently, as the object itself); nil for anything else.
  static base::Value objectOf(const base::Value& value);

  // Whether a tap on the tile's body opens the post: campus news items never do; personal
  // posts ("0"/"0"), wall posts and contest entries of an activity (1707 or 1712 in space 4) do.
  static bool opensPost(const News& record);
  // A tap on the tile's body: the post browser for the kinds above; other kinds are logged
  // ("1706" comments of the activity silently) and open nothing.
  static void openPost(HomeFeedItemOpener& opener, const News& record);
  // A tap on the tile's bottom band: the space of the post's owner (campus news items: nothing).
  static void openOwnerSpace(HomeFeedItemOpener& opener, const News& record);
};
