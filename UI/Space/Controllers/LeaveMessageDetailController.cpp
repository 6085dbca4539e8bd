/*
 * Shows one guest-book message as a table header with its replies as the rows. Stored replies
 * appear first, while requests go out for newer data; the answers arrive in handleMessage, which
 * updates the message in place, rereads the stored replies or sets the footer. leaveMessage_ is
 * the centre of it all: its ids build the request paths and decide which broadcast results belong
 * here, and most steps do nothing without it. The header is rebuilt whole from attachmentSet_,
 * which sorts the message's attachments by kind.
 */
#include "UI/Space/Controllers/LeaveMessageDetailController.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/DateExtends.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/Space/Controllers/SpaceMessageDetailController.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMLeaveMessage.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/LeaveMssageRespondCell.h"
#include "UI/Space/Views/PostMediaBlocks.h"

BASE_REGISTER_CLASS(LeaveMessageDetailController, TabrinContainerController)

namespace {

// The empty test keeps a message without a publisher or owner from matching an empty current user
// id.
bool leaveIsCurrentUser(const std::string& id) {
  return !id.empty() && id == CampusSingleton::sharedInstance()->currentUserID();
}

// Accepts the flag both as text and as a real boolean; a missing value counts as false.
bool leaveSaysTrue(const base::Value& value) { return value.isTrueText() || (value.isBool() && value.boolValue()); }

// Text that does not parse as a colour falls back to gray.
gfx::Color leaveHexColour(const char* hex) { return gfx::Color::fromHex(hex).value_or(gfx::Color::gray()); }

}  // namespace

LeaveMessageDetailController::LeaveMessageDetailController() = default;

// The message is already complete here, so loaded_ starts true and viewDidLoad may offer the reply
// button without waiting for the server.
LeaveMessageDetailController::LeaveMessageDetailController(std::shared_ptr<DMPersonalSpace> message,
                                                           base::Value student)
    : leaveMessage_(std::move(message)), dmStudent_(std::move(student)), loaded_(true) {}

LeaveMessageDetailController::~LeaveMessageDetailController() { clearAttachmentSet(); }

// Needs the object to be owned by a shared_ptr already, so it cannot be used in a constructor.
std::shared_ptr<LeaveMessageDetailController> LeaveMessageDetailController::me() {
  return std::static_pointer_cast<LeaveMessageDetailController>(shared_from_this());
}

// A notice takes precedence over a message passed alongside it. With neither, leaveMessage_ stays
// null and the screen shows an empty header without replies.
void LeaveMessageDetailController::initWithJS(const base::Value& argument) {
  if (auto notice = argument["notice"].objectAs<DMNotice>()) {
    initWithNotice(*notice);
    return;
  }
  auto message = argument["leaveMessage"].objectAs<DMPersonalSpace>();
  if (!message) return;
  leaveMessage_ = message;
  dmStudent_ = argument["student"];
  loaded_ = true;
  // An absent key keeps the current setting instead of turning it off.
  if (argument["showReply"].isPresent()) showReply_ = argument["showReply"].boolValue();
}

void LeaveMessageDetailController::initWithNotice(const DMNotice& notice) {
  const base::Value object = base::Json::parse(notice.object_json);
  const int spaceType = object["space_type"].intValue();
  if (spaceType == 0) {
    // The personal-space table is searched only for messages of a personal space.
    leaveMessage_ = SpaceMessageDetailController::postOfNotice(notice).post;
  } else {
    // The bare message carries just the space type, owner and id, which is enough to build the
    // request path; the publisher, text and attachments are filled in when the answer is parsed.
    auto bare = base::make<DMLeaveMessage>();
    bare->spaceType = spaceType;
    bare->owner = object["space_owner_id"].isPresent() ? object["space_owner_id"].description() : "";
    bare->messageId = object["message_id"].isPresent() ? object["message_id"].description() : "";
    TLOG_TRACE("<TRACE>(%d): space message (type = %d, id = %@) not exist in database", __LINE__, spaceType,
               bare->messageId);
    leaveMessage_ = bare;
  }
  dmStudent_ = CampusSingleton::sharedInstance()->student();
  loaded_ = true;
  showReply_ = true;
  // Comes last because the request path is built from the owner and id of leaveMessage_, which
  // both branches above set. If the lookup found no post, nothing is sent.
  requestLeaveMessage();
}

