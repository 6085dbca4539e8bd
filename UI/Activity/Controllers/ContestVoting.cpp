/*
 * Keeps the voting and paging state that a contest grid needs and sends its requests through the
 * screen passed in. setActivity comes first: without an activity no page is requested and no vote
 * is sent. A vote leaves its position in voteIndex_; the grid later hands the reply to
 * entrantForVoteReply, records the entrant found with markVoted, and calls refreshPage so an open
 * photo page shows the new state.
 */
#include "UI/Activity/Controllers/ContestVoting.h"

#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Activity/Controllers/AmbassadorController.h"
#include "UI/Activity/Models/ContestEntrantPage.h"
#include "UI/Activity/Models/DailyVoteRecord.h"
#include "UI/Space/Models/DMPersonalSpace.h"

ContestVoting::ContestVoting() = default;
ContestVoting::~ContestVoting() = default;

void ContestVoting::setActivity(std::shared_ptr<DMActivity> activity) {
  activity_ = std::move(activity);
  // The record is bound to one user and one activity when it is made, so another activity needs a
  // new record. A null activity gives it an empty id.
  record_ = std::make_unique<DailyVoteRecord>(CampusSingleton::sharedInstance()->currentUserID(),
                                              activity_ ? activity_->activityId.description() : std::string());
  record_->clearHistoryVoteSet();
  record_->resotreVoteSet();
}

bool ContestVoting::isVotedWithRecordID(const base::Value& recordId) const {
  return record_ && record_->isVotedWithRecordID(recordId);
}

bool ContestVoting::mayVote(const std::shared_ptr<DMPersonalSpace>& entrant) const {
  // A null entrant counts as one that may be voted for; vote itself then turns it down.
  return !entrant || !isVotedWithRecordID(ContestEntrantPage::recordIdOf(*entrant));
}

void ContestVoting::startFirstPage() {
  index = 0;
  requestKey = ContestEntrantPage::refreshKeyValue();
}

bool ContestVoting::requestPage(BaseViewController& screen, int gender) const {
  if (!activity_) return false;
  screen.sendMessage(kTaskMsgBeautyContest, base::Value(ContestEntrantPage::listURL(*activity_, gender, index, requestKey)));
  return true;
}

bool ContestVoting::vote(BaseViewController& screen, const std::shared_ptr<DMPersonalSpace>& entrant, int position) {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(screen.shared_from_this()));
    return false;
  }
  if (!entrant || !activity_) return false;
  screen.sendMessage(kTaskMsgCreditsAction270,
                     base::Value(ContestEntrantPage::voteAction(*activity_, ContestEntrantPage::recordIdOf(*entrant))));
  // Set after the send, so a refused vote leaves the earlier position in place.
  voteIndex_ = position;
  return true;
}

std::shared_ptr<DMPersonalSpace> ContestVoting::entrantForVoteReply(const Entrants& list, const base::Value& arg) const {
  // The list may have changed since the vote: position 7 in a list that now has 5 entrants gives
  // null. If another entrant has moved into the position, the record id check below rejects it.
  if (voteIndex_ < 0 || static_cast<std::size_t>(voteIndex_) >= list.size()) return nullptr;
  const auto& entrant = list[voteIndex_];
  if (!entrant || !ContestEntrantPage::isVoteReplyFor(arg, ContestEntrantPage::recordIdOf(*entrant))) return nullptr;
  return entrant;
}

void ContestVoting::markVoted(const DMPersonalSpace& entrant) {
  if (record_) record_->markVotedWithRecordID(ContestEntrantPage::recordIdOf(entrant));
}

void ContestVoting::refreshPage() const {
  // The entrant is held weakly, so once nothing else keeps it the page is no longer told.
  auto selected = selectedSpace_.lock();
  if (page_ && selected) page_->refreshVoteButtonIsVoted(isVotedWithRecordID(ContestEntrantPage::recordIdOf(*selected)));
}

void ContestVoting::openPage(BaseViewController& screen, const Entrants& list, int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return;
  const auto& entry = list[position];
  if (!entry) return;
  selectedSpace_ = entry;
  // Opening a page also moves the remembered position, so a vote reply that comes afterwards is
  // looked up at this entrant.
  voteIndex_ = position;
  auto page = base::make<AmbassadorController>();
  // The page gets the voted state as it is now; later changes reach it through refreshPage.
  page->initWithParent(entry, activity_, isVotedWithRecordID(ContestEntrantPage::recordIdOf(*entry)));
  page_ = page;
  if (auto nav = screen.navigationController()) nav->pushViewController(page, true);
}
