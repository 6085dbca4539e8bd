/*
 * Shows the conversation with one user and sends to it. viewDidLoadWithMaxSize() builds the input
 * bar in the container's view and the table in its own, then fills messages_ from the store.
 * Requests go out as messages; when handleMessage() hears that rows were saved, refreshPM() reads
 * the conversation again instead of merging the reply. Texts, songs and shared files all pass
 * through send(), which notes the ids in sentIds_ by which replies are later recognised. The
 * layout rests on msgBoxY_ and msgTableViewHeight_, the values at rest, less currentOffsetHeight_
 * for a raised bar and inputGrowth_ for a taller one.
 */
#include "UI/PersonalMessage/Controllers/ChatRoomViewController.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Pasteboard.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Media/MusicExportSession.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TouchBackgroudView.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"
#include "UI/PersonalMessage/Controllers/ChatRoomContainerController.h"
#include "UI/PersonalMessage/Views/PersonalMessageCell.h"
#include "UI/PersonalMessage/Views/SendMessageBox.h"
#include "UI/Space/Controllers/MusicPickerController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/FindFriend/Controllers/FriendRequestMessage.h"

BASE_REGISTER_CLASS(ChatRoomViewController, BaseTabrinController)

namespace {

constexpr const char* kResendAction = "resend:";
constexpr const char* kCopyAction = "copy:";
constexpr const char* kDeleteAction = "delete:";
constexpr int kSharedLinkItem = 54;
constexpr int kContestantItem = 56;
constexpr int kDuelMessageType = 4000;
constexpr int kHandHoldingMessageType = 13;
constexpr int kActivitySpaceType = 4;
constexpr int kActivityMessageType = 1707;
constexpr int kReplyRefused = -1;

// The clock's seconds as whole milliseconds, the rest cut off: 12.3456 gives "12345".
std::string nowMillis() {
  return base::format("%lld", static_cast<long long>(base::Clock::now() * 1000));
}

// A JSON text, or a value that is already parsed.
base::Value parsedJson(const base::Value& value) {
  if (value.isString()) return base::Json::parse(value.stringValue());
  return value;
}

// Flags come as a bool, a text or a number: true, "true", "1" and 2 count as true, while "0", 0
// and an absent value count as false.
bool isTrueValue(const base::Value& v) {
  if (v.isBool()) return v.boolValue();
  if (v.isString()) return v.stringValue() == "true" || v.intValue() != 0;
  return v.isPresent() && v.intValue() != 0;
}

}  // namespace

ChatRoomViewController::ChatRoomViewController() = default;
ChatRoomViewController::ChatRoomViewController(std::shared_ptr<UserInfo> user, int pmFlag)
    : user_(std::move(user)), pmFlag_(pmFlag) {}

ChatRoomViewController::~ChatRoomViewController() {
  // The draft is kept on every close, an empty bar included.
  if (messageBox_ && user_) {
    // Written directly and not through keepDraft(): that needs self(), and shared_from_this() no
    // longer works once the destructor runs. The immediate synchronize() also replaces the delayed
    // one, which is tied to a weak pointer that has expired.
    auto& defaults = base::UserDefaults::standard();
    defaults.setObject(draftKey(), base::Value(messageBox_->inputTextView()->text()));
    defaults.synchronize();
    // The bar was added to the container's view, so it would not go away with this screen's own
    // view; it is cut off from the screen and taken out by hand.
    messageBox_->setDelegate({});
    messageBox_->setSendAPI({});
    messageBox_->removeAllObserver();
    messageBox_->removeFromSuperview();
  }
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
  // The completion handler would find its screen gone and do nothing, so the export is stopped.
  if (musicExport_) musicExport_->cancelExport();
}

std::shared_ptr<ChatRoomViewController> ChatRoomViewController::initWithUserInfo(std::shared_ptr<UserInfo> user,
                                                                                 int pmFlag) {
  return base::make<ChatRoomViewController>(std::move(user), pmFlag);
}

std::shared_ptr<ChatRoomViewController> ChatRoomViewController::initWithUserInfo(std::shared_ptr<UserInfo> user) {
  return initWithUserInfo(std::move(user), 0);
}

std::shared_ptr<ChatRoomViewController> ChatRoomViewController::self() {
  return std::static_pointer_cast<ChatRoomViewController>(shared_from_this());
}

// Built from the signed-in user's id and the other user's, so two accounts on one device keep
// separate drafts for the same person.
std::string ChatRoomViewController::draftKey() const {
  return base::format(kDraftKeyFormat, CampusSingleton::sharedInstance()->currentUserID(),
                      user_ ? user_->user_id : std::string());
}

// The text goes into the defaults at once; only synchronize() waits for a later turn of the loop,
// and a newer call cancels the one still waiting under the name "draft". Needs a live shared
// pointer to this screen, so it cannot be used from the destructor.
void ChatRoomViewController::keepDraft() {
  if (!messageBox_ || !user_) return;
  base::UserDefaults::standard().setObject(draftKey(), base::Value(messageBox_->inputTextView()->text()));
  // Several edits in one turn (a paste, typed keys delivered together) are one write; the write
  // still comes before the frame that shows them.
  std::weak_ptr<ChatRoomViewController> weak = self();
  base::MainLoop::current().cancelPreviousPerformRequests(weak, "draft");
  base::MainLoop::current().performAfterDelay(weak, 0, [] { base::UserDefaults::standard().synchronize(); }, "draft");
}

