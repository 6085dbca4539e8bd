// The table object of "_singer_activity_space", the contestants' posts (photos, songs, videos,
// works and fan messages) by post kind: 200 photo, 201 song, 202 fan message, 205 video of the
// singer contest; 204 fan message, 210 photo, 211 music, 212 video of the sister contests.
// Singer rows and sister fan messages are owned by the contestant's user id; sister photos,
// videos and works are owned by the activity type (decimal text) and published by the
// contestant. The contest plug-in creates the table when the database opens.
//
// Reads that wait answer post records (DMPersonalSpace objects), newest time first; reads that
// do not wait answer nil and the rows come as the broadcast of `type`. Saves convert a list
// reply ("myspace"."messages"), clear the old rows of the list first when `refresh` is set, and
// always announce `type`: a list that became empty on the server becomes empty here.
#pragma once

#include <initializer_list>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class RowList;
class TFDatabase;

class SingerActivityDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_singer_activity_space";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _singer_activity_space(_singer_activity_space_message TEXT,"
      "_singer_activity_space_owner TEXT,_singer_activity_space_publisher TEXT,"
      "_singer_activity_space_name TEXT,_singer_activity_space_avatar TEXT,"
      "_singer_activity_space_content TEXT,_singer_activity_space_time TEXT,"
      "_singer_activity_space_update TEXT,_singer_activity_space_month TEXT,"
      "_singer_activity_space_comment_count TEXT,_singer_activity_space_commendation_count TEXT,"
      "_singer_activity_space_share_count TEXT,_singer_activity_space_attachment TEXT,"
      "_singer_activity_space_isShared INTEGER,_singer_activity_space_home TEXT,"
      "_singer_activity_space_status INTEGER,_singer_activity_space_special_emo TEXT,"
      "_singer_activity_space_message_type TEXT,_singer_activity_space_space_type TEXT,"
      "_singer_activity_space_messageInfo TEXT,_singer_activity_space_share_message TEXT,"
      "_singer_activity_space_share_flage TEXT,_singer_activity_space_extend_info TEXT,"
      "_singer_activity_space_conteType TEXT,_extend1 TEXT,_extend2 TEXT,_extend3 TEXT,"
      "primary key (_singer_activity_space_message, _singer_activity_space_message_type))";

  // The post kinds.
  static constexpr int kPhoto = 200;
  static constexpr int kSong = 201;
  static constexpr int kFanMessage = 202;
  static constexpr int kSisterFanMessage = 204;
  static constexpr int kVideo = 205;
  static constexpr int kSisterPhoto = 210;
  static constexpr int kSisterMusic = 211;
  static constexpr int kSisterVideo = 212;

  SingerActivityDao() : BaseDAO(kTableName) {}

  // For the plug-in's updateDBOnLaunching. True on success.
  static bool createTable(TFDatabase& db);

  // When set, the owner whose rows a message-list save clears is the one the rows carry (the
  // last row's "owner"); rows without one clear nothing.
  bool shouldFixOwner() const { return shouldFixOwner_; }
  void setShouldFixOwner(bool fix) { shouldFixOwner_ = fix; }

  // ---- reads ----
  base::Value searchMessage(int type, int messageType, const std::string& owner, bool wait);
  base::Value searchMessage(int type, int messageType, const std::string& activityType,
                            const std::string& publisher, bool wait);
  base::Value searchPhoto(int type, const std::string& owner, bool wait) { return searchMessage(type, kPhoto, owner, wait); }
  base::Value searchMusic(int type, const std::string& owner, bool wait) { return searchMessage(type, kSong, owner, wait); }
  base::Value searchLeave(int type, const std::string& owner, bool wait) { return searchMessage(type, kFanMessage, owner, wait); }
  // Photos and videos of a singer contestant (200, 205).
  base::Value searchSingerBackgroundList(int type, const std::string& owner, bool wait);
  // A sister contestant's works (210, 212, 211) and photos and videos (210, 212).
  base::Value searchWorkList(int type, const std::string& owner, const std::string& publisher, bool wait);
  base::Value searchBackgroundList(int type, const std::string& owner, const std::string& publisher, bool wait);

  // ---- saves of list replies ----
  void saveMessageList(int type, const base::Value& reply, const std::string& owner, int messageType,
                       bool refresh);
  void savePhotoList(int type, const base::Value& reply, const std::string& owner, bool refresh) {
    saveMessageList(type, reply, owner, kPhoto, refresh);
  }
  void saveMusicList(int type, const base::Value& reply, const std::string& owner, bool refresh) {
    saveMessageList(type, reply, owner, kSong, refresh);
  }
  void saveLeaveList(int type, const base::Value& reply, const std::string& owner, bool refresh) {
    saveMessageList(type, reply, owner, kFanMessage, refresh);
  }
  // A sister contestant's photos and videos (210, 212) or works (210, 212, 211).
  void saveBackgroundList(int type, const base::Value& reply, const std::string& publisher,
                          const std::string& owner, bool refresh);
  void saveWorkList(int type, const base::Value& reply, const std::string& publisher,
                    const std::string& owner, bool refresh);

 private:
  base::Value searchKinds(int type, std::initializer_list<int> kinds, const std::string& owner,
                          const std::string* publisher, bool wait);
  void saveKinds(int type, const base::Value& reply, std::initializer_list<int> kinds,
                 const std::string& publisher, const std::string& owner, bool refresh);
  // The rows of a list reply (personal-space keys) as rows of this table; `lastOwner`, when
  // given, receives the last row's "owner" ("" when it has none) and is left without rows.
  RowList parsedRows(const base::Value& reply, std::string* lastOwner) const;
  // An empty list of this table's rows that takes a parsed row's personal-space keys.
  RowListFiller rowFiller() const;
  // The reply's rows added to `filler`; `lastOwner` as for parsedRows().
  static void addParsedRows(RowListFiller& filler, const base::Value& reply, std::string* lastOwner);
  // The reply's rows saved after `deleteSQL` while they are parsed (see saveListWhileMaking):
  // for a reply with messages whose delete is known before its rows are.
  void saveParsedRows(int type, const base::Value& reply, std::string deleteSQL, base::Value deleteParams);

  bool shouldFixOwner_ = false;
};
