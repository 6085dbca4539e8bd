// What both contestant grids of a photo contest share about their entrants: the activity and
// the day's vote record made for it (swept and read when the grid is made), the first-page key
// and paging cursor, the vote of an entrant (a guest is sent to the login instead), the match
// of a vote reply to the entrant it was sent for, and the photo page opened from the grid,
// which is told after each handled vote whether its entrant is voted today.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class AmbassadorController;
class BaseViewController;
class DailyVoteRecord;
class DMActivity;
class DMPersonalSpace;

class ContestVoting {
 public:
  using Entrants = std::vector<std::shared_ptr<DMPersonalSpace>>;

  ContestVoting();
  ~ContestVoting();

  void setActivity(std::shared_ptr<DMActivity> activity);
  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  DailyVoteRecord* record() const { return record_.get(); }
  bool isVotedWithRecordID(const base::Value& recordId) const;
  // May-vote flag of an entrant: not voted today.
  bool mayVote(const std::shared_ptr<DMPersonalSpace>& entrant) const;

  // ---- pages ----
  int index = 0;
  std::string requestKey;
  // A first page from now on: cursor 0 and a new key.
  void startFirstPage();
  // Sends the list request for `gender` at the cursor; false without an activity.
  bool requestPage(BaseViewController& screen, int gender) const;

  // ---- votes ----
  // Sends the entrant's vote as 700270 and remembers its position; a guest's screen is
  // answered 700050 instead. True when a vote went out.
  bool vote(BaseViewController& screen, const std::shared_ptr<DMPersonalSpace>& entrant, int position);
  int voteIndex() const { return voteIndex_; }
  // The entrant of `list` the vote reply is for (the one at the remembered position, when the
  // reply's address names its record), else null.
  std::shared_ptr<DMPersonalSpace> entrantForVoteReply(const Entrants& list, const base::Value& arg) const;
  void markVoted(const DMPersonalSpace& entrant);
  // Tells the kept photo page whether its entrant is voted today.
  void refreshPage() const;

  // ---- the photo page ----
  // Opens the photo page of the entrant at `position` of `list` from `screen`, and keeps it.
  void openPage(BaseViewController& screen, const Entrants& list, int position);
  const std::shared_ptr<AmbassadorController>& page() const { return page_; }
  void dropPage() { page_.reset(); }

 private:
  std::shared_ptr<DMActivity> activity_;
  std::unique_ptr<DailyVoteRecord> record_;
  int voteIndex_ = 0;
  std::weak_ptr<DMPersonalSpace> selectedSpace_;
  std::shared_ptr<AmbassadorController> page_;
};
