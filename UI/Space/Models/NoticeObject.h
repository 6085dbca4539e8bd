// The related object of a system notice (its "object_data", JSON text from the server), read
// once into the fields the reminder row and the list's tap use. Numbers and texts are both
// accepted for every field; anything that is not a JSON dictionary reads as an empty object.
#pragma once

#include <string>
#include <string_view>

class NoticeObject {
 public:
  static NoticeObject parse(std::string_view json);

  bool isDictionary = false;
  int messageType = 0;        // "message_type"
  int spaceType = 0;          // "space_type"
  std::string messageId;      // "message_id"
  std::string spaceOwnerId;   // "space_owner_id"
  std::string competeId;      // "compete_id"
  std::string ownerId;        // "owner_id"
  std::string ownerPic;       // "owner_pic"
  std::string otherPic;       // "other_pic"
  std::string bollCredit;     // "boll_credit"
  std::string message;        // "message"
  std::string imgUrl;         // "img_url"
  std::string graphId;        // "graph_id"
  std::string activityId;     // "activity_id"
  std::string webLink;        // "web_link"
  bool hasPaper = false;      // "paper" present
  std::string paper;          // "paper" as JSON text (a text value as it stands)
  // "realtimeInfo"
  int commentCount = 0;
  int shareCount = 0;
  int commendationCount = 0;
  std::string realtimeMessage;
};
