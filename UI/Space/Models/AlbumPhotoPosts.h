// The album's rows of the local photo table ("_photo_wall") as the photo posts that the photo
// browser pages through: one campus-hall post (message type 1603) per row, published by the
// album's owner, with the row's picture as its one image item (paths as stored, under the
// download base).
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"

class DMSpace;
class DMStudent;

class AlbumPhotoPosts {
 public:
  static constexpr int kPhotoMessageType = 1603;

  // An array of DMCampusSpace records, in the order of `rows`.
  static base::Value postsOfRows(const base::Value& rows, const DMStudent& owner);
  // The post that uploads one picked file into the current user's album (700529): a photo post
  // of the campus hall of the user's school whose one item is the local file of that type.
  static std::shared_ptr<DMSpace> uploadPost(const std::string& path, int type);
};