// Two message types count here, and refreshBarReply gives them different reply rules from the
// rest.
bool LeaveMessageDetailController::isTelecomLeave() const {
  return leaveMessage_ && (leaveMessage_->messageType == DMLeaveMessage::kFanMessageType ||
                           leaveMessage_->messageType == DMLeaveMessage::kFanReplyMessageType);
}

// Dereferences leaveMessage_ unchecked, so callers test it first. The owner fills the first %@ and
// the message id the second: owner 7 and message 42 give "/myspace/7/42" for the single-message
// format.
std::string LeaveMessageDetailController::threadURL(const char* format) const {
  return ApiURL::user(format, {leaveMessage_->owner, leaveMessage_->messageId});
}

void LeaveMessageDetailController::requestLeaveMessage() {
  if (!leaveMessage_) return;
  sendMessage(kSpaceMsgGuestBookMessage, base::Value(threadURL("/myspace/%@/%@")));
}

// ---- screen -----------------------------------------------------------------------------------

void LeaveMessageDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void LeaveMessageDetailController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = me();
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  contentView()->addSubview(table);
  // Registers the table before the replies are read, because the reload and the footer calls find
  // it through loadMoreTableView().
  setLoadMoreTableView(table);
  table->setTableHeaderView(createHeader());
  // Reads the stored replies synchronously before sending its request, so the emptiness test that
  // follows already sees what the device holds.
  requestComment();
  // Until the first page says otherwise, an empty thread has nothing older to pull.
  if (respondArr_.empty()) setNoMoreData(true);
  // A screen whose message has not been loaded gets its reply button later, from
  // parseSingleSpaceMessage.
  if (loaded_) refreshBarReply();
}

// Sets two things: whether single replies can be answered, and whether the bar offers a button.
// For the fan types both depend on showReply_, and the publisher gets no button on their own
// message. For other types replies cannot be answered singly, and the button goes to the space
// owner and the publisher.
void LeaveMessageDetailController::refreshBarReply() {
  if (!leaveMessage_) return;
  bool offered = false;
  if (isTelecomLeave()) {
    if (showReply_) {
      shouldShowReplyOnCell_ = true;
      offered = !leaveIsCurrentUser(leaveMessage_->publisher);
    }
  } else {
    shouldShowReplyOnCell_ = false;
    offered = leaveIsCurrentUser(leaveMessage_->owner) || leaveIsCurrentUser(leaveMessage_->publisher);
  }
  if (!offered) return;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The closure captures a weak pointer because the screen's own navigation item holds the button;
  // a strong one would form a cycle and keep the screen alive.
  auto reply = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<LeaveMessageDetailController>(weakSelf.lock())) self->writeComment();
  });
  reply->setItemTitle(kReplyTitle);
  reply->setHighlightedImage(gfx::Image::named("navibar_item_bg_touch"));
  auto item = tabrinNavigationItem();
  item->setRightBarItems({reply});
  // This can run long after the bar was first configured, when the server's answer arrives, so the
  // bar is given the changed item again.
  if (tabrinNavigationBar()) tabrinNavigationBar()->reconfigWithNavigationItem(*item);
}

void LeaveMessageDetailController::writeComment() {
  auto nav = navigationController();
  if (!leaveMessage_ || !nav) return;
  // Passing the message alone starts a comment on the thread; the row tap also passes the reply
  // being answered.
  nav->pushViewController(base::make<WriteCommentController>(leaveMessage_), true);
}

// Writes the server's fields into the existing object, so others holding the same message see the
// change. Conversion comes first because everything after it reads the message. The reply button
// is decided again since type, owner and publisher may have been unknown until now, and the rows
// are reloaded because they depend on that decision.
void LeaveMessageDetailController::parseSingleSpaceMessage(const base::Value& dic) {
  if (!leaveMessage_ || !dic.isDictionary()) return;
  loaded_ = true;
  leaveMessage_->convertFromServerDictionary(dic);
  if (isViewLoaded()) refreshHeader();
  refreshTopView();
  refreshBarReply();
  if (auto table = loadMoreTableView()) table->reloadData();
}

void LeaveMessageDetailController::reportNotExistMessage() {
  TabrinToast::show(kGoneToast);
  // The user can navigate during the delay, which is why popBack looks at the stack again when it
  // runs.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kPopDelay, [this] { popBack(); });
}

