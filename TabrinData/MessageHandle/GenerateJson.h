// Request bodies of the outbox writes. Each builder is a class operation that reads a record
// or a dictionary (and the session where it says so) and returns a new value the caller owns;
// the handler turns it into the body of the task's main job.
//
// Value rules: a key whose source is nil is left out (no key, not null); null is written only
// where a builder says so. Three placeholders stand for files the outbox sends with the body:
// "[%s]" (a file content item, replaced by the uploaded file's URL), "[%cover]" (a cover
// item) and "[%fd]" (a top-level key whose value the request engine sends as the job's file).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class ContentInfo;
class DMActivity;
class DMGroup;
class DMSpace;
class MessageInfo;

class GenerateJson {
 public:
  GenerateJson() = delete;

  // Content items -> an array of item dictionaries ("type", "message", "object_data", "item").
  // The value form takes an array of ContentInfo objects (other elements are skipped).
  static base::Value generateContentArrayJson(const std::vector<std::shared_ptr<ContentInfo>>& items);
  static base::Value generateContentArrayJson(const base::Value& items);
  // {"content", "receivers": [user id or mobile as a number], "type"}.
  static base::Value generatePersonalMessageJson(const std::shared_ptr<MessageInfo>& message);
  // The upload descriptor of one attachment ("item_url", "name", "item_fileType",
  // "item_duration"): {"json": {..., "syncFiles": [file]}, "file": "[%fd]"}.
  static base::Value generateUploadJsonByFilePath(const base::Value& attachment,
                                                  const std::string& folderId);
  // The older student body (no handler sends it).
  static base::Value generateCreatestudentDic(const base::Value& ignored, const base::Value& fields);
  // {"json": activity fields present, "file": "[%fd]" with a page logo}.
  static base::Value generateCreateActivityDic(const std::shared_ptr<DMActivity>& activity);
  static std::string generateCreateActivityJson(const std::shared_ptr<DMActivity>& activity);
  // The profile body from the changes and the current profile in request-body form.
  static base::Value generateModifyStudentDic(const base::Value& changes, const base::Value& profile);
  static std::string generateCreateStudentJson(const base::Value& dic);
  // A post of a personal or campus space; nil for no post.
  static base::Value generateSpaceMessageBaseJson(const std::shared_ptr<DMSpace>& post);
  // A group post (a missing post gives zeros and nulls).
  static base::Value generateGroupSpaceBaseJson(const std::shared_ptr<DMSpace>& post);
  static base::Value generateCreateGroupJson(const std::shared_ptr<DMGroup>& group);
  // {"content": items}, or nil for no items.
  static base::Value generateSpaceMessageContentJson(const base::Value& items);
  // {"comment": items, "rep_comm_id"}, or nil for no comment (a comment is a post record).
  static base::Value generateSpaceMessageCommentJson(const std::shared_ptr<DMSpace>& comment);
  static base::Value generateDeleteJsonByFileId(const base::Value& fileIds);
  // From a `_friends` row dictionary.
  static base::Value generateUpdateFriendJson(const base::Value& row);
  // From `_personal_messages` row dictionaries.
  static base::Value generateUpdatePMJson(const base::Value& rows);
  static base::Value generateUpdateSMSStatusJson(const base::Value& ignored);  // nil
  static base::Value generateInviteGroupMemberJson(const base::Value& usersById);
  static base::Value generateRecordListJsonById(const base::Value& ids);
  // {"json": {"password"}, "json2": {"id"}}; never logged.
  static base::Value generateModifyPasswd(const std::string& password);
  static base::Value generateInviteRecordJson(const std::string& mobile);
  static base::Value generateCreateApplePushJson(const base::Value& ignored);  // nil
};
