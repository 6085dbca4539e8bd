// The photos of a user's wall: posts of message type 1603 in the campus hall of the user's
// school, one picture each, kept in "_photo_wall". Never made as an object: its class
// operations turn server photo posts and outgoing posts into rows, which screens read as
// dictionaries. The fields mirror the row; the publisher and owner are the post's own.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/DataModel/DMSpace.h"

class DMPhotoWall : public DMSpace {
  BASE_DECLARE_CLASS(DMPhotoWall)

 public:
  static constexpr const char* kTableName = "_photo_wall";
  static constexpr int kPhotoMessageType = 1603;

  std::string Id;       // "_photo_wall_message"
  std::string sub_uri;  // "_photo_wall_sub_uri": the small picture
  std::string uri;      // "_photo_wall_uri"

  // The undeleted photo posts of "myspace" "messages"; nil when there are none listed.
  static base::Value parseSpace(const base::Value& reply);
  // One photo post as a row with status 0 and the URLs of its first file item; nil for no
  // item.
  static base::Value parseSingleSpace(const base::Value& item);
  // The publisher of a listed wall: the first content publisher among the listed posts
  // (deleted ones included); nil when none names one.
  static base::Value parseDeleteParam(const base::Value& reply);
  // The row of a photo posted by the signed-in user, with the URLs of its last file item and
  // the attachment text the outbox uploads from; nil without a post.
  static base::Value generatePhotoDictionary(const std::shared_ptr<DMSpace>& post);
};