void LeaveMessageDetailController::popBack() {
  auto nav = navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  // Only a screen still on top goes; one covered by another screen leaves that alone.
  if (!stack.empty() && stack.back() == shared_from_this()) nav->popViewControllerAnimated(true);
}

// ---- replies ----------------------------------------------------------------------------------

void LeaveMessageDetailController::requestComment() {
  if (!leaveMessage_) return;
  getDataFromDBAndFreshUI();
  sendMessage(kSpaceMsgGuestBookComments, base::Value(threadURL("/myspace/%@/myspace/%@/comment?limit=20&after=1")));
}

// Uses a message type of its own, so that handleMessage can tell an older page from the first one
// and end the footer's loading state for this request.
void LeaveMessageDetailController::requestBeforeData() {
  if (!leaveMessage_) return;
  sendMessage(kSpaceMsgGuestBookCommentsOlder,
              base::Value(threadURL("/myspace/%@/myspace/%@/comment?limit=20&before=0")));
}

void LeaveMessageDetailController::getDataFromDBAndFreshUI() {
  if (!leaveMessage_) return;
  const base::Value rows = sendMessageSync(kSpaceMsgReadComments, base::Value(leaveMessage_->messageId));
  // The read is keyed by this message's id. A result that is not an array keeps the replies
  // already shown, while an empty array clears them.
  if (rows.isArray()) respondArr_ = DMSpaceComments::convertFromDBDicArr(rows);
  if (auto table = loadMoreTableView()) table->reloadData();
}

void LeaveMessageDetailController::setNoMoreData(bool on) {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(on);
}

// The flag lets just real changes through, so each start of the footer animation is paired with
// one finish, and a repeated call with the same value does nothing. The flag changes even if there
// is no footer.
void LeaveMessageDetailController::setPullTableIsLoadingMore(bool on) {
  auto table = loadMoreTableView();
  auto footer = table ? table->loadMoreFooter() : nullptr;
  if (on && !pullTableIsLoadingMore_) {
    if (footer) footer->startAnimatingWithScrollView(*table);
    pullTableIsLoadingMore_ = true;
  } else if (!on && pullTableIsLoadingMore_) {
    if (footer) footer->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    pullTableIsLoadingMore_ = false;
  }
}

bool LeaveMessageDetailController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return true; }

void LeaveMessageDetailController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Set before the request goes out, so that the answer finds the flag on and can switch it off.
  setPullTableIsLoadingMore(true);
  requestBeforeData();
}

std::size_t LeaveMessageDetailController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return respondArr_.size();
}

std::shared_ptr<ui::TableViewCell> LeaveMessageDetailController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                       const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<LeaveMssageRespondCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = base::make<LeaveMssageRespondCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  // A row beyond the replies, or a screen without a message, yields a cell that is not filled.
  if (indexPath.row >= respondArr_.size() || !leaveMessage_) return cell;
  const auto& reply = respondArr_[indexPath.row];
  cell->setPublishId(reply->publisher);
  cell->setSpaceOwner(leaveMessage_->owner);
  cell->updateWithData(reply);
  // Follows the choice made in refreshBarReply; replyView() may be null.
  if (!shouldShowReplyOnCell_ && cell->replyView()) cell->replyView()->setHidden(true);
  return cell;
}

double LeaveMessageDetailController::heightForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) {
  if (indexPath.row >= respondArr_.size()) return 0;
  // The height depends on the table's width as well as on the reply, so the same reply can need
  // another height in a wider table.
  return SpaceCommentCell::cellHeightForData(respondArr_[indexPath.row], tableView.bounds().width());
}

void LeaveMessageDetailController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselecting comes before the early returns, so a row that opens nothing does not stay
  // highlighted.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (!leaveMessage_ || indexPath.row >= respondArr_.size()) return;
  const auto& reply = respondArr_[indexPath.row];
  // The marker is hidden on every row without replies here, and on the user's own replies.
  if (!shouldShowReplyOnCell_ || leaveIsCurrentUser(reply->publisher)) return;
  auto nav = navigationController();
  if (!nav) return;
  auto composer = base::make<WriteCommentController>(leaveMessage_, reply);
  composer->setTitle(kReplyCommentTitle);
  nav->pushViewController(composer, true);
}

