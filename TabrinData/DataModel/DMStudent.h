// A user's full profile: school, visibility of the personal space, cover, voice introduction,
// title and level, verification, and three JSON detail texts (everyone, friends, only the
// user). Converts from the server's student dictionary and from "_student" rows; the core
// saves the server dictionary straight into "_student", so the record writes no rows.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "UI/Space/Models/UserInfo.h"

struct Constellation;

class DMStudent : public UserInfo {
  BASE_DECLARE_CLASS(DMStudent)

 public:
  DMStudent();

  // Inherited: user_id ("user_id"), name ("name"), avatar ("avatar").
  std::string studentId;  // "id": the profile's own id, not the user id
  std::string savatar;
  std::string update_time;
  std::string privilege;
  std::string data;   // JSON text: details visible to everyone
  std::string pdata;  // JSON text: details visible only to the user
  std::string fdata;  // JSON text: details visible to friends
  std::string group_id;
  std::string data_type;
  std::string school_group_id;  // "0" from the initialiser
  std::string school_short_name;
  std::string city_name;
  std::string visible;  // "1" everyone, "2" friends only, "0" only the user
  std::string coverResId;
  std::string coverUrl;
  std::string school_logo_url;
  int relation_id = 0;                   // "_relation_id" of a joined relation row; 0 for none
  std::optional<std::string> friend_id;  // "_friends_id" of a joined friends row
  std::string shoolMateCount;
  std::string title;  // "honorary_title"
  std::string level;
  std::string audioUrl;     // "audio_url"
  std::string verifyState;  // "1" under review, "2" verified
  std::string channelId;
  std::string school_customized_url;

  // Every field with a server key from that key (missing: empty); no friend entry, relation 0.
  void convertFromDic(const base::Value& dic);
  // Every field with a column; friend_id from "_friends_id", relation_id from "_relation_id".
  void convertFromDBDic(const base::Value& row);
  // Refreshes from the row only when it is this user's row ("_student_user_id").
  bool updateFromDBDic(const base::Value& row);
  // The session's student: the record the session keeps under "record" (or as itself), else a
  // new one read from the session's dictionary; never null.
  static std::shared_ptr<DMStudent> currentStudent();
  // The current user's own theater channel ("" while none is known): the session's record's,
  // else the session dictionary's "channelId".
  static std::string currentChannelId();

  // The first school entry of `pdata`'s "sdatas": its "school_serverId" / "school_name".
  std::optional<std::string> schoolID() const;
  std::optional<std::string> schoolName() const;
  // "type" of the last entry of a parsed detail's "sdatas"; nil when none or the JSON null.
  static base::Value typeInData(const base::Value& detail);
  // The school type from `data`, else `fdata`, else `pdata`; 0 when none.
  int schoolType() const;
  // The sign of a number or non-empty text 0..11; none otherwise.
  static const Constellation* constellationWithType(const base::Value& type);
  // The sign stored in the details, else the one of the stored birthday; none otherwise.
  const Constellation* constellation() const;

  // Archived records come back with only the three user fields (school_group_id empty).
  void decode(const base::Value& from) override;
};
