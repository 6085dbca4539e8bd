/*
 * Flattens a notice's JSON text into plain fields in one pass, using two lenient readers for the
 * texts and numbers. Bad input raises no error of its own here: isDictionary is what tells an
 * unusable text from a dictionary that merely lacks the keys.
 */
#include "UI/Space/Models/NoticeObject.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace {

// Containers read as "" rather than as their JSON form: an id is never an object.
std::string noticeObjectText(const base::Value& object, const char* key) {
  const base::Value v = object[key];
  return v.isArray() || v.isDictionary() ? std::string() : v.stringValue();
}

// The same rule for numbers: a "space_type" of [3] reads as 0, not as 3.
int noticeObjectInt(const base::Value& object, const char* key) {
  const base::Value v = object[key];
  return v.isArray() || v.isDictionary() ? 0 : v.intValue();
}

}  // namespace

NoticeObject NoticeObject::parse(std::string_view json) {
  NoticeObject o;
  const base::Value object = base::Json::parse(json);
  if (!object.isDictionary()) return o;
  o.isDictionary = true;
  o.messageType = noticeObjectInt(object, "message_type");
  o.spaceType = noticeObjectInt(object, "space_type");
  o.messageId = noticeObjectText(object, "message_id");
  o.spaceOwnerId = noticeObjectText(object, "space_owner_id");
  o.competeId = noticeObjectText(object, "compete_id");
  o.ownerId = noticeObjectText(object, "owner_id");
  o.ownerPic = noticeObjectText(object, "owner_pic");
  o.otherPic = noticeObjectText(object, "other_pic");
  o.bollCredit = noticeObjectText(object, "boll_credit");
  o.message = noticeObjectText(object, "message");
  o.imgUrl = noticeObjectText(object, "img_url");
  o.graphId = noticeObjectText(object, "graph_id");
  o.activityId = noticeObjectText(object, "activity_id");
  o.webLink = noticeObjectText(object, "web_link");
  const base::Value paper = object["paper"];
  o.hasPaper = paper.isPresent();
  // A text is kept as it stands because writing it as JSON would put quotes around it; a
  // dictionary or list becomes its JSON text.
  if (o.hasPaper) o.paper = paper.isString() ? paper.stringValue() : base::Json::write(paper);
  const base::Value info = object["realtimeInfo"];
  // Otherwise the counts stay 0. The "message" read inside is separate from the top-level one,
  // hence its own field.
  if (info.isDictionary()) {
    o.commentCount = noticeObjectInt(info, "comment_count");
    o.shareCount = noticeObjectInt(info, "share_count");
    o.commendationCount = noticeObjectInt(info, "commendation_count");
    o.realtimeMessage = noticeObjectText(info, "message");
  }
  return o;
}