// ---- results ----------------------------------------------------------------------------------

bool LeaveMessageDetailController::isOwnResult(const base::Value& arg) const {
  // Results are told to more than one screen, so the request path must name this message before an
  // answer is applied here.
  return leaveMessage_ && requestPathNamesItem(arg, leaveMessage_->messageId);
}

// Without a message there is nothing to match results against, so they pass by. Both exits return
// false, which leaves each result to the other receivers.
bool LeaveMessageDetailController::handleMessage(int type, int result, base::Value arg) {
  if (!leaveMessage_) return false;
  switch (type) {
    case kSpaceMsgGuestBookMessage: {
      const base::Value s = arg["spacemessage"];
      // A reply that names its message must name this one; a bare failure is judged by its path.
      const bool mine = s["message"].isPresent() ? s["message"].description() == leaveMessage_->messageId
                                                 : isOwnResult(arg);
      if (!mine) break;
      // The deletion mark is tested before the normal parse; otherwise a deleted message would be
      // shown as an ordinary one.
      if (result == 0 && s.isDictionary() && leaveSaysTrue(s["delete"])) {
        // The server keeps a deleted message as a mark: it is gone all the same.
        reportNotExistMessage();
      } else if (result == 0 && s.isDictionary()) {
        parseSingleSpaceMessage(s);
      } else if (result == kGoneResult) {
        // Other failures change nothing: the message stays on screen as it was.
        reportNotExistMessage();
      }
      break;
    }
    case kSpaceMsgDeleteComment:
      // Another page's delete is told there, not here.
      if (requestDeletesCommentOf(arg, leaveMessage_->messageId)) {
        TabrinToast::show(result == 0 ? kDeletedToast : kDeleteFailedToast);
      }
      break;
    case kSpaceMsgCommentsChanged:
    case kSpaceMsgGuestBookCommentsStored:
      // No ownership test is needed here, because the read asks for the replies of this message
      // whatever thread the change belonged to.
      getDataFromDBAndFreshUI();
      break;
    case kSpaceMsgGuestBookComments:
      // Just the footer is updated from this answer. The rows follow when the stored message
      // arrives and the replies are read again.
      if (result == 0 && isOwnResult(arg)) setNoMoreData(leaveSaysTrue(arg["spacemessage"]["all"]));
      break;
    case kSpaceMsgGuestBookCommentsOlder: {
      // The engine's own answer for a list it knows is read to its end names the request too.
      if (!isOwnResult(arg)) break;
      // A complete-list answer is handled apart from a normal page: it sets the end state directly
      // and tells the user, without looking at the "all" flag.
      const bool complete = result == 0 && UpLoadResource::isCompleteListAnswer(arg);
      if (complete) {
        TabrinToast::show(kNoMoreToast);
        setNoMoreData(true);
      } else if (result == 0) {
        setNoMoreData(leaveSaysTrue(arg["spacemessage"]["all"]));
      }
      // Placed after the result checks and outside them, so a failed request ends the loading
      // state too and the user can pull again.
      if (pullTableIsLoadingMore_) setPullTableIsLoadingMore(false);
      break;
    }
    default:
      break;
  }
  // The results go on: the root stores what was fetched.
  return false;
}

// ---- header -----------------------------------------------------------------------------------

void LeaveMessageDetailController::clearAttachmentSet() {
  // Empties the lists but keeps the slots, which are addressed by item type.
  for (auto& slot : attachmentSet_) slot.clear();
}

void LeaveMessageDetailController::constructAttachmentSet() {
  // Clearing first keeps a rebuilt header from listing each attachment twice.
  clearAttachmentSet();
  if (!leaveMessage_) return;
  leaveMessage_->contentArray.forEachItem([this](const base::Value& item) {
    auto info = item.objectAs<ContentInfo>();
    if (!info) return;
    const int kind = base::Value(info->itemType).intValue();
    // The kind becomes an index into attachmentSet_, so anything outside the range from kPicture
    // to kVoice is skipped, as are entries that are not ContentInfo. Within a slot the message's
    // own order is kept.
    if (kind < ContentInfo::kPicture || kind > ContentInfo::kVoice) return;
    attachmentSet_[static_cast<std::size_t>(kind)].push_back(info);
  });
}

