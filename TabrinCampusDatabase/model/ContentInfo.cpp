/*
 * Makes content items and carries them between records, the dictionaries kept in rows and the JSON
 * objects the server sends. An outgoing item starts in one of the generators, and a file item then
 * becomes a dictionary through generateContentFileDic. A server file goes through parseContentFile
 * straight into the same kind of dictionary, without a record in between. Later parseAttachment
 * and convertFromDic turn stored dictionaries back into records. The key table kLocalKeys serves
 * both the writer and the reader, so the two agree on key names. A duration may be worked out from
 * the metadata on first use and is then kept in the record.
 */
#include "TabrinCampusDatabase/model/ContentInfo.h"

#include <cmath>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Image.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(ContentInfo, base::Object)

namespace {

// Asked synchronously for the goods rows of the special emoji picked for the text being
// composed; answering empties the picks.
constexpr int kTakePickedSpecialEmo = ::kTaskMsgTakePickedSpecialEmo;

// The text fields of an item and their keys in the content dictionary. The first six are the
// file part written by generateContentFileDic (the duration and metadata are handled beside
// the table).
struct LocalKey {
  // A pointer to member lets the same entry read a field in generateContentFileDic and assign it
  // in convertFromDic.
  std::string ContentInfo::*member;
  const char* key;
  bool filePart;
};
// A row added here is read back by convertFromDic at once, but generateContentFileDic writes it
// only when filePart is true.
const LocalKey kLocalKeys[] = {
    {&ContentInfo::contentItem, "contentItem", true},
    {&ContentInfo::itemSubURL, "sub_url", true},
    {&ContentInfo::itemURL, "item_url", true},
    {&ContentInfo::itemType, "item_fileType", true},
    {&ContentInfo::name, "name", true},
    {&ContentInfo::contentType, "contentType", false},
    {&ContentInfo::contentMessage, "contentmsg", false},
    {&ContentInfo::object_data, "object_data", false},
    {&ContentInfo::flag, "flag", false},
};

// Keys of the file object ("object_data" of a kind-7 server item) and of the content
// dictionary they become.
const std::pair<const char*, const char*> kFileObjectKeys[] = {
    {"user_id", "user_id"}, {"file_id", "contentItem"},   {"sub_uri", "sub_url"},
    {"uri", "item_url"},    {"type", "item_fileType"},
};

// A JSON text kept in a row, or a structure the server sent already parsed; nil otherwise.
base::Value decodeJson(const base::Value& value) {
  // Structures are returned before the text test because the server may send the same field parsed
  // or as text. A plain number or boolean is neither and gives nil.
  if (value.isDictionary() || value.isArray()) return value;
  return value.isString() ? base::Json::parse(value.string()) : base::Value();
}

// A structured value as the JSON text a row keeps: a text as it is, a structure written out.
base::Value jsonText(const base::Value& value) {
  // Text passes through unparsed, so writing it out again cannot quote it a second time. A nil
  // stays nil, which lets setIfPresent leave the key out.
  if (value.isDictionary() || value.isArray()) return base::Value(base::Json::write(value));
  return value.isPresent() ? base::Value(value.stringValue()) : base::Value();
}

std::string intText(int value) { return base::format("%d", value); }

void setIfPresent(base::Value& dic, const char* key, const base::Value& value) {
  if (value.isPresent()) dic.set(key, value);
}

}  // namespace

// Each field is copied by hand, so a field added to the class must be added here too. The metadata
// is copied deeply so that a change to the clone's dictionary does not reach the original.
std::shared_ptr<ContentInfo> ContentInfo::clone() const {
  auto copy = base::make<ContentInfo>();
  copy->contentType = contentType;
  copy->contentMessage = contentMessage;
  copy->contentItem = contentItem;
  copy->itemSubURL = itemSubURL;
  copy->itemURL = itemURL;
  copy->itemType = itemType;
  copy->object_data = object_data;
  copy->metaData = metaData.deepCopy();
  copy->name = name;
  copy->longitude = longitude;
  copy->latitude = latitude;
  copy->flag = flag;
  // Copies the stored value and not the result of duration(), so a duration not yet worked out
  // stays that way in both records.
  copy->duration_ = duration_;
  return copy;
}

int ContentInfo::contentKind() const { return base::Value(contentType).intValue(); }

