/*
 * Builds "_photo_wall" row dictionaries from two sources: photo posts listed by the server and a
 * post that the signed-in user is sending. Both take the picture's URLs from the post's file
 * items, ignoring other kinds of content. The class's own fields are not filled here; the rows are
 * the result.
 */
#include "TabrinData/DataModel/DMPhotoWall.h"

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DMPhotoWall, DMSpace)

base::Value DMPhotoWall::parseSpace(const base::Value& reply) {
  return SpaceRows::parseMessages(reply, &DMPhotoWall::parseSingleSpace);
}

base::Value DMPhotoWall::parseSingleSpace(const base::Value& item) {
  if (!item.isDictionary()) return base::Value();
  base::Value row = SpaceRows::overlay(item, {"content"});
  if (auto items = SpaceRows::serverItems(item).arrayRef()) {
    for (const auto& content : items->items()) {
      if (content["type"].intValue() != ContentInfo::kFile) continue;
      // The item carries its URLs as JSON text inside "object_data", so that text is parsed on its
      // own before the URLs can be read.
      const base::Value file = base::Json::parse(content["object_data"].stringValue());
      row.set("_photo_wall_sub_uri", file["sub_uri"]);
      row.set("_photo_wall_uri", file["uri"]);
      // The first file item decides, even when its data names no URL; later ones are not tried.
      break;
    }
  }
  // Set after the overlay, so 0 replaces a status that may have come with the post.
  row.set("_photo_wall_status", 0);
  return row;
}

base::Value DMPhotoWall::parseDeleteParam(const base::Value& reply) {
  if (auto list = reply["myspace"]["messages"].arrayRef()) {
    for (const auto& item : list->items()) {
      const base::Value publisher = item["content"]["publisher"];
      if (publisher.isPresent()) return publisher;
    }
  }
  return base::Value();
}

base::Value DMPhotoWall::generatePhotoDictionary(const std::shared_ptr<DMSpace>& post) {
  if (!post) return base::Value();
  base::Value row = base::Value::dictionary();
  SpaceRows::setText(row, "_photo_wall_publisher",
                     CampusSingleton::sharedInstance()->currentUserID());
  row.set("_photo_wall_time", SpaceRows::nowMillisText());
  if (auto items = post->contentArray.arrayRef()) {
    for (const auto& element : items->items()) {
      auto item = element.objectAs<ContentInfo>();
      if (!item || item->contentKind() != ContentInfo::kFile) continue;
      // A later file's URLs replace an earlier one's; an empty one leaves its key out.
      row.removeKey("_photo_wall_uri");
      row.removeKey("_photo_wall_sub_uri");
      SpaceRows::setText(row, "_photo_wall_uri", item->itemURL);
      SpaceRows::setText(row, "_photo_wall_sub_uri", item->itemSubURL);
    }
  }
  // Time and attachment text are set in each row made here, while publisher, message, owner and
  // the URLs go through setText and are missing when empty.
  row.set("_photo_wall_attachment",
          SpaceRows::jsonText(SpaceRows::outgoingContent(*post).attachments));
  SpaceRows::setText(row, "_photo_wall_message", post->messageId);
  SpaceRows::setText(row, "_photo_wall_owner", post->owner);
  return row;
}
