// A stored personal message: a "_personal_messages" row read back into a record, as the message
// lists and the recommendation screens use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMFriend;
class TFResultSet;
class UserInfo;

class DMPM : public base::Object {
  BASE_DECLARE_CLASS(DMPM)

 public:
  bool sharePM = false;        // YES when an extra content item has kind 54 (a shared link)
  std::string messageId;       // "_personal_messages_message"
  std::string messageType;     // "_personal_messages_message_type"
  std::string contentType;     // "_personal_messages_content_type": the message kind
  std::string text;            // "_personal_messages_text"
  std::string messageDelete;   // "_personal_messages_delete"
  std::string dir;             // "_personal_messages_dir"
  std::string other;           // "_personal_messages_other"
  std::string read;            // "_personal_messages_read"
  std::string attachment;      // "_personal_messages_attachment": attachment text
  std::string time;            // "_personal_messages_time"
  std::string status;          // "_personal_messages_status"
  std::string specialEmo;      // "_personal_messages_special_emo": JSON text
  std::string mobile;          // "_personal_messages_mobile"
  std::string name;            // "_personal_messages_name"
  std::string avatar;          // "_personal_messages_avatar"
  std::string recommName;      // "_personal_messages_recomm_name"
  std::string recommAvatar;    // "_personal_messages_recomm_avatar"
  int recommType = 0;          // "_personal_messages_recomm_type": recommendation source
  std::shared_ptr<DMFriend> friendInfo;  // set by screens that join the friends table
  std::string extraContents;   // "_personal_messages_extra_contents": JSON text

  void convertFromDBDic(const base::Value& row);
  // The same straight from a statement standing on a row, for lists read whole only to be made
  // into records: `positions` says where each column the record reads stands in the result (-1
  // where it has none), found once per statement by columnPositionsIn.
  using ColumnPositions = std::vector<int>;
  static ColumnPositions columnPositionsIn(const TFResultSet& statement);
  void convertFromColumns(const TFResultSet& row, const ColumnPositions& positions);
  // The message's own columns (not name, avatar, recommendation, extra contents or owner),
  // each only when set.
  base::Value convertToDBDic() const;
  // Server messages become rows through MessageInfo; this does nothing.
  void convertFromServerDictionary(const base::Value& dic);
  std::shared_ptr<UserInfo> otherUserInfo() const;

 private:
  template <class Read>
  void fill(const Read& read);
};