const std::vector<std::shared_ptr<ContentInfo>>& LeaveMessageDetailController::attachmentsOfType(int itemType) const {
  // Static, because the function returns a reference and an out-of-range type still needs an
  // object that outlives the call.
  static const std::vector<std::shared_ptr<ContentInfo>> none;
  if (itemType < ContentInfo::kPicture || itemType > ContentInfo::kVoice) return none;
  return attachmentSet_[static_cast<std::size_t>(itemType)];
}

// Builds the header from nothing on each call, in display order: picture, video, music, voice,
// author row, text. The height of 160 is provisional and is replaced by the content height at the
// end; without a message it stays.
std::shared_ptr<TabrinScrollableContainer> LeaveMessageDetailController::createHeader() {
  ++headerBuilds_;
  const double w = contentView() ? contentView()->contentArea().width() : view()->bounds().width();
  auto header = TabrinScrollableContainer::create(gfx::Rect(0, 0, w, 160));
  // Must precede the attachment lookups below, which read the slots it fills.
  constructAttachmentSet();
  // The old views are let go first, so a part the message no longer has leaves no member pointing
  // at a view of the previous header.
  detailImageView_.reset();
  musicControls_.clear();
  voiceControl_.reset();
  textLabel_.reset();
  if (!leaveMessage_) return header;

  const auto& pictures = attachmentsOfType(ContentInfo::kPicture);
  // One block stands for all pictures: with three of them the first is shown and the count passed
  // is 3. Videos are treated the same way.
  if (!pictures.empty()) addPhotoOrVideoContentInfo(pictures.front(), *header, static_cast<int>(pictures.size()));
  const auto& videos = attachmentsOfType(ContentInfo::kVideo);
  if (!videos.empty()) addPhotoOrVideoContentInfo(videos.front(), *header, static_cast<int>(videos.size()));

  const auto& music = attachmentsOfType(ContentInfo::kMusic);
  for (std::size_t i = 0; i < music.size(); ++i) {
    // Each music part gets its own control, numbered by its place in the music list; the data
    // source methods later use the control to find the part in that same list.
    musicControls_.push_back(post_media::addMusicControl(*header, leaveMessage_->messageId, static_cast<int>(i),
                                                         std::static_pointer_cast<TabrinMusicDataSource>(me())));
  }
  const auto& voices = attachmentsOfType(ContentInfo::kVoice);
  // Just the first voice part gets a control.
  if (!voices.empty()) voiceControl_ = post_media::addVoiceControl(*header, leaveMessage_->messageId, *voices.front());

  auto top = ui::View::create(gfx::Rect());
  // The row is created with an empty frame and is sized when added, so it is configured
  // afterwards: configureTopView derives its layout from the row's bounds.
  header->addSubView(top, gfx::EdgeInsets(10, 10, 10, 10), 40);
  configureTopView(*top);

  post_media::addAuthorLine(*header);
  const std::string text = leaveMessage_->content();
  // For an empty text no label is made and textLabel_ stays null.
  if (!text.empty()) textLabel_ = post_media::addPostText(*header, text, leaveMessage_->emoArray, w - 10);
  post_media::addClosingSeparator(*header);

  // The content height is known once the last block is in, so the frame is set here, before the
  // table receives the view.
  header->setFrame(gfx::Rect(0, 0, w, header->contentSize().height));
  return header;
}

void LeaveMessageDetailController::refreshHeader() {
  // The new header is assigned to the table again rather than changed in place, since its height
  // may differ from the old one.
  if (auto table = loadMoreTableView()) table->setTableHeaderView(createHeader());
}

void LeaveMessageDetailController::addPhotoOrVideoContentInfo(const std::shared_ptr<ContentInfo>& info,
                                                              TabrinScrollableContainer& header, int count) {
  if (!info) return;
  // The header belongs to the screen's own view tree, so the tap closure holds the screen weakly
  // to avoid a cycle.
  std::weak_ptr<LeaveMessageDetailController> weak = me();
  const bool picture = base::Value(info->itemType).intValue() == ContentInfo::kPicture;
  auto view = post_media::addPictureBlock(header, *info, count, std::weak_ptr<base::Object>(weak), [weak, picture] {
    auto self = weak.lock();
    if (!self) return;
    if (picture) {
      self->actionBrowsePhoto();
    } else {
      self->actionBrowseVedio();
    }
  });
  // Keeps the latest block: for a message with pictures and videos this ends up as the video's
  // view, because videos are added second.
  detailImageView_ = view;
}

