// A post of any space: a personal-space post, a campus-hall or group post, a group chat line
// or announcement, a photo-wall photo, a news comment. Holds what they all share and the
// operations that do not depend on where the post came from: the generators of a new post and
// of a comment carrier, the pending "_space_personal" row of a post written on the device, the
// server form used to share a post, the share description, message-info lookup and copying.
//
// Conventions of the post records:
//  - Texts: the empty text stands for "no value"; writers leave such keys out.
//  - Lists (`contentArray` of ContentInfo, `commentArray`, `emoArray` of DMEmo) and
//    dictionaries (`messageInfo`, `extendInfo`) are base::Value containers held by reference,
//    shared with whoever handed them in (a copy of a post shares them too); nil means none.
//  - The base has no converter of its own: descendants bring them (DMPersonalSpace and below).
//  - Copying makes a record of the receiver's registered class (every descendant declares
//    itself with BASE_DECLARE_CLASS / BASE_REGISTER_CLASS) and calls copyFieldsTo(), which a
//    descendant extends by calling up first when it has fields of its own to copy.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class ContentInfo;
class ShareObject;

class DMSpace : public base::Object {
  BASE_DECLARE_CLASS(DMSpace)

 public:
  DMSpace();
  ~DMSpace() override;

  // --- fields, in declaration order ---
  bool shareSpaceFlag = false;   // carried along by copying only
  std::string owner;             // user id of the space the post lives in
  std::string messageId;         // server message id, or a UUID for a post made here
  base::Value contentArray;      // array of ContentInfo objects
  base::Value commentArray;      // array of comment records carried for publishing
  int messageType = 0;
  int spaceType = 0;
  base::Value emoArray;          // array of DMEmo objects
  base::Value messageInfo;       // dictionary keyed by info numbers as decimal text
  std::string publisher;         // user id of the author
  std::string spaceContentType;  // carried along by copying only
  base::Value extendInfo;        // dictionary of extra values

  // --- class operations ---
  // A new post of the class the space type picks (0 DMPersonalSpace, 4 DMCampusSpace, any
  // other a plain DMSpace) with the content, kinds, owner = publisher = `owner` and a fresh
  // UUID message id.
  static std::shared_ptr<DMSpace> generateSpacewithContentArray(const base::Value& contentArray,
                                                                int messageType, int spaceType,
                                                                const std::string& owner);
  // A plain DMSpace carrying comments for the post `messageId` of `owner`; no id generated.
  static std::shared_ptr<DMSpace> generateSpacewithCommentArray(const base::Value& commentArray,
                                                                const std::string& owner,
                                                                const std::string& messageId,
                                                                int messageType, int spaceType);
  // The pending "_space_personal" row of a post written on the device (keyed by full column
  // names; absent values left out); nil without a post.
  static base::Value generatePersonalSpaceDictionary(const std::shared_ptr<DMSpace>& space,
                                                     int status);

  // --- instance operations ---
  base::Value messageInfoForType(int type) const;
  base::Value messageInfoForType(int type, const base::Value& defaultValue) const;
  // The post's text and time; empty at this level.
  virtual std::string content() const;
  virtual std::string time() const;
  // The server form of the post (a space message): share text and @-mention ids optional
  // (a nil idList adds no mention item; an empty array adds one).
  base::Value generateSpaceMessageData(const std::string& shareText,
                                       const base::Value& idList) const;
  // Send 700347 / 700346 with [URL, server form] on the bus.
  void shareToPersonalSpace() const;
  void shareToCampusSpace() const;
  std::shared_ptr<ShareObject> shareObject() const;
  // The file item that represents the post in a share (video, then picture, music, voice);
  // null without one.
  std::shared_ptr<ContentInfo> presentationShareAttachment() const;

  // A new record of the receiver's class with the fields copied (shallow: shares the lists).
  std::shared_ptr<DMSpace> copy() const;
  // Copies this record's fields into `target` (a record of the same class). Descendants with
  // fields of their own override it and call up first.
  virtual void copyFieldsTo(DMSpace& target) const;

  // Typed copy: copy() cast to T (null when the class does not match).
  template <class T>
  std::shared_ptr<T> copyAs() const { return std::dynamic_pointer_cast<T>(copy()); }

  // Message types of the share requests.
  static constexpr int kShareToPersonalSpaceMessage = ::kTaskMsgShareToPersonalSpace;
  static constexpr int kShareToCampusSpaceMessage = ::kTaskMsgShareToCampusSpace;
};
