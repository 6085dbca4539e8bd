/*
 * Converts group posts between server JSON, "_group_space" rows and the record itself. A reply
 * becomes rows through parseGroup, a stored row fills a record through convertFromGroupDBDic, and
 * a post written on the device becomes a pending row through generateGroupSpaceDictionary. The
 * record's conversions share one set of field tables for the plain fields. Text, attachments and
 * emojis are handled apart from them, because the server sends these mixed in one list of content
 * items.
 */
#include "TabrinData/DataModel/DMGroupSpace.h"

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/DataModel/SpaceRows.h"

BASE_REGISTER_CLASS(DMGroupSpace, DMPersonalSpace)

namespace {

using Rule = SpaceRows::TextRule;

// Fields with their server key (top level of a post, or inside its "content" object) and their
// column of "_group_space"; a null key: not in that form.
const RecordField<DMSpace> kTopFields[] = {
    {&DMSpace::messageId, "message", "_group_space_message"},
    {&DMSpace::owner, "owner", "_group_space_owner"},
};
const RecordField<DMSpace> kBodyFields[] = {
    {&DMSpace::publisher, "publisher", "_group_space_publisher"},
};
// These fields exist from the personal post downwards. The update mark is read from the server
// only, and status has a column but no server key, so reading a server item leaves it as it was.
const RecordField<DMPersonalSpace> kPersonalBodyFields[] = {
    {&DMPersonalSpace::name, "name", "_group_space_name"},
    {&DMPersonalSpace::avatar, "avatar", "_group_space_avatar"},
    {&DMPersonalSpace::update, "update", nullptr},
    {&DMPersonalSpace::status, nullptr, "_group_space_status"},
};
const SpaceRows::PostFields kPostFields{kTopFields, kBodyFields, kPersonalBodyFields};
// Goes before a counter's bare name to give its column, as in "_group_space_comment_count". The
// server's realtimeInfo is read with an empty prefix instead.
constexpr const char* kCountPrefix = "_group_space_";

}  // namespace

base::Value DMGroupSpace::parseGroup(const base::Value& reply) {
  // A list without undeleted posts still counts as a result, so the single post is tried only when
  // the reply has no list at all.
  base::Value rows = SpaceRows::parseMessages(reply, &DMGroupSpace::parseSingleGroup);
  if (rows) return rows;
  const base::Value single = reply["spacemessage"];
  if (!single.isDictionary() || SpaceRows::isDeleted(single)) return base::Value();
  return base::Value::array({parseSingleGroup(single)});
}

base::Value DMGroupSpace::parseSingleGroup(const base::Value& item) {
  // The plain columns come from this overlay; only the three values folded out of the content
  // items are set by column name below.
  base::Value row = SpaceRows::overlay(item, {"realtimeInfo", "content"});
  const auto content = SpaceRows::readServerContent(
      SpaceRows::serverItems(item), Rule::LastText,
      {ContentInfo::kFile, ContentInfo::kTitle, ContentInfo::kSpecialEmo, ContentInfo::kTestResult});
  row.set("_group_space_attachment", SpaceRows::jsonText(content.files));
  row.set("_group_space_special_emo", SpaceRows::jsonText(content.emojis));
  row.set("_group_space_content_message",
          SpaceRows::postText(content.title.stringValue(), content.text.stringValue()));
  return row;
}

base::Value DMGroupSpace::generateGroupSpaceDictionary(const std::shared_ptr<DMSpace>& post,
                                                       int status) {
  if (!post) return base::Value();
  base::Value row = kPostFields.writeRow(*post);
  // A post that is not a personal one has no counters, so the cast gives null and the three counts
  // are stored as 0 instead of being left out.
  const auto* personal = dynamic_cast<const DMPersonalSpace*>(post.get());
  // Has to follow writeRow, because the field tables name this column too.
  row.set("_group_space_status", status);  // the argument, not the post's own state
  row.set("_group_space_message_type", base::format("%d", post->messageType));
  row.set("_group_space_comment_count", personal ? personal->commentCount : 0);
  row.set("_group_space_commendation_count", personal ? personal->commendationCount : 0);
  row.set("_group_space_share_count", personal ? personal->shareCount : 0);
  // The row gets the moment of writing, whatever time the post carries.
  row.set("_group_space_time", SpaceRows::nowMillisText());
  const auto outgoing = SpaceRows::outgoingContent(*post);
  SpaceRows::setText(row, "_group_space_content_message", outgoing.text);
  row.set("_group_space_attachment", SpaceRows::jsonText(outgoing.attachments));
  row.set("_group_space_special_emo", SpaceRows::jsonText(outgoing.emojis));
  return row;
}

std::shared_ptr<DMGroupSpace> DMGroupSpace::generateGroupSpacewithContentArray(
    const base::Value& contentArray, int messageType, int spaceType, const std::string& owner) {
  // Type 5 goes on; any other value, such as 1 for a plain group, gives null before anything is
  // built.
  if (spaceType != kClassGroupSpaceType) return nullptr;
  auto post = base::make<DMGroupSpace>();
  post->contentArray = contentArray;
  post->messageType = messageType;
  post->spaceType = spaceType;
  post->owner = owner;
  post->messageId = base::Crypto::uuidString();
  return post;
}

void DMGroupSpace::convertFromServerDictionary(const base::Value& dic) {
  // Fixed at 1 whatever the item says, while convertFromGroupDBDic takes the type from its column.
  spaceType = kGroupSpaceType;
  const base::Value body = dic["content"];
  kPostFields.readServer(*this, dic);
  setTime(record_fields::textOf(body["time"]));
  SpaceRows::readCounts(*this, dic["realtimeInfo"], "");

  const auto content = SpaceRows::readServerContent(
      body["content"], Rule::LastText,
      {ContentInfo::kFile, ContentInfo::kTitle, ContentInfo::kShareMarker, ContentInfo::kSpecialEmo});
  // Only raised here, so a record already marked as shared stays marked.
  if (content.shared) isShared = true;
  contentArray = SpaceRows::contentRecords(content.files);
  emoArray = SpaceRows::emoRecordsFromDictionaries(content.emojis);
  // Title and text are joined by the same call as in parseSingleGroup, so a post reads the same
  // whether it came straight from the server or through a row.
  setContent(SpaceRows::postText(content.title.stringValue(), content.text.stringValue()));
}

void DMGroupSpace::convertFromGroupDBDic(const base::Value& row) {
  spaceType = row["_group_space_space_type"].intValue();
  kPostFields.readRow(*this, row);
  SpaceRows::readCounts(*this, row, kCountPrefix);
  SpaceRows::ensureRealtimeInfo(*this);
  contentArray = SpaceRows::attachmentRecords(row["_group_space_attachment"], contentArray);
  setContent(record_fields::textOf(row["_group_space_content_message"]));
  setTime(record_fields::textOf(row["_group_space_time"]));
  emoArray = SpaceRows::emoRecords(row["_group_space_special_emo"].stringValue());
}
