// What one conversation row shows, independent of where the row came from: a stored personal
// message joined with its friend row, or a group's newest chat record. PmListViewCell draws any
// descriptor the same way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class ContentInfo;
class DMEmo;
class UserInfo;

class RecordDescriptor : public base::Object {
  BASE_DECLARE_CLASS(RecordDescriptor)

 public:
  static constexpr const char* kGroupDefaultAvatar = "tabrin_group_default_logo_image";
  static constexpr const char* kSharedLinkText = "[分享了一个链接]";

  std::string recordID;                       // the other party's user id, or the group id
  std::vector<std::shared_ptr<DMEmo>> emoArray;  // emoji and gifts used in the preview
  int count = 0;                              // unread messages; below 1 no badge
  std::string text;                           // preview in message markup, may be empty
  std::shared_ptr<ContentInfo> attachment;    // stands for a message without text
  std::shared_ptr<UserInfo> user;             // who is shown
  std::string time;                           // newest message, milliseconds since 1970
  bool isUser = false;                        // draw name and picture as a user's
  std::string defaultAvatar;                  // bundle picture while a non-user picture loads

  // A personal-message row joined with the party's friend row.
  static std::shared_ptr<RecordDescriptor> descriptorFromPM(const base::Value& row, int count);
  // A group's chat record row.
  static std::shared_ptr<RecordDescriptor> descriptorFromGroupChatRecord(const base::Value& row,
                                                                         int count);
};
