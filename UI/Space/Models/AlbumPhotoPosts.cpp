/*
 * Turns stored photo rows, or one picked file, into campus-space posts that carry a single content
 * item. Rows become records filled field by field, while an upload goes through the ContentInfo
 * and DMSpace factories.
 */
#include "UI/Space/Models/AlbumPhotoPosts.h"

#include <memory>

#include "Platform/Base/Format.h"

#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMStudent.h"

base::Value AlbumPhotoPosts::postsOfRows(const base::Value& rows, const DMStudent& owner) {
  base::Value posts = base::Value::array();
  // The array check stands in the loop condition, so `rows` that is no array gives an empty array,
  // not nil.
  for (std::size_t i = 0; rows.isArray() && i < rows.count(); ++i) {
    const base::Value row = rows[i];
    auto photo = base::make<DMCampusSpace>();
    photo->owner = row["_photo_wall_owner"].description();
    photo->publisher = owner.user_id;
    photo->name = owner.name;
    photo->messageType = kPhotoMessageType;
    photo->spaceType = DMCampusSpace::kCampusSpaceType;
    // One column fills both the post's messageId and its item's contentMessage, so the two stay
    // equal.
    photo->messageId = row["_photo_wall_message"].description();
    auto item = base::make<ContentInfo>();
    item->contentType = "3";
    item->itemURL = row["_photo_wall_uri"].description();
    item->itemSubURL = row["_photo_wall_sub_uri"].description();
    item->contentMessage = row["_photo_wall_message"].description();
    photo->contentArray = base::Value::array({base::Value(std::static_pointer_cast<base::Object>(item))});
    posts.append(base::Value(std::static_pointer_cast<base::Object>(photo)));
  }
  return posts;
}

std::shared_ptr<DMSpace> AlbumPhotoPosts::uploadPost(const std::string& path, int type) {
  auto item = ContentInfo::generateContentWithItem("", path, "", "", base::format("%d", type));
  auto me = DMStudent::currentStudent();
  // Without a current student the post is still made, with an empty group id.
  return DMSpace::generateSpacewithContentArray(
      base::Value::array({base::Value(std::static_pointer_cast<base::Object>(item))}), kPhotoMessageType,
      DMCampusSpace::kCampusSpaceType, me ? me->school_group_id : std::string());
}
