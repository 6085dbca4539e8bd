/*
 * Turns stored recommendation messages into a table with one row per person and kind, and runs the
 * add or accept operation of a row. Data arrives by message: requestFromDB asks for a read,
 * handleMessage receives the rows, reduce splits them into entries and deletions, and
 * updateWithData shows the first and sends the second. Messages telling that the store changed
 * lead to a new read, so the list is rebuilt as a whole and not patched. operatingPM_ holds the
 * one operation in flight: a button tap or a message from elsewhere sets it, and finishOperation
 * clears it when a result comes.
 */
#include "UI/PersonalMessage/Controllers/RecommandViewController.h"

#include <algorithm>
#include <array>
#include <optional>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Screen.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/PersonalMessage/Models/AddressBookManager.h"
#include "UI/PersonalMessage/Models/AddressBookPerson.h"
#include "UI/PersonalMessage/Views/RecommandUserCell.h"
#include "UI/FindFriend/Controllers/FriendRequestMessage.h"
#include "UI/Space/Controllers/ProfileViewController.h"

BASE_REGISTER_CLASS(RecommandViewController, TabrinContainerController)

namespace {

// Sizes the slot array in reduce and bounds the kinds it accepts, so kinds are array indexes 0 to
// 4. Raising it makes reduce show and delete rows of the new kind.
constexpr int kKinds = 5;
constexpr int kKindRequest = 0;
constexpr int kKindContact = 4;

// Builds a screen from its class name at run time. The class is checked before an instance is
// made, so an unknown name or a class that is no BaseViewController gives null, which the caller
// must test.
std::shared_ptr<BaseViewController> screenNamed(const char* name) {
  const base::Class* cls = base::Class::named(name);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(name));
    return nullptr;
  }
  return std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
}

// The friend row of the read's join, when the person has one. A LEFT JOIN without a match
// leaves the friend columns empty.
bool hasFriendRow(const base::Value& row) {
  // The column may be absent, nil or empty text, and all three count as no friend row; an id of
  // "0" would count as one.
  const base::Value id = row["_friends_friend"];
  return id.isPresent() && !id.isNil() && !id.stringValue().empty();
}

// One state other than 0 is enough: with fstate 2 and the other three at 0 the result is true.
bool anyFriendState(const base::Value& row) {
  for (const char* key : {"_friends_ustate", "_friends_fstate", "_friends_usmsstate", "_friends_fsmsstate"}) {
    if (row[key].intValue() != 0) return true;
  }
  return false;
}

// Whether the phone's contacts were read, so that a number missing from them means the person
// is not a contact (rather than that nothing is known yet).
bool contactsKnown(const AddressBookManager* book) {
  // Permission alone is not enough, since access can be granted while the dictionary is still
  // unread. Calling the contacts known at that point would make reduce delete valid contact
  // entries.
  return book && base::AddressBook::accessState() == base::AddressBook::AccessState::Authorized &&
         book->personDict() != nullptr;
}

// One joined row feeds both objects. Without a friend row friendInfo stays unset, and
// actionOperation then takes all four states as 0.
std::shared_ptr<DMPM> entryFromRow(const base::Value& row) {
  auto entry = base::make<DMPM>();
  entry->convertFromDBDic(row);
  if (hasFriendRow(row)) {
    auto relation = base::make<DMFriend>();
    relation->convertFromDBDic(row);
    entry->friendInfo = relation;
  }
  return entry;
}

}  // namespace

RecommandViewController::RecommandViewController() = default;

RecommandViewController::~RecommandViewController() {
  // The hud exists only once viewDidLoad has run, so a screen that was never loaded has nothing to
  // remove.
  if (progressHUB_) progressHUB_->removeFromSuperview();
  recommendList_.clear();
  operatingPM_.reset();
}

void RecommandViewController::didInit() {
  TabrinContainerController::didInit();
  auto session = CampusSingleton::sharedInstance();
  // The rows open in normal mode, whatever mode another list of these cells was left in.
  session->cellStatusDictionary().removeKey(RecommandUserCell::staticClass()->name());
  // Null when the session's manager is missing or of another type; reduce accepts that and holds
  // back the contact entries.
  addressBookManager_ = std::dynamic_pointer_cast<AddressBookManager>(session->addressBookManager());
}

void RecommandViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The callback holds the screen weakly, because a strong pointer inside the screen's own bar
  // item could keep the screen alive; a tap after its end does nothing.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto add = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<RecommandViewController>(weakSelf.lock())) self->findFriend();
  });
  add->setImage(gfx::Image::named("navibar_addfriends"));
  add->setHighlightedImage(gfx::Image::named("navibar_addfriends_touch"));
  item->setRightBarItems({add});
}

void RecommandViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<RecommandViewController>(shared_from_this());
  tableView_ = LoadMoreFooteredView::create(contentView()->contentArea());
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView_->fixLoadMoreFooter();
  tableView_->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  contentView()->addSubview(tableView_);

  // The stored rows are asked for first, so they can show without waiting for the server. What the
  // server sends reaches the table through a later read, started by the save messages in
  // handleMessage.
  requestFromDB();
  requestRecommandUserPM();
  // The friend requests and their answers are listed here, to be answered: the strip's notices
  // of them have told what they had to (the hub beneath keeps new ones from being raised).
  if (auto bar = StatusBarHandle::sharedInstance()) {
    bar->removeAlertByType(DMAlert::kFriendRequestAnswer);
    bar->removeAlertByType(DMAlert::kFriendRequest);
  }

  // Only prepared here; showOverlay brings it up once an operation starts.
  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  progressHUB_->setLabelText(kWaitText);
}

void RecommandViewController::willMoveToParentViewController(ui::ViewController* parent) {
  TabrinContainerController::willMoveToParentViewController(parent);
  // A null parent means the screen is being taken out of its container, so the messages are marked
  // read on leaving and not on opening.
  if (!parent) markRead();
}

// Applies the same class test as screenNamed but hands over the class itself, so no instance is
// made here.
void RecommandViewController::findFriend() {
  const base::Class* cls = base::Class::named(kAddFriendScreen);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kAddFriendScreen));
    return;
  }
  pushViewControllerWithClass(cls, true, true);
}

void RecommandViewController::requestFromDB() { sendMessage(kTaskMsgReadRecommandPM, base::Value()); }

// Starts from 0 each time instead of from the newest stored message, so a reply may repeat known
// ones. For user id 123 the pattern is filled as "/123/pm/type?after=0&limit=40&message_type=1".
void RecommandViewController::requestRecommandUserPM() {
  sendMessage(kTaskMsgRecommandPM,
              base::Value(ApiURL::make("/%@/pm/type?after=%@&limit=%@&message_type=1",
                                       {CampusSingleton::sharedInstance()->currentUserID(), "0",
                                        std::to_string(kPageLimit)})));
}

void RecommandViewController::markRead() { sendMessage(kTaskMsgPutRecommandPMAllRead, base::Value()); }

