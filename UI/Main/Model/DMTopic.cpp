/*
 * Turns topic JSON into flat "_space_topic" rows and turns such rows into topic records. On the
 * way in, a topic's nested blocks are merged into one dictionary and its content parts are sorted
 * by kind, with lists stored as JSON text. On the way out, convertFormDBDic reads those columns,
 * parses the text again and splits the attachments into one cover and the rest. The two directions
 * share nothing but the column names, so a key changed in one must change in the other.
 */
#include "UI/Main/Model/DMTopic.h"

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "UI/Main/Model/RealTimeInfo.h"

BASE_REGISTER_CLASS(DMTopic, DMPersonalSpace)

namespace {

// Content kinds a topic reads besides text, file, title and special emoji.
constexpr int kCoverKind = ContentInfo::kCoverSlot;  // its "item" names the cover file

// The month of a time in milliseconds since 1970, "yyyy-MM" in the device's zone.
std::string monthOfTime(const base::Value& milliseconds) {
  // The formatter takes seconds, so 86400000 becomes 86400.0 and gives "1970-01".
  return base::DateFormatter::cached("yyyy-MM")->stringFromDate(milliseconds.doubleValue() /
                                                                1000.0);
}

base::Value parseJsonColumn(const base::Value& column) {
  if (!column.isPresent()) return base::Value();
  return base::Json::parse(column.stringValue());
}

}  // namespace

DMTopic::DMTopic() = default;
DMTopic::~DMTopic() = default;

base::Value DMTopic::parseSpaceTopic(const base::Value& reply) {
  const base::Value list = reply.valueForKeyPath("homePage.campusSpaceMessage");
  if (!list.isArray() || list.count() == 0) return base::Value();
  base::Value rows = base::Value::array();
  for (const auto& topic : list.arrayRef()->items()) {
    // The dictionary test comes first, so isDeleted is asked about dictionaries only.
    if (!topic.isDictionary() || SpaceRows::isDeleted(topic)) continue;
    rows.append(parseSingleSpaceTopic(topic));
  }
  return rows;
}

base::Value DMTopic::parseSingleSpaceTopic(const base::Value& topic) {
  // The merges below change the row, so it starts as a copy and the caller's topic keeps its own
  // keys. Anything but a dictionary starts from an empty row, which still gets the columns set at
  // the end.
  base::Value row = topic.isDictionary() ? topic.copy() : base::Value::dictionary();
  const base::Value realtime = row["realtimeInfo"];
  if (realtime.isDictionary()) {
    row.addEntriesFrom(realtime);
  } else {
    // Without a "realtimeInfo" block the comment count is taken from the content: a
    // "content.count" of 5 is stored as a comment count of 5. This has to be read before the
    // content is merged in, while "content" is still the nested block.
    const base::Value count = row.valueForKeyPath("content.count");
    if (count.isPresent()) row.set("_space_topic_comment_count", count);
  }
  // Held in its own variable because the block has a "content" key too, its list of parts. After
  // the merge row["content"] may be that list, so the loop below reads the parts from body.
  const base::Value body = row["content"];
  if (body.isDictionary()) row.addEntriesFrom(body);

  std::string text;
  std::string title;
  std::string coverId;
  base::Value files = base::Value::array();
  base::Value emojis = base::Value::array();
  if (auto items = body["content"].arrayRef()) {
    for (const auto& item : items->items()) {
      // Files and emojis add up in order, while text, title and cover id keep the last part of
      // their kind: text parts "a" then "b" store "b". Other kinds are passed over.
      switch (item["type"].intValue()) {
        case ContentInfo::kText:
          text = item["message"].stringValue();
          break;
        case ContentInfo::kFile:
          files.append(ContentInfo::parseContentFile(item["object_data"].stringValue()));
          break;
        case ContentInfo::kTitle:
          title = item["message"].stringValue();
          break;
        case ContentInfo::kSpecialEmo:
          emojis.append(ContentInfo::parseContentEmo(item["object_data"].stringValue()));
          break;
        case kCoverKind:
          coverId = item["item"].stringValue();
          break;
        default:
          break;
      }
    }
  }
  row.set("_space_topic_attachment", base::Value(SpaceRows::jsonText(files)));
  row.set("_space_topic_coverId", base::Value(coverId));
  row.set("_space_topic_special_emo", base::Value(SpaceRows::jsonText(emojis)));
  // The suffix rule would otherwise store a reply's own "extend_info" only; the parse never
  // sets one of its own.
  row.removeKey("_space_topic_extend_info");
  // Looked up after both merges, so a "messageInfo" inside the content block counts as well. It is
  // stored as JSON text, which convertFormDBDic parses again.
  if (row["messageInfo"].isPresent()) {
    row.set("_space_topic_messageInfo", base::Value(SpaceRows::jsonText(row["messageInfo"])));
  } else {
    row.removeKey("_space_topic_messageInfo");
  }
  row.set("_space_topic_title", base::Value(title));
  row.set("_space_topic_content", base::Value(text));
  // Uses the merged "time", so one that came in with the content block serves here.
  row.set("_space_topic_month", base::Value(monthOfTime(row["time"])));
  return row;
}