std::string ContentInfo::duration() const {
  // A stored value wins, so a change to metaData after the first successful call has no effect
  // until setDuration is given an empty text.
  if (!duration_.empty()) return duration_;
  const base::Value stored = metaData["duration"];
  if (stored.isPresent()) {
    if (base::Value(itemType).intValue() == kMusic) {
      // Music metadata counts milliseconds and the division drops the rest: 215400 becomes "215".
      // The other kinds keep the metadata value as it is.
      duration_ = intText(static_cast<int>(stored.integerValue() / 1000));
    } else {
      duration_ = stored.stringValue();
    }
  }
  return duration_;
}

// --- generators ---

std::shared_ptr<ContentInfo> ContentInfo::generateContent(const std::string& message,
                                                          const std::string& type,
                                                          const std::string& item,
                                                          const std::string& url,
                                                          const std::string& subURL,
                                                          const std::string& duration,
                                                          const std::string& itemType) {
  auto content = base::make<ContentInfo>();
  content->contentType = type;
  content->contentMessage = message;
  content->contentItem = item;
  content->itemURL = url;
  content->itemSubURL = subURL;
  // The name is the decoded last part of the path: "music/my%20song.mp3" gives "my song.mp3".
  // Without a URL the name stays empty.
  if (!url.empty()) content->name = base::unescapePercent(base::lastPathComponent(url));
  const int kind = base::Value(itemType).intValue();
  // Only pictures and videos get a derived thumbnail path, and a path given by the caller is kept.
  // For example "a/p.jpg" gives "a/p.jpg_thumbnail". This has to come before the metadata step,
  // which loads the image from itemSubURL.
  if (!base::isBlank(url) && base::isBlank(subURL) && (kind == kPicture || kind == kVideo)) {
    content->itemSubURL = url + "_thumbnail";
  }
  if (base::Value(type).intValue() == kFile) {
    base::Value meta = base::Value::dictionary();
    if (!content->itemSubURL.empty()) {
      // The size is optional: when no image can be loaded from the path, both thumbnail keys are
      // left out and the item is still made.
      if (auto picture = gfx::Image::fromFile(content->itemSubURL)) {
        const gfx::Size size = picture->size();
        meta.set("thumbnailWidth", static_cast<int>(size.width));
        meta.set("thumbnailHeight", static_cast<int>(size.height));
      }
    }
    if (!duration.empty()) {
      if (kind == kMusic) {
        // The reverse of the division in duration(): a caller passes whole seconds, so "215" is
        // kept as "215000" for music. The value is text, as it is for the other kinds.
        meta.set("duration", intText(base::Value(duration).intValue() * 1000));
      } else {
        meta.set("duration", duration);
      }
    }
    content->metaData = meta;
  }
  // Stores the caller's value as given, so duration() returns the seconds directly and does not go
  // back to the metadata.
  content->duration_ = duration;
  content->itemType = itemType;
  return content;
}

std::shared_ptr<ContentInfo> ContentInfo::generateContentWithMessage(const std::string& text) {
  return generateContent(text, intText(kText), {}, {}, {}, {}, {});
}

std::shared_ptr<ContentInfo> ContentInfo::generateContentWithTitle(const std::string& text) {
  return generateContent(text, intText(kTitle), {}, {}, {}, {}, {});
}

std::shared_ptr<ContentInfo> ContentInfo::generateContentWithItem(const std::string& item,
                                                                  const std::string& url,
                                                                  const std::string& subURL,
                                                                  const std::string& duration,
                                                                  const std::string& itemType) {
  return generateContent({}, intText(kFile), item, url, subURL, duration, itemType);
}

std::shared_ptr<ContentInfo> ContentInfo::generateContentWithItem(const std::string& item,
                                                                  int contentType) {
  // Sets just the kind and the item, with no name, thumbnail or metadata. File items need the
  // longer overload, which fills those in.
  auto content = base::make<ContentInfo>();
  content->contentType = intText(contentType);
  content->contentItem = item;
  return content;
}

std::shared_ptr<ContentInfo> ContentInfo::generateContentWithTag(const std::string& tag) {
  return generateContentWithItem(tag, kTag);
}

std::shared_ptr<ContentInfo> ContentInfo::generateContentWithAtUserIdArr(const base::Value& ids) {
  auto content = base::make<ContentInfo>();
  content->contentType = intText(kAtUsers);
  // The ids are wrapped in an object under "ids" and not written as a bare list, so object_data
  // holds a JSON object here as it does for user cards.
  content->object_data = base::Json::write(base::Value::dictionary({{"ids", ids}}));
  return content;
}