// Works in one pass over the rows, collecting a run of neighbouring rows with the same other user
// and judging it when the user changes. Rows of one person must therefore be adjacent: split into
// two runs, they could give two entries of one kind. Times are compared as text, so they follow
// the clock only while they share one format and length. It sends nothing itself; updateWithData
// acts on the result.
RecommandViewController::Reduction RecommandViewController::reduce(const base::Value& rows,
                                                                   const AddressBookManager* book) {
  struct Candidate {
    base::Value row;
    std::string time;
  };
  // The time travels with the id because the deletions are sorted after their rows are gone.
  struct Deletion {
    std::string id;
    std::string time;
  };
  const bool contactsRead = contactsKnown(book);
  Reduction out;
  std::vector<Deletion> deletions;

  std::vector<base::Value> run;
  // Judges one person's complete run, since the newest row of a kind is known only when all have
  // been seen. An empty run returns at once, which makes the closing call harmless when there were
  // no rows.
  auto flush = [&] {
    if (run.empty()) return;
    // slots holds the index of the leading row of each kind, and doomed marks rows to delete. A
    // row that ends up in neither stays stored and hidden.
    std::array<std::optional<std::size_t>, kKinds> slots;
    std::vector<bool> doomed(run.size(), false);
    for (std::size_t i = 0; i < run.size(); ++i) {
      const base::Value& row = run[i];
      const int kind = row["_personal_messages_recomm_type"].intValue();
      // Kinds without a rule are kept as they are, neither shown nor deleted.
      if (kind < 0 || kind >= kKinds) continue;
      if (kind == kKindRequest) {
        // Until the friend sync brings the row, nothing is known about the request.
        if (!hasFriendRow(row)) continue;
        // Rows left out by this test or the ones around it never reach the slot comparison, so
        // they cannot displace a row that qualifies.
        if (!anyFriendState(row)) {
          doomed[i] = true;
          continue;
        }
      }
      // Nothing is known about contacts that were never read: the entry waits for them.
      if (kind == kKindContact && !contactsRead) continue;
      auto& slot = slots[kind];
      const std::string time = row["_personal_messages_time"].stringValue();
      // The loser of each comparison is doomed. Kind 2 rows with times "100", "300", "200" go like
      // this: the first takes the slot, the second replaces it and dooms it, the third is older
      // and is doomed, leaving index 1. The strict comparison keeps the earlier row on equal
      // times.
      if (!slot) {
        slot = i;
      } else if (run[*slot]["_personal_messages_time"].stringValue() < time) {
        doomed[*slot] = true;
        slot = i;
      } else {
        doomed[i] = true;
      }
    }
    // Entries are built for the winners only, in the order of their kinds.
    for (int kind = 0; kind < kKinds; ++kind) {
      if (!slots[kind]) continue;
      const std::size_t i = *slots[kind];
      auto entry = entryFromRow(run[i]);
      if (kind == kKindContact) {
        // book cannot be null here: a kind 4 slot is filled only when contactsKnown held. If the
        // number is not found the winner is doomed too, and no older row takes its place, as those
        // were doomed above.
        const auto person = book->findPersonWithMobile(AddressBookManager::mobileFromPhone(entry->mobile));
        if (!person) {
          doomed[i] = true;
          continue;
        }
        entry->recommName = person->name();
      }
      out.entries.push_back(entry);
    }
    // Deletions are gathered last because the contact lookup above can still doom a winner.
    for (std::size_t i = 0; i < run.size(); ++i) {
      if (!doomed[i]) continue;
      deletions.push_back({run[i]["_personal_messages_message"].stringValue(),
                           run[i]["_personal_messages_time"].stringValue()});
    }
    run.clear();
  };

  std::string current;
  // For rows of users A, A, B the change to B flushes the two A rows, and B waits for the call
  // after the loop. Items that are no dictionary are skipped without ending a run.
  rows.forEachItem([&](const base::Value& row) {
    if (!row.isDictionary()) return;
    const std::string other = row["_personal_messages_other"].stringValue();
    if (!run.empty() && other != current) flush();
    current = other;
    run.push_back(row);
  });
  // The last run has no following row to trigger its flush; without this call the last person
  // would be lost.
  flush();

  // Being stable, the sort leaves entries of equal time in the order they were built: by person as
  // read, then by kind.
  std::stable_sort(out.entries.begin(), out.entries.end(),
                   [](const auto& a, const auto& b) { return a->time > b->time; });
  std::stable_sort(deletions.begin(), deletions.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  // A row without a message id gives the delete nothing to name, so it is dropped here.
  for (auto& d : deletions)
    if (!d.id.empty()) out.deletions.push_back(std::move(d.id));
  return out;
}

// The list is replaced before the reload, because the cells and their button tags are made from
// its indexes. The deletions go out even when there is no table yet.
void RecommandViewController::updateWithData(const base::Value& rows) {
  Reduction reduced = reduce(rows, addressBookManager_.get());
  recommendList_ = std::move(reduced.entries);
  for (const auto& id : reduced.deletions) sendMessage(kTaskMsgDeletePMQuietly, base::Value(id));
  if (!tableView_) return;
  // The notice stands in the table's header while the list is empty; passing null takes it away as
  // soon as there are entries.
  tableView_->setTableHeaderView(recommendList_.empty() ? createHeadView() : nullptr);
  tableView_->reloadData();
}

// The header is 50 high and the label 30, which leaves a clear strip of 20 below the text.
std::shared_ptr<ui::View> RecommandViewController::createHeadView() const {
  const double width = tableView_ ? tableView_->bounds().width() : ui::Screen::mainScreen().bounds().width();
  auto header = ui::View::create(gfx::Rect(0, 0, width, kEmptyHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  auto label = ui::Label::create(gfx::Rect(0, 0, width, kEmptyLabelHeight));
  label->setFont(gfx::Font::systemFont(12));
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setNumberOfLines(0);
  label->setBackgroundColor(gfx::Color::fromRGB255(230, 230, 230));
  label->setText(kEmptyText);
  header->addSubview(label);
  return header;
}

void RecommandViewController::showOverlay() {
  if (progressHUB_) progressHUB_->show(true);
}

void RecommandViewController::hideOverlay() {
  if (progressHUB_) progressHUB_->hide(true);
}

// Works on the row whose index the button carries as its tag; the range test catches a tag left
// from a longer list. The close-friend test comes first, so when both requests are open (fsmsstate
// 2, usmsstate 0, fstate 2, ustate 0) only the close friendship is accepted by this tap.
void RecommandViewController::actionOperation(int tag) {
  if (tag < 0 || static_cast<std::size_t>(tag) >= recommendList_.size()) return;
  operatingPM_ = recommendList_[tag];
  base::Value arg = operatingPM_->convertToDBDic();
  int fstate = 0, ustate = 0, fsmsstate = 0, usmsstate = 0;
  if (const auto& relation = operatingPM_->friendInfo) {
    const base::Value friendRow = relation->convertToDBDic();
    // Friend columns are laid over the message's columns, so a key found in both takes the
    // friend's value.
    friendRow.forEachEntry([&](std::string_view key, const base::Value& value) { arg.set(std::string(key), value); });
    fstate = base::Value(relation->fstate).intValue();
    ustate = base::Value(relation->ustate).intValue();
    fsmsstate = base::Value(relation->fsmsstate).intValue();
    usmsstate = base::Value(relation->usmsstate).intValue();
  }
  // Accepting a close friend sets ustate to 2 as well, so the ordinary friendship is accepted
  // along with it.
  if (fsmsstate == 2 && usmsstate == 0) {
    arg.set("_friends_status", base::Value("2"));
    arg.set("_friends_fsmsstate", base::Value("2"));
    arg.set("_friends_usmsstate", base::Value("2"));
    arg.set("_friends_ustate", base::Value("2"));
    Global::sendMessage(kTaskMsgChangeSmsStatus, arg);
    showOverlay();
    return;
  }
  if (fstate == 2 && ustate == 0) {
    arg.set("_friends_ustate", base::Value("2"));
    arg.set("_friends_status", base::Value("1"));
    Global::sendMessage(kTaskMsgChangeFriendship, arg);
    showOverlay();
    return;
  }
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  // Takes down the popup of an earlier tap, so two are not stacked. operatingPM_ stays set while
  // the popup is open, because sendInviteFriendData reads the person and the kind from it.
  if (inviteView_) inviteView_->removeFromSuperview();
  inviteView_ = InviteFriendMaskView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20));
  inviteView_->setDelegate(
      std::weak_ptr<InviteFriendMaskViewDelegate>(std::static_pointer_cast<RecommandViewController>(shared_from_this())));
  view()->addSubview(inviteView_);
  auto student = base::make<DMStudent>();
  const auto person = operatingPM_->otherUserInfo();
  student->user_id = operatingPM_->other;
  // Without user info the popup still gets the user id, only no name or avatar.
  if (person) {
    student->name = person->name;
    student->avatar = person->avatar;
  }
  inviteView_->loadData(student);
  inviteView_->show();
}

// Called by the popup with the user's input. The friend request is sent in any case, and the
// close-friend invitation follows only when closedFriend is set. Only the first one's result ends
// the operation, as handleMessage has no case for the second.
void RecommandViewController::sendInviteFriendData(const base::Value& data) {
  if (!operatingPM_) return;
  sendMessage(kTaskMsgAddRecommendedFriend,
              friendrequest::addFriendArgument(operatingPM_->other, friendrequest::contentItems(data),
                                               base::format("%d", operatingPM_->recommType)));
  ResourceHandler::showToast(kSendingRequestText, false);
  if (data["closedFriend"].boolValue()) {
    sendMessage(kTaskMsgSmsInviteRequest, friendrequest::closeFriendSmsArgument(operatingPM_->other));
  }
  showOverlay();
}

// Without an operation in flight the result is ignored. The entry is moved out before anything is
// sent, so a second result finds nothing to finish and cannot delete twice.
void RecommandViewController::finishOperation(int type, int result) {
  if (!operatingPM_) return;
  hideOverlay();
  const auto entry = std::move(operatingPM_);
  operatingPM_.reset();
  switch (type) {
    case kTaskMsgAddRecommendedFriend:
    case kTaskMsgChangeSmsStatus:
    case kTaskMsgChangeFriendship:
      // Accepting keeps a request entry (kind 0) and deletes the others: kind 2 with result 0 is
      // deleted, kind 0 stays.
      if (result == 0 && entry->recommType != 0) sendMessage(kTaskMsgDeletePM, base::Value(entry->messageId));
      break;
    case kTaskMsgChangeFriendship572:
      if (result != 0) {
        ResourceHandler::showToast(kRejectFriendFailedText, false);
      } else if (entry->recommType == 0) {
        sendMessage(kTaskMsgDeletePM, base::Value(entry->messageId));
      }
      break;
    case kTaskMsgChangeSmsStatus472:
      if (result != 0) ResourceHandler::showToast(kRejectCloseFriendFailedText, false);
      break;
    default:
      break;
  }
}

// Falls into three groups: store changes ask for a new read, the read's answer fills the table,
// and operation messages start or end the one in flight. The return value is false whether or not
// the type was handled.
bool RecommandViewController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSavePushPM:
    case kTaskMsgSaveRecommendedMessage:
    case kTaskMsgRefreshPM:
    case kTaskMsgSaveRecommandPM:
    case kTaskMsgRecommandPMChanged:
    case kTaskMsgSaveMoreFriends:
    case kTaskMsgFriendsRefresh:
      requestFromDB();
      break;
    case kTaskMsgReadRecommandPM:
      updateWithData(arg);
      break;
    case kTaskMsgPutRecommandPMAllRead:
      TLOG_DEBUG("recommendations marked read: %d", result);
      break;
    case kTaskMsgRecommendAdding:
    case kTaskMsgRecommendIgnoring:
      // The operation was begun outside this screen. Taking over its entry lets finishOperation
      // treat the result like one of a button tap; an argument holding no DMPM is ignored.
      if (auto entry = arg.objectAs<DMPM>()) {
        operatingPM_ = entry;
        showOverlay();
      }
      break;
    case kTaskMsgAddRecommendedFriend:
    case kTaskMsgChangeSmsStatus:
    case kTaskMsgChangeFriendship:
    case kTaskMsgChangeFriendship572:
    case kTaskMsgChangeSmsStatus472:
      finishOperation(type, result);
      break;
    default:
      break;
  }
  return false;
}