// A borrowed pointer, good only while the parent holds its view, and null without a parent;
// callers test it each time and do not keep it.
ui::View* ChatRoomViewController::containerView() const {
  auto parent = parentViewController();
  return parent ? parent->view().get() : nullptr;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void ChatRoomViewController::viewDidLoad() {
  BaseTabrinController::viewDidLoad();
  if (shouldShowProgress()) getTaskProgess();
}

void ChatRoomViewController::viewWillDisappear(bool animated) {
  BaseTabrinController::viewWillDisappear(animated);
  // Setting the present offset without animation stops a scroll that is still running.
  if (tableView_) tableView_->setContentOffset(tableView_->contentOffset(), false);
  // The frame is non-empty only after openCamera() or openSyncFile() has stored it; the container
  // is then put back to it and the bar lowered.
  if (!parentViewFrame_.isEmpty()) {
    if (auto* container = containerView()) container->setFrame(parentViewFrame_);
    resetFrame();
  }
}

// The usual entry: sizes the view, then builds the screen with the stored conversation of user_ as
// its rows.
void ChatRoomViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  viewDidLoadWithMaxSize(size, kTaskMsgReadConversation, base::Value(std::static_pointer_cast<base::Object>(user_)));
}

// Builds the parts in the order they depend on each other. The bar comes first, since its top edge
// gives the table's height; the table comes before its pull-down header, and the rows are read
// last, with the message type and argument given. Must run before the table methods have anything
// to act on: several of them return early while tableView_ is null.
void ChatRoomViewController::viewDidLoadWithMaxSize(const gfx::Size& size, int type, const base::Value& arg) {
  auto me = self();
  ui::View* container = containerView();
  // The bar's frame is reckoned from the whole screen's height, so it belongs in the container's
  // view; this screen's own view stands in when there is no parent.
  ui::View* host = container ? container : view().get();

  // The bar sits at the bottom of the whole container, under the content panel.
  const double width = gfx::Screen::width();
  // The container covers the whole screen, status bar included.
  const double referenceHeight = gfx::Screen::height();
  messageBox_ = SendMessageBox::create(gfx::Rect(0, referenceHeight - kBarHeight, width, kBarHeight));
  messageBox_->setDelegate(std::weak_ptr<SendMessageBoxDelegate>(me));
  messageBox_->setSendAPI(std::weak_ptr<SendMessageAPIDelegate>(me));
  // Drafts are kept per friend; a group's chat has none.
  if (user_) {
    const base::Value draft = base::UserDefaults::standard().objectForKey(draftKey());
    messageBox_->inputTextView()->setText(draft.isString() ? draft.stringValue() : std::string());
    // The delegates are set by now, so a draft that makes the bar taller can be reported to
    // inputGrowthChanged() even though there is no table yet; the growth is used when the table is
    // made below.
    messageBox_->fitInputToText();
    // Each edit is kept as it is made: a crash or a killed session loses no typed text.
    std::weak_ptr<ChatRoomViewController> weakChat = me;
    // Registered after the draft is put in, so restoring it is not taken for an edit, and bound to
    // this bar's text view, so typing in another field does not touch the draft.
    draftObserver_ = base::NotificationCenter::defaultCenter().addObserver(
        weakChat, ui::kTextViewTextDidChangeNotification, messageBox_->inputTextView(),
        [weakChat](const base::Notification&) {
          if (auto chat = weakChat.lock()) chat->keepDraft();
        });
  }
  // The bar's top edge at rest. frameUpOffset() and resetFrame() both place the bar from this
  // value, not from where it happens to be.
  msgBoxY_ = messageBox_->frame().minY();
  host->addSubview(messageBox_);

  // A clear view that lowers the bar when touched. It is only made here: frameUpOffset() adds it
  // once the bar is up, and resetFrame() takes it out, so that taps reach the rows again.
  backgroundView_ = TouchBackgroudView::create(view()->frame());
  backgroundView_->setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<ChatRoomViewController> weak = me;
  backgroundView_->setTouchBolck([weak] {
    if (auto screen = weak.lock()) screen->resetFrame();
  });

  // The table fills the container from the top of its content area down to the bar.
  double areaTop = 0;
  if (auto board = std::dynamic_pointer_cast<TabrinContainerController>(parentViewController())) {
    ui::View* switchParent = board->switchParentView();
    const gfx::Rect area = board->switchViewArea();
    // The content area is given in the coordinates of its own parent view, while msgBoxY_ is in
    // those of the host, so it is converted before the two are subtracted.
    areaTop = switchParent ? switchParent->convertRectToView(area, host).minY() : area.minY();
  }
  // The height for a bar at rest and not grown. With the bar's top at 500 and the area's at 64 it
  // is 436; a restored draft that makes the bar 20 taller leaves a table of 416, while this field
  // stays 436.
  msgTableViewHeight_ = std::max(0.0, msgBoxY_ - areaTop);

  tableView_ = LoadMoreFooteredView::create(gfx::Rect(0, 0, size.width, std::max(0.0, msgTableViewHeight_ - inputGrowth_)),
                                            ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setClipsToBounds(true);
  tableView_->fixLoadMoreFooter();
  tableView_->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  tableView_->setShowsVerticalScrollIndicator(true);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  setLoadMoreTableView(tableView_);

  if (!refreshHeaderView_) {
    // The header is as tall as the table and lies directly above the first row, out of sight until
    // the list is pulled down: for a height of 400 its frame runs from -400 to 0.
    const double h = tableView_->bounds().height();
    refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, size.width, h));
    refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(me));
    refreshHeaderView_->setBackgroundColor(gfx::Color::clear());
    tableView_->addSubview(refreshHeaderView_);
  }
  refreshHeaderView_->refreshLastUpdatedDate();
  view()->addSubview(tableView_);

  // The rows have to be in messages_ before the table reloads, and the reload has to come before
  // the scroll, which asks the table how many rows it has.
  takeStoredRows(sendMessageSync(type, arg));
  tableView_->reloadData();
  scrollTableToFoot(false);
  view()->setClipsToBounds(true);
}

