/*
 * Moves campus hall posts between three forms: server JSON, "_space_campus" rows and records.
 * Downloaded posts become rows through parseSpace, posts written on the device through
 * generateCampusSpaceDictionary, and convertFromSpaceDBDic reads rows back;
 * convertFromServerDictionary goes from JSON to the record directly. Plain text fields run through
 * shared tables, while text, emojis, attachments and extend information are gathered from the
 * server's item list. Structured values sit in a row as JSON text, so the writing and reading
 * sides have to agree on column names and format.
 */
#include "TabrinData/DataModel/DMCampusSpace.h"

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(DMCampusSpace, DMGroupSpace)

namespace {

using Rule = SpaceRows::TextRule;

// Fields with their server key (top level of a post, or inside its "content" object) and their
// column of "_space_campus"; a null key: not in that form.
const RecordField<DMSpace> kTopFields[] = {
    {&DMSpace::messageId, "message", "_space_campus_message"},
    {&DMSpace::owner, "owner", "_space_campus_owner"},
};
const RecordField<DMSpace> kBodyFields[] = {
    {&DMSpace::publisher, "publisher", "_space_campus_publisher"},
};
// Time, content and the counters are missing here because they go through setTime, setContent and
// readCounts instead. The last three entries have no server key, so a server conversion does not
// take them from the post's body.
const RecordField<DMPersonalSpace> kPersonalBodyFields[] = {
    {&DMPersonalSpace::name, "name", "_space_campus_name"},
    {&DMPersonalSpace::avatar, "avatar", "_space_campus_avatar"},
    {&DMPersonalSpace::update, "update", "_space_campus_update"},
    {&DMPersonalSpace::status, nullptr, "_space_campus_status"},
    {&DMPersonalSpace::shareMessage, nullptr, "_space_campus_share_message"},
    {&DMPersonalSpace::shareFlag, nullptr, "_space_campus_share_flage"},
};
// One bundle serves readServer, readRow and writeRow, so a field added to a table above takes part
// in all three.
const SpaceRows::PostFields kPostFields{kTopFields, kBodyFields, kPersonalBodyFields};
// Neither value has a server key; they are known only to the row form.
const RecordField<DMCampusSpace> kCampusFields[] = {
    {&DMCampusSpace::departName, nullptr, "_space_campus_depart_name"},
    {&DMCampusSpace::schoolName, nullptr, "_space_campus_school_name"},
};
// Row counters carry this prefix, whereas those in the server's realtimeInfo are read with an
// empty one.
constexpr const char* kCountPrefix = "_space_campus_";

// The extend information of a post: its whole server item list when it is a share, the share
// link, and the title whenever there is one (the empty text included).
base::Value extendInformation(const SpaceRows::ServerContent& content, bool shared,
                              const base::Value& items) {
  base::Value extend = base::Value::dictionary();
  // Both conditions are needed: the marker says that the post is a share, and only an array can be
  // kept as its item list.
  if (shared && items.isArray()) extend.set("sharedContents", items);
  if (!content.link.isNil()) extend.set("shareLink", content.link);
  if (!content.title.isNil()) extend.set("contentTitle", content.title);
  return extend;
}

}  // namespace

base::Value DMCampusSpace::parseSpace(const base::Value& reply) {
  return SpaceRows::parseMessages(reply, &DMCampusSpace::parseSingleSpace);
}

base::Value DMCampusSpace::parseSingleSpace(const base::Value& item) {
  // The row starts from the item and three of its nested objects and then gains the
  // "_space_campus_" columns, so it can hold keys of both kinds, such as "messageInfo" next to its
  // column.
  base::Value row = SpaceRows::overlay(item, {"realtimeInfo", "content", "school"});
  const base::Value items = SpaceRows::serverItems(item);
  const auto content = SpaceRows::readServerContent(
      items, Rule::CampusChoice,
      {ContentInfo::kFile, ContentInfo::kTitle, ContentInfo::kShareMarker,
       ContentInfo::kSpecialEmo, ContentInfo::kLetterPaper, ContentInfo::kTestResult,
       ContentInfo::kShareMessage, ContentInfo::kShareLink});
  // A post without a share message gets no column value from here, rather than an empty one.
  if (!content.shareMessage.isNil())
    row.set("_space_campus_share_message", content.shareMessage);
  row.set("_space_campus_extend_info",
          SpaceRows::jsonText(extendInformation(content, content.shared, items)));
  row.set("_space_campus_special_emo", SpaceRows::jsonText(content.emojis));
  row.set("_space_campus_attachment", SpaceRows::jsonText(content.files));
  // Kept as JSON text, which convertFromSpaceDBDic parses back into messageInfo.
  if (row["messageInfo"].isPresent())
    row.set("_space_campus_messageInfo", SpaceRows::jsonText(row["messageInfo"]));
  row.set("_space_campus_isShared", content.shared);
  const std::string text = content.text.stringValue();
  // Without a link the title is joined to the text by postText. With a link the content is the
  // bare text, and the title is found only under "contentTitle" in the extend information.
  row.set("_space_campus_content", content.link.isNil()
                                       ? SpaceRows::postText(content.title.stringValue(), text)
                                       : text);
  return row;
}