bool DMTopic::addCoverInfo(const std::shared_ptr<ContentInfo>& item, const base::Value& coverId) {
  // Both refusals come before the first assignment, so a rejected item leaves the current cover
  // untouched.
  if (!item) return false;
  if (coverId.isPresent() && item->contentItem != coverId.stringValue()) return false;
  coverInfo = item;
  coverUrl = item->itemURL.empty() ? item->itemSubURL : item->itemURL;
  coverHeight = item->metaData["srcHeight"].intValue();
  coverWidth = item->metaData["srcWidth"].intValue();
  // A 640 by 480 cover gives true; a square one, or one with both sizes read as 0, gives false.
  isWidthBiger = coverWidth > coverHeight;
  return true;
}

void DMTopic::convertFormDBDic(const base::Value& row) {
  owner = row["_space_topic_owner"].stringValue();
  publisher = row["_space_topic_publisher"].stringValue();
  messageId = row["_space_topic_message"].stringValue();
  name = row["_space_topic_name"].stringValue();
  avatar = row["_space_topic_avatar"].stringValue();
  emoArray = SpaceRows::emoRecords(row["_space_topic_special_emo"].stringValue());
  messageType = row["_space_topic_message_type"].intValue();
  spaceType = row["_space_topic_space_type"].intValue();

  const base::Value coverId = row["_space_topic_coverId"];
  const base::Value attachment = row["_space_topic_attachment"];
  // A row without this column leaves contentArray and the cover fields as they were.
  if (attachment.isPresent()) {
    const ContentInfo::List items = ContentInfo::parseAttachment(attachment.stringValue());
    if (items.empty()) {
      contentArray = base::Value();
    } else {
      ContentInfo::List rest;
      bool chosen = false;
      // Splits the attachments: with items "a", "b", "c" and cover id "b", "b" becomes the cover
      // and "a", "c" go to contentArray. If the id matches none of them, "a" becomes the cover
      // below and "b", "c" remain.
      for (const auto& item : items) {
        if (addCoverInfo(item, coverId)) {
          chosen = true;
        } else {
          rest.push_back(item);
        }
      }
      // Without a named cover, the first of two or more attachments serves; a single one
      // stays an attachment and the topic has no cover.
      if (!chosen && rest.size() >= 2) {
        // The nil id makes addCoverInfo accept the item whatever its contentItem is. The item is
        // then erased so that the cover is not listed among the attachments too.
        addCoverInfo(rest.front(), base::Value());
        rest.erase(rest.begin());
      }
      base::Value list = base::Value::array();
      for (const auto& item : rest) list.append(base::Value(item));
      contentArray = list;
    }
  }

  status = row["_space_topic_status"].stringValue();
  setContent(row["_space_topic_content"].stringValue());
  setTime(row["_space_topic_time"].stringValue());
  update = row["_space_topic_update"].stringValue();
  month = row["_space_topic_month"].stringValue();
  const base::Value titleColumn = row["_space_topic_title"];
  if (titleColumn.isPresent()) {
    setTitle(titleColumn.stringValue());
  } else {
    // Set directly, because setTitle would turn hasTitle on even for an empty text.
    title_.clear();
    hasTitle_ = false;
  }
  isShared = row["_space_topic_isShared"].boolValue();
  commendationCount = row["_space_topic_commendation_count"].intValue();
  commentCount = row["_space_topic_comment_count"].intValue();
  shareCount = row["_space_topic_share_count"].intValue();

  // Works on a copy, so whoever still holds the previous counters record does not see its numbers
  // change. The copy also carries over what that record held besides the three counts written
  // here.
  auto info = realtimeInfo() ? realtimeInfo()->copy() : base::make<RealTimeInfo>();
  info->comment_count = base::format("%d", commentCount);
  info->commendation_count = base::format("%d", commendationCount);
  info->share_count = base::format("%d", shareCount);
  setRealtimeInfo(info);

  isHome = row["_space_topic_home"].boolValue();
  const base::Value info2 = row["_space_topic_messageInfo"];
  // An absent column keeps the messageInfo already in the record, whereas extendInfo below becomes
  // nil when its column is absent.
  if (info2.isPresent()) messageInfo = base::Json::parse(info2.stringValue());
  extendInfo = parseJsonColumn(row["_space_topic_extend_info"]);
}

std::vector<std::shared_ptr<DMTopic>> DMTopic::convertFromDBDicArr(const base::Value& rows) {
  std::vector<std::shared_ptr<DMTopic>> topics;
  // Anything but an array gives an empty vector; otherwise there is one record per row, in row
  // order.
  if (auto list = rows.arrayRef()) {
    for (const auto& row : list->items()) {
      auto topic = base::make<DMTopic>();
      topic->convertFormDBDic(row);
      topics.push_back(std::move(topic));
    }
  }
  return topics;
}

void DMTopic::copyFieldsTo(DMSpace& target) const {
  DMPersonalSpace::copyFieldsTo(target);
  // The target may be another kind of DMSpace, which then receives the inherited fields only. The
  // copy shares the coverInfo object with this record.
  auto* copy = dynamic_cast<DMTopic*>(&target);
  if (!copy) return;
  copy->title_ = title_;
  copy->hasTitle_ = hasTitle_;
  copy->coverInfo = coverInfo;
  copy->coverUrl = coverUrl;
  copy->coverWidth = coverWidth;
  copy->coverHeight = coverHeight;
  copy->isWidthBiger = isWidthBiger;
}

bool DMTopic::takeTitle(const std::string& text) {
  // Going through setTitle means that an empty text still counts as having a title.
  setTitle(text);
  return true;
}