void ChatRoomViewController::takeStoredRows(const base::Value& rows) { messages_ = recordsOf(rows); }

// Keeps the order of the stored rows and drops those that hold no DMPM. An answer that is no array
// gives an empty list, so a failed read shows an empty conversation.
std::vector<std::shared_ptr<DMPM>> ChatRoomViewController::recordsOf(const base::Value& rows) {
  std::vector<std::shared_ptr<DMPM>> out;
  if (auto list = rows.arrayRef()) {
    for (const auto& row : *list) {
      if (auto record = row.objectAs<DMPM>()) out.push_back(record);
    }
  }
  return out;
}

// ---- reading ------------------------------------------------------------------------------------

void ChatRoomViewController::refreshPM() {
  messages_ = recordsOf(
      sendMessageSync(kTaskMsgReadConversation, base::Value(std::static_pointer_cast<base::Object>(user_))));
  // Without a table only messages_ is renewed, and nothing is marked read, as nothing has been
  // shown.
  if (!tableView_) return;
  tableView_->reloadData();
  // After a pull for earlier messages isLoadMore_ is set, and the list stays where the reader is
  // instead of jumping to the newest row.
  if (!messages_.empty() && !isLoadMore_) scrollTableToFoot(true);
  markShownRead();
}

// Rows count as read only while they can be seen: the view has to be in a window and the container
// on top of its navigation stack. Rows that arrive under another screen are left for the
// container's viewDidAppear().
void ChatRoomViewController::markShownRead() {
  auto container = std::dynamic_pointer_cast<ChatRoomContainerController>(parentViewController());
  if (!container || !view()->window()) return;
  auto navigation = container->navigationController();
  if (!navigation || navigation->topViewController() != container) return;
  container->markSeen();
}

// Both counts are unsigned, so the tests for zero have to come before 1 is taken off; otherwise
// the index would wrap round to a huge number.
void ChatRoomViewController::scrollTableToFoot(bool animated) {
  if (!tableView_ || tableView_->numberOfSections() == 0) return;
  const std::size_t section = tableView_->numberOfSections() - 1;
  const std::size_t rows = tableView_->numberOfRowsInSection(section);
  if (rows == 0) return;
  tableView_->scrollToRowAtIndexPath(ui::IndexPath{section, rows - 1}, ui::TableViewScrollPosition::Bottom, animated);
}

// The table runs opposite to messages_: with 3 messages, row 0 is element 2 and row 2 is element
// 0. The range test comes first, as the subtraction would wrap for a row beyond the end; callers
// get null there and have to test for it.
std::shared_ptr<DMPM> ChatRoomViewController::messageAtRow(std::size_t row) const {
  if (row >= messages_.size()) return nullptr;
  return messages_[messages_.size() - row - 1];
}

std::string ChatRoomViewController::historyURL() const {
  return ApiURL::make("/%@/pm/enterprise/1/friend/%@/?before=0&limit=500",
                      {CampusSingleton::sharedInstance()->currentUserID(), user_ ? user_->user_id : std::string()});
}

// ---- sending ------------------------------------------------------------------------------------

void ChatRoomViewController::sendMessage(const std::string& text) {
  // An empty text or a missing user ends it before anything changes, so the bar and the draft stay
  // as they are.
  if (text.empty() || !user_) return;
  ContentInfo::List contents{ContentInfo::generateContentWithMessage(text)};
  // The text has to be the first entry; the emoticon entries follow it.
  for (auto& emo : ContentInfo::generateEmoContentArray()) contents.push_back(std::move(emo));
  auto message = MessageInfo::generateMessageInfo(contents, user_->user_id, base::format("%d", 0), nowMillis());
  // A message of one's own scrolls into view again, even if earlier ones were being read.
  isLoadMore_ = false;
  send(message);
  // The bar is emptied once the text has gone: so is the draft.
  if (messageBox_) {
    messageBox_->inputTextView()->setText("");
    // Called outright, so that emptying the stored draft does not depend on the text view giving
    // notice of a change made by code.
    keepDraft();
  }
}

// The common way out for texts and attachments. It stamps the chat's flag on the message and notes
// its id before posting, so that a reply finds the id in sentIds_ however soon it comes.
void ChatRoomViewController::send(const std::shared_ptr<MessageInfo>& message) {
  if (!message) return;
  message->pmFlag = pmFlag_;
  sentIds_.insert(message->messageId);
  sendMessage(kTaskMsgSendPM, base::Value(std::static_pointer_cast<base::Object>(message)));
}

void ChatRoomViewController::sendContents(const ContentInfo::List& contents) {
  if (!user_) return;
  send(MessageInfo::generateMessageInfo(contents, user_->user_id, "0", nowMillis()));
}

// The two places complete each other: sentIds_ knows what was sent or resent from this screen,
// perhaps before its row has been read back, and messages_ knows the rows of earlier visits. An
// empty id belongs to no chat.
bool ChatRoomViewController::isThisChatsRow(const std::string& taskId) const {
  if (taskId.empty()) return false;
  if (sentIds_.count(taskId)) return true;
  return std::any_of(messages_.begin(), messages_.end(),
                     [&](const std::shared_ptr<DMPM>& m) { return m->messageId == taskId; });
}