base::Value DMCampusSpace::generateCampusSpaceDictionary(const std::shared_ptr<DMSpace>& post,
                                                         int status) {
  if (!post) return base::Value();
  base::Value row = kPostFields.writeRow(*post);
  // The post may be of another DMSpace type, which has no department or school; its row then goes
  // without these two columns.
  if (const auto* campus = dynamic_cast<const DMCampusSpace*>(post.get())) {
    record_fields::write<DMCampusSpace>(*campus, kCampusFields, &RecordField<DMCampusSpace>::column,
                                        row);
  }
  // A post written on the device starts unshared and with zero counters, whatever the record
  // itself holds.
  row.set("_space_campus_isShared", false);
  row.set("_space_campus_status", status);  // the argument, not the post's own state
  if (post->messageInfo.isDictionary() && post->messageInfo.count() > 0)
    row.set("_space_campus_messageInfo", SpaceRows::jsonText(post->messageInfo));
  for (const char* column : {"_space_campus_comment_count", "_space_campus_commendation_count",
                             "_space_campus_share_count"}) {
    row.set(column, 0);
  }
  // One reading of the clock serves both columns, so time and update are equal in a new row.
  const std::string now = SpaceRows::nowMillisText();
  row.set("_space_campus_time", now);
  row.set("_space_campus_update", now);
  // The record's content is split into text, emojis and attachments, the same three columns that
  // parseSingleSpace fills for a downloaded post.
  const auto outgoing = SpaceRows::outgoingContent(*post);
  SpaceRows::setText(row, "_space_campus_content", outgoing.text);
  row.set("_space_campus_special_emo", SpaceRows::jsonText(outgoing.emojis));
  row.set("_space_campus_attachment", SpaceRows::jsonText(outgoing.attachments));
  return row;
}

void DMCampusSpace::convertFromServerDictionary(const base::Value& dic) {
  spaceType = kCampusSpaceType;
  const base::Value body = dic["content"];
  kPostFields.readServer(*this, dic);
  // The time lies in the post's body and the counters in "realtimeInfo" beside it, so they are
  // read from different objects.
  setTime(record_fields::textOf(body["time"]));
  SpaceRows::readCounts(*this, dic["realtimeInfo"], "");
  SpaceRows::ensureRealtimeInfo(*this);

  const base::Value items = body["content"];
  const auto content = SpaceRows::readServerContent(
      items, Rule::CampusChoice,
      {ContentInfo::kFile, ContentInfo::kTitle, ContentInfo::kShareMarker,
       ContentInfo::kSpecialEmo, ContentInfo::kLetterPaper, ContentInfo::kTestResult,
       ContentInfo::kShareLink});
  // The flag is raised but never lowered here. The next line uses isShared and not content.shared,
  // so a record already flagged as shared keeps its item list even when the items hold no marker.
  if (content.shared) isShared = true;
  extendInfo = extendInformation(content, isShared, items);
  emoArray = SpaceRows::emoRecordsFromDictionaries(content.emojis);
  contentArray = SpaceRows::contentRecords(content.files);
  setContent(SpaceRows::postText(content.title.stringValue(), content.text.stringValue()));
}

void DMCampusSpace::convertFromSpaceDBDic(const base::Value& row) {
  spaceType = kCampusSpaceType;
  kPostFields.readRow(*this, row);
  emoArray = SpaceRows::emoRecords(row["_space_campus_special_emo"].stringValue());
  contentArray = SpaceRows::attachmentRecords(row["_space_campus_attachment"], contentArray);
  const base::Value info = row["_space_campus_messageInfo"];
  // A row without this column leaves the record's earlier messageInfo in place.
  if (info.isPresent()) messageInfo = base::Json::parse(info.stringValue());
  setContent(record_fields::textOf(row["_space_campus_content"]));
  setTime(record_fields::textOf(row["_space_campus_time"]));
  isShared = row["_space_campus_isShared"].boolValue();
  SpaceRows::readCounts(*this, row, kCountPrefix);
  record_fields::read<DMCampusSpace>(*this, kCampusFields, &RecordField<DMCampusSpace>::column, row);
  const base::Value extend = row["_space_campus_extend_info"];
  // Unlike messageInfo, an empty column resets extendInfo to nil, so nothing from an earlier
  // conversion survives in a reused record.
  extendInfo = extend.stringValue().empty() ? base::Value() : base::Json::parse(extend.stringValue());
}

std::shared_ptr<UserInfo> DMCampusSpace::publisherInfo() const {
  // Name and avatar belong to the publisher too, so the three values describe the same person.
  return UserInfo::userInfoWithUserID(publisher, name, avatar);
}

std::string DMCampusSpace::displayName() const {
  return record_fields::displayName(publisher, name);
}
