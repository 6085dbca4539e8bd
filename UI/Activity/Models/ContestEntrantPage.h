// The photo contest's entrant list and vote, as both contestant grids ask and read them:
//   list  <api>/<user>/campus/myspace/<group>/beauty?gender=G&index=I&limit=15&key=K
//   vote  <api>/<user>/campus/activity/<group>/<activity>/vote/<record>?type=0   (POST)
// An entrant is a space post whose "messageInfo" carries its vote count under "38" and its
// contest record id under "39"; a page reply is {"myspace": {"after", "all", "messages"}}.
//
// Replies are matched by their request address ("VxUploadModule_url"): a list reply by its
// gender's query value, a vote reply by the record id standing as the whole segment after
// "vote" with "type" 0, so entrant "39" never takes the reply meant for "395".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class CreditsAction;
class DMActivity;
class DMAmbassador;
class DMPersonalSpace;

class ContestEntrantPage {
 public:
  static constexpr int kGirls = 2;
  static constexpr int kBoys = 1;
  static constexpr int kPageSize = 15;
  static constexpr int kVoteType = 0;
  static constexpr int kVoteCountKey = 38;
  static constexpr int kRecordIdKey = 39;
  // The vote statuses the grids act on.
  static constexpr int kVoted = 0;
  static constexpr int kVotedToday = 75;

  int after = 0;
  bool all = false;
  std::vector<std::shared_ptr<DMAmbassador>> entrants;

  // A page reply; messages that are no dictionaries are skipped.
  static ContestEntrantPage parse(const base::Value& reply);

  // The key of a first page: now in whole seconds since 1970.
  static std::string refreshKeyValue();
  static std::string listURL(const DMActivity& activity, int gender, int index, const std::string& key);
  static std::string voteURL(const DMActivity& activity, const base::Value& recordId);
  // The vote as the credits action the screens send (700270): a POST of voteURL.
  static std::shared_ptr<CreditsAction> voteAction(const DMActivity& activity, const base::Value& recordId);

  // An entrant's record id (messageInfo "39") and vote count ("38").
  static base::Value recordIdOf(const DMPersonalSpace& entrant);
  static base::Value voteCountOf(const DMPersonalSpace& entrant);
  // Replaces the entrant's vote count with `count` in a copy of its messageInfo.
  static void setVoteCount(DMPersonalSpace& entrant, const base::Value& count);

  // The list reply of that gender.
  static bool isListReplyFor(const base::Value& arg, int gender);
  // The vote reply for that record id.
  static bool isVoteReplyFor(const base::Value& arg, const base::Value& recordId);
};