// Judges a send by the last entry of the reply's id list. Status 0 is a delivered message and 3 is
// passed over in silence; another value, or an entry without a status (taken as -1), raises the
// question whether to become friends. A failed request or a reply without a list is left alone.
void ChatRoomViewController::handleSendReply(int result, const base::Value& arg) {
  if (result != 0 || !arg.isDictionary()) return;
  const base::Value idList = arg["recordidlist"]["idList"];
  if (!idList.isArray() || idList.count() == 0) return;
  const base::Value last = idList[idList.count() - 1];
  const int status = last.isDictionary() && last["status"].isPresent() ? last["status"].intValue() : kReplyRefused;
  // Every open chat sees every send reply: only the chat whose row it is acts on it.
  const std::string taskId = arg["key_task"]["_task_id"].stringValue();
  if (!isThisChatsRow(taskId)) return;
  if (status == 0) {
    // Sending may have moved the task forward, so the strip is brought up to date.
    if (shouldShowProgress()) getTaskProgess();
    return;
  }
  if (status == 3) return;
  // kBuildFriendship is the first button, the index 0 that clickedButtonAtIndex() takes as
  // consent; changing the order of the buttons would turn the answer round.
  notFriendsAlert_ = ui::AlertView::create("", kNotFriendsText, std::weak_ptr<ui::AlertViewDelegate>(self()),
                                           kBuildFriendship, {kLeaveMeAlone});
  notFriendsAlert_->show();
}

// ---- progress -----------------------------------------------------------------------------------

bool ChatRoomViewController::shouldShowProgress() const { return pmFlag_ == 1 || pmFlag_ == 3; }

// Only asks. The answer arrives in handleMessage() as kTaskMsgMasterTaskProgress, which fills
// taskProgress_ and reloads the table, and with it the strip.
void ChatRoomViewController::getTaskProgess() {
  sendMessage(kTaskMsgMasterTaskProgress,
              base::Value(ApiURL::make("/%@/task/%@/%@/progress", {CampusSingleton::sharedInstance()->currentUserID(),
                                                                   "1", user_ ? user_->user_id : std::string()})));
}

// The fallback covers both the time before the first answer and an answer with an empty message.
std::string ChatRoomViewController::progressText() const {
  const std::string tip = taskProgress_ ? taskProgress_->getMessage() : std::string();
  return tip.empty() ? std::string(kProgressFallback) : tip;
}

// The ratio is a fraction of one and is rounded to whole percent: 0.256 gives 26%. Before the
// first answer it reads 0%.
std::string ChatRoomViewController::progressRingText() const {
  return base::format("征服\n%.0f%%", (taskProgress_ ? taskProgress_->ratio : 0.0) * 100);
}

// ---- results ------------------------------------------------------------------------------------

bool ChatRoomViewController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    // The argument is not used: the store already holds the new rows, and refreshPM() reads them
    // from there.
    case kTaskMsgSaveRequestedPM:
    case kTaskMsgRefreshPM:
      refreshPM();
      return false;
    case kTaskMsgSavePushPM:
      refreshPM();
      // A message from the other side may change the progress as well as one's own.
      if (shouldShowProgress()) getTaskProgess();
      return false;
    case kTaskMsgSavePMConversation:
    case kTaskMsgSavePMConversationBefore:
      refreshPM();
      // The header is closed after the rows are in the table, and only when a pull is under way:
      // the same notices can come from saves that no pull asked for.
      if (reloading_) doneLoadingTableViewData();
      return false;
    case kTaskMsgPMConversationBefore:
      // A failed fetch, or one without a reply, stores nothing: no save follows to close the
      // header, so it is closed here.
      if (reloading_ && (result != 0 || UpLoadResource::isCompleteListAnswer(arg))) doneLoadingTableViewData();
      return false;
    case kTaskMsgSendPM:
      // The reply is looked at before the next line moves it away. This chat then passes it on to
      // the root controller itself and returns true, whether or not the row was its own.
      handleSendReply(result, arg);
      Global::sendMessageToRootController(type, result, std::move(arg));
      return true;
    case kTaskMsgMasterTaskProgress: {
      // A new object replaces the old one even when the answer is no dictionary, so a bad answer
      // leaves the defaults showing and not the previous progress.
      auto progress = base::make<MasterTaskProgress>();
      if (arg.isDictionary()) progress->convertFromServrDic(arg["taskProgressInfo"]);
      taskProgress_ = progress;
      if (tableView_) tableView_->reloadData();
      return false;
    }
    case kTaskMsgRevealDragBeganRight:
      resetFrame();
      return true;
    case kTaskMsgChangeSmsStatus:
    case kTaskMsgChangeSmsStatus472:
    case kTaskMsgChangeFriendship:
      TabrinToast::show(result != 0 ? "发送失败" : "消息已成功发出");
      return false;
    default:
      return false;
  }
}

// ---- table --------------------------------------------------------------------------------------

std::size_t ChatRoomViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return messages_.size(); }

std::shared_ptr<ui::TableViewCell> ChatRoomViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  // A dequeued cell of another class, like none at all, gives null and leads to a new cell.
  auto cell = std::dynamic_pointer_cast<PersonalMessageCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<PersonalMessageCell>(ui::TableViewCellStyle::Default, kCellIdentifier, tableView.bounds().width());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAutoresizesSubviews(false);
    // Added only when a cell is made. Reused cells keep theirs, and adding one on each call would
    // pile up recognizers and open the menu several times.
    auto press = base::make<ui::LongPressGestureRecognizer>();
    std::weak_ptr<ChatRoomViewController> weak = self();
    press->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
      if (auto screen = weak.lock()) screen->longPress(recognizer);
    });
    cell->addGestureRecognizer(press);
  }
  cell->setData(messageAtRow(indexPath.row), user_);
  return cell;
}

double ChatRoomViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  auto message = messageAtRow(indexPath.row);
  // A row without a message takes no height, so a row asked for after the list has shrunk does no
  // harm.
  return message ? PersonalMessageCell::getCellHeight(message, 0) : 0;
}

// Has to follow the same test as viewForHeaderInSection(), or there would be an empty gap or a
// strip without height.
double ChatRoomViewController::heightForHeaderInSection(ui::TableView&, std::size_t) {
  return shouldShowProgress() ? kProgressHeight : 0;
}

// Builds the strip from taskProgress_ on each call and keeps no reference to it, so new progress
// appears only after the table reloads.
std::shared_ptr<ui::View> ChatRoomViewController::viewForHeaderInSection(ui::TableView& tableView, std::size_t) {
  if (!shouldShowProgress()) return nullptr;
  const double w = tableView.bounds().width();
  auto strip = ui::View::create(gfx::Rect(0, 0, w, kProgressHeight));
  strip->setBackgroundColor(gfx::Color::fromRGB255(235, 235, 235));

  // The text ends where the ring begins: at a width of 320 it is 245 wide from 5, up to 250, and
  // the ring starts at 320 - 70 = 250.
  auto tip = ui::Label::create(gfx::Rect(5, 0, w - 75, 50));
  tip->setNumberOfLines(2);
  tip->setFont(gfx::Font::systemFont(12));
  tip->setTextColor(gfx::Color::fromWhite(0.6));
  tip->setBackgroundColor(gfx::Color::clear());
  tip->setText(progressText());
  strip->addSubview(tip);

  auto ring = CircularProgressView::create(gfx::Rect(w - 70, 0, kProgressHeight, kProgressHeight),
                                           gfx::Color::fromRGB255(231, 231, 231),
                                           gfx::Color::fromRGB255(132, 198, 218), 8);
  ring->updateProgressCircle(taskProgress_ ? taskProgress_->ratio : 0);
  strip->addSubview(ring);

  auto percent = ui::Label::create(gfx::Rect(5, 5, 45, 45));
  percent->setNumberOfLines(2);
  percent->setTextAlignment(gfx::TextAlignment::Center);
  percent->setFont(gfx::Font::boldSystemFont(12));
  percent->setTextColor(gfx::Color::black());
  percent->setBackgroundColor(gfx::Color::clear());
  percent->setText(progressRingText());
  ring->addSubview(percent);
  return strip;
}

void ChatRoomViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  BaseTabrinController::scrollViewDidScroll(scrollView);
  if (!refreshHeaderView_) return;
  const double y = scrollView.contentOffset().y;
  // The date is renewed only in the first stretch of a pull, at an offset of -20 for instance, but
  // not at -12 or at -30 and beyond.
  if (y < -12 && y > -30) refreshHeaderView_->refreshLastUpdatedDate();
  refreshHeaderView_->egoRefreshScrollViewDidScroll(scrollView);
}

void ChatRoomViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  BaseTabrinController::scrollViewDidEndDragging(scrollView, willDecelerate);
  if (refreshHeaderView_) refreshHeaderView_->egoRefreshScrollViewDidEndDragging(scrollView);
}

// ---- pull-down header and footer ----------------------------------------------------------------

void ChatRoomViewController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // reloading_ is set before the request goes out: the header asks for it, and the replies close
  // the header only while it is set.
  reloadTableViewDataSource();
  sendMessage(kTaskMsgPMConversationBefore, base::Value(historyURL()));
  // Keeps refreshPM() from scrolling to the foot when the fetched messages are saved; it holds
  // until the next text is sent.
  isLoadMore_ = true;
}

bool ChatRoomViewController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) { return reloading_; }

std::optional<double> ChatRoomViewController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  return base::Clock::now();
}

void ChatRoomViewController::reloadTableViewDataSource() { reloading_ = true; }

// The flag is cleared first, so a header that asks during the call is told that loading has ended.
void ChatRoomViewController::doneLoadingTableViewData() {
  reloading_ = false;
  if (refreshHeaderView_ && tableView_) refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*tableView_);
}

void ChatRoomViewController::setPullTableIsLoadingMore(bool loading) {
  // Both the table and its footer have to exist, as the calls below dereference them.
  if (!tableView_ || !tableView_->loadMoreFooter()) return;
  if (loading) {
    tableView_->loadMoreFooter()->startAnimatingWithScrollView(*tableView_);
  } else {
    tableView_->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*tableView_);
  }
}

void ChatRoomViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {}

// ---- raising and lowering the bar ---------------------------------------------------------------

void ChatRoomViewController::frameUpOffset(float offset, bool triggerdByKeyboard) {
  if (!tableView_ || !messageBox_) return;
  // The bar rises by the offset and the table loses the same height. With a rest height of 436, an
  // offset of 216 and a growth of 20 the table becomes 200 high, and a bar resting at 500 moves to
  // 284. A raise by the keyboard takes off offsetYWhenKeyboardShowing_ as well.
  double height = msgTableViewHeight_ - offset - inputGrowth_;
  if (triggerdByKeyboard) height -= offsetYWhenKeyboardShowing_;
  // Kept for resetFrame(), which needs to know how far the bar was raised.
  currentOffsetHeight_ = offset;
  if (auto* container = containerView()) container->setClipsToBounds(true);
  // The animation holds the table and the bar themselves, so they last until it ends; the screen
  // is held weakly and may close in the meantime.
  auto table = tableView_;
  auto bar = messageBox_;
  const double barY = msgBoxY_ - offset;
  std::weak_ptr<ChatRoomViewController> weak = self();
  ui::View::animate(
      kAnimationDuration,
      [table, bar, height, barY] {
        gfx::Rect frame = table->frame();
        frame.size.height = height;
        table->setFrame(frame);
        gfx::Rect barFrame = bar->frame();
        barFrame.origin.y = barY;
        bar->setFrame(barFrame);
      },
      [weak](bool) {
        auto screen = weak.lock();
        if (!screen || !screen->backgroundView_) return;
        // Only while the bar is still up: a lowering that came first leaves it off.
        if (screen->messageBox_->frame().minY() < screen->msgBoxY_) screen->view()->addSubview(screen->backgroundView_);
      });
  scrollTableToFoot(true);
}