// The avatar is a square as high as the row, and the labels start 10 to its right. For a row 300
// wide and 40 high, the avatar is 40 by 40, the name starts at 50 with width 210, and the time
// starts at 50 with width 250.
void LeaveMessageDetailController::configureTopView(ui::View& row) {
  const double h = row.bounds().height();
  const double w = row.bounds().width();
  avatarButton_ = TabrinAvatarButton::create(gfx::Rect(0, 0, h, h));
  avatarButton_->custominit();
  row.addSubview(avatarButton_);

  nameLabel_ = TabrinNameLabel::create(gfx::Rect(h + 10, 0, w - h - 50, 20));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  if (auto* text = nameLabel_->textLabel()) {
    text->setTextColor(leaveHexColour("555555"));
    text->setFont(gfx::Font::systemFont(16));
  }
  row.addSubview(nameLabel_);

  timeLabel_ = ui::Label::create(gfx::Rect(h + 10, 22, w - h - 10, 20));
  timeLabel_->setBackgroundColor(gfx::Color::clear());
  timeLabel_->setFont(gfx::Font::systemFont(13));
  timeLabel_->setTextColor(leaveHexColour("6D6D6D"));
  row.addSubview(timeLabel_);
  // Called once the avatar, name and time views exist, so that a single pass fills all three.
  refreshTopView();
}

// Also runs when the message changes before a header exists, hence the test of each view.
void LeaveMessageDetailController::refreshTopView() {
  if (!leaveMessage_) return;
  auto writer = UserInfo::userInfoWithUserID(leaveMessage_->publisher, leaveMessage_->name, leaveMessage_->avatar);
  if (avatarButton_) avatarButton_->setUser(writer);
  if (nameLabel_) nameLabel_->setUser(writer);
  if (timeLabel_) {
    const std::string time = leaveMessage_->time();
    // An empty time gives an empty label instead of a formatted date for zero. Otherwise the text
    // is read as a number and divided by 1000 before formatting: "1700000000000" becomes
    // 1700000000.
    timeLabel_->setText(time.empty() ? std::string()
                                     : DateExtends::parseDateWithFormat(base::Value(time).doubleValue() / 1000,
                                                                        "MM月dd日 HH:mm"));
  }
}

// Sends all pictures of the message, not just the one on display, so the receiver gets the whole
// set in order.
void LeaveMessageDetailController::actionBrowsePhoto() {
  base::Value list = base::Value::array();
  for (const auto& info : attachmentsOfType(ContentInfo::kPicture)) list.append(base::Value(info));
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, list);
}

void LeaveMessageDetailController::actionBrowseVedio() {
  base::Value list = base::Value::array();
  // Videos go out under the same message type as pictures, but in a list of their own.
  for (const auto& info : attachmentsOfType(ContentInfo::kVideo)) list.append(base::Value(info));
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, list);
}

// ---- music ------------------------------------------------------------------------------------

const ContentInfo* LeaveMessageDetailController::musicPartOf(const TabrinMusicControl& control) const {
  // Searches the list the controls were numbered from. The result may be null, and it points at an
  // entry that the next rebuild of the attachment slots can release, so it should not be kept.
  return post_media::musicPartOf(attachmentsOfType(ContentInfo::kMusic), control);
}

std::string LeaveMessageDetailController::musicName(TabrinMusicControl& control) {
  const ContentInfo* item = musicPartOf(control);
  // A control without a matching part yields an empty name.
  return item ? item->name : std::string();
}

std::string LeaveMessageDetailController::musicURL(TabrinMusicControl& control) {
  const ContentInfo* item = musicPartOf(control);
  // The player is given the proxy address built from the part, or an empty text when no part
  // matches.
  return item ? ResourceItem::resourceProxyURLWithContentInfo(*item) : std::string();
}

base::Value LeaveMessageDetailController::musicMetaData(TabrinMusicControl& control) {
  // Each player shows its own part's facts, not the first part's.
  const ContentInfo* item = musicPartOf(control);
  return item ? item->metaData : base::Value();
}
