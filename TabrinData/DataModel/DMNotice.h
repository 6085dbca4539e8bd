// One system notice of the current user (somebody commented, replied, shared, voted or sent a
// reward; or the system reports on a post, duel, ball post or picture piece), stored in
// "_notice". The inherited user fields name the user who caused the notice.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "UI/Space/Models/UserInfo.h"

class RowList;
struct RowStream;

class DMNotice : public UserInfo {
  BASE_DECLARE_CLASS(DMNotice)

 public:
  std::string notice_id;       // "id"
  std::string enterprise_id;   // "enterprise_id"
  std::string time;            // "time"
  std::string message;         // object "message"
  int type = 0;                // "type": 111 is listed; list replies drop 6
  int read = 0;                // "read": 0 unread, 1 read
  std::string messageid;       // object "message_id", else object "id"
  int message_obj_type = 0;    // object "objType"
  std::string object_json;     // "object_data", kept whole
  int commendation_count = 0;  // object "realtimeInfo" -> "commendation_count"
  int comment_count = 0;       // object "realtimeInfo" -> "comment_count"
  int share_count = 0;         // object "realtimeInfo" -> "share_count"
  std::string current_user_id; // the user logged in when it was parsed

  // Rows of a list reply {"notices": {"notices": [...]}} (class 6 dropped) or of one pushed
  // notice (a dictionary with "object_data"), in server order.
  static base::Value parseData(const base::Value& reply);
  // The same rows kept compactly for a list save (columns in the order of the record's fields;
  // NULL where parseData leaves a field out).
  static RowList parseRows(const base::Value& reply);
  // The same rows made a part at a time while a save writes them, for a long list reply still
  // as parsed; a stream without `fill` when the reply is no such list (parseRows serves it).
  // The user is the one logged in now.
  static RowStream streamRows(const base::Value& reply);
  void convertFromServerDictionary(const base::Value& dic);
  // The same for the user `userId`.
  void convertFromServerDictionary(const base::Value& dic, const std::string& userId);
  void convertFromDBDictionary(const base::Value& row);
  base::Value convertToDBDictionary() const;
  // Adds the record as one row of `rows`, whose columns are those of parseRows.
  void appendRow(RowList& rows) const;
};