void ChatRoomViewController::resetFrame() {
  if (!tableView_ || !messageBox_) return;
  messageBox_->resetView();
  gfx::Rect frame = tableView_->frame();
  // The table gets its full height at once but is moved up by the offset, so its lower edge does
  // not jump; the animation then lets it slide down together with the bar. With an offset of 216,
  // a table 220 high at 0 becomes 436 high at -216: the lower edge is at 220 before and after, and
  // ends at 436.
  frame.origin.y -= currentOffsetHeight_;
  frame.size.height = std::max(0.0, msgTableViewHeight_ - inputGrowth_);
  tableView_->setFrame(frame);
  auto table = tableView_;
  auto bar = messageBox_;
  const double barY = msgBoxY_;
  const double offset = currentOffsetHeight_;
  std::weak_ptr<ChatRoomViewController> weak = self();
  ui::View::animate(
      kAnimationDuration,
      [table, bar, barY, offset] {
        gfx::Rect barFrame = bar->frame();
        barFrame.origin.y = barY;
        bar->setFrame(barFrame);
        gfx::Rect tableFrame = table->frame();
        tableFrame.origin.y += offset;
        table->setFrame(tableFrame);
      },
      [weak](bool) {
        if (auto screen = weak.lock(); screen && screen->backgroundView_) screen->backgroundView_->removeFromSuperview();
      });
}

// Takes the bar's whole growth over its normal height, not the step since the last call, and works
// out the step itself: from 0 to 20 the table loses 20, and from 20 back to 0 it regains them. The
// step is applied to the present frame, so it holds with the bar raised or lowered.
void ChatRoomViewController::inputGrowthChanged(double growth) {
  const double change = growth - inputGrowth_;
  inputGrowth_ = growth;
  if (!tableView_) return;  // a restored draft: the list is made that much shorter
  gfx::Rect frame = tableView_->frame();
  frame.size.height = std::max(0.0, frame.size.height - change);
  tableView_->setFrame(frame);
  if (!messages_.empty()) scrollTableToFoot(false);
}

// ---- attachments --------------------------------------------------------------------------------

void ChatRoomViewController::openCamera(const std::string& kind) {
  // Remembered before the picker takes over the screen, so that cancelPicker() and
  // viewWillDisappear() can put the container back.
  if (auto* container = containerView()) parentViewFrame_ = container->frame();
  auto picker = DLCImagePickerController::create(kind);
  if (!picker) return;
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(self()));
  picker->showFromController(*this);
}

void ChatRoomViewController::cancelPicker() {
  if (auto* container = containerView(); container && !parentViewFrame_.isEmpty()) container->setFrame(parentViewFrame_);
}

void ChatRoomViewController::passSyncFile(const std::string& path, int type, float duration) {
  TLOG_TRACE("<TRACE>(%d): pass file %@ type %d duration %g", __LINE__, path, type, static_cast<double>(duration));
  auto item = ContentInfo::generateContentWithItem("", path, "", base::format("%g", static_cast<double>(duration)),
                                                   base::format("%d", type));
  sendContents({item});
  resetFrame();
}

void ChatRoomViewController::openMusic() {
  auto picker = base::make<MusicPickerController>();
  picker->setPickerDelegate(std::weak_ptr<MusicPickerControllerDelegate>(self()));
  presentViewController(picker, true);
}

void ChatRoomViewController::didPickMediaItems(MusicPickerController&, const std::vector<media::MusicLibrary::Item>& items) {
  // Only the last of the picked songs is sent; the picker closes even if nothing was picked.
  if (!items.empty()) exportMusic(items.back());
  dismissViewControllerAnimated(true);
}

void ChatRoomViewController::mediaPickerDidCancel(MusicPickerController&) { dismissViewControllerAnimated(true); }