std::shared_ptr<ContentInfo> ContentInfo::generateContentWithUserID(const std::string& userID,
                                                                    const std::string& userName,
                                                                    const std::string& userAvatar) {
  auto content = generateContentWithItem(userID, kUserCard);
  // The user id is kept twice, as contentItem and as "id" in the card. Empty parts are left out of
  // the card, so a reader must expect any of the three keys to be missing.
  base::Value card = base::Value::dictionary();
  if (!userID.empty()) card.set("id", userID);
  if (!userName.empty()) card.set("name", userName);
  if (!userAvatar.empty()) card.set("avatar", userAvatar);
  content->object_data = base::Json::write(card);
  return content;
}

std::shared_ptr<ContentInfo> ContentInfo::generateContentWitLetterPaper(const DMLetterPager& paper) {
  auto content = base::make<ContentInfo>();
  content->contentType = intText(kLetterPaper);
  content->object_data = base::Json::write(paper.convertToDic());
  return content;
}

std::shared_ptr<ContentInfo> ContentInfo::parseLetterParer(const base::Value& dic) {
  auto content = base::make<ContentInfo>();
  content->contentType = intText(kLetterPaper);
  // The paper may arrive as text or as a parsed structure. jsonText brings both to the text form
  // that generateContentWitLetterPaper also produces.
  content->object_data = jsonText(dic["object_data"]).stringValue();
  return content;
}

ContentInfo::List ContentInfo::generateEmoContentArray() {
  List list;
  // The request takes the picks away, so call this once for each composed text and keep the list.
  // A second call finds only what was picked in between.
  const base::Value rows = Global::sendMessageSync(kTakePickedSpecialEmo, {});
  auto items = rows.arrayRef();
  if (!items) return list;
  static const std::pair<const char*, const char*> kEmoKeys[] = {
      {"id", "_goods_id"}, {"type", "_goods_type"}, {"name", "_goods_name"}, {"src", "_goods_src"}};
  for (const auto& row : *items) {
    auto content = generateContentWithItem(row["_goods_id"].stringValue(), kSpecialEmo);
    base::Value emo = base::Value::dictionary();
    for (const auto& [key, column] : kEmoKeys) {
      const base::Value value = row[column];
      // Copying ends at the first missing column, so the order of kEmoKeys matters: a row without
      // "_goods_name" gives "id" and "type" only.
      if (!value.isPresent()) break;
      emo.set(key, value);
    }
    content->object_data = base::Json::write(emo);
    list.push_back(std::move(content));
  }
  return list;
}

// --- content dictionaries ---

base::Value ContentInfo::generateContentFileDic(const ContentInfo& item) {
  base::Value dic = base::Value::dictionary();
  for (const LocalKey& field : kLocalKeys) {
    // The other fields, contentType among them, are not written, so a dictionary made here does
    // not tell its content kind.
    if (!field.filePart) continue;
    const std::string& text = item.*(field.member);
    if (!text.empty()) dic.set(field.key, text);
    // Hangs the duration on the itemURL entry, so it is handled once per item. The test stands
    // outside the check for empty text, so an item without a URL still gets its duration.
    if (field.member == &ContentInfo::itemURL) {
      const std::string duration = item.duration();
      if (!duration.empty()) dic.set("item_duration", duration);
    }
  }
  // Metadata goes in as JSON text, the form that convertFromDic decodes again.
  if (item.metaData.isPresent()) dic.set("meta_data", base::Json::write(item.metaData));
  return dic;
}

base::Value ContentInfo::parseContentFile(const std::string& fileJson) {
  // With no cover id the nil result cannot occur, so a caller of this form gets a dictionary every
  // time, possibly an empty one.
  return parseContentFile(fileJson, {});
}

base::Value ContentInfo::parseContentFile(const std::string& fileJson, const std::string& coverId) {
  base::Value dic = base::Value::dictionary();
  const base::Value file = base::Json::parse(fileJson);
  // Two results mean different things: text that is not a JSON object gives an empty dictionary,
  // while nil is kept for the cover file. A caller that passes a cover id must test for nil before
  // adding the result to a list.
  if (!file.isDictionary()) return dic;
  if (!coverId.empty() && file["file_id"].stringValue() == coverId) return {};
  // "user_id" is carried into the dictionary but has no field in the record, so it is lost once
  // convertFromDic has read the item.
  for (const auto& [serverKey, localKey] : kFileObjectKeys) setIfPresent(dic, localKey, file[serverKey]);
  const base::Value meta = file["meta_data"];
  // The metadata may be text or a parsed object. It is decoded to look up the duration and stored
  // as text in the next step.
  setIfPresent(dic, "item_duration", decodeJson(meta)["duration"]);
  setIfPresent(dic, "meta_data", jsonText(meta));
  setIfPresent(dic, "name", file["name"]);
  return dic;
}