bool RecommandViewController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return false; }

void RecommandViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {}

void RecommandViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (tableView_ && tableView_->loadMoreFooter()) tableView_->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

std::size_t RecommandViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return recommendList_.size(); }

double RecommandViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return RecommandUserCell::cellHeight();
}

std::shared_ptr<ui::TableViewCell> RecommandViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  // The button's target is added only when a cell is made. Adding it on reuse as well would run
  // actionOperation several times for one tap. The tag is renewed for each row instead, and the
  // callback reads it at the time of the tap.
  auto cell = std::dynamic_pointer_cast<RecommandUserCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<RecommandUserCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    // Held weakly, since a button whose own callback owned it would never be released.
    std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(cell->operationBtn()->shared_from_this());
    cell->operationBtn()->addTarget(
        weakSelf,
        [weakSelf, weakButton](ui::Control&) {
          auto self = std::static_pointer_cast<RecommandViewController>(weakSelf.lock());
          auto button = weakButton.lock();
          if (self && button) self->actionOperation(button->tag());
        },
        ui::kControlEventTouchUpInside);
  }
  if (indexPath.row >= recommendList_.size()) return cell;
  cell->operationBtn()->setTag(static_cast<int>(indexPath.row));
  cell->updateWithPM(recommendList_[indexPath.row]);
  return cell;
}

void RecommandViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= recommendList_.size()) return;
  // Null covers both a failed lookup and a class of another type, so this one test is enough.
  auto card = std::dynamic_pointer_cast<ProfileViewController>(screenNamed(kProfileScreen));
  if (!card) return;
  // The card receives the entry object of the list, not just its id, and is given its data before
  // it is put into a container and pushed.
  card->initWithJS(base::Value::dictionary(
      {{"recommandPM", base::Value(std::static_pointer_cast<base::Object>(recommendList_[indexPath.row]))},
       {"title", base::Value(kProfileTitle)}}));
  // The card is a child screen: its container gives it the bar and the way back.
  if (auto nav = navigationController()) nav->pushViewController(ProfileViewController::containerForCard(card, kProfileTitle), true);
}