// Sends a song from the library, exporting it to a file first if that has not been done. An
// earlier export is sent at once; otherwise the file is passed on when the job completes, and a
// failure is told with the song's title and extension.
void ChatRoomViewController::exportMusic(const media::MusicLibrary::Item& item) {
  const std::string ext = PersistentDirectory::plainExtension(item.assetPath);
  const std::string shownName = item.title + (ext.empty() ? "" : "." + ext);
  // Named by the song's library id, as the composer and the storage screen name it: two songs
  // of one title are two files, and the same song finds its earlier export.
  const std::string path = PersistentDirectory::exportedSongPath(item.persistentID, item.assetPath);
  if (path.empty()) {
    TabrinToast::show(base::format("%@ 导出失败", shownName));
    return;
  }
  const float duration = static_cast<float>(item.playbackDuration);
  if (base::FileUtil::exists(path)) {
    passSyncFile(path, ContentInfo::kMusic, duration);
    return;
  }
  // One export at a time: picking another song gives up the one still running.
  if (musicExport_) musicExport_->cancelExport();
  auto job = media::MusicExportSession::create(item.assetPath, path);
  musicExport_ = job;
  std::weak_ptr<ChatRoomViewController> weak = self();
  // The job keeps its handler, so a strong pointer to the job inside it would be a cycle;
  // musicExport_ is what keeps the job alive meanwhile.
  std::weak_ptr<media::MusicExportSession> weakJob = job;
  job->exportAsynchronously([weak, weakJob, path, duration, shownName] {
    auto screen = weak.lock();
    auto ended = weakJob.lock();
    // A job that was replaced may still report its end. It is no longer the one in musicExport_,
    // so it is ignored and neither sends its file nor clears the newer job.
    if (!screen || !ended || ended != screen->musicExport_) return;
    // The local pointer still holds the job, so its status can be read after the field is cleared.
    screen->musicExport_.reset();
    if (ended->status() == media::MusicExportSession::Status::Completed) {
      screen->passSyncFile(path, ContentInfo::kMusic, duration);
    } else {
      TabrinToast::show(base::format("%@ 导出失败", shownName));
    }
  });
}

void ChatRoomViewController::openSyncFile() {
  // The frame is kept for the way back. The storage screen gets this chat as its "delegate", the
  // role in which passFile() receives the chosen row.
  if (auto* container = containerView()) parentViewFrame_ = container->frame();
  pushScreenNamed("SharedStorageContainerController",
            base::Value::dictionary({{"delegate", base::Value(std::static_pointer_cast<base::Object>(self()))}}));
}

void ChatRoomViewController::passFile(const base::Value& row) {
  // The container is put back first, and the bar lowered after that, before the file goes out as a
  // message.
  if (auto* container = containerView(); container && !parentViewFrame_.isEmpty()) container->setFrame(parentViewFrame_);
  resetFrame();
  sendContents({StroageControllerDelegate::contentItemWithSyncFile(row)});
}

void ChatRoomViewController::openPushToTallk() {
  // The call screen starts the outgoing call itself once it has the user.
  pushScreenNamed("Push2TalkController",
            base::Value::dictionary({{"user", base::Value(std::static_pointer_cast<base::Object>(user_))},
                                     {"startConnect", base::Value(true)}}));
}

// ---- edit menu ----------------------------------------------------------------------------------

void ChatRoomViewController::longPress(ui::GestureRecognizer& recognizer) {
  // A recognizer reports several states during one press; acting on the first alone opens the menu
  // once.
  if (recognizer.state() != ui::GestureRecognizer::State::Began || !tableView_) return;
  auto* cell = dynamic_cast<PersonalMessageCell*>(recognizer.view());
  if (!cell) return;
  const auto path = tableView_->indexPathForCell(cell);
  if (!path) return;
  // The menu's actions come later and without a row, so the row is remembered here for copy(),
  // deleteMessage() and resend().
  selectedRow_ = static_cast<int>(path->row);
  // The menu works with the first responder, so the cell has to take that role before the menu is
  // shown.
  cell->becomeFirstResponder();
  auto& menu = ui::EditMenu::shared();
  menu.setTargetRect(cell->bubbleView().frame(), cell);
  auto message = messageAtRow(path->row);
  // canPerformAction() makes the same test for status "201", so the two have to be changed
  // together.
  if (message && message->status == "201") {
    menu.setMenuItems({{kResendTitle, kResendAction}});
  } else {
    // The menu is shared, so the items of an earlier press have to be cleared or the resend item
    // would stay.
    menu.setMenuItems({});
  }
  menu.setMenuVisible(true, true);
}

// Answers for the remembered row. No row yet (a negative index), or one beyond the present list,
// allows nothing; copy and delete are open to any message, resend only to one with status "201".
bool ChatRoomViewController::canPerformAction(const std::string& action) {
  if (selectedRow_ < 0) return false;
  auto message = messageAtRow(static_cast<std::size_t>(selectedRow_));
  if (!message) return false;
  if (action == kCopyAction || action == kDeleteAction) return true;
  if (action == kResendAction) return message->status == "201";
  return false;
}

void ChatRoomViewController::performAction(const std::string& action) {
  if (action == kCopyAction) copy();
  if (action == kDeleteAction) deleteMessage();
  if (action == kResendAction) resend();
}

void ChatRoomViewController::copy() {
  auto message = selectedRow_ < 0 ? nullptr : messageAtRow(static_cast<std::size_t>(selectedRow_));
  if (!message || message->text.empty()) {
    // A message without text empties the pasteboard, so the next paste does not bring up something
    // copied before.
    ui::Pasteboard::general().setString("");
    return;
  }
  ui::Pasteboard::general().setString(message->text);
  const base::Value emos = parsedJson(base::Value(message->specialEmo));
  base::Value picked = CampusSingleton::sharedInstance()->specialEmo();
  auto store = picked.dictionaryRef();
  auto list = emos.arrayRef();
  if (!store || !list) return;
  // Beside the text, the message's emoticon entries are set under their ids in the session's
  // dictionary; entries without an id are skipped. For this the dictionary is taken by reference.
  for (const auto& emo : *list) {
    if (emo.isDictionary() && emo["id"].isPresent()) store->set(emo["id"].stringValue(), emo);
  }
}

// Only posts the id. The row stays in messages_ and on screen until a later notice leads to
// refreshPM().
void ChatRoomViewController::deleteMessage() {
  auto message = selectedRow_ < 0 ? nullptr : messageAtRow(static_cast<std::size_t>(selectedRow_));
  if (message) sendMessage(kTaskMsgDeletePM, base::Value(message->messageId));
}

