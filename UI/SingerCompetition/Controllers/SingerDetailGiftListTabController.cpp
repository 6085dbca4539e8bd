/*
 * Loads a contestant's received gifts page by page and counts the viewer's own flower or kiss in
 * the rows as soon as the send succeeds. Page replies reach handleMessage, are matched to this
 * zone and player by their URL, parsed and sorted by SingerGiftsPage, and added to the inherited
 * dataArray(). The index for the next page is taken from the reply and kept in index_, apart from
 * the row count, because local gifts can add rows. A sent gift goes through countSentGift, which
 * reads the gift, receiver and count type from the URL, to addGiftWithType.
 */
#include "UI/SingerCompetition/Controllers/SingerDetailGiftListTabController.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Credits/Views/ReceiveGiftView.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"
#include "UI/SingerCompetition/Controllers/SingerListUpdates.h"
#include "UI/SingerCompetition/Views/SingerGiftCell.h"

BASE_REGISTER_CLASS(SingerDetailGiftListTabController, SingerDetailTabController)

namespace singer_gift_tab {
namespace {

// Gift times are the server's milliseconds; a time that is no number sorts by its text.
bool newerThan(const std::string& a, const std::string& b) {
  char* endA = nullptr;
  char* endB = nullptr;
  // strtoll reports an overflow through errno but does not reset it on success, so one clearing
  // before both calls is enough to catch a failure in either.
  errno = 0;
  const long long na = std::strtoll(a.c_str(), &endA, 10);
  const long long nb = std::strtoll(b.c_str(), &endB, 10);
  // Both texts must be numbers from start to end. The empty checks are needed because strtoll
  // stops at the terminator of an empty text and would pass it as 0. Compared as numbers, "1000"
  // is newer than "999"; compared as text, "999" would come first.
  const bool numbers = errno == 0 && !a.empty() && !b.empty() && *endA == '\0' && *endB == '\0';
  return numbers ? na > nb : a > b;
}

}  // namespace
}  // namespace singer_gift_tab

SingerGiftsPage SingerGiftsPage::parse(const base::Value& reply) {
  SingerGiftsPage page;
  const base::Value myspace = reply.isDictionary() ? reply["myspace"] : base::Value();
  if (!myspace.isDictionary()) return page;
  // Set as soon as the object is there, even if it lists no gifts, so an empty first page still
  // clears old rows.
  page.listed = true;
  myspace["messages"].forEachItem([&](const base::Value& message) {
    if (!message.isDictionary()) return;
    auto gift = std::make_shared<DMGift>();
    gift->convertFromServerDictionary(message);
    page.gifts.push_back(std::move(gift));
  });
  // Gifts with equal times keep the server's order. The sort covers this page alone;
  // updateWithData adds the result after earlier rows without sorting again.
  std::stable_sort(page.gifts.begin(), page.gifts.end(), [](const auto& a, const auto& b) {
    return singer_gift_tab::newerThan(a->time, b->time);
  });
  page.after = myspace["after"].intValue();
  page.all = myspace["all"].boolValue();
  return page;
}

SingerDetailGiftListTabController::SingerDetailGiftListTabController() = default;
SingerDetailGiftListTabController::~SingerDetailGiftListTabController() = default;

void SingerDetailGiftListTabController::initWithDetailController(const std::shared_ptr<SingerDetailViewController>& page) {
  // The index restarts with the page, so a tab set up again does not ask for its next gifts from
  // where an earlier list had stopped.
  index_ = 0;
  SingerDetailTabController::initWithDetailController(page);
}

std::string SingerDetailGiftListTabController::listURL(int index) const {
  return ApiURL::user("/telecom/%@/user/%@/giftlist", {pageActivityID(), playerUserId()}) +
         base::format("?index=%d&limit=%d", index, kPageSize);
}

void SingerDetailGiftListTabController::requestTabData() {
  Global::sendMessage(kTaskMsgContestPlayerGifts, base::Value(listURL(0)));
}

void SingerDetailGiftListTabController::requestTabDataBefore() {
  // Sends the index the server returned last. Counting rows instead would go wrong after a local
  // insert: 50 loaded gifts and one added by addGiftWithType make 51 rows, though the server has
  // handed out 50.
  Global::sendMessage(kTaskMsgContestPlayerGiftsMore, base::Value(listURL(index_)));
}

std::shared_ptr<DMGift> SingerDetailGiftListTabController::giftAt(std::size_t row) const {
  return row < dataArray().size() ? std::dynamic_pointer_cast<DMGift>(dataArray()[row]) : nullptr;
}

std::shared_ptr<ui::TableViewCell> SingerDetailGiftListTabController::dataCellForIndexPath(const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SingerGiftCell>(dataCellForIdentifier(SingerGiftCell::kIdentifier));
  if (!cell) {
    cell = base::make<SingerGiftCell>(ui::TableViewCellStyle::Default, SingerGiftCell::kIdentifier);
    cell->userClearStyle(useClearStyle());
  }
  cell->updateWithData(giftAt(indexPath.row));
  return cell;
}

double SingerDetailGiftListTabController::heightForDataCellAtIndexPath(const ui::IndexPath&) {
  return SingerGiftCell::viewHeight();
}

void SingerDetailGiftListTabController::didSelectAtDataCellAtIndexPath(const ui::IndexPath& indexPath) {
  // Only the contestant answers a gift.
  if (!isOwnPage()) return;
  auto gift = giftAt(indexPath.row);
  if (!gift) return;
  if (gift->attribute == kFestivalItem) {
    // The message below carries just a URL with the two ids, so the gift itself is put in the
    // session first, where it is already in place when the message is handled.
    CampusSingleton::sharedInstance()->setModeSynData(base::Value(gift));
    Global::sendMessage(kTaskMsgRiceAndScissors,
                        base::Value(ApiURL::user("/commodity/%@/sum?message_id=%@", {gift->giftId, gift->msgId})));
    return;
  }
  ReceiveGiftView::showGift(gift);
}