base::Value ContentInfo::parseTestResult(const std::string& url) {
  // The one URL serves as both small and full picture, and the file kind "3" lets readers treat
  // the result as an ordinary picture.
  return base::Value::dictionary(
      {{"sub_url", url}, {"item_url", url}, {"item_fileType", intText(kPicture)}});
}

base::Value ContentInfo::parseContentEmo(const std::string& emoJson) {
  base::Value dic = base::Value::dictionary();
  const base::Value emo = base::Json::parse(emoJson);
  // Copies these three keys only. The "type" that generateEmoContentArray puts into object_data is
  // not passed on.
  for (const char* key : {"name", "src", "id"}) setIfPresent(dic, key, emo[key]);
  return dic;
}

base::Value ContentInfo::convertLetterPaperDicToContentInfoDic(const base::Value& item,
                                                               const std::string& contentMsg) {
  // All three keys are set whatever the input holds, unlike the file dictionaries, which leave out
  // missing values.
  return base::Value::dictionary({
      {"object_data", jsonText(item["object_data"]).stringValue()},
      {"contentType", intText(kLetterPaper)},
      {"contentmsg", CampusSingleton::getNetStringBySplitAt(contentMsg)},
  });
}

base::Value ContentInfo::parseContenLetterPager(const std::string& name) {
  return base::Value::dictionary({{"name", name}});
}

// --- readers ---

void ContentInfo::convertFromDic(const base::Value& dic) {
  // Assigns every field in the table, so a reused record keeps no text from an earlier item.
  // Longitude and latitude are not in the table and are left alone.
  for (const LocalKey& field : kLocalKeys) this->*(field.member) = dic[field.key].stringValue();
  duration_ = dic["item_duration"].stringValue();
  const base::Value meta = decodeJson(dic["meta_data"]);
  // Keeps metaData either a dictionary or nil. An array or unreadable text is dropped, so
  // duration() can look up its key without checking the type.
  metaData = meta.isDictionary() ? meta : base::Value();
}

ContentInfo::List ContentInfo::parseAttachment(const std::string& attachment) {
  List list;
  // The test for "[]" saves parsing the text that an empty list is stored as.
  if (attachment.empty() || attachment == "[]") return list;  // most stored posts have none
  auto items = base::Json::parse(attachment).arrayRef();
  if (!items) return list;
  // Makes one record per element, in the stored order, so positions in the list match those in the
  // attachment text.
  for (const auto& element : *items) {
    auto content = base::make<ContentInfo>();
    content->convertFromDic(element);
    list.push_back(std::move(content));
  }
  return list;
}

std::shared_ptr<ContentInfo> ContentInfo::thumbContentInfoForAttachments(const List& items) {
  return thumbContentInfoForAttachments(items, nullptr);
}

std::shared_ptr<ContentInfo> ContentInfo::thumbContentInfoForAttachments(const List& items,
                                                                         int* contentType) {
  std::shared_ptr<ContentInfo> thumb;
  for (const auto& item : items) {
    if (item && base::Value(item->itemType).intValue() == kPicture) {
      thumb = item;
      break;
    }
  }
  // Without a picture the first item stands in, whatever its kind. The result is null for an empty
  // list, and also when that first entry is null.
  if (!thumb && !items.empty()) thumb = items.front();
  if (contentType) {
    // A second pass is needed because the first stops at a picture, while music or video may come
    // later. Kinds 3, 5, 4 give 5, with the picture still as thumbnail; kinds 3 and 0 give 3.
    int media = 0;
    for (const auto& item : items) {
      if (!item) continue;
      const int kind = base::Value(item->itemType).intValue();
      if (kind == kPicture) {
        media = kPicture;
      } else if (kind == kMusic || kind == kVideo || kind == kVoice) {
        media = kind;
        break;
      }
    }
    *contentType = media;
  }
  return thumb;
}
