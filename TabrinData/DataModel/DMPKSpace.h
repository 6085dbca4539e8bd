// A duel post (message type 4000): a personal post in which two users compete. The duel
// owner's entry sits in the inherited `content` and `contentArray`, the challenger's in fields
// of its own, with the duel state, the other participant and both vote counts.
//
// Three sources, three converters: the server JSON of one post, a "_pk_area" row (the local
// copy of the duel list) and a "_space_personal" row of a timeline. Rows keep the
// challenger's entry, the duel owner, the other participant and the votes in the JSON text of
// their extension column ("pk_owner", "challenger_contentArray", "challenger_message",
// "otherUser", "userVoteInfo"), written by DMPersonalSpace::parsePKSpace.
//
// Each converter sets the fields it reads and leaves the others as they were. Copying keeps
// the personal-post fields only; the duel fields of a copy are at their defaults.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Space/Models/DMPersonalSpace.h"

class UserInfo;

class DMPKSpace : public DMPersonalSpace {
  BASE_DECLARE_CLASS(DMPKSpace)

 public:
  DMPKSpace();
  ~DMPKSpace() override;

  // --- fields, in declaration order ---
  int pk_status = 0;                   // 1 waiting for a challenger, 2 voting, 3 finished
  base::Value challenger_contentArray;  // array of ContentInfo; nil when he has no file
  std::string challenger_message;      // the challenger's text
  std::string pk_owner;                // user id of the user who opened the duel
  int owner_votes = 0;
  int challenger_votes = 0;
  std::shared_ptr<UserInfo> otherUser;  // the other participant, seen from the post owner

  // --- conversions ---
  void convertFromServerDictionary(const base::Value& dic) override;
  // Fills the record from a "_pk_area" row.
  void convertFromPKAreaDBDic(const base::Value& row);
  // Fills the record from a "_space_personal" row of a duel (or hand-holding) post: the
  // personal post's reading with kind 0, then the duel keys of the extension text.
  using DMPersonalSpace::convertFromSpaceDBDic;
  void convertFromSpaceDBDic(const base::Value& row);

  // True when the post lives in the duel owner's space.
  bool isOwnerPKSpace() const;

  // The "_pk_area" rows of a duel list reply ({"area": {"infos": [...]}}): deleted entries
  // and entries of other message types skipped, entries without a duel owner dropped; nil
  // when the reply holds no entry.
  static base::Value parsePKAreaData(const base::Value& reply);

  // The duel list as screens read it, newest first.
  static constexpr const char* kPKAreaListSQL = "select * from _pk_area order by _pk_area_time DESC";

 protected:
  // --- steps the duel and hand-holding converters share ---
  // The fields both server conversions read, everything but the owner field and the votes;
  // answers the entry owner: the "item" of the first kind-25 item, else the post's owner.
  std::string readServerPost(const base::Value& dic);
  // The columns "_pk_area" and "_break_area" share, named with `prefix` ("_pk_area_");
  // `splitMentions` takes the leading @-mention block off the text. Answers the parsed
  // extension dictionary (nil when missing or not parsing).
  base::Value readAreaRow(const base::Value& row, const std::string& prefix, bool splitMentions);
  // The duel fields of a stored row once its columns are read: the state, the challenger's
  // text, the owner, the other user, votes and files from `extension`, then the counters of
  // the columns named with `prefix`.
  void readDuelRow(const base::Value& row, const base::Value& extension,
                   const std::string& prefix);
  // `otherUser` from the extension's "otherUser", when it has one; answers that dictionary.
  base::Value readOtherUser(const base::Value& extension);
  // `challenger_contentArray` from the extension's list, when it is not empty.
  void readChallengerFiles(const base::Value& extension);
  // Vote counts from a user id -> count dictionary, once the other participant is known.
  void applyVotes(const base::Value& userVoteInfo);
  // The three counters from the columns named with `prefix`, then the live counters.
  void readCounters(const base::Value& row, const std::string& prefix);
  // Creates the live-counter record when there is none and sets its three counter texts.
  void refreshLiveCounters();
  // The area rows of a list reply ({"area": {"infos": [...]}}): entries that are deleted, of
  // message type 1000 or of a type `accepts` refuses are skipped; the others go through
  // `parser`, and a nil row is dropped. Nil when the reply holds no entry.
  static base::Value parseAreaData(const base::Value& reply, bool (*accepts)(int messageType),
                                   base::Value (*parser)(const base::Value& entry));
};