std::optional<std::string> SingerDetailGiftListTabController::dataEmptyString() const {
  if (isOwnPage()) return std::string(kOwnEmptyText);
  return std::nullopt;
}

void SingerDetailGiftListTabController::configEmptyTip(EmptyTipView& tip) {
  tip.label().setText(kTipText);
  tip.btn().setTitle(kTipButton, ui::kControlStateNormal);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  tip.btn().addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<SingerDetailGiftListTabController>(weakSelf.lock())) self->actionSendGift();
  }, ui::kControlEventTouchUpInside);
}

void SingerDetailGiftListTabController::actionSendGift() {
  if (auto page = detailController()) page->voteSinger();
}

bool SingerDetailGiftListTabController::updateWithData(const base::Value& reply, bool append) {
  SingerGiftsPage page = SingerGiftsPage::parse(reply);
  // The false result tells handleMessage to leave index_ and the no-more flag as they were.
  if (!page.listed) return false;
  auto& rows = dataArray();
  if (!append) rows.clear();
  for (auto& gift : page.gifts) rows.push_back(std::move(gift));
  updateTable();
  return true;
}

bool SingerDetailGiftListTabController::isThisList(const base::Value& arg) const {
  // ".../telecom/<zone>/user/<player>/giftlist?index=..."
  const auto parts = singer_lists::pathComponents(singer_lists::sentURL(arg));
  const std::size_t n = parts.size();
  // Parts are counted from the end, so the host and any leading path do not matter. In
  // ".../telecom/7/user/42/giftlist" the last is "giftlist", the second last is player 42 and the
  // fourth last is zone 7.
  return n >= 4 && parts[n - 1] == "giftlist" && parts[n - 2] == playerUserId() && parts[n - 4] == pageActivityID();
}

void SingerDetailGiftListTabController::addGiftWithType(int type, const std::string& giftID) {
  if (type != 1 && type != 2) return;
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  auto& rows = dataArray();
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto gift = std::dynamic_pointer_cast<DMGift>(rows[i]);
    // A row stands for one giver and one gift, so both ids must match; the same gift from someone
    // else stays a row of its own.
    if (gift && gift->student && gift->student->user_id == me && gift->giftId == giftID) found = i;
  }
  if (found) {
    // The copied pointer keeps the gift alive while its row is erased and put back at the top. A
    // viewer's row with count 3 in fourth place thus becomes the first row with count 4.
    auto entry = rows[*found];
    std::static_pointer_cast<DMGift>(entry)->giftCount += 1;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*found));
    rows.insert(rows.begin(), entry);
  } else {
    auto gift = std::make_shared<DMGift>();
    gift->student = DMStudent::currentStudent();
    // Without a loaded profile the new row still needs the viewer's id; otherwise the next gift of
    // the same kind would not find it and would start a second row.
    if (!gift->student) {
      gift->student = base::make<DMStudent>();
      gift->student->user_id = me;
    }
    gift->giftCount = 1;
    gift->giftId = giftID;
    gift->name = type == 1 ? kFlowerName : kKissName;
    rows.insert(rows.begin(), gift);
  }
  updateTable();
}

void SingerDetailGiftListTabController::countSentGift(const base::Value& arg) {
  // ".../commodity/gift/<gift>/to/<receiver>?credit=..&activity_id=<zone>&count_type=<type>"
  const auto parts = resultPathInThisZone(arg);
  const std::size_t n = parts.size();
  // The gift id is read at n - 3, so a shorter path, an empty one included, must stop here. For
  // ".../gift/9/to/42" the receiver is 42 and the gift is 9.
  if (n < 3) return;
  const std::string receiver = parts[n - 1];
  const std::string giftID = parts[n - 3];
  if (receiver.empty() || receiver != playerUserId()) return;
  // A gift whose entry in the session's activitySGiftDic is not above zero is left out of the
  // list.
  if (CampusSingleton::sharedInstance()->activitySGiftDic()[giftID].intValue() <= 0) return;
  const auto url = net::Url::parse(singer_lists::sentURL(arg));
  const auto countType = url ? url->queryValue("count_type") : std::nullopt;
  // A missing count_type becomes 0, and atoi also gives 0 for text that is no number;
  // addGiftWithType ignores both.
  addGiftWithType(countType ? std::atoi(countType->c_str()) : 0, giftID);
}

bool SingerDetailGiftListTabController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgContestPlayerGifts:
    case kTaskMsgContestPlayerGiftsMore: {
      // Another player's page asks with the same messages: only this player's list counts.
      if (!isThisList(arg)) break;
      const bool more = type == kTaskMsgContestPlayerGiftsMore;
      if (result == 0) {
        // Paging state moves on only with a reply that really held a list. A first page sets it
        // too, so loading more after a refresh continues from the new list.
        if (updateWithData(arg, more)) {
          index_ = arg.valueForKeyPath("myspace.after").intValue();
          setNoMoreData(arg.valueForKeyPath("myspace.all").boolValue());
        }
      } else {
        TabrinToast::show(more ? kNextPageFailed : kFirstPageFailed);
      }
      // Reached after a failure as well, so the footer does not stay in its loading state; a first
      // page has no footer to end.
      if (more) finishLoadMore();
      break;
    }
    case kTaskMsgSendGiftWithCount:
      if (result == 0) countSentGift(arg);
      break;
    default:
      break;
  }
  // Other lists and the root read the same results.
  SingerDetailTabController::handleMessage(type, result, std::move(arg));
  return false;
}
