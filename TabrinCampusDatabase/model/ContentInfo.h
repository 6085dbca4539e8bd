// One content item of a post, comment, group chat line or personal message: a text, a title, a
// file (picture, music, video, voice), a tag, a user card, @-mentions, a special emoji, a letter
// paper, a cover slot or a marker. An item has three forms:
//   - this record;
//   - the content dictionary kept in rows ("contentType", "contentmsg", "contentItem", "sub_url",
//     "item_url", "item_duration", "item_fileType", "name", "meta_data" (JSON text),
//     "object_data", "flag", "user_id"), each key present only when it has a value; a row's
//     attachment column holds the JSON text of a list of them (the attachment text);
//   - the server item {"type", "message", "item", "object_data"}; a file travels as the JSON
//     text of {"file_id", "uri", "sub_uri", "type", "name", "user_id", "meta_data"} in
//     "object_data".
// Text fields hold "" for "no value" (nothing is ever stored as an empty string).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMLetterPager;

class ContentInfo : public base::Object {
  BASE_DECLARE_CLASS(ContentInfo)

 public:
  using List = std::vector<std::shared_ptr<ContentInfo>>;

  // Content kinds ("contentType", server "type").
  static constexpr int kText = 0;
  static constexpr int kFriendRequest = 4;
  static constexpr int kFriendRequestAccepted = 5;
  static constexpr int kFile = 7;
  static constexpr int kTitle = 12;
  static constexpr int kShareMarker = 14;
  static constexpr int kTag = 16;
  static constexpr int kUserCard = 20;
  static constexpr int kAtUsers = 23;
  static constexpr int kSpecialEmo = 24;
  static constexpr int kLetterPaper = 28;
  static constexpr int kJoinedGroup = 32;
  static constexpr int kTestResult = 34;
  static constexpr int kCloseFriendRequest = 36;
  static constexpr int kCloseFriendAccepted = 37;
  static constexpr int kCloseFriendRefused = 38;
  static constexpr int kCloseFriendClosed = 39;
  static constexpr int kSharedObject = 40;
  static constexpr int kCoverSlot = 41;
  static constexpr int kShareMessage = 42;
  static constexpr int kRecommendCard = 52;
  static constexpr int kShareLink = 53;
  static constexpr int kSharedLinkPM = 54;
  // File kinds ("itemType").
  static constexpr int kPicture = 3;
  static constexpr int kMusic = 4;
  static constexpr int kVideo = 5;
  static constexpr int kVoice = 6;

  std::string contentType;     // decimal content kind
  std::string contentMessage;  // text of a text, title or marker item
  std::string contentItem;     // file id, tag text, user id or goods id
  std::string itemSubURL;      // small picture: URL or local path
  std::string itemURL;         // file: URL or local path
  std::string itemType;        // file kind "3".."6"
  std::string object_data;     // JSON text of a structured item
  base::Value metaData;        // dictionary: "duration", "thumbnailWidth", "thumbnailHeight"
  std::string name;            // file name
  std::string longitude;
  std::string latitude;
  std::string flag;

  // The stored duration; when none is stored, "duration" of metaData (milliseconds turned into
  // whole seconds for music), which is then stored.
  std::string duration() const;
  void setDuration(std::string value) { duration_ = std::move(value); }
  int contentKind() const;  // integer value of contentType
  // A new record with the same fields.
  std::shared_ptr<ContentInfo> clone() const;

  // --- generators ---
  static std::shared_ptr<ContentInfo> generateContent(const std::string& message,
                                                      const std::string& type,
                                                      const std::string& item,
                                                      const std::string& url,
                                                      const std::string& subURL,
                                                      const std::string& duration,
                                                      const std::string& itemType);
  static std::shared_ptr<ContentInfo> generateContentWithMessage(const std::string& text);
  static std::shared_ptr<ContentInfo> generateContentWithTitle(const std::string& text);
  // A file item (kind 7).
  static std::shared_ptr<ContentInfo> generateContentWithItem(const std::string& item,
                                                              const std::string& url,
                                                              const std::string& subURL,
                                                              const std::string& duration,
                                                              const std::string& itemType);
  static std::shared_ptr<ContentInfo> generateContentWithItem(const std::string& item,
                                                              int contentType);
  static std::shared_ptr<ContentInfo> generateContentWithTag(const std::string& tag);
  static std::shared_ptr<ContentInfo> generateContentWithAtUserIdArr(const base::Value& ids);
  static std::shared_ptr<ContentInfo> generateContentWithUserID(const std::string& userID,
                                                                const std::string& userName,
                                                                const std::string& userAvatar);
  static std::shared_ptr<ContentInfo> generateContentWitLetterPaper(const DMLetterPager& paper);
  static std::shared_ptr<ContentInfo> parseLetterParer(const base::Value& dic);
  // Kind-24 items for the special emoji picked for the text being composed (asks the bus with
  // 700404, which empties the picks).
  static List generateEmoContentArray();

  // --- content dictionaries ---
  static base::Value generateContentFileDic(const ContentInfo& item);
  static base::Value parseContentFile(const std::string& fileJson);
  // nil for the file whose "file_id" is `coverId` (the video's cover is not listed).
  static base::Value parseContentFile(const std::string& fileJson, const std::string& coverId);
  static base::Value parseTestResult(const std::string& url);
  static base::Value parseContentEmo(const std::string& emoJson);
  static base::Value convertLetterPaperDicToContentInfoDic(const base::Value& item,
                                                           const std::string& contentMsg);
  static base::Value parseContenLetterPager(const std::string& name);

  // --- readers ---
  void convertFromDic(const base::Value& dic);
  // Empty when the text is missing, does not parse or holds no element.
  static List parseAttachment(const std::string& attachment);
  static std::shared_ptr<ContentInfo> thumbContentInfoForAttachments(const List& items);
  // Also stores the list's media kind through `contentType` when given: the first music, video
  // or voice kind, else 3 when there is a picture, else 0.
  static std::shared_ptr<ContentInfo> thumbContentInfoForAttachments(const List& items,
                                                                     int* contentType);

 private:
  mutable std::string duration_;
};