void ChatRoomViewController::resend() {
  auto message = selectedRow_ < 0 ? nullptr : messageAtRow(static_cast<std::size_t>(selectedRow_));
  if (!message) return;
  // Noted again, since the message may date from an earlier visit; the reply to the resend is then
  // recognised as this chat's.
  sentIds_.insert(message->messageId);
  // The second element is the number of the message on which handleMessage() reads the rows again.
  sendMessage(kTaskMsgResendTask, base::Value::array({base::Value(message->messageId), base::Value(kTaskMsgRefreshPM)}));
}

// ---- opening a message --------------------------------------------------------------------------

void ChatRoomViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto message = messageAtRow(indexPath.row);
  if (!message) return;
  const base::Value extras = parsedJson(base::Value(message->extraContents));
  auto list = extras.arrayRef();
  if (!list) return;
  // The first item of a known type decides what opens, and the rest are not looked at. Without one
  // the tap only takes the selection away.
  for (const auto& item : *list) {
    if (!item.isDictionary()) continue;
    const int type = item["type"].intValue();
    if (type == kSharedLinkItem) {
      pushToMessageDetailWithContent(item);
      return;
    }
    if (type == kContestantItem) {
      // The contestant's page opens only for a row whose dir is not true; for the other direction
      // the tap does nothing, but the search ends there too.
      if (!isTrueValue(base::Value(message->dir))) {
        CampusSingleton::launchActivityUserDetailWithUserID(message->other, item["message"].stringValue());
      }
      return;
    }
  }
}

// Chooses the screen for a shared link from its "object_data", which may be JSON text or already
// parsed; without a dictionary nothing opens. The tests run from the special kinds to the general
// one, and a post that fits none of them opens in the post browser.
void ChatRoomViewController::pushToMessageDetailWithContent(const base::Value& item) {
  const base::Value shared = parsedJson(item["object_data"]);
  if (!shared.isDictionary()) return;
  const std::string messageId = shared["message_id"].stringValue();
  const std::string owner = shared["space_owner_id"].stringValue();
  const int messageType = shared["message_type"].intValue();
  // Has to be tested first: for news, "message_type" is the category and not a kind of post. News
  // with the value 13 opens as news of category "13", while without the flag the same 13 would
  // open BreakPageDetailController.
  if (isTrueValue(shared["news_flag"])) {
    auto news = base::make<DMNews>();
    news->newsId = messageId;
    news->cid = shared["message_type"].stringValue();
    pushScreenNamed("NewsDetailController",
              base::Value::dictionary({{"newsDetailData", base::Value(std::static_pointer_cast<base::Object>(news))}}));
    return;
  }
  const base::Value pair = base::Value::dictionary({{"messageID", base::Value(messageId)}, {"owner", base::Value(owner)}});
  if (messageType == kDuelMessageType) {
    pushScreenNamed("PhotoPKViewController", pair);
    return;
  }
  if (messageType == kHandHoldingMessageType) {
    pushScreenNamed("BreakPageDetailController", pair);
    return;
  }
  auto post = base::make<DMPersonalSpace>();
  post->owner = owner;
  post->spaceType = shared["space_type"].intValue();
  post->messageType = messageType;
  post->messageId = messageId;
  // Both values have to match. A post of type 1707 in another kind of space goes on to the post
  // browser; here the owner serves as the group's id.
  if (post->spaceType == kActivitySpaceType && post->messageType == kActivityMessageType) {
    auto activity = base::make<DMActivity>();
    activity->groupId = base::Value(owner);
    activity->activityId = base::Value("0");
    pushScreenNamed("ActiveDetailNewController",
              base::Value::dictionary({{"activity", base::Value(std::static_pointer_cast<base::Object>(activity))}}));
    return;
  }
  pushScreenNamed("PostBrowserController",
            base::Value::dictionary({{"messageData", base::Value(std::static_pointer_cast<base::Object>(post))},
                                     {"usedForType", base::Value(0)},
                                     {"isInSpecialArea", base::Value(false)}}));
}

// ---- friend requests ----------------------------------------------------------------------------

void ChatRoomViewController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  (void)alertView;
  if (buttonIndex != 0 || !user_) return;
  // The request carries a single empty text. It is not posted through send(), so it gets no chat
  // flag and its id is not noted as a message of this chat.
  auto message = MessageInfo::generateMessageInfo({ContentInfo::generateContentWithMessage("")}, user_->user_id, "0",
                                                  nowMillis());
  sendMessage(kTaskMsgAddRecommendedFriend,
              base::Value::dictionary({{"friendId", base::Value(user_->user_id)},
                                       {"arg", base::Value(std::static_pointer_cast<base::Object>(message))}}));
  TabrinToast::show("正在发送好友请求...", false);
}

// Sends the friend request made from the mask's data, then, if "closedFriend" is set in a form
// isTrueValue() accepts, the close-friend invitation too. Without a user it does nothing.
void ChatRoomViewController::sendInviteFriendData(const base::Value& data) {
  if (!user_) return;
  sendMessage(kTaskMsgAddRecommendedFriend,
              friendrequest::addFriendArgument(user_->user_id, friendrequest::contentItems(data)));
  TabrinToast::show("正在发送好友请求...", false);
  if (isTrueValue(data["closedFriend"])) {
    sendMessage(kTaskMsgSmsInviteRequest, friendrequest::closeFriendSmsArgument(user_->user_id));
  }
  // The bar may have been taken out of chat mode while the mask was up; without this it would stay
  // so after the request.
  if (messageBox_ && !messageBox_->isChatText()) messageBox_->setIsChatText(true);
}
