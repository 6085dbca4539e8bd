// A hand-holding post (message type 13) of the ball-toss matchmaking game: two users side by
// side, the post owner and the other participant, each with an entry and the profile values
// the game shows for a match. Reuses the duel post's two-sided layout: the owner's entry in
// `content` / `contentArray`, the other participant's in `challenger_message` /
// `challenger_contentArray`, the other participant in `otherUser`.
//
// Sources: the server JSON of one post, a "_break_area" row, and a "_space_personal" row
// (the duel post's reader, unchanged; it fills none of the fields below).
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMPKSpace.h"

class DMBreakSpace : public DMPKSpace {
  BASE_DECLARE_CLASS(DMBreakSpace)

 public:
  DMBreakSpace();
  ~DMBreakSpace() override;

  // --- fields, in declaration order ---
  std::string birthday;        // the owner's, "yyyy-MM-dd"
  std::string sex;             // "1" male, "2" female
  std::string constellation;   // star sign index "0".."11", empty when none is set
  std::string verifyState;     // real-name verification state as the server sends it
  std::string otherSex;
  std::string otherBirthday;
  std::string otherConstellation;
  std::string otherVerifyState;
  std::string break_owner;     // user id of the owner of the hand-holding post

  // --- conversions ---
  void convertFromServerDictionary(const base::Value& dic) override;
  // Fills the record from a "_break_area" row.
  void convertFromBreakAreaDBDic(const base::Value& row);

  // True when the post lives in its owner's space.
  bool isOwnerBreakSpace() const;

  // The "_break_area" rows of a hand-holding list reply ({"area": {"infos": [...]}}): only
  // message type 13, deleted entries skipped, entries without "owner" dropped; nil when the
  // reply holds no entry.
  static base::Value parseBreakAreaData(const base::Value& reply);

  // The hand-holding list as screens read it, newest first.
  static constexpr const char* kBreakAreaListSQL =
      "select * from _break_area order by _break_area_time DESC";
  // One post by its key pair; the ids are bound from breakSpaceKeyParameters(), never pasted
  // into the statement.
  static constexpr const char* kBreakSpaceByKeySQL =
      "select * from _break_area where _break_area_message=:message and _break_area_owner=:owner";
  static base::Value breakSpaceKeyParameters(const std::string& messageId,
                                             const std::string& owner);
};
